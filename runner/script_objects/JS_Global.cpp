#include "script_objects/JS_Global.h"

#include <cstring>

#include "Code/Code_Constant.h"
#include "Code/Code_Function.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

ZqObjectBase* JS_BuiltinsObject = nullptr;

namespace {

DynValue RealWithBits(uint64_t bits) {
    DynValue value;
    value.i64 = int64_t(bits);
    value.flags = 0;
    value.kind = VALUE_REAL;
    return value;
}

// A function object over a built-in of the function table.
ZqObjectBase* NewBuiltinFunctionObject(BuiltinFunction routine, int32_t argumentCount) {
    DynValue value;
    Value_SetNewObject(&value);
    ZqObjectBase* function = value.obj;
    function->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_FunctionPrototype, 0);
    function->AddStringProperty(JS_NAME_CLASS.text, "Function", 0);
    function->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    function->AddPtrProperty(JS_NAME_CALL_CPP.text, reinterpret_cast<void*>(routine), 0);
    function->AddPtrProperty(JS_NAME_HAS_INSTANCE.text, reinterpret_cast<void*>(&JS_FunctionHasInstance), 0);
    function->AddIntProperty("length", argumentCount, 0);
    return function;
}

void FillBuiltinsObject(ZqObjectBase* builtins) {
    for (int i = 0, n = Code_Function_Count(); i < n; ++i) {
        const char* name = nullptr;
        BuiltinFunction routine = nullptr;
        int argumentCount = 0;
        bool flag = false;
        Code_Function_GetInfo(i, &name, &routine, &argumentCount, &flag);
        if (!name) continue;
        builtins->AddObjectProperty(name, NewBuiltinFunctionObject(routine, argumentCount), JS_PROP_ENUMERABLE);
    }
    for (int32_t i = 0, n = Code_Constant_Count(); i < n; ++i) {
        const DynValue* value = nullptr;
        const char* name = Code_Constant_At(i, &value);
        if (!name || std::strcmp(name, "global") == 0) continue;
        builtins->AddValueProperty(name, value, JS_PROP_ENUMERABLE);
    }
    for (int32_t i = 0; i < g_BuiltinVariableCount; ++i) {
        const BuiltinVariableEntry& entry = g_BuiltinVariables[i];
        if (!entry.name || !IsBuiltinVariableName(entry.name)) continue;
        builtins->AddObjectProperty(entry.name, JS_NewAccessorPair(entry.getter, entry.setter), JS_PROP_ENUMERABLE);
    }
}

void SetBoolResult(DynValue* result, bool value) { Value_SetBool(result, value); }

}  // namespace

const DynValue JS_UndefinedValue = Value_Undefined();
const DynValue JS_NaNValue = RealWithBits(JS_NAN_BITS);
const DynValue JS_InfinityValue = RealWithBits(0x7FF0000000000000ull);

void JS_InitGlobalObject() {
    ZqObjectBase* global = GlobalInstance;
    JS_GlobalScope = global;
    global->AddValueProperty("undefined", &JS_UndefinedValue, 0);
    global->AddValueProperty("NaN", &JS_NaNValue, 0);
    global->AddValueProperty("Infinity", &JS_InfinityValue, 0);

    static constexpr struct {
        const char* name;
        BuiltinFunction routine;
    } FUNCTIONS[] = {
        {"isNaN", JS_IsNaN},
        {"isFinite", JS_IsFinite},
        {"parseInt", JS_parseInt},
        {"parseFloat", JS_parseFloat},
        {"decodeURI", JS_Unimplemented},
        {"decodeURIComponent", JS_Unimplemented},
        {"encodeURI", JS_Unimplemented},
        {"encodeURIComponent", JS_Unimplemented},
    };
    for (const auto& function : FUNCTIONS)
        JS_AddNativeMember(global, function.name, function.routine, 0, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);

    // Object.prototype does not exist yet: the link stays an empty reference
    // and ends every prototype walk here.
    global->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_ObjectPrototype, 0);
    global->AddStringProperty(JS_NAME_CLASS.text, "Object", 0);
    global->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    global->AddPtrProperty(JS_NAME_GET_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_DefaultGetOwnProperty), 0);
    global->AddPtrProperty(JS_NAME_DELETE.text, reinterpret_cast<void*>(&JS_DefaultDelete), 0);
    global->AddPtrProperty(JS_NAME_DEFINE_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_DefaultDefineOwnProperty), 0);

    DynValue builtins;
    JS_NewObject(&builtins, nullptr, nullptr, 0, nullptr);
    JS_BuiltinsObject = builtins.obj;
    FillBuiltinsObject(JS_BuiltinsObject);
    global->AddObjectProperty("lf", JS_BuiltinsObject, JS_PROP_ENUMERABLE);
    global->AddObjectProperty("global", global, JS_PROP_ENUMERABLE);

    global->NextScope = JS_BuiltinsObject;
    JS_BuiltinsObject->NextScope = nullptr;
}

