#include "Debug/Debug_Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Code/Value.h"
#include "Debug/Debug_Link.h"
#include "Font/Font_Builtin.h"
#include "Graphics/Graphics_Matrix.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/GPUState.h"
#include "IO/IO_Main.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"
#include "Sound/Audio_Overlay.h"
#include "Runner/Runner_LoadState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/TexturesM.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

uint32_t& g_DebugOverlayFlags = g_CommandLine.debugOverlayFlags;
bool g_DebugOverlayLoaderMark = false;
FrameStatistics g_FrameStatistics;

namespace {

struct RendererCounters {
    int64_t textureChanges = 0;
    int32_t drawCalls = 0;
};
RendererCounters g_counterBase;

struct BarState {
    TimeBar bars[TIMEBAR_MAX];
    int32_t stack[TIMEBAR_STACK_MAX];
    int32_t count = 0;
    int32_t depth = 0;
    int64_t frameStart = 0;
    bool started = false;
};
BarState g_bars;

struct SavedDrawState {
    Matrix view, projection;
    uint32_t zenable, cullmode, lighting, fog;
};
SavedDrawState g_saved;

// Untextured geometry goes through the white texture with the textured
// layout, which every device path draws.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
    float u = 0.0f, v = 0.0f;
};

ColourVertex* AllocColoured(int32_t type, int32_t count) {
    return static_cast<ColourVertex*>(GR_Batch_AllocVerts(type, GR_D3D_WhiteTexture(), FVF_XYZ_COLOUR_UV, count));
}

// 0xAABBGGRR to the device's 0xAARRGGBB.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xff00ff00u) | ((c & 0xffu) << 16) | ((c >> 16) & 0xffu); }

constexpr int32_t GLYPH_FIRST = 32;
constexpr int32_t GLYPH_LAST = GLYPH_FIRST + FONT_BUILTIN_COUNT - 1;  // 136
constexpr size_t PRINT_LIMIT = 2047;

struct DebugFont {
    uint8_t table[4 * FONT_BUILTIN_COUNT];
    bool tableLoaded = false;
    int32_t texture = -1;
    DeviceTexture* device = nullptr;
};
DebugFont g_font;
int32_t g_lineHeight = 0;

const uint8_t* Glyph(int32_t c) { return g_font.table + 4 * (c - GLYPH_FIRST); }

void LoadFontTable() {
    if (g_font.tableLoaded) return;
    Font_BuiltinTable(g_font.table);
    g_font.tableLoaded = true;
    g_lineHeight = Glyph('@')[3] + 2;
}

// The font texture, made again when the device's textures were released
// since it was made.
DeviceTexture* FontTexture() {
    LoadFontTable();
    if (g_font.texture >= 0 && GR_Texture_Get(g_font.texture) == g_font.device && g_font.device) return g_font.device;
    std::vector<uint8_t> coverage(size_t(FONT_BUILTIN_IMAGE_WIDTH) * FONT_BUILTIN_IMAGE_HEIGHT);
    Font_BuiltinImage(coverage.data());
    g_font.texture = GR_Texture_CreateFromCoverage(FONT_BUILTIN_IMAGE_WIDTH, FONT_BUILTIN_IMAGE_HEIGHT, coverage.data());
    g_font.device = g_font.texture >= 0 ? GR_Texture_Get(g_font.texture) : nullptr;
    return g_font.device;
}

// Hidden tap sequences on a 10 x 10 grid over the window: column, row,
// tolerance in cells.
struct GesturePoint {
    uint8_t column, row, tolerance;
};
constexpr GesturePoint BAR_GESTURE[7] = {{0, 0, 1}, {9, 0, 1}, {9, 9, 1}, {0, 9, 1},
                                         {0, 0, 1}, {9, 9, 1}, {0, 0, 1}};
constexpr GesturePoint MENU_GESTURE[8] = {{0, 9, 1}, {9, 9, 1}, {9, 5, 1}, {0, 5, 1},
                                          {0, 9, 1}, {9, 5, 1}, {0, 5, 1}, {9, 9, 1}};
int32_t g_gestureProgress = 0;

