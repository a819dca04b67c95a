#include "host/window/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "host/window/Window_Keys.h"
#include "host/window/Window_Sdl.h"

namespace window {

namespace {

constexpr int CURSOR_COUNT = 15;

struct State {
    SDL_Window* sdl = nullptr;
    bool offscreen = false;
    // Hidden by Hide since it was made or last shown: the display-less
    // driver counts every other window as shown.
    bool hiddenByProgram = false;
    bool driverKept = false;
    Handlers handlers = {};
    SDL_Cursor* cursors[CURSOR_COUNT] = {};
};

State g_Window;

bool DisplayLess() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// One character message per code point of the typed UTF-8 text.
void DeliverText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p;
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        ++p;
        if (extra < 0) continue;
        if (extra > 0) c &= 0x3Fu >> extra;
        bool broken = false;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            c = (c << 6) | (*p & 0x3Fu);
        }
        if (broken) continue;
        if (g_Window.handlers.character) g_Window.handlers.character(c);
    }
}

// The desktop also delivers these keys as characters; text input does not.
uint32_t ControlCharacter(int virtualKey) {
    switch (virtualKey) {
        case 0x08: return 8;
        case 0x09: return 9;
        case 0x0D: return 13;
        case 0x1B: return 27;
        default: return 0;
    }
}

void DeliverKeyEvent(const KeyEvent& key, bool down) {
    if (down) {
        if (g_Window.handlers.keyDown) g_Window.handlers.keyDown(key);
        uint32_t control = ControlCharacter(key.virtualKey);
        if (control && !key.altDown && g_Window.handlers.character) g_Window.handlers.character(control);
    } else if (g_Window.handlers.keyUp) {
        g_Window.handlers.keyUp(key);
    }
}

void DeliverKey(const SDL_KeyboardEvent& e) {
    KeyEvent key = {};
    if (!detail::TranslateKey(e.keysym.scancode, e.keysym.sym, e.keysym.mod, &key)) return;
    key.repeat = e.repeat != 0;
    key.altDown = (e.keysym.mod & KMOD_ALT) != 0 || key.virtualKey == 0x12;
    key.modifiers = ((e.keysym.mod & KMOD_SHIFT) ? 1 : 0) | ((e.keysym.mod & KMOD_ALT) ? 2 : 0) | ((e.keysym.mod & KMOD_CTRL) ? 4 : 0);
    DeliverKeyEvent(key, e.type == SDL_KEYDOWN);
}

constexpr int VK_NUMLOCK = 0x90;

// The event type of keys this program queues for itself; 0 until the first.
Uint32 g_PostedKeyType = 0;

void DeliverPostedKey(const SDL_UserEvent& e) {
    KeyEvent key = {};
    key.virtualKey = int(reinterpret_cast<intptr_t>(e.data1));
    bool down = e.code != 0;
    key.modifiers = GetModifiers();
    key.altDown = (key.modifiers & 2) != 0 || key.virtualKey == 0x12;
    if (down && key.virtualKey == VK_NUMLOCK) SDL_SetModState(SDL_Keymod(SDL_GetModState() ^ KMOD_NUM));
    DeliverKeyEvent(key, down);
}

int OurButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return 0;
    }
}

void DeliverWindowEvent(const SDL_WindowEvent& e) {
    const Handlers& h = g_Window.handlers;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (h.focus) h.focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (h.focus) h.focus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (h.resized) h.resized(e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (h.moved) h.moved(e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (h.closeRequested) h.closeRequested();
            break;
        default:
            break;
    }
}

void Deliver(const SDL_Event& e) {
    const Handlers& h = g_Window.handlers;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            DeliverKey(e.key);
            break;
        case SDL_TEXTINPUT:
            DeliverText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (h.mouseMove) h.mouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (OurButton(e.button.button) && h.mouseDown) h.mouseDown(OurButton(e.button.button), e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (OurButton(e.button.button) && h.mouseUp) h.mouseUp(OurButton(e.button.button), e.button.x, e.button.y);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.y != 0 && h.mouseWheel) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                h.mouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y, x, y);
            }
            break;
        case SDL_WINDOWEVENT:
            DeliverWindowEvent(e.window);
            break;
        case SDL_QUIT:
            if (h.closeRequested) h.closeRequested();
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (h.devicesChanged) h.devicesChanged();
            break;
        default:
            if (g_PostedKeyType != 0 && e.type == g_PostedKeyType) DeliverPostedKey(e.user);
            break;
    }
}

