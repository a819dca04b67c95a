// The gamepad built-ins: slots, connection, description, thresholds,
// buttons, axes, rumble and light colour.
#pragma once

#include "Code/Code_Function.h"

void F_GamepadIsSupported(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadGetDeviceCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadIsConnected(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadGetDescription(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadGetButtonThreshold(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadSetButtonThreshold(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadGetAxisDeadzone(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadSetAxisDeadzone(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadButtonCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadButtonCheck(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadButtonCheckPressed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadButtonCheckReleased(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadButtonValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadAxisCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadAxisValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadSetVibration(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GamepadSetColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
