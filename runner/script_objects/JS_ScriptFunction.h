// Function objects over the game's scripts ("@@script_ref@@"), and
// Function.prototype.toString.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CCode;
class CInstance;
class ZqObjectBase;

// What a script function needs of the byte-code interpreter, which installs
// the routines. While they are null no byte code runs: a new function closes
// over no locals and its code takes no arguments.
struct JSScriptFunctionAccess {
    // The locals object of the running byte-code context with its borrowed
    // count raised by one, so the context leaves it to the function; null
    // when no context runs.
    ZqObjectBase* (*borrowRunningLocals)();
    // The number of arguments the code object's byte code takes.
    int32_t (*argumentCount)(CCode* code);
};
extern JSScriptFunctionAccess JS_ScriptFunctionAccess;

// "@@script_ref@@" (function id): result becomes a function object over the
// script 100000 + index names; nothing happens for an id that names none.
void JS_NewScriptFunction(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Function.prototype.toString: "function () {}".
void JS_Function_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
