#include "script_objects/JS_BooleanObject.h"

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

namespace {

constexpr uint32_t PROTOTYPE_SLOT_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

// The this object's "[[PrimitiveValue]]" when it is a Boolean object; else
// the TypeError with the message is thrown and *isBoolean is false.
const DynValue* BooleanPrimitive(CInstance* self, const char* message, bool* isBoolean) {
    ZqObjectBase* object = JS_AsObject(self);
    *isBoolean = JS_Object_HasClass(object, "Boolean");
    if (!*isBoolean) {
        JS_ThrowTypeError(message);
        return nullptr;
    }
    return JS_Object_FindOwnEntry(object, "[[PrimitiveValue]]");
}

}  // namespace

void JS_Boolean_toString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    bool isBoolean;
    const DynValue* primitive = BooleanPrimitive(self, "Boolean.toString : object is not a Boolean", &isBoolean);
    if (!isBoolean) return;
    Value_SetString(result, !primitive ? "unknown-bool" : primitive->i64 != 0 ? "true" : "false");
}

void JS_Boolean_valueOf(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    bool isBoolean;
    const DynValue* primitive = BooleanPrimitive(self, "Boolean.valueOf : object is not a Boolean", &isBoolean);
    if (primitive) Value_SetBool(result, primitive->i64 != 0);
}

void JS_InitBooleanPrototype() {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = made.obj;
    prototype->AddStringProperty("[[Class]]", "Boolean", 0);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    prototype->AddBoolProperty("[[Extensible]]", true, 0);
    prototype->AddBoolProperty("[[PrimitiveValue]]", false, 0);
    JS_AddNativeMember(prototype, "toString", JS_Boolean_toString, 0, 0);
    JS_AddNativeMember(prototype, "valueOf", JS_Boolean_valueOf, 0, 0);
    JS_BooleanPrototype = prototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(JS_BooleanCall, 1, false);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_BooleanConstruct), 0);
    JS_LinkConstructor(constructor, prototype, PROTOTYPE_SLOT_FLAGS, 0);
    GlobalInstance->AddObjectProperty("Boolean", constructor, 0);
}
