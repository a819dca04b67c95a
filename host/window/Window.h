// The main window and its events. Key events carry the virtual-key codes,
// scan codes and extended-key bit of the desktop the game was made for, so
// the runner's window procedure can treat them as it always has. Under the
// display-less video driver the window exists without a screen and always
// reports itself active and visible. Main thread only.
#pragma once

#include <cstdint>

namespace window {

enum CreateFlags : uint32_t {
    FLAG_RESIZABLE = 1,
    FLAG_BORDERLESS = 2,
    FLAG_FULLSCREEN = 4,  // borderless full-screen at the desktop size
    FLAG_HIDDEN = 8,      // created hidden; Show makes it visible
};

// Key events as the runner's window procedure reads them.
struct KeyEvent {
    int virtualKey;  // 0x08 back space ... 0xFE; generic 0x10, 0x11, 0x12 for shift, ctrl, alt
    int scanCode;    // the key's set-1 scan code (left shift 0x2A, right shift 0x36)
    bool extended;   // right Ctrl, right Alt, cursor block, numeric-pad Enter and divide
    bool repeat;     // the key was already down (auto-repeat)
    bool altDown;    // Alt is held: a system key
    int modifiers;   // held now: Shift 1, Alt 2, Ctrl 4
};

enum MouseButton : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// The runner's handlers; any may be null. They run inside PumpEvents.
struct Handlers {
    void (*keyDown)(const KeyEvent& key);
    void (*keyUp)(const KeyEvent& key);
    void (*character)(uint32_t codepoint);   // one call per Unicode code point typed
    void (*mouseDown)(int button, int x, int y);
    void (*mouseUp)(int button, int x, int y);
    void (*mouseWheel)(int delta, int x, int y);  // +1 a notch up, -1 down
    void (*mouseMove)(int x, int y);              // client coordinates
    void (*focus)(bool gained);
    void (*resized)(int width, int height);       // new client size
    void (*moved)(int x, int y);                  // new client origin on the screen
    void (*closeRequested)();                     // close button or the window manager
    void (*devicesChanged)();                     // a game controller came or went
};
void SetHandlers(const Handlers& handlers);

// Starts the video system when needed and creates the window with a client
// area of width x height centred on the primary screen. On failure returns
// false and, when reason is given, points it at a static text.
bool Create(const char* title, int width, int height, uint32_t flags, const char** reason);
void Destroy();
bool Exists();
// True under the display-less video driver.
bool IsOffscreen();

// Reads every pending event and calls the handlers.
void PumpEvents();

void Show();
void Hide();
// Under the display-less driver a window is visible unless Hide hid it.
bool IsVisible();
// The window has the keyboard focus.
bool IsActive();
void BringToFront();

void SetTitle(const char* utf8);

// Opaque handles for scripts that pass them on: the window, and the drawing
// context current on this thread; null when there is none.
void* NativeHandle();
void* NativeDevice();

void GetClientSize(int* width, int* height);
void SetClientSize(int width, int height);
// Size of the drawable area in pixels (differs from the client size on
// high-density screens).
void GetDrawableSize(int* width, int* height);
// Client origin on the screen.
void GetPosition(int* x, int* y);
void SetPosition(int x, int y);
// Extra width and height the frame adds around the client area.
void GetFrameExtent(int* width, int* height);
// Limits of the client size; 0 or less means no limit.
void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

bool IsFullscreen();
// Borderless full-screen at the desktop size, or back to the windowed size.
bool SetFullscreen(bool on);

// The primary screen's desktop mode.
void GetScreenSize(int* width, int* height);
int GetScreenRefreshRate();  // Hz, 0 when unknown
int GetScreenBitsPerPixel();
// The number of displays (0 when the video system is not running), and the
// work area of one (its rectangle without task bars and docks) as left,
// top, right, bottom in desktop coordinates; false when it cannot be read.
int GetDisplayCount();
bool GetDisplayWorkArea(int display, int* left, int* top, int* right, int* bottom);
// A display's name as the system gives it ("" when it gives none or the
// display does not exist); the system keeps the text.
const char* GetDisplayName(int display);
// The horizontal and vertical dots per inch of the display the window is on
// (the first display without a window); false when the system cannot tell.
bool GetDisplayDpi(float* horizontal, float* vertical);

enum Cursor : int {
    CURSOR_ARROW = 0, CURSOR_NONE = 1, CURSOR_CROSS = 2, CURSOR_IBEAM = 3,
    CURSOR_SIZENESW = 4, CURSOR_SIZENS = 5, CURSOR_SIZENWSE = 6, CURSOR_SIZEWE = 7,
    CURSOR_UPARROW = 8, CURSOR_WAIT = 9, CURSOR_HAND = 10, CURSOR_NO = 11,
    CURSOR_APPSTARTING = 12, CURSOR_HELP = 13, CURSOR_SIZEALL = 14,
};
void SetCursor(int cursor);

// Modifier keys held now: Shift 1, Alt 2, Ctrl 4.
int GetModifiers();

// Queues a key going down or up, by virtual-key code, for this program only:
// it reaches the handlers at a later PumpEvents like a typed key, with no
// scan code, and never goes to other programs. A queued Num Lock press
// toggles the Num Lock state as the real key does.
void PostKey(int virtualKey, bool down);
// The Num Lock toggle state as this program sees it.
bool IsNumLockOn();
// While on, the window keeps receiving the mouse outside its client area.
void CaptureMouse(bool on);

// Mouse position in screen coordinates, and moving it to a client position.
void GetGlobalMouse(int* x, int* y);
void WarpMouse(int x, int y);

}  // namespace window
