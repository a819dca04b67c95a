#include "Graphics_API/Graphics_API_Window.h"

#include <cstring>

#include "Graphics_API/Graphics_API_Device.h"
#include "Main/Main_Messages.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "host/window/Window.h"

WindowInputHandlers g_WindowInput = {};

WindowState g_Window = {
    .created = false,
    .active = false,
    .sizeMove = false,
    .positionedByUser = false,
    .firstShow = true,
    .skipNextSize = true,
    .fullscreen = false,
    .captureCount = 0,
    .rightShiftScanCode = 0,
    .headerFlags = 0,
    // Scripts may set the caption.
    .captionMode = 2,
    .colour = 0xFF000000u,
    .minWidth = 0,
    .maxWidth = 0,
    .minHeight = 0,
    .maxHeight = 0,
    .cursor = 0,
    .cursorAllowed = true,
    .width = 0,
    .height = 0,
};

namespace {

constexpr char TAG[] = "Files/Graphics_API/Graphics_API_Window";
constexpr int32_t RESET_AFTER_RESIZE = 10;
constexpr int32_t VK_SHIFT = 0x10;
constexpr int32_t VK_CONTROL = 0x11;
constexpr int32_t VK_MENU = 0x12;
constexpr int32_t VK_RETURN = 0x0D;
constexpr int32_t VK_F4 = 0x73;
constexpr int32_t SCAN_RIGHT_SHIFT = 0x36;

char* g_Caption = nullptr;

void StoreCaption(const char* text) {
    size_t n = text ? std::strlen(text) : 0;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, TAG, __LINE__, false));
    if (n) std::memcpy(copy, text, n);
    copy[n] = 0;
    MemoryManager_Free(g_Caption);
    g_Caption = copy;
}

// Generic Shift, Ctrl and Alt are followed by their left or right code.
int32_t SideOf(const window::KeyEvent& key, bool down) {
    switch (key.virtualKey) {
        case VK_MENU: return key.extended ? 0xA5 : 0xA4;
        case VK_CONTROL: return key.extended ? 0xA3 : 0xA2;
        case VK_SHIFT:
            if (down) {
                if (key.scanCode != SCAN_RIGHT_SHIFT) return 0xA0;
                g_Window.rightShiftScanCode = key.scanCode;
                return 0xA1;
            }
            return key.scanCode == g_Window.rightShiftScanCode ? 0xA1 : 0xA0;
        default: return 0;
    }
}

void KeyDown(const window::KeyEvent& key) {
    if (key.altDown && key.virtualKey == VK_F4) {
        // Alt+F4 ends a game started by another one; otherwise it closes.
        if (!g_CommandLine.exitGame) {
            Run_Running = 0;
            PostQuitToMainWindow();
            return;
        }
        Game_End_Direct();
    }
    if (key.altDown && key.virtualKey == VK_RETURN && g_GameOptions.altEnterSwitchesFullScreen)
        GR_Window_Set_Fullscreen(!GR_Window_Get_Fullscreen());
    if (!g_WindowInput.keyDown) return;
    g_WindowInput.keyDown(key.virtualKey, key.repeat);
    int32_t side = SideOf(key, true);
    if (side) g_WindowInput.keyDown(side, key.repeat);
}

void KeyUp(const window::KeyEvent& key) {
    if (!g_WindowInput.keyUp) return;
    g_WindowInput.keyUp(key.virtualKey, key.modifiers);
    int32_t side = SideOf(key, false);
    if (side) g_WindowInput.keyUp(side, key.modifiers);
}

void Character(uint32_t codepoint) {
    if (g_WindowInput.character) g_WindowInput.character(codepoint);
}

void MouseDown(int button, int x, int y) {
    if (g_Window.captureCount++ == 0) window::CaptureMouse(true);
    if (g_WindowInput.mouseDown) g_WindowInput.mouseDown(button, x, y);
}

void MouseUp(int button, int x, int y) {
    if (--g_Window.captureCount <= 1) {
        g_Window.captureCount = 0;
        window::CaptureMouse(false);
    }
    if (g_WindowInput.mouseUp) g_WindowInput.mouseUp(button, x, y);
}

void MouseWheel(int delta, int x, int y) {
    if (delta == 0 || !g_WindowInput.wheel) return;
    g_WindowInput.wheel(delta > 0, window::GetModifiers(), x, y);
}

void MouseMove(int x, int y) {
    if (g_WindowInput.mouseMove) g_WindowInput.mouseMove(x, y);
}

void Focus(bool gained) {
    g_Window.active = gained;
    if (!gained && g_WindowInput.pauseRequested) g_WindowInput.pauseRequested();
}

// A user's resize reaches the device a few frames after the last change.
void Resized(int width, int height) {
    if (g_Window.fullscreen) return;
    g_Window.positionedByUser = true;
    bool none = width <= 0 || height <= 0;
    g_DeviceSizes.requestedWidth = none ? -1 : width;
    g_DeviceSizes.requestedHeight = none ? -1 : height;
    g_FrameLoop.displayResetCountdown = RESET_AFTER_RESIZE;
}

