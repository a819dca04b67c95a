// Reading a pad's values: thresholds, dead zones, axes read as buttons and
// buttons read as axes, and how device readings become values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Layout.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_Data_Structures.h"
#include "support/CapturedConsole.h"

namespace {

class GamepadValues : public testing::Test {
protected:
    GamepadValues() : m_console(g_RunnerConsole), m_pad(new CGamepad(8, 4)) {}
    ~GamepadValues() override { delete m_pad; }

    // Feeds one poll: the first button and the given axes.
    void Poll(float button, std::initializer_list<float> axes) {
        float buttons[8] = {button};
        float values[4] = {};
        int k = 0;
        for (float a : axes) values[k++] = a;
        m_pad->Update(buttons, values);
    }

    CapturedConsole m_console;
    CGamepad* m_pad;
};

TEST_F(GamepadValues, ThresholdDecidesHeldPressedAndReleased) {
    const struct {
        float threshold, previous, current;
        bool down, pressed, released;
    } cases[] = {
        {0.5f, 0.0f, 0.5f, true, true, false},     // reaching the threshold counts
        {0.5f, 0.5f, 0.49f, false, false, true},
        {0.5f, 0.6f, 0.9f, true, false, false},
        {0.5f, 0.2f, 0.3f, false, false, false},
        {0.9f, 0.0f, 255.0f / 256.0f, true, true, false},
        {0.0f, 0.0f, 0.0f, true, false, false},   // a threshold of 0 holds every button
    };
    for (const auto& c : cases) {
        m_pad->m_buttonThreshold = c.threshold;
        Poll(c.previous, {});
        Poll(c.current, {});
        SCOPED_TRACE(testing::Message() << c.threshold << ": " << c.previous << " -> " << c.current);
        EXPECT_EQ(m_pad->ButtonDown(0), c.down);
        EXPECT_EQ(m_pad->ButtonPressed(0), c.pressed);
        EXPECT_EQ(m_pad->ButtonReleased(0), c.released);
    }
    m_pad->m_buttonThreshold = 0.0f;
    for (int32_t index : {7, 8, -1, 100}) EXPECT_EQ(m_pad->ButtonDown(index), index == 7) << index;
}

TEST_F(GamepadValues, AxesHonourDeadZoneInversionAndButtonReads) {
    float buttons[8] = {0, 0, 0.75f};
    const float axes[4] = {0.5f, -0.5f, 0.2f, 1.0f};
    m_pad->Update(buttons, axes);
    const struct {
        float deadZone;
        int32_t index;
        float expected;
    } cases[] = {
        {0.0f, 0, 0.5f},
        {0.0f, 0x8000 | 1, 0.5f},   // inverted
        {0.25f, 0, 1.0f / 3.0f},
        {0.25f, 1, -1.0f / 3.0f},
        {0.25f, 0x8000 | 1, 1.0f / 3.0f},
        {0.25f, 2, 0.0f},           // inside the dead zone
        {0.25f, 3, 1.0f},
        {1.0f, 3, 0.0f},            // a dead zone of 1 leaves nothing, not 0 / 0
        {1.0f, 0, 0.0f},
        {0.0f, 4, 0.0f},            // past the last axis
        {0.0f, 0x8000 | 4, 0.0f},
        {0.0f, -1, 0.0f},
        {0.25f, 0x1000 | 2, 0.75f},  // a button read as an axis ignores the dead zone
        {0.0f, 0x1000 | 8, 0.0f},
    };
    for (const auto& c : cases) {
        m_pad->m_axisDeadZone = c.deadZone;
        const float got = m_pad->AxisValue(c.index);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.expected, 1e-6f) << "dead zone " << c.deadZone << " index 0x" << std::hex << c.index;
    }
}

TEST_F(GamepadValues, AnAxisReadAsAButtonTakesOneSide) {
    const struct {
        float axis, deadZone;
        int32_t index;
        float value;
        bool down;
    } cases[] = {
        {-0.8f, 0.0f, 0x3000, 0.8f, true},    // negative side
        {-0.8f, 0.0f, 0x1000, 0.0f, false},   // positive side
        {0.8f, 0.0f, 0x1000, 0.8f, true},
        {0.8f, 0.0f, 0x5000, 0.8f, true},     // 0x4000 is ignored
        {0.3f, 0.0f, 0x1000, 0.3f, false},    // below the threshold
        {-0.2f, 0.25f, 0x3000, 0.0f, false},  // inside the dead zone
        {-0.3f, 0.25f, 0x3000, 0.3f, false},  // outside it, unscaled
        {0.9f, 0.0f, 0x1004, 0.0f, false},    // past the last axis
    };
    for (const auto& c : cases) {
        m_pad->m_axisDeadZone = c.deadZone;
        Poll(0.0f, {c.axis});
        SCOPED_TRACE(testing::Message() << c.axis << " index 0x" << std::hex << c.index);
        EXPECT_FLOAT_EQ(m_pad->ButtonValue(c.index), c.value);
        EXPECT_EQ(m_pad->ButtonDown(c.index), c.down);
    }

    m_pad->m_axisDeadZone = 0.0f;
    Poll(0.0f, {0.0f});
    Poll(0.0f, {-0.9f});
    EXPECT_TRUE(m_pad->ButtonPressed(0x3000));
    EXPECT_FALSE(m_pad->ButtonPressed(0x1000));
    Poll(0.0f, {0.0f});
    EXPECT_TRUE(m_pad->ButtonReleased(0x3000));
}