// ---- operator hooks ---------------------------------------------------------------------

void JS_Hook_New(DynValue* result, CInstance*, CInstance* other, int argc, DynValue* args) {
    if (argc < 1 || Value_Kind(&args[0]) == VALUE_UNSET) {
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
        return;
    }
    if (Value_Kind(&args[0]) != VALUE_OBJECT) {
        JS_ThrowTypeError("Trying to construct something which isn't an object");
        return;
    }
    ZqObjectBase* constructor = args[0].obj;
    auto construct = reinterpret_cast<BuiltinFunction>(JS_FindPointer(constructor, JS_NAME_CONSTRUCT));
    if (!construct) {
        JS_ThrowTypeError("Trying to construct something that isn't a function");
        return;
    }
    construct(result, JS_AsInstance(constructor), other, argc - 1, args + 1);
}

void JS_Hook_InstanceOf(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue function = argc > 0 ? args[0] : Value_Undefined();
    DynValue value = argc > 1 ? args[1] : Value_Undefined();
    if (argc < 2 || Value_Kind(&value) == VALUE_UNSET) {
        JS_ThrowReferenceError("lhs of instanceof does not exist");
        return;
    }
    if (Value_Kind(&function) == VALUE_UNSET) {
        JS_ThrowReferenceError("rhs of instanceof does not exist");
        return;
    }
    SetBoolResult(result, false);
    if (Value_Kind(&function) != VALUE_OBJECT) {
        JS_ThrowTypeError("Trying to look for instances of something which isn't an object");
        return;
    }
    if (!function.obj) return;
    DynValue hook;
    JS_Object_GetProperty(function.obj, &hook, JS_NAME_HAS_INSTANCE.text);
    if (Value_Kind(&hook) != VALUE_PTR) {
        JS_ThrowTypeError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    if (!hook.ptr) {
        JS_ThrowTypeError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    int answer = reinterpret_cast<JS_HasInstanceRoutine>(hook.ptr)(function.obj, &value);
    if (answer == 2) {
        JS_ThrowTypeError("Left-hand side of instanceof is not an object");
        return;
    }
    SetBoolResult(result, answer == 1);
}

void JS_Hook_ForInIterator(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    const uint32_t kind = argc > 0 ? Value_Kind(&args[0]) : VALUE_UNDEFINED;
    if (kind == VALUE_UNDEFINED || kind == VALUE_NULL) {
        Value_Release(result);
        return;
    }
    DynValue object = Value_Undefined();
    if (F_JS_ToObject(&object, &args[0]) != JS_STATUS_OK || Value_Kind(&object) != VALUE_OBJECT) {
        JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
        return;
    }
    auto* walk = new CPropertyIterator();
    walk->Init(object.obj, JS_PROP_ENUMERABLE);
    walk->walkPrototypes = true;
    Value_Release(result);
    result->ptr = walk;
    result->flags = 0;
    result->kind = VALUE_ITERATOR;
}
