// The slots with virtual devices behind them: start-up, polling, device
// changes and their System Events, and the gamepad built-ins.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Map.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Support/Support_Data_Structures.h"
#include "host/input/VirtualDevices.h"
#include "support/BuiltinCall.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

namespace {

using Events = std::vector<std::string>;

const char* const GAMEPAD_DESCRIPTION = "Xbox 360 Controller (XInput STANDARD GAMEPAD)";

// Virtual controller inputs.
constexpr int PAD_A = 0, PAD_UP = 11;
constexpr int AXIS_LEFT_X = 0, AXIS_LEFT_Y = 1, AXIS_RIGHT_Y = 3, AXIS_LEFT_TRIGGER = 4;

Events g_events;

void RecordEvent(int32_t event) {
    DynValue type = MakeString("event_type");
    DynValue index = MakeString("pad_index");
    CDS_Map* map = DsMap_Find(g_AsyncLoadMapId);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(event, GAMEPAD_SYSTEM_EVENT);
    EXPECT_EQ(map->Size(), 2);
    g_events.push_back(std::string(Value_GetStringText(&map->Find(&type)->value)) + " " +
                       std::to_string(int(map->Find(&index)->value.real)));
    Value_Release(&type);
    Value_Release(&index);
}

class GamepadSlotsFixture : public testing::Test {
protected:
    void SetUp() override {
        Gamepad_LoadXInput();
        ASSERT_TRUE(Gamepad_IsSupported());
        if (VirtualDevices::RealDevicePresent()) GTEST_SKIP() << "a real controller or joystick is attached";
        m_usage = g_GameHeader.functionClassification;
        m_noDirectInput = g_CommandLine.noDirectInput;
        g_GameHeader.functionClassification = ~uint64_t(0);
        g_CommandLine.noDirectInput = false;
        g_events.clear();
        g_PerformAsyncEvent = RecordEvent;
        Code_Function_Free();
        InitGamepadFunctions();
    }

    void TearDown() override {
        Gamepad_End();
        HandleAsyncRequests();
        g_PerformAsyncEvent = nullptr;
        g_GameHeader.functionClassification = m_usage;
        g_CommandLine.noDirectInput = m_noDirectInput;
        Code_Function_Free();
    }

    int32_t Init() { return Gamepad_Init(); }
    void Poll() { Gamepad_Poll(); }
    void DevicesChanged() { Gamepad_OnDevicesChanged(); }

    // The events posted since the last look.
    Events Posted() {
        g_events.clear();
        HandleAsyncRequests();
        return g_events;
    }

    double Real(const char* name, std::vector<DynValue> args) {
        const DynValue result = m_calls.Call(name, std::move(args));
        EXPECT_EQ(Value_Kind(&result), VALUE_REAL) << name;
        return result.real;
    }
    std::string Text(const char* name, std::vector<DynValue> args) {
        const DynValue result = m_calls.Call(name, std::move(args));
        const char* text = Value_Kind(&result) == VALUE_STRING ? Value_GetStringText(&result) : nullptr;
        return text ? text : "<no text>";
    }
    std::string Description(int slot) { return Text("gamepad_get_description", {Value_Real(slot)}); }
    double Check(int slot, int button) { return Real("gamepad_button_check", {Value_Real(slot), Value_Real(button)}); }
    double Axis(int slot, int axis) { return Real("gamepad_axis_value", {Value_Real(slot), Value_Real(axis)}); }

