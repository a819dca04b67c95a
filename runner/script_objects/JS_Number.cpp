#include "script_objects/JS_Number.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utf8proc.h>

#include "Code/Code_Link.h"
#include "Code/Code_NumberParse.h"
#include "Code/Value.h"
#include "Function/UTF8.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_String.h"

ZqObjectBase* JS_NumberPrototype = nullptr;

namespace {

const double JS_NAN = std::bit_cast<double>(JS_NAN_BITS);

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
    case VALUE_OBJECT: {
        // Without the object layer no object has a callable valueOf or
        // toString, and the number built-ins of a game that runs without it
        // need not look.
        if (!g_ObjectLayerEnabled) return JS_STATUS_REFUSED;
        DynValue primitive = Value_Undefined();
        int status = F_JS_ToPrimitive(&primitive, value, JS_HINT_NUMBER);
        if (status == JS_STATUS_OK)
            status = F_JS_ToNumber(result, &primitive) == JS_STATUS_REFUSED ? JS_STATUS_REFUSED : JS_STATUS_OK;
        Value_Release(&primitive);
        return status;
    }
    default:
        return JS_STATUS_OK;
    }
    Value_SetReal(result, number);
    return JS_STATUS_OK;
}

// ---- integer conversions ---------------------------------------------------

namespace {

constexpr double TWO_POW_32 = 4294967296.0;

// The number a conversion gives: kinds outside the object layer's set write
// nothing, which leaves the temporary's zero payload.
double NumberOf(const DynValue* converted) { return Value_Kind(converted) == VALUE_REAL ? converted->real : 0.0; }

// x truncated toward zero, modulo 2^32, in 0 .. 2^32 - 1. fmod is exact, so
// this also holds beyond 2^63, where a conversion to a 64-bit integer would
// be undefined.
double Modulo32(double x) {
    double m = std::fmod(std::trunc(x), TWO_POW_32);
    if (m < 0) m += TWO_POW_32;
    return m;
}

bool IsZeroOrNonFinite(double d) { return d == 0.0 || !std::isfinite(d); }

}  // namespace

int JS_ToUint32(DynValue* result, DynValue* value) {
    DynValue number = Value_Undefined();
    const int status = F_JS_ToNumber(&number, value);
    if (status != JS_STATUS_OK) {
        Value_Release(&number);
        return status;
    }
    const double d = NumberOf(&number);
    Value_SetReal(result, IsZeroOrNonFinite(d) ? 0.0 : Modulo32(d));
    return JS_STATUS_OK;
}

int JS_ToInt32(DynValue* result, DynValue* value) {
    DynValue number = Value_Undefined();
    const int status = F_JS_ToNumber(&number, value);
    if (status != JS_STATUS_OK) {
        Value_Release(&number);
        return status;
    }
    const double d = NumberOf(&number);
    double h = IsZeroOrNonFinite(d) ? 0.0 : Modulo32(d);
    if (h >= 2147483648.0) h -= TWO_POW_32;
    Value_SetReal(result, h);
    return JS_STATUS_OK;
}

double JS_ToInteger(DynValue* value) {
    DynValue number = Value_Undefined();
    F_JS_ToNumber(&number, value);
    const double d = NumberOf(&number);
    Value_Release(&number);
    if (std::isnan(d)) return 0.0;
    if (IsZeroOrNonFinite(d)) return d;
    return std::trunc(d);
}

// ---- isNaN, isFinite -------------------------------------------------------

namespace {

// ToNumber of the first argument (undefined when there is none). A value that
// cannot be converted throws the TypeError its caller would raise.
bool ArgumentNumber(int argc, DynValue* args, double* number) {
    DynValue undefined = Value_Undefined();
    DynValue converted = Value_Undefined();
    const int status = F_JS_ToNumber(&converted, argc > 0 ? &args[0] : &undefined);
    *number = NumberOf(&converted);
    Value_Release(&converted);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    return status == JS_STATUS_OK;
}

}  // namespace

void JS_IsNaN(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double number;
    const bool converted = ArgumentNumber(argc, args, &number);
    Value_SetBool(result, converted && std::isnan(number));
}

void JS_IsFinite(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double number;
    const bool converted = ArgumentNumber(argc, args, &number);
    Value_SetBool(result, converted && !JS_IsNonFinite(number));
}

// ---- comparisons -----------------------------------------------------------

