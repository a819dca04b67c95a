// The main window: creation at start-up, its procedure (keys, characters,
// mouse, focus, sizing, closing), caption, cursor, colour and size limits.
// Size changes reach the device a few frames later through the display
// reset countdown.
#pragma once

#include <cstdint>

// Game-header flags the window reads.
constexpr uint32_t WINFLAG_FULLSCREEN = 0x1;
constexpr uint32_t WINFLAG_SHOW_CURSOR = 0x20;
constexpr uint32_t WINFLAG_RESIZABLE = 0x40;
constexpr uint32_t WINFLAG_BORDERLESS = 0x4000;

// The handlers of the translated messages; the input services fill them in.
// Any may be null.
struct WindowInputHandlers {
    void (*keyDown)(int32_t key, bool wasDown);
    void (*keyUp)(int32_t key, int32_t modifiers);  // Shift 1, Alt 2, Ctrl 4
    void (*character)(uint32_t codepoint);
    void (*mouseDown)(int32_t button, int32_t x, int32_t y);  // 1 left, 2 right, 3 middle
    void (*mouseUp)(int32_t button, int32_t x, int32_t y);
    // Returns true when the wheel was handled.
    bool (*wheel)(bool up, int32_t modifiers, int32_t x, int32_t y);
    void (*mouseMove)(int32_t x, int32_t y);
    void (*devicesChanged)();
    void (*pauseRequested)();  // the window lost the focus to another program
};
extern WindowInputHandlers g_WindowInput;

// The window's state as the rest of the renderer reads it.
struct WindowState {
    bool created;
    bool active;
    bool sizeMove;
    bool positionedByUser;
    bool firstShow;
    bool skipNextSize;
    bool fullscreen;
    int32_t captureCount;
    int32_t rightShiftScanCode;
    uint32_t headerFlags;
    int32_t captionMode;
    uint32_t colour;
    int32_t minWidth, maxWidth, minHeight, maxHeight;
    int32_t cursor;  // the value last set by script
    bool cursorAllowed;
    int32_t width, height;  // clamped client size at creation
};
extern WindowState g_Window;

// Creates the window for a client area of width x height with the game
// header's info flags; false (logged) when it cannot be made.
bool GR_Window_Create(int32_t width, int32_t height);
bool GR_Window_ShowFirstTime();
void GR_Window_ApplyPendingSize();
void GR_Window_BringToFront();
void GR_Window_Destroy();
// Reads the window's messages (the frame loop's message pump).
void GR_Window_ProcessMessages();

bool GR_Window_Get_Fullscreen();
void GR_Window_Set_Fullscreen(bool on);
void GR_Window_SetCaption(const char* text, bool force);
const char* GR_Window_GetCaption();
void GR_Window_Set_Cursor(int32_t value);
int32_t GR_Window_Get_Cursor();
void GR_Window_Set_Position(int32_t x, int32_t y);
void GR_Window_Set_Size(int32_t width, int32_t height);
void GR_Window_Set_Rectangle(int32_t x, int32_t y, int32_t width, int32_t height);
int32_t GR_Window_Get_X();
int32_t GR_Window_Get_Y();
int32_t GR_Window_Get_Width();
int32_t GR_Window_Get_Height();
int32_t GR_Window_Get_Requested_Width();
int32_t GR_Window_Get_Requested_Height();
void GR_Window_Set_Colour(uint32_t colour);
uint32_t GR_Window_Get_Colour();
void GR_Window_Set_MinWidth(int32_t value);
void GR_Window_Set_MaxWidth(int32_t value);
void GR_Window_Set_MinHeight(int32_t value);
void GR_Window_Set_MaxHeight(int32_t value);
void GR_Window_SetMousePos(int32_t x, int32_t y);
// True while the window has the focus (always under the display-less driver).
bool GR_Window_IsActive();
// True while the window is shown; without a window (graphics off) nothing
// hides the game.
bool GR_Window_IsVisible();