SDL_SystemCursor SystemCursor(int cursor) {
    switch (cursor) {
        case CURSOR_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case CURSOR_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
        case CURSOR_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case CURSOR_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
        case CURSOR_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case CURSOR_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case CURSOR_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
        case CURSOR_HAND: return SDL_SYSTEM_CURSOR_HAND;
        case CURSOR_NO: return SDL_SYSTEM_CURSOR_NO;
        case CURSOR_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
        case CURSOR_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

namespace detail {
SDL_Window* SdlWindow() { return g_Window.sdl; }
}  // namespace detail

void SetHandlers(const Handlers& handlers) { g_Window.handlers = handlers; }

bool Create(const char* title, int width, int height, uint32_t flags, const char** reason) {
    if (g_Window.sdl) {
        if (reason) *reason = "The window already exists.";
        return false;
    }
    // The runner ends on its own terms; a terminal's interrupt should not
    // turn into a close request it never asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Without a display the runner still runs, drawing off screen.
        bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!started) {
            if (reason) *reason = "The video system could not be started.";
            return false;
        }
    }
    // The video system and the GL driver stay for the life of the process:
    // unloading the driver would leave the blocks it never frees ownerless,
    // and a window made again later finds them ready.
    if (!g_Window.driverKept) g_Window.driverKept = SDL_GL_LoadLibrary(nullptr) == 0;
    g_Window.offscreen = DisplayLess();
    g_Window.hiddenByProgram = false;

    // The device draws into its own back buffer and only blits to the
    // window, so the window's framebuffer needs neither depth nor stencil.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 sdlFlags = SDL_WINDOW_OPENGL;
    if (flags & FLAG_RESIZABLE) sdlFlags |= SDL_WINDOW_RESIZABLE;
    if (flags & FLAG_BORDERLESS) sdlFlags |= SDL_WINDOW_BORDERLESS;
    if (flags & FLAG_FULLSCREEN) sdlFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (flags & FLAG_HIDDEN) sdlFlags |= SDL_WINDOW_HIDDEN;
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    g_Window.sdl = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, sdlFlags);
    if (!g_Window.sdl) {
        if (reason) *reason = "The window could not be created.";
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void Destroy() {
    for (SDL_Cursor*& cursor : g_Window.cursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (g_Window.sdl) {
        SDL_StopTextInput();
        SDL_DestroyWindow(g_Window.sdl);
        g_Window.sdl = nullptr;
    }
}

bool Exists() { return g_Window.sdl != nullptr; }
bool IsOffscreen() { return g_Window.sdl && g_Window.offscreen; }

void PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Deliver(e);
}

void Show() {
    if (!g_Window.sdl) return;
    SDL_ShowWindow(g_Window.sdl);
    g_Window.hiddenByProgram = false;
}
void Hide() {
    if (!g_Window.sdl) return;
    SDL_HideWindow(g_Window.sdl);
    g_Window.hiddenByProgram = true;
}

bool IsVisible() {
    if (!g_Window.sdl) return false;
    if (g_Window.offscreen) return !g_Window.hiddenByProgram;
    return (SDL_GetWindowFlags(g_Window.sdl) & SDL_WINDOW_SHOWN) != 0;
}

bool IsActive() {
    if (!g_Window.sdl) return false;
    if (g_Window.offscreen) return true;
    return (SDL_GetWindowFlags(g_Window.sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void BringToFront() {
    if (!g_Window.sdl) return;
    SDL_ShowWindow(g_Window.sdl);
    g_Window.hiddenByProgram = false;
    SDL_RaiseWindow(g_Window.sdl);
}

void SetTitle(const char* utf8) {
    if (g_Window.sdl) SDL_SetWindowTitle(g_Window.sdl, utf8 ? utf8 : "");
}

void* NativeHandle() { return g_Window.sdl; }

void* NativeDevice() { return g_Window.sdl ? SDL_GL_GetCurrentContext() : nullptr; }

void GetClientSize(int* width, int* height) {
    int w = 0, h = 0;
    if (g_Window.sdl) SDL_GetWindowSize(g_Window.sdl, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void SetClientSize(int width, int height) {
    if (g_Window.sdl && width > 0 && height > 0) SDL_SetWindowSize(g_Window.sdl, width, height);
}

void GetDrawableSize(int* width, int* height) {
    int w = 0, h = 0;
    if (g_Window.sdl) SDL_GL_GetDrawableSize(g_Window.sdl, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void GetPosition(int* x, int* y) {
    int px = 0, py = 0;
    if (g_Window.sdl) SDL_GetWindowPosition(g_Window.sdl, &px, &py);
    if (x) *x = px;
    if (y) *y = py;
}

void SetPosition(int x, int y) {
    if (g_Window.sdl) SDL_SetWindowPosition(g_Window.sdl, x, y);
}

void GetFrameExtent(int* width, int* height) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!g_Window.sdl || SDL_GetWindowBordersSize(g_Window.sdl, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    if (width) *width = left + right;
    if (height) *height = top + bottom;
}

void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    if (!g_Window.sdl) return;
    SDL_SetWindowMinimumSize(g_Window.sdl, minWidth > 0 ? minWidth : 1, minHeight > 0 ? minHeight : 1);
    // SDL reads a zero maximum as no limit.
    SDL_SetWindowMaximumSize(g_Window.sdl, maxWidth > 0 ? maxWidth : 0, maxHeight > 0 ? maxHeight : 0);
}

bool IsFullscreen() {
    return g_Window.sdl && (SDL_GetWindowFlags(g_Window.sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SetFullscreen(bool on) {
    if (!g_Window.sdl) return false;
    return SDL_SetWindowFullscreen(g_Window.sdl, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void GetScreenSize(int* width, int* height) {
    SDL_DisplayMode mode = {};
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) mode.w = mode.h = 0;
    if (width) *width = mode.w;
    if (height) *height = mode.h;
}

int GetScreenRefreshRate() {
    SDL_DisplayMode mode = {};
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int GetScreenBitsPerPixel() {
    SDL_DisplayMode mode = {};
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return -1;
    int bits = int(SDL_BITSPERPIXEL(mode.format));
    // A 24-bit colour format in a 32-bit pixel is what the desktop calls 32 bits.
    return bits == 24 && SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : bits;
}

int GetDisplayCount() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    const int count = SDL_GetNumVideoDisplays();
    return count > 0 ? count : 0;
}

bool GetDisplayWorkArea(int display, int* left, int* top, int* right, int* bottom) {
    SDL_Rect area = {};
    if (display < 0 || display >= GetDisplayCount() || SDL_GetDisplayUsableBounds(display, &area) != 0) return false;
    if (left) *left = area.x;
    if (top) *top = area.y;
    if (right) *right = area.x + area.w;
    if (bottom) *bottom = area.y + area.h;
    return true;
}

const char* GetDisplayName(int display) {
    const char* name = display >= 0 && display < GetDisplayCount() ? SDL_GetDisplayName(display) : nullptr;
    return name ? name : "";
}

bool GetDisplayDpi(float* horizontal, float* vertical) {
    if (GetDisplayCount() == 0) return false;
    const int display = g_Window.sdl ? SDL_GetWindowDisplayIndex(g_Window.sdl) : 0;
    float diagonal = 0.0f, h = 0.0f, v = 0.0f;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &h, &v) != 0 || h <= 0.0f || v <= 0.0f) return false;
    if (horizontal) *horizontal = h;
    if (vertical) *vertical = v;
    return true;
}

void SetCursor(int cursor) {
    if (cursor < 0 || cursor >= CURSOR_COUNT || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (cursor == CURSOR_NONE) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& made = g_Window.cursors[cursor];
    if (!made) made = SDL_CreateSystemCursor(SystemCursor(cursor));
    if (made) SDL_SetCursor(made);
    SDL_ShowCursor(SDL_ENABLE);
}

namespace {
int ModifierBits(unsigned mod) {
    return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_ALT) ? 2 : 0) | ((mod & KMOD_CTRL) ? 4 : 0);
}
}  // namespace

int GetModifiers() { return SDL_WasInit(SDL_INIT_VIDEO) ? ModifierBits(SDL_GetModState()) : 0; }

void PostKey(int virtualKey, bool down) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (g_PostedKeyType == 0) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type == Uint32(-1)) return;
        g_PostedKeyType = type;
    }
    SDL_Event e = {};
    e.type = g_PostedKeyType;
    e.user.code = down ? 1 : 0;
    e.user.data1 = reinterpret_cast<void*>(intptr_t(virtualKey));
    SDL_PushEvent(&e);
}

bool IsNumLockOn() { return SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_NUM) != 0; }

void CaptureMouse(bool on) {
    if (g_Window.sdl) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void GetGlobalMouse(int* x, int* y) {
    int mx = 0, my = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&mx, &my);
    if (x) *x = mx;
    if (y) *y = my;
}

void WarpMouse(int x, int y) {
    if (g_Window.sdl) SDL_WarpMouseInWindow(g_Window.sdl, x, y);
}

}  // namespace window
