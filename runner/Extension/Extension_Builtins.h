// The external_* built-ins: defining, calling and freeing functions of
// shared libraries in the game's folder.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define EXTERNAL_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

EXTERNAL_BUILTIN(F_ExternalDefine);
EXTERNAL_BUILTIN(F_ExternalDefine0);
EXTERNAL_BUILTIN(F_ExternalDefine1);
EXTERNAL_BUILTIN(F_ExternalDefine2);
EXTERNAL_BUILTIN(F_ExternalDefine3);
EXTERNAL_BUILTIN(F_ExternalDefine4);
EXTERNAL_BUILTIN(F_ExternalDefine5);
EXTERNAL_BUILTIN(F_ExternalDefine6);
EXTERNAL_BUILTIN(F_ExternalDefine7);
EXTERNAL_BUILTIN(F_ExternalDefine8);
// external_call0 .. external_call8 and external_call share one routine: the
// count comes with the call.
EXTERNAL_BUILTIN(F_ExternalCallN);
EXTERNAL_BUILTIN(F_ExternalCall);
EXTERNAL_BUILTIN(F_ExternalFree);

#undef EXTERNAL_BUILTIN
