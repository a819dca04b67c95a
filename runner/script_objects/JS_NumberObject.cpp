#include "script_objects/JS_NumberObject.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_String.h"

namespace {

constexpr uint32_t MEMBER_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;
constexpr int MAX_FRACTION_DIGITS = 20;
constexpr int RADIX_TEXT_BYTES = 1280;
// "%.*f" of the largest double with 20 digits needs 332 bytes.
constexpr int FORMAT_BYTES = 400;

ZqObjectBase* SelfObject(CInstance* self) { return JS_AsObject(self); }

// The number the this object holds; false, with TypeError "NoMessage"
// thrown, when it holds none.
bool PrimitiveNumber(CInstance* self, double* number) {
    const DynValue* entry = JS_Object_FindOwnEntry(SelfObject(self), "[[PrimitiveValue]]");
    if (!entry) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    DynValue copy = *entry;
    return JS_ArgumentToNumber(&copy, number);
}

bool IsAbsentOrUndefined(int argc, DynValue* args, int i) {
    return i >= argc || Value_Kind(&args[i]) == VALUE_UNDEFINED;
}

// The script's own text of a number into result (the shortest round trip).
void NumberText(DynValue* result, double x) {
    DynValue number = Value_Real(x);
    Value_Release(result);
    Value_SetUndefined(result);
    F_JS_ToString(result, &number);
}

// NaN and the infinities read the same in every form; true when x was one.
bool NonFiniteText(DynValue* result, double x) {
    if (std::isfinite(x)) return false;
    Value_SetString(result, std::isnan(x) ? "NaN" : x < 0 ? "-Infinity" : "Infinity");
    return true;
}

void RadixText(DynValue* result, double x, int radix) {
    char text[RADIX_TEXT_BYTES] = {};
    char* p = text;
    if (x < 0) *p++ = '-';
    const double magnitude = std::fabs(x);
    const double whole = std::floor(magnitude);
    JS_IntegerToRadixText(p, whole, radix);
    p += std::strlen(p);
    const double fraction = magnitude - whole;
    if (fraction > 0) {
        *p++ = '.';
        // Fractions that never end in the radix stop where the text is full.
        JS_FractionToRadixText(p, fraction, radix, int(text + RADIX_TEXT_BYTES - 1 - p));
    }
    Value_SetString(result, text);
}

}  // namespace

bool JS_ArgumentToNumber(DynValue* argument, double* number) {
    DynValue converted = Value_Undefined();
    const int status = F_JS_ToNumber(&converted, argument);
    *number = Value_Kind(&converted) == VALUE_REAL ? converted.real : 0.0;
    Value_Release(&converted);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    return status == JS_STATUS_OK;
}

void JS_Number_Call(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 1) {
        Value_SetReal(result, 0.0);
        return;
    }
    DynValue converted = Value_Undefined();
    const int status = F_JS_ToNumber(&converted, &args[0]);
    const double number = Value_Kind(&converted) == VALUE_REAL ? converted.real : 0.0;
    Value_Release(&converted);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("Could not convert to a number");
    if (status != JS_STATUS_OK) return;
    Value_SetReal(result, number);
}

void JS_Number_toString(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    if (!JS_Object_HasClass(SelfObject(self), "Number")) {
        JS_ThrowTypeError("Cannot use Number.prototype.toString on an object which is not of type Number.");
        return;
    }
    double radix = 10;
    if (argc == 1 && Value_Kind(&args[0]) != VALUE_UNDEFINED) {
        radix = JS_ToInteger(&args[0]);
        if (radix != 10 && !(radix >= 2 && radix <= 36)) {
            JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
            return;
        }
    }
    double x;
    if (!PrimitiveNumber(self, &x)) return;
    if (radix != 10 && std::isnan(x)) {
        Value_SetString(result, "NaN");
        return;
    }
    if (radix != 10 && std::isfinite(x)) {
        RadixText(result, x, int(radix));
        return;
    }
    NumberText(result, x);
}

void JS_Number_toLocaleString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    if (!JS_Object_HasClass(SelfObject(self), "Number")) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    double x;
    if (PrimitiveNumber(self, &x)) NumberText(result, x);
}

void JS_Number_valueOf(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    if (!JS_Object_HasClass(SelfObject(self), "Number")) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    double x;
    if (PrimitiveNumber(self, &x)) Value_SetReal(result, x);
}

