// The poll and the control flags: keys held and let go, opposite keys, two
// devices in one step, a light stick push, and the controller's start-up
// during which nothing is polled.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

constexpr int32_t KEY_Z = 90;
constexpr int32_t KEY_LEFT = 37;
constexpr int32_t KEY_RIGHT = 39;
constexpr int32_t KEY_UP = 38;
constexpr int32_t KEY_DOWN = 40;
constexpr int32_t GP_FACE3 = 32771;

TEST_F(InputGame, AKeyHeldTwoStepsThenLetGoCountsAndClearsItsFlags) {
    const double held[] = {1, 1, 0, 0};
    const double pressed[] = {1, 0, 0, 0};
    const double steps[] = {0, 1, 2, 0};
    h.KeyDown(KEY_Z);
    for (int step = 0; step < 4; ++step) {
        if (step == 2) h.KeyUp(KEY_Z);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Flag(iv::kJump), held[step]) << step;
        EXPECT_EQ(Flag(iv::kJumpPressed), pressed[step]) << step;
        EXPECT_EQ(Flag(iv::kJumpPushedSteps), steps[step]) << step;
        EXPECT_EQ(Flag(iv::kMenu1), held[step]) << "menu confirm shares the key, step " << step;
    }
}

TEST_F(InputGame, OppositeKeysTogetherActivateNeither) {
    for (auto pair : {std::pair{KEY_LEFT, KEY_RIGHT}, std::pair{KEY_UP, KEY_DOWN}}) {
        h.KeyDown(pair.first);
        h.KeyDown(pair.second);
        ASSERT_EQ(h.Step(1), 1);
        for (rt::IVar raw : {iv::ctrl_Left, iv::ctrl_Right, iv::ctrl_Up, iv::ctrl_Down}) EXPECT_EQ(Flag(raw), 0);
        EXPECT_EQ(Flag(iv::kLeft) + Flag(iv::kRight) + Flag(iv::kUp) + Flag(iv::kDown), 0);
        h.KeyUp(pair.first);
        h.KeyUp(pair.second);
    }
}

TEST_F(InputGame, AKeyAndAPadButtonInOneStepLeaveThePadAsTheDevice) {
    h.KeyDown(KEY_Z);
    h.ButtonDown(0, GP_FACE3);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::ctrl_A), 1);
    EXPECT_EQ(Flag(iv::ctrl_B), 1);
    EXPECT_EQ(Num(Global(gv::controltype)), 2);
    h.KeyUp(KEY_Z);
    h.ButtonUp(0, GP_FACE3);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::controltype)), 2) << "no input keeps the last device";
}

TEST_F(InputGame, AimTwoNeedsAimingStyleOne) {
    SetGlobal(gv::opaimstyle, 0);
    h.KeyDown(67);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::kAim2), 0);
    SetGlobal(gv::opaimstyle, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::kAim2), 1);
}

// The stick at -0.3 with dead zone 20 (threshold 0.1), then back at rest.
TEST_F(InputGame, ALightStickPushIsHeldWithoutAPressAndReleasesOnReturn) {
    gametest::DrawRecorder pad({"gamepad_axis_value"});
    pad.Answer("gamepad_axis_value", {-0.3, 0, -0.3, 0, -0.3, 0, 0});
    h.ButtonDown(0, 32777);
    h.ButtonUp(0, 32777);
    const double left[] = {0.3, 0.3, 0.3, 0, 0};
    const double steps[] = {0, 1, 2, 3, 0};
    const double released[] = {0, 0, 0, 1, 0};
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_NEAR(Flag(iv::kLeft), left[step], 1e-9) << step;
        EXPECT_EQ(Flag(iv::kLeftPressed), 0) << step;
        EXPECT_EQ(Flag(iv::kLeftPushedSteps), steps[step]) << step;
        EXPECT_EQ(Flag(iv::kLeftReleased), released[step]) << step;
    }
    EXPECT_EQ(Num(Global(gv::controltype)), 2);
}

TEST_F(InputGame, TheStartControlOpensThePauseOnlyOnTheStepItGoesDown) {
    rt::ScriptFake change(scr::room_change, Record<scr::room_change>);
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::enablecontrol, 1);
    h.KeyDown(13);
    ASSERT_EQ(h.Step(3), 3);
    int pauses = 0;
    for (const FakeCall& call : FakeCalls()) pauses += call.script == "room_change";
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Num(Global(gv::ssmode)), 0);
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
}

// Alarm 0 ends the start-up two steps after the controller's creation: no
// flag moves before it.
class StartingController : public ControllerGame {};

TEST_F(StartingController, NoFlagChangesUntilAlarmZeroEndsTheStartUp) {
    rt::ScriptFake change(scr::room_change, Record<scr::room_change>);
    int32_t control;
    {
        rt::ScriptFake mods(scr::scr_load_mods, Record<scr::scr_load_mods>);
        rt::ScriptFake items(scr::scr_default_global_items, Record<scr::scr_default_global_items>);
        rt::ScriptFake palette(scr::pal_swap_init_system, Record<scr::pal_swap_init_system>);
        control = h.Create("oControl", 0, 0);
    }
    Run(control, scr::set_default_keys);
    Run(control, scr::set_default_joypad);
    Run(control, scr::set_default_xjoypad);
    SetGlobal(gv::shaders_compiled, 0);
    Put(control, iv::debug, 0);
    Put(control, iv::fadedone, 1);
    Put(control, iv::malpha, 1);
    SetGlobal(gv::ingame, 0);
    SetGlobal(gv::transitiontype, 0);
    SetGlobal(gv::joydetected, 1);
    FakeCalls().clear();
    h.KeyDown(KEY_Z);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(control, iv::kJump)), 0);
    EXPECT_EQ(Num(Get(control, iv::init)), 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(control, iv::init)), 0) << "alarm 0 ran in this step";
    EXPECT_EQ(Num(Global(gv::joydetected)), 0) << "no joystick in the harness";
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args, (std::vector<std::string>{"19", "0"}));
    EXPECT_EQ(Num(Get(control, iv::kJump)), 1) << "the step of the alarm polls";
}

}  // namespace
