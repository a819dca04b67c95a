#include "script_objects/JS_ScriptFunction.h"

#include "Code/Code_Function.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

JSScriptFunctionAccess JS_ScriptFunctionAccess = {};

namespace {

constexpr int32_t SCRIPT_ID_BASE = 100000;
constexpr uint32_t PROTOTYPE_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

}  // namespace

void JS_NewScriptFunction(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    CScript* script = Script_Get(Arg_GetInt32(args, 0) - SCRIPT_ID_BASE);
    if (!script) return;
    CCode* code = script->GetCode();

    Value_Release(result);
    JS_NewObject(result, self, other, argc, args);
    ZqObjectBase* function = result->obj;
    function->AddObjectProperty("[[Prototype]]", JS_FunctionPrototype, 0);
    function->AddStringProperty("[[Class]]", "Function", 0);
    function->AddBoolProperty("[[Extensible]]", true, 0);
    function->AddPtrProperty("[[Call_Cpp]]", nullptr, 0);
    function->AddPtrProperty("[[HasInstance]]", reinterpret_cast<void*>(&JS_FunctionHasInstance), 0);
    const JSScriptFunctionAccess& vm = JS_ScriptFunctionAccess;
    ZqObjectBase* scope = vm.borrowRunningLocals ? vm.borrowRunningLocals() : nullptr;
    if (scope) function->AddObjectProperty("[[Scope]]", scope, 0);
    else function->AddNullProperty("[[Scope]]", 0);
    function->AddNullProperty("[[FormalParameters]]", 0);
    function->AddPtrProperty("[[Code]]", code, 0);
    function->AddPtrProperty("[[Call_Script]]", script, 0);
    const int32_t length = code && vm.argumentCount ? vm.argumentCount(code) : 0;
    function->AddIntProperty("length", length, 0);
    function->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_ScriptConstruct), 0);

    ZqObjectBase* prototype = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
    prototype->AddObjectProperty("constructor", function, PROTOTYPE_FLAGS);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    DynValue* slot = function->GetSlotRefDirect(JS_SLOT_PROTOTYPE);
    Value_Release(slot);
    slot->obj = prototype;
    slot->flags = PROTOTYPE_FLAGS;
    slot->kind = VALUE_OBJECT;
}

void JS_Function_toString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    if (!JS_Object_HasClass(JS_AsObject(self), "Function")) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    Value_SetString(result, "function () {}");
}
