#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "InputFixture.h"
#include "Run/Run_State.h"
#include "support/BuiltinCall.h"

namespace {

constexpr int32_t VK_NUMLOCK = 0x90;

// Input arriving as the window's events, through the window's handlers.
class InputWindowTest : public InputTest {
protected:
    static void SetUpTestSuite() {
        GR_GraphicsEnabled = true;
        GR_Window_Create(64, 48);
        GR_GraphicsEnabled = false;
        int32_t id = -1;
        if (!Code_Function_Find("keyboard_check", &id)) InitInteractionFunctions();
    }
    static void TearDownTestSuite() { GR_Window_Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(g_Window.created);
        GR_Window_ProcessMessages();
        InputTest::SetUp();
        IO_InstallWindowHandlers();
        Run_Running = 1;
    }
    void TearDown() override {
        g_WindowInput = {};
        InputTest::TearDown();
    }

    static void Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode) {
        SDL_Event e = {};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        SDL_PushEvent(&e);
    }
    static void Text(const char* utf8) {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    static void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e = {};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    double Real(const char* name, std::vector<DynValue> args = {}) {
        DynValue v = m_calls.Call(name, std::move(args));
        return Value_Kind(&v) == VALUE_REAL ? v.real : -999.0;
    }

    BuiltinCallKeeper m_calls;
};

TEST_F(InputWindowTest, KeysFromTheWindowLatchIntoTheNextStep) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
    Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyReleased('A'));
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_TRUE(IO_KeyDown(0x10)) << "generic shift";
    EXPECT_TRUE(IO_KeyDown(0xA0)) << "and its side";
    EXPECT_EQ(IO_GetCurrentKey(), 0xA0);
    EXPECT_TRUE(IO_DirectKeyDown(0x10));
    EXPECT_FALSE(IO_DirectKeyDown('A'));
}

TEST_F(InputWindowTest, TypedTextStaysValidUtf8) {
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"h\xC3\xA9", "h\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD"},  // beyond 16 bits
        {"a\xF0\x90\x80\x88" "b", "a\xEF\xBF\xBD" "b"},  // U+10008: no backspace
    };
    for (const auto& c : cases) {
        SetUp();
        Text(c.typed);
        GR_Window_ProcessMessages();
        IO_Update();
        EXPECT_STREQ(IO_GetKeyboardString(), c.expected) << c.typed;
    }
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "a\xEF\xBF\xBD");
}

TEST_F(InputWindowTest, MouseButtonsFromTheWindow) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 34);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 34);
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonPressed(1, 0));
    EXPECT_TRUE(IO_MouseButtonDown(2, 0));
    EXPECT_EQ(IO_MouseButton(0), 2);
    EXPECT_TRUE(IO_DirectKeyDown(0x01));
    EXPECT_TRUE(IO_DirectKeyDown(0x02));
    IO_PointerSlot slot = IO_GetPointerSlot(false, 0);
    EXPECT_EQ(slot.state, IO_POINTER_DOWN);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 34);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 12, 34);
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonReleased(2, 0));
    EXPECT_FALSE(IO_DirectKeyDown(0x01));
}

TEST_F(InputWindowTest, SynthesizedKeysArriveThroughTheGamesOwnQueue) {
    m_calls.Call("keyboard_key_press", {Value_Real(0x4B)});
    EXPECT_EQ(Real("keyboard_check_direct", {Value_Real(0x4B)}), 0) << "not before the messages are read";
    GR_Window_ProcessMessages();
    EXPECT_EQ(Real("keyboard_check_direct", {Value_Real(0x4B)}), 1);
    EXPECT_EQ(Real("keyboard_check_pressed", {Value_Real(0x4B)}), 0) << "the step has not seen it yet";
    IO_Update();
    EXPECT_EQ(Real("keyboard_check_pressed", {Value_Real(0x4B)}), 1);
    m_calls.Call("keyboard_key_release", {Value_Real(0x4B + 256)});  // one byte of key code
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_EQ(Real("keyboard_check_released", {Value_Real(0x4B)}), 1);
    EXPECT_EQ(Real("keyboard_check_direct", {Value_Real(0x4B)}), 0);
    EXPECT_EQ(Real("keyboard_check_direct", {Value_Real(999)}), 0);

    m_calls.Call("keyboard_key_press", {Value_Real(0x0D)});
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_EQ(IO_GetLastChar(), 0x0D) << "Enter also arrives as its character";
}

TEST_F(InputWindowTest, NumLockFollowsItsSynthesizedPresses) {
    bool before = Real("keyboard_get_numlock") == 1;
    m_calls.Call("keyboard_set_numlock", {Value_Real(before ? 0 : 1)});
    GR_Window_ProcessMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), before ? 0 : 1);
    EXPECT_FALSE(IO_DirectKeyDown(VK_NUMLOCK)) << "pressed and released";
    m_calls.Call("keyboard_set_numlock", {Value_Real(before ? 0 : 1)});
    GR_Window_ProcessMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), before ? 0 : 1) << "already in that state: no press";

    m_calls.Call("keyboard_key_press", {Value_Real(VK_NUMLOCK)});
    GR_Window_ProcessMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), 0) << "not while the key is held";
    m_calls.Call("keyboard_key_release", {Value_Real(VK_NUMLOCK)});
    GR_Window_ProcessMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), before ? 1 : 0);
}

TEST_F(InputWindowTest, WaitsEndAtTheNextPress) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q);
    GR_Window_ProcessMessages();
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 'Q');
    Key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_q);
    Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q);  // the same key again
    m_calls.Call("keyboard_wait", {});
    EXPECT_EQ(g_IOEvent.lastKey, 'Q');
    EXPECT_EQ(IO_GetLastKey(), 0) << "the step state waits for the next update";

    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1);
    m_calls.Call("mouse_wait", {});
    EXPECT_EQ(g_IOEvent.mouseLast, 3);

    Run_Running = 0;
    m_calls.Call("keyboard_wait", {});  // a run being stopped does not wait
    SUCCEED();
}

}  // namespace
