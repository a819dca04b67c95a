#include "script_objects/JS_Number.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utf8proc.h>

#include "Code/Code_NumberParse.h"
#include "Code/Value.h"
#include "Function/UTF8.h"

namespace {

// The one NaN the conversions write, every fraction bit set.
const double JS_NAN = std::bit_cast<double>(uint64_t(0x7FFFFFFFFFFFFFFF));

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Reads the number that starts at p; null when there is none.
const char* ReadNumber(const char* p, double* value) {
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        if (HexDigitValue(*p) < 0) return nullptr;
        // The digits wrap in 32 bits, as scripts have always seen them.
        uint32_t accumulated = 0;
        for (int digit; (digit = HexDigitValue(*p)) >= 0; ++p) accumulated = accumulated * 16 + uint32_t(digit);
        *value = double(int32_t(accumulated));
        return p;
    }
    if (StartsWith(p, "Infinity")) {
        *value = HUGE_VAL;
        return p + 8;
    }
    if (StartsWith(p, "-Infinity")) {
        *value = -HUGE_VAL;
        return p + 9;
    }
    if (StartsWith(p, "+Infinity")) {
        *value = HUGE_VAL;
        return p + 9;
    }
    if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
        const char* end;
        *value = Number_ParseReal(p, &end);
        return end == p ? nullptr : end;
    }
    return nullptr;
}

}  // namespace

bool JS_IsWhiteSpace(uint32_t codePoint) {
    switch (codePoint) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 32:
    case 160:
    case 8232:
        return true;
    default:
        break;
    }
    if (codePoint <= 160) return false;
    switch (utf8proc_category(utf8proc_int32_t(codePoint))) {
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
        return true;
    default:
        return false;
    }
}

double JS_StringToNumber(const char* text) {
    if (!text) return 0.0;

    const char* p = text;
    for (;;) {
        const char* start = p;
        uint32_t c = UTF8_DecodeChar(&p);
        if (c == 0) return 0.0;
        if (!JS_IsWhiteSpace(c)) {
            p = start;
            break;
        }
    }

    double value;
    p = ReadNumber(p, &value);
    if (!p) return JS_NAN;

    for (uint32_t c; (c = UTF8_DecodeChar(&p)) != 0;) {
        if (!JS_IsWhiteSpace(c)) return JS_NAN;
    }
    return value;
}

int F_JS_ToNumber(DynValue* result, DynValue* value) {
    double number;
    switch (Value_Kind(value)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        number = value->real;
        break;
    case VALUE_INT32:
        number = double(value->i32);
        break;
    case VALUE_INT64:
        number = double(value->i64);
        break;
    case VALUE_NULL:
        number = 0.0;
        break;
    case VALUE_UNDEFINED:
        number = JS_NAN;
        break;
    case VALUE_STRING:
        number = JS_StringToNumber(value->str ? value->str->text : nullptr);
        break;
    case VALUE_OBJECT:
        // Objects convert through their primitive value, which this build
        // does not provide.
        return JS_STATUS_REFUSED;
    default:
        return JS_STATUS_OK;
    }
    Value_SetReal(result, number);
    return JS_STATUS_OK;
}
