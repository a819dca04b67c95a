// The built-in variables of the keyboard and of mouse device 0.
#include "Function/UTF8.h"
#include "IO/IO_Main.h"
#include "Variable/Variable_BuiltIn_Routines.h"

namespace builtin {

namespace {

constexpr int32_t MOUSE_DEVICE = 0;

}  // namespace

bool Get_mouse_button(CInstance*, int32_t, DynValue* out) {
    Result(out, double(IO_MouseButton(MOUSE_DEVICE)));
    return true;
}
bool Set_mouse_button(CInstance*, int32_t, DynValue* value) {
    IO_SetMouseButton(Rounded(value), MOUSE_DEVICE);
    return true;
}
bool Get_mouse_lastbutton(CInstance*, int32_t, DynValue* out) {
    Result(out, double(IO_GetLastMouseButton(MOUSE_DEVICE)));
    return true;
}
bool Set_mouse_lastbutton(CInstance*, int32_t, DynValue* value) {
    IO_SetLastMouseButton(Rounded(value), MOUSE_DEVICE);
    return true;
}

bool Get_keyboard_key(CInstance*, int32_t, DynValue* out) {
    Result(out, double(IO_GetCurrentKey()));
    return true;
}
bool Set_keyboard_key(CInstance*, int32_t, DynValue* value) {
    IO_SetCurrentKey(Rounded(value));
    return true;
}
bool Get_keyboard_lastkey(CInstance*, int32_t, DynValue* out) {
    Result(out, double(IO_GetLastKey()));
    return true;
}
bool Set_keyboard_lastkey(CInstance*, int32_t, DynValue* value) {
    IO_SetLastKey(Rounded(value));
    return true;
}

// The stored 16-bit unit as a one-character UTF-8 string.
bool Get_keyboard_lastchar(CInstance*, int32_t, DynValue* out) {
    char text[4] = {};
    char* cursor = text;
    UTF8_EncodeChar(&cursor, IO_GetLastChar());
    Value_SetString(out, text);
    return true;
}
// Only a string with text changes it: its first byte becomes the character.
bool Set_keyboard_lastchar(CInstance*, int32_t, DynValue* value) {
    if (Value_Kind(value) != VALUE_STRING) return true;
    const char* text = Value_GetStringText(value);
    if (text && *text) IO_SetLastChar(uint16_t(uint8_t(text[0])));
    return true;
}

bool Get_keyboard_string(CInstance*, int32_t, DynValue* out) {
    Value_SetString(out, IO_GetKeyboardString());
    return true;
}
bool Set_keyboard_string(CInstance*, int32_t, DynValue* value) {
    IO_SetKeyboardString(Value_Kind(value) == VALUE_STRING ? Value_GetStringText(value) : nullptr);
    return true;
}

}  // namespace builtin
