// The script-object hooks: reserved names through which compiled code reaches
// typeof, new, try, throw, literals and for-in walks. They are registered
// whether or not the game switches the object layer on.

#include "Function/Function_Registration.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Global.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_ScriptFunction.h"

namespace {

constexpr RegistryRow JS_HOOK_BUILTINS[] = {
    {"$ERROR", JS_RaiseError, 1, 1},
    {"ERROR", JS_RaiseError, 1, 1},
    {"testFailed", JS_RaiseError, 1, 1},
    {"@@typeof@@", JS_TypeOf, 1, 1},
    {"@@new@@", JS_Hook_New, 1, 1},
    {"@@delete@@", JS_Delete, 1, 1},
    {"@@try_hook@@", JS_TryHook, 2, 1},
    {"@@try_unhook@@", JS_TryUnhook, 0, 1},
    {"@@throw@@", JS_Throw, 1, 1},
    {"@@finish_catch@@", JS_FinishCatch, 0, 1},
    {"@@finish_finally@@", JS_FinishFinally, 0, 1},
    {"@@script_ref@@", JS_NewScriptFunction, 0, 1},
    {"@@instanceof@@", JS_Hook_InstanceOf, 2, 1},
    {"@@This@@", JS_This, 0, 1},
    {"@@Other@@", JS_Other, 0, 1},
    {"@@GlobalScope@@", JS_GetGlobalScope, 0, 1},
    {"@@NewQVLArray@@", JS_Hook_NewQVLArray, 0, 1},
    {"@@NewArray@@", JS_Hook_NewArray, 0, 1},
    {"@@NewObject@@", JS_Hook_NewObject, 0, 1},
    {"@@NewProperty@@", JS_Hook_NewProperty, 0, 1},
    {"@@ForInIterator@@", JS_Hook_ForInIterator, 0, 1},
    {"@@ForInIteratorGetNext@@", JS_ForInIteratorGetNext, 0, 1},
    {"@@ForInIteratorDelete@@", JS_ForInIteratorDelete, 0, 1},
};

}  // namespace

void InitJSHookFunctions() { Registry_Add(JS_HOOK_BUILTINS); }
