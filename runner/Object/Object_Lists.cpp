#include "Object/Object_Lists.h"

#include "Object/Object_Class.h"
#include "Object/Object_CollisionPairs.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"

namespace {

constexpr const char* TAG_LISTS = "Files/Object/Object_Lists";
constexpr int32_t LIST_GROWTH = 5;

// The numbers each type's lists are built for: 0 to last.
struct BuiltRange {
    int32_t type;
    int32_t last;
};
constexpr BuiltRange BUILT_RANGES[] = {
    {EVENT_CREATE, 0},        {EVENT_DESTROY, 0},       {EVENT_ALARM, 12},  {EVENT_STEP, 16},
    {EVENT_KEYBOARD, 128},    {EVENT_MOUSE, 128},       {EVENT_OTHER, 128}, {EVENT_DRAW, 0},
    {EVENT_KEY_PRESS, 128},   {EVENT_KEY_RELEASE, 128},
};

void Append(int32_t type, int32_t number, int32_t objectIndex) {
    EventObjectList& list = g_EventObjectLists[type][number];
    int32_t& count = g_EventObjectCounts[type][number];
    if (count == list.capacity) {
        list.capacity += LIST_GROWTH;
        list.indices = static_cast<int32_t*>(
            MemoryManager_Realloc(list.indices, size_t(list.capacity) * sizeof(int32_t), TAG_LISTS, __LINE__));
    }
    list.indices[count++] = objectIndex;
}

}  // namespace

constinit EventObjectList g_EventObjectLists[EVENT_LIST_TYPES][EVENT_LIST_NUMBERS] = {};
constinit int32_t g_EventObjectCounts[EVENT_LIST_TYPES][EVENT_LIST_NUMBERS] = {};

void ObjectLists_Build() {
    for (auto& row : g_EventObjectCounts)
        for (int32_t& count : row) count = 0;
    const int32_t objects = Object_Count();
    for (const BuiltRange& range : BUILT_RANGES) {
        for (int32_t number = 0; number <= range.last; ++number) {
            for (int32_t index = 0; index < objects; ++index) {
                const CObject* object = Object_FindByIndex(index);
                if (object && object->FindEvent(range.type, number)) Append(range.type, number, index);
            }
        }
    }
    ObjectLists_BuildCollisionPairs();
}

void ObjectLists_Free() {
    for (int32_t type = 0; type < EVENT_LIST_TYPES; ++type) {
        for (int32_t number = 0; number < EVENT_LIST_NUMBERS; ++number) {
            EventObjectList& list = g_EventObjectLists[type][number];
            if (list.capacity > 0) MemoryManager_Free(list.indices);
            list = EventObjectList{0, nullptr};
            g_EventObjectCounts[type][number] = 0;
        }
    }
    CollisionPairs_Clear();
    CollisionPairs_Free();
}
