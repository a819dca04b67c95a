// Keyboard and mouse state. The window's messages land in the event state
// between game steps; once per step IO_Update hands them over to the step
// state, so every script of a step sees one snapshot. Also the virtual keys
// (screen rectangles acting as keys or mouse buttons), the key map, and
// recording or playing back the per-step state. Main thread only.
#pragma once

#include <cstdint>

class IBuffer;
class IniFile;

constexpr int32_t IO_KEY_COUNT = 256;
constexpr int32_t IO_MOUSE_DEVICES = 10;
constexpr int32_t IO_MOUSE_BUTTONS = 3;  // 1 left, 2 right, 3 middle
constexpr int32_t IO_MOUSE_FLAGS = IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS;
constexpr int32_t IO_TEXT_UNITS = 1025;  // at most 1024 units of text and a terminator
constexpr int32_t IO_TEXT_MAX = IO_TEXT_UNITS - 1;
constexpr int32_t IO_POINTER_SLOTS = 128;
constexpr int32_t IO_VIRTUAL_KEY_MAX = 128;
constexpr int32_t IO_VIRTUAL_KEY_BLOCK_TAG = 851;
constexpr uint32_t IO_POINTER_DOWN = 0x80000003u;
// What a typed character beyond the 16-bit range is kept as.
constexpr uint16_t IO_REPLACEMENT_CHAR = 0xFFFD;

// The state every script of a step reads.
struct IO_StepState {
    uint8_t keyHeld[IO_KEY_COUNT];
    uint8_t keyPressed[IO_KEY_COUNT];
    uint8_t keyReleased[IO_KEY_COUNT];
    int32_t lastKey;
    int32_t currentKey;
    uint16_t lastChar;
    uint16_t text[IO_TEXT_UNITS];
    int32_t mouseCurrent[IO_MOUSE_DEVICES];
    int32_t mouseLast[IO_MOUSE_DEVICES];
    uint8_t wheelUp[IO_MOUSE_DEVICES];
    uint8_t wheelDown[IO_MOUSE_DEVICES];
    // Indexed device * 3 + button - 1.
    uint8_t mouseHeld[IO_MOUSE_FLAGS];
    uint8_t mousePressed[IO_MOUSE_FLAGS];
    uint8_t mouseReleased[IO_MOUSE_FLAGS];
    int32_t rawMouseX, rawMouseY;  // window client pixels
    int32_t deviceMouseX[IO_MOUSE_DEVICES];
    int32_t deviceMouseY[IO_MOUSE_DEVICES];
    int32_t cursorX, cursorY;  // screen coordinates
    int32_t stepCount;
    int32_t keyMap[IO_KEY_COUNT];
    uint32_t previousVirtualMask;
};

// What the window's messages write; device 0 only for the mouse.
struct IO_EventState {
    uint8_t keyHeld[IO_KEY_COUNT];
    uint8_t keyPressed[IO_KEY_COUNT];
    uint8_t keyReleased[IO_KEY_COUNT];
    int32_t lastKey;
    int32_t currentKey;
    int32_t previousCurrentKey;
    uint16_t lastChar;
    uint16_t text[IO_TEXT_UNITS];
    uint8_t mouseHeld[IO_MOUSE_BUTTONS];
    uint8_t mousePressed[IO_MOUSE_BUTTONS];
    uint8_t mouseReleased[IO_MOUSE_BUTTONS];
    int32_t mouseCurrent;
    int32_t mouseLast;
    uint8_t wheelUp;
    uint8_t wheelDown;
    int32_t mouseX, mouseY;
};

extern IO_StepState g_IOStep;
extern IO_EventState g_IOEvent;
// Length in units of the typed text, shared by both states.
extern int32_t g_IOTextLength;

// One pointer (touch or left mouse button). The window copy lives in the
// frame loop's current input block and the frame copy in its previous block,
// so the loop's copy before every frame tick hands the slots over.
struct IO_PointerSlot {
    uint32_t state;  // bit 31 while the pointer is down
    int32_t x, y;    // window client pixels
    int32_t last;    // 0 after every write
};
IO_PointerSlot IO_GetPointerSlot(bool frameCopy, int32_t slot);
void IO_SetPointerSlot(bool frameCopy, int32_t slot, const IO_PointerSlot& value);

