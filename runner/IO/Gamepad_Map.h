// The engine's gamepad constants and their translation into the button and
// axis indices of a slot's kind (controller slots 0 to 3, joystick slots from
// 4 on). A code below GP_FIRST passes unchanged (a raw index with the bits
// of the index encoding); a code from GP_FIRST on that names no button
// (or axis) translates to 0.
#pragma once

#include <cstdint>

enum GamepadConstant : int32_t {
    GP_FIRST = 32768,
    GP_FACE1 = 32769,
    GP_FACE2,
    GP_FACE3,
    GP_FACE4,
    GP_SHOULDERL,
    GP_SHOULDERR,
    GP_SHOULDERLB,
    GP_SHOULDERRB,
    GP_SELECT,
    GP_START,
    GP_STICKL,
    GP_STICKR,
    GP_PADU,
    GP_PADD,
    GP_PADL,
    GP_PADR,
    GP_AXISLH,
    GP_AXISLV,
    GP_AXISRH,
    GP_AXISRV,  // 32788
};

int32_t Gamepad_MapButton(int32_t slot, int32_t code);
int32_t Gamepad_MapAxis(int32_t slot, int32_t code);