    CapturedConsole m_console{g_RunnerConsole};
    CapturedConsole m_gameConsole{g_GameConsole};
    BuiltinCallKeeper m_calls;
    VirtualDevices devices;
    uint64_t m_usage = 0;
    bool m_noDirectInput = false;
};

TEST_F(GamepadSlotsFixture, StartUpFillsTwelveSlotsAndJoysticksConnectAtTheirFirstPoll) {
    devices.AddJoystick("Stick A", 2, 4, 0);
    devices.AddController();
    devices.AddJoystick("Stick B", 2, 4, 0);
    EXPECT_EQ(Init(), 2);
    EXPECT_EQ(Real("gamepad_get_device_count", {}), 12);
    EXPECT_EQ(Real("gamepad_is_supported", {}), 1);
    EXPECT_EQ(Posted(), Events{"gamepad discovered 0"});
    EXPECT_EQ(Description(0), GAMEPAD_DESCRIPTION);
    // The device found last drives the first joystick slot.
    EXPECT_EQ(Description(4), "Stick B");
    EXPECT_EQ(Description(5), "Stick A");
    EXPECT_EQ(Real("gamepad_is_connected", {Value_Real(4)}), 0);
    EXPECT_EQ(Real("gamepad_button_count", {Value_Real(4)}), 0);

    Poll();
    EXPECT_EQ(Posted(), (Events{"gamepad discovered 4", "gamepad discovered 5"}));
    const struct {
        int slot;
        double connected, buttons, axes;
    } cases[] = {{0, 1, 16, 4}, {1, 0, 0, 0}, {4, 1, 128, 40}, {5, 1, 128, 40}, {6, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Real("gamepad_is_connected", {Value_Real(c.slot)}), c.connected) << c.slot;
        EXPECT_EQ(Real("gamepad_button_count", {Value_Real(c.slot)}), c.buttons) << c.slot;
        EXPECT_EQ(Real("gamepad_axis_count", {Value_Real(c.slot)}), c.axes) << c.slot;
    }

    Gamepad_PostDiscoveredEvents();
    EXPECT_EQ(Posted(), (Events{"gamepad discovered 0", "gamepad discovered 4", "gamepad discovered 5"}));
}

TEST_F(GamepadSlotsFixture, WithoutJoysticksOnlyTheFourControllerSlotsExist) {
    g_CommandLine.noDirectInput = true;
    devices.AddJoystick("Stick", 2, 4, 0);
    devices.AddController();
    EXPECT_EQ(Init(), -1);
    EXPECT_EQ(Real("gamepad_get_device_count", {}), 4);
    Poll();
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 0"});
    EXPECT_EQ(Description(4), "");
}

TEST_F(GamepadSlotsFixture, AReplacedJoystickTakesTheSlotTheLostOneGaveBack) {
    const SDL_JoystickID a = devices.AddJoystick("Stick A", 2, 4, 0);
    devices.AddJoystick("Stick B", 2, 4, 0);
    Init();
    Poll();
    Posted();

    devices.Detach(a);
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad lost 5"});
    EXPECT_EQ(Description(5), "");
    devices.AddJoystick("Stick C", 2, 4, 0);
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 5"});
    EXPECT_EQ(Description(5), "Stick C");
    EXPECT_EQ(Description(4), "Stick B");
    Poll();
    EXPECT_EQ(Posted(), Events{});
}

TEST_F(GamepadSlotsFixture, AJoystickThatStopsAnsweringIsLostOnce) {
    const SDL_JoystickID a = devices.AddJoystick("Stick A", 2, 4, 0);
    Init();
    Poll();
    Posted();
    devices.Button(a, 0, true);
    Poll();
    EXPECT_EQ(Check(4, 0), 1);

    devices.Detach(a);
    Poll();
    EXPECT_EQ(Posted(), Events{"gamepad lost 4"});
    EXPECT_EQ(Check(4, 0), 0);
    DevicesChanged();
    Poll();
    EXPECT_EQ(Posted(), Events{});
}

TEST_F(GamepadSlotsFixture, OnlyEightJoysticksGetAPadAndTheNinthStaysSilent) {
    std::vector<SDL_JoystickID> sticks;
    for (int k = 1; k <= 9; ++k) sticks.push_back(devices.AddJoystick(("Stick " + std::to_string(k)).c_str(), 2, 4, 0));
    EXPECT_EQ(Init(), 9);
    Poll();
    EXPECT_EQ(Posted().size(), 8u);
    for (int slot = 4; slot < 12; ++slot) EXPECT_EQ(Description(slot), "Stick " + std::to_string(13 - slot));

    // The first one found has no pad: it comes and goes without a word, and
    // gives nothing back to the pool.
    devices.Detach(sticks[0]);
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{});
    devices.AddJoystick("Stick 10", 2, 4, 0);
    DevicesChanged();
    Poll();
    EXPECT_EQ(Posted(), Events{});

    devices.Detach(sticks[4]);  // "Stick 5", in slot 8
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad lost 8"});
    devices.AddJoystick("Stick 11", 2, 4, 0);
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 8"});
    EXPECT_EQ(Description(8), "Stick 11");
}

TEST_F(GamepadSlotsFixture, ControllersComeWithDeviceChangesAndGoWhenTheyStopAnswering) {
    Init();
    const SDL_JoystickID first = devices.AddController();
    Poll();
    EXPECT_EQ(Posted(), Events{});  // not looked for until a device change
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 0"});
    devices.AddController();
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 1"});

    devices.Button(first, PAD_A, true);
    Poll();
    EXPECT_EQ(Check(0, GP_FACE1), 1);
    devices.Detach(first);
    Poll();
    EXPECT_EQ(Posted(), Events{"gamepad lost 0"});
    EXPECT_EQ(Check(0, GP_FACE1), 0);
    EXPECT_EQ(Description(0), "");
    EXPECT_EQ(Description(1), GAMEPAD_DESCRIPTION);

    devices.AddController();
    DevicesChanged();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 0"});
}

