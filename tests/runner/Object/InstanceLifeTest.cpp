// Existence, counts and searches of instances (with the changes still
// pending in a pass), copies, and deactivation and activation by all, by
// object and by region, through the built-ins the game calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Object/Instance_Life.h"
#include "Object/Instance_Query.h"
#include "Run/Run_Command.h"
#include "Run/Run_Step.h"
#include "Runner/Runner_LoadState.h"
#include "runner/Object/SpriteEventGame.h"
#include "runner/Object/TestWorld.h"
#include "support/Values.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int32_t PARENT = 0;
constexpr int32_t CHILD = 1;
constexpr int32_t OTHER = 2;
constexpr int32_t NO_OBJECT = 500;
constexpr int32_t NO_ID = 999999;

class InstanceLife : public SpriteEventGame {
protected:
    void TearDown() override {
        g_GameHeader.scriptObjects = false;
        SpriteEventGame::TearDown();
    }

    // Destroy records whether the instance still exists while it runs.
    static void NoteExistence(CInstance* self, CInstance* other) {
        Log(self, other);
        seen.push_back("exists=" + std::to_string(int(Call("instance_exists", self, other, {MakeInt32(self->id)}))));
    }

    void BootFamily() {
        const int32_t log = Code("log", Log);
        const int32_t note = Code("note", NoteExistence);
        BootWithSprites({Shown("parent", {Event(EVENT_CREATE, 0, log), Event(EVENT_DESTROY, 0, note)}),
                         Shown("child", {}, PARENT), Shown("other", {Event(EVENT_CREATE, 0, log)})});
    }

    static double Exists(CInstance* self, CInstance* other, int32_t target) {
        return Call("instance_exists", self, other, {MakeInt32(target)});
    }
    static double Number(CInstance* self, CInstance* other, int32_t target) {
        return Call("instance_number", self, other, {MakeInt32(target)});
    }
    static double Find(int32_t target, int32_t n) {
        return Call("instance_find", nullptr, nullptr, {MakeInt32(target), MakeInt32(n)});
    }

    // The ids of the instances whose deactivated flag is set, in room order.
    std::vector<int32_t> Asleep() const {
        std::vector<int32_t> ids;
        for (const RoomInstanceList* list : {&m_room->active, &m_room->deactivated})
            for (CInstance* i = list->first; i; i = i->next)
                if (i->deactivated) ids.push_back(i->id);
        return ids;
    }

    void EndPass() {
        ProcessPendingInstanceChanges();
        EXPECT_EQ(ActivationChangedList.count, 0);
    }
};

