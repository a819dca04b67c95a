#include "Graphics_API/Graphics_API_Device.h"

#include <cctype>
#include <cstring>

#include "Buffer/Buffer_Vertex.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave_Options.h"
#include "Main/Main_Dialogs.h"
#include "Main/Main_Exit.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"

bool GR_GraphicsEnabled = false;
DeviceSizes g_DeviceSizes = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t GR_SceneState = 0;
bool GR_ManualClears = false;
int64_t GR_FrameCounter = 0;
bool GR_VSync = false;
bool GR_AlternateSync = false;
int32_t GR_Multisample = 0;
int64_t GR_PresentTime = 0;
PresentPacing GR_Pacing;

namespace {

constexpr char FAILED_DEVICE[] =
    "Failed to create Direct3D Device. Please check that your drivers are up-to-date. Alternatively try switching your "
    "computer to a lower resolution to reduce graphics memory requirements.";
constexpr char COLOUR_DEPTH[] =
    "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this in your display "
    "properties and run again.";
constexpr double DEFAULT_PERIOD = 16666.666;
constexpr int64_t MAX_WAIT = 1000000;
// The generic failure code; the device layer reports no finer one.
constexpr uint32_t RESET_FAILURE_CODE = 0x80004005u;

int32_t g_WhiteTextureId = -1;
DeviceTexture* g_WhiteTexture = nullptr;

// The adapter's description names the maker whose drivers need clears drawn.
void CheckManualClears() {
    if (g_CommandLine.vanillaGraphics) return;
    char lower[256];
    const char* text = gpu::AdapterDescription();
    size_t n = 0;
    for (; text[n] && n + 1 < sizeof lower; ++n) lower[n] = char(std::tolower(static_cast<unsigned char>(text[n])));
    lower[n] = 0;
    if (std::strstr(lower, "intel")) {
        GR_ManualClears = true;
        g_RunnerConsole->Output("Switching to manual clears\n");
    }
}

int SwapInterval() { return GR_AlternateSync || GR_VSync ? 1 : 0; }

void MakeWhiteTexture() {
    if (g_WhiteTextureId >= 0 && GR_Texture_Exists(g_WhiteTextureId)) return;
    const uint32_t white = 0xFFFFFFFFu;
    g_WhiteTextureId = GR_Texture_CreateFromPixels(1, 1, reinterpret_cast<const uint8_t*>(&white), sizeof white);
    g_WhiteTexture = g_WhiteTextureId >= 0 ? GR_Texture_Get(g_WhiteTextureId) : nullptr;
}

// The window is placed centred on the screen for its new client size
// unless the user placed it.
void PlaceWindow(int32_t w, int32_t h) {
    if (!g_Window.positionedByUser) {
        int32_t sw = 0, sh = 0, fw = 0, fh = 0;
        window::GetScreenSize(&sw, &sh);
        window::GetFrameExtent(&fw, &fh);
        window::SetClientSize(w, h);
        if (sw > 0 && sh > 0 && !window::IsOffscreen()) window::SetPosition((sw - w - fw) / 2 + fw / 2, (sh - h - fh) / 2 + fh);
    }
}

bool ResizeBackBuffer(int32_t w, int32_t h) {
    if (gpu::ResizeBackBuffer(w, h)) return true;
    g_RunnerConsole->Output("Reset() Failed: %X\n", RESET_FAILURE_CODE);
    return false;
}

}  // namespace

int64_t PresentPacing::Wait(int64_t now, int64_t budget, double period) {
    if (previous < 0) previous = now;
    double wait = double(budget) - 0.9 * period - double(now - previous) + double(error);
    int64_t micros = int64_t(wait);
    if (micros < 0) return 0;
    return micros > MAX_WAIT ? MAX_WAIT : micros;
}

void PresentPacing::Presented(int64_t t, int64_t budget, double period) {
    if (!firstFrame) {
        error += budget - (t - previous);
        int64_t limit = int64_t(period);
        if (error > limit) error = limit;
        if (error < -limit) error = -limit;
    }
    firstFrame = false;
    previous = t;
}

