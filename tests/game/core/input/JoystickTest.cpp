// The joystick side, with the device's answers given through the recorder:
// bound axes beyond half the dead zone, the hat's directions, the detection
// of a moved axis or a held button for the rebinding pages, and the axis
// bindings fitted to the device at load.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

TEST_F(InputGame, ABoundAxisCountsBeyondHalfTheDeadZoneAndTheHatIsWhole) {
    SetGlobal(gv::opdeadzone, 20);
    const struct {
        double x, result;
    } axes[] = {{0.09, 0}, {0.11, 0.11}, {-0.5, -0.5}};
    for (const auto& k : axes) {
        gametest::DrawRecorder joystick({"joystick_xpos"});
        joystick.Answer("joystick_xpos", k.x);
        EXPECT_NEAR(Num(Run(control, scr::check_axis, 0)), k.result, 1e-9) << k.x;
    }
    gametest::DrawRecorder hat({"joystick_pov"});
    hat.Answer("joystick_pov", 45);
    EXPECT_EQ(Num(Run(control, scr::check_axis, 7)), -1) << "up-right reads up";
    EXPECT_EQ(Num(Run(control, scr::check_axis, 6)), 1) << "and right";
    EXPECT_EQ(Num(Run(control, scr::check_axis, 8)), 0);
}

TEST_F(InputGame, TheRebindingPagesFindTheFirstMovedAxisOrHeldButton) {
    SetGlobal(gv::opdeadzone, 20);
    {
        gametest::DrawRecorder joystick({"joystick_axes", "joystick_xpos", "joystick_ypos", "joystick_has_pov",
                                         "joystick_pov"});
        joystick.Answer("joystick_axes", 2);
        joystick.Answer("joystick_xpos", 0);
        joystick.Answer("joystick_ypos", 0);
        joystick.Answer("joystick_has_pov", 1);
        joystick.Answer("joystick_pov", 90);
        EXPECT_EQ(Num(Run(control, scr::choose_axis)), 6) << "the hat pressed, no axis moved";
        joystick.Answer("joystick_pov", -1);
        EXPECT_EQ(Num(Run(control, scr::choose_axis)), -1);
        joystick.Answer("joystick_xpos", 0.3);
        joystick.Answer("joystick_ypos", 0.3);
        EXPECT_EQ(Num(Run(control, scr::choose_axis)), 0);
    }
    {
        gametest::DrawRecorder buttons({"joystick_buttons", "joystick_check_button"});
        buttons.Answer("joystick_buttons", 12);
        buttons.Answer("joystick_check_button", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
        EXPECT_EQ(Num(Run(control, scr::check_joybtn, 1)), 12);
        buttons.Answer("joystick_check_button", {0, 0, 1});
        EXPECT_EQ(Num(Run(control, scr::check_joybtn, 1)), 3);
        buttons.Answer("joystick_check_button", 0);
        EXPECT_EQ(Num(Run(control, scr::check_joybtn, 1)), 0);
    }
    {
        gametest::DrawRecorder pad({"gamepad_button_check"});
        pad.Answer("gamepad_button_check", {0, 0, 0, 0, 1});
        EXPECT_EQ(Num(Run(control, scr::check_xjoybtn)), 32773) << "the left shoulder comes before its trigger";
    }
}

TEST_F(InputGame, ADetectedJoystickFillsWhatTheKeyboardLeftFree) {
    SetGlobal(gv::joydetected, 1);
    gametest::DrawRecorder joystick({"joystick_xpos", "joystick_ypos", "joystick_check_button"});
    joystick.Answer("joystick_xpos", -0.8);
    joystick.Answer("joystick_ypos", 0);
    joystick.Answer("joystick_check_button", {1, 0});
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Flag(iv::joyx), -0.8, 1e-9);
    EXPECT_NEAR(Flag(iv::ctrl_Left), 0.8, 1e-9);
    EXPECT_EQ(Flag(iv::ctrl_A), 1) << "the first button asked for: jump";
    EXPECT_EQ(Flag(iv::ctrl_B), 0);
    EXPECT_EQ(Num(Global(gv::controltype)), 1);

    h.KeyDown(39);
    joystick.Answer("joystick_check_button", 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::ctrl_Right), 1);
    EXPECT_EQ(Flag(iv::ctrl_Left), 0) << "the stick cannot take a direction whose pair the keyboard holds";
    EXPECT_EQ(Num(Global(gv::controltype)), 0);
}

class JoystickOptions : public InputGame {
protected:
    void PrepareGameFolder() override { h.GameFolder(); }
};

TEST_F(JoystickOptions, AxisBindingsTheDeviceCannotDeliverAreReset) {
    const struct {
        const char* file;
        double axes, pov, x, y;
    } cases[] = {
        {"JoystickXAxis=6\r\nJoystickYAxis=4\r\n", 4, 0, 0, 4},
        {"JoystickXAxis=3\r\nJoystickYAxis=4\r\n", 2, 1, 3, 1},
        {"JoystickXAxis=6\r\nJoystickYAxis=7\r\n", 2, 1, 0, 1},
        {"JoystickXAxis=6\r\nJoystickYAxis=7\r\n", 6, 1, 6, 7},
    };
    SetGlobal(gv::language, 0, "lang/english.ini");
    for (const auto& k : cases) {
        h.PutFile("config.ini", std::string("[Control]\r\n") + k.file);
        gametest::DrawRecorder joystick({"joystick_exists", "joystick_axes", "joystick_has_pov",
                                         "window_set_fullscreen", "display_reset", "window_set_size"});
        joystick.Answer("joystick_exists", 1);
        joystick.Answer("joystick_axes", k.axes);
        joystick.Answer("joystick_has_pov", k.pov);
        Run(control, scr::load_gameoptions);
        EXPECT_EQ(Num(Global(gv::opjoybtn_xax)), k.x) << k.file << k.axes;
        EXPECT_EQ(Num(Global(gv::opjoybtn_yax)), k.y) << k.file << k.axes;
    }
    h.PutFile("config.ini", "[Control]\r\nJoystickXAxis=6\r\n");
    {
        gametest::DrawRecorder none({"joystick_exists", "window_set_fullscreen", "display_reset"});
        none.Answer("joystick_exists", 0);
        Run(control, scr::load_gameoptions);
    }
    EXPECT_EQ(Num(Global(gv::opjoybtn_xax)), 6) << "no joystick: nothing checked";
}

}  // namespace
