// The Array members that work on the element store itself: isArray,
// indexOf, lastIndexOf, unshift and toString, and the sorting machinery.
#include <cstring>
#include <utility>

#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Array.h"
#include "script_objects/JS_Array_Members.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

constexpr const char* TAG_STORE = "Platform/MemoryManager";
constexpr int TAG_STORE_LINE = 74;
constexpr const char* TAG_SORT = "Files/Code/Code_Array_Sort";

ZqObjectBase* StoreOfSelf(CInstance* self) {
    ZqObjectBase* object = JS_AsObject(self);
    if (!object) return nullptr;
    DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
    return Value_Kind(&store) == VALUE_OBJECT ? store.obj : nullptr;
}

DynValue ElementAt(ZqObjectBase* store, int32_t k) { return store->slots ? store->slots[k] : JS_PeekSlot(store, k); }

double NumberOf(const DynValue* value) {
    switch (Value_Kind(value)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return value->real;
    case VALUE_INT32:
        return value->i32;
    case VALUE_INT64:
        return double(value->i64);
    default:
        return 0.0;
    }
}

}  // namespace

void JS_Array_isArray(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    bool isArray = argc > 0 && args[0].kind == VALUE_OBJECT && args[0].obj && JS_Object_HasClass(args[0].obj, "Array");
    Value_SetBool(result, isArray);
}

void JS_Array_indexOf(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    ZqObjectBase* store = StoreOfSelf(self);
    if (!store || store->slot_count == 0) return;
    DynValue search = argc > 0 ? args[0] : Value_Undefined();
    int32_t start = argc >= 2 ? Arg_GetInt32(args, 1) : 0;
    if (start < 0) return;
    for (int32_t k = start; k < store->slot_count; ++k) {
        DynValue element = ElementAt(store, k);
        if (JS_StrictEquals(&element, &search)) {
            Value_SetReal(result, double(k));
            return;
        }
    }
}

void JS_Array_lastIndexOf(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    ZqObjectBase* store = StoreOfSelf(self);
    if (!store || store->slot_count == 0) return;
    DynValue search = argc > 0 ? args[0] : Value_Undefined();
    int32_t start = argc >= 2 ? Arg_GetInt32(args, 1) : store->slot_count - 1;
    if (start > store->slot_count - 1) start = store->slot_count - 1;
    for (int32_t k = start; k >= 0; --k) {
        DynValue element = ElementAt(store, k);
        if (JS_StrictEquals(&element, &search)) {
            Value_SetReal(result, double(k));
            return;
        }
    }
}

void JS_Array_unshift(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* store = StoreOfSelf(self);
    if (!store) return;
    const int64_t count = store->slot_count;
    const int64_t length = count + (argc > 0 ? argc : 0);
    Value_SetReal(result, double(length));
    if (argc <= 0 || (!store->slots && count > 0)) return;
    if (length > int64_t(JS_ARRAY_MAX_CAPACITY)) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }
    auto* slots = static_cast<DynValue*>(
        MemoryManager_Realloc(store->slots, size_t(length) * sizeof(DynValue), TAG_STORE, TAG_STORE_LINE));
    if (!slots) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }
    // The moved values keep their shares: they only change places.
    std::memmove(slots + argc, slots, size_t(count) * sizeof(DynValue));
    // Argument values carry no attribute bits; the new elements are as
    // writable and configurable as any other element a script stores.
    for (int i = 0; i < argc; ++i) {
        Value_CopyConstruct(&slots[i], &args[i]);
        slots[i].flags = JS_ELEMENT_FLAGS;
    }
    store->slots = slots;
    store->slot_capacity = int32_t(length);
    store->slot_count = int32_t(length);
}

void JS_Array_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    DynValue join;
    JS_Object_Get(object, &join, "join");
    if (!JS_IsCallable(&join)) {
        JS_Object_prototype_toString(result, self, other, argc, args);
        return;
    }
    JS_Call(object, result, join.obj, 0, nullptr);
}

// ---- sorting -------------------------------------------------------------------------

int JS_SortErrorCode(int status) {
    if (status == JS_STATUS_REFUSED) return JS_SORT_NOT_COMPARABLE;
    if (status == JS_STATUS_PENDING) return JS_SORT_EXCEPTION;
    return 0;
}

