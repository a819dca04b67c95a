#include "Variable/Variable_List.h"

#include <cstring>

#include "Buffer/IBuffer.h"
#include "Code/Code_Link.h"
#include "Code/Code_Operators.h"
#include "Code/Code_Serialise.h"
#include "Code/Code_Variable.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_CRC32.h"

bool g_VariableMissingIsError = false;

namespace {

constexpr const char* NODE_TAG = "Files/Variable/Variable_List";
constexpr double MISSING_VARIABLE_VALUE = 12345678.9;
// The least a saved entry takes: the NUL of an empty name and a value's kind word.
constexpr int32_t SAVED_ENTRY_MIN_BYTES = 1 + 4;

// Released nodes, shared by every list and never given back.
VariableListNode* g_freeNodes = nullptr;

VariableListNode* TakeNode() {
    VariableListNode* node = g_freeNodes;
    if (node) {
        g_freeNodes = node->poolNext;
    } else {
        node = static_cast<VariableListNode*>(MemoryManager_Alloc(sizeof(VariableListNode), NODE_TAG, __LINE__, false));
    }
    node->next = nullptr;
    node->poolNext = nullptr;
    Value_SetUndefined(&node->key);
    node->value = Value_Real(0.0);
    node->hash = 0;
    return node;
}

// The name a saved entry goes under. Id keys are named through the instance
// names; a name key already is one (its payload is a text, not an id).
const char* SavedName(const VariableListNode* node) {
    if (Value_Kind(&node->key) == VALUE_STRING) {
        const char* text = Value_GetStringText(&node->key);
        return text ? text : "";
    }
    return Code_Variable_GetName(nullptr, VARIABLE_KIND_INSTANCE, node->key.i32);
}

bool ReportDamagedSave() {
    VMError("Load game failed: the saved variable list is damaged");
    return false;
}

}  // namespace

CVariableList::CVariableList() : m_buckets{}, m_count(0) {}

void* CVariableList::operator new(size_t size) { return MemoryManager_Alloc(size, NODE_TAG, __LINE__, false); }

void CVariableList::operator delete(void* block) { MemoryManager_Free(block); }

CVariableList::~CVariableList() { Clear(); }

// ---- nodes -----------------------------------------------------------------

VariableListNode* CVariableList::NewNode(const char* name) {
    VariableListNode* node = TakeNode();
    Value_MakeString(&node->key, name);
    node->key.flags = 0;
    node->hash = CRC32_String(name);
    return node;
}

VariableListNode* CVariableList::NewIdNode(int32_t id) {
    VariableListNode* node = TakeNode();
    node->key.i64 = 0;
    node->key.i32 = id;
    node->key.kind = VALUE_INT32;
    node->hash = uint32_t(id) & BUCKET_MASK;
    return node;
}

VariableListNode* CVariableList::NewValueNode(DynValue* key) {
    VariableListNode* node = TakeNode();
    Value_CopyConstruct(&node->key, key);
    node->hash = Value_Hash(key);
    return node;
}

VariableListNode* CVariableList::NewValueNodeWith(DynValue* key, const DynValue* value) {
    VariableListNode* node = NewValueNode(key);
    Value_CopyConstruct(&node->value, value);
    return node;
}

VariableListNode* CVariableList::CopyNode(const VariableListNode* source) {
    VariableListNode* node = TakeNode();
    Value_CopyConstruct(&node->key, &source->key);
    Value_CopyConstruct(&node->value, &source->value);
    node->hash = source->hash;
    return node;
}

// The key and value are released before the node joins the pool, so a
// release that reaches back into the lists cannot be handed this node.
void CVariableList::Release(VariableListNode* node) {
    Value_Release(&node->key);
    Value_Release(&node->value);
    node->next = nullptr;
    node->poolNext = g_freeNodes;
    g_freeNodes = node;
}

void CVariableList::Insert(VariableListNode* node) {
    VariableListNode*& head = m_buckets[node->hash & BUCKET_MASK];
    node->next = head;
    head = node;
    ++m_count;
}

// ---- look-ups --------------------------------------------------------------

VariableListNode* CVariableList::Find(const char* name) const {
    uint32_t hash = CRC32_String(name);
    for (VariableListNode* node = m_buckets[hash & BUCKET_MASK]; node; node = node->next) {
        if (node->hash != hash || Value_Kind(&node->key) != VALUE_STRING) continue;
        const char* text = Value_GetStringText(&node->key);
        if (name && text && std::strcmp(text, name) == 0) return node;
    }
    return nullptr;
}

