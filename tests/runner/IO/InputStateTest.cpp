#include <string>
#include <vector>

#include "InputFixture.h"

namespace {

constexpr int32_t KEY_A = 0x41;
constexpr int32_t KEY_B = 0x42;
constexpr int32_t KEY_C = 0x43;

// One intake call: 'd' key down, 'r' auto-repeat down, 'u' key up,
// 'm' mouse down, 'n' mouse up.
struct Op {
    char kind;
    int32_t code;
};

void Apply(const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        switch (op.kind) {
            case 'd': IO_OnKeyDown(op.code, false); break;
            case 'r': IO_OnKeyDown(op.code, true); break;
            case 'u': IO_OnKeyUp(op.code); break;
            case 'm': IO_OnMouseDown(op.code, 5, 6); break;
            case 'n': IO_OnMouseUp(op.code, 5, 6); break;
            default: FAIL() << op.kind;
        }
    }
}

// Held, pressed and released of a key as "HPR" with '-' for a clear flag.
std::string KeyFlags(int32_t key) {
    return std::string{IO_KeyDown(key) ? 'H' : '-', IO_KeyPressed(key) ? 'P' : '-', IO_KeyReleased(key) ? 'R' : '-'};
}

std::string ButtonFlags(int32_t button) {
    return std::string{IO_MouseButtonDown(button, 0) ? 'H' : '-', IO_MouseButtonPressed(button, 0) ? 'P' : '-',
                       IO_MouseButtonReleased(button, 0) ? 'R' : '-'};
}

TEST_F(InputTest, KeysLatchBetweenSteps) {
    const struct {
        const char* name;
        std::vector<Op> before;   // messages before the first step
        std::vector<Op> between;  // messages between the first and the second
        const char* first;
        const char* second;
    } cases[] = {
        {"down and up between two steps", {{'d', KEY_A}, {'u', KEY_A}}, {}, "-PR", "---"},
        {"held across steps", {{'d', KEY_A}}, {}, "HP-", "H--"},
        {"auto-repeat never presses again", {{'d', KEY_A}}, {{'r', KEY_A}, {'r', KEY_A}}, "HP-", "H--"},
        {"a repeat as the first message is no press", {{'r', KEY_A}}, {}, "H--", "H--"},
        {"second down of a held key is no press", {{'d', KEY_A}}, {{'d', KEY_A}}, "HP-", "H--"},
        {"released in a later step", {{'d', KEY_A}}, {{'u', KEY_A}}, "HP-", "--R"},
        {"up, down and up again", {{'d', KEY_A}}, {{'u', KEY_A}, {'d', KEY_A}, {'u', KEY_A}}, "HP-", "-PR"},
    };
    for (const auto& c : cases) {
        SetUp();
        Apply(c.before);
        IO_Update();
        EXPECT_EQ(KeyFlags(KEY_A), c.first) << c.name;
        Apply(c.between);
        IO_Update();
        EXPECT_EQ(KeyFlags(KEY_A), c.second) << c.name;
    }
}

TEST_F(InputTest, MouseButtonsLatchBetweenSteps) {
    const struct {
        const char* name;
        std::vector<Op> before;
        std::vector<Op> between;
        const char* first;
        const char* second;
        int32_t current;  // after the second step
        int32_t last;
    } cases[] = {
        {"a click inside one step is only released", {{'m', 1}, {'n', 1}}, {}, "--R", "---", 0, 1},
        {"held across steps", {{'m', 2}}, {}, "HP-", "H--", 2, 2},
        {"released later", {{'m', 3}}, {{'n', 3}}, "HP-", "--R", 0, 3},
    };
    for (const auto& c : cases) {
        SetUp();
        int32_t button = c.before.front().code;
        Apply(c.before);
        IO_Update();
        EXPECT_EQ(ButtonFlags(button), c.first) << c.name;
        Apply(c.between);
        IO_Update();
        EXPECT_EQ(ButtonFlags(button), c.second) << c.name;
        EXPECT_EQ(IO_MouseButton(0), c.current) << c.name;
        EXPECT_EQ(IO_GetLastMouseButton(0), c.last) << c.name;
    }
}

