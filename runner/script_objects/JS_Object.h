// Script objects and their properties: reading, writing, defining and
// deleting named properties, property descriptors and the prototype chain.
//
// Internal properties are list entries named in double square brackets:
// "[[Prototype]]" (object or null), "[[Class]]" (string), "[[Extensible]]"
// (real 0 or 1), and the per-object hooks "[[GetOwnProperty]]",
// "[[DefineOwnProperty]]" and "[[Delete]]" (VALUE_PTR to the routines typed
// below). Value slot 0 of a function holds the prototype it gives to the
// objects it constructs; slot 1 of "Array" and "Arguments" objects holds
// their element store.
//
// Values handed out by the readers are raw copies of the stored value: a
// string or array in them is not counted, so it stays valid only while the
// property keeps it. Copy with Value_Copy to keep one longer.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// Attribute bits in the flags word of a property's value.
constexpr uint32_t JS_PROP_ENUMERABLE = 1;
constexpr uint32_t JS_PROP_CONFIGURABLE = 2;
constexpr uint32_t JS_PROP_WRITABLE = 4;
constexpr uint32_t JS_PROP_ALL = 7;

// Results of [[DefineOwnProperty]].
constexpr int JS_DEFINE_REFUSED = 0;
constexpr int JS_DEFINE_DONE = 1;
constexpr int JS_DEFINE_REFUSED_THROW = 2;  // refused under the throw flag: the caller raises the TypeError

// The element store's slot of "Array" and "Arguments" objects, and the
// prototype slot of functions.
constexpr int32_t JS_SLOT_PROTOTYPE = 0;
constexpr int32_t JS_SLOT_ELEMENTS = 1;

// The hooks an object (or its prototype chain) carries.
using JS_GetOwnPropertyHook = void (*)(ZqObjectBase* object, DynValue* out, const char* name);
using JS_DefineOwnPropertyHook = int (*)(ZqObjectBase* object, const char* name, DynValue* descriptor,
                                         bool throwFlag);
using JS_DeleteHook = void (*)(ZqObjectBase* object, DynValue* out, const char* name, bool strict);

// The prototypes that new plain objects and new functions take; null until
// the object layer's start-up builds them.
extern ZqObjectBase* JS_ObjectPrototype;
extern ZqObjectBase* JS_FunctionPrototype;

// The built-in signature passes objects as instance pointers: these convert
// without a checked downcast (most script objects are no instances).
inline CInstance* JS_AsInstance(ZqObjectBase* object) { return reinterpret_cast<CInstance*>(object); }
inline ZqObjectBase* JS_AsObject(CInstance* instance) { return reinterpret_cast<ZqObjectBase*>(instance); }

// The value becomes VALUE_OBJECT (flags untouched) holding a new object with
// the instance slot count, slots of kind unset in a slot map. The old payload
// is not released.
void Value_SetNewObject(DynValue* value);

// A plain object: "[[Prototype]]" JS_ObjectPrototype, "[[Class]]" "Object",
// "[[Extensible]]" true and the three default hooks. Also the [[Construct]]
// of native functions; only the result is read.
void JS_NewObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// ---- internal properties --------------------------------------------------

// The raw list entry of that name, without hooks or slots; null when absent.
DynValue* JS_Object_FindOwnEntry(ZqObjectBase* object, const char* name);
// The object's "[[Prototype]]" object; null when it has none or it is null.
ZqObjectBase* JS_Object_GetPrototype(ZqObjectBase* object);
// The "[[Class]]" text; "" when there is none.
const char* JS_Object_GetClass(ZqObjectBase* object);
bool JS_Object_HasClass(ZqObjectBase* object, const char* className);

// ---- [[GetOwnProperty]], [[GetProperty]], [[Get]] -------------------------

// Dispatches to the first "[[GetOwnProperty]]" hook on the chain; out is
// VALUE_UNSET when the chain has none, untouched when the hook is null.
void JS_Object_GetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name);
// The default hook: the list entry, else the variable slot of that name.
// An accessor property reads as its getter's result.
void JS_DefaultGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name);
// The own property of the object, then of each prototype; VALUE_UNSET when
// no object on the chain has it.
void JS_Object_GetProperty(ZqObjectBase* object, DynValue* out, const char* name);
// The same two reads with the property as it is stored: an accessor property
// comes back as its accessor pair and no getter runs. [[CanPut]], [[Put]],
// [[DefineOwnProperty]] and the own-property tests read this way.
void JS_Object_GetOwnPropertyRaw(ZqObjectBase* object, DynValue* out, const char* name);
void JS_Object_GetPropertyRaw(ZqObjectBase* object, DynValue* out, const char* name);
// [[Get]]: as JS_Object_GetProperty, with accessor properties read through
// their getter (undefined when there is none).
void JS_Object_Get(ZqObjectBase* object, DynValue* out, const char* name);

// ---- [[CanPut]], [[Put]], [[DefineOwnProperty]], [[Delete]] ---------------

bool JS_Object_CanPut(ZqObjectBase* object, const char* name);
// [[Put]]: a refused write raises TypeError "NoMessage" under the throw flag.
void JS_Object_Put(ZqObjectBase* object, DynValue* value, const char* name, bool throwFlag);
// Dispatches to the "[[DefineOwnProperty]]" hook, the default one when the
// chain has none. JS_DEFINE_* results.
int JS_Object_DefineOwnProperty(ZqObjectBase* object, const char* name, DynValue* descriptor, bool throwFlag);
int JS_DefaultDefineOwnProperty(ZqObjectBase* object, const char* name, DynValue* descriptor, bool throwFlag);
// Dispatches to the "[[Delete]]" hook; out becomes a VALUE_BOOL. An object
// whose chain has no hook deletes nothing and answers false.
void JS_Object_Delete(ZqObjectBase* object, DynValue* out, const char* name, bool strict);
// The default hook: non-configurable properties stay (false, and under the
// strict flag a TypeError); "Array" and "Arguments" elements by index.
void JS_DefaultDelete(ZqObjectBase* object, DynValue* out, const char* name, bool strict);

// ---- descriptors and keys ------------------------------------------------

bool JS_IsDataDescriptor(const DynValue* descriptor);
bool JS_IsAccessorDescriptor(const DynValue* descriptor);
bool JS_IsGenericDescriptor(const DynValue* descriptor);

// An own property by a key of any kind: "Array" objects by element index,
// others by list key value. out receives a counted copy the caller releases.
// False when there is no object or no entry.
bool JS_GetOwnPropertyByValue(DynValue* objectValue, DynValue* key, DynValue* out);
bool JS_SameValue(const DynValue* a, const DynValue* b);

// A descriptor object ({value, writable, get, set, enumerable, configurable})
// to a descriptor value: 0 done, 1 not a valid descriptor.
int JS_ToPropertyDescriptor(DynValue* out, DynValue* objectValue);
// A descriptor value to a new descriptor object; undefined for none.
void JS_FromPropertyDescriptor(DynValue* out, DynValue* descriptor);

// ---- Object.prototype natives ---------------------------------------------

void JS_Object_prototype_valueOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Object_prototype_hasOwnProperty(DynValue* result, CInstance* self, CInstance* other, int argc,
                                        DynValue* args);
void JS_Object_prototype_propertyIsEnumerable(DynValue* result, CInstance* self, CInstance* other, int argc,
                                              DynValue* args);
void JS_Object_prototype_isPrototypeOf(DynValue* result, CInstance* self, CInstance* other, int argc,
                                       DynValue* args);
