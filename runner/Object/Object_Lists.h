// The per-event object lists the event passes walk: for every event type and
// number, the indices of the objects that have the event, their own or
// inherited, in ascending order. Rebuilt at the game start and whenever the
// parent relation or an event changes through the object built-ins.
#pragma once

#include <cstdint>

constexpr int32_t EVENT_LIST_TYPES = 12;
constexpr int32_t EVENT_LIST_NUMBERS = 256;

struct EventObjectList {
    int32_t capacity;
    int32_t* indices;
};

extern EventObjectList g_EventObjectLists[EVENT_LIST_TYPES][EVENT_LIST_NUMBERS];
extern int32_t g_EventObjectCounts[EVENT_LIST_TYPES][EVENT_LIST_NUMBERS];

// Rebuilds every list (Create and Destroy: number 0; Alarm: 0 to 12; Step:
// 0 to 16; Keyboard, Mouse, Other, Key Press and Key Release: 0 to 128;
// Draw: 0; none for Collision and type 11), then the collision pairs.
void ObjectLists_Build();
// Frees every list and the collision pairs.
void ObjectLists_Free();

// The length of the list of (type, number); 0 outside the table.
inline int32_t ObjectLists_Count(int32_t type, int32_t number) {
    if (type < 0 || type >= EVENT_LIST_TYPES || number < 0 || number >= EVENT_LIST_NUMBERS) return 0;
    return g_EventObjectCounts[type][number];
}
// The object indices of (type, number); read only ObjectLists_Count of them.
inline const int32_t* ObjectLists_Indices(int32_t type, int32_t number) {
    return g_EventObjectLists[type][number].indices;
}
