#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Code/Code_With.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "runner/Object/TestWorld.h"

namespace {

using Ids = std::vector<int32_t>;

class WithTest : public ::testing::Test {
protected:
    WithTest() : kind(world.AddObject()), child(world.AddObject(kind)), unrelated(world.AddObject()) {
        caller = world.Add(unrelated);
        callerOther = world.Add(unrelated);
    }

    // Runs a compiled with-statement from `caller` (other = `callerOther`) and
    // records every pass as the block sees it.
    int32_t Run(int32_t target, const std::function<void(CInstance* self)>& block = {}) {
        CInstance* self = caller;
        CInstance* other = callerOther;
        visited.clear();
        othersSeen.clear();
        WithIterator it;
        int32_t count = With_Begin(&it, &self, &other, target);
        if (count > 0) {
            do {
                visited.push_back(self->id);
                othersSeen.push_back(other);
                if (block) block(self);
            } while (With_Next(&it, &self));
        }
        With_End(&it, &self, &other);
        EXPECT_EQ(self, caller);
        EXPECT_EQ(other, callerOther);
        EXPECT_EQ(g_WithList.count, 0);
        return count;
    }

    TestWorld world;
    int32_t kind;
    int32_t child;
    int32_t unrelated;
    CInstance* caller;
    CInstance* callerOther;
    Ids visited;
    std::vector<CInstance*> othersSeen;
};

TEST_F(WithTest, AllInstancesAreVisitedFromTheLastBackToTheFirst) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(child);
    CInstance* c = world.Add(kind);
    EXPECT_EQ(Run(TARGET_ALL), 5);
    EXPECT_EQ(visited, TestWorld::Ids({c, b, a, callerOther, caller}));
    for (CInstance* other : othersSeen) EXPECT_EQ(other, caller);
}

TEST_F(WithTest, AnObjectTargetVisitsItsDescendantsMostRecentFirst) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(child);
    CInstance* c = world.Add(kind);
    EXPECT_EQ(Run(kind), 3);
    EXPECT_EQ(visited, TestWorld::Ids({c, b, a}));
    EXPECT_EQ(Run(child), 1);
    EXPECT_EQ(visited, TestWorld::Ids({b}));
}

TEST_F(WithTest, InstancesCreatedInsideTheLoopAreNotVisited) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    std::vector<CInstance*> made;
    EXPECT_EQ(Run(kind, [&](CInstance*) { made.push_back(world.Add(kind)); }), 2);
    EXPECT_EQ(visited, TestWorld::Ids({b, a}));
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(Run(TARGET_ALL, [&](CInstance*) { world.Add(kind); }), 6);
}

TEST_F(WithTest, AnInstanceDestroyedBeforeItsTurnIsStillVisited) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    EXPECT_EQ(Run(kind, [&](CInstance* self) {
                  if (self == b) a->marked = 1;
              }),
              2);
    EXPECT_EQ(visited, TestWorld::Ids({b, a}));
    // Once marked it is no longer a target.
    EXPECT_EQ(Run(kind), 1);
    EXPECT_EQ(visited, TestWorld::Ids({b}));
}

TEST_F(WithTest, TargetsOfOneOrNoInstance) {
    CInstance* a = world.Add(kind);
    CInstance* asleep = world.Add(kind);
    CInstance* doomed = world.Add(kind);
    world.Deactivate(asleep);
    doomed->marked = 1;

    struct Case {
        int32_t target;
        int32_t count;
        std::vector<int32_t> visits;
        CInstance* other;
    };
    const Case cases[] = {
        {TARGET_SELF, 1, {caller->id}, caller},
        {TARGET_BUILTIN, 1, {caller->id}, caller},
        {TARGET_OTHER, 1, {callerOther->id}, caller},
        {a->id, 1, {a->id}, caller},
        {asleep->id, 0, {}, nullptr},
        {doomed->id, 0, {}, nullptr},
        {999999, 0, {}, nullptr},
        {TARGET_NOONE, -1, {}, nullptr},
        {TARGET_GLOBAL, -1, {}, nullptr},
        {TARGET_LOCAL, -1, {}, nullptr},
        {-8, 0, {}, nullptr},
        {4242, 0, {}, nullptr},  // no such object
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.target), c.count) << c.target;
        EXPECT_EQ(visited, c.visits) << c.target;
        if (c.other) {
            EXPECT_EQ(othersSeen.front(), c.other) << c.target;
        }
    }
}

