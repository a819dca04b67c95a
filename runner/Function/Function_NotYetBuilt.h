// The routine behind every built-in whose family has no routines yet.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Raises a runtime error naming the built-in being called; the result stays
// undefined.
void Function_NotYetBuilt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
