// Array objects: their element store in value slot 1, element reads and
// writes, the "length" accessor, the Array constructor and the array-literal
// hook. The store's slot count is the length and its capacity the number of
// allocated slots; an element of kind VALUE_UNSET is a hole.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// Array.prototype, made by JS_InitArrayPrototype; null before.
extern ZqObjectBase* JS_ArrayPrototype;

// A script can ask for any length up to 2^32 - 1; a store refuses to grow
// past this many elements (256 MB of values) with RangeError "Unable to
// resize array" rather than let one statement take the machine's memory.
constexpr uint32_t JS_ARRAY_MAX_CAPACITY = 1u << 24;

// Element flags of stores written by script code and by literals.
constexpr uint32_t JS_ELEMENT_FLAGS = 6;
constexpr uint32_t JS_LITERAL_ELEMENT_FLAGS = 7;

// result becomes a new Array object of n holes (kind VALUE_OBJECT; the old
// payload is not released).
void JS_NewArrayObject(DynValue* result, CInstance* self, CInstance* other, int n, DynValue* args);
// The element store of an Array object value or object; null for anything else.
ZqObjectBase* JS_ArrayStoreOf(ZqObjectBase* array);

// Stores a counted copy of the value at the index with flags 6, growing the
// store; false, with RangeError "Unable to resize array" thrown, when the
// store cannot grow that far.
bool JS_ArrayStore_SetElement(ZqObjectBase* store, uint32_t index, const DynValue* value);
// As above with the element flags given.
bool JS_ArrayStore_SetElementFlags(ZqObjectBase* store, uint32_t index, const DynValue* value, uint32_t flags);

// Stores the value at the key's index when the array is an Array object and
// the key a real holding a non-negative integer; false otherwise.
bool JS_Array_PutIndex(DynValue* array, DynValue* key, DynValue* value);
// [[DefineOwnProperty]] of Array objects: names of decimal digits ("" is 0)
// store the descriptor's value as an element; other names go to the default.
int JS_Array_DefineOwnProperty(ZqObjectBase* array, const char* name, DynValue* descriptor, bool throwFlag);
// The [[Put]] split: element names store, other names are defined.
void JS_Array_Put(ZqObjectBase* array, DynValue* value, const char* name);

// [[GetOwnProperty]] of Array objects.
void JS_ArrayGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name);
// The "length" accessor.
void JS_ArrayLengthGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_ArrayLengthSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// The Array constructor, for a call and for new.
void JS_ArrayConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@NewArray@@": an Array of copies of the arguments, flags 7.
void JS_Hook_NewArray(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Array.prototype, the Array constructor, global "Array".
void JS_InitArrayPrototype();
