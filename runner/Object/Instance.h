// Instances: one live thing of an object kind in the current room, the map
// from instance id to instance, the id counter, the pass counter, and the
// lists of instances whose object, depth or activation changed during a pass.
#pragma once

#include <cstdint>

#include "Object/ZqObjectBase.h"

class CCode;
class CInstance;
class IBuffer;
class CObject;
struct WithList;

// The link that puts an instance on the with-loop's gathering list; all
// null while it is on none.
struct WithLink {
    CInstance* next;
    CInstance* prev;
    WithList* list;
};

// A link of a circular queue of instances; while unlinked it points to
// itself and has no owner.
struct InstanceQueueLink {
    InstanceQueueLink* next;
    InstanceQueueLink* prev;
    void* owner;
};

// The number of variable slots every instance is made with (the compiled
// game's instance slot count).
extern int32_t g_InstanceSlotCount;

constexpr int32_t INSTANCE_ALARM_COUNT = 12;
constexpr float INSTANCE_GRAVITY_DIRECTION = 270.0f;
constexpr uint32_t INSTANCE_BLEND_WHITE = 0xFFFFFF;
constexpr int32_t INSTANCE_MOUSE_OVER_START = 2;

class CInstance : public ZqObjectBase {
public:
    // Every field at its default (x and y also the start and previous
    // position), then SetObjectIndex; enters the global object table and,
    // in object mode, gives the instance an accessor property per built-in
    // variable that is not a reserved name. Runs no event.
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObject);
    // Leaves the instance lists of its object (of the object it is changing
    // from, while a change is pending), the pending lists, the spatial index
    // and the global object table.
    ~CInstance() override;

    // Stores the index (-1 as 0) and leaves the previous object's lists. When
    // an object has the index: joins its lists with `addToObject`, and takes
    // its mask, depth, solid, visible and persistent flags and sprite. An
    // index that names no object leaves the instance without one and the
    // rest unchanged.
    void SetObjectIndex(int32_t index, bool addToObject);
    // instance_change: takes the new object's defaults now and waits for
    // FinishObjectChange (after the pass) to move between instance lists.
    void ChangeObject(int32_t index);
    void FinishObjectChange();

    // Stores the index; the frame count is the sprite's (0 without one) and
    // an image_index whose truncation reaches it becomes 0.
    void SetSpriteIndex(int32_t index);
    // Each stores the value and, when it changed, marks the bounding box
    // dirty and queues a spatial-index update.
    void SetMaskIndex(int32_t index);
    void SetImageXScale(float scale);
    void SetImageYScale(float scale);
    void SetImageAngle(float angle);
    void SetPosition(float newX, float newY);

    // The number of frames of the sprite; 0 without a sprite.
    int32_t GetImageNumber() const;
    // The skeleton-animation instance of a skeleton sprite; null otherwise.
    void* GetSkeletonAnimation();

    // -1 for an alarm number above 11; setting one is ignored.
    int32_t GetAlarm(uint32_t n) const { return n < uint32_t(INSTANCE_ALARM_COUNT) ? alarm[n] : -1; }
    void SetAlarm(uint32_t n, int32_t value) {
        if (n < uint32_t(INSTANCE_ALARM_COUNT)) alarm[n] = value;
    }
    // Clamped into 0 .. 1.
    void SetPathPosition(float position);
    void SetPathPositionPrevious(float position);
    void SetPathSpeed(float value) { path_speed = value; }

    // Copies the state of another instance (room start's rebuild of
    // persistent instances, room copies): id, image, position and motion,
    // bounding box, flags, object, alarms, variables, path and time line.
    // The creation stamp, create_done, destroy_done, on_layer, old_object,
    // mouse_over, the list links, path_xstart and path_ystart stay.
    void CopyFrom(const CInstance* source, bool addToObject);

    // ---- motion (Instance_Motion.cpp) ---------------------------------------------
    // The polar (direction, speed) and Cartesian (hspeed, vspeed) forms are
    // kept in step: each setter recomputes the other form, snapping values
    // within 0.0001 of a whole number to it, then marks the bounding box
    // dirty and queues a spatial-index update.
    void UpdateDirectionSpeed();
    void UpdateHVSpeed();
    // Wrapped into 0 .. 360 by whole turns (360 itself gives 0); always
    // recomputes hspeed and vspeed, also for an unchanged direction.
    void SetDirection(float value);
    // Each recomputes the other form only when the value changed.
    void SetSpeed(float value);
    void SetHSpeed(float value);
    void SetVSpeed(float value);
    // Adds a motion of `amount` pixels per step in direction `angle`.
    void AddMotion(float angle, float amount);
    // Friction brings the speed towards 0 without ever reversing it; then
    // gravity adds its motion.
    void ApplyFrictionGravity();
    // Follows the path from position 0 (1 for a negative speed); a relative
    // path starts where the instance stands, an absolute one moves it to the
    // path's start. A negative index ends following; a missing or empty path
    // or a negative scale leaves none assigned.
    void StartPath(int32_t index, float newSpeed, float scale, float orientation, bool relative, int32_t endAction);
    // One step along the path being followed: true when the end was reached
    // with a non-zero path speed (the caller raises End of Path). False while
    // no path is assigned or the path has no length.
    bool AdvancePath();

    // ---- bounding box (Instance_BBox.cpp) -----------------------------------------
    // Recomputes the inclusive bounding box from the mask sprite (the mask,
    // else the sprite), position, scales and angle, and takes the sprite's
    // precise flag; clears bbox_dirty. With `refresh` the spatial index moves
    // the instance's entry from the old box to the new one.
    void ComputeBoundingBox(bool refresh);
    // The box, recomputed first when dirty.
    void RefreshBoundingBox() {
        if (bbox_dirty) ComputeBoundingBox(true);
    }

    // ---- collision tests (Instance_Collision.cpp) ---------------------------------
    // Bounding-box rejection first; with `wantPrecise` and a precise mask sprite,
    // the mask pixels decide. An instance marked for deletion never collides.
    bool CollisionPoint(float px, float py, bool wantPrecise);
    bool CollisionRectangle(float x1, float y1, float x2, float y2, bool wantPrecise);
    // The ellipse inscribed in the rectangle.
    bool CollisionEllipse(float x1, float y1, float x2, float y2, bool wantPrecise);
    bool CollisionLine(float x1, float y1, float x2, float y2, bool wantPrecise);
    // Never with itself or with an instance marked for deletion.
    bool CollisionInstance(CInstance* other, bool wantPrecise);

    // ---- saved state (Instance_Save.cpp) ------------------------------------------
    // The instance's record of a saved game, written and read field by field
    // through the buffer's typed values (little-endian). False when the
    // buffer refused a write; what was written up to then stays.
    bool SaveRecord(IBuffer* buffer);
    // Reads a record written by SaveRecord into a blank instance; the object
    // index joins the object's lists only when the instance is active and
    // `registerInstance` is set. False when the buffer ended early or held a
    // value that could not be read; the fields read so far stay.
    bool LoadRecord(IBuffer* buffer, bool registerInstance);

    uint8_t bbox_dirty;
    uint8_t visible;
    uint8_t solid;
    uint8_t persistent;
    uint8_t marked;         // marked for deletion: every pass skips it
    uint8_t deactivated;    // wanted in the deactivated list; the move waits for the end of the pass
    uint8_t destroy_done;   // the Destroy event has run
    uint8_t carried_over;   // persistent instance brought from the previous room
    uint8_t create_done;    // the Create event has run
    uint8_t in_spatial_tree;  // has an entry in the spatial index
    uint64_t creation_stamp;  // the pass counter when made; passes skip newer instances
    uint64_t list_order;      // when it last joined its object's lists; later joins count higher
    int32_t id;
    int32_t object_index;
    CObject* object;        // null when the index names no object
    void* physics_object;   // the body in the room's physics world
    void* skeleton;         // the skeleton-animation instance
    int32_t sprite_index;
    float image_index;
    float image_speed;
    float image_xscale;
    float image_yscale;
    float image_angle;
    float image_alpha;
    uint32_t image_blend;   // 0xBBGGRR
    int32_t mask_index;     // -1: the sprite's
    uint8_t precise;
    float x;
    float y;
    float xstart;
    float ystart;
    float xprevious;
    float yprevious;
    float direction;
    float speed;
    float friction;
    float gravity_direction;
    float gravity;
    float hspeed;
    float vspeed;
    int32_t bbox_left;
    int32_t bbox_top;
    int32_t bbox_right;
    int32_t bbox_bottom;
    int32_t alarm[INSTANCE_ALARM_COUNT];  // -1: off
    int32_t path_index;
    float path_position;
    float path_positionprevious;
    float path_speed;
    float path_scale;
    float path_orientation;
    int32_t path_endaction;  // 0 stop, 1 restart, 2 continue, 3 reverse
    float path_xstart;
    float path_ystart;
    int32_t timeline_index;
    float timeline_prevposition;
    float timeline_position;
    float timeline_speed;
    uint8_t timeline_running;
    uint8_t timeline_loop;
    uint8_t outside_room;
    CCode* creation_code;   // the placed instance's creation code
    CObject* old_object;    // the object changed from, while the change is pending
    int32_t mouse_over;
    int32_t layer_id;
    uint8_t on_layer;
    CInstance* next;        // the room's depth-ordered list
    CInstance* prev;
    // The list the instance is linked into now: until the end of a pass it
    // can differ from what the deactivated flag asks for.
    bool in_deactivated_list;
    float depth;
    float sort_depth;       // the depth the room list is ordered by
    int32_t collision_mark;  // the collision pass of spatial mode that last searched from it
    InstanceQueueLink spatial_link;    // on the spatial-update queue
    InstanceQueueLink collision_link;  // on the collision-check queue
    InstanceQueueLink spare_link;
    WithLink with_link;

