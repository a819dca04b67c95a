#include "script_objects/JS_Function.h"

#include "Code/Code_Link.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Class.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

JS_ScriptRunner g_scriptRunner = nullptr;
int32_t g_localSlotCount = 0;

template <typename Routine>
Routine PointerAt(ZqObjectBase* object, const JS_PropertyName& name) {
    return reinterpret_cast<Routine>(JS_FindPointer(object, name));
}

// Runs a script function: a fresh environment closing over "[[Scope]]" and
// the call's Arguments object.
void CallScript(ZqObjectBase* self, DynValue* result, ZqObjectBase* function, CScript* script, int argc,
                DynValue* args) {
    if (!g_scriptRunner || !script) return;
    // A game without local slots gets a locals object whose slots live in its map.
    ZqObjectBase* locals = ZqObjectBase_Allocate(g_localSlotCount, VALUE_UNSET, g_localSlotCount > 0);
    const DynValue* scope = JS_FindEntry(function, JS_NAME_SCOPE);
    if (scope && Value_Kind(scope) == VALUE_OBJECT) locals->NextScope = scope->obj;
    DynValue arguments;
    Value_SetUndefined(&arguments);
    JS_CreateArgumentsObject(&arguments, function, argc, args, false);
    g_scriptRunner(script->GetCode(), self, result, locals, argc, args, arguments.obj);
}

// The pair's function in slot n; null when the slot holds none.
ZqObjectBase* PairFunction(DynValue* accessor, int32_t n) {
    if (!JS_IsAccessorValue(accessor)) return nullptr;
    DynValue slot = JS_PeekSlot(accessor->obj, n);
    if (Value_Kind(&slot) != VALUE_ACCESSOR) return nullptr;
    return slot.obj;
}

ZqObjectBase* NewFunctionObject() {
    DynValue value;
    Value_SetNewObject(&value);
    ZqObjectBase* function = value.obj;
    if (JS_FunctionPrototype)
        function->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_FunctionPrototype, 0);
    else
        function->AddNullProperty(JS_NAME_PROTOTYPE.text, 0);
    function->AddStringProperty(JS_NAME_CLASS.text, "Function", 0);
    function->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    return function;
}

}  // namespace

void JS_SetScriptRunner(JS_ScriptRunner runner, int32_t localSlotCount) {
    g_scriptRunner = runner;
    g_localSlotCount = localSlotCount;
}

// ---- callable ------------------------------------------------------------------

bool JS_Object_IsCallable(ZqObjectBase* object) {
    return JS_FindNode(object, JS_NAME_CALL_SCRIPT) || JS_FindNode(object, JS_NAME_CALL_CPP);
}

bool JS_IsCallable(DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_OBJECT:
        return value->obj && JS_Object_IsCallable(value->obj);
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_NULL:
    case VALUE_BOOL:
        return false;
    default:
        VMError("unhandled type for JS_IsCallable");
        return false;
    }
}

// ---- making functions -----------------------------------------------------------

ZqObjectBase* JS_NewBuiltinFunction(BuiltinVariableGetter routine, int32_t length) {
    ZqObjectBase* function = NewFunctionObject();
    function->AddPtrProperty(JS_NAME_CALL_CPP_BUILTIN.text, reinterpret_cast<void*>(routine), 0);
    function->AddPtrProperty(JS_NAME_HAS_INSTANCE.text, reinterpret_cast<void*>(&JS_FunctionHasInstance), 0);
    function->AddPtrProperty(JS_NAME_CONSTRUCT.text, reinterpret_cast<void*>(&JS_NewObject), 0);
    function->AddIntProperty("length", length, 0);
    return function;
}

ZqObjectBase* JS_NewAccessorPair(BuiltinVariableGetter getter, BuiltinVariableSetter setter) {
    ZqObjectBase* pair = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    pair->sort = OBJECT_SORT_ACCESSOR;
    const struct {
        BuiltinVariableGetter routine;
        int32_t length;
    } sides[2] = {{getter, 0}, {setter, 1}};
    for (int32_t n = 0; n < 2; ++n) {
        if (!sides[n].routine) continue;
        ZqObjectBase* function = JS_NewBuiltinFunction(sides[n].routine, sides[n].length);
        DynValue* slot = pair->GetSlotRefDirect(n);
        slot->obj = function;
        slot->flags = 0;
        slot->kind = VALUE_ACCESSOR;
    }
    return pair;
}

