#include "Function/Function_OS.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "Code/Code_Constant.h"
#include "Code/Code_Function.h"
#include "Function/Function_Device.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Function/Function_Service.h"
#include "Function/Pellux_Platform.h"
#include "Graphics/Graphics_Screen.h"
#include "IO/LoadSave.h"
#include "Main/Main_State.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Routines.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "host/window/Window.h"

namespace {

constexpr size_t PATH_SIZE = 1024;
// "file:/" and a path that fits the opener's line.
constexpr size_t FILE_PATH_LIMIT = 1018;

struct PauseState {
    bool requested = false;
    bool paused = false;
};
PauseState g_pause;

struct ConstantRow {
    const char* name;
    double value;
};

constexpr ConstantRow OS_CONSTANTS[] = {
    {"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1}, {"os_psp", 2}, {"os_ios", 3},
    {"os_android", 4}, {"os_symbian", 5}, {"os_linux", 6}, {"os_winphone", 7}, {"os_tizen", 8},
    {"os_win8native", 9}, {"os_wiiu", 10}, {"os_3ds", 11}, {"os_psvita", 12}, {"os_bb10", 13}, {"os_ps4", 14},
    {"os_xboxone", 15}, {"os_ps3", 16}, {"os_xbox360", 17}, {"os_uwp", 18}, {"os_amazon", 19},
    {"os_llvm_win32", 65536}, {"os_llvm_macosx", 65537}, {"os_llvm_psp", 65538}, {"os_llvm_ios", 65539},
    {"os_llvm_android", 65540}, {"os_llvm_symbian", 65541}, {"os_llvm_linux", 65542},
    {"os_llvm_winphone", 65543}, {"device_ios_unknown", -1}, {"device_ios_iphone", 0},
    {"device_ios_iphone_retina", 1}, {"device_ios_ipad", 2}, {"device_ios_ipad_retina", 3},
    {"device_ios_iphone5", 4}, {"device_emulator", 256}, {"device_tablet", 2}, {"browser_not_a_browser", -1},
    {"browser_unknown", 0}, {"browser_ie", 1}, {"browser_firefox", 2}, {"browser_chrome", 3},
    {"browser_safari", 4}, {"browser_safari_mobile", 5}, {"browser_opera", 6}, {"browser_android_default", 7},
    {"browser_windows_store", 8}, {"browser_tizen", 9}, {"browser_ie_mobile", 10}, {"of_challenge_win", 0},
    {"of_challenge_lose", 1}, {"of_challenge_tie", 2}, {"leaderboard_type_number", 0},
    {"leaderboard_type_time_mins_secs", 1}, {"achievement_our_info", 1002}, {"achievement_friends_info", 1003},
    {"achievement_leaderboard_info", 1004}, {"achievement_achievement_info", 1005},
    {"achievement_pic_loaded", 1006}, {"achievement_challenge_completed", 1007},
    {"achievement_challenge_completed_by_remote", 1008}, {"achievement_challenge_received", 1009},
    {"achievement_challenge_list_received", 1010}, {"achievement_challenge_launched", 1011},
    {"achievement_filter_all_players", 0}, {"achievement_filter_friends_only", 1},
    {"achievement_filter_favorites_only", 2}, {"achievement_filter_friends_alt", 3},
    {"achievement_type_achievement_challenge", 0}, {"achievement_type_achievement_score", 1},
    {"asset_unknown", -1}, {"asset_object", 0}, {"asset_sprite", 1}, {"asset_sound", 2}, {"asset_room", 3},
    {"asset_background", 4}, {"asset_path", 5}, {"asset_script", 6}, {"asset_font", 7}, {"asset_timeline", 8},
    {"ds_type_map", 1}, {"ds_type_list", 2}, {"ds_type_stack", 3}, {"ds_type_queue", 4}, {"ds_type_grid", 5},
    {"ds_type_priority", 6}, {"fb_login_default", 0}, {"fb_login_fallback_to_webview", 1},
    {"fb_login_no_fallback_to_webview", 2}, {"fb_login_forcing_webview", 3}, {"fb_login_use_system_account", 4},
    {"fb_login_forcing_safari", 5},
};

void Report(const char* message) { ReportRuntimeError(message, false); }

// A text with no colon, or one only after a drive letter, names a file.
bool IsFileName(const char* text) {
    const char* colon = std::strchr(text, ':');
    return !colon || colon == text + 1;
}

int32_t OpenFile(const char* name) {
    char path[PATH_SIZE] = "";
    bool found = false;
    if (LoadSave_SaveFileExists(name))
        found = LoadSave_TranslateSavePath(path, FILE_PATH_LIMIT, name);
    else if (LoadSave_BundleFileExists(name))
        found = LoadSave_TranslateBundlePath(path, FILE_PATH_LIMIT, name);
    if (!found) {
        Report("Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
               "included file.");
        return 0;
    }
    char url[PATH_SIZE + 8];
    std::snprintf(url, sizeof url, "file:/%s", path);
    return Platform_OpenURL(url);
}

// A path the game switch can hand on: the restart's command line quotes it,
// so a quote inside would split it into other arguments.
bool ResolveForSwitch(char* path, size_t size, const char* name, bool preferGame) {
    const bool found = preferGame ? LoadSave_TranslateBundlePath(path, size, name)
                                  : LoadSave_TranslateSavePath(path, size, name);
    return found && *path && !std::strchr(path, '"');
}

void SetString(DynValue* result, const char* text) { Value_SetString(result, text ? text : ""); }

}  // namespace

void InitOSConstants() {
    Platform_InitOSConstants();
    for (const ConstantRow& row : OS_CONSTANTS) Code_Constant_AddReal(row.name, row.value);
}

void Pause_RequestEvent() { g_pause.requested = true; }

void Pause_Update() {
    if (g_pause.requested) {
        if (g_RunnerConsole) g_RunnerConsole->Output("Pause event has been registered for this frame\n");
        g_pause.paused = true;
        g_pause.requested = false;
    } else if (g_pause.paused) {
        if (g_RunnerConsole) g_RunnerConsole->Output("Pause event has been unregistered\n");
        g_pause.paused = false;
    }
}

bool Pause_IsPaused() { return g_pause.paused; }

void Pellux_Update() {
    Platform_Update();
    Pause_Update();
}

void F_UrlOpen(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, 0);
    if (argc != 1) {
        Report("Illegal argument count");
        return;
    }
    if (Value_Kind(&args[0]) != VALUE_STRING) {
        Report("Illegal argument type");
        return;
    }
    const char* url = Value_GetStringText(&args[0]);
    if (!url) url = "";
    if (IsFileName(url)) {
        Value_SetReal(result, OpenFile(url));
    } else if (strncasecmp(url, "file:/", 6) == 0) {
        Report("file URI protocol not support.");
    } else {
        Value_SetReal(result, Platform_OpenURL(url));
    }
}

