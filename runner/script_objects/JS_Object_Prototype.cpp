// The members of Object.prototype that ask about an object's own
// properties and its place on prototype chains.
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

// The own property named by args[0] as stored; false, after throwing when
// the name cannot be made, when there is none to read.
bool ReadOwnByArgument(CInstance* self, int argc, DynValue* args, DynValue* property) {
    DynValue key = argc > 0 ? args[0] : Value_Undefined();
    DynValue name;
    Value_SetUndefined(&name);
    int status = F_JS_ToString(&name, &key);
    if (status != JS_STATUS_OK) {
        if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
        Value_Release(&name);
        return false;
    }
    const char* text = Value_GetStringText(&name);
    property->i64 = 0;
    property->flags = 0;
    property->kind = VALUE_UNSET;
    if (ZqObjectBase* object = JS_AsObject(self)) JS_Object_GetOwnPropertyRaw(object, property, text ? text : "");
    Value_Release(&name);
    return true;
}

}  // namespace

void JS_Object_prototype_valueOf(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    Value_Release(result);
    result->obj = JS_AsObject(self);
    result->kind = VALUE_OBJECT;
}

void JS_Object_prototype_hasOwnProperty(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    DynValue property;
    if (!ReadOwnByArgument(self, argc, args, &property)) return;
    Value_SetBool(result, Value_Kind(&property) != VALUE_UNSET);
}

void JS_Object_prototype_propertyIsEnumerable(DynValue* result, CInstance* self, CInstance*, int argc,
                                              DynValue* args) {
    DynValue property;
    if (!ReadOwnByArgument(self, argc, args, &property)) return;
    uint32_t kind = Value_Kind(&property);
    bool enumerable = kind != VALUE_UNSET && kind != VALUE_UNDEFINED && (property.flags & JS_PROP_ENUMERABLE);
    Value_SetReal(result, enumerable ? 1.0 : 0.0);
}

void JS_Object_prototype_isPrototypeOf(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    if (argc < 1 || Value_Kind(&args[0]) != VALUE_OBJECT || !args[0].obj) {
        Value_SetReal(result, 0.0);
        return;
    }
    ZqObjectBase* object = JS_AsObject(self);
    bool found = false;
    for (ZqObjectBase* o = JS_PrototypeOf(args[0].obj); o && !found; o = JS_PrototypeOf(o)) found = o == object;
    Value_SetBool(result, found);
}
