#include "script_objects/JS_JSON.h"

#include <json-c/json.h>

#include "Function/Function_File_JSON.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_JSONParse.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

void JS_ObjectFromJSON(json_object* node, DynValue* out) {
    JS_NewObject(out, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = out->obj;
    // json-c hands a null member over as a missing value: it reads as 0,
    // like an array.
    json_object_object_foreach(node, name, member) {
        DynValue value = Value_Real(0.0);
        switch (json_object_get_type(member)) {
        case json_type_boolean:
        case json_type_double:
        case json_type_int:
        case json_type_string:
            JSON_ToValue(member, &value);
            break;
        case json_type_object:
            JS_ObjectFromJSON(member, &value);
            break;
        default:
            break;
        }
        object->AddValueProperty(name, &value, JS_PROP_ALL);
        Value_Release(&value);
    }
}

void JS_JSON_stringify(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    json_object* node;
    if (argc > 0 && Value_Kind(&args[0]) == VALUE_OBJECT && args[0].obj) {
        ZqObjectBase* object = args[0].obj;
        node = json_object_new_object();
        CPropertyIterator walk;
        walk.Init(object, JS_PROP_ENUMERABLE);
        DynValue name = Value_Undefined();
        while (walk.Next(&name)) {
            const char* text = Value_GetStringText(&name);
            DynValue stored;
            JS_Object_GetPropertyRaw(object, &stored, text);
            if (JS_IsAccessorValue(&stored)) {
                // The getter's result is the caller's to release.
                DynValue got = Value_Undefined();
                JS_Object_Get(object, &got, text);
                json_object_object_add(node, text, JSON_FromValue(&got));
                Value_Release(&got);
            } else {
                json_object_object_add(node, text, JSON_FromValue(&stored));
            }
        }
        Value_Release(&name);
    } else {
        // Anything but an object is written as the JSON value it converts to.
        node = argc > 0 ? JSON_FromValue(&args[0]) : nullptr;
    }
    Value_SetString(result, json_object_to_json_string(node));
    json_object_put(node);
}

void JS_InitJSON() {
    DynValue value;
    JS_NewObject(&value, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* json = value.obj;
    JS_AddNativeMember(json, "parse", &JS_JSON_parse, 0, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
    JS_AddNativeMember(json, "stringify", &JS_JSON_stringify, 0, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
    GlobalInstance->AddObjectProperty("JSON", json, 0);
}