bool GR_D3D_Init(int32_t width, int32_t height, uint32_t flags) {
    if (!GR_GraphicsEnabled) return true;
    int32_t cw = 0, ch = 0;
    window::GetClientSize(&cw, &ch);
    int32_t w = cw > 0 && cw < width ? cw : width;
    int32_t h = ch > 0 && ch < height ? ch : height;
    int32_t bits = window::GetScreenBitsPerPixel();
    if (bits > 0 && bits != 16 && bits != 32) {
        ShowMessageBox(COLOUR_DEPTH);
        return false;
    }
    if (!GR_D3D_CreateDevice(w, h, flags)) return false;
    GR_KeepAspect = (flags & GRFLAG_KEEP_ASPECT) != 0;
    GR_Interpolate = (flags & GRFLAG_INTERPOLATE) != 0;
    GR_D3D_ResetFrameState();
    Matrix identity = Matrix_Identity();
    GR_D3D_SetMatrix(MATRIX_WORLD, &identity);
    GR_Texture_Clear();
    g_GPUState.Reset();
    // Every stage filters as the header asks; the block's reset would
    // otherwise leave all but stage 0 at the device's default.
    GR_D3D_SetTextureInterpolation(GR_Interpolate);
    GR_D3D_RestoreStates();
    gpu::Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER | gpu::CLEAR_STENCIL, 0, 1.0f, 0);
    int32_t bw = g_DeviceSizes.backBufferWidth, bh = g_DeviceSizes.backBufferHeight;
    GR_D3D_SetViewport(0, 0, bw, bh);
    GR_D3D_SetView(0.0f, 0.0f, float(bw), float(bh), 0.0f);
    MakeWhiteTexture();
    return true;
}

bool GR_D3D_CreateDevice(int32_t width, int32_t height, uint32_t flags) {
    g_RunnerConsole->Output("Enable DwmEnableMMCSS\n");
    GR_AlternateSync = g_WindowsOptions.alternateSyncMethod;
    GR_VSync = (flags & GRFLAG_VSYNC) != 0;
    bool software = (flags & GRFLAG_SOFTWARE_VERTICES) || g_CommandLine.softwareVertexProcessing;
    if (g_CommandLine.manualClears) GR_ManualClears = true;
    g_RunnerConsole->Output("Create D3D9Ex interface\n");
    g_RunnerConsole->Output("Enumerate Adapters\n");

    int32_t w = width, h = height;
    if (flags & GRFLAG_FULLSCREEN) {
        int32_t sw = 0, sh = 0;
        window::GetScreenSize(&sw, &sh);
        if (sw > 0 && sh > 0) w = sw, h = sh;
    }
    g_RunnerConsole->Output("Selected Resolution: %dx%d\n", w, h);
    g_RunnerConsole->Output("Prepare to create device\n");
    g_RunnerConsole->Output("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
                            software ? "Software vertex processing" : "Hardware vertex processing");
    const char* reason = nullptr;
    bool made = gpu::CreateDevice(w, h, &reason);
    if (!made && GR_AlternateSync) {
        GR_AlternateSync = false;
        made = gpu::CreateDevice(w, h, &reason);
    }
    if (!made) {
        g_RunnerConsole->Output("Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing\n");
        made = gpu::CreateDevice(w, h, &reason);
    }
    if (!made) {
        if (reason) g_RunnerConsole->Output("%s\n", reason);
        GR_ShowErrorBox(FAILED_DEVICE);
        Runner_Exit(-1);
        return false;
    }
    CheckManualClears();
    gpu::SetSwapInterval(SwapInterval());
    g_RunnerConsole->Output("Creating screen render target\n");
    g_DeviceSizes.backBufferWidth = w;
    g_DeviceSizes.backBufferHeight = h;
    g_DeviceSizes.renderWidth = w;
    g_DeviceSizes.renderHeight = h;
    g_RunnerConsole->Output("Get Device Caps\n");
    g_DeviceSizes.requestedWidth = g_DeviceSizes.requestedHeight = -1;
    g_RunnerConsole->Output("Graphics initialisation end...\n");
    return true;
}

bool GR_D3D_DeviceExists() { return gpu::DeviceExists(); }

bool GR_D3D_StartFrame() {
    GR_D3D_BeginScene();
    return true;
}

void GR_D3D_BeginScene() {
    if (!gpu::DeviceExists() || GR_SceneState == 1) return;
    GR_D3D_PopAllRenderTargets();
    window::GetClientSize(&g_DeviceSizes.clientWidth, &g_DeviceSizes.clientHeight);
    GR_SceneState = 1;
}

void GR_D3D_EndScene() {
    if (GR_SceneState != 1) return;
    GR_Batch_Flush();
    GR_SceneState = 0;
    GR_Batch_Flush();
    // Only a single saved level leads back to the screen; anything else is
    // dropped unrestored.
    if (GR_D3D_RenderTargetStackDepth() != 1) GR_D3D_RenderTargetStackDrop();
    GR_D3D_PopRenderTargets();
    GR_Batch_Flush();
    GR_Batch_EndFrame();
    ++GR_FrameCounter;
    GR_D3D_PopAllRenderTargets();
}

bool GR_D3D_FinishFrame(bool present) {
    GR_D3D_EndScene();
    if (!present) return true;
    int64_t start = Timing_GetTime();
    bool shown = GR_D3D_Present();
    GR_PresentTime = Timing_GetTime() - start;
    return shown;
}