TEST_F(InstanceLife, ExistenceCountsAndSearchesSeeOnlyLiveInstances) {
    BootFamily();
    CInstance* p1 = Add(PARENT);
    CInstance* c1 = Add(CHILD);
    CInstance* c2 = Add(CHILD);
    CInstance* o1 = Add(OTHER);
    CInstance* gone = Add(CHILD);
    gone->marked = 1;
    CInstance* asleep = Add(OTHER);
    Call("instance_deactivate_object", nullptr, nullptr, {MakeInt32(asleep->id)});

    struct Case {
        const char* what;
        int32_t target;
        double exists, number;
        std::vector<double> found;  // instance_find for n = 0, 1, ... and one past
    } cases[] = {
        {"all", TARGET_ALL, 1, 4, {double(p1->id), double(c1->id), double(c2->id), double(o1->id), -4}},
        {"a parent with its children", PARENT, 1, 3, {double(p1->id), double(c1->id), double(c2->id), -4}},
        {"a child object", CHILD, 1, 2, {double(c1->id), double(c2->id), -4}},
        {"an object whose other instance sleeps", OTHER, 1, 1, {double(o1->id), -4}},
        {"an id", c2->id, 1, 1, {double(c2->id), -4}},
        {"a destroyed id", gone->id, 0, 0, {-4}},
        {"a deactivated id", asleep->id, 0, 0, {-4}},
        {"self", TARGET_SELF, 1, 1, {}},
        {"other, absent", TARGET_OTHER, 0, 0, {}},
        {"noone", TARGET_NOONE, 0, 0, {-4}},
        {"an object that does not exist", NO_OBJECT, 0, 0, {-4}},
        {"an id that names nothing", NO_ID, 0, 0, {-4}},
        {"a code below noone", -7, 0, 0, {-4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Exists(p1, nullptr, c.target), c.exists) << c.what;
        EXPECT_EQ(Number(p1, nullptr, c.target), c.number) << c.what;
        EXPECT_EQ(Instance_Exists_Direct(p1, nullptr, c.target), c.exists) << c.what;
        EXPECT_EQ(Instance_Number_Direct(p1, nullptr, c.target), c.number) << c.what;
        for (size_t n = 0; n < c.found.size(); ++n) EXPECT_EQ(Find(c.target, int32_t(n)), c.found[n]) << c.what << n;
    }
    EXPECT_EQ(Find(TARGET_ALL, -1), -4);
    EXPECT_EQ(Call("instance_id_get", nullptr, nullptr, {MakeInt32(5)}), asleep->id);
    EXPECT_EQ(Call("instance_id_get", nullptr, nullptr, {MakeInt32(6)}), -4);

    // The other instance counts as soon as it is present.
    EXPECT_EQ(Exists(nullptr, o1, TARGET_OTHER), 1);
    EXPECT_EQ(Number(nullptr, gone, TARGET_OTHER), 0);
}

TEST_F(InstanceLife, AnInstanceExistsUntilItsDestroyEventHasRun) {
    BootFamily();
    CInstance* p1 = Add(PARENT);
    seen.clear();
    Call("instance_destroy", p1, nullptr);
    EXPECT_EQ(seen, (Lines{"parent:1/0 self=" + std::to_string(p1->id) + " other=" + std::to_string(p1->id),
                           "exists=1"}));
    EXPECT_EQ(Exists(nullptr, nullptr, p1->id), 0);
    EXPECT_EQ(Exists(nullptr, nullptr, PARENT), 0);
    seen.clear();
    Instance_Destroy_Direct(p1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InstanceLife, ChangesPendingInAPassAreCountedOnce) {
    BootFamily();
    Add(PARENT);
    CInstance* c1 = Add(CHILD);
    Add(CHILD);
    CInstance* o1 = Add(OTHER);

    Instance_Change_Direct(o1, CHILD, false);
    EXPECT_EQ(Number(nullptr, nullptr, CHILD), 3);
    EXPECT_EQ(Number(nullptr, nullptr, OTHER), 1);  // still in its old object's list until the pass ends
    // A child turned into its parent is already in the parent's list.
    Instance_Change_Direct(c1, PARENT, false);
    EXPECT_EQ(Number(nullptr, nullptr, PARENT), 3);
    EndPass();
    EXPECT_EQ(Number(nullptr, nullptr, PARENT), 4);
    EXPECT_EQ(Number(nullptr, nullptr, CHILD), 2);
    EXPECT_EQ(Number(nullptr, nullptr, OTHER), 0);

    // Woken during a pass: not back in its object's list yet, but it exists.
    Call("instance_deactivate_object", nullptr, nullptr, {MakeInt32(CHILD)});
    EndPass();
    EXPECT_EQ(Exists(nullptr, nullptr, CHILD), 0);
    Call("instance_activate_object", nullptr, nullptr, {MakeInt32(o1->id)});
    EXPECT_EQ(Exists(nullptr, nullptr, CHILD), 1);
    EndPass();
    EXPECT_EQ(Number(nullptr, nullptr, CHILD), 1);
}

TEST_F(InstanceLife, DeactivationTakesEffectAtOnceAndTheListsFollowAfterThePass) {
    BootFamily();
    CInstance* self = Add(PARENT);
    CInstance* c1 = Add(CHILD);
    CInstance* o1 = Add(OTHER);
    CInstance* gone = Add(OTHER);
    Command_Destroy(gone);

    Call("instance_deactivate_all", self, nullptr, {MakeBool(1)});
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{c1->id, o1->id}));
    EXPECT_EQ(Exists(nullptr, nullptr, c1->id), 0);
    EXPECT_EQ(Number(nullptr, nullptr, TARGET_ALL), 1);
    EXPECT_EQ(Collision_Point(nullptr, nullptr, 0, 0, CHILD, false, false), nullptr);
    EndPass();
    EXPECT_EQ(TestWorld::Ids(m_room->deactivated), (std::vector<int32_t>{c1->id, o1->id}));

    Call("instance_activate_all", nullptr, nullptr);
    EXPECT_TRUE(Asleep().empty());
    EndPass();
    EXPECT_EQ(m_room->deactivated.count, 0);

    Call("instance_deactivate_all", self, nullptr, {MakeBool(0)});
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{self->id, c1->id, o1->id}));
    EXPECT_EQ(gone->deactivated, 0);
}

