#include "script_objects/JS_Array_Access.h"

#include <cstdio>

#include "Code/Code_Function.h"
#include "script_objects/JS_Object.h"

namespace js_array {

ElementName::ElementName(uint32_t index) { std::snprintf(text, sizeof text, "%u", index); }

uint32_t ReadLength(ZqObjectBase* object) {
    DynValue length;
    JS_Object_Get(object, &length, "length");
    return Arg_GetUInt32(&length, 0);
}

void GetElement(ZqObjectBase* object, uint32_t k, DynValue* out) {
    DynValue raw;
    JS_Object_Get(object, &raw, ElementName(k).text);
    if (Value_Kind(&raw) == VALUE_UNSET) Value_SetUndefined(&raw);
    Value_CopyConstruct(out, &raw);
}

bool HasElement(ZqObjectBase* object, uint32_t k) {
    DynValue found;
    JS_Object_GetPropertyRaw(object, &found, ElementName(k).text);
    return Value_Kind(&found) != VALUE_UNSET;
}

void PutElement(ZqObjectBase* object, uint32_t k, DynValue* value) {
    JS_Object_Put(object, value, ElementName(k).text, false);
}

void PutLength(ZqObjectBase* object, double length) {
    DynValue value = Value_Real(length);
    JS_Object_Put(object, &value, "length", false);
}

void DeleteElement(ZqObjectBase* object, uint32_t k) {
    DynValue out;
    JS_Object_Delete(object, &out, ElementName(k).text, true);
}

void DefineResultElement(ZqObjectBase* array, uint32_t k, const DynValue* value) {
    DynValue descriptor = *value;
    descriptor.flags = JS_PROP_ALL;
    JS_Object_DefineOwnProperty(array, ElementName(k).text, &descriptor, false);
}

}  // namespace js_array
