// Where the application surface lands in the window, mapping between room
// and window through the views' mouse records, and saving the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "Function/Function_Window.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Function/Function_Registration.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_Options.h"
#include "Run/Run_FrameTick.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"
#include "runner/Graphics/BuiltinCalls.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

TEST(AppSurfaceRectangle, LetterboxKeepsTheSurfaceAspect) {
    struct Case {
        const char* what;
        int32_t surfaceWidth, surfaceHeight, width, height;
        bool keep;
        int32_t left, top, right, bottom;
    } cases[] = {
        {"a wider window gets bars left and right", 640, 480, 1000, 600, true, 100, 0, 900, 600},
        {"a taller window gets bars above and below", 640, 480, 640, 680, true, 0, 100, 640, 580},
        {"the same aspect fills the window", 320, 240, 640, 480, true, 0, 0, 640, 480},
        {"without keeping the aspect the whole window", 640, 480, 1000, 600, false, 0, 0, 1000, 600},
        {"no surface size yet: the whole window", 0, 0, 800, 600, true, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        int32_t rect[4];
        AppSurface_Letterbox(c.surfaceWidth, c.surfaceHeight, c.width, c.height, c.keep, rect);
        EXPECT_EQ(rect[0], c.left) << c.what;
        EXPECT_EQ(rect[1], c.top) << c.what;
        EXPECT_EQ(rect[2], c.right) << c.what;
        EXPECT_EQ(rect[3], c.bottom) << c.what;
    }
}

class ViewMouseMapping : public testing::Test {
protected:
    void SetUp() override { GR_Views_ResetMouseMaps(); }
    void TearDown() override { GR_Views_ResetMouseMaps(); }
};

TEST_F(ViewMouseMapping, RoomToWindowAndBackThroughAView) {
    // Port (0, 0, 640, 480) showing view (100, 50, 320, 240): twice the size.
    GR_Views_SetMouseMap(0, 0, 0, 640, 480, 100, 50, 320, 240, 0, -1, -1);
    struct Case {
        float roomX, roomY;
        int32_t windowX, windowY;
    } cases[] = {{100, 50, 0, 0}, {110, 60, 20, 20}, {260, 170, 320, 240}, {420, 290, 640, 480}};
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        GR_Window_MapFromView(0, c.roomX, c.roomY, &x, &y);
        EXPECT_EQ(x, c.windowX);
        EXPECT_EQ(y, c.windowY);
        ASSERT_TRUE(ViewMouseMap_PortToRoom(g_ViewMouseMaps[0], float(c.windowX), float(c.windowY), &x, &y));
        EXPECT_EQ(x, int32_t(c.roomX));
        EXPECT_EQ(y, int32_t(c.roomY));
    }
}

TEST_F(ViewMouseMapping, ARotatedViewTurnsAboutItsCentre) {
    GR_Views_SetMouseMap(1, 0, 0, 200, 200, 0, 0, 200, 200, 90, -1, -1);
    int32_t x = 0, y = 0;
    // The centre stays put.
    GR_Window_MapFromView(1, 100, 100, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    // A point right of the centre turns a quarter, and maps back.
    GR_Window_MapFromView(1, 150, 100, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    int32_t rx = 0, ry = 0;
    ASSERT_TRUE(ViewMouseMap_PortToRoom(g_ViewMouseMaps[1], float(x), float(y), &rx, &ry));
    EXPECT_EQ(rx, 150);
    EXPECT_EQ(ry, 100);
}

TEST_F(ViewMouseMapping, RecordsThatCannotMapLeaveThePointAsItIs) {
    int32_t x = 0, y = 0;
    GR_Window_MapFromView(2, 10.4f, 20.6f, &x, &y);  // inactive
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 21);
    GR_Window_MapFromView(40, 5, 5, &x, &y);  // past the records
    EXPECT_EQ(x, 5);
    GR_Views_SetMouseMap(3, 0, 0, 0, 0, 0, 0, 100, 100, 0, -1, -1);
    x = y = 7;
    EXPECT_FALSE(ViewMouseMap_PortToRoom(g_ViewMouseMaps[3], 1, 1, &x, &y));
    EXPECT_EQ(x, 7);
    GR_Views_ClearMouseMap(0);
    EXPECT_FALSE(g_ViewMouseMaps[0].active);
}

constexpr int32_t W = 64;
constexpr int32_t H = 48;

class ScreenSave : public testing::Test {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        SaveArea_SetGameName("ScreenSaveTest");
        GR_D3D_StartFrame();
    }
    void TearDown() override {
        GR_D3D_FinishFrame(false);
        std::error_code ec;
        std::filesystem::remove_all(SaveArea_GetSaveRoot(), ec);
        SaveArea_Reset();
    }
    // The saved image's size and its first pixel's bytes R, G, B, A.
    static bool Load(const char* name, int32_t* width, int32_t* height, uint8_t rgba[4]) {
        size_t size = 0;
        uint8_t* bytes = LoadSave_ReadSaveFile(name, &size);
        if (!bytes) return false;
        uint32_t* pixels = ReadPNG(bytes, size, width, height);
        MemoryManager_Free(bytes);
        if (!pixels) return false;
        std::memcpy(rgba, pixels, 4);
        PNG_Release();  // the pixels belong to the reader
        return true;
    }
    static void Save(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
        DynValue args[5];
        Value_MakeString(&args[0], name);
        args[1] = Value_Real(x);
        args[2] = Value_Real(y);
        args[3] = Value_Real(w);
        args[4] = Value_Real(h);
        DynValue result = Value_Undefined();
        F_ScreenSavePart(&result, nullptr, nullptr, 5, args);
        Value_Release(&args[0]);
    }
};

