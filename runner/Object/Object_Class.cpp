#include "Object/Object_Class.h"

#include <cstdio>
#include <cstring>

#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_OBJECT = "Files/Object/Object_Class";
constexpr int32_t PARENT_INDEX_LIMIT = 999999;

constinit CHash<CObject, 512> g_objects(TAG_OBJECT);
constinit int32_t g_objectCount = 0;  // object slots: the data's count plus the objects added

char* CopyText(const char* text) {
    size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager_Alloc(length, TAG_OBJECT, __LINE__, false));
    std::memcpy(copy, text, length);
    return copy;
}

// Parent walks stop after as many steps as there are objects, so a parent
// cycle made at run time cannot hang them.
template <typename Visit>
void ForEachAncestor(const CObject* object, Visit visit) {
    int32_t steps = g_objects.Count();
    for (CObject* ancestor = object->parent; ancestor && steps > 0; ancestor = ancestor->parent, --steps)
        visit(ancestor);
}

}  // namespace

// ---- instance lists -------------------------------------------------------------

void ObjectInstanceList::Append(CInstance* instance) {
    auto* node =
        static_cast<ObjectInstanceNode*>(MemoryManager_Alloc(sizeof(ObjectInstanceNode), TAG_OBJECT, __LINE__, false));
    node->next = nullptr;
    node->prev = tail;
    node->instance = instance;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
}

bool ObjectInstanceList::Remove(CInstance* instance) {
    for (ObjectInstanceNode* node = head; node; node = node->next) {
        if (node->instance != instance) continue;
        if (node->prev)
            node->prev->next = node->next;
        else
            head = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            tail = node->prev;
        --count;
        MemoryManager_Free(node);
        return true;
    }
    return false;
}

void ObjectInstanceList::Clear() {
    ObjectInstanceNode* node = head;
    while (node) {
        ObjectInstanceNode* next = node->next;
        MemoryManager_Free(node);
        node = next;
    }
    head = tail = nullptr;
    count = 0;
}

// ---- object -------------------------------------------------------------------------

CObject::CObject(int32_t objectIndex)
    : depth(0),
      parent_index(-1),
      name(nullptr),
      index(objectIndex),
      parent(nullptr),
      own_instances{nullptr, nullptr, 0},
      all_instances{nullptr, nullptr, 0} {
    Clear();
}

CObject::~CObject() {
    Clear();
    MemoryManager_Free(name);
}

void* CObject::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_OBJECT, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CObject::operator delete(void* block) { MemoryManager_Free(block); }

void CObject::Clear() {
    depth = 0;
    parent_index = -1;
    parent = nullptr;
    own_instances.Clear();
    all_instances.Clear();
}

void CObject::SetName(const char* text) {
    MemoryManager_Free(name);
    name = text && *text ? CopyText(text) : nullptr;
}

void CObject::SetNameOwned(char* text) {
    MemoryManager_Free(name);
    name = text;
}

void CObject::SetParent(int32_t parentIndex) {
    parent_index = parentIndex;
    if (parentIndex >= 0 && parentIndex <= PARENT_INDEX_LIMIT) parent = Object_FindByIndex(parentIndex);
}

bool CObject::IsDescendantOf(int32_t ancestorIndex) const {
    int32_t steps = g_objects.Count();
    for (const CObject* object = this; steps >= 0; --steps) {
        if (object->parent_index < 0) return false;
        if (object->parent_index == ancestorIndex) return true;
        object = Object_FindByIndex(object->parent_index);
        if (!object) return false;
    }
    return false;
}

void CObject::AddInstance(CInstance* instance) {
    own_instances.Append(instance);
    all_instances.Append(instance);
    ForEachAncestor(this, [instance](CObject* ancestor) { ancestor->all_instances.Append(instance); });
}

void CObject::RemoveInstance(CInstance* instance) {
    own_instances.Remove(instance);
    all_instances.Remove(instance);
    ForEachAncestor(this, [instance](CObject* ancestor) { ancestor->all_instances.Remove(instance); });
}

// ---- table ------------------------------------------------------------------------------

ObjectHashIterator::ObjectHashIterator() : m_objects(g_objects) {}

void Object_Init() {
    Object_FreeAll();
}

void Object_Insert(CObject* object) { g_objects.Add(object->index, object); }

int32_t Object_Add() {
    int32_t index = g_objectCount;
    auto* object = new CObject(index);
    char name[32];
    std::snprintf(name, sizeof name, "__newobject%d", index);
    object->SetName(name);
    Object_Insert(object);
    ++g_objectCount;
    return index;
}

CObject* Object_FindByIndex(int32_t index) { return g_objects.Find(index); }

int32_t Object_Count() { return g_objectCount; }

void Object_LinkParents() {
    ObjectHashIterator it;
    while (CObject* object = it.Next()) {
        if (object->parent_index < 0 || object->parent_index > 99999) continue;
        if (CObject* parent = Object_FindByIndex(object->parent_index)) object->parent = parent;
    }
}

void Object_ClearInstanceLists() {
    ObjectHashIterator it;
    while (CObject* object = it.Next()) {
        object->own_instances.Clear();
        object->all_instances.Clear();
    }
}

void Object_FreeAll() {
    g_objects.DeleteAll(1);
    g_objectCount = 0;
}
