#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "host/window/Window.h"
#include "host/window/Window_Keys.h"

namespace {

TEST(WindowKeys, SdlKeysBecomeDesktopKeyCodes) {
    const struct {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        unsigned modifiers;
        int virtualKey, scanCode;
        bool extended;
    } cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 0, 0x41, 0x1E, false},
        {SDL_SCANCODE_Q, SDLK_a, 0, 0x41, 0x10, false},  // a layout that puts A where Q is
        {SDL_SCANCODE_7, SDLK_7, 0, 0x37, 0x08, false},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 0x10, 0x2A, false},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 0x10, 0x36, false},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 0x11, 0x1D, false},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 0x11, 0x1D, true},
        {SDL_SCANCODE_LALT, SDLK_LALT, 0, 0x12, 0x38, false},
        {SDL_SCANCODE_RALT, SDLK_RALT, 0, 0x12, 0x38, true},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0x25, 0x4B, true},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, 0x64, 0x4B, false},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, 0, 0x25, 0x4B, false},  // Num Lock off: the cursor key
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 0x0D, 0x1C, true},
        {SDL_SCANCODE_F12, SDLK_F12, 0, 0x7B, 0x58, false},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 0xBA, 0x27, false},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x1B, 0x01, false},
    };
    for (const auto& c : cases) {
        window::KeyEvent key = {};
        ASSERT_TRUE(window::detail::TranslateKey(c.scancode, c.keycode, c.modifiers, &key)) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key.virtualKey, c.virtualKey) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key.scanCode, c.scanCode) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key.extended, c.extended) << SDL_GetScancodeName(c.scancode);
    }
    window::KeyEvent key = {};
    EXPECT_FALSE(window::detail::TranslateKey(SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT, 0, &key));
}

struct Recorded {
    std::vector<int> downs, ups;
    std::vector<uint32_t> characters;
    std::vector<int> extended;
    int closes = 0;
    int resizes = 0;
};
Recorded g_Recorded;

class WindowEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(window::Create("events", 64, 48, window::FLAG_HIDDEN, nullptr)); }
    static void TearDownTestSuite() { window::Destroy(); }
    void SetUp() override {
        g_Recorded = {};
        window::Handlers h = {};
        h.keyDown = [](const window::KeyEvent& k) {
            g_Recorded.downs.push_back(k.virtualKey);
            g_Recorded.extended.push_back(k.extended);
        };
        h.keyUp = [](const window::KeyEvent& k) { g_Recorded.ups.push_back(k.virtualKey); };
        h.character = [](uint32_t c) { g_Recorded.characters.push_back(c); };
        h.closeRequested = [] { ++g_Recorded.closes; };
        h.resized = [](int, int) { ++g_Recorded.resizes; };
        window::SetHandlers(h);
        window::PumpEvents();
        g_Recorded = {};
    }
    static void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers = 0) {
        SDL_Event e = {};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        e.key.keysym.mod = modifiers;
        SDL_PushEvent(&e);
    }
    static void PushText(const char* text) {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowEvents, DisplayLessWindowIsActiveAndVisible) {
    EXPECT_TRUE(window::IsOffscreen());
    EXPECT_TRUE(window::IsActive());
    EXPECT_TRUE(window::IsVisible()) << "made hidden, yet shown to the game";
    window::Hide();
    EXPECT_FALSE(window::IsVisible());
    window::Show();
    EXPECT_TRUE(window::IsVisible());
    int w = 0, h = 0;
    window::GetClientSize(&w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_GT(window::GetScreenBitsPerPixel(), 0);
}

TEST_F(WindowEvents, KeysAndTextReachTheHandlers) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, SDLK_RCTRL);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RCTRL, SDLK_RCTRL);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);  // Alt+Enter makes no character
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT);       // no code: dropped
    PushText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    PushText("\xC3(z");  // a broken sequence loses only its lead byte
    window::PumpEvents();
    EXPECT_EQ(g_Recorded.downs, (std::vector<int>{0x11, 0x08, 0x0D}));
    EXPECT_EQ(g_Recorded.extended, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(g_Recorded.ups, (std::vector<int>{0x11}));
    EXPECT_EQ(g_Recorded.characters, (std::vector<uint32_t>{8, 'a', 0xE9, 0x20AC, 0x1F600, '(', 'z'}));
}

TEST_F(WindowEvents, CloseAndResizeAreReported) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 80;
    e.window.data2 = 60;
    SDL_PushEvent(&e);
    window::PumpEvents();
    EXPECT_EQ(g_Recorded.closes, 1);
    EXPECT_EQ(g_Recorded.resizes, 1);
}

}  // namespace
