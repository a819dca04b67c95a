// The runner's one graphics device: creation at start-up, the sizes the
// renderer draws to, the scene of every frame, present, resets, the 2D view
// and its culling bounds, screen reads and the display-mode queries.
#pragma once

#include <cstdint>

class TBitmap;
struct DeviceTexture;

// Flag bits of the game header that the device reads.
constexpr uint32_t GRFLAG_FULLSCREEN = 0x1;
constexpr uint32_t GRFLAG_VSYNC = 0x2;
constexpr uint32_t GRFLAG_SOFTWARE_VERTICES = 0x4;
constexpr uint32_t GRFLAG_INTERPOLATE = 0x8;
constexpr uint32_t GRFLAG_KEEP_ASPECT = 0x10;

// The program opens its window and device at start-up; runs inside another
// program (the tests) leave them closed unless they switch this on.
extern bool GR_GraphicsEnabled;

// The sizes of the device, in pixels; -1 means none.
struct DeviceSizes {
    int32_t backBufferWidth, backBufferHeight;
    int32_t renderWidth, renderHeight;
    int32_t clientWidth, clientHeight;
    int32_t windowedWidth, windowedHeight;
    int32_t requestedWidth, requestedHeight;
    int32_t savedWindowedWidth, savedWindowedHeight;
};
extern DeviceSizes g_DeviceSizes;

// 1 while a scene is open.
extern int32_t GR_SceneState;
// Clears drawn as quads ("-intel", or an adapter named so).
extern bool GR_ManualClears;
// Frames drawn; advanced at the end of every scene.
extern int64_t GR_FrameCounter;
extern bool GR_VSync;
extern bool GR_AlternateSync;
// Requested multisample type (0, 2, 4, 8 or 16).
extern int32_t GR_Multisample;
// Microseconds the last present took.
extern int64_t GR_PresentTime;

// The visible rectangle: the room region the current view, surface or GUI
// layer shows; storing it should be followed by GR_D3D_InvalidateWorldBounds.
struct ViewBounds {
    int32_t left, top, right, bottom;
};
extern ViewBounds GR_ViewBounds;
// The current view rectangle as GR_D3D_SetView stored it.
struct ViewRect {
    float x, y, w, h, angle;
};
extern ViewRect GR_ViewRect;

// The frame pacing of the alternate synchronisation: the present waits for
// the frame's budget less 90 % of a refresh period, corrected by the error
// of earlier frames.
struct PresentPacing {
    int64_t previous = -1;  // time of the last paced present; -1 none
    int64_t error = 0;
    bool firstFrame = true;
    // Microseconds to sleep (0..1,000,000) at `now` for a frame budget and
    // a refresh period, both in microseconds.
    int64_t Wait(int64_t now, int64_t budget, double period);
    // The present happened at `t`.
    void Presented(int64_t t, int64_t budget, double period);
};
extern PresentPacing GR_Pacing;

bool GR_D3D_Init(int32_t width, int32_t height, uint32_t flags);
bool GR_D3D_CreateDevice(int32_t width, int32_t height, uint32_t flags);
bool GR_D3D_StartFrame();
bool GR_D3D_FinishFrame(bool present);
void GR_D3D_BeginScene();
void GR_D3D_EndScene();
bool GR_D3D_Present();
bool GR_D3D_Reset();
bool GR_D3D_ResetAndRestore();
void GR_D3D_RestoreStates();
void GR_D3D_ApplyPendingReset();
bool GR_D3D_DeviceExists();

void GR_D3D_SetSize(int32_t width, int32_t height);
void GR_D3D_GetSize(int32_t* width, int32_t* height);
// Flushes the batch, stores the rectangle and sets the device viewport.
void GR_D3D_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_D3D_GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height);
// View and projection for a 2D view rectangle (angle in degrees).
void GR_D3D_SetView(float x, float y, float w, float h, float angle);
// Recomputes GR_ViewBounds from a view rectangle.
void GR_D3D_CalcViewBounds(float x, float y, float w, float h, float angle);
void GR_D3D_InvalidateWorldBounds();
// GR_ViewBounds through the inverse world transform (sprite culling).
const ViewBounds& GR_D3D_GetWorldViewBounds();

// A new buffer of the clipped region of the back buffer (B, G, R, A
// bytes, rows of width x 4 bytes), or null; *width and *height are cut to
// what was read. The caller frees it with MemoryManager_Free.
uint8_t* GR_D3D_ReadScreenRegion(int32_t fullWidth, int32_t fullHeight, int32_t x, int32_t y, int32_t* width, int32_t* height);
TBitmap* GR_Screen_Grab_Bitmap(int32_t x, int32_t y, int32_t w, int32_t h);
// The pixel at (x, y) as a colour 0xAABBGGRR; 0 when nothing could be read.
uint32_t GR_D3D_GetPixel(int32_t x, int32_t y);

bool GR_D3D_SupportsShaders();
void GR_Shutdown();
void GR_Display_LogFPSSummary();
void GR_ShowErrorBox(const char* text);
void GR_Init_Hook();

int32_t GR_Display_GetWidth();
int32_t GR_Display_GetHeight();
int32_t GR_Display_GetFrequency();
int32_t GR_Display_GetColourDepth();
bool GR_Display_TestMode(int32_t width, int32_t height, int32_t frequency, int32_t bits);
bool GR_Display_SetMode(int32_t width, int32_t height, int32_t frequency, int32_t bits);
bool GR_Display_SetSize(int32_t width, int32_t height);
bool GR_Display_SetFrequency(int32_t frequency);
bool GR_Display_SetColourDepth(int32_t bits);
int32_t GR_Display_GetMouseX();
int32_t GR_Display_GetMouseY();
void GR_Display_SetMousePos(int32_t x, int32_t y);
void GR_D3D_SetMultisample(int32_t level);
void GR_D3D_SetVSync(bool on);

// The white 1 x 1 texture untextured primitives draw with.
DeviceTexture* GR_D3D_WhiteTexture();
int32_t GR_D3D_WhiteTextureId();
