// The debug overlay drawn over the game at the end of every scene: timing
// bars showing where the frame's time went, the frame-rate line, and the
// audio views; plus the frame-rate statistics kept whether it shows or not.
#pragma once

#include <cstdint>

// Overlay flag bits.
constexpr uint32_t OVERLAY_RUNNER_BAR = 1;
constexpr uint32_t OVERLAY_FPS = 2;
constexpr uint32_t OVERLAY_MENU = 8;
constexpr uint32_t OVERLAY_AUDIO = 16;
constexpr uint32_t OVERLAY_SYNC_GROUP = 32;

// The overlay's flag word: the command line's, which "-debug" and
// "-audiodebug" set and the audio built-ins switch.
extern uint32_t& g_DebugOverlayFlags;

constexpr int32_t TIMEBAR_MAX = 1024;
constexpr int32_t TIMEBAR_STACK_MAX = 20;
constexpr float TIMEBAR_SCALE = 66666.664f;  // microseconds across the width

// Bar colours (0xAABBGGRR, red in the low byte).
constexpr uint32_t TIMEBAR_TOTAL = 0xff000080u;
constexpr uint32_t TIMEBAR_WAIT = 0xff804040u;
constexpr uint32_t TIMEBAR_GC = 0xff808080u;
constexpr uint32_t TIMEBAR_IO = 0xff00ff00u;
constexpr uint32_t TIMEBAR_UPDATE = 0xff0000ffu;
constexpr uint32_t TIMEBAR_DRAW = 0xff00ffffu;
constexpr uint32_t TIMEBAR_SCROLL = 0xff008080u;
constexpr uint32_t TIMEBAR_TEXT = 0x00ffff00u;

struct TimeBar {
    int64_t start;
    int64_t end;
    uint32_t colour;
    const char* label;
};

struct FrameStatistics {
    float fpsReal = 0.0f;
    int32_t minFPS = 2147483647;
    int32_t maxFPS = -2147483647 - 1;
    int32_t avgFPS = 30;
    int64_t drawFrames = 0;
    int32_t textureChanges = 0;
    int32_t drawCalls = 0;
    int64_t lastPresent = 0;  // microseconds of the last present
};
extern FrameStatistics g_FrameStatistics;

// The bars of the current frame, in the order they were opened.
int32_t DebugTimeBar_Count();
const TimeBar& DebugTimeBar_At(int32_t index);
int64_t DebugTimeBar_FrameStart();

void DebugOverlay_Reset();
void DebugTimeBar_StartFrame();
void DebugTimeBar_Begin(uint32_t colour, const char* label);
void DebugTimeBar_End();

// At the end of every scene, after the batch was flushed.
void DebugOverlay_Draw();
void DebugOverlay_PrintFPSReport();
void DebugOverlay_BeginDraw();
void DebugOverlay_EndDraw();

// Text in the built-in debug font. Colours are 0xAABBGGRR (drawn with red
// and blue exchanged). Returns the width drawn.
float Debug_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                     int32_t most);
float Debug_Print(float x, float y, uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
// The text at the four diagonal neighbours in the outline colour, then at
// (x, y); returns the width + 2.
float Debug_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
float Debug_PrintCentred(float y, int32_t width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int32_t Debug_TextWidth(const char* text, int32_t most);
// The glyph height of "@" plus 2.
int32_t Debug_LineHeight();

// A triangle strip without texture, colour 0xAARRGGBB as given.
void Debug_DrawRect(float x, float y, float width, float height, uint32_t colour);

// Set by the object loader; shown as "*" in the runner bar.
extern bool g_DebugOverlayLoaderMark;

// One tap (a release of the first mouse button) at overlay position x, y:
// feeds the hidden gestures and the runner bar's switches.
void DebugOverlay_Tap(int32_t x, int32_t y);
// The tap of this frame, if any, from the mouse.
void DebugOverlay_HandleInput();

// The built-in variable fps_real: the frame rate the overlay last measured.
class CInstance;
struct DynValue;
bool Get_fps_real(CInstance* self, int32_t index, DynValue* out);

// Back to the start values (a new run in the same process).
void DebugOverlay_ResetStatistics();
