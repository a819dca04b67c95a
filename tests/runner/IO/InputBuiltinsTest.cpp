#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "InputFixture.h"
#include "host/input/Input.h"
#include "host/input/VirtualDevices.h"
#include "support/BuiltinCall.h"

namespace {

class InputBuiltinsTest : public InputTest {
protected:
    static void SetUpTestSuite() {
        int32_t id = -1;
        if (!Code_Function_Find("keyboard_check", &id)) InitInteractionFunctions();
    }

    double Real(const char* name, std::vector<DynValue> args = {}) {
        DynValue v = m_calls.Call(name, std::move(args));
        EXPECT_EQ(Value_Kind(&v), VALUE_REAL) << name;
        return v.real;
    }

    BuiltinCallKeeper m_calls;
};

TEST_F(InputBuiltinsTest, KeyboardChecksOfAnyNoneAndRange) {
    const struct {
        const char* name;
        double key;
        double none, pressedA;  // with no key pressed, and with A pressed
    } cases[] = {
        {"keyboard_check_pressed", 0, 1, 0},   {"keyboard_check_pressed", 1, 0, 1},
        {"keyboard_check_pressed", 65, 0, 1},  {"keyboard_check_pressed", 66, 0, 0},
        {"keyboard_check_pressed", 256, 0, 0}, {"keyboard_check_pressed", -5, 0, 0},
        {"keyboard_check_released", 0, 1, 1},  {"keyboard_check_released", 1, 0, 0},
        {"keyboard_check", 0, 1, 0},           {"keyboard_check", 1, 0, 1},
        {"keyboard_check", 65, 0, 1},          {"keyboard_check", 300, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(Real(c.name, {Value_Real(c.key)}), c.none) << c.name << "(" << c.key << ")";
        IO_OnKeyDown(65, false);
        IO_Update();
        EXPECT_EQ(Real(c.name, {Value_Real(c.key)}), c.pressedA) << c.name << "(" << c.key << ") with A";
    }
}

TEST_F(InputBuiltinsTest, MouseButtonChecks) {
    IO_OnMouseDown(2, 0, 0);
    IO_Update();
    const struct {
        const char* name;
        double button;
        double expected;
    } cases[] = {
        {"mouse_check_button", 2, 1},          {"mouse_check_button", 1, 0},
        {"mouse_check_button", -1, 1},         {"mouse_check_button", 0, 0},
        {"mouse_check_button", 4, 0},          {"mouse_check_button_pressed", 2, 1},
        {"mouse_check_button_pressed", -1, 1}, {"mouse_check_button_released", -1, 0},
        {"mouse_check_button_released", 0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Real(c.name, {Value_Real(c.button)}), c.expected) << c.name << "(" << c.button << ")";

    IO_OnMouseDown(1, 0, 0);
    IO_OnMouseDown(3, 0, 0);
    IO_OnWheelDown();
    IO_Update();
    EXPECT_EQ(Real("mouse_wheel_down"), 1);
    EXPECT_EQ(Real("mouse_wheel_up"), 0);
    m_calls.Call("mouse_clear", {Value_Real(-1)});
    EXPECT_EQ(Real("mouse_check_button", {Value_Real(0)}), 1) << "all three cleared";
    IO_Update();
    EXPECT_EQ(Real("mouse_check_button", {Value_Real(-1)}), 0) << "in the event state too";
}

TEST_F(InputBuiltinsTest, KeyMapAndClearBuiltins) {
    m_calls.Call("keyboard_set_map", {Value_Real(65), Value_Real(66)});
    EXPECT_EQ(Real("keyboard_get_map", {Value_Real(65)}), 66);
    EXPECT_EQ(Real("keyboard_get_map", {Value_Real(999)}), 999);
    m_calls.Call("keyboard_unset_map", {});
    EXPECT_EQ(Real("keyboard_get_map", {Value_Real(65)}), 65);

    IO_OnKeyDown(70, false);
    IO_OnKeyDown(71, false);
    IO_Update();
    m_calls.Call("keyboard_clear", {Value_Real(70)});
    EXPECT_EQ(Real("keyboard_check", {Value_Real(70)}), 0);
    EXPECT_EQ(Real("keyboard_check", {Value_Real(71)}), 1);
    m_calls.Call("io_clear", {});
    EXPECT_EQ(Real("keyboard_check", {Value_Real(1)}), 0);
}

TEST_F(InputBuiltinsTest, JoysticksThatDoNotAnswer) {
    const struct {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"joystick_exists", {1}, 0},         {"joystick_exists", {2}, 0},      {"joystick_axes", {1}, 0},
        {"joystick_buttons", {2}, 0},        {"joystick_has_pov", {1}, 0},     {"joystick_check_button", {1, 1}, 0},
        {"joystick_check_button", {1, 33}, 0}, {"joystick_xpos", {1}, 0},       {"joystick_vpos", {2}, 0},
        {"joystick_pov", {1}, -1},           {"joystick_direction", {1}, 101}, {"joystick_direction", {7}, 101},
    };
    for (const auto& c : cases) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(Value_Real(a));
        EXPECT_EQ(Real(c.name, args), c.expected) << c.name;
    }
    DynValue name = m_calls.Call("joystick_name", {Value_Real(1)});
    ASSERT_EQ(Value_Kind(&name), VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&name), "");
}