bool GR_D3D_Present() {
    if (!gpu::DeviceExists()) return false;
    GR_Window_ShowFirstTime();
    if (GR_AlternateSync && GR_VSync && g_FrameLoop.displayResetCountdown != 1) {
        int32_t rate = window::GetScreenRefreshRate();
        double period = rate > 0 ? 1000000.0 / rate : DEFAULT_PERIOD;
        int32_t target = FrameTick_TargetRate();
        int64_t budget = 1000000 / (target > 0 ? target : 1);
        Timing_SleepInt64(GR_Pacing.Wait(Timing_GetTime(), budget, period));
        // The blank itself cannot be polled here; the swap waits for it.
        GR_Pacing.Presented(Timing_GetTime(), budget, period);
    }
    return gpu::Present();
}

bool GR_D3D_Reset() {
    DeviceSizes& s = g_DeviceSizes;
    bool fullscreen = g_Window.fullscreen;
    if (!fullscreen && s.savedWindowedWidth > 0) {
        if (s.requestedWidth <= 0) {
            s.requestedWidth = s.savedWindowedWidth;
            s.requestedHeight = s.savedWindowedHeight;
        }
        s.savedWindowedWidth = s.savedWindowedHeight = -1;
    }
    GR_D3D_PopAllRenderTargets();
    int32_t sw = 0, sh = 0;
    window::GetScreenSize(&sw, &sh);
    if (!gpu::DeviceExists() || sw <= 0 || sh <= 0) return false;
    gpu::SetSwapInterval(SwapInterval());
    bool requested = s.requestedWidth > 0 && s.requestedHeight > 0;
    int32_t w = requested ? s.requestedWidth : s.backBufferWidth;
    int32_t h = requested ? s.requestedHeight : s.backBufferHeight;
    if (fullscreen) {
        window::SetFullscreen(true);
        if (sw > 0 && sh > 0) w = sw, h = sh;
    } else {
        window::SetFullscreen(false);
        if (!requested) w = s.windowedWidth, h = s.windowedHeight;
    }
    if (!ResizeBackBuffer(w, h)) {
        if (GR_AlternateSync) GR_AlternateSync = false;
        if (!ResizeBackBuffer(w, h)) {
            GR_Multisample = 0;
            g_RunnerConsole->Output("Change SWAP+Multisample type effect, try Reset() again\n");
            if (!ResizeBackBuffer(w, h)) return false;
        }
    }
    s.backBufferWidth = w;
    s.backBufferHeight = h;
    GR_D3D_SetSize(w, h);
    if (!fullscreen) {
        if (requested) s.windowedWidth = s.requestedWidth, s.windowedHeight = s.requestedHeight;
        s.clientWidth = w;
        s.clientHeight = h;
        PlaceWindow(w, h);
        GR_D3D_SetSize(w, h);
    } else if (requested) {
        s.windowedWidth = s.requestedWidth;
        s.windowedHeight = s.requestedHeight;
    }
    g_Window.positionedByUser = false;
    GR_D3D_Clear(0, 1.0f, 0, 7);
    s.requestedWidth = s.requestedHeight = -1;
    GR_D3D_RestoreStates();
    return true;
}

bool GR_D3D_ResetAndRestore() {
    if (!GR_D3D_Reset()) return false;
    GR_D3D_Clear(0, 1.0f, 0, 7);
    GR_D3D_RestoreStates();
    return true;
}

void GR_D3D_RestoreStates() {
    if (!gpu::DeviceExists()) return;
    g_GPUState.SetState(GPUSTATE_ALPHABLENDENABLE, 1);
    GR_D3D_RestoreStateSettings();
    GR_D3D_SetTexture(0, nullptr);
    GR_Batch_Flush();
    g_GPUState.ForceApply();
}

void GR_D3D_ApplyPendingReset() {
    GR_Window_ShowFirstTime();
    if (!g_Window.fullscreen) return;
    bool open = GR_SceneState == 1;
    if (open) GR_D3D_FinishFrame(false);
    g_Window.fullscreen = false;
    GR_D3D_Reset();
    if (open) GR_D3D_StartFrame();
}

void GR_Shutdown() {
    if (g_WhiteTextureId >= 0) GR_Texture_Free(g_WhiteTextureId);
    g_WhiteTextureId = -1;
    g_WhiteTexture = nullptr;
    // A record left behind would name a texture of the next device.
    GR_Surface_FreeAll();
    GR_Batch_FreeAll();
    VertexBuffer_ReleaseAllDeviceBuffers();
    Textures_Shutdown();
    GR_D3D_Texture_ReleaseAll();
    GR_D3D_Release();
    g_DeviceSizes.savedWindowedWidth = g_DeviceSizes.savedWindowedHeight = -1;
}

void GR_Display_LogFPSSummary() {}

void GR_ShowErrorBox(const char* text) { ShowMessageBox(text); }

void GR_Init_Hook() {}

DeviceTexture* GR_D3D_WhiteTexture() { return g_WhiteTexture; }
int32_t GR_D3D_WhiteTextureId() { return g_WhiteTextureId; }