TEST_F(InputTest, EventsBetweenStepsDoNotChangeTheStepsSnapshot) {
    IO_OnKeyDown(KEY_A, false);
    IO_OnChar('x');
    EXPECT_FALSE(IO_KeyDown(KEY_A));
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(KEY_A));
    EXPECT_STREQ(IO_GetKeyboardString(), "x");
}

TEST_F(InputTest, ReleasingTheNewerKeyRestoresTheOlderOne) {
    const struct {
        const char* name;
        std::vector<Op> ops;
        int32_t current;
        int32_t last;
    } cases[] = {
        {"newer released", {{'d', KEY_A}, {'d', KEY_B}, {'u', KEY_B}}, KEY_A, KEY_B},
        {"older released first", {{'d', KEY_A}, {'d', KEY_B}, {'u', KEY_A}}, KEY_B, KEY_B},
        {"both released", {{'d', KEY_A}, {'d', KEY_B}, {'u', KEY_B}, {'u', KEY_A}}, 0, KEY_B},
        {"older no longer held", {{'d', KEY_A}, {'d', KEY_B}, {'u', KEY_A}, {'u', KEY_B}}, 0, KEY_B},
        {"three keys, middle one left", {{'d', KEY_A}, {'d', KEY_B}, {'d', KEY_C}, {'u', KEY_C}}, KEY_B, KEY_C},
        // A repeat of the current key makes it its own predecessor.
        {"repeat then release", {{'d', KEY_A}, {'d', KEY_B}, {'r', KEY_B}, {'u', KEY_B}}, 0, KEY_B},
    };
    for (const auto& c : cases) {
        SetUp();
        Apply(c.ops);
        IO_Update();
        EXPECT_EQ(IO_GetCurrentKey(), c.current) << c.name;
        EXPECT_EQ(IO_GetLastKey(), c.last) << c.name;
    }
}

TEST_F(InputTest, KeySettersKeepTheirRanges) {
    IO_SetCurrentKey(300);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    IO_SetCurrentKey(-1);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    IO_SetCurrentKey(KEY_C);
    EXPECT_EQ(IO_GetCurrentKey(), KEY_C);

    IO_OnKeyDown(KEY_A, false);
    IO_Update();
    IO_SetLastKey(300);
    EXPECT_EQ(IO_GetLastKey(), 300);
    EXPECT_EQ(IO_GetCurrentKey(), KEY_A) << "the step keeps its current key";
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 300);
    EXPECT_EQ(IO_GetCurrentKey(), 0) << "the event current key was cleared";
}

TEST_F(InputTest, OutOfRangeArgumentsReadAsNothing) {
    for (int32_t k = 0; k < IO_KEY_COUNT; ++k) IO_OnKeyDown(k, false);
    for (int32_t b = 1; b <= 3; ++b) IO_OnMouseDown(b, 0, 0);
    IO_OnWheelUp();
    IO_Update();
    for (int32_t key : {256, -1, 1000, INT32_MIN}) {
        EXPECT_FALSE(IO_KeyDown(key)) << key;
        EXPECT_FALSE(IO_KeyPressed(key)) << key;
        EXPECT_FALSE(IO_KeyboardCheck(key)) << key;
    }
    const struct {
        int32_t button, device;
    } bad[] = {{0, 0}, {4, 0}, {-1, 0}, {1, 10}, {1, -1}};
    for (const auto& b : bad) {
        EXPECT_FALSE(IO_MouseButtonDown(b.button, b.device)) << b.button << "," << b.device;
        EXPECT_FALSE(IO_MouseButtonPressed(b.button, b.device)) << b.button << "," << b.device;
    }
    EXPECT_EQ(IO_MouseButton(10), 0);
    EXPECT_EQ(IO_GetLastMouseButton(-3), 0);
    EXPECT_FALSE(IO_MouseWheelUp(10));
    EXPECT_TRUE(IO_MouseWheelUp(0));
    EXPECT_EQ(IO_GetMouseX(10), 0);

    IO_SetMouseButton(0, 0);
    EXPECT_EQ(IO_MouseButton(0), 3) << "the current button cannot be set to 0";
    IO_SetMouseButton(2, 10);
    IO_SetLastMouseButton(4, 0);
    EXPECT_EQ(IO_GetLastMouseButton(0), 3);
    IO_SetMouseButton(2, 9);
    EXPECT_EQ(IO_MouseButton(9), 2);
}

