// The two legacy joysticks: their presence, their capabilities and position
// queried afresh on every call, and the joystick events the game step raises
// from them. Main thread only.
#pragma once

#include <cstdint>

struct JoystickCaps {
    char name[128];   // UTF-8; empty when it does not answer
    int32_t axes;     // at most 6
    int32_t buttons;  // at most 32
    uint32_t caps;    // capability flags; non-zero when it has any (z, r, u, v, point of view)
};

constexpr uint32_t JOYSTICK_POV_CENTRED = 0xFFFF;
struct JoystickPosition {
    uint32_t x, y, z, r, u, v;  // 0 .. 65535; 32767 at rest; y grows downwards
    uint32_t buttons;           // bit n - 1 for button n
    uint32_t pov;               // hundredths of a degree; JOYSTICK_POV_CENTRED when centred
};

// `which` 2 is the second joystick; any other value the first. False (the
// record zeroed) when the joystick does not answer.
bool Joystick_QueryCaps(int32_t which, JoystickCaps* caps);
bool Joystick_QueryPosition(int32_t which, JoystickPosition* position);

// Asks both joysticks whether they answer and keeps the result.
void Joystick_CheckPresence();
// The device-change hook's check: only once joystick events are known to be
// used.
void Joystick_OnDevicesChanged();
// The joystick events of one game step (mouse-type events 16 to 43).
void Joystick_Update();
// Forgets the presence and whether events are used (game end).
void Joystick_Reset();
