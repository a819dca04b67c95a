// Timing bars, frame-rate statistics and the overlay drawn on a
// display-less device, probed pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Code/Value.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Overlay.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_Text.h"
#include "Graphics/Graphics_Texture.h"
#include "Debug/Debug_Objects.h"
#include "Debug/Debug_Value.h"
#include "Buffer/Buffer_Types.h"
#include "Sound/Audio_Ogg.h"
#include "Run/Run_Timing.h"
#include "Sound/Audio_Overlay.h"
#include "Runner/Runner_Console.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"
#include "support/CapturedConsole.h"

namespace {

struct BarClock {
    static inline int64_t time = 0;
    static int64_t Now() { return time; }
    static void Sleep(int64_t micros) { time += micros; }
};
constexpr TimingClock BAR_CLOCK = {BarClock::Now, BarClock::Sleep};

class OverlayStatsTest : public testing::Test {
protected:
    void SetUp() override {
        Timing_SetClock(&BAR_CLOCK);
        BarClock::time = 0;
        Timing_Init();
        BarClock::time = 1000;
        DebugOverlay_ResetStatistics();
        m_flags = g_DebugOverlayFlags;
    }
    void TearDown() override {
        g_DebugOverlayFlags = m_flags;
        DebugOverlay_ResetStatistics();
        Timing_SetClock(nullptr);
    }
    // One scene lasting `micros`.
    static void Frame(int64_t micros) {
        DebugTimeBar_StartFrame();
        BarClock::time += micros;
        DebugOverlay_Draw();
    }
    uint32_t m_flags = 0;
};

TEST_F(OverlayStatsTest, FirstHundredAndOneFramesStayOutOfTheReport) {
    struct Case {
        int frames;
        int64_t micros;
        const char* report;
    };
    const Case cases[] = {
        {50, 20000, "2147483647, -2147483648, 30\n"},
        {101, 20000, "2147483647, -2147483648, 30\n"},
        // Frames 102 and 103 count: the average halves towards 50 twice.
        {103, 20000, "50, 50, 45\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        DebugOverlay_ResetStatistics();
        for (int i = 0; i < c.frames; ++i) Frame(c.micros);
        CapturedConsole console{g_RunnerConsole};
        DebugOverlay_PrintFPSReport();
        const std::string dashes(63, '-');
        EXPECT_EQ(console.text, dashes + "\nminFPS, maxFPS, avgFPS\n" + c.report + dashes + "\n");
    }
}

TEST_F(OverlayStatsTest, MinimumMaximumAndTruncatedAverageFollowTheFrames) {
    for (int i = 0; i < 101; ++i) Frame(10000);
    Frame(40000);  // 25 fps: average (30 + 25) / 2 = 27
    Frame(8000);   // 125 fps: average (27 + 125) / 2 = 76
    Frame(30000);  // 33.3 fps: average (76 + 33) / 2 = 54 (54.5 truncated)
    EXPECT_EQ(g_FrameStatistics.minFPS, 25);
    EXPECT_EQ(g_FrameStatistics.maxFPS, 125);
    EXPECT_EQ(g_FrameStatistics.avgFPS, 54);
    EXPECT_EQ(g_FrameStatistics.drawFrames, 104);
}

TEST_F(OverlayStatsTest, RealFrameRateChangesWithEveryBitClear) {
    g_DebugOverlayFlags = 0;
    Frame(50000);
    EXPECT_FLOAT_EQ(g_FrameStatistics.fpsReal, 20.0f);
    Frame(16000);
    EXPECT_FLOAT_EQ(g_FrameStatistics.fpsReal, 62.5f);
    DynValue value{};
    ASSERT_TRUE(Get_fps_real(nullptr, 0, &value));
    EXPECT_DOUBLE_EQ(value.real, 62.5);
    g_FrameStatistics.lastPresent = 4000;  // the present counts as frame time
    Frame(16000);
    EXPECT_FLOAT_EQ(g_FrameStatistics.fpsReal, 50.0f);
}

TEST_F(OverlayStatsTest, BarsNestAndCloseInnermostFirst) {
    DebugTimeBar_StartFrame();
    BarClock::time += 100;
    DebugTimeBar_Begin(TIMEBAR_UPDATE, "Update");
    BarClock::time += 100;
    DebugTimeBar_Begin(TIMEBAR_TEXT, "Text");
    BarClock::time += 50;
    DebugTimeBar_End();
    BarClock::time += 25;
    DebugTimeBar_End();
    BarClock::time += 25;
    DebugTimeBar_End();  // Total
    DebugTimeBar_End();  // nothing left open
    ASSERT_EQ(DebugTimeBar_Count(), 3);
    struct Expected {
        const char* label;
        int64_t start, end;
    };
    const Expected expected[] = {{"Total", 1000, 1300}, {"Update", 1100, 1275}, {"Text", 1200, 1250}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(DebugTimeBar_At(i).label, expected[i].label);
        EXPECT_EQ(DebugTimeBar_At(i).start, expected[i].start);
        EXPECT_EQ(DebugTimeBar_At(i).end, expected[i].end);
    }
}

TEST_F(OverlayStatsTest, BarsBeyondTheLimitRecordNothingAndTheirCloseEndsTheInnermost) {
    DebugTimeBar_StartFrame();
    // Open and close bars until the array is full (Total is bar 0).
    for (int i = 1; i < TIMEBAR_MAX; ++i) {
        DebugTimeBar_Begin(TIMEBAR_UPDATE, "Update");
        DebugTimeBar_End();
    }
    ASSERT_EQ(DebugTimeBar_Count(), TIMEBAR_MAX);
    BarClock::time += 500;
    DebugTimeBar_Begin(TIMEBAR_DRAW, "Draw");
    EXPECT_EQ(DebugTimeBar_Count(), TIMEBAR_MAX);
    DebugTimeBar_End();  // closes Total, the innermost recorded bar
    EXPECT_EQ(DebugTimeBar_At(0).end, 1500);
}

TEST_F(OverlayStatsTest, BeginWithoutAStartedFrameStartsTheBars) {
    DebugOverlay_Reset();
    BarClock::time = 7000;
    DebugTimeBar_Begin(TIMEBAR_WAIT, "TimingWait");
    ASSERT_EQ(DebugTimeBar_Count(), 2);
    EXPECT_STREQ(DebugTimeBar_At(0).label, "Total");
    EXPECT_EQ(DebugTimeBar_FrameStart(), 7000);
}

// Drawing on the runner's display-less device.
class OverlayDrawTest : public OverlayStatsTest {
protected:
    static constexpr int W = 64, H = 48;
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }

    static void StartScene() {
        GR_D3D_StartFrame();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }
    static void EndScene() { GR_D3D_FinishFrame(false); }
    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }
    // A frame of 50 ms (three quarters of the bar scale), with a "Draw" bar
    // over its second quarter.
    static void DrawBarsFrame() {
        StartScene();
        DebugTimeBar_StartFrame();
        BarClock::time += 16667;
        DebugTimeBar_Begin(TIMEBAR_DRAW, "Draw");
        BarClock::time += 16667;
        DebugTimeBar_End();
        BarClock::time += 16666;
        DebugOverlay_Draw();
    }
};

