#include "script_objects/JS_Convert.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Code/Code_Link.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_NumberText.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_String.h"

namespace {

constexpr const char* TAG = "Files/script_objects/JS_Convert";

const char* TextOf(const DynValue* string) {
    return string->str && string->str->text ? string->str->text : "";
}

// A fresh string in a value that holds nothing.
void MakeText(DynValue* out, const char* text) {
    Value_MakeString(out, text);
    out->flags = 0;
}

// Runs a constructor with `value` as its one argument and moves the new
// object into out; the constructor never sees out, which may be `value`.
void ConstructInto(DynValue* out, BuiltinFunction construct, DynValue* value) {
    DynValue argument = Value_Undefined();
    Value_CopyConstruct(&argument, value);
    DynValue made = Value_Undefined();
    construct(&made, nullptr, nullptr, 1, &argument);
    Value_Release(&argument);
    Value_Release(out);
    *out = made;
}

bool IsNumberHint(uint32_t hint) { return hint == VALUE_REAL || hint == VALUE_INT32 || hint == VALUE_INT64; }

}  // namespace

bool JS_ToBoolean(DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_REAL:
        return !(value->real == 0.0 || std::isnan(value->real));
    case VALUE_INT32:
        return value->i32 != 0;
    case VALUE_INT64:
        return value->i64 != 0;
    case VALUE_STRING:
        return TextOf(value)[0] != '\0';
    case VALUE_OBJECT:
        return true;
    case VALUE_BOOL:
        return value->real != 0.0;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return false;
    default:
        VMError("unhandled type (%d) for JS_ToBoolean", int(Value_Kind(value)));
        return false;
    }
}

