// Object.prototype, the Object constructor and its statics.
#include "Code/Code_Link.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Descriptor.h"
#include "script_objects/JS_Object_Names.h"

namespace {

constexpr uint32_t METHOD = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

// args[index] when it is an object; null, after TypeError "NoMessage", when not.
ZqObjectBase* RequireObjectArgument(int argc, DynValue* args, int index) {
    if (index < argc && Value_Kind(&args[index]) == VALUE_OBJECT && args[index].obj) return args[index].obj;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

void SetObjectResult(DynValue* result, ZqObjectBase* object) {
    Value_Release(result);
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

bool IsPrimitiveForObject(const DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

void SetExtensible(ZqObjectBase* object, bool extensible) {
    if (DynValue* entry = JS_Object_FindOwnEntry(object, JS_NAME_EXTENSIBLE.text)) {
        uint32_t flags = entry->flags;
        Value_SetReal(entry, extensible ? 1.0 : 0.0);
        entry->flags = flags;
        return;
    }
    object->AddBoolProperty(JS_NAME_EXTENSIBLE.text, extensible, 0);
}

// Object.defineProperties on an object: every descriptor is converted
// before any is defined; false after a TypeError.
bool DefineProperties(ZqObjectBase* object, DynValue* properties) {
    DynValue props = Value_Undefined();
    if (JS_RequireObject(&props, properties) != JS_STATUS_OK) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    DescriptorList pending;
    CPropertyIterator walk;
    walk.Init(props.obj, JS_PROP_ENUMERABLE);
    DynValue name = Value_Undefined();
    bool converted = true;
    while (converted && walk.Next(&name)) {
        DynValue value;
        JS_Object_Get(props.obj, &value, Value_GetStringText(&name));
        if (Value_Kind(&value) == VALUE_UNSET) continue;
        DynValue descriptor;
        if (JS_ToPropertyDescriptor(&descriptor, &value) != 0) {
            converted = false;
            break;
        }
        pending.Append(&name, &descriptor);
    }
    Value_Release(&name);
    bool defined = converted;
    for (DescriptorListNode* node = pending.head; defined && node; node = node->next)
        defined = JS_Object_DefineOwnProperty(object, Value_GetStringText(&node->name), &node->descriptor, true) ==
                  JS_DEFINE_DONE;
    pending.ClearOwned();
    if (!defined) JS_ThrowTypeError("NoMessage");
    return defined;
}

// Clears the attribute bits on every own property, then makes the object
// not extensible.
void RestrictProperties(DynValue* result, int argc, DynValue* args, uint32_t cleared) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    CPropertyIterator walk;
    walk.Init(object, 0);
    DynValue name = Value_Undefined();
    while (walk.Next(&name)) {
        const char* text = Value_GetStringText(&name);
        DynValue descriptor;
        JS_Object_GetOwnPropertyRaw(object, &descriptor, text);
        if (Value_Kind(&descriptor) == VALUE_UNSET) continue;
        descriptor.flags &= ~cleared;
        if (JS_DefaultDefineOwnProperty(object, text, &descriptor, true) != JS_DEFINE_DONE) {
            Value_Release(&name);
            JS_ThrowTypeError("NoMessage");
            return;
        }
    }
    Value_Release(&name);
    SetExtensible(object, false);
    SetObjectResult(result, object);
}

// isSealed and isFrozen: only enumerable properties are looked at.
void TestRestricted(DynValue* result, int argc, DynValue* args, bool frozen) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    bool restricted = true;
    CPropertyIterator walk;
    walk.Init(object, JS_PROP_ENUMERABLE);
    DynValue name = Value_Undefined();
    while (restricted && walk.Next(&name)) {
        DynValue property;
        JS_Object_GetOwnPropertyRaw(object, &property, Value_GetStringText(&name));
        const uint32_t kind = Value_Kind(&property);
        if (kind == VALUE_UNSET) continue;
        if (property.flags & JS_PROP_CONFIGURABLE) restricted = false;
        if (frozen && (property.flags & JS_PROP_WRITABLE) && kind != VALUE_UNDEFINED && !JS_IsAccessorValue(&property))
            restricted = false;
    }
    Value_Release(&name);
    Value_SetBool(result, restricted && !object->IsExtensible());
}

// The own names a walk with the mask yields, as a new Array of strings.
void NamesOf(DynValue* result, int argc, DynValue* args, uint32_t mask) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    int32_t count = 0;
    DynValue name = Value_Undefined();
    {
        CPropertyIterator walk;
        walk.Init(object, mask);
        while (walk.Next(&name)) ++count;
    }
    JS_NewArrayObject(result, nullptr, nullptr, count, nullptr);
    ZqObjectBase* store = JS_ArrayStoreOf(result->obj);
    CPropertyIterator walk;
    walk.Init(object, mask);
    for (uint32_t i = 0; walk.Next(&name); ++i) JS_ArrayStore_SetElementFlags(store, i, &name, JS_PROP_ALL);
    Value_Release(&name);
}

}  // namespace