TEST_F(OverlayDrawTest, TimingBarsSpanTheirTimesInExchangedColours) {
    g_DebugOverlayFlags = OVERLAY_FPS;
    DrawBarsFrame();
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {8, 18, 0x800000},   // Total: 0xff000080 drawn with red and blue exchanged
        {24, 18, 0xffff00},  // Draw over Total
        {40, 18, 0x800000},
        {56, 18, 0x000000},  // past the frame's end (x 48)
        {8, 25, 0x000000},   // below the bars
    };
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The quarter lines are drawn over the bars.
    const bool lineAt32 = Pixel(31, 18) == 0xffffff || Pixel(32, 18) == 0xffffff;
    EXPECT_TRUE(lineAt32);
    EndScene();
}

TEST_F(OverlayDrawTest, NoBarsWhileTheDebuggerHoldsTheGame) {
    g_DebugOverlayFlags = OVERLAY_FPS;
    Debug_State().paused = true;
    DrawBarsFrame();
    Debug_State().paused = false;
    for (int x : {8, 24, 40}) EXPECT_EQ(Pixel(x, 18), 0x000000u) << x;
    EndScene();
}

TEST_F(OverlayDrawTest, WithTheFrameRateBitClearNothingIsDrawn) {
    g_DebugOverlayFlags = OVERLAY_AUDIO;
    DrawBarsFrame();
    for (int x : {8, 24, 32, 40})
        for (int y : {9, 15}) EXPECT_EQ(Pixel(x, y), 0x000000u) << x << "," << y;
    EndScene();
}