private:
    // Takes the object's defaults (mask, depth, flags, sprite).
    void TakeObjectDefaults(const CObject* kind);
    // The bounding box must be recomputed; the spatial index hears of it.
    void Moved();
};

// Called as an instance is deleted, whatever removes it (destruction, the
// end of its room, the end of the game), so that the game can release what
// the instance owned beyond its variables; null for none.
extern void (*g_InstanceDeletedHook)(CInstance* instance);

// ---- instance ids ------------------------------------------------------------------

// The last instance id handed out; run-time instances continue after it.
extern int32_t LastInstanceID;
void SetLastInstanceID(int32_t id);
// The id of a new run-time instance: one above the last, which it becomes.
int32_t Instance_TakeNextId();

// ---- the pass counter ---------------------------------------------------------------

// New instances take its value as their creation stamp; a pass takes its
// value as the pass stamp and raises it, so instances made during the pass
// have a newer stamp.
extern uint64_t g_InstancePassCounter;
inline uint64_t Instance_TakePassStamp() { return g_InstancePassCounter++; }

// Starts loading what a pass over the room reads of an instance before it
// calls anything: the flags, the sprite and position, and the room-list
// links. A pass asks for the next instance while it handles the current
// one, so the two overlap instead of one memory wait an instance.
inline void Instance_Prefetch(const CInstance* instance) {
    __builtin_prefetch(&instance->marked);
    __builtin_prefetch(&instance->x);
    __builtin_prefetch(&instance->next);
}

// Where `field` of the entry eight places on would lie in a list whose
// entries follow one another at the stride from `current` to `next`, as
// instances (and their object-list nodes) made one after another do in
// memory. A walk whose work per entry is short waits on every link unless
// it asks that far ahead; a wrong guess costs only the load, and a prefetch
// never faults.
inline const void* AlongStride(const void* current, const void* next, const void* field) {
    const uintptr_t stride = reinterpret_cast<uintptr_t>(next) - reinterpret_cast<uintptr_t>(current);
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(field) + 8 * stride);
}

// Instance_Prefetch for the next instance of a walk, and for the one eight
// places further along its stride.
inline void Instance_PrefetchAhead(const CInstance* current, const CInstance* next) {
    Instance_Prefetch(next);
    __builtin_prefetch(AlongStride(current, next, &next->marked));
    __builtin_prefetch(AlongStride(current, next, &next->x));
    __builtin_prefetch(AlongStride(current, next, &next->next));
}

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