TEST_F(ScreenSave, PartsAreClippedAndOpaqueWithTheirOwnColours) {
    GR_D3D_Clear(0x80336699u, 1.0f, 0, 1);  // half transparent, red 0x33, green 0x66, blue 0x99
    struct Case {
        const char* what;
        int32_t x, y, w, h;
        int32_t width, height;  // 0: no file
    } cases[] = {
        {"inside", 2, 3, 10, 5, 10, 5},
        {"a negative x shortens the width", -10, 0, 50, 4, 40, 4},
        {"cut at the right and bottom edges", 60, 40, 30, 30, 4, 8},
        {"nothing left", -20, 0, 10, 10, 0, 0},
        {"outside", W, 0, 5, 5, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "shot" + std::to_string(n++) + ".png";
        Save(name.c_str(), c.x, c.y, c.w, c.h);
        int32_t width = 0, height = 0;
        uint8_t rgba[4] = {};
        const bool saved = Load(name.c_str(), &width, &height, rgba);
        EXPECT_EQ(saved, c.width > 0) << c.what;
        if (!saved) continue;
        EXPECT_EQ(width, c.width) << c.what;
        EXPECT_EQ(height, c.height) << c.what;
        EXPECT_EQ(rgba[0], 0x33) << c.what;
        EXPECT_EQ(rgba[1], 0x66) << c.what;
        EXPECT_EQ(rgba[2], 0x99) << c.what;
        EXPECT_EQ(rgba[3], 0xFF) << c.what;
    }
}

}  // namespace

namespace {

TEST(WindowCentre, HalvesTheSpareDesktopRoomWithIntegerDivision) {
    struct Case {
        const char* what;
        int32_t desktopWidth, desktopHeight, width, height, x, y;
    } cases[] = {
        {"even room", 1920, 1080, 640, 480, 640, 300},
        {"odd room rounds towards zero", 1921, 1081, 640, 480, 640, 300},
        {"a window as large as the desktop", 800, 600, 800, 600, 0, 0},
        {"a window larger than the desktop starts off it", 800, 600, 1001, 700, -100, -50},
    };
    for (const Case& c : cases) {
        int32_t x = 1, y = 1;
        Window_CentredPosition(c.desktopWidth, c.desktopHeight, c.width, c.height, &x, &y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

class DisplayBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitGraphicFunctions();
    }
    void TearDown() override { Code_Function_Free(); }
};

TEST_F(DisplayBuiltins, ReportTheScreenAndNeverAZeroRefreshRate) {
    int width = 0, height = 0;
    window::GetScreenSize(&width, &height);
    EXPECT_EQ(Real("display_get_width", {}), width);
    EXPECT_EQ(Real("display_get_height", {}), height);
    EXPECT_EQ(Real("display_get_colordepth", {}), window::GetScreenBitsPerPixel());
    const int rate = window::GetScreenRefreshRate();
    EXPECT_EQ(Real("display_get_frequency", {}), rate > 0 ? rate : -1);
    EXPECT_EQ(Real("display_get_orientation", {}), 0);
    int mx = 0, my = 0;
    window::GetGlobalMouse(&mx, &my);
    EXPECT_EQ(Real("display_mouse_get_x", {}), mx);
    EXPECT_EQ(Real("display_mouse_get_y", {}), my);
    EXPECT_EQ(Errors(), "");
}

TEST_F(DisplayBuiltins, AlternateSyncIsStoredAndResetsTheDeviceNextFrame) {
    const bool kept = g_WindowsOptions.alternateSyncMethod;
    const int32_t countdown = g_FrameLoop.displayResetCountdown;
    for (double on : {1.0, 0.0}) {
        g_FrameLoop.displayResetCountdown = 0;
        EXPECT_EQ(Real("display_set_windows_alternate_sync", {R(on)}), 0);
        EXPECT_EQ(g_WindowsOptions.alternateSyncMethod, on != 0.0);
        EXPECT_EQ(Real("display_get_windows_alternate_sync", {}), on);
        EXPECT_EQ(g_FrameLoop.displayResetCountdown, 1);
    }
    g_WindowsOptions.alternateSyncMethod = kept;
    g_FrameLoop.displayResetCountdown = countdown;
}

TEST_F(DisplayBuiltins, MouseGettersReadTheFirstDeviceThroughTheViews) {
    GR_Views_ResetMouseMaps();
    g_IOStep.deviceMouseX[0] = 37;
    g_IOStep.deviceMouseY[0] = 21;
    EXPECT_EQ(Real("window_mouse_get_x", {}), 37);
    EXPECT_EQ(Real("window_mouse_get_y", {}), 21);
    // No record for the view: the mapping leaves the surface offsets.
    EXPECT_EQ(Real("window_view_mouse_get_x", {R(3)}), 0);
    g_IOStep.deviceMouseX[0] = g_IOStep.deviceMouseY[0] = 0;
}

}  // namespace