TEST_F(InstanceLife, TheObjectFormsReachDescendantsAndNamedInstances) {
    BootFamily();
    CInstance* p1 = Add(PARENT);
    CInstance* c1 = Add(CHILD);
    CInstance* o1 = Add(OTHER);
    struct Case {
        const char* what;
        int32_t target;
        std::vector<int32_t> asleep;
    } cases[] = {
        {"a parent", PARENT, {p1->id, c1->id}},
        {"a child", CHILD, {c1->id}},
        {"an id", o1->id, {o1->id}},
        {"self", TARGET_SELF, {p1->id}},
        {"other", TARGET_OTHER, {o1->id}},
        {"all", TARGET_ALL, {p1->id, c1->id, o1->id}},
        {"no object", NO_OBJECT, {}},
        {"no instance", NO_ID, {}},
        {"noone", TARGET_NOONE, {}},
    };
    for (const Case& c : cases) {
        Call("instance_deactivate_object", p1, o1, {MakeInt32(c.target)});
        EXPECT_EQ(Asleep(), c.asleep) << c.what;
        Call("instance_activate_object", p1, o1, {MakeInt32(c.target)});
        EXPECT_TRUE(Asleep().empty()) << c.what;
        EndPass();
    }
}

// The region 100..150 in both directions; box sprites reach 8 to the left
// and 7 to the right of their position.
TEST_F(InstanceLife, RegionsCountTheirEdgesAsInside) {
    BootFamily();
    CInstance* touching = Add(OTHER, 93, 120);  // box 85..100
    CInstance* beside = Add(OTHER, 92, 120);    // box 84..99
    CInstance* within = Add(OTHER, 125, 125);
    CInstance* corner = Add(OTHER, 150, 150);
    corner->SetSpriteIndex(-1);  // judged by its position: on the corner
    CInstance* past = Add(OTHER, 150.5f, 150);
    past->SetSpriteIndex(-1);
    const std::vector<DynValue> region = {Value_Real(100), Value_Real(100), Value_Real(50), Value_Real(50)};
    auto args = [&](std::vector<DynValue> tail) {
        std::vector<DynValue> all = region;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };

    Call("instance_deactivate_region", within, nullptr, args({MakeBool(1), MakeBool(0)}));
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{touching->id, within->id, corner->id}));
    Call("instance_activate_region", nullptr, nullptr, args({MakeBool(0)}));
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{touching->id, within->id, corner->id}));
    Call("instance_activate_region", nullptr, nullptr, args({MakeBool(1)}));
    EXPECT_TRUE(Asleep().empty());

    Call("instance_deactivate_region", beside, nullptr, args({MakeBool(0), MakeBool(1)}));
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{past->id}));
    Call("instance_deactivate_region", within, nullptr, args({MakeBool(1), MakeBool(1)}));
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{touching->id, corner->id, past->id}));
    // A deactivated instance moved away is judged by its new box.
    touching->SetPosition(300, 300);
    Call("instance_activate_region", nullptr, nullptr, args({MakeBool(0)}));
    EXPECT_EQ(Asleep(), (std::vector<int32_t>{corner->id}));
}

TEST_F(InstanceLife, ACopyHasItsOwnIdAndTheStateOfItsSource) {
    BootFamily();
    CInstance* self = Add(OTHER, 40, 30);
    self->depth = 7;
    Value_SetReal(self->GetSlotRef(3), 42);
    seen.clear();

    const double copyId = Call("instance_copy", self, nullptr, {MakeBool(0)});
    CInstance* copy = Instance_FindById(int32_t(copyId));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, self);
    EXPECT_EQ(copy->id, int32_t(copyId));
    EXPECT_EQ(self->id, copy->id - 1);
    EXPECT_EQ(copy->x, 40);
    EXPECT_EQ(copy->GetSlotRef(3)->real, 42);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Number(nullptr, nullptr, OTHER), 2);
    EXPECT_EQ(Collision_Point(nullptr, nullptr, 40, 30, copy->id, false, false), copy);
    EndPass();
    EXPECT_EQ(m_room->active.last, copy);
    EXPECT_EQ(copy->sort_depth, 7);

    const double second = Call("instance_copy", self, nullptr, {MakeBool(1)});
    EXPECT_EQ(seen, (Lines{"other:0/0 self=" + std::to_string(int32_t(second)) +
                           " other=" + std::to_string(int32_t(second))}));
    EXPECT_EQ(Instance_FindById(int32_t(second))->create_done, 1);

    // Script-object mode: instance_find gives the instance itself, the copy
    // still its id.
    g_GameHeader.scriptObjects = true;
    DynValue found = CallValue("instance_find", nullptr, nullptr, {MakeInt32(OTHER), MakeInt32(0)});
    EXPECT_EQ(Value_Kind(&found), VALUE_OBJECT);
    EXPECT_EQ(found.obj, self);
    DynValue none = CallValue("instance_find", nullptr, nullptr, {MakeInt32(OTHER), MakeInt32(9)});
    EXPECT_EQ(Value_Kind(&none), VALUE_OBJECT);
    EXPECT_EQ(none.obj, nullptr);
    EXPECT_GT(Call("instance_copy", self, nullptr, {MakeBool(0)}), second);
}

}  // namespace
