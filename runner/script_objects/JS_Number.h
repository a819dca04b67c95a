// Number conversion of the script object layer.
#pragma once

#include <cstdint>

struct DynValue;

// Conversion statuses of the object layer's fallible routines.
constexpr int JS_STATUS_OK = 0;
constexpr int JS_STATUS_REFUSED = 1;
constexpr int JS_STATUS_PENDING = 2;

int F_JS_ToNumber(DynValue* result, DynValue* value);
// ToNumber of a text: white space around a decimal number, "0x" hex,
// "Infinity" with an optional sign; NaN for anything else.
double JS_StringToNumber(const char* text);
bool JS_IsWhiteSpace(uint32_t codePoint);
