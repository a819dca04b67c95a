#include "Variable/Variable_BuiltIn_OS.h"

#include "Function/Pellux_Platform.h"

namespace {

// Not a browser: the game runs as a desktop program.
constexpr double BROWSER_NOT_A_BROWSER = -1;

}  // namespace

namespace builtin {

// The game's logic was written for the desktop it shipped on, so the type
// stays that one's value on every system this runner is built for.
bool Get_os_type(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, Platform_GetOSType());
    return true;
}

bool Get_os_device(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, Platform_GetDevice());
    return true;
}

bool Get_os_version(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, Platform_GetOSVersion());
    return true;
}

bool Get_os_browser(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, BROWSER_NOT_A_BROWSER);
    return true;
}

bool Get_browser_width(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, Platform_GetWindowWidth());
    return true;
}

bool Get_browser_height(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, Platform_GetWindowHeight());
    return true;
}

}  // namespace builtin
