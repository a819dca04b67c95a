#include "Function/Function_Runner.h"

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Main/Main_State.h"

void F_QvlReleaseMode(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Runner_SetReleaseMode(Arg_GetReal(args, 0) >= 0.5);
}
