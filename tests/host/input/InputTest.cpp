#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VirtualDevices.h"
#include "host/input/Input.h"

namespace {

class InputLayer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(input::Start());
        if (VirtualDevices::RealDevicePresent()) GTEST_SKIP() << "a real controller or joystick is attached";
    }
    void TearDown() override { input::CloseAll(); }

    input::ControllerState Read(int player) {
        input::Update();
        input::ControllerState state = {};
        EXPECT_TRUE(input::Controller_GetState(player, &state)) << "player " << player;
        return state;
    }

    VirtualDevices devices;
};

TEST_F(InputLayer, ControllerButtonsLandOnTheirBits) {
    const SDL_JoystickID pad = devices.AddController();
    input::Refresh();
    const struct {
        int button;
        uint16_t bits;
    } cases[] = {
        {0, input::BUTTON_A},
        {1, input::BUTTON_B},
        {2, input::BUTTON_X},
        {3, input::BUTTON_Y},
        {4, input::BUTTON_BACK},
        {5, 0},  // the guide button has no bit
        {6, input::BUTTON_START},
        {7, input::BUTTON_LEFT_THUMB},
        {8, input::BUTTON_RIGHT_THUMB},
        {9, input::BUTTON_LEFT_SHOULDER},
        {10, input::BUTTON_RIGHT_SHOULDER},
        {11, input::BUTTON_DPAD_UP},
        {12, input::BUTTON_DPAD_DOWN},
        {13, input::BUTTON_DPAD_LEFT},
        {14, input::BUTTON_DPAD_RIGHT},
    };
    for (const auto& c : cases) {
        devices.Button(pad, c.button, true);
        EXPECT_EQ(Read(0).buttons, c.bits) << "button " << c.button;
        devices.Button(pad, c.button, false);
    }
    EXPECT_EQ(Read(0).buttons, 0);
}

TEST_F(InputLayer, ControllerSticksReadUpPositiveAndTriggersAsBytes) {
    const SDL_JoystickID pad = devices.AddController();
    input::Refresh();
    enum Field { LX, LY, RX, RY, LT, RT };
    const struct {
        int axis;
        Sint16 value;
        Field field;
        int expected;
    } cases[] = {
        {0, -32768, LX, -32768},
        {0, 32767, LX, 32767},
        {1, -32768, LY, 32767},  // fully up: the negation of -32768 does not fit
        {1, 32767, LY, -32767},
        {1, 1200, LY, -1200},
        {2, -5000, RX, -5000},
        {3, -20000, RY, 20000},
        {4, -32768, LT, 0},
        {4, 32767, LT, 255},
        {5, 32767, RT, 255},
        {5, 0, RT, 127},  // halfway
    };
    for (const auto& c : cases) {
        devices.Axis(pad, c.axis, c.value);
        const input::ControllerState s = Read(0);
        const int got[] = {s.thumbLX, s.thumbLY, s.thumbRX, s.thumbRY, s.leftTrigger, s.rightTrigger};
        EXPECT_EQ(got[c.field], c.expected) << "axis " << c.axis << " at " << c.value;
        devices.Axis(pad, c.axis, c.axis >= 4 ? -32768 : 0);
    }
}

TEST_F(InputLayer, ControllersTakeTheLowestFreePlayerPosition) {
    SDL_JoystickID pads[5];
    for (SDL_JoystickID& pad : pads) pad = devices.AddController();
    input::Refresh();
    input::ControllerState state;
    // Button a held on the controller placed second tells the positions apart.
    devices.Button(pads[1], 0, true);
    EXPECT_TRUE(Read(1).buttons & input::BUTTON_A);
    EXPECT_FALSE(Read(0).buttons & input::BUTTON_A);
    EXPECT_FALSE(input::Controller_GetState(4, &state));
    EXPECT_FALSE(input::Controller_GetState(-1, &state));

    // The first goes away: its position is free until a refresh fills it
    // with the fifth, which had none; the others keep theirs.
    devices.Detach(pads[0]);
    input::Update();
    EXPECT_FALSE(input::Controller_GetState(0, &state));
    EXPECT_TRUE(Read(1).buttons & input::BUTTON_A);
    input::Refresh();
    devices.Button(pads[4], 0, true);
    EXPECT_TRUE(Read(0).buttons & input::BUTTON_A);
    EXPECT_TRUE(Read(1).buttons & input::BUTTON_A);
    int kind = -1;
    EXPECT_TRUE(input::Controller_GetKind(0, &kind));
    EXPECT_EQ(kind, input::KIND_GAMEPAD);
}

TEST_F(InputLayer, RumbleReachesTheController) {
    const VirtualDevices::Rumble* rumble = devices.AddRumblingController();
    input::Refresh();
    input::Controller_SetRumble(0, 1000, 65535);
    EXPECT_EQ(rumble->calls, 1);
    EXPECT_EQ(rumble->low, 1000);
    EXPECT_EQ(rumble->high, 65535);
    input::Controller_SetRumble(1, 5, 5);  // nobody there
    EXPECT_EQ(rumble->calls, 1);
}

struct Listed {
    std::vector<int32_t> ids;
    std::vector<std::string> names;
};

Listed Enumerate() {
    Listed listed;
    EXPECT_TRUE(input::Joystick_Enumerate(
        [](const input::JoystickInfo& info, void* context) {
            auto* l = static_cast<Listed*>(context);
            l->ids.push_back(info.id);
            l->names.push_back(info.name);
        },
        &listed));
    return listed;
}

