#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"

namespace {

std::vector<std::pair<char, int32_t>> g_Keys;  // 'd' down, 'u' up

class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GR_GraphicsEnabled = true;
        GR_Window_Create(64, 48);
        GR_GraphicsEnabled = false;
    }
    static void TearDownTestSuite() { GR_Window_Destroy(); }
    void SetUp() override {
        ASSERT_TRUE(g_Window.created);
        GR_Window_ProcessMessages();
        g_Keys.clear();
        g_WindowInput = {};
        g_WindowInput.keyDown = [](int32_t key, bool) { g_Keys.push_back({'d', key}); };
        g_WindowInput.keyUp = [](int32_t key, int32_t) { g_Keys.push_back({'u', key}); };
        g_FrameLoop.displayResetCountdown = 0;
        Run_Running = 1;
    }
    void TearDown() override { g_WindowInput = {}; }
    static void Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers = 0) {
        SDL_Event e = {};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        e.key.keysym.mod = modifiers;
        SDL_PushEvent(&e);
    }
    static void WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
};

TEST_F(MainWindow, ModifierKeysAreFollowedByTheirSide) {
    const struct {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        int32_t generic, side;
    } cases[] = {
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0x10, 0xA1}, {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x10, 0xA0},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0x11, 0xA2},   {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x11, 0xA3},
        {SDL_SCANCODE_LALT, SDLK_LALT, 0x12, 0xA4},     {SDL_SCANCODE_RALT, SDLK_RALT, 0x12, 0xA5},
    };
    for (const auto& c : cases) {
        g_Keys.clear();
        Key(SDL_KEYDOWN, c.scancode, c.keycode);
        Key(SDL_KEYUP, c.scancode, c.keycode);
        GR_Window_ProcessMessages();
        const std::vector<std::pair<char, int32_t>> expected = {{'d', c.generic}, {'d', c.side}, {'u', c.generic}, {'u', c.side}};
        EXPECT_EQ(g_Keys, expected) << SDL_GetScancodeName(c.scancode);
    }
    Key(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x);
    g_Keys.clear();
    GR_Window_ProcessMessages();
    EXPECT_EQ(g_Keys, (std::vector<std::pair<char, int32_t>>{{'d', 0x58}})) << "other keys come alone";
}

TEST_F(MainWindow, UserResizeResetsTheDeviceTenFramesLater) {
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 80);
    GR_Window_ProcessMessages();
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 10);
    EXPECT_EQ(g_DeviceSizes.requestedWidth, 100);
    EXPECT_EQ(g_DeviceSizes.requestedHeight, 80);
    EXPECT_TRUE(g_Window.positionedByUser);
}

TEST_F(MainWindow, ScriptSizeRequestsStartTheCountdown) {
    int32_t w = GR_Window_Get_Width(), h = GR_Window_Get_Height();
    GR_Window_Set_Size(w, h);
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 0) << "the size it already has";
    GR_Window_Set_Size(0, 10);
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 0);
    g_FrameLoop.displayResetCountdown = 1;
    GR_Window_Set_Size(w + 10, h);
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 1) << "an immediate reset stays immediate";
    g_FrameLoop.displayResetCountdown = 0;
    GR_Window_Set_Size(w + 10, h);
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 10);
    EXPECT_EQ(g_DeviceSizes.requestedWidth, w + 10);
}

TEST_F(MainWindow, ClosingOrAltF4StopsTheLoop) {
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    GR_Window_ProcessMessages();
    EXPECT_EQ(Run_Running, 0);
    Run_Running = 1;
    Key(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
    GR_Window_ProcessMessages();
    EXPECT_EQ(Run_Running, 0);
    EXPECT_TRUE(g_Keys.empty()) << "F4 goes to the close, not to the game";
}

TEST_F(MainWindow, CursorValuesAreKeptWhateverTheyShow) {
    for (int32_t value : {-7, 5, -20, -23, 0}) {
        GR_Window_Set_Cursor(value);
        EXPECT_EQ(GR_Window_Get_Cursor(), value);
    }
}

TEST_F(MainWindow, CaptionAndColour) {
    GR_Window_SetCaption("Cave", false);
    EXPECT_STREQ(GR_Window_GetCaption(), "Cave");
    GR_Window_SetCaption(nullptr, true);
    EXPECT_STREQ(GR_Window_GetCaption(), "");
    GR_Window_Set_Colour(0x00123456u);
    EXPECT_EQ(g_Window.colour, 0xFF123456u);
    EXPECT_EQ(GR_Window_Get_Colour(), 0x123456u);
    EXPECT_TRUE(GR_Window_IsActive());
}

}  // namespace
