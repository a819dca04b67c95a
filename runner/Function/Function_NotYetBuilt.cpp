#include "Function/Function_NotYetBuilt.h"

#include "Code/Code_Link.h"

void Function_NotYetBuilt(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_Release(result);
    VMError("%s: not implemented in this runner", g_CurrentBuiltin ? g_CurrentBuiltin->name : "built-in");
}
