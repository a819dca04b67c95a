// Date.prototype and the Date constructor. Of the prototype's members only
// toISOString works; the rest exist by name and throw ReferenceError
// "unimplemented function".
#pragma once

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// Date.prototype, made by JS_InitDatePrototype; null before.
extern ZqObjectBase* JS_DatePrototype;

// Builds Date.prototype and the Date constructor with now, UTC and parse,
// and adds "Date" to the global object.
void JS_InitDatePrototype();

// "YYYY-MM-DDTHH:MM:SS.mmmZ" of the this object's time value; RangeError
// "NoMessage" when it holds none or an invalid one.
void JS_Date_toISOString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
