// The seven error classes of the script object layer: their prototypes and
// constructors, and Error.prototype.toString.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// One error class: a prototype of class "Error" whose parent is `parent`,
// named `name` with an empty message and its own toString, stored in
// *prototype; answers the constructor, whose call and [[Construct]] are both
// `construct`. The constructor is not added to the global object.
ZqObjectBase* JS_MakeErrorPrototype(const char* name, BuiltinFunction construct, ZqObjectBase** prototype,
                                    ZqObjectBase* parent);
// Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError and
// URIError, added to the global object in that order.
void JS_InitErrorPrototypes();

// "name: message", or whichever of the two is not empty.
void JS_Error_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
