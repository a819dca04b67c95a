// The Arguments object of a call: a plain object of class "Arguments" whose
// element store in slot 1 holds the arguments, readable by index names.
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

// A name of decimal digits, the empty name included (it reads as 0).
bool IsElementName(const char* name) {
    if (!name) return false;
    for (const char* p = name; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The decimal value of an element name; -1 when it does not fit an index.
int32_t ElementIndex(const char* name) {
    int64_t n = 0;
    for (const char* p = name; *p; ++p) {
        n = n * 10 + (*p - '0');
        if (n > INT32_MAX) return -1;
    }
    return int32_t(n);
}

ZqObjectBase* ElementStore(ZqObjectBase* object) {
    DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
    return Value_Kind(&store) == VALUE_OBJECT ? store.obj : nullptr;
}

// The callee's "length" as a slot count: 0 when absent, negative or no number.
int32_t DeclaredLength(ZqObjectBase* callee) {
    if (!callee) return 0;
    DynValue length;
    JS_Object_GetProperty(callee, &length, "length");
    double n;
    switch (Value_Kind(&length)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        n = length.real;
        break;
    case VALUE_INT32:
        n = length.i32;
        break;
    case VALUE_INT64:
        n = double(length.i64);
        break;
    default:
        return 0;
    }
    if (!(n > 0)) return 0;
    return n >= double(INT32_MAX) ? INT32_MAX : int32_t(n);
}

}  // namespace

void JS_CreateArgumentsObject(DynValue* out, ZqObjectBase* callee, int argc, DynValue* args, bool strict) {
    if (argc < 0) argc = 0;
    JS_NewObject(out, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = out->obj;
    object->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    object->AddPtrProperty(JS_NAME_GET_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_ArgumentsGetOwnProperty), 0);
    object->AddStringProperty(JS_NAME_CLASS.text, "Arguments", 0);
    object->AddIntProperty("length", argc, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);

    int32_t declared = DeclaredLength(callee);
    ZqObjectBase* store = ZqObjectBase_Allocate(declared > argc ? declared : argc, VALUE_UNDEFINED, false);
    DynValue* storeSlot = object->GetSlotRefDirect(JS_SLOT_ELEMENTS);
    Value_Release(storeSlot);
    storeSlot->obj = store;
    storeSlot->kind = VALUE_OBJECT;
    for (int i = argc - 1; i >= 0; --i) {
        DynValue* element = store->GetSlotRefDirect(i);
        Value_Assign(element, &args[i]);
        element->flags = JS_PROP_ALL;
    }

    if (strict || !callee) return;
    DynValue calleeValue;
    calleeValue.obj = callee;
    calleeValue.flags = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;
    calleeValue.kind = VALUE_OBJECT;
    JS_Object_DefineOwnProperty(object, "callee", &calleeValue, false);
}

void JS_ArgumentsGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    if (IsElementName(name)) {
        int32_t index = ElementIndex(name);
        ZqObjectBase* store = ElementStore(object);
        if (store && index >= 0 && index < store->slot_count) {
            *out = JS_PeekSlot(store, index);
            return;
        }
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

void JS_ArgumentsPut(ZqObjectBase* object, DynValue* descriptor, const char* name) {
    int32_t index = IsElementName(name) ? ElementIndex(name) : -1;
    ZqObjectBase* store = ElementStore(object);
    if (index < 0 || !store) {
        JS_Object_DefineOwnProperty(object, name, descriptor, false);
        return;
    }
    DynValue* element = store->GetSlotRefDirect(index);
    Value_Assign(element, descriptor);
    element->flags = descriptor->flags;
}
