// The global functions parseInt and parseFloat.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Platform/MemoryManager.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Global.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_String.h"

namespace {

constexpr const char* TAG_PARSE = "Files/Code/Code_Parse";

void SetNaN(DynValue* result) {
    Value_Release(result);
    *result = JS_NaNValue;
}

// Tab, line feed, form feed, carriage return and space; a vertical tab is
// not skipped.
const char* SkipSpace(const char* text) {
    while (*text == '\t' || *text == '\n' || *text == '\f' || *text == '\r' || *text == ' ') ++text;
    return text;
}

// The argument as text in `text`; false, after a TypeError with the message
// when it was refused, when it cannot be made.
bool ArgumentText(DynValue* args, DynValue* text, const char* message) {
    *text = Value_Undefined();
    int status = F_JS_ToString(text, &args[0]);
    if (status == JS_STATUS_OK) return true;
    Value_Release(text);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError(message);
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest decimal number at the start of the text: sign,
// digits with an optional point (a digit on at least one side), exponent.
size_t DecimalPrefix(const char* text) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (IsDigit(*p)) ++p;
    bool any = p > digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (IsDigit(*p)) ++p;
        if (p > fraction) any = true;
        else if (!any) return 0;
    }
    if (!any) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        if (IsDigit(*exponent)) {
            p = exponent;
            while (IsDigit(*p)) ++p;
        }
    }
    return size_t(p - text);
}

}  // namespace

void JS_parseInt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) {
        SetNaN(result);
        return;
    }
    DynValue text;
    if (!ArgumentText(args, &text, "parseInt expects a string as the first argument")) return;
    const char* chars = Value_GetStringText(&text);
    const char* p = SkipSpace(chars ? chars : "");
    int32_t sign = 1;
    if (*p == '-') sign = -1;
    if (*p == '+' || *p == '-') ++p;

    DynValue radixValue = Value_Real(0.0);
    if (argc > 1) {
        DynValue converted = Value_Real(0.0);
        int status = JS_ToInt32(&converted, &args[1]);
        if (status == JS_STATUS_PENDING) {
            Value_Release(&text);
            return;
        }
        radixValue = converted;
    }
    int32_t radix = int32_t(radixValue.real);
    const bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (radix != 0) {
        if (radix < 2 || radix > 36) {
            Value_Release(&text);
            SetNaN(result);
            return;
        }
        if (radix == 16 && hexPrefix) p += 2;
    } else if (hexPrefix) {
        radix = 16;
        p += 2;
    } else {
        radix = 10;
    }
    if (!JS_IsRadixDigit(uint8_t(*p), radix)) {
        Value_Release(&text);
        SetNaN(result);
        return;
    }
    // 32-bit arithmetic that wraps: a number too long for it wraps around.
    uint32_t value = 0;
    for (; *p && JS_IsRadixDigit(uint8_t(*p), radix); ++p)
        value = value * uint32_t(radix) + uint32_t(JS_DigitValue(uint8_t(*p), radix));
    Value_Release(&text);
    Value_SetReal(result, double(int32_t(uint32_t(sign) * value)));
}

void JS_parseFloat(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) {
        SetNaN(result);
        return;
    }
    DynValue text;
    if (!ArgumentText(args, &text, "parseFloat expects a string as the first argument")) return;
    const char* chars = Value_GetStringText(&text);
    const char* p = SkipSpace(chars ? chars : "");
    const size_t length = DecimalPrefix(p);
    if (length == 0) {
        Value_Release(&text);
        SetNaN(result);
        return;
    }
    // The prefix is copied so that the conversion cannot read past it into
    // forms it would accept but the script language does not.
    char* prefix = static_cast<char*>(MemoryManager_Alloc(length + 1, TAG_PARSE, __LINE__, false));
    std::memcpy(prefix, p, length);
    prefix[length] = '\0';
    errno = 0;
    double value = std::strtod(prefix, nullptr);
    const bool overflow = errno == ERANGE && std::isinf(value);
    MemoryManager_Free(prefix);
    Value_Release(&text);
    if (overflow) {
        SetNaN(result);
        return;
    }
    Value_SetReal(result, value);
}