TEST_F(WithTest, AnObjectWithoutLiveInstancesRunsNothing) {
    CInstance* asleep = world.Add(kind);
    world.Deactivate(asleep);
    world.FinishPass();
    EXPECT_EQ(Run(kind), 0);
    EXPECT_TRUE(visited.empty());
}

TEST_F(WithTest, PendingInstancesComeFirstAndEachOnlyOnce) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    CInstance* changed = world.Add(unrelated);
    // Changed into the object during this pass: still in its old object's
    // lists, but already carrying the new index.
    changed->object_index = kind;
    ObjectChangedList.AddUnique(changed);
    // In the object's list and in a pending list: visited once.
    ObjectChangedList.AddUnique(a);
    // Changed into a child: not the object itself, so not gathered.
    CInstance* intoChild = world.Add(unrelated);
    intoChild->object_index = child;
    ObjectChangedList.AddUnique(intoChild);

    EXPECT_EQ(Run(kind), 3);
    EXPECT_EQ(visited, TestWorld::Ids({a, changed, b}));
}

TEST_F(WithTest, ActivatedDuringTheStepIsVisitedAndDeactivatedIsNot) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    world.Deactivate(b);
    world.FinishPass();
    // Activated again this step: still in the deactivated list until the pass ends.
    b->deactivated = 0;
    ActivationChangedList.AddUnique(b);
    world.Deactivate(a);

    EXPECT_EQ(Run(kind), 1);
    EXPECT_EQ(visited, TestWorld::Ids({b}));
}

TEST_F(WithTest, NestedStatementsEachKeepTheirOwnSnapshot) {
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    Ids pairs;
    EXPECT_EQ(Run(kind,
                  [&](CInstance* outer) {
                      CInstance* self = outer;
                      CInstance* other = caller;
                      for (WithLoop inner(self, other, kind); inner.Running(); inner.Advance()) {
                          EXPECT_EQ(other, outer);
                          pairs.push_back(outer->id * 10 + (self == a ? 1 : 2));
                      }
                      EXPECT_EQ(self, outer);
                  }),
              2);
    EXPECT_EQ(pairs, (Ids{b->id * 10 + 2, b->id * 10 + 1, a->id * 10 + 2, a->id * 10 + 1}));
}

TEST_F(WithTest, TheScopeFormRestoresSelfAndOtherOnBreak) {
    world.Add(kind);
    world.Add(kind);
    CInstance* self = caller;
    CInstance* other = callerOther;
    int passes = 0;
    {
        WithLoop loop(self, other, kind);
        EXPECT_EQ(loop.Count(), 2);
        for (; loop.Running(); loop.Advance()) {
            ++passes;
            break;
        }
        EXPECT_NE(self, caller);
    }
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, callerOther);
}

TEST_F(WithTest, NextAfterTheLastPassKeepsAnsweringFalse) {
    world.Add(kind);
    CInstance* self = caller;
    CInstance* other = callerOther;
    WithIterator it;
    ASSERT_EQ(With_Begin(&it, &self, &other, TARGET_ALL), 3);
    EXPECT_TRUE(With_Next(&it, &self));
    EXPECT_TRUE(With_Next(&it, &self));
    EXPECT_FALSE(With_Next(&it, &self));
    EXPECT_FALSE(With_Next(&it, &self));
    With_End(&it, &self, &other);
    EXPECT_FALSE(With_Next(&it, &self));
}

TEST(WithList, AppendingAMemberMovesItToTheTail) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    CInstance* c = world.Add(kind);
    EXPECT_FALSE(WithList_MoveToTail(a));
    WithList_Append(b);
    WithList_Append(c);
    EXPECT_TRUE(WithList_MoveToTail(a));
    EXPECT_EQ(g_WithList.count, 3);

    CInstance* block[3];
    CInstance* self = nullptr;
    CInstance** end = WithList_CopyOut(block, &self);
    EXPECT_EQ(end, block + 3);
    EXPECT_EQ(block[0], nullptr);
    EXPECT_EQ(block[1], b);
    EXPECT_EQ(block[2], c);
    EXPECT_EQ(self, a);
    EXPECT_EQ(g_WithList.count, 0);
    EXPECT_EQ(a->with_link.list, nullptr);

    WithList_Append(a);
    WithList_Append(b);
    WithList_Reset();
    EXPECT_EQ(b->with_link.list, nullptr);
    EXPECT_FALSE(WithList_MoveToTail(b));
    WithList_Reset();
}

}  // namespace