TEST_F(GamepadSlotsFixture, ControllersStayAwayWhenTheGameDoesNotUseThem) {
    g_GameHeader.functionClassification = ~uint64_t(4);
    devices.AddController();
    devices.AddJoystick("Stick", 2, 4, 0);
    Init();
    DevicesChanged();
    Poll();
    EXPECT_EQ(Posted(), Events{"gamepad discovered 4"});
}

TEST_F(GamepadSlotsFixture, ControllerValuesReachTheBuiltinsTranslated) {
    const SDL_JoystickID pad = devices.AddController();
    Init();
    devices.Axis(pad, AXIS_LEFT_Y, -32768);     // fully up
    devices.Axis(pad, AXIS_RIGHT_Y, 32767);     // fully down
    devices.Axis(pad, AXIS_LEFT_X, 16384);
    devices.Axis(pad, AXIS_LEFT_TRIGGER, 32767);
    devices.Button(pad, PAD_A, true);
    devices.Button(pad, PAD_UP, true);
    Poll();

    const double nearlyOne = 32767.0 / 32768.0;
    EXPECT_DOUBLE_EQ(Axis(0, GP_AXISLV), -nearlyOne);  // down is positive for scripts
    EXPECT_DOUBLE_EQ(Axis(0, 1), nearlyOne);           // the raw axis as the device gives it
    EXPECT_DOUBLE_EQ(Axis(0, GP_AXISRV), nearlyOne);
    EXPECT_DOUBLE_EQ(Axis(0, GP_AXISLH), 0.5);
    EXPECT_DOUBLE_EQ(Real("gamepad_button_value", {Value_Real(0), Value_Real(GP_SHOULDERLB)}), 255.0 / 256.0);
    const struct {
        int button;
        double held;
    } checks[] = {
        {GP_FACE1, 1}, {12, 1}, {GP_FACE2, 0}, {GP_PADU, 1}, {GP_PADD, 0}, {GP_SHOULDERLB, 1},
        {GP_AXISLH, 1},  // not a button: reads button 0, the pad's up
        {40000, 1},      // so does a constant nobody knows
        {-1, 0},
    };
    for (const auto& c : checks) EXPECT_EQ(Check(0, c.button), c.held) << c.button;

    Poll();
    EXPECT_EQ(Real("gamepad_button_check_pressed", {Value_Real(0), Value_Real(GP_FACE1)}), 0);
    devices.Button(pad, PAD_A, false);
    Poll();
    EXPECT_EQ(Real("gamepad_button_check_released", {Value_Real(0), Value_Real(GP_FACE1)}), 1);
    devices.Button(pad, PAD_A, true);
    Poll();
    EXPECT_EQ(Real("gamepad_button_check_pressed", {Value_Real(0), Value_Real(GP_FACE1)}), 1);
}