// ---- the constructor ----------------------------------------------------------------

void JS_ObjectCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    if (argc > 0) {
        const uint32_t kind = Value_Kind(&args[0]);
        if (kind != VALUE_UNDEFINED && kind != VALUE_NULL) {
            if (JS_ToObjectArg(result, self, other, argc, args) != JS_STATUS_OK) JS_ThrowTypeError("NoMessage");
            return;
        }
    }
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
}

void JS_ObjectConstruct(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc > 0 && IsPrimitiveForObject(&args[0])) {
        if (F_JS_ToObject(result, &args[0]) != JS_STATUS_OK)
            JS_ThrowTypeError("Could not convert argument to new Object");
        return;
    }
    if (argc > 0 && Value_Kind(&args[0]) == VALUE_OBJECT && args[0].obj) {
        SetObjectResult(result, args[0].obj);
        return;
    }
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
}

// ---- statics -----------------------------------------------------------------------------

void JS_Object_getPrototypeOf(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    const DynValue* link = JS_Object_FindOwnEntry(object, JS_NAME_PROTOTYPE.text);
    if (link && Value_Kind(link) == VALUE_OBJECT && link->obj) {
        SetObjectResult(result, link->obj);
        return;
    }
    Value_Release(result);
    result->kind = VALUE_NULL;
}

void JS_Object_getOwnPropertyDescriptor(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    DynValue key = argc > 1 ? args[1] : Value_Undefined();
    DynValue name = Value_Undefined();
    int status = F_JS_ToString(&name, &key);
    if (status != JS_STATUS_OK) {
        Value_Release(&name);
        if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("Could not convert property name to a string");
        return;
    }
    DynValue property;
    JS_Object_GetOwnPropertyRaw(object, &property, Value_GetStringText(&name));
    Value_Release(&name);
    Value_Release(result);
    JS_FromPropertyDescriptor(result, &property);
}

void JS_Object_getOwnPropertyNames(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    NamesOf(result, argc, args, 0);
}

void JS_Object_keys(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    NamesOf(result, argc, args, JS_PROP_ENUMERABLE);
}