TEST_F(OverlayDrawTest, RectangleTakesTheColourAsGiven) {
    StartScene();
    DebugOverlay_BeginDraw();
    Debug_DrawRect(10, 20, 12, 6, 0xff123456u);
    DebugOverlay_EndDraw();
    EXPECT_EQ(Pixel(15, 22), 0x123456u);
    EXPECT_EQ(Pixel(15, 28), 0x000000u);
    EXPECT_EQ(Pixel(8, 22), 0x000000u);
    EndScene();
}

TEST_F(OverlayDrawTest, DrawingRestoresTheMatricesAndStates) {
    StartScene();
    Matrix viewBefore, projectionBefore;
    GR_D3D_GetMatrix(MATRIX_VIEW, &viewBefore);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projectionBefore);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 2);
    DebugOverlay_BeginDraw();
    Debug_DrawRect(0, 0, 4, 4, 0xffffffffu);
    DebugOverlay_EndDraw();
    Matrix view, projection;
    GR_D3D_GetMatrix(MATRIX_VIEW, &view);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
    EXPECT_EQ(0, std::memcmp(&view, &viewBefore, sizeof view));
    EXPECT_EQ(0, std::memcmp(&projection, &projectionBefore, sizeof projection));
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_CULLMODE), 2u);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 0);
    EndScene();
}

TEST_F(OverlayDrawTest, TextAdvancesByGlyphsSpacesAndTabStops) {
    const float a = float(Debug_TextWidth("A", 1));
    const float space = float(Debug_TextWidth(" ", 1));
    ASSERT_GT(a, 0.0f);
    ASSERT_GT(space, 0.0f);
    struct Case {
        float x;
        const char* text;
        float width;
    };
    const Case cases[] = {
        {10, "\tA", 64 - 10 + a},   // a tab moves to the next multiple of 64
        {64, "\tA", a},             // a multiple stays
        {10.7f, "A A", 2 * a + space},   // starts at the truncated position
        {0, "A\x01\x7f", 2 * a},     // 127 has a glyph; 1 draws nothing
        {0, "AAAA", a * 4},
    };
    StartScene();
    DebugOverlay_BeginDraw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = Debug_DrawText(c.x, 0, 1, 1, 0xffffffffu, c.text, 100);
        if (std::string(c.text) == "A\x01\x7f")
            EXPECT_EQ(width, a + float(Debug_TextWidth("\x7f", 1)));
        else
            EXPECT_FLOAT_EQ(width, c.width);
    }
    EXPECT_FLOAT_EQ(Debug_DrawText(0, 0, 1, 1, 0xffffffffu, "AAAA", 2), 2 * a);
    // Spaces, tabs and characters without a glyph give their vertices back.
    GR_Batch_Flush();
    const int32_t before = GR_Batch_Statistics().triangles;
    Debug_DrawText(0, 0, 1, 1, 0xffffffffu, "Hi there\t!\x02", 100);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Statistics().triangles - before, 8 * 2);
    DebugOverlay_EndDraw();
    EndScene();
}

TEST_F(OverlayDrawTest, TextLightsPixelsOnlyInsideItsGlyphs) {
    StartScene();
    DebugOverlay_BeginDraw();
    const float width = Debug_Print(20, 20, 0xff00ff00u, "%s", "@@");
    DebugOverlay_EndDraw();
    const int right = 20 + int(width), bottom = 20 + Debug_LineHeight() - 2;
    int lit = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t p = Pixel(x, y);
            const bool inside = x >= 20 && x < right && y >= 20 && y < bottom;
            if (p == 0) continue;
            if (inside) {
                ++lit;
                EXPECT_EQ(p & 0xff00ffu, 0u) << "green only, at " << x << "," << y;
            } else {
                ++outside;
            }
        }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(outside, 0);
    EndScene();
}

TEST_F(OverlayDrawTest, FrameRateLineShowsOnlyWithItsBit) {
    for (uint32_t flags : {0u, OVERLAY_FPS}) {
        SCOPED_TRACE(flags);
        g_DebugOverlayFlags = flags;
        StartScene();
        DebugTimeBar_StartFrame();
        BarClock::time += 16667;  // 60 fps
        DebugOverlay_Draw();
        int lit = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 40; ++x) lit += Pixel(x, y) == 0xffffff;
        if (flags) {
            EXPECT_GT(lit, 10);
            EXPECT_EQ(int(g_FrameStatistics.fpsReal), 59);
        } else {
            EXPECT_EQ(lit, 0);
        }
        EndScene();
    }
}

