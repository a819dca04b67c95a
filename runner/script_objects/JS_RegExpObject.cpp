#include "script_objects/JS_RegExpObject.h"

#include <initializer_list>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Object.h"

ZqObjectBase* JS_RegExpPrototype = nullptr;

void JS_InitRegExpPrototype() {
    constexpr uint32_t MEMBER_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = made.obj;
    prototype->AddStringProperty("[[Class]]", "RegExp", 0);
    prototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    prototype->AddBoolProperty("[[Extensible]]", true, 0);
    for (const char* name : {"toString", "exec", "test"})
        JS_AddNativeMember(prototype, name, JS_Unimplemented, 0, MEMBER_FLAGS);
    JS_RegExpPrototype = prototype;

    ZqObjectBase* constructor = JS_NewNativeFunction(JS_Unimplemented, 0, false);
    constructor->AddPtrProperty("[[Construct]]", reinterpret_cast<void*>(&JS_Unimplemented), 0);
    JS_LinkConstructor(constructor, prototype, MEMBER_FLAGS, 0);
    GlobalInstance->AddObjectProperty("RegExp", constructor, 0);
}
