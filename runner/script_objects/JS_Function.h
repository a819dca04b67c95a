// Function objects and calls: what makes an object callable, calls with a
// this object, getters and setters of accessor properties, construction by
// script functions, instanceof, and the Arguments object of a call.
//
// A function object holds one of the call properties (each a VALUE_PTR):
// "[[Call_Script]]" a CScript, "[[Call_Cpp]]" a BuiltinFunction called with
// the this object as self and other, "[[Call_Cpp_Builtin]]" a built-in
// variable getter or setter called with array index 0. "[[Construct]]" is a
// BuiltinFunction called with the function as self; "[[HasInstance]]" a
// JS_HasInstanceRoutine.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Variable/Variable_BuiltIn.h"

class CCode;
class CInstance;
class ZqObjectBase;

using JS_HasInstanceRoutine = int (*)(ZqObjectBase* function, DynValue* value);

// Runs a script function's code: self and other are the this object, the
// value left by the code goes to result. The byte-code interpreter installs
// it; until one is installed script functions run nothing.
using JS_ScriptRunner = void (*)(CCode* code, ZqObjectBase* self, DynValue* result, ZqObjectBase* locals,
                                 int argc, DynValue* args, ZqObjectBase* arguments);
// Installs the runner and the slot count of the locals objects it is given.
void JS_SetScriptRunner(JS_ScriptRunner runner, int32_t localSlotCount);

// "[[Call_Script]]" or "[[Call_Cpp]]" in the object's own list.
bool JS_Object_IsCallable(ZqObjectBase* object);
// Objects by JS_Object_IsCallable; false for the primitive kinds; any other
// kind is a runtime error.
bool JS_IsCallable(DynValue* value);

// A function object over a built-in variable getter or setter.
ZqObjectBase* JS_NewBuiltinFunction(BuiltinVariableGetter routine, int32_t length);
// An accessor pair whose getter and setter (either may be null) are
// function objects over the routines.
ZqObjectBase* JS_NewAccessorPair(BuiltinVariableGetter getter, BuiltinVariableSetter setter);

// instanceof: 1 when the function's prototype slot is on the value's
// prototype chain, 0 when not (or the value is no object), 2 when the
// prototype slot holds no object (the caller raises the TypeError).
int JS_FunctionHasInstance(ZqObjectBase* function, DynValue* value);
// The [[Construct]] of script functions; self is the function object.
void JS_ScriptConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Calls the function with the this object; 2 when an exception is pending
// afterwards, else 0. An object that is not callable leaves result alone.
int JS_Call(ZqObjectBase* self, DynValue* result, ZqObjectBase* function, int argc, DynValue* args);
// JS_Call for an object callee; 1 without a call for any other value.
int JS_CallValue(ZqObjectBase* self, DynValue* result, DynValue* callee, int argc, DynValue* args);
// The getter and setter of the accessor pair `accessor` points at.
void JS_CallGetter(ZqObjectBase* self, DynValue* out, DynValue* accessor);
void JS_CallSetter(ZqObjectBase* self, DynValue* newValue, DynValue* accessor);

// The Arguments object of a call into out.
void JS_CreateArgumentsObject(DynValue* out, ZqObjectBase* callee, int argc, DynValue* args, bool strict);
// Its [[GetOwnProperty]]: names of decimal digits ("" is 0) read elements.
void JS_ArgumentsGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name);
// Its element path of [[Put]].
void JS_ArgumentsPut(ZqObjectBase* object, DynValue* descriptor, const char* name);

// Natives of the Function builder: nothing at all, and an undefined result.
void JS_NativeNothing(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_NativeUndefined(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
