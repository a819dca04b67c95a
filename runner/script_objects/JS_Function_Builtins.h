// Native function objects, the builders' shared helpers, and the Function
// and Object built-ins (their prototypes, constructors and statics).
//
// Every member function of a built-in object is a native routine with the
// built-in signature; JS_Call passes the this object as self and other. A
// native that throws returns at once and leaves the exception pending.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// A function object over a native routine: "[[Prototype]]" Function.prototype,
// "[[Class]]" "Function", "[[Extensible]]" true, "[[Call_Cpp]]" the routine,
// "[[HasInstance]]", "[[Construct]]" JS_NewObject only with `construct`, and
// "length", all with flags 0.
ZqObjectBase* JS_NewNativeFunction(BuiltinFunction routine, int32_t length, bool construct);

// An accessor pair (sort 2, two slots) whose slot 0 holds a native function
// object for the getter and slot 1 one for the setter, both of kind
// VALUE_ACCESSOR.
ZqObjectBase* JS_NewNativeAccessorPair(BuiltinFunction getter, BuiltinFunction setter);

// The builders' member step: JS_NewNativeFunction(routine, length, false)
// added to the object under the name with the flags.
void JS_AddNativeMember(ZqObjectBase* object, const char* name, BuiltinFunction routine, int32_t length,
                        uint32_t flags);

// Links a constructor and its prototype the way every builder does: the
// prototype goes into the constructor's value slot 0 with the slot flags,
// and the prototype gets "constructor" with the property flags.
void JS_LinkConstructor(ZqObjectBase* constructor, ZqObjectBase* prototype, uint32_t slotFlags,
                        uint32_t constructorFlags);

// Stands for every member this runner does not implement: throws
// ReferenceError "unimplemented function".
void JS_Unimplemented(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// ---- builders (run by JS_Init) -------------------------------------------------

// Function.prototype, the Function constructor, global "Function".
void JS_InitFunctionPrototype();
// Object.prototype, the Object constructor and its statics, global "Object";
// links Function.prototype to Object.prototype.
void JS_InitObjectPrototype();

// The Object constructor as a value; undefined until its builder has run.
extern DynValue JS_ObjectConstructorValue;

// ---- Function.prototype ----------------------------------------------------------

void JS_Function_prototype_apply(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Function_prototype_call(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// ---- the Object constructor ----------------------------------------------------

// Object(value) and new Object(value).
void JS_ObjectCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_ObjectConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void JS_Object_getPrototypeOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_getOwnPropertyDescriptor(DynValue* result, CInstance* self, CInstance* other, int argc,
                                        DynValue* args);
void JS_Object_getOwnPropertyNames(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_create(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_defineProperty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_defineProperties(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_seal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_freeze(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_preventExtensions(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_isSealed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_isFrozen(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_isExtensible(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_keys(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Object.prototype.toLocaleString.
void JS_Object_prototype_toLocaleString(DynValue* result, CInstance* self, CInstance* other, int argc,
                                        DynValue* args);
