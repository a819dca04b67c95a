// Display-mode setters and tests, the device reset request, the vertex
// buffer strategy, the displays' work areas and reading the screen pixel
// under a room position.
#include <gtest/gtest.h>

#include <vector>

#include "Code/ValueArray.h"
#include "DrawPassFixture.h"
#include "Function/Function_Display.h"
#include "Function/Function_Window.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "IO/LoadSave_Options.h"
#include "Run/Run_FrameTick.h"
#include "Runner/Runner_CommandLine.h"
#include "Variable/Variable_BuiltIn.h"
#include "host/window/Window.h"
#include "runner/Object/EventGame.h"

namespace {

using namespace drawpass;

class DisplayModeBuiltins : public EventGame {
protected:
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        EventGame::SetUp();
        OpenDevice();
        ASSERT_TRUE(gpu::DeviceExists());
        StartFrame();
        Boot({Object("obj", {})});
        m_method = GR_Batch_GetMethod();
        m_noVertexBuffer = g_CommandLine.noVertexBuffer;
        m_multisample = GR_Multisample;
        m_vsync = GR_VSync;
        m_countdown = g_FrameLoop.displayResetCountdown;
    }
    void TearDown() override {
        GR_Batch_SetMethod(m_method);
        g_CommandLine.noVertexBuffer = m_noVertexBuffer;
        Display_ResetVertexBufferChoice();
        GR_D3D_SetMultisample(m_multisample);
        GR_D3D_SetVSync(m_vsync);
        g_FrameLoop.displayResetCountdown = m_countdown;
        GR_Views_ResetMouseMaps();
        GR_CurrentView = 0;
        EndFrame();
        EventGame::TearDown();
    }
    static double Reals(const char* name, const std::vector<double>& reals) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        return Call(name, nullptr, nullptr, args);
    }
    static std::vector<double> RealArray(const char* name, const std::vector<double>& reals) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        DynValue result = CallValue(name, nullptr, nullptr, args);
        std::vector<double> out;
        if (Value_Kind(&result) == VALUE_ARRAY && result.arr && result.arr->rowCount > 0)
            for (int32_t i = 0; i < result.arr->rows[0].count; ++i) out.push_back(result.arr->rows[0].elements[i].real);
        Value_Release(&result);
        return out;
    }

    int32_t m_method = 0;
    bool m_noVertexBuffer = false;
    int32_t m_multisample = 0;
    bool m_vsync = false;
    int32_t m_countdown = 0;
};

TEST_F(DisplayModeBuiltins, TheVertexBufferStrategyIsChosenFromThreeAndReadBack) {
    struct Case {
        double set;
        double read;
    } cases[] = {{1, 1}, {2, 2}, {5, 2}, {-1, 2}, {0, 0}, {7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Reals("display_set_windows_vertex_buffer_method", {c.set}), 0.0);
        EXPECT_EQ(Reals("display_get_windows_vertex_buffer_method", {}), c.read) << "after setting " << c.set;
    }
    // "-novb" adds user pointers to the single buffer, which still reads 0
    // until a script picks a strategy.
    Display_ResetVertexBufferChoice();
    g_CommandLine.noVertexBuffer = true;
    GR_Batch_SetMethod(VERTEX_BUFFER_NONE);
    EXPECT_EQ(Reals("display_get_windows_vertex_buffer_method", {}), 0.0);
    Reals("display_set_windows_vertex_buffer_method", {2});
    EXPECT_EQ(Reals("display_get_windows_vertex_buffer_method", {}), 2.0);
}

