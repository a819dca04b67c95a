// The dead and walk zones measured from the controller's box, and the pad
// vibration with its timer.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

// Dead zone 20 on the pad: the controller's box reaches 9 pixels left of it
// and 2 up, so left counts from just over 0.276 and up from just over 0.210.
TEST_F(InputGame, DeadZoneEdgesFollowTheControllersBox) {
    Put(control, bv::x, 100);
    Put(control, bv::y, 100);
    SetGlobal(gv::opxjoydz, 20);
    const struct {
        double ax, ay, past;
    } cases[] = {
        {0, 0, 0},     {-0.276, 0, 0}, {-0.277, 0, 1}, {0, -0.209, 0}, {0, -0.211, 1},
        {0.22, 0, 0},  {0.25, 0, 1},   {0, 0.19, 0},   {0, 0.22, 1},   {1, 0, 1},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(Num(Run(control, scr::is_past_deadzone, k.ax, k.ay, 1)), k.past) << k.ax << "," << k.ay;
    }
    SetGlobal(gv::opdeadzone, 50);
    EXPECT_EQ(Num(Run(control, scr::is_past_deadzone, 0.5, 0, 0)), 0) << "joystick kind: 47.5 is inside 50";
    EXPECT_EQ(Num(Run(control, scr::is_past_deadzone, -0.14, 0, 2)), 1) << "touch kind: 5.7 past dead zone 5";
    EXPECT_EQ(Num(Run(control, scr::is_past_deadzone, -0.13, 0, 2)), 0) << "4.65";
}

TEST_F(InputGame, WalkZoneNeedsAnalogueWalkingAndEndsHalfWayPastTheDeadZone) {
    SetGlobal(gv::opxjoydz, 20);
    SetGlobal(gv::opanalogwalk, 1);
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, 0, 0, 1)), 1) << "a centred stick";
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, -0.65, 0, 1)), 1) << "59.25 < 60";
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, -0.67, 0, 1)), 0) << "61.35";
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, -0.40, 0, 2)), 1) << "touch: 33 < 33.3";
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, -0.41, 0, 2)), 0) << "34.05";
    SetGlobal(gv::opanalogwalk, 0);
    EXPECT_EQ(Num(Run(control, scr::is_walkzone, 0, 0, 1)), 0);
}

TEST_F(InputGame, ANewVibrationReplacesTheRunningOne) {
    SetGlobal(gv::opxjoyvib, 1);
    Run(control, scr::ctrl_vibrate, 0.5, 0.5, 10);
    ASSERT_EQ(h.Step(1), 1);
    Run(control, scr::ctrl_vibrate, 1, 1, 15);
    ASSERT_EQ(h.InstancesOf("oVibrate").size(), 1u);
    EXPECT_EQ(Num(Get(control, iv::o)), h.InstancesOf("oVibrate")[0]->id);
    ASSERT_EQ(h.Step(14), 14);
    EXPECT_EQ(Num(Global(gv::vibL)), 1) << "the first timer never fires";
    EXPECT_EQ(Num(Global(gv::vibR)), 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::vibL)), 0) << "15 steps after the second request";
    EXPECT_TRUE(h.InstancesOf("oVibrate").empty());
}

TEST_F(InputGame, VibrationIsIgnoredWhenOffOrDuringAGreatQuake) {
    SetGlobal(gv::opxjoyvib, 0);
    Run(control, scr::ctrl_vibrate, 1, 1, 10);
    EXPECT_EQ(Num(Global(gv::vibL)), 0);
    SetGlobal(gv::opxjoyvib, 1);
    h.Create("oBigQuake", 0, 0);
    Run(control, scr::ctrl_vibrate, 1, 1, 10);
    EXPECT_EQ(Num(Global(gv::vibL)), 0);
    EXPECT_TRUE(h.InstancesOf("oVibrate").empty());
}

}  // namespace