TEST_F(GamepadValues, DescriptionVibrationAndCounts) {
    std::string longText(520, 'a');
    longText.replace(509, 3, "\xE2\x82\xAC");  // a three-byte character across the limit
    m_pad->SetDescription(longText.c_str());
    EXPECT_EQ(std::string(m_pad->m_description), std::string(509, 'a'));
    m_pad->SetDescription(nullptr);
    EXPECT_EQ(std::string(m_pad->m_description), std::string(509, 'a'));

    const struct {
        float left, right, keptLeft, keptRight;
    } cases[] = {{0.25f, 0.75f, 0.25f, 0.75f}, {-1.0f, 2.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        m_pad->SetVibration(c.left, c.right);
        EXPECT_EQ(m_pad->m_motorLeft, c.keptLeft);
        EXPECT_EQ(m_pad->m_motorRight, c.keptRight);
    }
    EXPECT_EQ(m_pad->ButtonCount(), 0);
    EXPECT_EQ(m_pad->AxisCount(), 0);
}

std::vector<std::string> g_events;

// The System Events as the asynchronous pass delivers them.
void RecordEvent(int32_t event) {
    DynValue type = Value_Undefined(), index = Value_Undefined();
    Value_SetString(&type, "event_type");
    Value_SetString(&index, "pad_index");
    CDS_Map* map = DsMap_Find(g_AsyncLoadMapId);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(event, GAMEPAD_SYSTEM_EVENT);
    EXPECT_EQ(map->Size(), 2);
    g_events.push_back(std::string(Value_GetStringText(&map->Find(&type)->value)) + " " +
                       std::to_string(int(map->Find(&index)->value.real)));
    Value_Release(&type);
    Value_Release(&index);
}

TEST(GamepadConnection, LosingAPadClearsItsValuesAndEachChangePostsOnce) {
    CapturedConsole console(g_RunnerConsole);
    g_events.clear();
    g_PerformAsyncEvent = RecordEvent;
    {
        CGamepad pad(16, 4);
        const float buttons[16] = {1.0f};
        const float axes[4] = {0.5f};
        pad.Update(buttons, axes);
        pad.SetConnected(true);
        pad.SetConnected(true);
        EXPECT_EQ(pad.ButtonCount(), 16);
        EXPECT_EQ(pad.AxisCount(), 4);
        EXPECT_EQ(pad.ButtonValue(0), 1.0f);
        pad.SetConnected(false);
        EXPECT_EQ(pad.ButtonValue(0), 0.0f);
        EXPECT_EQ(pad.AxisValue(0), 0.0f);
    }
    HandleAsyncRequests();
    g_PerformAsyncEvent = nullptr;
    // A pad outside the slot table reports index -1.
    EXPECT_EQ(g_events, (std::vector<std::string>{"gamepad discovered -1", "gamepad lost -1"}));
}

TEST(GamepadLayout, ControllerReadingsBecomeValues) {
    input::ControllerState state = {};
    state.buttons = input::BUTTON_A | input::BUTTON_DPAD_LEFT | 0x0400;  // bit 10 is the trigger's place
    state.leftTrigger = 255;
    state.rightTrigger = 0;
    state.thumbLX = -32768;
    state.thumbLY = 32767;
    state.thumbRX = 16384;
    float buttons[GAMEPAD_CONTROLLER_BUTTONS];
    float axes[GAMEPAD_CONTROLLER_AXES];
    Gamepad_ControllerValues(state, buttons, axes);
    for (int k = 0; k < GAMEPAD_CONTROLLER_BUTTONS; ++k) {
        const float expected = k == 12 || k == 2 ? 1.0f : k == 10 ? 255.0f / 256.0f : 0.0f;
        EXPECT_EQ(buttons[k], expected) << "button " << k;
    }
    EXPECT_EQ(axes[0], -1.0f);
    EXPECT_EQ(axes[1], 32767.0f / 32768.0f);
    EXPECT_EQ(axes[2], 0.5f);
    EXPECT_EQ(axes[3], 0.0f);
}

TEST(GamepadLayout, JoystickReadingsBecomeValues) {
    input::JoystickState state = {};
    state.axes[0] = -1000;
    state.axes[7] = 500;
    state.axes[31] = 1000;
    state.buttons[0] = 0x80;
    state.buttons[5] = 0x80;  // beyond the device's buttons
    const struct {
        uint32_t pov;
        float sine, cosine;
    } hats[] = {
        {0xFFFFFFFFu, 0.0f, 0.0f}, {0x0001FFFFu, 0.0f, 0.0f},  // centred: only the low 16 bits count
        {0, 0.0f, 1.0f},           {9000, 1.0f, 0.0f},
        {18000, 0.0f, -1.0f},      {27000, -1.0f, 0.0f},
    };
    for (int k = 0; k < 4; ++k) state.hats[k] = k < 2 ? hats[k].pov : 0xFFFFFFFFu;
    float buttons[GAMEPAD_JOYSTICK_BUTTONS];
    float axes[GAMEPAD_JOYSTICK_AXES];
    Gamepad_JoystickValues(state, 4, buttons, axes);
    EXPECT_EQ(buttons[0], 1.0f);
    EXPECT_EQ(buttons[5], 0.0f);
    EXPECT_EQ(axes[0], -1.0f);
    EXPECT_EQ(axes[7], 0.5f);
    EXPECT_EQ(axes[31], 1.0f);
    for (const auto& h : hats) {
        state.hats[3] = h.pov;
        Gamepad_JoystickValues(state, 4, buttons, axes);
        EXPECT_NEAR(axes[38], h.sine, 1e-5f) << h.pov;
        EXPECT_NEAR(axes[39], h.cosine, 1e-5f) << h.pov;
    }
}

}  // namespace