struct VirtualKey {
    uint16_t flags;  // bit 0 active, bit 1 visible; 0 = free
    uint16_t index;
    int32_t left, top, right, bottom;
    int32_t width, height;
    int32_t u, v;
    int32_t key;     // 0 when the entry drives a mouse button
    int32_t button;  // 1..3
};
constexpr uint16_t VIRTUAL_KEY_ACTIVE = 1;
constexpr uint16_t VIRTUAL_KEY_VISIBLE = 2;

struct VirtualKeyTable {
    VirtualKey* entries;  // null before IO_Init and after IO_End
    int32_t count;
    char* textureName;    // from the options file, or null
};
extern VirtualKeyTable g_VirtualKeys;

enum class IO_RecordMode { Off, Record, Playback };

// Start and end.
void IO_Init();
void IO_End();
void IO_ReadVirtualButtons(IniFile* options);

// Per step and per frame.
void IO_Update();
void IO_LatchInput();
void IO_UpdateVirtualKeys();
void IO_DrawVirtualKeys();
void IO_ResetVirtualKeys();

// Clearing.
void IO_Clear();
void IO_ClearKeyboard();
void IO_ClearKey(int32_t key);
void IO_ClearMouseButton(int32_t button, int32_t device);

// Accessors: out-of-range arguments read as 0 or false, and setters ignore them.
bool IO_KeyDown(int32_t key);
bool IO_KeyPressed(int32_t key);
bool IO_KeyReleased(int32_t key);
// Key 0: no key is held; 1: any key is held; 2..255: that key.
bool IO_KeyboardCheck(int32_t key);
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t key);
int32_t IO_GetCurrentKey();
void IO_SetCurrentKey(int32_t key);
uint16_t IO_GetLastChar();
void IO_SetLastChar(uint16_t unit);
// The typed text as UTF-8, in a buffer of this unit valid until the next call.
const char* IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
int32_t IO_GetKeyMap(int32_t key);
void IO_SetKeyMap(int32_t key, int32_t value);
void IO_ResetKeyMap();
int32_t IO_MouseButton(int32_t device);
void IO_SetMouseButton(int32_t button, int32_t device);
int32_t IO_GetLastMouseButton(int32_t device);
void IO_SetLastMouseButton(int32_t button, int32_t device);
bool IO_MouseButtonDown(int32_t button, int32_t device);
bool IO_MouseButtonPressed(int32_t button, int32_t device);
bool IO_MouseButtonReleased(int32_t button, int32_t device);
bool IO_MouseWheelUp(int32_t device);
bool IO_MouseWheelDown(int32_t device);
// Window client pixels of a device's mouse (0 for devices outside 0..9).
int32_t IO_GetMouseX(int32_t device);
int32_t IO_GetMouseY(int32_t device);
int32_t IO_GetRawMouseX();
int32_t IO_GetRawMouseY();

// Intake: the window's messages.
void IO_OnKeyDown(int32_t code, bool repeat);
void IO_OnKeyUp(int32_t code);
// One typed character; code points beyond 16 bits and lone surrogates are
// kept as IO_REPLACEMENT_CHAR.
void IO_OnChar(uint32_t codePoint);
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
void IO_OnMouseMove(int32_t x, int32_t y);
bool IO_OnWheelUp();
bool IO_OnWheelDown();
// Points the window's input handlers at the intake above.
void IO_InstallWindowHandlers();
// Whether a key (or mouse button, by its virtual-key code) is down at this
// moment in the game's window, whatever the step state and the key map say.
bool IO_DirectKeyDown(int32_t key);
// Queues a key event of the virtual-key code for the game's own window; it
// reaches the intake at the next message pump and never leaves the program.
void IO_SynthesizeKey(int32_t key, bool down);
bool IO_NumLockOn();

// Virtual keys.
int32_t IO_FindFreeVirtualKey();  // -1 when every entry is in use
void IO_DeleteVirtualKey(int32_t index);
void IO_SaveVirtualKeys(IBuffer* buffer);
bool IO_LoadVirtualKeys(IBuffer* buffer);

// Recording and playback of the per-step state.
constexpr int32_t IO_FRAME_BYTES = 3034;
IO_RecordMode IO_GetRecordMode();
// Opens the file of "-record" or "-playback" (playback when both are given).
void IO_OpenRecordFile();
void IO_PlaybackStep();
void IO_RecordStep();
void IO_CloseRecordFile();