namespace {

const char* TextOf(const DynValue* string) { return string->str && string->str->text ? string->str->text : ""; }

size_t TextLength(const DynValue* string) { return std::strlen(TextOf(string)); }

// 1 when x's text orders before y's, else 0.
double StringLess(const DynValue* x, const DynValue* y) {
    const size_t lx = TextLength(x);
    const size_t ly = TextLength(y);
    if (ly <= lx && std::memcmp(TextOf(x), TextOf(y), ly) == 0) return 0.0;
    if (lx < ly && std::memcmp(TextOf(x), TextOf(y), lx) == 0) return 1.0;
    Utf8Reader rx(TextOf(x));
    Utf8Reader ry(TextOf(y));
    for (;;) {
        const uint32_t cx = rx.Next();
        const uint32_t cy = ry.Next();
        if (cx != cy) return cx < cy ? 1.0 : 0.0;
        if (cx == 0) break;
    }
    VMError("I don't think we should get here...");
    return 1.0;
}

double PrimitiveNumber(DynValue* primitive) {
    DynValue converted = Value_Undefined();
    F_JS_ToNumber(&converted, primitive);
    const double d = NumberOf(&converted);
    Value_Release(&converted);
    return d;
}

bool IsIntegerKind(uint32_t kind) { return kind == VALUE_INT32 || kind == VALUE_INT64; }

int64_t IntegerOf(const DynValue* v) { return Value_Kind(v) == VALUE_INT32 ? int64_t(v->i32) : v->i64; }

// A borrowed view of an integer as a real; other values are viewed as they are.
DynValue AsReal(const DynValue* v) { return IsIntegerKind(Value_Kind(v)) ? Value_Real(double(IntegerOf(v))) : *v; }

int SameKindEquals(double* result, const DynValue* x, const DynValue* y) {
    bool equal;
    switch (Value_Kind(x)) {
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        equal = true;
        break;
    case VALUE_REAL:
    case VALUE_BOOL:
        equal = x->real == y->real;
        break;
    case VALUE_STRING:
        equal = std::strcmp(TextOf(x), TextOf(y)) == 0;
        break;
    case VALUE_OBJECT:
        equal = x->obj == y->obj;
        break;
    default:
        equal = false;
        break;
    }
    *result = equal ? 1.0 : 0.0;
    return JS_STATUS_OK;
}

// One side converted (to a number, or to a primitive with hint number),
// then compared again with the other side.
int ConvertThenEquals(double* result, DynValue* x, DynValue* y, bool convertLeft, bool toPrimitive) {
    DynValue converted = Value_Undefined();
    DynValue* side = convertLeft ? x : y;
    const int status =
        toPrimitive ? F_JS_ToPrimitive(&converted, side, JS_HINT_NUMBER) : F_JS_ToNumber(&converted, side);
    if (status != JS_STATUS_OK) {
        Value_Release(&converted);
        if (status == JS_STATUS_REFUSED) {
            if (toPrimitive)
                JS_ThrowTypeError(convertLeft ? "Failed to convert left-hand-side of == to a primitive."
                                              : "Failed to convert right-hand-side of == to a primitive.");
            else
                JS_ThrowTypeError(convertLeft ? "Failed to convert left-hand-side of == to a number."
                                              : "Failed to convert right-hand-side of == to a number.");
        }
        return status;
    }
    const int equals = convertLeft ? JS_Equals(result, &converted, y) : JS_Equals(result, x, &converted);
    Value_Release(&converted);
    return equals;
}

}  // namespace

