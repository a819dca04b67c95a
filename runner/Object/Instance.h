// Instances: one live thing of an object kind in the current room, the map
// from instance id to instance, the id counter, and the lists of instances
// whose object, depth or activation changed during a pass.
#pragma once

#include <cstdint>

#include "Object/ZqObjectBase.h"

class CInstance;
class CObject;
struct WithList;

// The link that puts an instance on the with-loop's gathering list; all
// null while it is on none.
struct WithLink {
    CInstance* next;
    CInstance* prev;
    WithList* list;
};

// The number of variable slots every instance is made with (the compiled
// game's instance slot count).
extern int32_t g_InstanceSlotCount;

class CInstance : public ZqObjectBase {
public:
    // Slots of the instance slot count, made on first use with kind unset;
    // takes its object with SetObjectIndex and enters the global object
    // table. Runs no event.
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObject);
    // Leaves its object's lists and the global object table.
    ~CInstance() override;

    // Stores the index (-1 as 0), leaves the previous object's lists, and
    // takes the object's defaults; with `addToObject` joins its lists. An
    // index that names no object leaves the instance without an object.
    void SetObjectIndex(int32_t index, bool addToObject);

    uint8_t marked;       // marked for deletion: every pass skips it
    uint8_t deactivated;  // lives in the room's deactivated list
    int32_t id;
    int32_t object_index;
    CObject* object;      // null when the index names no object
    float x;
    float y;
    CInstance* next;      // the room's depth-ordered list
    CInstance* prev;
    float depth;
    float sort_depth;     // the depth the room list is ordered by
    WithLink with_link;
};

// ---- instance ids ------------------------------------------------------------------

// The last instance id handed out; run-time instances continue after it.
extern int32_t LastInstanceID;
void SetLastInstanceID(int32_t id);
// The id of a new run-time instance: one above the last, which it becomes.
int32_t Instance_TakeNextId();

// ---- the instance id map ------------------------------------------------------------

// Every instance of the current room by id.
void InstanceHash_Add(int32_t id, CInstance* instance);
// Forgets the first entry of the id; false when there is none.
bool InstanceHash_Remove(int32_t id);
// Forgets every entry; mode 1 also deletes the instances.
void InstanceHash_Clear(int mode);
int32_t InstanceHash_Count();
// Null for negative ids and ids not in the map.
CInstance* Instance_FindById(int32_t id);

// ---- pending lists ------------------------------------------------------------------

// A growable array of instance pointers that never holds one twice.
struct InstanceList {
    int32_t capacity;
    int32_t count;
    CInstance** items;

    // The instance's index, appending it when it is not there yet.
    int32_t AddUnique(CInstance* instance);
    // Empties the list, keeping its capacity.
    void Clear() { count = 0; }
    // Drops the instance when it is there, keeping the order of the others.
    void Remove(CInstance* instance);
    // Frees the array.
    void Free();
};

// Instances to re-insert by depth, to move to their new object's lists, and
// to move between the room's active and deactivated lists; drained after
// every event pass.
extern InstanceList DepthChangedList;
extern InstanceList ObjectChangedList;
extern InstanceList ActivationChangedList;
