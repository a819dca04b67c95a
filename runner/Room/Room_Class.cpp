#include "Room/Room_Class.h"

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_ROOM = "Files/Room/Room_Class";

void LinkAfter(RoomInstanceList* list, CInstance* after, CInstance* instance) {
    instance->prev = after;
    instance->next = after ? after->next : list->first;
    if (instance->next)
        instance->next->prev = instance;
    else
        list->last = instance;
    if (after)
        after->next = instance;
    else
        list->first = instance;
    ++list->count;
}

void ClearList(RoomInstanceList* list) {
    CInstance* instance = list->first;
    while (instance) {
        CInstance* next = instance->next;
        InstanceHash_Remove(instance->id);
        delete instance;
        instance = next;
    }
    *list = RoomInstanceList{nullptr, nullptr, 0};
}

}  // namespace

CRoom* Run_CurrentRoom = nullptr;

// ---- lists ------------------------------------------------------------------------------

void ActiveList_Insert(RoomInstanceList* list, CInstance* instance) {
    CInstance* after = list->last;
    while (after && instance->depth < after->sort_depth) after = after->prev;
    instance->sort_depth = instance->depth;
    LinkAfter(list, after, instance);
}

void ActiveList_Remove(RoomInstanceList* list, CInstance* instance) {
    if (instance->prev)
        instance->prev->next = instance->next;
    else if (list->first == instance)
        list->first = instance->next;
    else
        return;
    if (instance->next)
        instance->next->prev = instance->prev;
    else
        list->last = instance->prev;
    instance->next = instance->prev = nullptr;
    --list->count;
}

void DeactivatedList_Append(RoomInstanceList* list, CInstance* instance) { LinkAfter(list, list->last, instance); }

// ---- room ---------------------------------------------------------------------------------

CRoom::CRoom() : active{nullptr, nullptr, 0}, deactivated{nullptr, nullptr, 0}, delete_mode(1) {}

CRoom::~CRoom() {
    if (Run_CurrentRoom == this) Run_CurrentRoom = nullptr;
    ClearActive();
    if (delete_mode == 1)
        ClearDeactivated();
    else
        deactivated = RoomInstanceList{nullptr, nullptr, 0};
}

void* CRoom::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_ROOM, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CRoom::operator delete(void* block) { MemoryManager_Free(block); }

CInstance* CRoom::AddInstance(float x, float y, int32_t objectIndex) {
    auto* instance = new CInstance(x, y, Instance_TakeNextId(), objectIndex, true);
    ActiveList_Insert(&active, instance);
    InstanceHash_Add(instance->id, instance);
    return instance;
}

void CRoom::RemoveInstance(CInstance* instance) {
    InstanceHash_Remove(instance->id);
    ActiveList_Remove(instance->deactivated ? &deactivated : &active, instance);
    delete instance;
}

void CRoom::RemoveMarkedInstances() {
    CInstance* instance = active.first;
    while (instance) {
        CInstance* next = instance->next;
        if (instance->marked) {
            DepthChangedList.Remove(instance);
            RemoveInstance(instance);
        }
        instance = next;
    }
}

void CRoom::ProcessActivation() {
    CInstance* instance = deactivated.first;
    while (instance) {
        CInstance* next = instance->next;
        if (!instance->deactivated) {
            ActiveList_Remove(&deactivated, instance);
            ActiveList_Insert(&active, instance);
            if (instance->object) instance->object->AddInstance(instance);
        }
        instance = next;
    }
    instance = active.first;
    while (instance) {
        CInstance* next = instance->next;
        if (instance->deactivated) {
            ActiveList_Remove(&active, instance);
            DeactivatedList_Append(&deactivated, instance);
            if (instance->object) instance->object->RemoveInstance(instance);
        }
        instance = next;
    }
}

void CRoom::ClearActive() { ClearList(&active); }

void CRoom::ClearDeactivated() { ClearList(&deactivated); }