void CloseRequested() {
    Run_Running = 0;
    PostQuitToMainWindow();
}

void DevicesChanged() {
    if (g_WindowInput.devicesChanged) g_WindowInput.devicesChanged();
}

const window::Handlers HANDLERS = {
    .keyDown = KeyDown,
    .keyUp = KeyUp,
    .character = Character,
    .mouseDown = MouseDown,
    .mouseUp = MouseUp,
    .mouseWheel = MouseWheel,
    .mouseMove = MouseMove,
    .focus = Focus,
    .resized = Resized,
    .moved = nullptr,
    .closeRequested = CloseRequested,
    .devicesChanged = DevicesChanged,
};

// Script cursor values and the cursor each shows; values above 0 or below
// -22 select nothing.
int CursorFor(int32_t value) {
    switch (value) {
        case 0:
        case -2: return window::CURSOR_ARROW;
        case -1:
        case -5: return window::CURSOR_NONE;
        case -3: return window::CURSOR_CROSS;
        case -4: return window::CURSOR_IBEAM;
        case -6: return window::CURSOR_SIZENESW;
        case -7: return window::CURSOR_SIZENS;
        case -8: return window::CURSOR_SIZENWSE;
        case -9: return window::CURSOR_SIZEWE;
        case -10: return window::CURSOR_UPARROW;
        case -11: return window::CURSOR_WAIT;
        case -12:
        case -21: return window::CURSOR_HAND;
        case -19: return window::CURSOR_APPSTARTING;
        case -22: return window::CURSOR_SIZEALL;
        default: return value >= -18 && value <= -13 ? window::CURSOR_NO : window::CURSOR_ARROW;
    }
}

// Whether the window has a screen to fit; display-less runs have none.
bool HasScreen(int32_t* width, int32_t* height) {
    window::GetScreenSize(width, height);
    return !window::IsOffscreen() && *width > 0 && *height > 0;
}

}  // namespace

bool GR_Window_Create(int32_t width, int32_t height) {
    if (!GR_GraphicsEnabled) return true;
    uint32_t flags = g_GameHeader.infoFlags;
    g_Window.headerFlags = flags;
    g_DeviceSizes.windowedWidth = width;
    g_DeviceSizes.windowedHeight = height;
    uint32_t style = window::FLAG_HIDDEN;
    if (flags & WINFLAG_RESIZABLE) style |= window::FLAG_RESIZABLE;
    if (flags & WINFLAG_BORDERLESS) style |= window::FLAG_BORDERLESS;
    if (flags & WINFLAG_FULLSCREEN) style |= window::FLAG_FULLSCREEN;
    g_RunnerConsole->Output("AdjustWindowRectEx\n");
    g_RunnerConsole->Output("RegisterClassEx\n");
    g_RunnerConsole->Output("CreateWindowEx\n");
    window::SetHandlers(HANDLERS);
    const char* reason = nullptr;
    if (!window::Create("", width > 0 ? width : 1, height > 0 ? height : 1, style, &reason)) {
        g_RunnerConsole->Output("Failed to create mainwindow\n");
        if (reason) g_RunnerConsole->Output("%s\n", reason);
        return false;
    }
    // The client area fits the screen below the window's frame.
    int32_t screenWidth = 0, screenHeight = 0, frameWidth = 0, frameHeight = 0;
    if (!(flags & WINFLAG_BORDERLESS)) window::GetFrameExtent(&frameWidth, &frameHeight);
    int32_t clientWidth = width, clientHeight = height;
    if (HasScreen(&screenWidth, &screenHeight)) {
        if (clientWidth > screenWidth) clientWidth = screenWidth;
        if (clientHeight > screenHeight - frameHeight) clientHeight = screenHeight - frameHeight;
        if (clientWidth != width || clientHeight != height) window::SetClientSize(clientWidth, clientHeight);
    }
    g_Window.width = clientWidth;
    g_Window.height = clientHeight;
    g_Window.created = true;
    g_Window.fullscreen = (flags & WINFLAG_FULLSCREEN) != 0;
    // The first size message of the desktop's windows has no counterpart here.
    g_Window.skipNextSize = false;
    g_Window.active = window::IsActive();
    GR_Window_SetCaption(GameHeader_DisplayName(), true);
    g_Window.cursorAllowed = (flags & WINFLAG_SHOW_CURSOR) && g_GameOptions.showCursor;
    g_Window.cursor = g_Window.cursorAllowed ? 0 : -1;
    window::SetCursor(g_Window.cursorAllowed ? window::CURSOR_ARROW : window::CURSOR_NONE);
    DevicesChanged();
    return true;
}

