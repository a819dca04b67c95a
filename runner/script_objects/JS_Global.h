// The global object of the script layer and what its builder puts on it:
// undefined, NaN, Infinity, the global functions, the "lf" object exposing
// every built-in function, constant and script-visible built-in variable,
// and the global scope chain; plus the operator hooks for new, instanceof
// and for-in.
#pragma once

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// The "lf" object; null until the global object is built.
extern ZqObjectBase* JS_BuiltinsObject;

// The values behind the globals "undefined", "NaN" and "Infinity".
extern const DynValue JS_UndefinedValue;
extern const DynValue JS_NaNValue;
extern const DynValue JS_InfinityValue;

// Fills the global object (GlobalInstance) and links the scope chain
// global object -> "lf".
void JS_InitGlobalObject();

void JS_parseInt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_parseFloat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// "@@new@@" (constructor, arguments ...).
void JS_Hook_New(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@instanceof@@" (right-hand side, left-hand side).
void JS_Hook_InstanceOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@ForInIterator@@" (value): an iterator over the value's enumerable
// properties and its prototypes'; undefined for undefined and null.
void JS_Hook_ForInIterator(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
