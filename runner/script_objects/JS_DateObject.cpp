#include "script_objects/JS_DateObject.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_DateValue.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

ZqObjectBase* JS_DatePrototype = nullptr;

namespace {

constexpr uint32_t MEMBER_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

// fmod keeps the sign of t: times before 1970 are brought back into the
// day, so 1969 ends at 23:59:59.999 rather than at negative parts.
int TimePart(double t, double unit, double modulus) {
    double part = std::fmod(std::floor(t / unit), modulus);
    if (part < 0) part += modulus;
    return int(part);
}

}  // namespace

void JS_Date_toISOString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    const DynValue* primitive = JS_Object_FindOwnEntry(JS_AsObject(self), "[[PrimitiveValue]]");
    // A time beyond the valid range has years that no integer holds.
    const double t = primitive ? JS_TimeClip(primitive->real) : JS_InvalidTime;
    if (!primitive || Value_Kind(primitive) != VALUE_REAL || std::isnan(t)) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    char text[1024];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", int(JS_YearFromTime(t)),
                  int(JS_MonthFromTime(t)) + 1, int(JS_DateFromTime(t)), TimePart(t, 3600000, 24),
                  TimePart(t, 60000, 60), TimePart(t, 1000, 60), TimePart(t, 1, 1000));
    Value_SetString(result, text);
}

void JS_InitDatePrototype() {
    JS_InvalidTime = std::bit_cast<double>(JS_NAN_BITS);

    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = made.obj;
    prototype->AddStringProperty("[[Class]]", "Date", 0);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    prototype->AddBoolProperty("[[Extensible]]", true, 0);
    static const char* const MEMBERS[] = {
        "toString", "toDateString", "toTimeString", "toLocaleString", "toLocaleDateString",
        "toLocaleTimeString", "valueOf", "getTime", "getFullYear", "getUTCFullYear", "getMonth",
        "getUTCMonth", "getDate", "getUTCDate", "getDay", "getUTCDay", "getHours", "getUTCHours",
        "getMinutes", "getUTCMinutes", "getSeconds", "getUTCSeconds", "getMilliseconds",
        "getUTCMilliseconds", "getTimezoneOffset", "setTime", "setMilliseconds", "setUTCMilliseconds",
        "setSeconds", "setUTCSeconds", "setMinutes", "setUTCMinutes", "setHours", "setUTCHours",
        "setDate", "setUTCDate", "setMonth", "setUTCMonth", "setFullYear", "setUTCFullYear",
        "toUTCString", "toISOString", "toJSON",
    };
    for (const char* name : MEMBERS) {
        const bool works = std::string_view(name) == "toISOString";
        JS_AddNativeMember(prototype, name, works ? JS_Date_toISOString : JS_Unimplemented, 0, MEMBER_FLAGS);
    }
    JS_DatePrototype = prototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(JS_DateCall, 7, false);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_DateConstruct), 0);
    JS_AddNativeMember(constructor, "now", JS_Date_now, 0, 0);
    JS_AddNativeMember(constructor, "UTC", JS_Date_UTC, 7, 0);
    JS_AddNativeMember(constructor, "parse", JS_Date_parse, 0, 0);
    JS_LinkConstructor(constructor, prototype, MEMBER_FLAGS, 0);
    GlobalInstance->AddObjectProperty("Date", constructor, 0);
}