void JS_Object_create(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    const uint32_t kind = argc > 0 ? Value_Kind(&args[0]) : VALUE_UNDEFINED;
    if (kind != VALUE_NULL && (kind != VALUE_OBJECT || !args[0].obj)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    DynValue made;
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    made.obj->AddObjectProperty(JS_NAME_PROTOTYPE.text, kind == VALUE_OBJECT ? args[0].obj : nullptr, 0);
    // An undefined properties argument is the same as none.
    if (argc >= 2 && Value_Kind(&args[1]) != VALUE_UNDEFINED && !DefineProperties(made.obj, &args[1])) return;
    SetObjectResult(result, made.obj);
}

void JS_Object_defineProperty(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    DynValue key = argc > 1 ? args[1] : Value_Undefined();
    DynValue attributes = argc > 2 ? args[2] : Value_Undefined();
    DynValue name = Value_Undefined();
    int status = F_JS_ToString(&name, &key);
    if (status == JS_STATUS_PENDING) {
        Value_Release(&name);
        return;
    }
    DynValue descriptor;
    bool defined = status == JS_STATUS_OK && JS_ToPropertyDescriptor(&descriptor, &attributes) == 0 &&
                   JS_Object_DefineOwnProperty(object, Value_GetStringText(&name), &descriptor, true) ==
                       JS_DEFINE_DONE;
    Value_Release(&name);
    if (!defined) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    SetObjectResult(result, object);
}

void JS_Object_defineProperties(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    DynValue properties = argc > 1 ? args[1] : Value_Undefined();
    if (!DefineProperties(object, &properties)) return;
    SetObjectResult(result, object);
}

void JS_Object_seal(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    RestrictProperties(result, argc, args, JS_PROP_CONFIGURABLE);
}

void JS_Object_freeze(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    RestrictProperties(result, argc, args, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
}

void JS_Object_preventExtensions(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    SetExtensible(object, false);
    SetObjectResult(result, object);
}

void JS_Object_isSealed(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    TestRestricted(result, argc, args, false);
}

void JS_Object_isFrozen(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    TestRestricted(result, argc, args, true);
}

void JS_Object_isExtensible(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = RequireObjectArgument(argc, args, 0);
    if (!object) return;
    const DynValue* entry = JS_Object_FindOwnEntry(object, JS_NAME_EXTENSIBLE.text);
    if (!entry) {
        VMError("Object is missing [[Extensible]] this should not happen");
        return;
    }
    Value_SetBool(result, Value_Kind(entry) == VALUE_REAL || Value_Kind(entry) == VALUE_BOOL ? entry->real > 0.5 : false);
}

void JS_Object_prototype_toLocaleString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    DynValue method;
    JS_Object_GetProperty(object, &method, "toString");
    if (!JS_IsCallable(&method)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    JS_Call(object, result, method.obj, 0, nullptr);
}

// ---- the builder ------------------------------------------------------------------------

void JS_InitObjectPrototype() {
    DynValue value;
    Value_SetNewObject(&value);
    ZqObjectBase* prototype = value.obj;
    JS_ObjectPrototype = prototype;
    prototype->AddNullProperty(JS_NAME_PROTOTYPE.text, METHOD);
    prototype->AddStringProperty(JS_NAME_CLASS.text, "Object", 0);
    prototype->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);

    ZqObjectBase* constructor = JS_NewNativeFunction(&JS_ObjectCall, 0, false);
    prototype->AddObjectProperty("constructor", constructor, METHOD);
    JS_AddNativeMember(prototype, "toString", &JS_Object_prototype_toString, 0, METHOD);
    JS_AddNativeMember(prototype, "toLocaleString", &JS_Object_prototype_toLocaleString, 0, METHOD);
    JS_AddNativeMember(prototype, "valueOf", &JS_Object_prototype_valueOf, 0, METHOD);
    JS_AddNativeMember(prototype, "hasOwnProperty", &JS_Object_prototype_hasOwnProperty, 0, METHOD);
    JS_AddNativeMember(prototype, "isPrototypeOf", &JS_Object_prototype_isPrototypeOf, 0, METHOD);
    JS_AddNativeMember(prototype, "propertyIsEnumerable", &JS_Object_prototype_propertyIsEnumerable, 0, METHOD);
    prototype->AddPtrProperty(JS_NAME_GET_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_DefaultGetOwnProperty), 0);
    prototype->AddPtrProperty(JS_NAME_DEFINE_OWN_PROPERTY.text,
                              reinterpret_cast<void*>(&JS_DefaultDefineOwnProperty), 0);
    prototype->AddPtrProperty(JS_NAME_DELETE.text, reinterpret_cast<void*>(&JS_DefaultDelete), 0);

    if (JS_FunctionPrototype) JS_FunctionPrototype->AddObjectProperty(JS_NAME_PROTOTYPE.text, prototype, 0);

    constructor->AddIntProperty("length", 1, 0);
    static constexpr struct {
        const char* name;
        BuiltinFunction routine;
        int32_t length;
    } STATICS[] = {
        {"getPrototypeOf", JS_Object_getPrototypeOf, 1},
        {"getOwnPropertyDescriptor", JS_Object_getOwnPropertyDescriptor, 2},
        {"getOwnPropertyNames", JS_Object_getOwnPropertyNames, 1},
        {"create", JS_Object_create, 2},
        {"defineProperty", JS_Object_defineProperty, 3},
        {"defineProperties", JS_Object_defineProperties, 2},
        {"seal", JS_Object_seal, 1},
        {"freeze", JS_Object_freeze, 1},
        {"preventExtensions", JS_Object_preventExtensions, 1},
        {"isSealed", JS_Object_isSealed, 1},
        {"isFrozen", JS_Object_isFrozen, 1},
        {"isExtensible", JS_Object_isExtensible, 1},
        {"keys", JS_Object_keys, 1},
    };
    for (const auto& entry : STATICS) JS_AddNativeMember(constructor, entry.name, entry.routine, entry.length, METHOD);
    constructor->AddPtrProperty(JS_NAME_CONSTRUCT.text, reinterpret_cast<void*>(&JS_ObjectConstruct), 0);
    DynValue* slot = constructor->GetSlotRefDirect(JS_SLOT_PROTOTYPE);
    slot->obj = prototype;
    slot->flags = METHOD;
    slot->kind = VALUE_OBJECT;
    JS_ObjectConstructorValue.obj = constructor;
    JS_ObjectConstructorValue.flags = 0;
    JS_ObjectConstructorValue.kind = VALUE_OBJECT;
    GlobalInstance->AddValueProperty("Object", &JS_ObjectConstructorValue, 0);
}
