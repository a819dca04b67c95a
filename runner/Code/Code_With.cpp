#include "Code/Code_With.h"

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"

namespace {

constexpr const char* TAG_VM_EXEC = "Files/Code/VM_Exec";

// The list of a statement that visits one instance: only the null entry.
// Shared, so the statements on self, other and one instance id allocate
// nothing.
CInstance* g_singleVisitList[1] = {nullptr};

bool IsLive(const CInstance* instance) { return !instance->marked && !instance->deactivated; }

CInstance** AllocList(int32_t entries) {
    if (entries == 1) return g_singleVisitList;
    auto* block = static_cast<CInstance**>(
        MemoryManager_Alloc(size_t(entries) * sizeof(CInstance*), TAG_VM_EXEC, __LINE__, false));
    if (!block) OutOfMemoryHandler(size_t(entries) * sizeof(CInstance*));
    return block;
}

void FreeList(CInstance** list) {
    if (list && list != g_singleVisitList) MemoryManager_Free(list);
}

int32_t VisitOne(WithIterator* it, CInstance** self, CInstance** other, CInstance* instance) {
    it->list = g_singleVisitList;
    it->cursor = g_singleVisitList + 1;
    *self = instance;
    *other = it->savedSelf;
    return 1;
}

int32_t BeginAll(WithIterator* it, CInstance** self, CInstance** other) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return 0;
    int32_t count = 0;
    for (CInstance* instance = room->active.first; instance; instance = instance->next)
        if (IsLive(instance)) ++count;
    if (count == 0) return 0;

    CInstance** list = AllocList(count);
    CInstance** cursor = list;
    CInstance* previous = nullptr;
    for (CInstance* instance = room->active.first; instance; instance = instance->next) {
        if (!IsLive(instance)) continue;
        *cursor++ = previous;
        previous = instance;
    }
    it->list = list;
    it->cursor = cursor;
    *self = previous;
    *other = it->savedSelf;
    return count;
}

void LinkAtTail(CInstance* instance) {
    WithList& list = g_WithList;
    instance->with_link.list = &list;
    instance->with_link.next = nullptr;
    instance->with_link.prev = list.last;
    if (list.last)
        list.last->with_link.next = instance;
    else
        list.first = instance;
    list.last = instance;
    ++list.count;
}

void AddMatching(const InstanceList& pending, const CObject* object) {
    // The count is read again on every step: a list that grows meanwhile is
    // followed to its end.
    for (int32_t i = 0; i < pending.count; ++i) {
        CInstance* instance = pending.items[i];
        if (instance->object_index == object->index && IsLive(instance)) WithList_Append(instance);
    }
}

}  // namespace

constinit WithList g_WithList = {nullptr, nullptr, 0};

// ---- statements ------------------------------------------------------------------------

int32_t With_Begin(WithIterator* it, CInstance** self, CInstance** other, int32_t target) {
    it->savedSelf = *self;
    it->savedOther = *other;
    it->list = nullptr;
    it->cursor = nullptr;

    if (target >= TARGET_INSTANCE_ID_BASE) {
        CInstance* instance = Instance_FindById(target);
        if (!instance || !IsLive(instance)) return 0;
        return VisitOne(it, self, other, instance);
    }
    if (target >= 0) return With_BeginObject(it, self, other, target);

    switch (target) {
    case TARGET_SELF:
    case TARGET_BUILTIN:
        return VisitOne(it, self, other, it->savedSelf);
    case TARGET_OTHER:
        return VisitOne(it, self, other, it->savedOther);
    case TARGET_ALL:
        return BeginAll(it, self, other);
    case TARGET_NOONE:
    case TARGET_GLOBAL:
    case TARGET_LOCAL:
        return -1;
    default:
        return 0;
    }
}

int32_t With_BeginObject(WithIterator* it, CInstance** self, CInstance** other, int32_t objectIndex) {
    CObject* object = Object_FindByIndex(objectIndex);
    if (!object) return 0;

    WithList_Reset();
    WithList_AddObjectInstances(object);
    With_AddChangedObjectInstances(object);
    With_AddActivationChangedInstances(object);
    int32_t count = g_WithList.count;
    if (count == 0) return 0;

    CInstance** list = AllocList(count);
    *other = it->savedSelf;
    it->list = list;
    it->cursor = WithList_CopyOut(list, self);
    return count;
}

bool With_Next(WithIterator* it, CInstance** self) {
    // Once the null entry is reached the cursor stays on it.
    if (!it->list || it->cursor == it->list) return false;
    CInstance* next = *--it->cursor;
    if (!next) return false;
    *self = next;
    return true;
}

void With_End(WithIterator* it, CInstance** self, CInstance** other) {
    FreeList(it->list);
    it->list = nullptr;
    it->cursor = nullptr;
    *self = it->savedSelf;
    *other = it->savedOther;
}

// ---- gathering list ------------------------------------------------------------------------

void WithList_Remove(CInstance* instance) {
    WithLink& link = instance->with_link;
    if (!link.list) return;
    WithList& list = *link.list;
    if (link.prev)
        link.prev->with_link.next = link.next;
    else
        list.first = link.next;
    if (link.next)
        link.next->with_link.prev = link.prev;
    else
        list.last = link.prev;
    --list.count;
    link = WithLink{nullptr, nullptr, nullptr};
}

bool WithList_MoveToTail(CInstance* instance) {
    bool wasIn = instance->with_link.list != nullptr;
    WithList_Remove(instance);
    LinkAtTail(instance);
    return wasIn;
}

void WithList_Append(CInstance* instance) { WithList_MoveToTail(instance); }

void WithList_AddObjectInstances(CObject* object) {
    for (const ObjectInstanceNode* node = object->all_instances.head; node && node->instance; node = node->next)
        if (IsLive(node->instance)) WithList_Append(node->instance);
}

void With_AddChangedObjectInstances(CObject* object) { AddMatching(ObjectChangedList, object); }

void With_AddActivationChangedInstances(CObject* object) { AddMatching(ActivationChangedList, object); }

void WithList_Reset() {
    // Every element is unlinked, not only the ends: an element left pointing
    // at the list would count as a member of the next gathering.
    CInstance* instance = g_WithList.first;
    while (instance) {
        CInstance* next = instance->with_link.next;
        instance->with_link = WithLink{nullptr, nullptr, nullptr};
        instance = next;
    }
    g_WithList = WithList{nullptr, nullptr, 0};
}

CInstance** WithList_CopyOut(CInstance** block, CInstance** self) {
    CInstance** cursor = block;
    CInstance* previous = nullptr;
    CInstance* instance = g_WithList.first;
    while (instance) {
        CInstance* next = instance->with_link.next;
        instance->with_link = WithLink{nullptr, nullptr, nullptr};
        *cursor++ = previous;
        previous = instance;
        instance = next;
    }
    g_WithList = WithList{nullptr, nullptr, 0};
    if (previous) *self = previous;
    return cursor;
}
