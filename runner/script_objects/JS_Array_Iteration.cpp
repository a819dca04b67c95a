// The Array members that call back for each element: every, some, forEach,
// map, filter, reduce and reduceRight. They walk the element store of
// `this`; a callback may change the array, so each element is read afresh
// and one past the current end reads as a hole.
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Array_Access.h"
#include "script_objects/JS_Array_Members.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

using namespace js_array;

namespace {

ZqObjectBase* StoreOf(ZqObjectBase* object) {
    if (!object) return nullptr;
    DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
    return Value_Kind(&store) == VALUE_OBJECT ? store.obj : nullptr;
}

int32_t CountOf(ZqObjectBase* object) {
    ZqObjectBase* store = StoreOf(object);
    return store ? store->slot_count : 0;
}

// Element k as it is now; unset when it is a hole or beyond the end.
DynValue ElementNow(ZqObjectBase* object, int32_t k) {
    ZqObjectBase* store = StoreOf(object);
    DynValue element;
    element.i64 = 0;
    element.flags = 0;
    element.kind = VALUE_UNSET;
    if (store && k < store->slot_count) element = store->slots ? store->slots[k] : JS_PeekSlot(store, k);
    return element;
}

DynValue ObjectValue(ZqObjectBase* object) {
    DynValue value;
    value.obj = object;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    return value;
}

// Calls the callback with (value, index, array); false when it left an
// exception pending. `out` receives its result, owned by the caller.
bool CallBack(ZqObjectBase* thisObject, ZqObjectBase* callback, ZqObjectBase* array, const DynValue* element,
              int32_t index, DynValue* out) {
    DynValue arguments[3];
    Value_CopyConstruct(&arguments[0], element);
    if (Value_Kind(&arguments[0]) == VALUE_UNSET) Value_SetUndefined(&arguments[0]);
    arguments[1] = Value_Real(double(index));
    arguments[2] = ObjectValue(array);
    *out = Value_Undefined();
    int status = JS_Call(thisObject, out, callback, 3, arguments);
    Value_Release(&arguments[0]);
    return status != JS_STATUS_PENDING;
}

enum class Walk { Every, Some, ForEach, Map, Filter };

void WalkElements(Walk walk, const char* message, DynValue* result, CInstance* self, int argc, DynValue* args) {
    ZqObjectBase* array = JS_AsObject(self);
    DynValue callback = argc > 0 ? args[0] : Value_Undefined();
    if (!JS_IsCallable(&callback)) {
        JS_ThrowTypeError(message);
        return;
    }
    ZqObjectBase* thisObject = argc > 1 && Value_Kind(&args[1]) == VALUE_OBJECT ? args[1].obj : nullptr;
    if (walk == Walk::Map || walk == Walk::Filter) JS_NewArrayObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* made = walk == Walk::Map || walk == Walk::Filter ? result->obj : nullptr;
    const int32_t count = CountOf(array);
    bool answer = walk == Walk::Every;
    for (int32_t i = 0; i < count; ++i) {
        DynValue element = ElementNow(array, i);
        if (Value_Kind(&element) == VALUE_UNSET) continue;
        DynValue out;
        if (!CallBack(thisObject, callback.obj, array, &element, i, &out)) {
            Value_Release(&out);
            return;
        }
        bool truthy = walk == Walk::Every || walk == Walk::Some || walk == Walk::Filter ? JS_ToBoolean(&out) : false;
        if (walk == Walk::Map) JS_Array_Put(made, &out, ElementName(uint32_t(i)).text);
        Value_Release(&out);
        if (walk == Walk::Every && !truthy) {
            answer = false;
            break;
        }
        if (walk == Walk::Some && truthy) {
            answer = true;
            break;
        }
        if (walk == Walk::Filter && truthy) {
            DynValue after = ElementNow(array, i);
            if (Value_Kind(&after) == VALUE_UNSET) Value_SetUndefined(&after);
            ZqObjectBase* store = JS_ArrayStoreOf(made);
            if (!JS_ArrayStore_SetElement(store, uint32_t(store->slot_count), &after)) return;
        }
    }
    if (walk == Walk::Every || walk == Walk::Some)
        Value_SetBool(result, answer);
    else if (walk == Walk::ForEach)
        Value_Release(result);
}

void Reduce(bool fromTop, const char* message, DynValue* result, CInstance* self, int argc, DynValue* args) {
    ZqObjectBase* array = JS_AsObject(self);
    DynValue callback = argc > 0 ? args[0] : Value_Undefined();
    if (!JS_IsCallable(&callback)) {
        JS_ThrowTypeError(message);
        return;
    }
    const int32_t count = CountOf(array);
    const int32_t step = fromTop ? -1 : 1;
    int32_t i;
    DynValue accumulator;
    if (argc >= 2) {
        Value_CopyConstruct(&accumulator, &args[1]);
        i = fromTop ? count - 1 : 0;
    } else {
        // Without an initial value an empty array reduces to undefined.
        DynValue first = ElementNow(array, fromTop ? count - 1 : 0);
        Value_CopyConstruct(&accumulator, &first);
        if (Value_Kind(&accumulator) == VALUE_UNSET) Value_SetUndefined(&accumulator);
        i = fromTop ? count - 2 : 1;
    }
    for (; i >= 0 && i < count; i += step) {
        DynValue element = ElementNow(array, i);
        if (Value_Kind(&element) == VALUE_UNSET) continue;
        DynValue arguments[4];
        arguments[0] = accumulator;
        Value_CopyConstruct(&arguments[1], &element);
        arguments[2] = Value_Real(double(i));
        arguments[3] = ObjectValue(array);
        DynValue out = Value_Undefined();
        int status = JS_Call(nullptr, &out, callback.obj, 4, arguments);
        Value_Release(&arguments[1]);
        Value_Release(&accumulator);
        accumulator = out;
        if (status == JS_STATUS_PENDING) {
            Value_Release(&accumulator);
            return;
        }
    }
    Value_Release(result);
    *result = accumulator;
}

}  // namespace

void JS_Array_every(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    WalkElements(Walk::Every, "Could not call comparison function from Array.prototype.every", result, self, argc,
                 args);
}

void JS_Array_some(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    WalkElements(Walk::Some, "Could not call comparison function from Array.prototype.some", result, self, argc, args);
}

void JS_Array_forEach(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    WalkElements(Walk::ForEach, "Could not call comparison function from Array.prototype.forEach", result, self, argc,
                 args);
}

void JS_Array_map(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    WalkElements(Walk::Map, "Could not call comparison function from Array.prototype.map", result, self, argc, args);
}

void JS_Array_filter(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    WalkElements(Walk::Filter, "Could not call comparison function from Array.prototype.filter", result, self, argc,
                 args);
}

void JS_Array_reduce(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    Reduce(false, "Could not call comparison function from Array.prototype.reduce", result, self, argc, args);
}

void JS_Array_reduceRight(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    Reduce(true, "Could not call comparison function from Array.prototype.reduceRight", result, self, argc, args);
}