// True when the tap completes the sequence.
template <size_t N>
bool FeedGesture(const GesturePoint (&sequence)[N], int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    const int32_t column = int32_t(int64_t(x) * 10 / width), row = int32_t(int64_t(y) * 10 / height);
    if (column < 0 || column > 9 || row < 0 || row > 9) return false;
    if (g_gestureProgress < 0 || g_gestureProgress >= int32_t(N)) g_gestureProgress = 0;
    const GesturePoint& p = sequence[g_gestureProgress];
    if (std::abs(column - p.column) <= p.tolerance && std::abs(row - p.row) <= p.tolerance) {
        if (++g_gestureProgress == int32_t(N)) {
            g_gestureProgress = 0;
            return true;
        }
    } else {
        g_gestureProgress = 0;
    }
    return false;
}

int32_t OverlayWidth() { return std::max(g_DeviceSizes.backBufferWidth, 0); }
int32_t OverlayHeight() { return std::max(g_DeviceSizes.backBufferHeight, 0); }

void DrawTimingBars() {
    // A game the debugger holds has no frame to show.
    if (Debug_State().paused) return;
    const BarState& b = g_bars;
    const float width = float(OverlayWidth());
    if (b.count > 0) {
        auto* v = AllocColoured(PRIMITIVE_TRIANGLELIST, b.count * 6);
        if (v) {
            for (int32_t i = 0; i < b.count; ++i) {
                const TimeBar& bar = b.bars[i];
                const float x0 = float(bar.start - b.frameStart) / TIMEBAR_SCALE * width;
                const float x1 = float(bar.end - b.frameStart) / TIMEBAR_SCALE * width;
                const uint32_t c = SwapRedBlue(bar.colour);
                const ColourVertex quad[6] = {{x0, 10, 0.5f, c}, {x1, 10, 0.5f, c}, {x1, 20, 0.5f, c},
                                              {x1, 20, 0.5f, c}, {x0, 20, 0.5f, c}, {x0, 10, 0.5f, c}};
                std::memcpy(v + 6 * i, quad, sizeof quad);
            }
        }
    }
    auto* lines = AllocColoured(PRIMITIVE_LINELIST, 10);
    if (!lines) return;
    const int32_t quarter = OverlayWidth() / 4;
    for (int32_t i = 0; i < 5; ++i) {
        const float x = float(quarter * i);
        lines[2 * i] = {x, 8, 0.4f, 0xffffffffu};
        lines[2 * i + 1] = {x, 20, 0.4f, 0xffffffffu};
    }
}

}  // namespace

int32_t DebugTimeBar_Count() { return g_bars.count; }
const TimeBar& DebugTimeBar_At(int32_t index) { return g_bars.bars[index]; }
int64_t DebugTimeBar_FrameStart() { return g_bars.frameStart; }

void DebugOverlay_Reset() {
    LoadFontTable();
    g_bars.depth = 0;
    g_bars.started = false;
    g_gestureProgress = 0;
}

void DebugTimeBar_StartFrame() {
    BarState& b = g_bars;
    b.depth = 0;
    b.started = true;
    b.frameStart = Timing_GetTime();
    b.count = 0;
    g_FrameStatistics.textureChanges = 0;
    g_FrameStatistics.drawCalls = 0;
    // The renderer keeps running totals: the frame's counts are what they
    // have grown by since now.
    g_counterBase.textureChanges = GR_D3D_TextureChangeCount();
    g_counterBase.drawCalls = GR_Batch_Statistics().drawCalls;
    DebugTimeBar_Begin(TIMEBAR_TOTAL, "Total");
}

void DebugTimeBar_Begin(uint32_t colour, const char* label) {
    BarState& b = g_bars;
    if (!b.started) DebugTimeBar_StartFrame();
    // Past either limit nothing is recorded; the matching close then closes
    // the innermost recorded bar.
    if (b.count >= TIMEBAR_MAX || b.depth >= TIMEBAR_STACK_MAX) return;
    const int32_t index = b.count++;
    b.stack[b.depth++] = index;
    const int64_t now = Timing_GetTime();
    // A bar never closed in its frame ends where it began.
    b.bars[index] = {now, now, colour, label};
}

void DebugTimeBar_End() {
    BarState& b = g_bars;
    if (!b.started) DebugTimeBar_StartFrame();
    if (b.depth == 0) return;
    b.bars[b.stack[--b.depth]].end = Timing_GetTime();
}