int JS_QuickSortValues(DynValue* values, int first, int last, void* context, JS_SortCompare compare) {
    while (first < last) {
        std::swap(values[(first + last) / 2], values[first]);
        int boundary = first;
        for (int i = first + 1; i <= last; ++i) {
            int order = compare(context, &values[i], &values[first]);
            if (order == JS_SORT_EXCEPTION || order == JS_SORT_NOT_COMPARABLE) return order;
            if (order < 0) std::swap(values[++boundary], values[i]);
        }
        std::swap(values[first], values[boundary]);
        // Recursing on the smaller side keeps the depth logarithmic on
        // inputs that split badly.
        int code;
        if (boundary - first < last - boundary) {
            if ((code = JS_QuickSortValues(values, first, boundary - 1, context, compare))) return code;
            first = boundary + 1;
        } else {
            if ((code = JS_QuickSortValues(values, boundary + 1, last, context, compare))) return code;
            last = boundary - 1;
        }
    }
    return 0;
}

int JS_SortCompareWithFunction(DynValue* function, DynValue* a, DynValue* b) {
    if (Value_Kind(function) != VALUE_OBJECT || !function->obj) return JS_SORT_NOT_COMPARABLE;
    DynValue pair[2];
    Value_CopyConstruct(&pair[0], a);
    Value_CopyConstruct(&pair[1], b);
    DynValue order = Value_Undefined();
    int status = JS_Call(nullptr, &order, function->obj, 2, pair);
    Value_Release(&pair[0]);
    Value_Release(&pair[1]);
    double d = NumberOf(&order);
    Value_Release(&order);
    if (status == JS_STATUS_PENDING) return JS_SORT_EXCEPTION;
    // Truncated toward zero: 0.5 and -0.5 count as equal.
    int64_t truncated = d > -1.0 && d < 1.0 ? 0 : (d < 0 ? -1 : 1);
    return int(truncated);
}

int JS_SortCompareDefault(void*, DynValue* a, DynValue* b) {
    auto last = [](const DynValue* v) {
        uint32_t kind = Value_Kind(v);
        return kind == VALUE_UNDEFINED || kind == VALUE_UNSET;
    };
    if (last(a)) return 1;
    if (last(b)) return -1;
    DynValue left = Value_Undefined();
    DynValue right = Value_Undefined();
    int status = F_JS_ToString(&left, a);
    if (status == JS_STATUS_OK) status = F_JS_ToString(&right, b);
    int order = 0;
    if (status == JS_STATUS_OK) {
        const char* l = Value_GetStringText(&left);
        const char* r = Value_GetStringText(&right);
        order = std::strcmp(l ? l : "", r ? r : "");
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    Value_Release(&left);
    Value_Release(&right);
    return status == JS_STATUS_OK ? order : JS_SortErrorCode(status);
}

void JS_Array_sort(DynValue* result, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* object = JS_AsObject(self);
    DynValue comparator = argc > 0 ? args[0] : Value_Undefined();
    const bool hasComparator = Value_Kind(&comparator) != VALUE_UNDEFINED;
    if (hasComparator && !JS_IsCallable(&comparator)) {
        JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
        return;
    }
    Value_Release(result);
    result->obj = object;
    result->kind = VALUE_OBJECT;
    ZqObjectBase* store = StoreOfSelf(self);
    if (!store || store->slot_count < 2 || !store->slots) return;

    // The comparisons may run script code that changes the array, so the
    // sort works on counted copies and writes them back afterwards.
    const int32_t count = store->slot_count;
    auto* values = static_cast<DynValue*>(MemoryManager_Alloc(size_t(count) * sizeof(DynValue), TAG_SORT, __LINE__, false));
    for (int32_t k = 0; k < count; ++k) Value_CopyConstruct(&values[k], &store->slots[k]);
    int code = hasComparator
                   ? JS_QuickSortValues(values, 0, count - 1, &comparator,
                                        [](void* context, DynValue* a, DynValue* b) {
                                            return JS_SortCompareWithFunction(static_cast<DynValue*>(context), a, b);
                                        })
                   : JS_QuickSortValues(values, 0, count - 1, nullptr, JS_SortCompareDefault);
    if (code == 0) {
        store = StoreOfSelf(self);
        for (int32_t k = 0; store && k < count && k < store->slot_count; ++k) {
            Value_Assign(&store->slots[k], &values[k]);
            store->slots[k].flags = values[k].flags;
        }
    }
    for (int32_t k = 0; k < count; ++k)
        if (Value_Kind(&values[k]) != VALUE_UNSET) Value_Release(&values[k]);
    MemoryManager_Free(values);
    if (code == JS_SORT_NOT_COMPARABLE)
        JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
}