// A tap in the middle of grid cell (column, row) of the 64 x 48 window.
void TapCell(int column, int row) { DebugOverlay_Tap(column * 64 / 10 + 3, row * 48 / 10 + 2); }

TEST_F(OverlayDrawTest, HiddenGesturesOpenTheRunnerBarAndItsMenu) {
    const int bar[7][2] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}, {9, 9}, {0, 0}};
    const int menu[8][2] = {{0, 9}, {9, 9}, {9, 5}, {0, 5}, {0, 9}, {9, 5}, {0, 5}, {9, 9}};
    g_DebugOverlayFlags = 0;
    DebugOverlay_ResetStatistics();
    for (int i = 0; i < 6; ++i) TapCell(bar[i][0], bar[i][1]);
    EXPECT_EQ(g_DebugOverlayFlags, 0u);
    DebugOverlay_Tap(-50, 10);  // off the grid: ignored, progress kept
    TapCell(1, 1);              // within the tolerance of the last point
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_RUNNER_BAR);

    // A wrong tap starts the menu sequence over.
    for (int i = 0; i < 4; ++i) TapCell(menu[i][0], menu[i][1]);
    TapCell(5, 0);
    for (int i = 4; i < 8; ++i) TapCell(menu[i][0], menu[i][1]);
    EXPECT_EQ(g_DebugOverlayFlags & OVERLAY_MENU, 0u);
    for (int i = 0; i < 8; ++i) TapCell(menu[i][0], menu[i][1]);
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_RUNNER_BAR | OVERLAY_MENU);
}

TEST_F(OverlayDrawTest, MenuSwitchesAndCloseActOnTheirBoxes) {
    struct Case {
        int x, y;
        uint32_t before, after;
    };
    const uint32_t open = OVERLAY_RUNNER_BAR | OVERLAY_MENU;
    const Case cases[] = {
        {11, 11, open, open | OVERLAY_FPS},                  // FPS box
        {73, 25, open | OVERLAY_FPS, open},                  // its far corner
        {74, 25, open, open},                                // just outside
        {11, 31, open, open | OVERLAY_AUDIO},                // AUDIO box
        {10, 31, open | OVERLAY_AUDIO, open | OVERLAY_AUDIO},  // x 10 is outside
        {20, 85, open | OVERLAY_FPS, OVERLAY_FPS},           // CLOSE: bar and menu go
        {47, 95, OVERLAY_RUNNER_BAR, 0},                     // CLOSE while the menu is shut
        {48, 85, open, open},                                // right of CLOSE
        {20, 80, open, open},                                // above CLOSE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g_DebugOverlayFlags = c.before;
        DebugOverlay_Tap(c.x, c.y);
        EXPECT_EQ(g_DebugOverlayFlags, c.after);
    }
}

TEST_F(OverlayDrawTest, RunnerBarDarkensTheTopOfTheWindow) {
    g_DebugOverlayFlags = OVERLAY_RUNNER_BAR;
    StartScene();
    GR_D3D_Clear(0xFFFFFFFFu, 1.0f, 0, 7);
    DebugTimeBar_StartFrame();
    BarClock::time += 16667;
    DebugOverlay_Draw();
    // 0xc0 black over white: a quarter of the white remains.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{60, 30}}) {
        const uint32_t p = Pixel(x, y);
        EXPECT_EQ(p, (p & 0xff) * 0x010101u) << x << "," << y;
        EXPECT_LT(p & 0xff, 0x50u) << x << "," << y;
        EXPECT_GT(p & 0xff, 0x30u) << x << "," << y;
    }
    EndScene();
}

}  // namespace

namespace {

TEST_F(OverlayStatsTest, AudioDebugReplacesTheWholeFlagWord) {
    struct Case {
        uint32_t before;
        bool on;
        uint32_t after;
    };
    const Case cases[] = {
        {OVERLAY_FPS | OVERLAY_AUDIO, false, 0},  // hides the frame-rate line too
        {OVERLAY_FPS, true, OVERLAY_AUDIO},
        {OVERLAY_RUNNER_BAR | OVERLAY_MENU, true, OVERLAY_AUDIO},
    };
    for (const Case& c : cases) {
        g_DebugOverlayFlags = c.before;
        DynValue args[1];
        Value_SetReal(&args[0], c.on ? 1.0 : 0.0);
        DynValue result{};
        F_AudioDebug(&result, nullptr, nullptr, 1, args);
        EXPECT_EQ(g_DebugOverlayFlags, c.after) << c.before << " " << c.on;
    }
}

}  // namespace