int JS_RelationalCompare(DynValue* result, DynValue* x, DynValue* y, uint8_t leftFirst) {
    DynValue px = Value_Undefined();
    DynValue py = Value_Undefined();
    int status;
    if (leftFirst) {
        status = F_JS_ToPrimitive(&px, x, JS_HINT_NUMBER);
        if (status == JS_STATUS_OK) status = F_JS_ToPrimitive(&py, y, JS_HINT_NUMBER);
    } else {
        status = F_JS_ToPrimitive(&py, y, JS_HINT_NUMBER);
        if (status == JS_STATUS_OK) status = F_JS_ToPrimitive(&px, x, JS_HINT_NUMBER);
    }
    if (status != JS_STATUS_OK) {
        Value_Release(&px);
        Value_Release(&py);
        Value_SetReal(result, 0.0);
        if (status == JS_STATUS_REFUSED)
            JS_ThrowTypeError("Comparison failed to convert left argument to primitive value.");
        return status;
    }

    if (Value_Kind(&px) == VALUE_STRING && Value_Kind(&py) == VALUE_STRING) {
        const double less = StringLess(&px, &py);
        Value_Release(&px);
        Value_Release(&py);
        Value_SetReal(result, less);
        return JS_STATUS_OK;
    }

    const double nx = PrimitiveNumber(&px);
    const double ny = PrimitiveNumber(&py);
    Value_Release(&px);
    Value_Release(&py);
    if (std::isnan(nx) || std::isnan(ny)) {
        Value_Release(result);
        return JS_STATUS_OK;
    }
    // Ordinary < gives the same answers for the infinities and the zeros.
    Value_SetReal(result, nx < ny ? 1.0 : 0.0);
    return JS_STATUS_OK;
}

int JS_Equals(double* result, DynValue* x, DynValue* y) {
    uint32_t kx = Value_Kind(x);
    uint32_t ky = Value_Kind(y);
    // Integers are numbers: two integers compare exactly, an integer and
    // anything else as a real.
    if (IsIntegerKind(kx) || IsIntegerKind(ky)) {
        if (IsIntegerKind(kx) && IsIntegerKind(ky)) {
            *result = IntegerOf(x) == IntegerOf(y) ? 1.0 : 0.0;
            return JS_STATUS_OK;
        }
        DynValue rx = AsReal(x);
        DynValue ry = AsReal(y);
        return JS_Equals(result, &rx, &ry);
    }

    if (kx == ky) return SameKindEquals(result, x, y);

    *result = 0.0;
    if (kx == VALUE_REAL && ky == VALUE_STRING) return ConvertThenEquals(result, x, y, false, false);
    if (kx == VALUE_STRING && ky == VALUE_REAL) return ConvertThenEquals(result, x, y, true, false);
    if ((kx == VALUE_UNDEFINED && ky == VALUE_NULL) || (kx == VALUE_NULL && ky == VALUE_UNDEFINED)) {
        *result = 1.0;
        return JS_STATUS_OK;
    }
    if (kx == VALUE_BOOL) return ConvertThenEquals(result, x, y, true, false);
    if (ky == VALUE_BOOL) return ConvertThenEquals(result, x, y, false, false);
    if ((kx == VALUE_REAL || kx == VALUE_STRING) && ky == VALUE_OBJECT)
        return ConvertThenEquals(result, x, y, false, true);
    if (kx == VALUE_OBJECT && (ky == VALUE_REAL || ky == VALUE_STRING))
        return ConvertThenEquals(result, x, y, true, true);
    return JS_STATUS_OK;
}

// ---- throwers --------------------------------------------------------------

namespace {

void ThrowError(const char* kindName, ZqObjectBase* prototype, const char* message) {
    DynValue text = Value_Undefined();
    Value_SetString(&text, message);
    DynValue error = Value_Undefined();
    JS_NewError(kindName, prototype, &error, nullptr, nullptr, 1, &text);
    JS_ThrowValue(&error);
    Value_Release(&error);
    Value_Release(&text);
}

}  // namespace

void JS_ThrowTypeError(const char* message) { ThrowError("TypeError", JS_TypeErrorPrototype, message); }

void JS_ThrowSyntaxError(const char* message) { ThrowError("SyntaxError", JS_SyntaxErrorPrototype, message); }

void JS_ThrowRangeError(const char* message) { ThrowError("RangeError", JS_RangeErrorPrototype, message); }

void JS_ThrowReferenceError(const char* message) {
    ThrowError("ReferenceError", JS_ReferenceErrorPrototype, message);
}

// ---- Number objects --------------------------------------------------------

void JS_Number_Construct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    DynValue primitive = Value_Real(0.0);
    if (argc > 0) F_JS_ToNumber(&primitive, &args[0]);
    JS_NewObject(result, self, other, argc, args);
    ZqObjectBase* object = result->obj;
    object->AddStringProperty("[[Class]]", "Number", 0);
    if (JS_NumberPrototype) object->AddObjectProperty("[[Prototype]]", JS_NumberPrototype, 0);
    object->AddBoolProperty("[[Extensible]]", true, 0);
    object->AddValueProperty("[[PrimitiveValue]]", &primitive, 0);
}