TEST_F(GamepadSlotsFixture, JoystickHatsAreThePadDirections) {
    const SDL_JoystickID stick = devices.AddJoystick("Stick", 6, 12, 1);
    Init();
    devices.Button(stick, 0, true);
    devices.Axis(stick, 5, 32767);
    const struct {
        Uint8 hat;
        double up, down, left, right;
    } cases[] = {
        {SDL_HAT_UP, 1, 0, 0, 0},      {SDL_HAT_LEFT, 0, 0, 1, 0},      {SDL_HAT_DOWN, 0, 1, 0, 0},
        {SDL_HAT_RIGHT, 0, 0, 0, 1},   {SDL_HAT_RIGHTUP, 1, 0, 0, 1},   {SDL_HAT_CENTERED, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        devices.Hat(stick, 0, c.hat);
        Poll();
        SCOPED_TRACE(int(c.hat));
        EXPECT_EQ(Check(4, GP_PADU), c.up);
        EXPECT_EQ(Check(4, GP_PADD), c.down);
        EXPECT_EQ(Check(4, GP_PADL), c.left);
        EXPECT_EQ(Check(4, GP_PADR), c.right);
    }
    devices.Hat(stick, 0, SDL_HAT_RIGHT);
    Poll();
    EXPECT_NEAR(Axis(4, 32), 1.0, 1e-6);
    EXPECT_NEAR(Axis(4, 33), 0.0, 1e-6);
    EXPECT_EQ(Check(4, GP_FACE1), 1);
    EXPECT_EQ(Check(4, 0), 1);
    EXPECT_EQ(Check(4, GP_FACE2), 0);
    EXPECT_EQ(Axis(4, GP_AXISRV), 1.0);
}

TEST_F(GamepadSlotsFixture, ThresholdAndDeadZoneStayWithinZeroAndOne) {
    const SDL_JoystickID pad = devices.AddController();
    Init();
    devices.Axis(pad, AXIS_LEFT_X, 16384);
    Poll();
    const struct {
        const char* set;
        const char* get;
        double value, kept;
        const char* message;
    } cases[] = {
        {"gamepad_set_button_threshold", "gamepad_get_button_threshold", 0.0, 0.0, nullptr},
        {"gamepad_set_button_threshold", "gamepad_get_button_threshold", 1.5, 0.0,
         "Button threshold is outside the accepted range"},
        {"gamepad_set_axis_deadzone", "gamepad_get_axis_deadzone", 0.25, 0.25, nullptr},
        {"gamepad_set_axis_deadzone", "gamepad_get_axis_deadzone", -0.1, 0.25,
         "Axis dead zone is outside the accepted range"},
    };
    for (const auto& c : cases) {
        const std::string before = Error_LastText();
        EXPECT_EQ(Real(c.set, {Value_Real(0), Value_Real(c.value)}), 0) << c.set;
        EXPECT_EQ(Real(c.get, {Value_Real(0)}), c.kept) << c.set << " " << c.value;
        EXPECT_EQ(Error_LastText(), std::string(c.message ? c.message : before.c_str())) << c.set << " " << c.value;
    }
    EXPECT_FALSE(g_FatalErrorShown);
    // Threshold 0: every button is held; dead zone 0.25: 0.5 reads 1/3.
    EXPECT_EQ(Check(0, GP_FACE4), 1);
    EXPECT_NEAR(Axis(0, GP_AXISLH), 1.0 / 3.0, 1e-6);
}

TEST_F(GamepadSlotsFixture, ADeviceThatNamesNoSlotGivesTheDefault) {
    Init();
    for (double device : {-1.0, 12.0, 99.0}) {
        SCOPED_TRACE(device);
        for (const char* name : {"gamepad_is_connected", "gamepad_get_button_threshold", "gamepad_get_axis_deadzone",
                                 "gamepad_button_count", "gamepad_axis_count"})
            EXPECT_EQ(Real(name, {Value_Real(device)}), 0) << name;
        for (const char* name : {"gamepad_button_check", "gamepad_button_check_pressed",
                                 "gamepad_button_check_released", "gamepad_button_value", "gamepad_axis_value",
                                 "gamepad_set_button_threshold", "gamepad_set_axis_deadzone", "gamepad_set_colour"})
            EXPECT_EQ(Real(name, {Value_Real(device), Value_Real(0.5)}), 0) << name;
        EXPECT_EQ(Real("gamepad_set_vibration", {Value_Real(device), Value_Real(1), Value_Real(1)}), 0);
        EXPECT_EQ(Description(int(device)), "");
    }
    EXPECT_EQ(m_console.text.find("setting pad color"), std::string::npos);
}

TEST_F(GamepadSlotsFixture, VibrationIsSentWithEveryPollAndColourIsOnlyReported) {
    const VirtualDevices::Rumble* rumble = devices.AddRumblingController();
    Init();
    EXPECT_EQ(Real("gamepad_set_vibration", {Value_Real(0), Value_Real(0.5), Value_Real(2.0)}), 0);
    Poll();
    EXPECT_EQ(rumble->low, 32767);
    EXPECT_EQ(rumble->high, 65535);

    m_console.text.clear();
    const struct {
        double colour;
        const char* line;
    } colours[] = {{255, "setting pad color to 0x1ff0000\n"}, {0x123456, "setting pad color to 0x1563412\n"}};
    for (const auto& c : colours) {
        m_console.text.clear();
        EXPECT_EQ(Real("gamepad_set_colour", {Value_Real(0), Value_Real(c.colour)}), 0);
        EXPECT_EQ(m_console.text, c.line);
    }
    int32_t colourId = -1, colorId = -2;
    ASSERT_TRUE(Code_Function_Find("gamepad_set_colour", &colourId));
    ASSERT_TRUE(Code_Function_Find("gamepad_set_color", &colorId));
    const char* name = nullptr;
    BuiltinFunction colour = nullptr, color = nullptr;
    int count = 0;
    bool flag = false;
    Code_Function_GetInfo(colourId, &name, &colour, &count, &flag);
    Code_Function_GetInfo(colorId, &name, &color, &count, &flag);
    EXPECT_EQ(colour, color);
}

}  // namespace
