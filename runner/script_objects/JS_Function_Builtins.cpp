#include "script_objects/JS_Function_Builtins.h"

#include <cmath>
#include <cstdio>

#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"
#include "script_objects/JS_ScriptFunction.h"

namespace {

constexpr const char* TAG_APPLY = "Files/Code/Code_Function_Apply";

// The this object of apply and call: objects as they are, primitives
// wrapped, anything else (undefined, null, a failed wrap) the global scope.
// A wrapped primitive is a new object the collector owns.
ZqObjectBase* ThisArgument(int argc, DynValue* args) {
    if (argc < 1) return JS_GlobalScope;
    DynValue* value = &args[0];
    switch (Value_Kind(value)) {
    case VALUE_OBJECT:
        return value->obj;
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL: {
        DynValue wrapped = Value_Undefined();
        if (F_JS_ToObject(&wrapped, value) == JS_STATUS_OK && Value_Kind(&wrapped) == VALUE_OBJECT)
            return wrapped.obj;
        return JS_GlobalScope;
    }
    default:
        return JS_GlobalScope;
    }
}

// The length of an arguments object as a count; 0 for anything that is
// not a positive number.
double LengthOf(ZqObjectBase* object) {
    DynValue length;
    JS_Object_Get(object, &length, "length");
    switch (Value_Kind(&length)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return std::isnan(length.real) || length.real < 0 ? 0.0 : std::trunc(length.real);
    case VALUE_INT32:
        return length.i32 < 0 ? 0.0 : double(length.i32);
    case VALUE_INT64:
        return length.i64 < 0 ? 0.0 : double(length.i64);
    default:
        return 0.0;
    }
}

}  // namespace

DynValue JS_ObjectConstructorValue = {{0}, 0, VALUE_UNDEFINED};

ZqObjectBase* JS_NewNativeFunction(BuiltinFunction routine, int32_t length, bool construct) {
    DynValue value;
    Value_SetNewObject(&value);
    ZqObjectBase* function = value.obj;
    function->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_FunctionPrototype, 0);
    function->AddStringProperty(JS_NAME_CLASS.text, "Function", 0);
    function->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    function->AddPtrProperty(JS_NAME_CALL_CPP.text, reinterpret_cast<void*>(routine), 0);
    function->AddPtrProperty(JS_NAME_HAS_INSTANCE.text, reinterpret_cast<void*>(&JS_FunctionHasInstance), 0);
    if (construct) function->AddPtrProperty(JS_NAME_CONSTRUCT.text, reinterpret_cast<void*>(&JS_NewObject), 0);
    function->AddIntProperty("length", length, 0);
    return function;
}

ZqObjectBase* JS_NewNativeAccessorPair(BuiltinFunction getter, BuiltinFunction setter) {
    ZqObjectBase* pair = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    pair->sort = OBJECT_SORT_ACCESSOR;
    const BuiltinFunction sides[2] = {getter, setter};
    for (int32_t n = 0; n < 2; ++n) {
        DynValue* slot = pair->GetSlotRefDirect(n);
        slot->obj = JS_NewNativeFunction(sides[n], 0, false);
        slot->flags = 0;
        slot->kind = VALUE_ACCESSOR;
    }
    return pair;
}

void JS_AddNativeMember(ZqObjectBase* object, const char* name, BuiltinFunction routine, int32_t length,
                        uint32_t flags) {
    object->AddObjectProperty(name, JS_NewNativeFunction(routine, length, false), flags);
}

void JS_LinkConstructor(ZqObjectBase* constructor, ZqObjectBase* prototype, uint32_t slotFlags,
                        uint32_t constructorFlags) {
    DynValue* slot = constructor->GetSlotRefDirect(JS_SLOT_PROTOTYPE);
    Value_Release(slot);
    slot->obj = prototype;
    slot->flags = slotFlags;
    slot->kind = VALUE_OBJECT;
    prototype->AddObjectProperty("constructor", constructor, constructorFlags);
}

void JS_Unimplemented(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    JS_ThrowReferenceError("unimplemented function");
}