// ---- instanceof and construction ----------------------------------------------

int JS_FunctionHasInstance(ZqObjectBase* function, DynValue* value) {
    if (Value_Kind(value) != VALUE_OBJECT || !value->obj) return 0;
    DynValue prototype = JS_PeekSlot(function, JS_SLOT_PROTOTYPE);
    if (Value_Kind(&prototype) != VALUE_OBJECT || !prototype.obj) return 2;
    for (ZqObjectBase* o = JS_PrototypeOf(value->obj); o; o = JS_PrototypeOf(o))
        if (o == prototype.obj) return 1;
    return 0;
}

void JS_ScriptConstruct(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* function = JS_AsObject(self);
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = result->obj;
    DynValue prototype = JS_PeekSlot(function, JS_SLOT_PROTOTYPE);
    if (Value_Kind(&prototype) == VALUE_OBJECT && prototype.obj)
        object->AddObjectProperty(JS_NAME_PROTOTYPE.text, prototype.obj, 0);
    else
        object->AddNullProperty(JS_NAME_PROTOTYPE.text, 0);
    if (!JS_FindNode(function, JS_NAME_CALL_SCRIPT)) return;
    DynValue scratch;
    Value_SetUndefined(&scratch);
    JS_Call(object, &scratch, function, argc, args);
    Value_Release(&scratch);
}

// ---- calls -----------------------------------------------------------------------------

int JS_Call(ZqObjectBase* self, DynValue* result, ZqObjectBase* function, int argc, DynValue* args) {
    const DynValue* script = JS_FindEntry(function, JS_NAME_CALL_SCRIPT);
    if (script && Value_Kind(script) == VALUE_PTR) {
        CallScript(self, result, function, static_cast<CScript*>(script->ptr), argc, args);
    } else if (auto native = PointerAt<BuiltinFunction>(function, JS_NAME_CALL_CPP)) {
        native(result, JS_AsInstance(self), JS_AsInstance(self), argc, args);
    }
    return JS_ExceptionPending ? 2 : 0;
}

int JS_CallValue(ZqObjectBase* self, DynValue* result, DynValue* callee, int argc, DynValue* args) {
    if (Value_Kind(callee) != VALUE_OBJECT || !callee->obj) return 1;
    return JS_Call(self, result, callee->obj, argc, args);
}

void JS_CallGetter(ZqObjectBase* self, DynValue* out, DynValue* accessor) {
    if (!JS_IsAccessorValue(accessor)) return;
    ZqObjectBase* getter = PairFunction(accessor, 0);
    if (!getter) {
        Value_SetUndefined(out);
        return;
    }
    if (JS_FindNode(getter, JS_NAME_CALL_SCRIPT) || JS_FindNode(getter, JS_NAME_CALL_CPP)) {
        JS_Call(self, out, getter, 0, nullptr);
    } else if (auto routine = PointerAt<BuiltinVariableGetter>(getter, JS_NAME_CALL_CPP_BUILTIN)) {
        routine(JS_AsInstance(self), 0, out);
    }
}

void JS_CallSetter(ZqObjectBase* self, DynValue* newValue, DynValue* accessor) {
    ZqObjectBase* setter = PairFunction(accessor, 1);
    if (!setter) return;
    if (JS_FindNode(setter, JS_NAME_CALL_SCRIPT) || JS_FindNode(setter, JS_NAME_CALL_CPP)) {
        DynValue scratch;
        Value_SetUndefined(&scratch);
        JS_Call(self, &scratch, setter, 1, newValue);
        Value_Release(&scratch);
    } else if (auto routine = PointerAt<BuiltinVariableSetter>(setter, JS_NAME_CALL_CPP_BUILTIN)) {
        routine(JS_AsInstance(self), 0, newValue);
    }
}

// ---- trivial natives ----------------------------------------------------------------

void JS_NativeNothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void JS_NativeUndefined(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_Release(result); }
