// Room change, the removal of finished placed instances, the floor material
// under the player and the effects the room scripts make.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

TEST_F(ControllerGame, TwoRoomChangesInOneStepKeepTheSecondAndEnterTheTransitionOnce) {
    const int32_t control = h.Create("oControl", 0, 0);
    GiveStartedState(h.Instance(control));
    Run(control, scr::room_change, 21, 1);
    Run(control, scr::room_change, 25, 3);
    EXPECT_EQ(Num(Global(gv::targetroom)), 25);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 3);
    EXPECT_EQ(Num(Get(control, iv::fadedone)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), 17);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(h.CurrentRoom(), 17) << "no second room change is pending";
}

TEST_F(ControllerGame, FloorMaterialTriesBelowThenRightThenLeft) {
    const int32_t player = h.Create("oCharacter", 100, 100);
    // 16-pixel solids: one covering (106, 102), one covering (94, 102),
    // neither covering (100, 108).
    const int32_t right = h.Create("oSolid1", 105, 95);
    const int32_t left = h.Create("oSolid1", 79, 95);
    Put(right, iv::material, 3);
    Put(left, iv::material, 1);
    h.Step(1);
    EXPECT_EQ(Num(Run(player, scr::get_floor_material)), 3);
    EXPECT_EQ(Num(Get(player, iv::bl_id)), right);
    const int32_t below = h.Create("oSolid1", 96, 106);
    Put(below, iv::material, 5);
    h.Step(1);
    EXPECT_EQ(Num(Run(player, scr::get_floor_material)), 5);
}

TEST_F(ControllerGame, FloorMaterialOverAGapIsZero) {
    const int32_t player = h.Create("oCharacter", 100, 100);
    EXPECT_EQ(Num(Run(player, scr::get_floor_material)), 0);
}

TEST_F(ControllerGame, PlacedEventObjectsAndTriggersLeaveWhenDone) {
    SetGlobal(gv::event, 40, 2);
    SetGlobal(gv::event, 41, 0);
    const int32_t done = h.Create("oSolid1", 0, 0);
    const int32_t open = h.Create("oSolid1", 32, 0);
    Run(done, scr::init_event_object, 40);
    Run(open, scr::init_event_object, 41);
    EXPECT_EQ(h.Instance(done)->marked, true);
    EXPECT_EQ(Num(Get(open, iv::event)), 41);

    SetGlobal(gv::vordead, 7, 2);
    const int32_t trigger = h.Create("oSolid1", 64, 0);
    Run(trigger, scr::init_monster_trigger, 7, -1);
    EXPECT_FALSE(h.Instance(trigger)->marked) << "only exactly 1 removes it";
    EXPECT_EQ(Num(Get(trigger, iv::myid)), 7);
    EXPECT_EQ(Num(Get(trigger, bv::image_xscale)), -1);
    SetGlobal(gv::vordead, 7, 1);
    Run(trigger, scr::init_monster_trigger, 7, 1);
    EXPECT_TRUE(h.Instance(trigger)->marked);
}

TEST_F(ControllerGame, ScreenShakeAndEscapeEffectsAreMadeWithTheirSettings) {
    const int32_t caller = h.Create("oSolid1", 0, 0);
    Run(caller, scr::screen_shake, 30, 4);
    ASSERT_EQ(h.InstancesOf("oQuake").size(), 1u);
    const int32_t quake = h.InstancesOf("oQuake")[0]->id;
    EXPECT_EQ(Num(Get(quake, iv::delay)), 0);
    EXPECT_EQ(Num(Get(quake, iv::duration)), 30);
    EXPECT_EQ(Num(Get(quake, iv::intensity)), 4);

    for (double stage : {0.0, 9.0}) {
        SetGlobal(gv::event, 203, stage);
        Run(caller, scr::make_escape_sequence_fx, 1);
        EXPECT_TRUE(h.InstancesOf("oA4EscapeSeqFX").empty()) << stage;
    }
    SetGlobal(gv::event, 203, 5);
    Run(caller, scr::make_escape_sequence_fx, 1);
    ASSERT_EQ(h.InstancesOf("oA4EscapeSeqFX").size(), 1u);
    const int32_t fx = h.InstancesOf("oA4EscapeSeqFX")[0]->id;
    EXPECT_EQ(Num(Get(fx, iv::shaking)), 1);
    EXPECT_EQ(Num(Get(fx, iv::explosions)), 0);

    Run(caller, scr::make_escape_explosion);
    ASSERT_EQ(h.InstancesOf("oA4EscapeExplosion").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oA4EscapeExplosion")[0]->x, 800);
    EXPECT_EQ(h.InstancesOf("oA4EscapeExplosion")[0]->y, 120);
}

TEST_F(ControllerGame, RemovingPersistentObjectsKeepsTheController) {
    h.Create("oControl", 0, 0);
    h.Create("oCharacter", 10, 10);
    h.Create("oCamera", 0, 0);
    h.Create("oQuake", 0, 0);
    const int32_t caller = h.Create("oSolid1", 0, 0);
    Run(caller, scr::remove_persistent_objects);
    EXPECT_TRUE(h.InstancesOf("oCharacter").empty());
    EXPECT_TRUE(h.InstancesOf("oCamera").empty());
    EXPECT_TRUE(h.InstancesOf("oQuake").empty());
    EXPECT_EQ(h.InstancesOf("oControl").size(), 1u);
}

}  // namespace
