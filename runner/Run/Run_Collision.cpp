#include "Run/Run_Collision.h"

#include <algorithm>

#include "Object/Instance.h"
#include "Object/Instance_BBox.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Object/Object_CollisionPairs.h"
#include "Object/RTree.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Options.h"
#include "Sprite/Sprite_Class.h"

namespace {

constexpr const char* TAG_COLLISION = "Files/Run/Run_Collision";
constexpr int32_t PAIR_ARRAY_MINIMUM = 32;

// Found by the searches of one spatial pass, handled after all searches.
struct InstancePair {
    CInstance* searching;
    CInstance* found;
};

struct PairArray {
    InstancePair* items;
    int32_t count;
    int32_t capacity;
};

// Instances that may change their mask by animation search again next pass
// although they did not move.
struct InstanceArray {
    CInstance** items;
    int32_t count;
    int32_t capacity;
};

constinit PairArray g_pairs = {nullptr, 0, 0};
constinit InstanceArray g_setAside = {nullptr, 0, 0};
constinit int32_t g_passNumber = 0;

template <typename T>
void Grow(T** items, int32_t* capacity, int32_t count) {
    if (count < *capacity) return;
    const int32_t grown = 2 * std::max(*capacity, PAIR_ARRAY_MINIMUM);
    *items = static_cast<T*>(MemoryManager_Realloc(*items, size_t(grown) * sizeof(T), TAG_COLLISION, __LINE__));
    *capacity = grown;
}

bool Skipped(const CInstance* instance, uint64_t stamp) {
    return instance->marked || instance->deactivated || instance->creation_stamp > stamp;
}

void MoveBack(CInstance* instance) {
    instance->SetPosition(instance->xprevious, instance->yprevious);
    instance->SetPathPosition(instance->path_positionprevious);
}

void MoveOn(CInstance* instance) {
    instance->AdvancePath();
    instance->SetPosition(instance->x + instance->hspeed, instance->y + instance->vspeed);
}

// Whether either object finds a collision event with the other. An instance
// changed to an index that names no object has no events to look up.
bool Joined(const CInstance* a, const CInstance* b) {
    if (!a->object || !b->object) return false;
    return a->object->FindEvent(EVENT_COLLISION, b->object_index) ||
           b->object->FindEvent(EVENT_COLLISION, a->object_index);
}

bool TreeVisit(void* data, void* user) {
    auto* found = static_cast<CInstance*>(data);
    auto* searching = static_cast<CInstance*>(user);
    if (found != searching && found->collision_mark != g_passNumber && Joined(searching, found)) {
        Grow(&g_pairs.items, &g_pairs.capacity, g_pairs.count);
        g_pairs.items[g_pairs.count++] = InstancePair{searching, found};
    }
    return true;
}

bool MayAnimateMask(const CInstance* instance) {
    const CSprite* mask = Instance_GetMaskSprite(instance);
    return instance->precise && mask && mask->GetFrameCount() > 1;
}

void SpatialPass() {
    g_pairs.count = 0;
    g_setAside.count = 0;
    if (RTree* tree = SpatialIndex_Get()) {
        Instance_FlushSpatialUpdates();
        while (CInstance* searching = CollisionCheckQueue_Front()) {
            CollisionCheckQueue_Unlink(searching);
            if (searching->marked || searching->deactivated) continue;
            const RTreeRect box{std::min(searching->bbox_left, searching->bbox_right),
                                std::min(searching->bbox_top, searching->bbox_bottom),
                                std::max(searching->bbox_left, searching->bbox_right),
                                std::max(searching->bbox_top, searching->bbox_bottom)};
            tree->Search(box, TreeVisit, searching);
            if (MayAnimateMask(searching)) {
                Grow(&g_setAside.items, &g_setAside.capacity, g_setAside.count);
                g_setAside.items[g_setAside.count++] = searching;
            }
            searching->collision_mark = g_passNumber;
        }
    }
    ++g_passNumber;
    CollisionCheckQueue_Clear();
    // Pushed last first, so the queue keeps their order.
    for (int32_t i = g_setAside.count - 1; i >= 0; --i) Instance_QueueCollisionCheck(g_setAside.items[i]);

    // Events only mark instances for deletion, so every recorded instance
    // lives until the pass ends.
    for (int32_t i = 0; i < g_pairs.count; ++i) {
        const InstancePair pair = g_pairs.items[i];
        if (!pair.searching->CollisionInstance(pair.found, true)) continue;
        Instance_QueueCollisionCheck(pair.found);
        Collision_SolidResponse(pair.searching, pair.found);
    }
}

// Events may rebuild the pair list (object_set_parent) or delete objects, so
// each pair is read afresh and its walk ends when one of its objects goes.
void PairListPass() {
    for (int32_t k = 0; k < g_CollisionPairs.count; ++k) {
        const CollisionPair pair = g_CollisionPairs.pairs[k];
        if (!pair.active || !pair.first || !pair.second) continue;
        CObject* first = pair.first;
        CObject* second = pair.second;
        if (!first->own_instances.head) continue;
        const uint64_t stamp = Instance_TakePassStamp();
        const uint32_t deletions = g_ObjectDeletions;
        auto objectsGone = [&] {
            return deletions != g_ObjectDeletions && (Object_FindByIndex(pair.first_index) != first ||
                                                      Object_FindByIndex(pair.second_index) != second);
        };
        bool gone = false;
        ObjectInstanceNode* nextA = nullptr;
        for (ObjectInstanceNode* nodeA = first->own_instances.head; nodeA && !gone; nodeA = nextA) {
            nextA = nodeA->next;
            CInstance* a = nodeA->instance;
            if (Skipped(a, stamp)) continue;
            ObjectInstanceNode* nextB = nullptr;
            for (ObjectInstanceNode* nodeB = second->own_instances.head; nodeB; nodeB = nextB) {
                nextB = nodeB->next;
                CInstance* b = nodeB->instance;
                if (Skipped(b, stamp) || !a->CollisionInstance(b, true)) continue;
                Collision_SolidResponse(a, b);
                if ((gone = objectsGone())) break;
            }
        }
    }
}

}  // namespace

void Collision_SolidResponse(CInstance* a, CInstance* b) {
    if (a->solid || b->solid) {
        MoveBack(a);
        MoveBack(b);
    }
    Instance_PerformEvent(a, b, EVENT_COLLISION, b->object_index);
    Instance_PerformEvent(b, a, EVENT_COLLISION, a->object_index);
    if (a->solid || b->solid) {
        MoveOn(a);
        MoveOn(b);
        if (a->CollisionInstance(b, true)) {
            MoveBack(a);
            MoveBack(b);
        }
    }
}

void HandleCollisions() {
    if (g_GameOptions.spatialIndex)
        SpatialPass();
    else
        PairListPass();
}

void Collision_Free() {
    MemoryManager_Free(g_pairs.items);
    MemoryManager_Free(g_setAside.items);
    g_pairs = PairArray{nullptr, 0, 0};
    g_setAside = InstanceArray{nullptr, 0, 0};
}
