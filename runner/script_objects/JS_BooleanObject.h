// Boolean.prototype, the Boolean constructor and their natives.
#pragma once

#include "Code/Value.h"

class CInstance;

// Builds Boolean.prototype (JS_BooleanPrototype) and the Boolean
// constructor and adds "Boolean" to the global object.
void JS_InitBooleanPrototype();

// "true" or "false" of a Boolean object; "unknown-bool" when it holds no
// primitive value.
void JS_Boolean_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// The bool a Boolean object holds; the result stays as it was when it holds
// none.
void JS_Boolean_valueOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
