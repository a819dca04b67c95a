// The joystick events of the game step, raised from the two legacy
// joysticks for every instance whose object has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Joystick.h"
#include "Runner/Runner_CommandLine.h"
#include "host/input/Input.h"
#include "host/input/VirtualDevices.h"
#include "runner/Object/EventGame.h"

namespace {

using Lines = std::vector<std::string>;

class JoystickEvents : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        m_noDirectInput = g_CommandLine.noDirectInput;
        Gamepad_LoadXInput();
        Joystick_Reset();
        if (VirtualDevices::RealDevicePresent()) GTEST_SKIP() << "a real controller or joystick is attached";
    }
    void TearDown() override {
        Joystick_Reset();
        EventGame::TearDown();
        g_CommandLine.noDirectInput = m_noDirectInput;
    }

    // One object listening to the given joystick events, and one instance of it.
    CInstance* BootListener(std::vector<int> numbers, const char* commandLine = "kt4v") {
        const int32_t log = Code("log", Log);
        std::vector<container::ObjectEventDesc> events;
        for (int n : numbers) events.push_back(Event(EVENT_MOUSE, uint32_t(n), log));
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteObjects(writer, {Object("joy", events), Object("quiet", {})}, header.bytecodeVersion);
        m_harness.Boot(writer.Build(), m_link, commandLine);
        EXPECT_TRUE(m_harness.Running());
        m_room = new CRoom();
        Run_CurrentRoom = m_room;
        Add(1);
        return Add(0);
    }

    static std::string Seen(CInstance* self, int number) {
        return "joy:6/" + std::to_string(number) + " self=" + std::to_string(self->id) +
               " other=" + std::to_string(self->id);
    }

    VirtualDevices devices;
    bool m_noDirectInput = false;
};

TEST_F(JoystickEvents, AStickHeldLeftWithButtonsOneAndThreeRaisesTheirEventsEachStep) {
    const SDL_JoystickID stick = devices.AddJoystick("Stick", 2, 8, 0);
    devices.Axis(stick, 0, -32768);
    devices.Button(stick, 0, true);
    devices.Button(stick, 2, true);
    CInstance* self = BootListener({16, 17, 18, 19, 21, 22, 23, 28});
    for (int step = 0; step < 2; ++step) {
        seen.clear();
        input::Update();
        Joystick_Update();
        EXPECT_EQ(seen, (Lines{Seen(self, 16), Seen(self, 21), Seen(self, 23)})) << "step " << step;
    }
}

TEST_F(JoystickEvents, TheSecondJoystickRaisesItsOwnNumbers) {
    devices.AddController();
    const SDL_JoystickID second = devices.AddJoystick("Stick", 2, 8, 0);
    devices.Axis(second, 0, 32767);
    devices.Axis(second, 1, -32768);
    devices.Button(second, 7, true);
    CInstance* self = BootListener({16, 17, 31, 32, 33, 34, 43});
    input::Update();
    Joystick_Update();
    EXPECT_EQ(seen, (Lines{Seen(self, 32), Seen(self, 33), Seen(self, 43)}));
}

TEST_F(JoystickEvents, PresenceIsCheckedOnTheFirstStepAndOnDeviceChangesOnly) {
    CInstance* self = BootListener({16});
    Joystick_Update();
    const SDL_JoystickID stick = devices.AddJoystick("Stick", 2, 8, 0);
    devices.Axis(stick, 0, -32768);
    input::Update();
    Joystick_Update();
    EXPECT_EQ(seen, Lines{});
    Joystick_OnDevicesChanged();
    Joystick_Update();
    EXPECT_EQ(seen, Lines{Seen(self, 16)});
}

TEST_F(JoystickEvents, NothingIsRaisedWithoutJoystickEventsOrWithJoysticksOff) {
    const SDL_JoystickID stick = devices.AddJoystick("Stick", 2, 8, 0);
    devices.Axis(stick, 0, -32768);
    devices.Button(stick, 0, true);
    input::Update();

    BootListener({20, 29, 30, 44});  // neighbours of the joystick numbers
    Joystick_Update();
    EXPECT_EQ(seen, Lines{});
    delete m_room;
    m_room = nullptr;
    m_harness.End();
    Joystick_Reset();

    BootListener({16, 21}, "kt4v -nodirectinput");
    Joystick_Update();
    EXPECT_EQ(seen, Lines{});
}

TEST_F(JoystickEvents, AnyIdButTwoQueriesTheFirstJoystick) {
    const SDL_JoystickID first = devices.AddJoystick("First", 2, 8, 0);
    devices.AddJoystick("Second", 3, 8, 0);
    devices.Button(first, 4, true);
    input::Update();
    JoystickPosition position;
    JoystickCaps caps;
    for (int32_t which : {1, 0, 5, -2, 3}) {
        ASSERT_TRUE(Joystick_QueryPosition(which, &position)) << which;
        EXPECT_EQ(position.buttons, 0x10u) << which;
        ASSERT_TRUE(Joystick_QueryCaps(which, &caps));
        EXPECT_STREQ(caps.name, "First");
    }
    ASSERT_TRUE(Joystick_QueryCaps(2, &caps));
    EXPECT_STREQ(caps.name, "Second");
    EXPECT_EQ(caps.axes, 3);
}

}  // namespace
