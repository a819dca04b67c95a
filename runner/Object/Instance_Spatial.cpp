#include "Object/Instance_Spatial.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/RTree.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Options.h"

namespace {

constexpr int32_t NODES_PER_BLOCK = 1024;

RTree* g_tree = nullptr;

// The sentinels of the two circular queues. A link's owner is its queue's
// sentinel while it is queued.
InstanceQueueLink g_updateQueue = {&g_updateQueue, &g_updateQueue, nullptr};
InstanceQueueLink g_checkQueue = {&g_checkQueue, &g_checkQueue, nullptr};

// The links are plain members of the instance, so the instance lies a fixed
// distance before each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t SPATIAL_LINK_OFFSET = offsetof(CInstance, spatial_link);
constexpr size_t COLLISION_LINK_OFFSET = offsetof(CInstance, collision_link);
#pragma GCC diagnostic pop

CInstance* FromLink(InstanceQueueLink* link, size_t offset) {
    return reinterpret_cast<CInstance*>(reinterpret_cast<char*>(link) - offset);
}

bool Spatial() { return g_GameOptions.spatialIndex; }

// A leaf's callback over the whole tree: the instance no longer has an entry.
bool ForgetEntry(void* data, void*) {
    static_cast<CInstance*>(data)->in_spatial_tree = 0;
    return true;
}

void Unlink(InstanceQueueLink* link) {
    if (!link->owner) return;
    link->prev->next = link->next;
    link->next->prev = link->prev;
    *link = InstanceQueueLink{link, link, nullptr};
}

void PushFront(InstanceQueueLink* queue, InstanceQueueLink* link) {
    Unlink(link);
    link->next = queue->next;
    link->prev = queue;
    link->owner = queue;
    queue->next->prev = link;
    queue->next = link;
}

RTreeRect Normalised(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

RTreeRect CurrentRect(const CInstance* instance) {
    return Normalised(instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom);
}

// Outside spatial mode the tree only narrows the list walks, so it must
// hold every instance a walk could find, whatever its object's flag.
bool Indexed(const CInstance* instance) {
    return !instance->marked && !instance->deactivated && instance->object &&
           (!Spatial() || (instance->object->flags & OBJECT_FLAG_COLLISIONS));
}

void Enter(RTree* tree, CInstance* instance) {
    tree->Insert(CurrentRect(instance), instance);
    instance->in_spatial_tree = 1;
}

RTree* Tree() {
    if (!g_tree) g_tree = new RTree(NODES_PER_BLOCK);
    return g_tree;
}

}  // namespace

void Instance_AddToSpatialIndex(CInstance* instance) {
    Tree();
    instance->ComputeBoundingBox(true);
    if (Spatial()) Instance_QueueCollisionCheck(instance);
}

void Instance_QueueSpatialUpdate(CInstance* instance) {
    PushFront(&g_updateQueue, &instance->spatial_link);
    if (Spatial()) Instance_QueueCollisionCheck(instance);
}

void Instance_QueueCollisionCheck(CInstance* instance) { PushFront(&g_checkQueue, &instance->collision_link); }

void Instance_FlushSpatialUpdates() {
    while (g_updateQueue.next != &g_updateQueue) {
        InstanceQueueLink* link = g_updateQueue.next;
        CInstance* instance = FromLink(link, SPATIAL_LINK_OFFSET);
        Unlink(link);
        if (!instance->marked && !instance->deactivated) instance->ComputeBoundingBox(true);
    }
}

void Instance_UpdateSpatialIndex(CInstance* instance, const InstanceBox& old) {
    if (!Indexed(instance)) return;
    RTree* tree = Tree();
    // A new instance has no entry: the search for one would cover the whole tree.
    if (instance->in_spatial_tree) tree->Remove(Normalised(old.left, old.top, old.right, old.bottom), instance, true);
    Enter(tree, instance);
}

void Instance_RemoveFromSpatialIndex(CInstance* instance) {
    if (g_tree && instance->in_spatial_tree) g_tree->Remove(CurrentRect(instance), instance, true);
    instance->in_spatial_tree = 0;
    Unlink(&instance->spatial_link);
    Unlink(&instance->collision_link);
}

void SpatialIndex_Rebuild() {
    SpatialIndex_Destroy();
    RTree* tree = Tree();
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    for (CInstance* instance = room->active.first; instance; instance = instance->next) {
        if (!Indexed(instance)) continue;
        if (!instance->bbox_dirty)
            Enter(tree, instance);
        else
            instance->ComputeBoundingBox(true);
    }
}

void SpatialIndex_Destroy() {
    if (!g_tree) return;
    if (g_tree->Root()) g_tree->Search(g_tree->Cover(), ForgetEntry, nullptr);
    delete g_tree;
    g_tree = nullptr;
}

bool SpatialIndex_InUse() { return Spatial(); }

RTree* SpatialIndex_Get() { return g_tree; }

bool Instance_IsQueryExcluded(const CInstance*) { return false; }

void Instances_RefreshSpriteUsers(int32_t spriteIndex) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    for (RoomInstanceList* list : {&room->active, &room->deactivated})
        for (CInstance* instance = list->first; instance; instance = instance->next) {
            if (instance->sprite_index != spriteIndex) continue;
            instance->bbox_dirty = 1;
            Instance_QueueSpatialUpdate(instance);
        }
}

CInstance* CollisionCheckQueue_Front() {
    if (g_checkQueue.next == &g_checkQueue) return nullptr;
    return FromLink(g_checkQueue.next, COLLISION_LINK_OFFSET);
}

void CollisionCheckQueue_Unlink(CInstance* instance) { Unlink(&instance->collision_link); }

void CollisionCheckQueue_Clear() {
    while (g_checkQueue.next != &g_checkQueue) Unlink(g_checkQueue.next);
}
