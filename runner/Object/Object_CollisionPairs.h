// The pairs of objects joined by a collision event, which the collision
// pass tests (outside spatial mode); built as the last step of the per-event
// object lists.
#pragma once

#include <cstdint>

class CObject;

struct CollisionPair {
    int32_t first_index;
    int32_t second_index;
    CObject* first;
    CObject* second;
    uint8_t active;  // 0 once one of the objects is deleted: the pass skips the pair
};

struct CollisionPairList {
    int32_t count;
    int32_t capacity;
    CollisionPair* pairs;
};

extern CollisionPairList g_CollisionPairs;

// Empties the list. In spatial mode (when some object does not use physics)
// only marks every object of a would-be pair with OBJECT_FLAG_COLLISION_PAIR;
// otherwise stores each unordered pair of objects i and j where i finds a
// collision event with j once, in the order of its first discovery (i
// ascending, then j), and marks both objects.
void ObjectLists_BuildCollisionPairs();
// Deactivates every pair naming the object and forgets its link.
void CollisionPairs_ForgetObject(const CObject* object);
// Empties the list, keeping its storage.
void CollisionPairs_Clear();
// Frees the storage.
void CollisionPairs_Free();
