// How device readings become a pad's button and axis values.
//
// A controller slot: buttons 0 to 15 are the bits of the button word (0 pad
// up, 1 down, 2 left, 3 right, 4 start, 5 back, 6 left stick, 7 right stick,
// 8 left shoulder, 9 right shoulder, 12 A, 13 B, 14 X, 15 Y), with the
// triggers at 10 and 11 as value / 256; axes 0 to 3 are the two sticks as
// value / 32768, up positive.
//
// A joystick slot: buttons 0 to count - 1 are 1 while held; axes 0 to 31 are
// the device's axes / 1000; axes 32 + 2k and 33 + 2k are the sine and the
// cosine of hat k's direction (0 and 0 while centred), so up reads 1 on 33
// and right 1 on 32.
#pragma once

#include <cstdint>

#include "host/input/Input.h"

// `buttons` holds GAMEPAD_CONTROLLER_BUTTONS values, `axes`
// GAMEPAD_CONTROLLER_AXES.
void Gamepad_ControllerValues(const input::ControllerState& state, float* buttons, float* axes);
// `buttons` holds GAMEPAD_JOYSTICK_BUTTONS values, `axes`
// GAMEPAD_JOYSTICK_AXES; buttons from `buttonCount` on read 0.
void Gamepad_JoystickValues(const input::JoystickState& state, int32_t buttonCount, float* buttons, float* axes);
