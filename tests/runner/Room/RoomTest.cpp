#include <gtest/gtest.h>

#include <vector>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Step.h"
#include "runner/Object/TestWorld.h"

namespace {

std::vector<float> Depths(const RoomInstanceList& list) {
    std::vector<float> depths;
    for (CInstance* i = list.first; i; i = i->next) depths.push_back(i->sort_depth);
    return depths;
}

TEST(RoomActiveList, InstancesAreOrderedByDepthAndEqualDepthsKeepTheirOrder) {
    TestWorld world;
    int32_t middle = world.AddObject(-1, 0);
    int32_t front = world.AddObject(-1, -10);
    int32_t back = world.AddObject(-1, 10);
    CInstance* a = world.Add(middle);
    CInstance* b = world.Add(middle);
    CInstance* c = world.Add(middle);
    CInstance* d = world.Add(front);
    CInstance* e = world.Add(back);

    EXPECT_EQ(Depths(world.room->active), (std::vector<float>{-10, 0, 0, 0, 10}));
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({d, a, b, c, e}));
    EXPECT_EQ(world.room->active.count, 5);
    EXPECT_EQ(world.room->active.last, e);
    EXPECT_EQ(e->prev, c);

    // A depth change alone leaves the order; re-insertion applies it.
    a->depth = 20;
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({d, a, b, c, e}));
    ActiveList_Remove(&world.room->active, a);
    ActiveList_Insert(&world.room->active, a);
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({d, b, c, e, a}));
}

TEST(RoomActivation, DeactivatedInstancesMoveBetweenListsAfterThePass) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    CInstance* c = world.Add(kind);
    CObject* object = Object_FindByIndex(kind);

    world.Deactivate(b);
    EXPECT_EQ(world.room->active.count, 3);  // nothing moves during the pass
    world.FinishPass();
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({a, c}));
    EXPECT_EQ(TestWorld::Ids(world.room->deactivated), TestWorld::Ids({b}));
    EXPECT_EQ(TestWorld::Ids(object->all_instances), TestWorld::Ids({a, c}));
    EXPECT_EQ(Instance_FindById(b->id), b);

    b->deactivated = 0;
    ActivationChangedList.AddUnique(b);
    world.FinishPass();
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({a, c, b}));
    EXPECT_EQ(world.room->deactivated.count, 0);
    EXPECT_EQ(TestWorld::Ids(object->all_instances), TestWorld::Ids({a, c, b}));
}

// An instance woken in the same pass that changes its object and depth is
// still in the deactivated list when those changes are applied: they must
// leave the active list alone and activation must list it once.
TEST(RoomActivation, WakingWithAnObjectAndDepthChangeInOnePassKeepsTheListsWhole) {
    TestWorld world;
    int32_t first = world.AddObject();
    int32_t second = world.AddObject();
    CInstance* a = world.Add(first);
    CInstance* b = world.Add(first);
    CInstance* c = world.Add(first);
    world.Deactivate(b);
    world.FinishPass();

    b->ChangeObject(second);
    b->depth = -5;
    DepthChangedList.AddUnique(b);
    b->deactivated = 0;
    ActivationChangedList.AddUnique(b);
    ProcessPendingInstanceChanges();

    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({b, a, c}));
    EXPECT_EQ(world.room->active.count, 3);
    EXPECT_EQ(world.room->deactivated.count, 0);
    EXPECT_EQ(world.room->deactivated.first, nullptr);
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(first)->all_instances), TestWorld::Ids({a, c}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(second)->all_instances), TestWorld::Ids({b}));
}

TEST(RoomRemoval, MarkedInstancesLeaveButDeactivatedOnesStay) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    CInstance* c = world.Add(kind);
    CInstance* d = world.Add(kind);
    int32_t bId = b->id;
    world.Deactivate(d);
    world.FinishPass();
    Room_MarkForDeletion(b);
    Room_MarkForDeletion(d);
    DepthChangedList.AddUnique(b);
    DepthChangedList.AddUnique(c);

    world.room->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({a, c}));
    EXPECT_EQ(TestWorld::Ids(world.room->deactivated), TestWorld::Ids({d}));
    EXPECT_EQ(Instance_FindById(bId), nullptr);
    EXPECT_EQ(DepthChangedList.count, 1);
    EXPECT_EQ(DepthChangedList.items[0], c);
    EXPECT_EQ(InstanceHash_Count(), 3);

    // Nothing marked since: the room stays as it is. Activated again, the
    // instance destroyed while deactivated goes at the next removal.
    world.room->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(world.room->deactivated), TestWorld::Ids({d}));
    d->deactivated = 0;
    ActivationChangedList.AddUnique(d);
    world.FinishPass();
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({a, c, d}));
    world.room->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({a, c}));
    EXPECT_EQ(InstanceHash_Count(), 2);
}

TEST(RoomRemoval, DeletingTheRoomForgetsEveryInstance) {
    TestWorld world;
    int32_t kind = world.AddObject();
    for (int i = 0; i < 5; ++i) world.Add(kind);
    world.Deactivate(world.room->active.first);
    world.FinishPass();
    delete world.room;
    world.room = new CRoom();
    EXPECT_EQ(Run_CurrentRoom, nullptr);
    EXPECT_EQ(InstanceHash_Count(), 0);
    EXPECT_EQ(Object_FindByIndex(kind)->all_instances.count, 0);
}

}  // namespace