namespace {

TEST_F(OverlayDrawTest, RendererCountsOfTheFrameFeedTheFrameRateLine) {
    const int32_t a = GR_Texture_CreateEmpty(4, 4, false, false, 0);
    const int32_t b = GR_Texture_CreateEmpty(4, 4, false, false, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    struct Case {
        int binds;
        int draws;
    };
    for (const Case c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.binds);
        StartScene();
        GR_D3D_SetTexture(0, nullptr);
        DebugTimeBar_StartFrame();
        for (int i = 0; i < c.binds; ++i) GR_D3D_SetTexture(0, GR_Texture_Get(i % 2 ? b : a));
        if (c.draws > 0) {
            DebugOverlay_BeginDraw();
            for (int i = 0; i < c.draws; ++i) {
                Debug_DrawRect(0, 0, 2, 2, 0xffffffffu);
                GR_Batch_Flush();
            }
            DebugOverlay_EndDraw();
        }
        DebugOverlay_Draw();
        // Beginning the overlay's drawing binds its font: one change more.
        EXPECT_EQ(g_FrameStatistics.textureChanges, c.binds + (c.draws > 0 ? 1 : 0));
        EXPECT_EQ(g_FrameStatistics.drawCalls, c.draws);
        EndScene();
    }
    GR_D3D_SetTexture(0, nullptr);
    GR_Texture_Free(a);
    GR_Texture_Free(b);
}

TEST_F(OverlayDrawTest, EveryTextDrawIsATextBar) {
    StartScene();
    DebugTimeBar_StartFrame();
    GR_Text_Draw(0, 0, "one", -1, -1);
    GR_Text_Draw_Transformed(0, 0, "two", -1, -1, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(DebugTimeBar_Count(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_STREQ(DebugTimeBar_At(i).label, "Text");
        EXPECT_EQ(DebugTimeBar_At(i).colour, TIMEBAR_TEXT);
    }
    DebugOverlay_Draw();
    EndScene();
}

TEST_F(OverlayDrawTest, SyncGroupViewNamesTheMissingGroupOnly) {
    auto trianglesOf = [](int32_t selected) {
        g_OggAudio.SetSyncDebug(selected);
        DebugOverlay_BeginDraw();
        GR_Batch_Flush();
        const int32_t before = GR_Batch_Statistics().triangles;
        Audio_DrawSyncDebug();
        GR_Batch_Flush();
        const int32_t drawn = GR_Batch_Statistics().triangles - before;
        DebugOverlay_EndDraw();
        return drawn;
    };
    StartScene();
    EXPECT_EQ(trianglesOf(-1), 0) << "no group chosen: nothing";
    // A chosen index naming no group: only the count line, outlined (five
    // draws of two triangles per glyph).
    std::string line = "AudioSyncCount" + std::to_string(g_OggAudio.SyncGroupSlots());
    EXPECT_EQ(trianglesOf(g_OggAudio.SyncGroupSlots() + 3), int32_t(line.size()) * 2 * 5);
    g_OggAudio.SetSyncDebug(-1);
    EndScene();
}

TEST_F(OverlayDrawTest, DebuggerImagesAreReadBackByTextureOrSurface) {
    const int32_t texture = GR_Texture_CreateEmpty(2, 2, false, false, 0);
    ASSERT_GE(texture, 0);
    const uint8_t pixels[16] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    GR_D3D_WriteTextureRegion(pixels, GR_Texture_Get(texture), 0, 0, 2, 2);
    Buffer_Standard out(64, buffer_grow, 1);
    Debug_WriteImage(&out, texture, true);
    Debug_WriteImage(&out, texture + 1000, true);
    Debug_WriteImage(&out, 123456, false);
    std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetPosition());
    std::vector<int32_t> head(5);
    ASSERT_EQ(bytes.size(), 20u + 16u + 4u + 4u);
    std::memcpy(head.data(), bytes.data(), 20);
    EXPECT_EQ(head, (std::vector<int32_t>{texture, -1, 2, 2, 16}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.begin() + 36), std::vector<uint8_t>(pixels, pixels + 16));
    int32_t missing[2];
    std::memcpy(missing, bytes.data() + 36, 8);
    EXPECT_EQ(missing[0], -1) << "no texture of that id";
    EXPECT_EQ(missing[1], -1) << "no surface of that id";
    GR_Texture_Free(texture);
}

}  // namespace