// The target and options of the longer forms mean nothing to a desktop opener.
void F_UrlOpenExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    F_UrlOpen(result, self, other, argc > 0 ? 1 : 0, args);
}

void F_UrlGetDomain(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetString(result, "localhost"); }

void F_OsGetConfig(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetString(result, g_GameHeader.configName);
}

void F_OsGetInfo(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, Platform_GetInfo()); }

void F_OsGetLanguage(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetString(result, Platform_GetLanguage());
}

void F_OsGetRegion(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    char* region = Platform_GetRegion();
    SetString(result, region);
    MemoryManager_Free(region);
}

void F_OsIsNetworkConnected(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_IsNetworkConnected() ? 1 : 0);
}

void F_OsIsPaused(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_pause.paused ? 1 : 0);
}

void F_OsPowersaveEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Platform_SetPowerSave(Arg_GetBool(args, 0));
}

void F_OsLockOrientation(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Arg_GetReal(args, 0) > 0) {
        const int32_t current = Platform_GetOrientation();
        Platform_LockOrientation(current == 0, current == 1, current == 2, current == 3);
    } else {
        Platform_LockOrientation(true, true, true, true);
    }
    Value_SetReal(result, 0);
}

void F_GetTimer(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(Timing_GetTime()));
}

void F_CodeIsCompiled(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 1); }

void F_WindowHasFocus(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, window::Exists() && window::IsActive() ? 1 : 0);
}

void F_PelluxGetPlatform(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_GetOSType());
}

void F_PelluxGetDevice(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_GetDevice());
}

void F_PelluxGetCPUDetails(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, Platform_GetCPUDetails());
}

void F_ApplicationSurfaceDrawEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    g_AppSurface.autoDraw = Arg_GetReal(args, 0) > 0.5;
}

void F_ApplicationSurfaceEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_AppSurface_Enable(Arg_GetReal(args, 0) > 0.5);
}

void F_ApplicationSurfaceIsEnabled(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, GR_AppSurface_InUse() ? 1 : 0);
}

void F_ExtensionStubReal(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0); }

void F_ExtensionStubString(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetString(result, ""); }

void F_ApplicationGetPosition(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    float rect[4];
    AppSurface_GetWindowRect(rect);
    const double values[4] = {rect[0], rect[1], rect[2], rect[3]};
    Array_CreateFromReals(result, 4, values);
}

// A file that is not the player's own copy is run from the game's folder.
void F_PxkPlayerRun(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* game = Arg_GetString(args, 0);
    const char* second = Arg_GetString(args, 1);
    const bool fromGameArea = LoadSave_BundleFileExists(game) && !LoadSave_SaveFileExists(game);
    char gamePath[PATH_SIZE], secondPath[PATH_SIZE];
    if (!ResolveForSwitch(gamePath, sizeof gamePath, game, fromGameArea)) {
        Report("pxk_player_run: the game file cannot be run from here");
        return;
    }
    if (!ResolveForSwitch(secondPath, sizeof secondPath, second, false)) secondPath[0] = '\0';
    Runner_RequestGameSwitch(gamePath, secondPath, Runner_FirstGameFile());
}
