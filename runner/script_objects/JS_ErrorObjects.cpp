#include "script_objects/JS_ErrorObjects.h"

#include <iterator>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

namespace {

constexpr uint32_t PROTOTYPE_SLOT_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

// The text of a property read through the prototype chain into *text (a
// string value the caller releases); an absent property reads as undefined.
// False when the conversion threw or left an exception.
bool PropertyText(ZqObjectBase* object, const char* name, DynValue* text) {
    DynValue property = Value_Undefined();
    JS_Object_Get(object, &property, name);
    if (Value_Kind(&property) == VALUE_UNSET) property = Value_Undefined();
    *text = Value_Undefined();
    const int status = F_JS_ToString(text, &property);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    return status == JS_STATUS_OK;
}

const char* TextOf(const DynValue* text) {
    const char* chars = Value_GetStringText(text);
    return chars ? chars : "";
}

}  // namespace

void JS_Error_toString(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!JS_Object_HasClass(object, "Error")) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    DynValue name = Value_Undefined();
    DynValue message = Value_Undefined();
    if (PropertyText(object, "name", &name) && PropertyText(object, "message", &message)) {
        TextBuffer text{};
        text.Append(TextOf(&name));
        if (*TextOf(&name) && *TextOf(&message)) text.Append(": ");
        text.Append(TextOf(&message));
        Value_SetString(result, text.data);
        text.Free();
    }
    Value_Release(&name);
    Value_Release(&message);
}

ZqObjectBase* JS_MakeErrorPrototype(const char* name, BuiltinFunction construct, ZqObjectBase** prototype,
                                    ZqObjectBase* parent) {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* errorPrototype = made.obj;
    errorPrototype->AddStringProperty("[[Class]]", "Error", 0);
    errorPrototype->AddObjectProperty("[[Prototype]]", parent, 0);
    errorPrototype->AddBoolProperty("[[Extensible]]", true, 0);
    errorPrototype->AddStringProperty("name", name, 0);
    errorPrototype->AddStringProperty("message", "", 0);
    JS_AddNativeMember(errorPrototype, "toString", JS_Error_toString, 0, 0);
    *prototype = errorPrototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(construct, 1, false);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(construct), 0);
    JS_LinkConstructor(constructor, errorPrototype, PROTOTYPE_SLOT_FLAGS, 0);
    return constructor;
}

void JS_InitErrorPrototypes() {
    struct ErrorClass {
        const char* name;
        BuiltinFunction construct;
        ZqObjectBase** prototype;
    };
    const ErrorClass CLASSES[] = {
        {"Error", JS_ErrorConstruct, &JS_ErrorPrototype},
        {"EvalError", JS_EvalErrorConstruct, &JS_EvalErrorPrototype},
        {"RangeError", JS_RangeErrorConstruct, &JS_RangeErrorPrototype},
        {"ReferenceError", JS_ReferenceErrorConstruct, &JS_ReferenceErrorPrototype},
        {"SyntaxError", JS_SyntaxErrorConstruct, &JS_SyntaxErrorPrototype},
        {"TypeError", JS_TypeErrorConstruct, &JS_TypeErrorPrototype},
        {"URIError", JS_URIErrorConstruct, &JS_URIErrorPrototype},
    };
    ZqObjectBase* constructors[std::size(CLASSES)];
    for (size_t i = 0; i < std::size(CLASSES); ++i) {
        const ErrorClass& c = CLASSES[i];
        ZqObjectBase* parent = i == 0 ? JS_ObjectPrototype : JS_ErrorPrototype;
        constructors[i] = JS_MakeErrorPrototype(c.name, c.construct, c.prototype, parent);
    }
    for (size_t i = 0; i < std::size(CLASSES); ++i)
        GlobalInstance->AddObjectProperty(CLASSES[i].name, constructors[i], 0);
}