VariableListNode* CVariableList::FindByKeyValue(DynValue* key) const {
    uint32_t hash = Value_Hash(key);
    for (VariableListNode* node = m_buckets[hash & BUCKET_MASK]; node; node = node->next) {
        if (node->hash == hash && Value_Compare(&node->key, key, MathEpsilon) == 0) return node;
    }
    return nullptr;
}

// Only int32 keys are ids: the low half of a name key's text pointer must
// never pass for one.
VariableListNode* CVariableList::FindById(int32_t id) const {
    for (VariableListNode* node = m_buckets[uint32_t(id) & BUCKET_MASK]; node; node = node->next) {
        if (node->key.i32 == id && Value_Kind(&node->key) == VALUE_INT32) return node;
    }
    return nullptr;
}

bool CVariableList::GetById(int32_t id, int32_t index, DynValue* out) {
    ArrayIndexError.pending = false;
    g_VariableNotFound = false;
    if (VariableListNode* node = FindById(id)) return Variable_ReadSlot(out, &node->value, index);
    if (!g_VariableMissingIsError) {
        Value_SetReal(out, 0.0);
        return true;
    }
    Value_SetReal(out, MISSING_VARIABLE_VALUE);
    return false;
}

void CVariableList::SetById(int32_t id, int32_t index, const DynValue* value) {
    VariableListNode* node = FindById(id);
    if (!node) {
        node = NewIdNode(id);
        Insert(node);
    }
    Variable_WriteSlot(&node->value, value, index);
}

// ---- removal and copies ----------------------------------------------------

void CVariableList::Remove(VariableListNode* node) {
    if (!node) return;
    VariableListNode** link = &m_buckets[node->hash & BUCKET_MASK];
    while (*link && *link != node) link = &(*link)->next;
    if (!*link) return;
    *link = node->next;
    --m_count;
    Release(node);
}

// The list is emptied before any value is released, so whatever a release
// sets off sees an empty list rather than half-released nodes.
void CVariableList::Clear() {
    VariableListNode* heads[BUCKET_COUNT];
    std::memcpy(heads, m_buckets, sizeof heads);
    std::memset(m_buckets, 0, sizeof m_buckets);
    m_count = 0;
    for (VariableListNode* head : heads) {
        while (head) {
            VariableListNode* next = head->next;
            Release(head);
            head = next;
        }
    }
}

void CVariableList::CopyFrom(const CVariableList& other) {
    if (&other == this) return;
    Clear();
    for (VariableListNode* head : other.m_buckets)
        for (VariableListNode* node = head; node; node = node->next) Insert(CopyNode(node));
}

// ---- saved games -----------------------------------------------------------

bool CVariableList::Save(IBuffer* buffer) const {
    DynValue number = Value_Real(double(m_count));
    if (buffer->Write(buffer_s32, &number) != BUFFER_OK) return false;
    for (VariableListNode* head : m_buckets) {
        for (VariableListNode* node = head; node; node = node->next) {
            if (buffer->WriteString(SavedName(node)) != BUFFER_OK) return false;
            if (!Value_Serialise(&node->value, buffer)) return false;
        }
    }
    return true;
}

bool CVariableList::Load(IBuffer* buffer) {
    Clear();
    DynValue number = Value_Undefined();
    if (buffer->Read(buffer_s32, &number) != BUFFER_OK) {
        Value_Release(&number);
        return ReportDamagedSave();
    }
    int32_t count = Real_ToInt32(Value_GetReal(&number));
    Value_Release(&number);
    if (count <= 0) return true;
    // The count only steers the loop, but a count the remaining bytes cannot
    // hold is damage: nothing of such a list is taken.
    int32_t remaining = buffer->size - buffer->GetPosition();
    if (remaining < 0 || count > remaining / SAVED_ENTRY_MIN_BYTES) return ReportDamagedSave();

    for (int32_t i = 0; i < count; ++i) {
        char* name = buffer->ReadString();
        if (!name) return ReportDamagedSave();
        int32_t id = Code_Variable_FindName(name);
        bool read;
        if (id < 0) {
            g_RunnerConsole->Output("WARNING: Load game failed to find variable \"%s\"\n", name);
            DynValue skipped = Value_Undefined();
            read = Value_Deserialise(&skipped, buffer);
            Value_Release(&skipped);
        } else {
            VariableListNode* node = TakeNode();
            node->key.i64 = 0;
            node->key.i32 = id;
            node->key.kind = VALUE_INT32;
            node->hash = uint32_t(id);
            Value_SetUndefined(&node->value);
            read = Value_Deserialise(&node->value, buffer);
            if (read) {
                Insert(node);
            } else {
                Release(node);
            }
        }
        MemoryManager_Free(name);
        if (!read) return ReportDamagedSave();
    }
    return true;
}