bool JS_IsPrimitive(const DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_UNDEFINED:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_NULL:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

bool JS_IsNonFinite(double d) {
    return (std::bit_cast<uint64_t>(d) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

bool JS_SignBitClear(double d) { return (std::bit_cast<uint64_t>(d) >> 63) == 0; }

// ---- ToObject --------------------------------------------------------------

int F_JS_ToObject(DynValue* out, DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        ConstructInto(out, JS_Number_Construct, value);
        return JS_STATUS_OK;
    case VALUE_STRING:
        ConstructInto(out, JS_StringConstruct, value);
        return JS_STATUS_OK;
    case VALUE_BOOL:
        ConstructInto(out, JS_BooleanConstruct, value);
        return JS_STATUS_OK;
    case VALUE_OBJECT:
        Value_Assign(out, value);
        return JS_STATUS_OK;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return JS_STATUS_REFUSED;
    default:
        VMError("unhandled type (%d) for F_JS_ToObject", int(Value_Kind(value)));
        return JS_STATUS_REFUSED;
    }
}

int JS_ToObjectArg(DynValue* out, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue undefined = Value_Undefined();
    DynValue* value = argc > 0 ? &args[0] : &undefined;
    switch (value->kind) {
    case VALUE_REAL:
    case VALUE_INT32:
        ConstructInto(out, JS_Number_Construct, value);
        return JS_STATUS_OK;
    case VALUE_STRING:
        ConstructInto(out, JS_StringConstruct, value);
        return JS_STATUS_OK;
    case VALUE_BOOL:
        ConstructInto(out, JS_BooleanConstruct, value);
        return JS_STATUS_OK;
    case VALUE_OBJECT:
        Value_Assign(out, value);
        return JS_STATUS_OK;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return JS_STATUS_REFUSED;
    default:
        VMError("Calling ToObject on an unhandled type %d", int(value->kind));
        return JS_STATUS_OK;
    }
}

int JS_RequireObject(DynValue* out, DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_OBJECT:
        Value_Assign(out, value);
        return JS_STATUS_OK;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return JS_STATUS_REFUSED;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        g_GameConsole->Output("should be converting this to a Boolean or Number but they don't exist yet\n");
        return JS_STATUS_REFUSED;
    case VALUE_STRING:
        g_GameConsole->Output("should be converting this to a String but they don't exist yet\n");
        return JS_STATUS_REFUSED;
    default:
        VMError("unhandled type for F_JS_ToObject");
        return JS_STATUS_REFUSED;
    }
}

// ---- ToPrimitive -----------------------------------------------------------

int F_JS_ToPrimitive(DynValue* out, DynValue* value, uint32_t hint) {
    if (JS_IsPrimitive(value)) {
        Value_Assign(out, value);
        return JS_STATUS_OK;
    }
    if (Value_Kind(value) == VALUE_OBJECT && value->obj) return JS_Object_DefaultValue(value->obj, out, hint);
    VMError("unhandled type for F_JS_ToPrimitive");
    return JS_STATUS_REFUSED;
}

int JS_Object_DefaultValue(ZqObjectBase* object, DynValue* out, uint32_t hint) {
    bool stringFirst;
    if (hint == JS_HINT_STRING)
        stringFirst = true;
    else if (IsNumberHint(hint))
        stringFirst = false;
    else
        stringFirst = JS_Object_HasClass(object, "Date");
    const char* const order[2] = {stringFirst ? "toString" : "valueOf", stringFirst ? "valueOf" : "toString"};

    for (const char* name : order) {
        DynValue method;
        JS_Object_Get(object, &method, name);
        // Only objects can be called; a method property of any other kind
        // is passed over like an uncallable one.
        if (Value_Kind(&method) != VALUE_OBJECT || !JS_IsCallable(&method)) continue;
        DynValue scratch = Value_Undefined();
        if (JS_Call(object, &scratch, method.obj, 0, nullptr) == JS_STATUS_PENDING) {
            Value_Release(&scratch);
            return JS_STATUS_PENDING;
        }
        const bool primitive = JS_IsPrimitive(&scratch);
        if (primitive) Value_Assign(out, &scratch);
        Value_Release(&scratch);
        if (primitive) return JS_STATUS_OK;
    }
    return JS_STATUS_REFUSED;
}

// ---- ToString --------------------------------------------------------------

int F_JS_ToString(DynValue* out, DynValue* value) {
    char text[256];
    switch (Value_Kind(value)) {
    case VALUE_REAL: {
        const double d = value->real;
        if (std::isnan(d))
            MakeText(out, "NaN");
        else if (std::isinf(d))
            MakeText(out, d > 0 ? "Infinity" : "-Infinity");
        else if (d == 0.0)
            MakeText(out, "0");
        else
            MakeText(out, Dtoa_Format(text, &d, 0, sizeof text) ? text : "");
        return JS_STATUS_OK;
    }
    case VALUE_INT32:
        std::snprintf(text, sizeof text, "%" PRId32, value->i32);
        MakeText(out, text);
        return JS_STATUS_OK;
    case VALUE_INT64:
        std::snprintf(text, sizeof text, "%" PRId64, value->i64);
        MakeText(out, text);
        return JS_STATUS_OK;
    case VALUE_STRING:
        // Converting a string onto itself keeps it as it is.
        if (out == value) return JS_STATUS_OK;
        Value_CopyConstruct(out, value);
        out->flags = 0;
        return JS_STATUS_OK;
    case VALUE_UNDEFINED:
        MakeText(out, "undefined");
        return JS_STATUS_OK;
    case VALUE_NULL:
        MakeText(out, "null");
        return JS_STATUS_OK;
    case VALUE_BOOL:
        MakeText(out, value->real != 0.0 ? "true" : "false");
        return JS_STATUS_OK;
    case VALUE_OBJECT: {
        DynValue scratch = Value_Undefined();
        int status = F_JS_ToPrimitive(&scratch, value, JS_HINT_STRING);
        if (status == JS_STATUS_OK) status = F_JS_ToString(out, &scratch);
        Value_Release(&scratch);
        return status;
    }
    default:
        MakeText(out, "[[unknown]]");
        return JS_STATUS_OK;
    }
}

// ---- ===, typeof, Object.prototype.toString --------------------------------

bool JS_StrictEquals(DynValue* a, DynValue* b) {
    const uint32_t kind = Value_Kind(a);
    if (kind != Value_Kind(b)) return false;
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // NaN compares unequal to everything and +0 equals -0.
        return a->real == b->real;
    case VALUE_INT32:
        return a->i32 == b->i32;
    case VALUE_INT64:
        return a->i64 == b->i64;
    case VALUE_STRING:
        return std::strcmp(TextOf(a), TextOf(b)) == 0;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_OBJECT:
        return a->obj == b->obj;
    default:
        return false;
    }
}

void JS_TypeOf(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    const char* name;
    const uint32_t kind = argc > 0 ? Value_Kind(&args[0]) : VALUE_UNDEFINED;
    switch (kind) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        name = "number";
        break;
    case VALUE_STRING:
        name = "string";
        break;
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        name = "undefined";
        break;
    case VALUE_OBJECT:
        name = args[0].obj && JS_Object_IsCallable(args[0].obj) ? "function" : "object";
        break;
    case VALUE_NULL:
        name = "object";
        break;
    case VALUE_BOOL:
        name = "boolean";
        break;
    default:
        name = "[[unknown]]";
        break;
    }
    Value_SetString(result, name);
}

void JS_Object_prototype_toString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    const char* className = self ? JS_Object_GetClass(JS_AsObject(self)) : "";
    const size_t size = std::strlen("[object ") + std::strlen(className) + std::strlen("]") + 1;
    char* text = static_cast<char*>(MemoryManager_Alloc(size, TAG, __LINE__, false));
    std::snprintf(text, size, "%s%s%s", "[object ", className, "]");
    Value_SetString(result, text);
    MemoryManager_Free(text);
}
