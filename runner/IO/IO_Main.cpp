#include "IO/IO_Main.h"

#include <cstring>

#include "Function/UTF8.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/Gamepad_Class.h"
#include "IO/IO_VirtualKeys.h"
#include "Main/Main_State.h"

namespace {

constexpr uint16_t UNIT_BACKSPACE = 8;
constexpr uint16_t FIRST_PRINTABLE = 32;
// A character arriving with this many units typed restarts the text.
constexpr int32_t TEXT_RESTART_AT = IO_TEXT_MAX - 1;

IO_StepState InitialStepState() {
    IO_StepState state = {};
    for (int32_t k = 0; k < IO_KEY_COUNT; ++k) state.keyMap[k] = k;
    return state;
}

// Until the first hand-over the event state starts as a copy of the step
// state, so anything set before the first step survives it.
bool g_FirstHandOver = true;

// The UTF-8 form of the typed text: 1024 units of at most three bytes each.
char g_KeyboardStringUTF8[IO_TEXT_MAX * 3 + 1];

bool KeyInRange(int32_t key) { return uint32_t(key) < uint32_t(IO_KEY_COUNT); }
bool DeviceInRange(int32_t device) { return uint32_t(device) < uint32_t(IO_MOUSE_DEVICES); }
bool ButtonInRange(int32_t button) { return button >= 1 && button <= IO_MOUSE_BUTTONS; }
int32_t MouseIndex(int32_t button, int32_t device) { return device * IO_MOUSE_BUTTONS + button - 1; }

uint8_t* PointerBlock(bool frameCopy) { return frameCopy ? g_InputBlockPrevious : g_InputBlock; }

void CopyStepIntoEvent() {
    IO_StepState& s = g_IOStep;
    IO_EventState& e = g_IOEvent;
    e.lastChar = s.lastChar;
    std::memcpy(e.text, s.text, sizeof e.text);
    e.lastKey = s.lastKey;
    e.currentKey = s.currentKey;
    std::memcpy(e.keyHeld, s.keyHeld, sizeof e.keyHeld);
    std::memcpy(e.keyReleased, s.keyReleased, sizeof e.keyReleased);
    std::memcpy(e.keyPressed, s.keyPressed, sizeof e.keyPressed);
    e.mouseLast = s.mouseLast[0];
    e.mouseCurrent = s.mouseCurrent[0];
    std::memcpy(e.mouseHeld, s.mouseHeld, sizeof e.mouseHeld);
    std::memcpy(e.mouseReleased, s.mouseReleased, sizeof e.mouseReleased);
    std::memcpy(e.mousePressed, s.mousePressed, sizeof e.mousePressed);
    e.wheelUp = s.wheelUp[0];
    e.wheelDown = s.wheelDown[0];
}

void ClearStepEdges() {
    IO_StepState& s = g_IOStep;
    std::memset(s.keyPressed, 0, sizeof s.keyPressed);
    std::memset(s.keyReleased, 0, sizeof s.keyReleased);
    std::memset(s.wheelUp, 0, sizeof s.wheelUp);
    std::memset(s.wheelDown, 0, sizeof s.wheelDown);
    std::memset(s.mousePressed, 0, sizeof s.mousePressed);
    std::memset(s.mouseReleased, 0, sizeof s.mouseReleased);
}

// The one unit a typed code point is kept as: the text holds 16-bit units
// that are encoded one by one, so a code point beyond them, or half of a
// surrogate pair, would come out as a different character or as bytes that
// are not UTF-8 at all.
uint16_t TypedUnit(uint32_t codePoint) {
    if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return IO_REPLACEMENT_CHAR;
    return uint16_t(codePoint);
}

}  // namespace

IO_StepState g_IOStep = InitialStepState();
IO_EventState g_IOEvent = {};
int32_t g_IOTextLength = 0;

IO_PointerSlot IO_GetPointerSlot(bool frameCopy, int32_t slot) {
    IO_PointerSlot value = {};
    if (uint32_t(slot) < uint32_t(IO_POINTER_SLOTS))
        std::memcpy(&value, PointerBlock(frameCopy) + slot * sizeof value, sizeof value);
    return value;
}

