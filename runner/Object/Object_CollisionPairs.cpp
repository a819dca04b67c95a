#include "Object/Object_CollisionPairs.h"

#include <algorithm>

#include "Object/Object_Class.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Options.h"

namespace {

constexpr const char* TAG_PAIRS = "Files/Object/Object_CollisionPairs";
constexpr int32_t PAIR_GROWTH = 5;

bool Stored(int32_t i, int32_t j) {
    const int32_t low = std::min(i, j);
    const int32_t high = std::max(i, j);
    for (int32_t k = 0; k < g_CollisionPairs.count; ++k) {
        const CollisionPair& pair = g_CollisionPairs.pairs[k];
        if (pair.first_index == low && pair.second_index == high) return true;
    }
    return false;
}

void Append(int32_t i, int32_t j, CObject* first, CObject* second) {
    CollisionPairList& list = g_CollisionPairs;
    if (list.count == list.capacity) {
        list.capacity += PAIR_GROWTH;
        list.pairs = static_cast<CollisionPair*>(
            MemoryManager_Realloc(list.pairs, size_t(list.capacity) * sizeof(CollisionPair), TAG_PAIRS, __LINE__));
    }
    // A collision event with an index that names no object makes a pair the
    // pass never follows.
    list.pairs[list.count++] = CollisionPair{i, j, first, second, uint8_t(second ? 1 : 0)};
}

// Whether the object or an ancestor has any collision event at all: only
// then can it find one with some object.
bool MayCollide(const CObject* object) {
    for (int32_t steps = Object_TableSize(); object && steps >= 0; --steps) {
        if (object->events[EVENT_COLLISION].count > 0) return true;
        object = object->parent_index >= 0 ? Object_FindByIndex(object->parent_index) : nullptr;
    }
    return false;
}

bool SpatialPairsOnly() {
    if (!g_GameOptions.spatialIndex) return false;
    ObjectHashIterator it;
    while (const CObject* object = it.Next())
        if (!object->uses_physics) return true;
    return false;
}

}  // namespace

constinit CollisionPairList g_CollisionPairs = {0, 0, nullptr};

void ObjectLists_BuildCollisionPairs() {
    CollisionPairs_Clear();
    const bool spatial = SpatialPairsOnly();
    const int32_t objects = Object_Count();
    for (int32_t i = 0; i < objects; ++i) {
        CObject* first = Object_FindByIndex(i);
        if (!first || !MayCollide(first)) continue;
        for (int32_t j = 0; j < objects; ++j) {
            if (!first->FindEvent(EVENT_COLLISION, j)) continue;
            CObject* second = Object_FindByIndex(j);
            first->flags |= OBJECT_FLAG_COLLISION_PAIR;
            if (second) second->flags |= OBJECT_FLAG_COLLISION_PAIR;
            if (!spatial && !Stored(i, j)) Append(i, j, first, second);
        }
    }
}

void CollisionPairs_ForgetObject(const CObject* object) {
    for (int32_t k = 0; k < g_CollisionPairs.count; ++k) {
        CollisionPair& pair = g_CollisionPairs.pairs[k];
        if (pair.first != object && pair.second != object) continue;
        pair.active = 0;
        if (pair.first == object) pair.first = nullptr;
        if (pair.second == object) pair.second = nullptr;
    }
}

void CollisionPairs_Clear() { g_CollisionPairs.count = 0; }

void CollisionPairs_Free() {
    MemoryManager_Free(g_CollisionPairs.pairs);
    g_CollisionPairs = CollisionPairList{0, 0, nullptr};
}
