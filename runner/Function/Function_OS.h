// The service module's OS, URL and application built-ins, its OS
// constants, and the one-step pause event that follows a loss of focus.
#pragma once

#include "Code/Value.h"

class CInstance;

// Registers the os_*, device_*, browser_*, achievement and asset constants.
void InitOSConstants();

// The window lost the focus to another program.
void Pause_RequestEvent();
// Once per step: raises the pause for one step after a request.
void Pause_Update();
bool Pause_IsPaused();

#define OS_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
OS_BUILTIN(F_UrlOpen);
OS_BUILTIN(F_UrlOpenExt);
OS_BUILTIN(F_UrlGetDomain);
OS_BUILTIN(F_OsGetConfig);
OS_BUILTIN(F_OsGetInfo);
OS_BUILTIN(F_OsGetLanguage);
OS_BUILTIN(F_OsGetRegion);
OS_BUILTIN(F_OsIsNetworkConnected);
OS_BUILTIN(F_OsIsPaused);
OS_BUILTIN(F_OsPowersaveEnable);
OS_BUILTIN(F_OsLockOrientation);
OS_BUILTIN(F_GetTimer);
OS_BUILTIN(F_CodeIsCompiled);
OS_BUILTIN(F_WindowHasFocus);
OS_BUILTIN(F_PelluxGetPlatform);
OS_BUILTIN(F_PelluxGetDevice);
OS_BUILTIN(F_PelluxGetCPUDetails);
OS_BUILTIN(F_ApplicationSurfaceDrawEnable);
OS_BUILTIN(F_ApplicationSurfaceEnable);
OS_BUILTIN(F_ApplicationSurfaceIsEnabled);
OS_BUILTIN(F_ApplicationGetPosition);
OS_BUILTIN(F_PxkPlayerRun);
OS_BUILTIN(F_ExtensionStubReal);
OS_BUILTIN(F_ExtensionStubString);
#undef OS_BUILTIN
