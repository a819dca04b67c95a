// Event lookup and dispatch: the event an object runs for (type, number),
// found in the object or up its parent chain; the one dispatcher that runs it
// with the current event state set; the guarded entries the passes, commands
// and built-ins use; and the names that error reports give events.
#pragma once

#include <cstdint>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Lists.h"

class CEvent;
class CInstance;

// Event types.
constexpr int32_t EVENT_CREATE = 0;
constexpr int32_t EVENT_DESTROY = 1;
constexpr int32_t EVENT_ALARM = 2;
constexpr int32_t EVENT_STEP = 3;
constexpr int32_t EVENT_COLLISION = 4;
constexpr int32_t EVENT_KEYBOARD = 5;
constexpr int32_t EVENT_MOUSE = 6;
constexpr int32_t EVENT_OTHER = 7;
constexpr int32_t EVENT_DRAW = 8;
constexpr int32_t EVENT_KEY_PRESS = 9;
constexpr int32_t EVENT_KEY_RELEASE = 10;

// Numbers of the Other events.
constexpr int32_t EVENT_OTHER_USER_FIRST = 10;  // user event n is Other event 10 + n

// The event being run: the place a runtime error names, and the values of
// event_type, event_number and event_object. A time-line moment sets the type
// to EVENT_TYPE_TIMELINE, the number to the moment's time and the object to
// the time line's index (its name in g_EventTimeLineName).
extern int g_EventType;
extern int g_EventNumber;
extern int g_EventObject;
extern int g_EventActionNumber;

// Event type of a time-line moment; the event number is the moment's time.
constexpr int EVENT_TYPE_TIMELINE = 100000;
extern const char* g_EventTimeLineName;

// Event type while a shader compiles.
constexpr int EVENT_TYPE_SHADER = -1;
extern const char* g_EventShaderName;
extern bool g_EventShaderFragment;

// The relative flag of the action being run (argument_relative); every
// event runs with it cleared.
extern bool g_ArgumentRelative;

// Nested PerformEvent calls allowed; one more is a fatal runtime error.
constexpr int32_t EVENT_DEPTH_LIMIT = 32;
extern int32_t g_EventDepth;

// The event object `objectIndex` runs for (type, number): its own, else its
// nearest ancestor's; a collision event with no match for the other object
// is looked for with each ancestor of the other object in turn, nearest
// first. `owner` gets the index of the object whose event was found.
CEvent* FindEvent(int32_t objectIndex, int32_t type, int32_t number, int32_t* owner);

// Runs the event of object `objectIndex` for self and other with the event
// state set to (owner, type, number), restored afterwards. Nothing when no
// event is found; past EVENT_DEPTH_LIMIT nested calls the fatal runtime error
// "PerformEvent recursion depth failure - check for infinite loops, check
// objects for parenting", and the event does not run.
void PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t number);

// The guarded entries: while a room change is pending, an event runs only
// for a persistent instance or in a persistent room, and only when it is a
// Create, Destroy, Alarm or Other event.
// The event of object `objectIndex`, run on self.
void Instance_PerformEventAs(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t number);
// The event of self's object; nothing when self is null.
void Instance_PerformEvent(CInstance* self, CInstance* other, int32_t type, int32_t number);
// The event for every live instance of the current room, each as its own
// self and other; nothing while a room change is pending.
void Instance_PerformEventAll(int32_t type, int32_t number);
// Moment `moment` of time line `line`, with the event state naming the time
// line and the moment's time. Nothing while a room change is pending or when
// the moment has no code. Does not count against the dispatch depth.
void Instance_PerformTimeLineMoment(CInstance* self, CInstance* other, int32_t line, int32_t moment);

// The pass pattern of the event passes: takes a pass stamp and, for each
// object of the (type, number) list, walks its own instances (the next node
// read before the instance is handled), skipping instances marked for
// deletion, deactivated, or made during the pass; `handle` gets every other
// instance. The walk of an object stops when that object is deleted meanwhile.
template <typename Handle>
void EventPass_ForEach(int32_t type, int32_t number, uint64_t stamp, Handle handle);

// Names (each call may overwrite the text the previous one returned).
const char* KeyToName(int32_t key);
const char* MouseEventName(int32_t number);
const char* OtherEventName(int32_t number);
const char* AsyncEventName(int32_t number);
const char* GetEventName(int type, int number);

// ---- inline -----------------------------------------------------------------------

template <typename Handle>
void EventPass_ForEach(int32_t type, int32_t number, uint64_t stamp, Handle handle) {
    // An event may rebuild the lists (object_set_parent), so the list is
    // read afresh for every object.
    for (int32_t k = 0; k < ObjectLists_Count(type, number); ++k) {
        const int32_t objectIndex = ObjectLists_Indices(type, number)[k];
        CObject* object = Object_FindByIndex(objectIndex);
        if (!object) continue;
        ObjectInstanceNode* next = nullptr;
        for (ObjectInstanceNode* node = object->own_instances.head; node; node = next) {
            next = node->next;
            CInstance* instance = node->instance;
            if (next) {
                __builtin_prefetch(AlongStride(node, next, next));
                Instance_PrefetchAhead(instance, next->instance);
            }
            if (instance->marked || instance->deactivated || instance->creation_stamp > stamp) continue;
            const uint32_t deletions = g_ObjectDeletions;
            handle(instance);
            if (deletions != g_ObjectDeletions && Object_FindByIndex(objectIndex) != object) break;
        }
    }
}
