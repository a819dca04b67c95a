#include "script_objects/JS_Iterate.h"

#include <cstdio>
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

constexpr const char* TAG_ITERATOR = "Files/script_objects/JS_Iterate";
constexpr const char* FOR_IN_STACK_ERROR =
    "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point";

void SetUnset(DynValue* value) {
    value->i64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

bool IsInternalName(const char* text) { return std::strlen(text) > 2 && text[0] == '[' && text[1] == '['; }

ZqObjectBase* ElementStore(ZqObjectBase* object) {
    if (object->slot_count <= 1) return nullptr;
    DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
    if (Value_Kind(&store) != VALUE_OBJECT || !store.obj || store.obj->slot_count == 0) return nullptr;
    return store.obj;
}

}  // namespace

void* CPropertyIterator::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_ITERATOR, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CPropertyIterator::operator delete(void* block) { MemoryManager_Free(block); }

CPropertyIterator::~CPropertyIterator() {
    ReleaseListSnapshot();
    delete m_prototypeIterator;
}

void CPropertyIterator::Init(ZqObjectBase* object, uint32_t mask) {
    ReleaseListSnapshot();
    delete m_prototypeIterator;
    m_prototypeIterator = nullptr;
    m_object = object;
    m_mask = mask;
    m_index = 2;
    m_origin = nullptr;
    m_prototypesDone = false;
    walkPrototypes = false;
    includeInternal = false;
    if (!object)
        m_state = STATE_DONE;
    else
        m_state = object->slot_count == 0 || !object->slot_map ? STATE_LIST : STATE_SLOTS;
}

// The walk holds its own share of every name, so it does not depend on the
// list's nodes, which a removal hands back to the shared node pool.
void CPropertyIterator::TakeListSnapshot() {
    m_snapshotTaken = true;
    CVariableList* list = m_object->named;
    if (!list || list->Count() == 0) return;
    m_names = static_cast<DynValue*>(
        MemoryManager_Alloc(size_t(list->Count()) * sizeof(DynValue), TAG_ITERATOR, __LINE__, false));
    for (int bucket = 0; bucket < CVariableList::BUCKET_COUNT; ++bucket) {
        for (VariableListNode* node = list->Head(bucket); node && m_nameCount < list->Count(); node = node->next) {
            if (Value_Kind(&node->key) != VALUE_STRING) continue;
            Value_CopyConstruct(&m_names[m_nameCount++], &node->key);
        }
    }
}

void CPropertyIterator::ReleaseListSnapshot() {
    for (int32_t i = 0; i < m_nameCount; ++i) Value_Release(&m_names[i]);
    MemoryManager_Free(m_names);
    m_names = nullptr;
    m_nameCount = 0;
    m_namePosition = 0;
    m_snapshotTaken = false;
}

bool CPropertyIterator::Step(DynValue* name, DynValue* value) {
    for (;;) {
        switch (m_state) {
        case STATE_SLOTS: {
            int32_t count = m_object->slot_count;
            if (m_index >= count) {
                m_index = 0;
                m_state = count < 2 ? STATE_LIST : STATE_ELEMENTS;
                continue;
            }
            Value_Release(name);
            Value_MakeString(name, Code_Variable_GetName(nullptr, -9, VARIABLE_ID_USER_BASE + m_index));
            *value = JS_PeekSlot(m_object, m_index);
            ++m_index;
            return true;
        }
        case STATE_ELEMENTS: {
            ZqObjectBase* store = ElementStore(m_object);
            if (!store || m_index >= store->slot_count) {
                m_state = STATE_LIST;
                continue;
            }
            char digits[64];
            std::snprintf(digits, sizeof digits, "%d", m_index);
            Value_Release(name);
            Value_MakeString(name, digits);
            *value = JS_PeekSlot(store, m_index);
            ++m_index;
            return true;
        }
        case STATE_LIST: {
            if (!m_snapshotTaken) TakeListSnapshot();
            CVariableList* list = m_object->named;
            while (list && m_namePosition < m_nameCount) {
                const DynValue& key = m_names[m_namePosition++];
                VariableListNode* node = list->Find(Value_GetStringText(&key));
                if (!node) continue;
                Value_Release(name);
                Value_CopyConstruct(name, &node->key);
                *value = node->value;
                return true;
            }
            ReleaseListSnapshot();
            m_state = STATE_DONE;
            return false;
        }
        default:
            return false;
        }
    }
}

bool CPropertyIterator::Accepts(const DynValue* name, const DynValue* value) {
    const char* text = Value_GetStringText(name);
    if (!text) text = "";
    if (!includeInternal && IsInternalName(text)) return false;
    if ((m_mask & JS_PROP_ENUMERABLE) && !(value->flags & m_mask)) return false;
    if (Value_Kind(value) == VALUE_UNSET) return false;
    if (!m_origin) return true;
    // Shadowing compares the stored properties, so no getter runs for it.
    DynValue fromOrigin;
    DynValue fromHere;
    JS_Object_GetPropertyRaw(m_origin, &fromOrigin, text);
    JS_Object_GetPropertyRaw(m_object, &fromHere, text);
    return fromOrigin.kind == fromHere.kind && fromOrigin.i64 == fromHere.i64;
}

bool CPropertyIterator::Next(DynValue* name) {
    Value_Release(name);
    while (m_state != STATE_DONE) {
        DynValue value;
        SetUnset(&value);
        if (!Step(name, &value)) break;
        if (Accepts(name, &value)) return true;
        Value_Release(name);
    }
    if (!walkPrototypes || m_prototypesDone) return false;
    if (!m_prototypeIterator) {
        ZqObjectBase* prototype = JS_PrototypeOf(m_object);
        if (!prototype) {
            m_prototypesDone = true;
            return false;
        }
        m_prototypeIterator = new CPropertyIterator();
        m_prototypeIterator->Init(prototype, m_mask);
        m_prototypeIterator->walkPrototypes = true;
        m_prototypeIterator->m_origin = m_origin ? m_origin : m_object;
    }
    if (m_prototypeIterator->Next(name)) return true;
    delete m_prototypeIterator;
    m_prototypeIterator = nullptr;
    m_prototypesDone = true;
    return false;
}

// ---- for-in hooks --------------------------------------------------------------

void JS_ForInIteratorGetNext(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1 || Value_Kind(&args[0]) != VALUE_ITERATOR || !args[0].ptr) {
        VMError(FOR_IN_STACK_ERROR);
        Value_Release(result);
        return;
    }
    auto* iterator = static_cast<CPropertyIterator*>(args[0].ptr);
    if (!iterator->Next(result)) Value_SetUndefined(result);
}

void JS_ForInIteratorDelete(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) {
        VMError(FOR_IN_STACK_ERROR);
        return;
    }
    switch (Value_Kind(&args[0])) {
    case VALUE_UNDEFINED:
        return;
    case VALUE_ITERATOR:
        delete static_cast<CPropertyIterator*>(args[0].ptr);
        // The value no longer names a live iterator.
        Value_SetUndefined(&args[0]);
        return;
    default:
        VMError(FOR_IN_STACK_ERROR);
        return;
    }
}
