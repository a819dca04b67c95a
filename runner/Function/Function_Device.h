// The service module's device built-ins: mice by device number, sensors
// this platform lacks, script-made virtual keys and the GUI layer's size.
#pragma once

#include "Code/Value.h"

class CInstance;

// Where the application surface lies in the window: left, top, right,
// bottom in window pixels (the whole back buffer while it is not in use).
void AppSurface_GetWindowRect(float rect[4]);

#define DEVICE_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
DEVICE_BUILTIN(F_DeviceMouseCheckButton);
DEVICE_BUILTIN(F_DeviceMouseCheckButtonPressed);
DEVICE_BUILTIN(F_DeviceMouseCheckButtonReleased);
DEVICE_BUILTIN(F_DeviceMouseX);
DEVICE_BUILTIN(F_DeviceMouseY);
DEVICE_BUILTIN(F_DeviceMouseRawX);
DEVICE_BUILTIN(F_DeviceMouseRawY);
DEVICE_BUILTIN(F_DeviceMouseXToGui);
DEVICE_BUILTIN(F_DeviceMouseYToGui);
DEVICE_BUILTIN(F_DeviceZero);
DEVICE_BUILTIN(F_VirtualKeyAdd);
DEVICE_BUILTIN(F_VirtualKeyDelete);
DEVICE_BUILTIN(F_VirtualKeyShow);
DEVICE_BUILTIN(F_VirtualKeyHide);
DEVICE_BUILTIN(F_DisplayGetDpiX);
DEVICE_BUILTIN(F_DisplayGetDpiY);
DEVICE_BUILTIN(F_DisplaySetGuiSize);
DEVICE_BUILTIN(F_DisplaySetGuiMaximise);
DEVICE_BUILTIN(F_DisplayGetGuiWidth);
DEVICE_BUILTIN(F_DisplayGetGuiHeight);
#undef DEVICE_BUILTIN
