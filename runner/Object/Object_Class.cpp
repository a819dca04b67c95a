#include "Object/Object_Class.h"

#include <cstdio>
#include <cstring>

#include "Object/Instance.h"
#include "Object/Object_CollisionPairs.h"
#include "Object/Object_Event.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_OBJECT = "Files/Object/Object_Class";
constexpr int32_t PARENT_LINK_LIMIT = 999999;
constexpr int32_t LINK_PARENTS_LIMIT = 99999;

constinit CHash<CObject, 512> g_objects(TAG_OBJECT);
constinit int32_t g_objectCount = 0;  // object slots: the data's count plus the objects added
// Counts the joins of instances to their objects' lists, so a list's order
// can be told from its instances without walking it.
constinit uint64_t g_listOrder = 0;

char* CopyText(const char* text) {
    size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager_Alloc(length, TAG_OBJECT, __LINE__, false));
    std::memcpy(copy, text, length);
    return copy;
}

}  // namespace

// ---- instance lists -------------------------------------------------------------

void ObjectInstanceList::Append(CInstance* instance) {
    auto* node =
        static_cast<ObjectInstanceNode*>(MemoryManager_Alloc(sizeof(ObjectInstanceNode), TAG_OBJECT, __LINE__, false));
    node->next = nullptr;
    node->prev = tail;
    node->instance = instance;
    if (tail && tail->instance->list_order > instance->list_order) shuffled = true;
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
        if (--count == 0) shuffled = false;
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
    shuffled = false;
}

// ---- object -------------------------------------------------------------------------

CObject::CObject(int32_t objectIndex)
    : flags(OBJECT_FLAGS_DEFAULT),
      sprite_index(-1),
      depth(0),
      parent_index(-1),
      mask_index(-1),
      name(nullptr),
      index(objectIndex),
      shape_points(nullptr),
      parent(nullptr),
      events{},
      own_instances{nullptr, nullptr, 0, false},
      all_instances{nullptr, nullptr, 0, false} {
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
    flags = OBJECT_FLAGS_DEFAULT;
    sprite_index = -1;
    depth = 0;
    parent_index = -1;
    mask_index = -1;
    uses_physics = false;
    is_sensor = false;
    collision_shape = 0;
    collision_group = 0;
    density = 0.0f;
    restitution = 0.0f;
    linear_damping = 0.0f;
    angular_damping = 0.0f;
    friction = 0.2f;
    awake = true;
    kinematic = false;
    shape_point_count = 0;
    MemoryManager_Free(shape_points);
    shape_points = nullptr;
    parent = nullptr;
    FreeEvents();
    own_instances.Clear();
    all_instances.Clear();
}

void CObject::FreeEvents() {
    for (ObjectEventList& list : events) {
        for (int32_t n = 0; n < list.count; ++n) CEvent_Delete(list.events[n]);
        MemoryManager_Free(list.events);
        list = ObjectEventList{0, nullptr};
    }
}

CEvent* CObject::EventSlot(int32_t type, uint32_t number) {
    ObjectEventList& list = events[type];
    if (number >= uint32_t(list.count)) {
        int32_t grown = int32_t(number) + 1;
        list.events = static_cast<CEvent**>(
            MemoryManager_Realloc(list.events, size_t(grown) * sizeof(CEvent*), TAG_OBJECT, __LINE__));
        for (int32_t n = list.count; n < grown; ++n) list.events[n] = nullptr;
        list.count = grown;
    }
    if (!list.events[number]) list.events[number] = new CEvent();
    return list.events[number];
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
    parent = parentIndex >= 0 && parentIndex <= PARENT_LINK_LIMIT ? Object_FindByIndex(parentIndex) : nullptr;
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

CEvent* CObject::GetOwnEvent(int32_t type, int32_t number) const {
    if (type < 0 || type >= OBJECT_EVENT_TYPES || number < 0) {
        ReportRuntimeError("Invalid event argument", true);
        return nullptr;
    }
    const ObjectEventList& list = events[type];
    if (number >= list.count) return nullptr;
    CEvent* event = list.events[number];
    return event && event->IsPresent() ? event : nullptr;
}

CEvent* CObject::FindEvent(int32_t type, int32_t number) const {
    int32_t owner = index;
    return ::FindEvent(index, type, number, &owner);
}

bool CObject::CompileEvents() {
    for (int32_t type = 0; type < OBJECT_EVENT_TYPES; ++type) {
        const ObjectEventList& list = events[type];
        for (int32_t number = 0; number < list.count; ++number) {
            g_EventType = type;
            g_EventNumber = number;
            CEvent* event = list.events[number];
            if (event && event->IsPresent() && !event->Compile()) return false;
        }
    }
    return true;
}

void CObject::AddInstance(CInstance* instance) {
    instance->list_order = ++g_listOrder;
    own_instances.Append(instance);
    all_instances.Append(instance);
    Object_ForEachAncestor(this, [instance](CObject* ancestor) { ancestor->all_instances.Append(instance); });
}

void CObject::RemoveInstance(CInstance* instance) {
    own_instances.Remove(instance);
    all_instances.Remove(instance);
    Object_ForEachAncestor(this, [instance](CObject* ancestor) { ancestor->all_instances.Remove(instance); });
}

// ---- table ------------------------------------------------------------------------------

ObjectHashIterator::ObjectHashIterator() : m_objects(g_objects) {}

void Object_Init() { Object_FreeAll(); }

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

void Object_SetCount(int32_t count) { g_objectCount = count; }

int32_t Object_TableSize() { return g_objects.Count(); }

CObject* Object_TakeOut(int32_t index) {
    CObject* object = g_objects.Find(index);
    if (object) g_objects.Delete(index, 0);
    return object;
}

void Object_LinkParents() {
    ObjectHashIterator it;
    while (CObject* object = it.Next()) {
        if (object->parent_index < 0 || object->parent_index > LINK_PARENTS_LIMIT) continue;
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
    CollisionPairs_Clear();
    g_objects.DeleteAll(1);
    g_objectCount = 0;
}