void DebugOverlay_BeginDraw() {
    GR_Batch_Flush();
    GR_D3D_GetMatrix(MATRIX_VIEW, &g_saved.view);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &g_saved.projection);
    g_saved.zenable = g_GPUState.GetState(GPUSTATE_ZENABLE);
    g_saved.cullmode = g_GPUState.GetState(GPUSTATE_CULLMODE);
    g_saved.lighting = g_GPUState.GetState(GPUSTATE_LIGHTING);
    g_saved.fog = g_GPUState.GetState(GPUSTATE_FOGENABLE);
    g_GPUState.SetState(GPUSTATE_ZENABLE, 0);
    g_GPUState.SetState(GPUSTATE_CULLMODE, 0);
    g_GPUState.SetState(GPUSTATE_LIGHTING, 0);
    g_GPUState.SetState(GPUSTATE_FOGENABLE, 0);
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 1);
    const Matrix identity = Matrix_Identity();
    GR_D3D_SetMatrix(MATRIX_WORLD, &identity);
    const float bw = float(OverlayWidth()), bh = float(OverlayHeight());
    Matrix view = Matrix_Identity();
    view.At(3, 0) = -std::floor(bw / 2.0f);
    view.At(3, 1) = -std::floor(bh / 2.0f);
    view.At(3, 2) = 1.0f;
    GR_D3D_SetMatrix(MATRIX_VIEW, &view);
    Matrix projection;
    Matrix_BuildOrthographic(&projection, bw, -bh, 1.0f, 32000.0f);
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &projection);
}

void DebugOverlay_EndDraw() {
    GR_Batch_Flush();
    g_GPUState.SetState(GPUSTATE_ZENABLE, g_saved.zenable);
    g_GPUState.SetState(GPUSTATE_CULLMODE, g_saved.cullmode);
    g_GPUState.SetState(GPUSTATE_LIGHTING, g_saved.lighting);
    g_GPUState.SetState(GPUSTATE_FOGENABLE, g_saved.fog);
    GR_D3D_SetMatrix(MATRIX_VIEW, &g_saved.view);
    // The kept projection already carries the half-pixel shift: put it back
    // as it was rather than shift it a second time.
    const bool halfPixel = GR_HalfPixelFlag;
    GR_HalfPixelFlag = false;
    GR_D3D_SetMatrix(MATRIX_PROJECTION, &g_saved.projection);
    GR_HalfPixelFlag = halfPixel;
}

int32_t Debug_LineHeight() {
    LoadFontTable();
    return g_lineHeight;
}

int32_t Debug_TextWidth(const char* text, int32_t most) {
    if (!text) return 0;
    LoadFontTable();
    int32_t width = 0;
    for (int32_t i = 0; i < most && text[i] != '\0'; ++i) {
        const int32_t c = uint8_t(text[i]);
        if (c >= GLYPH_FIRST && c <= GLYPH_LAST) width += Glyph(c)[2];
    }
    return width;
}

float Debug_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                     int32_t most) {
    if (!text) return 0.0f;
    LoadFontTable();
    const int32_t count = std::min<int32_t>(int32_t(strnlen(text, size_t(std::max(most, 0)))), std::max(most, 0));
    const float startX = float(int32_t(x));
    float cx = startX;
    const float cy = float(int32_t(y));
    if (count == 0) return 0.0f;
    DeviceTexture* texture = FontTexture();
    ColourVertex* v = texture ? static_cast<ColourVertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, texture,
                                                                                FVF_XYZ_COLOUR_UV, count * 6))
                              : nullptr;
    const uint32_t c = SwapRedBlue(colour);
    int32_t quads = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t ch = uint8_t(text[i]);
        if (ch == '\t') {
            cx = std::ceil(cx / 64.0f) * 64.0f;
        } else if (ch == ' ') {
            cx += float(Glyph(ch)[2]);
        } else if (ch > GLYPH_FIRST && ch <= GLYPH_LAST) {
            const uint8_t* g = Glyph(ch);
            const float w = float(g[2]) * xscale, h = float(g[3]) * yscale;
            if (v) {
                const float u0 = float(g[0]) / 256.0f, v0 = float(g[1]) / 128.0f;
                const float u1 = float(g[0] + g[2]) / 256.0f, v1 = float(g[1] + g[3]) / 128.0f;
                ColourVertex* q = v + 6 * quads;
                q[0] = {cx, cy, 0.7f, c, u0, v0};
                q[1] = {cx + w, cy, 0.7f, c, u1, v0};
                q[2] = {cx + w, cy + h, 0.7f, c, u1, v1};
                q[3] = {cx + w, cy + h, 0.7f, c, u1, v1};
                q[4] = {cx, cy + h, 0.7f, c, u0, v1};
                q[5] = {cx, cy, 0.7f, c, u0, v0};
            }
            ++quads;
            cx += w;
        }
    }
    if (v && quads < count) GR_Batch_Unreserve((count - quads) * 6);
    return cx - startX;
}