void JS_Number_toFixed(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    const double digits = argc > 0 ? JS_ToInteger(&args[0]) : 0.0;
    if (!(digits >= 0 && digits <= MAX_FRACTION_DIGITS)) {
        JS_ThrowRangeError("Number.prototype.toFixed fraction digits should be >= 1 and <= 20");
        return;
    }
    double x;
    if (!PrimitiveNumber(self, &x)) return;
    if (std::isnan(x)) {
        Value_SetString(result, "NaN");
        return;
    }
    if (std::fabs(x) >= 1e21) {
        NumberText(result, x);
        return;
    }
    char text[FORMAT_BYTES];
    std::snprintf(text, sizeof text, "%.*f", int(digits), x);
    Value_SetString(result, text);
}

void JS_Number_toExponential(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    double digits = 5;
    if (!IsAbsentOrUndefined(argc, args, 0)) {
        digits = JS_ToInteger(&args[0]);
        if (!(digits >= 0 && digits <= MAX_FRACTION_DIGITS)) {
            JS_ThrowRangeError("Number.prototype.toExponential fraction digits should be >= 1 and <= 20");
            return;
        }
    }
    double x;
    if (!PrimitiveNumber(self, &x) || NonFiniteText(result, x)) return;
    char text[FORMAT_BYTES];
    std::snprintf(text, sizeof text, "%.*e", int(digits), x);
    Value_SetString(result, text);
}

void JS_Number_toPrecision(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    double x;
    if (IsAbsentOrUndefined(argc, args, 0)) {
        if (PrimitiveNumber(self, &x)) NumberText(result, x);
        return;
    }
    const double precision = JS_ToInteger(&args[0]);
    if (!(precision >= 1 && precision <= MAX_FRACTION_DIGITS)) {
        JS_ThrowRangeError("Number.prototype.toPrecision fraction digits should be > 1 and <= 20");
        return;
    }
    if (!PrimitiveNumber(self, &x) || NonFiniteText(result, x)) return;
    char text[FORMAT_BYTES];
    std::snprintf(text, sizeof text, "%.*g", int(precision), x);
    // The shortest form drops trailing zeros that the precision asks for;
    // the sign is no digit.
    const int written = int(std::strlen(text)) - (x < 0 ? 1 : 0);
    if (precision > written && !std::strchr(text, '.'))
        std::snprintf(text, sizeof text, "%.*f", int(precision) - written, x);
    Value_SetString(result, text);
}

void JS_InitNumberPrototype() {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = made.obj;
    prototype->AddStringProperty("[[Class]]", "Number", 0);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    prototype->AddBoolProperty("[[Extensible]]", true, 0);
    JS_AddNativeMember(prototype, "toString", JS_Number_toString, 0, MEMBER_FLAGS);
    JS_AddNativeMember(prototype, "toLocaleString", JS_Number_toLocaleString, 0, MEMBER_FLAGS);
    JS_AddNativeMember(prototype, "valueOf", JS_Number_valueOf, 0, MEMBER_FLAGS);
    JS_AddNativeMember(prototype, "toFixed", JS_Number_toFixed, 1, MEMBER_FLAGS);
    JS_AddNativeMember(prototype, "toExponential", JS_Number_toExponential, 1, MEMBER_FLAGS);
    JS_AddNativeMember(prototype, "toPrecision", JS_Number_toPrecision, 1, MEMBER_FLAGS);
    prototype->AddRealProperty("[[PrimitiveValue]]", 0.0, 0);
    JS_NumberPrototype = prototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(JS_Number_Call, 1, false);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_Number_Construct), 0);
    constructor->AddRealProperty("MAX_VALUE", std::numeric_limits<double>::max(), 0);
    constructor->AddRealProperty("MIN_VALUE", std::numeric_limits<double>::denorm_min(), 0);
    constructor->AddRealProperty("NaN", std::bit_cast<double>(JS_NAN_BITS), 0);
    constructor->AddRealProperty("NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity(), 0);
    constructor->AddRealProperty("POSITIVE_INFINITY", std::numeric_limits<double>::infinity(), 0);
    constructor->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    JS_LinkConstructor(constructor, prototype, MEMBER_FLAGS, 0);
    GlobalInstance->AddObjectProperty("Number", constructor, 0);
}