void IO_SetPointerSlot(bool frameCopy, int32_t slot, const IO_PointerSlot& value) {
    static_assert(IO_POINTER_SLOTS * sizeof(IO_PointerSlot) <= INPUT_BLOCK_SIZE);
    if (uint32_t(slot) < uint32_t(IO_POINTER_SLOTS))
        std::memcpy(PointerBlock(frameCopy) + slot * sizeof value, &value, sizeof value);
}

void IO_Update() {
    ++g_IOStep.stepCount;
    ClearStepEdges();
    if (IO_GetRecordMode() == IO_RecordMode::Playback) {
        IO_PlaybackStep();
    } else {
        IO_LatchInput();
        Gamepad_Poll();
        IO_RefreshGUIFrame();
        IO_UpdateVirtualKeys();
    }
    if (IO_GetRecordMode() == IO_RecordMode::Record) IO_RecordStep();
}

void IO_LatchInput() {
    IO_StepState& s = g_IOStep;
    IO_EventState& e = g_IOEvent;
    if (g_FirstHandOver) {
        CopyStepIntoEvent();
        g_FirstHandOver = false;
    }
    s.cursorX = GR_Display_GetMouseX();
    s.cursorY = GR_Display_GetMouseY();

    s.rawMouseX = s.deviceMouseX[0] = e.mouseX;
    s.rawMouseY = s.deviceMouseY[0] = e.mouseY;
    IO_PointerSlot pointer = IO_GetPointerSlot(false, 0);
    pointer.x = e.mouseX;
    pointer.y = e.mouseY;
    pointer.last = 0;
    IO_SetPointerSlot(false, 0, pointer);

    s.lastChar = e.lastChar;
    std::memcpy(s.text, e.text, sizeof s.text);
    s.currentKey = e.currentKey;
    std::memcpy(s.keyHeld, e.keyHeld, sizeof s.keyHeld);
    s.lastKey = e.lastKey;
    for (int32_t k = 0; k < IO_KEY_COUNT; ++k) {
        s.keyPressed[k] |= e.keyPressed[k];
        s.keyReleased[k] |= e.keyReleased[k];
    }

    s.mouseCurrent[0] = e.mouseCurrent;
    s.mouseLast[0] = e.mouseLast;
    std::memcpy(s.mouseHeld, e.mouseHeld, sizeof e.mouseHeld);
    s.wheelUp[0] = e.wheelUp;
    s.wheelDown[0] = e.wheelDown;
    for (int32_t b = 0; b < IO_MOUSE_BUTTONS; ++b) {
        s.mousePressed[b] |= e.mousePressed[b];
        s.mouseReleased[b] |= e.mouseReleased[b];
    }

    std::memset(e.keyPressed, 0, sizeof e.keyPressed);
    std::memset(e.keyReleased, 0, sizeof e.keyReleased);
    e.wheelUp = e.wheelDown = 0;
    std::memset(e.mousePressed, 0, sizeof e.mousePressed);
    std::memset(e.mouseReleased, 0, sizeof e.mouseReleased);
}

void IO_Clear() {
    std::memset(g_IOStep.text, 0, sizeof g_IOStep.text);
    std::memcpy(g_IOEvent.text, g_IOStep.text, sizeof g_IOEvent.text);
    g_IOTextLength = 0;
    IO_ClearKeyboard();
    IO_StepState& s = g_IOStep;
    IO_EventState& e = g_IOEvent;
    s.mouseCurrent[0] = s.mouseLast[0] = 0;
    e.mouseCurrent = e.mouseLast = 0;
    s.wheelUp[0] = s.wheelDown[0] = 0;
    e.wheelUp = e.wheelDown = 0;
    std::memset(s.mouseHeld, 0, IO_MOUSE_BUTTONS);
    std::memset(s.mousePressed, 0, IO_MOUSE_BUTTONS);
    std::memset(s.mouseReleased, 0, IO_MOUSE_BUTTONS);
    std::memset(e.mouseHeld, 0, sizeof e.mouseHeld);
    std::memset(e.mousePressed, 0, sizeof e.mousePressed);
    std::memset(e.mouseReleased, 0, sizeof e.mouseReleased);
}