bool GR_Window_ShowFirstTime() {
    if (!g_Window.firstShow || !window::Exists()) return false;
    window::Show();
    int pumps = (g_Window.headerFlags & WINFLAG_BORDERLESS) ? 1 : 10;
    for (int i = 0; i < pumps; ++i) window::PumpEvents();
    g_Window.firstShow = false;
    return true;
}

void GR_Window_ApplyPendingSize() {
    if (g_Window.fullscreen || !window::Exists()) return;
    int32_t w = g_DeviceSizes.requestedWidth, h = g_DeviceSizes.requestedHeight;
    if (w <= 0 || h <= 0) return;
    int32_t cw = 0, ch = 0;
    window::GetClientSize(&cw, &ch);
    if (cw != w || ch != h) window::SetClientSize(w, h);
    GR_D3D_SetSize(w, h);
}

void GR_Window_BringToFront() { window::BringToFront(); }

void GR_Window_Destroy() {
    if (window::Exists()) window::Destroy();
    g_Window.created = false;
    g_Window.firstShow = true;
    g_Window.captureCount = 0;
    MemoryManager_Free(g_Caption);
    g_Caption = nullptr;
}

void GR_Window_ProcessMessages() { window::PumpEvents(); }

bool GR_Window_Get_Fullscreen() { return g_Window.fullscreen; }

void GR_Window_Set_Fullscreen(bool on) {
    if (g_Window.fullscreen == on) return;
    if (on) {
        window::GetClientSize(&g_DeviceSizes.savedWindowedWidth, &g_DeviceSizes.savedWindowedHeight);
    }
    g_Window.fullscreen = on;
    g_FrameLoop.displayResetCountdown = 1;
}

void GR_Window_SetCaption(const char* text, bool force) {
    if (!force && g_Window.captionMode != 2 && g_Window.captionMode != 3) return;
    StoreCaption(text);
    window::SetTitle(g_Caption);
}

const char* GR_Window_GetCaption() { return g_Caption ? g_Caption : ""; }

void GR_Window_Set_Cursor(int32_t value) {
    g_Window.cursor = value;
    if (value > 0 || value < -22) return;
    if (g_Window.cursorAllowed) window::SetCursor(CursorFor(value));
}

int32_t GR_Window_Get_Cursor() { return g_Window.cursor; }

void GR_Window_Set_Position(int32_t x, int32_t y) { window::SetPosition(x, y); }

void GR_Window_Set_Size(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    g_DeviceSizes.requestedWidth = width;
    g_DeviceSizes.requestedHeight = height;
    int32_t cw = 0, ch = 0;
    window::GetClientSize(&cw, &ch);
    if ((cw == width && ch == height) || g_Window.fullscreen) return;
    if (g_FrameLoop.displayResetCountdown != 1) g_FrameLoop.displayResetCountdown = RESET_AFTER_RESIZE;
}

void GR_Window_Set_Rectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    GR_Window_Set_Position(x, y);
    GR_Window_Set_Size(width, height);
    g_Window.positionedByUser = true;
}

int32_t GR_Window_Get_X() {
    int32_t x = 0;
    window::GetPosition(&x, nullptr);
    return x;
}

int32_t GR_Window_Get_Y() {
    int32_t y = 0;
    window::GetPosition(nullptr, &y);
    return y;
}

int32_t GR_Window_Get_Width() {
    int32_t w = 0;
    window::GetClientSize(&w, nullptr);
    return w;
}

int32_t GR_Window_Get_Height() {
    int32_t h = 0;
    window::GetClientSize(nullptr, &h);
    return h;
}

int32_t GR_Window_Get_Requested_Width() { return g_DeviceSizes.windowedWidth; }
int32_t GR_Window_Get_Requested_Height() { return g_DeviceSizes.windowedHeight; }

void GR_Window_Set_Colour(uint32_t colour) { g_Window.colour = colour | 0xFF000000u; }
uint32_t GR_Window_Get_Colour() { return g_Window.colour & 0x00FFFFFFu; }

namespace {
void ApplyLimits() { window::SetSizeLimits(g_Window.minWidth, g_Window.minHeight, g_Window.maxWidth, g_Window.maxHeight); }
}  // namespace

void GR_Window_Set_MinWidth(int32_t value) {
    g_Window.minWidth = value;
    ApplyLimits();
}
void GR_Window_Set_MaxWidth(int32_t value) {
    g_Window.maxWidth = value;
    ApplyLimits();
}
void GR_Window_Set_MinHeight(int32_t value) {
    g_Window.minHeight = value;
    ApplyLimits();
}
void GR_Window_Set_MaxHeight(int32_t value) {
    g_Window.maxHeight = value;
    ApplyLimits();
}

void GR_Window_SetMousePos(int32_t x, int32_t y) {
    if (GR_Window_IsActive()) window::WarpMouse(x, y);
}

bool GR_Window_IsActive() { return window::IsOffscreen() || g_Window.active; }

bool GR_Window_IsVisible() { return !window::Exists() || window::IsVisible(); }