TEST_F(DisplayModeBuiltins, ModeChangesSucceedOnlyForTheCurrentModeAndStillResetTheDevice) {
    const double w = GR_Display_GetWidth(), h = GR_Display_GetHeight();
    if (w <= 0 || h <= 0) GTEST_SKIP() << "no display mode to read";
    EXPECT_EQ(Reals("display_test_all", {w, h, -1, -1}), 1.0);
    EXPECT_EQ(Reals("display_test_all", {0, 0, 0, 0}), 1.0) << "values of 0 or less stay as they are";
    EXPECT_EQ(Reals("display_test_all", {w + 1, h, -1, -1}), 0.0);
    EXPECT_EQ(Reals("display_set_size", {w, h}), 1.0);
    EXPECT_EQ(Reals("display_set_size", {w + 7, h}), 0.0);
    EXPECT_EQ(Reals("display_set_all", {-1, -1, -1, -1}), 1.0);
    const double bits = GR_Display_GetColourDepth();
    if (bits > 0) {
        EXPECT_EQ(Reals("display_set_colordepth", {bits}), 1.0);
        EXPECT_EQ(Reals("display_set_colordepth", {bits == 16 ? 32.0 : 16.0}), 0.0);
    }
    EXPECT_TRUE(gpu::DeviceExists()) << "the device survives the resets";
}

TEST_F(DisplayModeBuiltins, AResetRequestTakesMultisamplingAndSyncAtTheNextFrame) {
    g_FrameLoop.displayResetCountdown = 0;
    Reals("display_reset", {4, 1});
    EXPECT_EQ(GR_Multisample, 4);
    EXPECT_TRUE(GR_VSync);
    EXPECT_EQ(g_FrameLoop.displayResetCountdown, 1);
    Reals("display_reset", {3, 0});
    EXPECT_EQ(GR_Multisample, 0) << "3 is no multisample level";
    EXPECT_FALSE(GR_VSync);
}

TEST_F(DisplayModeBuiltins, VisibleRectanglesAreCutToEachDisplaysWorkArea) {
    const int displays = window::GetDisplayCount();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (displays < 1 || !window::GetDisplayWorkArea(0, &left, &top, &right, &bottom))
        GTEST_SKIP() << "no display work area";
    const std::vector<double> inside = RealArray("window_get_visible_rects", {left - 10.0, top + 1.0, left + 20.0, top + 5.0});
    ASSERT_EQ(inside.size(), size_t(displays) * 8);
    EXPECT_EQ(inside[0], left);
    EXPECT_EQ(inside[1], top + 1.0);
    EXPECT_EQ(inside[2], left + 20.0);
    EXPECT_EQ(inside[3], top + 5.0);
    EXPECT_EQ(inside[4], left);
    EXPECT_EQ(inside[5], top);
    EXPECT_EQ(inside[6], right);
    EXPECT_EQ(inside[7], bottom);
    const std::vector<double> outside =
        RealArray("window_get_visible_rects", {right + 100.0, double(top), right + 200.0, double(bottom)});
    ASSERT_EQ(outside.size(), size_t(displays) * 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outside[size_t(i)], 0.0) << "no overlap gives zeros";
    EXPECT_EQ(outside[6], right) << "the work area is still given";
}

TEST_F(DisplayModeBuiltins, APixelIsReadUnderARoomPositionOfTheViewBeingDrawn) {
    // Window pixels (8, 4) to (12, 8) are red; the rest stays black.
    ColourRect(8, 4, 12, 8, RED);
    GR_Batch_Flush();
    // View 0 shows room (100, 50) at twice its size.
    GR_Views_SetMouseMap(0, 0, 0, float(W), float(H), 100, 50, float(W) / 2, float(H) / 2, 0, -1, -1);
    GR_CurrentView = 0;
    struct Case {
        double x, y;
        double colour;
    } cases[] = {{104, 52, 0x0000FF}, {105.5, 53.5, 0x0000FF}, {103, 52, 0}, {106, 54, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Reals("draw_getpixel", {c.x, c.y}), c.colour) << "room (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(Reals("draw_getpixel_ext", {104, 52}), double(0xFF0000FFu)) << "alpha in the top byte";
    // Without a mapping record the room position is taken as the window's.
    GR_Views_ResetMouseMaps();
    EXPECT_EQ(Reals("draw_getpixel", {8, 4}), double(0x0000FF));
}

TEST_F(DisplayModeBuiltins, DisplayAntialiasingIsTheDevicesSampleCounts) {
    DynValue out = Value_Undefined();
    ASSERT_TRUE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("display_aa"), nullptr, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, double(gpu::MultisampleMask()));
    EXPECT_NE(out.real, 0.0) << "the software device offers multisampling";
}

}  // namespace