void IO_ClearKeyboard() {
    IO_StepState& s = g_IOStep;
    IO_EventState& e = g_IOEvent;
    s.lastKey = s.currentKey = 0;
    e.lastKey = e.currentKey = 0;
    s.lastChar = e.lastChar = 0;
    std::memset(s.keyHeld, 0, sizeof s.keyHeld);
    std::memset(s.keyPressed, 0, sizeof s.keyPressed);
    std::memset(s.keyReleased, 0, sizeof s.keyReleased);
    std::memset(e.keyHeld, 0, sizeof e.keyHeld);
    std::memset(e.keyPressed, 0, sizeof e.keyPressed);
    std::memset(e.keyReleased, 0, sizeof e.keyReleased);
}

void IO_ClearKey(int32_t key) {
    if (!KeyInRange(key)) return;
    g_IOStep.keyHeld[key] = g_IOStep.keyPressed[key] = g_IOStep.keyReleased[key] = 0;
    g_IOEvent.keyHeld[key] = g_IOEvent.keyPressed[key] = g_IOEvent.keyReleased[key] = 0;
}

void IO_ClearMouseButton(int32_t button, int32_t device) {
    if (!ButtonInRange(button) || !DeviceInRange(device)) return;
    int32_t i = MouseIndex(button, device);
    g_IOStep.mouseHeld[i] = g_IOStep.mousePressed[i] = g_IOStep.mouseReleased[i] = 0;
    if (device != 0) return;
    g_IOEvent.mouseHeld[i] = g_IOEvent.mousePressed[i] = g_IOEvent.mouseReleased[i] = 0;
}

bool IO_KeyDown(int32_t key) { return KeyInRange(key) && g_IOStep.keyHeld[key]; }
bool IO_KeyPressed(int32_t key) { return KeyInRange(key) && g_IOStep.keyPressed[key]; }
bool IO_KeyReleased(int32_t key) { return KeyInRange(key) && g_IOStep.keyReleased[key]; }

bool IO_KeyboardCheck(int32_t key) {
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < IO_KEY_COUNT && !any; ++k) any = g_IOStep.keyHeld[k] != 0;
        return key == 1 ? any : !any;
    }
    return key > 1 && IO_KeyDown(key);
}

int32_t IO_GetLastKey() { return g_IOStep.lastKey; }

void IO_SetLastKey(int32_t key) {
    g_IOStep.lastKey = g_IOEvent.lastKey = key;
    g_IOEvent.currentKey = 0;
}

int32_t IO_GetCurrentKey() { return g_IOStep.currentKey; }

void IO_SetCurrentKey(int32_t key) {
    if (KeyInRange(key)) g_IOStep.currentKey = key;
}

uint16_t IO_GetLastChar() { return g_IOStep.lastChar; }
void IO_SetLastChar(uint16_t unit) { g_IOStep.lastChar = g_IOEvent.lastChar = unit; }

const char* IO_GetKeyboardString() {
    char* out = g_KeyboardStringUTF8;
    for (int32_t i = 0; i < IO_TEXT_MAX && g_IOStep.text[i] != 0; ++i) UTF8_EncodeChar(&out, g_IOStep.text[i]);
    *out = 0;
    return g_KeyboardStringUTF8;
}

void IO_SetKeyboardString(const char* text) {
    int32_t count = 0;
    if (text) {
        int32_t limit = UTF8_Length(text);
        if (limit > IO_TEXT_MAX) limit = IO_TEXT_MAX;
        const char* cursor = text;
        // A character that decodes to 0 would end the text early while the
        // length still counted past it.
        while (count < limit) {
            uint32_t c = UTF8_DecodeChar(&cursor);
            if (c == 0) break;
            g_IOStep.text[count++] = uint16_t(c);
        }
    }
    g_IOStep.text[count] = 0;
    g_IOTextLength = count;
    std::memcpy(g_IOEvent.text, g_IOStep.text, sizeof g_IOEvent.text);
}

int32_t IO_GetKeyMap(int32_t key) { return KeyInRange(key) ? g_IOStep.keyMap[key] : key; }

void IO_SetKeyMap(int32_t key, int32_t value) {
    if (KeyInRange(key)) g_IOStep.keyMap[key] = value;
}

void IO_ResetKeyMap() {
    for (int32_t k = 0; k < IO_KEY_COUNT; ++k) g_IOStep.keyMap[k] = k;
}

int32_t IO_MouseButton(int32_t device) { return DeviceInRange(device) ? g_IOStep.mouseCurrent[device] : 0; }

void IO_SetMouseButton(int32_t button, int32_t device) {
    if (ButtonInRange(button) && DeviceInRange(device)) g_IOStep.mouseCurrent[device] = button;
}