TEST_F(InputBuiltinsTest, JoystickPositionsAndDirections) {
    input::Start();
    if (VirtualDevices::RealDevicePresent()) GTEST_SKIP() << "a real controller or joystick is attached";
    VirtualDevices devices;
    const SDL_JoystickID stick = devices.AddJoystick("Stick", 3, 4, 1);
    devices.Button(stick, 1, true);
    // SDL axes run -32768..32767; the legacy positions are those plus 32768.
    const struct {
        Sint16 x, y;
        double direction;
    } sticks[] = {
        {0, 0, 101},           {-32768, 0, 100},     {32767, 0, 102},      {0, -32768, 104},
        {0, 32767, 98},        {-32768, -32768, 103}, {32767, 32767, 99},  {-12768, 11232, 101},
        {-12770, 0, 100},      {11233, 0, 102},       {0, 11233, 98},
    };
    for (const auto& s : sticks) {
        devices.Axis(stick, 0, s.x);
        devices.Axis(stick, 1, s.y);
        input::Update();
        EXPECT_EQ(Real("joystick_direction", {Value_Real(1)}), s.direction) << s.x << "," << s.y;
        EXPECT_EQ(Real("joystick_direction", {Value_Real(5)}), s.direction) << "any id but 2 is the first";
    }
    devices.Axis(stick, 0, -32768);
    devices.Axis(stick, 2, 32767);
    devices.Hat(stick, 0, SDL_HAT_RIGHT);
    input::Update();
    EXPECT_DOUBLE_EQ(Real("joystick_xpos", {Value_Real(1)}), -1.0);
    EXPECT_DOUBLE_EQ(Real("joystick_zpos", {Value_Real(1)}), 65535.0 / 32767.0 - 1.0);
    EXPECT_DOUBLE_EQ(Real("joystick_rpos", {Value_Real(1)}), 0.0) << "an axis it lacks rests at the centre";
    EXPECT_EQ(Real("joystick_pov", {Value_Real(1)}), 90);
    devices.Hat(stick, 0, SDL_HAT_CENTERED);
    input::Update();
    EXPECT_EQ(Real("joystick_pov", {Value_Real(1)}), -1) << "centred";
    EXPECT_EQ(Real("joystick_check_button", {Value_Real(1), Value_Real(2)}), 1);
    EXPECT_EQ(Real("joystick_check_button", {Value_Real(1), Value_Real(1)}), 0);
    EXPECT_EQ(Real("joystick_check_button", {Value_Real(1), Value_Real(0)}), 0);
    EXPECT_EQ(Real("joystick_exists", {Value_Real(1)}), 1);
    EXPECT_EQ(Real("joystick_exists", {Value_Real(2)}), 0);
    EXPECT_EQ(Real("joystick_axes", {Value_Real(1)}), 3);
    EXPECT_EQ(Real("joystick_buttons", {Value_Real(1)}), 4);
    EXPECT_EQ(Real("joystick_has_pov", {Value_Real(1)}), 1);
    DynValue name = m_calls.Call("joystick_name", {Value_Real(0)});
    EXPECT_STREQ(Value_GetStringText(&name), "Stick");
}

}  // namespace