// ---- Function.prototype -------------------------------------------------------------

void JS_InitFunctionPrototype() {
    DynValue value;
    JS_NewObject(&value, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = value.obj;
    JS_FunctionPrototype = prototype;
    prototype->AddStringProperty(JS_NAME_CLASS.text, "[[Function]]", 0);
    prototype->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    constexpr uint32_t METHOD = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;
    JS_AddNativeMember(prototype, "toString", &JS_Function_toString, 0, METHOD);
    JS_AddNativeMember(prototype, "apply", &JS_Function_prototype_apply, 1, METHOD);
    JS_AddNativeMember(prototype, "call", &JS_Function_prototype_call, 1, METHOD);
    JS_AddNativeMember(prototype, "bind", &JS_Unimplemented, 0, METHOD);
    prototype->AddPtrProperty(JS_NAME_CALL_CPP.text, reinterpret_cast<void*>(&JS_NativeUndefined), 0);
    prototype->AddIntProperty("length", 0, 0);

    DynValue constructorValue;
    Value_SetNewObject(&constructorValue);
    ZqObjectBase* constructor = constructorValue.obj;
    constructor->AddObjectProperty(JS_NAME_PROTOTYPE.text, prototype, 0);
    constructor->AddStringProperty(JS_NAME_CLASS.text, "Function", 0);
    constructor->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    constructor->AddPtrProperty(JS_NAME_CALL_CPP.text, reinterpret_cast<void*>(&JS_NativeNothing), 0);
    constructor->AddPtrProperty(JS_NAME_CONSTRUCT.text, reinterpret_cast<void*>(&JS_NativeNothing), 0);
    constructor->AddPtrProperty(JS_NAME_HAS_INSTANCE.text, reinterpret_cast<void*>(&JS_FunctionHasInstance), 0);
    constructor->AddIntProperty("length", 0, 0);
    JS_LinkConstructor(constructor, prototype, METHOD, 0);
    GlobalInstance->AddObjectProperty("Function", constructor, 0);
}

void JS_Function_prototype_apply(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* function = JS_AsObject(self);
    if (!function || !JS_Object_IsCallable(function)) {
        JS_ThrowTypeError("Using Function.prototype.apply on a non-callable object");
        return;
    }
    ZqObjectBase* thisObject = ThisArgument(argc, args);
    const uint32_t kind = argc > 1 ? Value_Kind(&args[1]) : VALUE_UNDEFINED;
    if (kind == VALUE_UNDEFINED || kind == VALUE_NULL) {
        JS_Call(thisObject, result, function, 0, nullptr);
        return;
    }
    if (kind != VALUE_OBJECT || !args[1].obj) {
        JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
        return;
    }
    ZqObjectBase* list = args[1].obj;
    const double length = LengthOf(list);
    // The length is the script's to choose; the argument list it sizes
    // stays within what an Array may hold.
    if (length > double(JS_ARRAY_MAX_CAPACITY)) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }
    const int count = int(length);
    DynValue* values = nullptr;
    if (count > 0)
        values = static_cast<DynValue*>(MemoryManager_Alloc(size_t(count) * sizeof(DynValue), TAG_APPLY, __LINE__, false));
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%d", i);
        DynValue element;
        JS_Object_Get(list, &element, name);
        if (Value_Kind(&element) == VALUE_UNSET) Value_SetUndefined(&element);
        Value_CopyConstruct(&values[i], &element);
    }
    JS_Call(thisObject, result, function, count, values);
    for (int i = 0; i < count; ++i) Value_Release(&values[i]);
    MemoryManager_Free(values);
}

void JS_Function_prototype_call(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* function = JS_AsObject(self);
    if (!function || !JS_Object_IsCallable(function)) {
        JS_ThrowTypeError("Using Function.prototype.call on a non-callable object");
        return;
    }
    ZqObjectBase* thisObject = ThisArgument(argc, args);
    JS_Call(thisObject, result, function, argc > 1 ? argc - 1 : 0, argc > 1 ? args + 1 : nullptr);
}