namespace {

// Formats into at most PRINT_LIMIT characters.
void FormatPrint(char (&line)[PRINT_LIMIT + 1], const char* format, va_list args) {
    vsnprintf(line, sizeof line, format, args);
}

}  // namespace

float Debug_Print(float x, float y, uint32_t colour, const char* format, ...) {
    if (!format) return 0.0f;
    char line[PRINT_LIMIT + 1];
    va_list args;
    va_start(args, format);
    FormatPrint(line, format, args);
    va_end(args);
    return Debug_DrawText(x, y, 1.0f, 1.0f, colour, line, int32_t(PRINT_LIMIT));
}

float Debug_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...) {
    if (!format) return 0.0f;
    char line[PRINT_LIMIT + 1];
    va_list args;
    va_start(args, format);
    FormatPrint(line, format, args);
    va_end(args);
    const int32_t most = int32_t(PRINT_LIMIT);
    Debug_DrawText(x - 1, y - 1, 1.0f, 1.0f, outline, line, most);
    Debug_DrawText(x + 1, y - 1, 1.0f, 1.0f, outline, line, most);
    Debug_DrawText(x - 1, y + 1, 1.0f, 1.0f, outline, line, most);
    Debug_DrawText(x + 1, y + 1, 1.0f, 1.0f, outline, line, most);
    return Debug_DrawText(x, y, 1.0f, 1.0f, colour, line, most) + 2.0f;
}

float Debug_PrintCentred(float y, int32_t width, uint32_t colour, const char* format, ...) {
    if (!format) return 0.0f;
    char line[PRINT_LIMIT + 1];
    va_list args;
    va_start(args, format);
    FormatPrint(line, format, args);
    va_end(args);
    const int32_t textWidth = Debug_TextWidth(line, int32_t(PRINT_LIMIT));
    return Debug_DrawText(float((width + 1 - textWidth) / 2), y, 1.0f, 1.0f, colour, line, int32_t(PRINT_LIMIT));
}

void Debug_DrawRect(float x, float y, float width, float height, uint32_t colour) {
    auto* v = AllocColoured(PRIMITIVE_TRIANGLESTRIP, 4);
    if (!v) return;
    v[0] = {x, y + height, 0.0f, colour};
    v[1] = {x, y, 0.0f, colour};
    v[2] = {x + width, y + height, 0.0f, colour};
    v[3] = {x + width, y, 0.0f, colour};
}

void DebugOverlay_Tap(int32_t x, int32_t y) {
    const int32_t width = OverlayWidth(), height = OverlayHeight();
    uint32_t& flags = g_DebugOverlayFlags;
    if (!(flags & OVERLAY_RUNNER_BAR)) {
        if (FeedGesture(BAR_GESTURE, x, y, width, height)) flags |= OVERLAY_RUNNER_BAR;
        return;
    }
    if (x > width - 80 && x < width - 16 && y >= 81 && y <= 95) {
        flags &= ~(OVERLAY_RUNNER_BAR | OVERLAY_MENU);
        return;
    }
    if (!(flags & OVERLAY_MENU)) {
        if (FeedGesture(MENU_GESTURE, x, y, width, height)) flags |= OVERLAY_MENU;
    } else if (x >= 11 && x <= 73 && y >= 11 && y <= 25) {
        flags ^= OVERLAY_FPS;
    } else if (x > 10 && x < 74 && y > 30 && y < 46) {
        flags ^= OVERLAY_AUDIO;
    }
}

void DebugOverlay_HandleInput() {
    if (!IO_MouseButtonReleased(1, 0)) return;
    const int32_t bw = OverlayWidth(), bh = OverlayHeight();
    if (bw <= 0 || bh <= 0) return;
    int32_t sw = bw, sh = bh;
    if (const CRoom* room = Run_CurrentRoom) {
        if (room->views_enabled && room->views[0].visible) {
            sw = room->views[0].wport;
            sh = room->views[0].hport;
        } else {
            sw = room->width;
            sh = room->height;
        }
    }
    DebugOverlay_Tap(int32_t(int64_t(IO_GetMouseX(0)) * sw / bw), int32_t(int64_t(IO_GetMouseY(0)) * sh / bh));
}

