// Start and end of the input services, and the window's input handlers.

#include <cstring>

#include "Function/Function_OS.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/Gamepad_Class.h"
#include "IO/IO_Main.h"
#include "IO/IO_VirtualKeys.h"
#include "host/window/Window.h"

namespace {

constexpr int32_t VK_LBUTTON = 0x01;
constexpr int32_t VK_RBUTTON = 0x02;
constexpr int32_t VK_MBUTTON = 0x04;

// Keys and buttons down at this moment by virtual-key code, as the window's
// messages report them, whatever the key map and the step state say.
uint8_t g_DirectKeys[IO_KEY_COUNT];

void SetDirect(int32_t code, bool down) {
    if (uint32_t(code) < uint32_t(IO_KEY_COUNT)) g_DirectKeys[code] = down ? 1 : 0;
}

int32_t ButtonKey(int32_t button) {
    switch (button) {
        case 1: return VK_LBUTTON;
        case 2: return VK_RBUTTON;
        case 3: return VK_MBUTTON;
        default: return -1;
    }
}

void KeyDown(int32_t key, bool wasDown) {
    SetDirect(key, true);
    IO_OnKeyDown(key, wasDown);
}

void KeyUp(int32_t key, int32_t) {
    SetDirect(key, false);
    IO_OnKeyUp(key);
}

void MouseDown(int32_t button, int32_t x, int32_t y) {
    SetDirect(ButtonKey(button), true);
    IO_OnMouseDown(button, x, y);
}

void MouseUp(int32_t button, int32_t x, int32_t y) {
    SetDirect(ButtonKey(button), false);
    IO_OnMouseUp(button, x, y);
}

bool Wheel(bool up, int32_t, int32_t, int32_t) { return up ? IO_OnWheelUp() : IO_OnWheelDown(); }

}  // namespace

void IO_InstallWindowHandlers() {
    g_WindowInput.keyDown = KeyDown;
    g_WindowInput.keyUp = KeyUp;
    g_WindowInput.character = IO_OnChar;
    g_WindowInput.mouseDown = MouseDown;
    g_WindowInput.mouseUp = MouseUp;
    g_WindowInput.wheel = Wheel;
    g_WindowInput.mouseMove = IO_OnMouseMove;
    g_WindowInput.devicesChanged = Gamepad_OnDevicesChanged;
    g_WindowInput.pauseRequested = Pause_RequestEvent;
}

bool IO_DirectKeyDown(int32_t key) { return uint32_t(key) < uint32_t(IO_KEY_COUNT) && g_DirectKeys[key]; }

void IO_SynthesizeKey(int32_t key, bool down) { window::PostKey(key, down); }

bool IO_NumLockOn() { return window::IsNumLockOn(); }

void IO_Init() {
    for (int32_t slot = 0; slot < IO_POINTER_SLOTS; ++slot) IO_SetPointerSlot(true, slot, {});
    IO_Clear();
    IO_ResetKeyMap();
    IO_OpenRecordFile();
    IO_CreateVirtualKeys();
    IO_InstallWindowHandlers();
    Gamepad_Init();
}

void IO_End() {
    Gamepad_End();
    IO_CloseRecordFile();
    IO_FreeVirtualKeys();
    IO_FreeVirtualKeyTexture();
}
