// The instances' side of the spatial index (spatial mode, bit 26 of the
// options' flags): the R-tree of the room's bounding boxes, the queue of
// instances whose box must be refreshed and the queue of instances the next
// collision pass searches from. Outside spatial mode (this game's mode) no
// tree is made and the operations below do nothing, except where stated.
#pragma once

#include <cstdint>

class CInstance;
class RTree;

// An instance's box as it was, for moving its tree entry.
struct InstanceBox {
    int32_t left, top, right, bottom;
};

// A new instance: its box is computed, entered and the instance queued for
// the next collision pass.
void Instance_AddToSpatialIndex(CInstance* instance);
// After a change of position, scale, angle, sprite or mask: to the front of
// the update queue and of the collision-check queue.
void Instance_QueueSpatialUpdate(CInstance* instance);
// To the front of the collision-check queue (unlinked first when queued).
void Instance_QueueCollisionCheck(CInstance* instance);
// Before a query or the collision pass: recomputes the box of every queued
// instance (not those marked for deletion or deactivated) and empties the
// update queue.
void Instance_FlushSpatialUpdates();
// The box computation's refresh: the entry under the old box moves to the
// current box. Nothing for an instance marked, deactivated, or whose object
// has no collisions flag.
void Instance_UpdateSpatialIndex(CInstance* instance, const InstanceBox& old);
// When the instance is freed (in every mode): out of the tree and off both
// queues.
void Instance_RemoveFromSpatialIndex(CInstance* instance);
// A new tree of the current room's active instances.
void SpatialIndex_Rebuild();
// Whether the runner keeps the spatial index (spatial mode).
bool SpatialIndex_InUse();
// Deletes the tree; the queues stay. The mass removal of instances does it
// before removing and rebuilds afterwards.
void SpatialIndex_Destroy();
// Mass removals above this many marked instances rebuild the tree.
constexpr int32_t SPATIAL_REBUILD_THRESHOLD = 250;
// The tree; null outside spatial mode and before the first instance.
RTree* SpatialIndex_Get();
// The collision queries may skip instances through it; it skips none.
bool Instance_IsQueryExcluded(const CInstance* instance);
// After a sprite's origin, box or precise flag changed: every instance of
// the current room showing it gets a dirty box (in every mode) and is
// queued for a spatial update.
void Instances_RefreshSpriteUsers(int32_t spriteIndex);

// The collision-check queue, walked by the collision pass of spatial mode.
// Null when empty.
CInstance* CollisionCheckQueue_Front();
// Unlinks the instance from the queue (nothing when it is not on it).
void CollisionCheckQueue_Unlink(CInstance* instance);
// Empties the queue.
void CollisionCheckQueue_Clear();