int32_t IO_GetLastMouseButton(int32_t device) { return DeviceInRange(device) ? g_IOStep.mouseLast[device] : 0; }

void IO_SetLastMouseButton(int32_t button, int32_t device) {
    if (ButtonInRange(button) && DeviceInRange(device)) g_IOStep.mouseLast[device] = button;
}

bool IO_MouseButtonDown(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && g_IOStep.mouseHeld[MouseIndex(button, device)];
}

bool IO_MouseButtonPressed(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && g_IOStep.mousePressed[MouseIndex(button, device)];
}

bool IO_MouseButtonReleased(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && g_IOStep.mouseReleased[MouseIndex(button, device)];
}

bool IO_MouseWheelUp(int32_t device) { return DeviceInRange(device) && g_IOStep.wheelUp[device]; }
bool IO_MouseWheelDown(int32_t device) { return DeviceInRange(device) && g_IOStep.wheelDown[device]; }

int32_t IO_GetMouseX(int32_t device) { return DeviceInRange(device) ? g_IOStep.deviceMouseX[device] : 0; }
int32_t IO_GetMouseY(int32_t device) { return DeviceInRange(device) ? g_IOStep.deviceMouseY[device] : 0; }
int32_t IO_GetRawMouseX() { return g_IOStep.rawMouseX; }
int32_t IO_GetRawMouseY() { return g_IOStep.rawMouseY; }

void IO_OnKeyDown(int32_t code, bool repeat) {
    int32_t k = IO_GetKeyMap(code);
    if (!KeyInRange(k)) return;
    IO_EventState& e = g_IOEvent;
    if (e.currentKey != e.previousCurrentKey) e.previousCurrentKey = e.currentKey;
    e.lastKey = k;
    e.currentKey = k;
    if (!e.keyHeld[k] && !repeat) e.keyPressed[k] = 1;
    e.keyHeld[k] = 1;
}

void IO_OnKeyUp(int32_t code) {
    int32_t k = IO_GetKeyMap(code);
    if (!KeyInRange(k)) return;
    IO_EventState& e = g_IOEvent;
    if (k == e.currentKey) {
        int32_t previous = e.previousCurrentKey;
        bool previousHeld = KeyInRange(previous) && e.keyHeld[previous];
        e.currentKey = previousHeld && previous != k ? previous : 0;
    }
    e.keyHeld[k] = 0;
    e.keyReleased[k] = 1;
}

void IO_OnChar(uint32_t codePoint) {
    uint16_t unit = TypedUnit(codePoint);
    IO_EventState& e = g_IOEvent;
    e.lastChar = unit;
    if (g_IOTextLength >= TEXT_RESTART_AT) {
        e.text[0] = e.text[g_IOTextLength - 1];
        e.text[1] = 0;
        g_IOTextLength = 1;
    }
    if (unit == UNIT_BACKSPACE && g_IOTextLength > 0) {
        e.text[--g_IOTextLength] = 0;
        return;
    }
    if (unit < FIRST_PRINTABLE) return;
    e.text[g_IOTextLength++] = unit;
    e.text[g_IOTextLength] = 0;
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y) {
    if (!ButtonInRange(button)) return;
    IO_EventState& e = g_IOEvent;
    e.mouseCurrent = e.mouseLast = button;
    if (!e.mouseHeld[button - 1]) e.mousePressed[button - 1] = 1;
    e.mouseHeld[button - 1] = 1;
    if (button == 1) IO_SetPointerSlot(false, 0, {IO_POINTER_DOWN, x, y, 0});
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y) {
    if (!ButtonInRange(button)) return;
    IO_EventState& e = g_IOEvent;
    e.mouseCurrent = 0;
    e.mouseHeld[button - 1] = 0;
    e.mousePressed[button - 1] = 0;
    e.mouseReleased[button - 1] = 1;
    if (button == 1) IO_SetPointerSlot(false, 0, {0, x, y, 0});
}

void IO_OnMouseMove(int32_t x, int32_t y) {
    g_IOEvent.mouseX = x;
    g_IOEvent.mouseY = y;
}

bool IO_OnWheelUp() {
    g_IOEvent.wheelUp = 1;
    return true;
}

bool IO_OnWheelDown() {
    g_IOEvent.wheelDown = 1;
    return true;
}
