// The abstract conversions of the script object layer: to boolean, object,
// primitive and string; typeof, strict equality and Object.prototype.toString.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// Preferred types of F_JS_ToPrimitive and JS_Object_DefaultValue: a value
// kind. String asks for a string; the number kinds (real, int32, int64) ask
// for a number; any other kind states no preference.
constexpr uint32_t JS_HINT_STRING = VALUE_STRING;
constexpr uint32_t JS_HINT_NUMBER = VALUE_REAL;
constexpr uint32_t JS_HINT_NONE = VALUE_UNDEFINED;

bool JS_ToBoolean(DynValue* value);
// Real, string, undefined, int32, int64, null and bool.
bool JS_IsPrimitive(const DynValue* value);
// All exponent bits set: an infinity or NaN.
bool JS_IsNonFinite(double d);
bool JS_SignBitClear(double d);

// ToObject: numbers, strings and bools are wrapped by their constructors; an
// object is assigned as it is. 1 for undefined, null and kinds without an
// object form.
int F_JS_ToObject(DynValue* out, DynValue* value);
// The Object constructor's conversion of args[0] (the whole kind word is
// compared, so marked or int64 values are refused with a runtime error).
int JS_ToObjectArg(DynValue* out, CInstance* self, CInstance* other, int argc, DynValue* args);
// An object is copied to out (0); anything else gives 1.
int JS_RequireObject(DynValue* out, DynValue* value);

// ToPrimitive: a primitive is assigned to out, an object goes through
// [[DefaultValue]] with the hint.
int F_JS_ToPrimitive(DynValue* out, DynValue* value, uint32_t hint);
// Calls "valueOf" / "toString" in the hint's order until one gives a
// primitive, which is assigned to out; 1 when neither does, 2 when a call
// left an exception pending.
int JS_Object_DefaultValue(ZqObjectBase* object, DynValue* out, uint32_t hint);

// ToString. `out` must hold nothing: it is overwritten, not released.
int F_JS_ToString(DynValue* out, DynValue* value);

// ===: values of different kinds are never equal.
bool JS_StrictEquals(DynValue* a, DynValue* b);

// The "@@typeof@@" hook: the result becomes the operand's type name.
void JS_TypeOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Object.prototype.toString: "[object " + the self object's class + "]".
void JS_Object_prototype_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