TEST_F(InputTest, KeyboardCheckAnyAndNone) {
    EXPECT_TRUE(IO_KeyboardCheck(0));
    EXPECT_FALSE(IO_KeyboardCheck(1));
    IO_OnKeyDown(0x20, false);
    IO_Update();
    EXPECT_FALSE(IO_KeyboardCheck(0));
    EXPECT_TRUE(IO_KeyboardCheck(1));
    EXPECT_TRUE(IO_KeyboardCheck(0x20));
}

TEST_F(InputTest, TheKeyMapRenamesKeysOnTheirWayIn) {
    IO_SetKeyMap(KEY_A, KEY_B);
    IO_SetKeyMap(KEY_C, 400);  // maps the key out of range: it is dropped
    IO_SetKeyMap(300, KEY_A);  // ignored
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    EXPECT_EQ(IO_GetKeyMap(KEY_A), KEY_B);
    IO_OnKeyDown(KEY_A, false);
    IO_OnKeyDown(KEY_C, false);
    IO_OnKeyDown(300, false);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(KEY_B));
    EXPECT_FALSE(IO_KeyDown(KEY_A));
    EXPECT_FALSE(IO_KeyDown(KEY_C));
    EXPECT_EQ(IO_GetLastKey(), KEY_B);
    IO_OnKeyUp(KEY_A);
    IO_Update();
    EXPECT_TRUE(IO_KeyReleased(KEY_B));
    IO_ResetKeyMap();
    EXPECT_EQ(IO_GetKeyMap(KEY_A), KEY_A);
}

TEST_F(InputTest, ClearingForgetsEverythingOfBothStates) {
    IO_OnKeyDown(KEY_A, false);
    IO_OnMouseDown(1, 1, 1);
    IO_OnChar('q');
    IO_Update();
    IO_OnKeyDown(KEY_B, false);  // still waiting in the event state
    IO_OnMouseDown(2, 1, 1);
    IO_Clear();
    EXPECT_FALSE(IO_KeyDown(KEY_A));
    EXPECT_EQ(IO_MouseButton(0), 0);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(KEY_B));
    EXPECT_FALSE(IO_KeyPressed(KEY_B));
    EXPECT_FALSE(IO_MouseButtonDown(2, 0));
    EXPECT_EQ(IO_GetLastKey(), 0);
    EXPECT_STREQ(IO_GetKeyboardString(), "");

    IO_OnKeyDown(KEY_A, false);
    IO_OnMouseDown(1, 1, 1);
    IO_Update();
    IO_ClearKey(KEY_A);
    IO_ClearMouseButton(1, 0);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(KEY_A)) << "cleared in the event state too";
    EXPECT_FALSE(IO_MouseButtonDown(1, 0));
}

TEST_F(InputTest, MousePositionReachesTheStepAndPointerSlot) {
    IO_OnMouseMove(40, 30);
    EXPECT_EQ(IO_GetMouseX(0), 0);
    IO_Update();
    EXPECT_EQ(IO_GetMouseX(0), 40);
    EXPECT_EQ(IO_GetMouseY(0), 30);
    EXPECT_EQ(IO_GetRawMouseX(), 40);
    IO_PointerSlot slot = IO_GetPointerSlot(false, 0);
    EXPECT_EQ(slot.x, 40);
    EXPECT_EQ(slot.state, 0u);

    IO_OnMouseDown(1, 7, 8);
    slot = IO_GetPointerSlot(false, 0);
    EXPECT_EQ(slot.state, IO_POINTER_DOWN);
    EXPECT_EQ(slot.x, 7);
    IO_OnMouseDown(2, 9, 9);
    EXPECT_EQ(IO_GetPointerSlot(false, 0).x, 7) << "only the left button is a pointer";
    IO_OnMouseUp(1, 11, 12);
    slot = IO_GetPointerSlot(false, 0);
    EXPECT_EQ(slot.state, 0u);
    EXPECT_EQ(slot.y, 12);
}

}  // namespace
