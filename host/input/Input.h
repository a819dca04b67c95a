// Game controllers and joysticks as the runner reads them. Three views of the
// same attached devices:
//  - controllers: devices with a known gamepad layout, each at one of four
//    player positions (the lowest free one when it is first seen), read as
//    one snapshot of buttons, triggers and thumb sticks;
//  - joysticks: every other device, listed by an id that is unique per
//    connection, opened and read as a block of axes, hats and buttons;
//  - the two legacy joysticks: the first two attached devices of any kind,
//    queried afresh on every call.
// Device changes are noticed by the window's event pump; the runner then
// calls Refresh. Main thread only.
#pragma once

#include <cstdint>

namespace input {

// Starts the controller and joystick services (once per process; later calls
// only report). False when the platform offers none.
bool Start();
bool IsStarted();
// Closes every device this layer opened; the services stay up.
void CloseAll();
// Brings every opened device's readings up to date (once per frame).
void Update();
// After a device change: places newly attached controllers and lets go of
// controllers that went away.
void Refresh();

// ---- controllers -----------------------------------------------------------------

constexpr int CONTROLLER_PLAYERS = 4;

// Button bits of ControllerState::buttons. Bits 10 and 11 are never set: the
// triggers come as values of their own.
enum ControllerButton : uint16_t {
    BUTTON_DPAD_UP = 0x0001,
    BUTTON_DPAD_DOWN = 0x0002,
    BUTTON_DPAD_LEFT = 0x0004,
    BUTTON_DPAD_RIGHT = 0x0008,
    BUTTON_START = 0x0010,
    BUTTON_BACK = 0x0020,
    BUTTON_LEFT_THUMB = 0x0040,
    BUTTON_RIGHT_THUMB = 0x0080,
    BUTTON_LEFT_SHOULDER = 0x0100,
    BUTTON_RIGHT_SHOULDER = 0x0200,
    BUTTON_A = 0x1000,
    BUTTON_B = 0x2000,
    BUTTON_X = 0x4000,
    BUTTON_Y = 0x8000,
};

struct ControllerState {
    uint16_t buttons;
    uint8_t leftTrigger, rightTrigger;           // 0 released .. 255 fully pulled
    int16_t thumbLX, thumbLY, thumbRX, thumbRY;  // -32768 .. 32767; right and up are positive
};

// Controller kinds.
enum ControllerKind : int {
    KIND_OTHER = 0,
    KIND_GAMEPAD = 1,
    KIND_WHEEL = 2,
    KIND_ARCADE_STICK = 3,
    KIND_FLIGHT_STICK = 4,
    KIND_DANCE_PAD = 5,
    KIND_GUITAR = 6,
    KIND_DRUM_KIT = 8,
};

// The controller at a player position; false when none is there (a
// controller that went away frees its position here).
bool Controller_GetState(int player, ControllerState* state);
// Its kind; false when no controller is there.
bool Controller_GetKind(int player, int* kind);
// Motor speeds 0..65535 (low-frequency left, high-frequency right), kept up
// while they are sent again every frame.
void Controller_SetRumble(int player, uint16_t left, uint16_t right);

// ---- joysticks -------------------------------------------------------------------

constexpr int NAME_SIZE = 260;
constexpr int JOYSTICK_AXES = 32;
constexpr int JOYSTICK_HATS = 4;
constexpr int JOYSTICK_BUTTONS = 128;
constexpr int32_t JOYSTICK_AXIS_RANGE = 1000;  // axes read -1000 .. 1000
constexpr uint32_t HAT_CENTRED = 0xFFFFFFFFu;

struct JoystickInfo {
    int32_t id;             // unique for this connection of the device
    char name[NAME_SIZE];   // UTF-8, cut to fit
};
// Calls `found` for every attached device that is not a controller, in
// attach order. False when the device list cannot be read.
bool Joystick_Enumerate(void (*found)(const JoystickInfo& info, void* context), void* context);

struct JoystickDevice;
// Opens a listed device; null when it is gone or cannot be opened.
JoystickDevice* Joystick_Open(int32_t id);
void Joystick_Close(JoystickDevice* device);
int Joystick_ButtonCount(const JoystickDevice* device);  // at most JOYSTICK_BUTTONS

struct JoystickState {
    int32_t axes[JOYSTICK_AXES];      // the device's axes in order; 0 past its last
    uint32_t hats[JOYSTICK_HATS];     // hundredths of a degree clockwise from up, or HAT_CENTRED
    uint8_t buttons[JOYSTICK_BUTTONS];  // 0x80 while held
};
// False (state zeroed) when the device is no longer attached.
bool Joystick_Read(JoystickDevice* device, JoystickState* state);

// ---- the two legacy joysticks (index 0 and 1) -----------------------------------

enum LegacyCapsFlag : uint32_t {
    LEGACY_HAS_Z = 0x01,
    LEGACY_HAS_R = 0x02,
    LEGACY_HAS_U = 0x04,
    LEGACY_HAS_V = 0x08,
    LEGACY_HAS_POV = 0x10,
    LEGACY_POV_4DIR = 0x20,
};
struct LegacyCaps {
    char name[128];
    int32_t axes;     // at most 6
    int32_t buttons;  // at most 32
    uint32_t caps;    // LegacyCapsFlag bits
};
constexpr uint32_t LEGACY_POV_CENTRED = 0xFFFF;
struct LegacyPosition {
    uint32_t x, y, z, r, u, v;  // 0 .. 65535, 32767 at rest and for axes it lacks; y grows downwards
    uint32_t buttons;           // bit n - 1 for button n
    uint32_t pov;               // hundredths of a degree, LEGACY_POV_CENTRED when centred or absent
};
// False when no device answers at that index.
bool Legacy_GetCaps(int index, LegacyCaps* caps);
bool Legacy_GetPosition(int index, LegacyPosition* position);

}  // namespace input
