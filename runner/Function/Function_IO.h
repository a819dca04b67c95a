// The keyboard, mouse and joystick built-ins of the "Interaction.." group.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Button -1: any of buttons 1 to 3 has the state; 0: none has it; 1 to 3:
// that button; anything else 0. Devices 0 to 9.
bool Mouse_CheckButton(int32_t button, int32_t device);
bool Mouse_CheckButtonPressed(int32_t button, int32_t device);
bool Mouse_CheckButtonReleased(int32_t button, int32_t device);

#define IO_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

IO_BUILTIN(F_KeyboardCheck);
IO_BUILTIN(F_KeyboardCheckPressed);
IO_BUILTIN(F_KeyboardCheckReleased);
IO_BUILTIN(F_KeyboardSetMap);
IO_BUILTIN(F_KeyboardGetMap);
IO_BUILTIN(F_KeyboardUnsetMap);
IO_BUILTIN(F_KeyboardClear);
IO_BUILTIN(F_MouseClear);
IO_BUILTIN(F_IOClear);
IO_BUILTIN(F_IOHandle);
IO_BUILTIN(F_MouseWheelUp);
IO_BUILTIN(F_MouseWheelDown);
IO_BUILTIN(F_DeviceMouseDbclickEnable);
IO_BUILTIN(F_KeyboardGetNumlock);
IO_BUILTIN(F_KeyboardSetNumlock);
IO_BUILTIN(F_KeyboardKeyPress);
IO_BUILTIN(F_KeyboardKeyRelease);
IO_BUILTIN(F_KeyboardCheckDirect);
IO_BUILTIN(F_KeyboardWait);
IO_BUILTIN(F_MouseCheckButton);
IO_BUILTIN(F_MouseCheckButtonPressed);
IO_BUILTIN(F_MouseCheckButtonReleased);
IO_BUILTIN(F_MouseWait);

IO_BUILTIN(F_JoystickExists);
IO_BUILTIN(F_JoystickDirection);
IO_BUILTIN(F_JoystickName);
IO_BUILTIN(F_JoystickAxes);
IO_BUILTIN(F_JoystickButtons);
IO_BUILTIN(F_JoystickHasPov);
IO_BUILTIN(F_JoystickCheckButton);
IO_BUILTIN(F_JoystickXpos);
IO_BUILTIN(F_JoystickYpos);
IO_BUILTIN(F_JoystickZpos);
IO_BUILTIN(F_JoystickRpos);
IO_BUILTIN(F_JoystickUpos);
IO_BUILTIN(F_JoystickVpos);
IO_BUILTIN(F_JoystickPov);

#undef IO_BUILTIN