namespace {

void DrawRunnerBar() {
    const int32_t width = OverlayWidth();
    Debug_DrawRect(0, 0, float(width), 100, 0xc0000000u);
    Debug_PrintCentred(40, width, 0xffffffffu, "Pellux Games Runner v%d.%d(%d)[%s]%c", 1, 0, 999, "r32908",
                       g_DebugOverlayLoaderMark ? '*' : ' ');
    if (g_GameHeader.loaded)
        Debug_PrintCentred(54, width, 0xffffffffu, "Game : %s v%d.%d",
                           g_GameHeader.gameName ? g_GameHeader.gameName : "", g_GameHeader.major,
                           g_GameHeader.minor);
    Debug_Print(float(width - 80), 80, 0xffffffffu, "CLOSE");
    if (g_DebugOverlayFlags & OVERLAY_MENU) {
        Debug_Print(10, 10, 0xffffffffu, "FPS : %s", (g_DebugOverlayFlags & OVERLAY_FPS) ? "ON" : "OFF");
        Debug_Print(10, 30, 0xffffffffu, "AUDIO : %s", (g_DebugOverlayFlags & OVERLAY_AUDIO) ? "ON" : "OFF");
    }
}

void TakeRendererCounts(FrameStatistics& s) {
    s.textureChanges = int32_t(GR_D3D_TextureChangeCount() - g_counterBase.textureChanges);
    // The batch restarts its count at every frame end.
    const int32_t drawCalls = GR_Batch_Statistics().drawCalls;
    s.drawCalls = drawCalls >= g_counterBase.drawCalls ? drawCalls - g_counterBase.drawCalls : drawCalls;
}

}  // namespace

void DebugOverlay_Draw() {
    BarState& b = g_bars;
    FrameStatistics& s = g_FrameStatistics;
    if (!b.started) DebugTimeBar_StartFrame();
    if (b.depth > 0) DebugTimeBar_End();

    const int64_t frameTime = (b.bars[0].end - b.bars[0].start) + s.lastPresent;
    // A frame too short to measure counts as one microsecond.
    s.fpsReal = 1000000.0f / float(std::max<int64_t>(frameTime, 1));
    const int32_t f = int32_t(std::min(s.fpsReal, 2147483520.0f));
    if (s.drawFrames > 100) {
        s.minFPS = std::min(s.minFPS, f);
        s.maxFPS = std::max(s.maxFPS, f);
        s.avgFPS = int32_t((int64_t(s.avgFPS) + f) / 2);
    }
    ++s.drawFrames;
    TakeRendererCounts(s);

    DebugOverlay_HandleInput();
    // Nothing to draw on without an open scene (a run without a window).
    const uint32_t flags = g_DebugOverlayFlags;
    const bool canDraw = GR_SceneState == 1 && OverlayWidth() > 0 && OverlayHeight() > 0;
    if (canDraw && (flags & (OVERLAY_FPS | OVERLAY_RUNNER_BAR | OVERLAY_AUDIO | OVERLAY_SYNC_GROUP))) {
        DebugOverlay_BeginDraw();
        if (flags & OVERLAY_FPS) {
            DrawTimingBars();
            Debug_PrintOutlined(0, 0, 0xff000000u, 0xffffffffu, "%dfps\t\t(%d)(%d)", f, s.textureChanges,
                                s.drawCalls);
        }
        if (flags & OVERLAY_RUNNER_BAR) DrawRunnerBar();
        if (flags & OVERLAY_AUDIO) Audio_DrawDebug();
        if (flags & OVERLAY_SYNC_GROUP) Audio_DrawSyncDebug();
        DebugOverlay_EndDraw();
    }
    b.started = false;
}

bool Get_fps_real(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, double(g_FrameStatistics.fpsReal));
    return true;
}

void DebugOverlay_PrintFPSReport() {
    const FrameStatistics& s = g_FrameStatistics;
    tagIConsole* console = g_RunnerConsole;
    if (!console) return;
    console->Output("---------------------------------------------------------------\n");
    console->Output("minFPS, maxFPS, avgFPS\n");
    console->Output("%d, %d, %d\n", s.minFPS, s.maxFPS, s.avgFPS);
    console->Output("---------------------------------------------------------------\n");
}

void DebugOverlay_ResetStatistics() {
    g_FrameStatistics = FrameStatistics{};
    g_bars.count = 0;
    g_bars.depth = 0;
    g_bars.started = false;
    g_gestureProgress = 0;
}
