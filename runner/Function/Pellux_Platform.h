// The platform operations of the service module: the few that ask the
// system something, and the many that answer a fixed value because the
// services behind them do not exist here.
#pragma once

#include <cstdint>

// Stores in *text the machine identifier as a new memory-manager text the
// caller frees: the system's machine id, or "NOT SUPPORTED" when it cannot
// be read.
void GetMachineGUID(char** text);

// 0 when the desktop's opener started with the address, 1 otherwise; only
// http, https and mailto addresses are handed over. On failure a console
// line and the runtime error "Could not launch openUrl".
int32_t Platform_OpenURL(const char* url);
// Backslashes become slashes and runs of slashes one slash, except the pair
// right after a colon; the result is a new memory-manager text.
char* Platform_NormaliseURL(const char* url);
// How the opener is started; tests replace it to see the address.
using PlatformLauncher = bool (*)(const char* url);
extern PlatformLauncher g_PlatformLauncher;

// major × 65536 + minor of the running kernel; -1 when unknown.
double Platform_GetOSVersion();
// The two-letter (or longer) language code of the user's locale, "--" when
// the locale names none. A static text.
const char* Platform_GetLanguage();
// The country part of the user's locale as a new memory-manager text
// ("" when none).
char* Platform_GetRegion();
double Platform_GetDpiX();
double Platform_GetDpiY();
bool Platform_IsNetworkConnected();
double Platform_GetWindowWidth();
double Platform_GetWindowHeight();
// A new map describing the display adapters; the caller owns it.
int32_t Platform_GetInfo();
// A driver's version text as the two words adapters report: the parts
// a.b.c.d of its last dotted number give (a << 16 | b) and (c << 16 | d),
// each part kept to 16 bits; 0 and 0 when the text has none.
void Platform_DriverVersionWords(const char* text, uint32_t* high, uint32_t* low);

// The operations that answer fixed values here.
void Platform_AchievementsInit();
void Platform_Update();
void Platform_InitOSConstants();
bool Platform_PostCachedAchievement(int32_t kind, const char* name, float value);
bool Platform_PostCachedScore(int32_t kind, const char* name, float value);
const char* Platform_GetPlayerId();
int32_t Platform_AchievementLoginStatus();
int32_t Platform_GetOSType();
int32_t Platform_GetDevice();
int32_t Platform_GetCPUDetails();
void Platform_LockOrientation(bool landscape, bool landscapeFlipped, bool portrait, bool portraitFlipped);
void Platform_SetPowerSave(bool on);