TEST_F(InputLayer, JoysticksListEveryDeviceButControllersInAttachOrder) {
    const SDL_JoystickID first = devices.AddJoystick("Stick One", 2, 4, 0);
    devices.AddController();
    const std::string longName(400, 'n');
    const SDL_JoystickID second = devices.AddJoystick(longName.c_str(), 2, 4, 0);
    const Listed listed = Enumerate();
    ASSERT_EQ(listed.ids.size(), 2u);
    EXPECT_EQ(listed.ids[0], first);
    EXPECT_EQ(listed.ids[1], second);
    EXPECT_EQ(listed.names[0], "Stick One");
    EXPECT_EQ(listed.names[1], std::string(input::NAME_SIZE - 1, 'n'));
}

TEST_F(InputLayer, JoystickReadsScaleAxesAndTurnHatsIntoDegrees) {
    const SDL_JoystickID id = devices.AddJoystick("Stick", 3, 140, 2);
    input::JoystickDevice* stick = input::Joystick_Open(id);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(input::Joystick_ButtonCount(stick), input::JOYSTICK_BUTTONS);

    const struct {
        Sint16 raw;
        int32_t scaled;
    } axes[] = {{-32768, -1000}, {32767, 1000}, {0, 0}, {-1, 0}, {16384, 500}};
    const struct {
        Uint8 hat;
        uint32_t hundredths;
    } hats[] = {
        {SDL_HAT_CENTERED, input::HAT_CENTRED}, {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},                  {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},              {SDL_HAT_LEFT, 27000},   {SDL_HAT_LEFTUP, 31500},
    };
    input::JoystickState state;
    for (const auto& a : axes) {
        devices.Axis(id, 1, a.raw);
        input::Update();
        ASSERT_TRUE(input::Joystick_Read(stick, &state));
        EXPECT_EQ(state.axes[1], a.scaled) << a.raw;
    }
    for (const auto& h : hats) {
        devices.Hat(id, 1, h.hat);
        input::Update();
        ASSERT_TRUE(input::Joystick_Read(stick, &state));
        EXPECT_EQ(state.hats[1], h.hundredths) << int(h.hat);
        EXPECT_EQ(state.hats[0], input::HAT_CENTRED);
        EXPECT_EQ(state.hats[2], input::HAT_CENTRED);  // hats the device lacks
    }
    devices.Button(id, 127, true);
    input::Update();
    ASSERT_TRUE(input::Joystick_Read(stick, &state));
    EXPECT_EQ(state.buttons[127], 0x80);
    EXPECT_EQ(state.axes[3], 0);  // an axis the device lacks

    devices.Detach(id);
    state.axes[0] = 7;
    EXPECT_FALSE(input::Joystick_Read(stick, &state));
    EXPECT_EQ(state.axes[0], 0);
    input::Joystick_Close(stick);
    EXPECT_EQ(input::Joystick_Open(id), nullptr);
}

TEST_F(InputLayer, LegacyJoysticksAreTheFirstTwoDevicesOfAnyKind) {
    input::LegacyPosition pos;
    input::LegacyCaps caps;
    EXPECT_FALSE(input::Legacy_GetPosition(0, &pos));
    EXPECT_FALSE(input::Legacy_GetCaps(1, &caps));

    const SDL_JoystickID pad = devices.AddController();
    const SDL_JoystickID stick = devices.AddJoystick("Old Stick", 2, 40, 1);
    devices.Axis(pad, 0, -32768);
    devices.Axis(stick, 1, 32767);
    devices.Button(stick, 0, true);
    devices.Button(stick, 2, true);
    devices.Button(stick, 35, true);  // beyond the 32 the legacy word holds
    devices.Hat(stick, 0, SDL_HAT_LEFT);
    input::Update();

    ASSERT_TRUE(input::Legacy_GetPosition(0, &pos));
    EXPECT_EQ(pos.x, 0u);
    EXPECT_EQ(pos.pov, input::LEGACY_POV_CENTRED);  // no hat
    ASSERT_TRUE(input::Legacy_GetCaps(0, &caps));
    EXPECT_EQ(caps.axes, 6);
    EXPECT_EQ(caps.buttons, 15);
    EXPECT_EQ(caps.caps, uint32_t(input::LEGACY_HAS_Z | input::LEGACY_HAS_R | input::LEGACY_HAS_U | input::LEGACY_HAS_V));

    ASSERT_TRUE(input::Legacy_GetPosition(1, &pos));
    EXPECT_EQ(pos.x, 32768u);
    EXPECT_EQ(pos.y, 65535u);
    EXPECT_EQ(pos.z, 32767u);  // axes it lacks rest in the middle
    EXPECT_EQ(pos.v, 32767u);
    EXPECT_EQ(pos.buttons, 0x5u);
    EXPECT_EQ(pos.pov, 27000u);
    ASSERT_TRUE(input::Legacy_GetCaps(1, &caps));
    EXPECT_STREQ(caps.name, "Old Stick");
    EXPECT_EQ(caps.axes, 2);
    EXPECT_EQ(caps.buttons, 32);
    EXPECT_EQ(caps.caps, uint32_t(input::LEGACY_HAS_POV | input::LEGACY_POV_4DIR));

    // The first goes: the stick moves up to index 0 and nothing answers at 1.
    devices.Detach(pad);
    ASSERT_TRUE(input::Legacy_GetCaps(0, &caps));
    EXPECT_STREQ(caps.name, "Old Stick");
    EXPECT_FALSE(input::Legacy_GetPosition(1, &pos));
    EXPECT_FALSE(input::Legacy_GetPosition(2, &pos));
}

}  // namespace
