// The two legacy joysticks, asked afresh on every call.

#include "Function/Function_IO.h"
#include "IO/Gamepad_Joystick.h"

namespace {

constexpr double POV_CENTRED_DEGREES = 360.0;
constexpr int32_t JOYSTICK_BUTTON_BITS = 32;
// Numeric-pad key codes: rows of the stick's y, columns of its x.
constexpr int32_t DIRECTION_NO_ANSWER = 101;
constexpr uint32_t LOW_EDGE = 20000;
constexpr uint32_t HIGH_EDGE = 44000;

int32_t Which(DynValue* args) { return Arg_GetInt32(args, 0); }

bool Position(DynValue* args, JoystickPosition* position) { return Joystick_QueryPosition(Which(args), position); }

bool Caps(DynValue* args, JoystickCaps* caps) { return Joystick_QueryCaps(Which(args), caps); }

// p / 32767 - 1: -1 to just above 1.
void AxisResult(DynValue* result, DynValue* args, uint32_t JoystickPosition::*axis) {
    JoystickPosition p;
    Value_SetReal(result, Position(args, &p) ? double(p.*axis) / 32767.0 - 1.0 : 0.0);
}

}  // namespace

void F_JoystickExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickPosition p;
    Value_SetReal(result, Position(args, &p) ? 1.0 : 0.0);
}

void F_JoystickDirection(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickPosition p;
    if (!Position(args, &p)) {
        Value_SetReal(result, DIRECTION_NO_ANSWER);
        return;
    }
    int32_t row = p.y < LOW_EDGE ? 6 : p.y <= HIGH_EDGE ? 3 : 0;
    int32_t column = p.x < LOW_EDGE ? 97 : p.x <= HIGH_EDGE ? 98 : 99;
    Value_SetReal(result, column + row);
}

void F_JoystickName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickCaps caps;
    Value_SetString(result, Caps(args, &caps) ? caps.name : "");
}

void F_JoystickAxes(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickCaps caps;
    Value_SetReal(result, Caps(args, &caps) ? caps.axes : 0);
}

void F_JoystickButtons(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickCaps caps;
    Value_SetReal(result, Caps(args, &caps) ? caps.buttons : 0);
}

void F_JoystickHasPov(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickCaps caps;
    Value_SetReal(result, Caps(args, &caps) && caps.caps != 0 ? 1.0 : 0.0);
}

void F_JoystickCheckButton(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t n = Arg_GetInt32(args, 1);
    JoystickPosition p;
    bool down = n >= 1 && n <= JOYSTICK_BUTTON_BITS && Position(args, &p) && ((p.buttons >> (n - 1)) & 1);
    Value_SetReal(result, down ? 1.0 : 0.0);
}

void F_JoystickXpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::x);
}
void F_JoystickYpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::y);
}
void F_JoystickZpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::z);
}
void F_JoystickRpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::r);
}
void F_JoystickUpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::u);
}
void F_JoystickVpos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    AxisResult(result, args, &JoystickPosition::v);
}

void F_JoystickPov(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    JoystickPosition p;
    double degrees = Position(args, &p) ? double(p.pov) / 100.0 : -1.0;
    Value_SetReal(result, degrees > POV_CENTRED_DEGREES ? -1.0 : degrees);
}
