#include "script_objects/JS_Array.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Array_Members.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

ZqObjectBase* JS_ArrayPrototype = nullptr;

namespace {

constexpr const char* TAG_STORE = "Platform/MemoryManager";
constexpr int TAG_STORE_LINE = 74;

constexpr uint32_t MAX_CAPACITY = JS_ARRAY_MAX_CAPACITY;

void SetUnsetKind(DynValue* value) {
    value->i64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

// A name of decimal digits; the empty name counts (it is element 0).
bool IsElementName(const char* name) {
    if (!name) return false;
    for (const char* p = name; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The decimal value of an element name, saturated above the 32-bit range.
uint64_t ElementIndex(const char* name) {
    uint64_t n = 0;
    for (const char* p = name; *p; ++p) {
        n = n * 10 + uint64_t(*p - '0');
        if (n > UINT32_MAX) return uint64_t(UINT32_MAX) + 1;
    }
    return n;
}

// Grows or shrinks the flat slot array to exactly `capacity` values; the
// added slots are holes.
bool ResizeStore(ZqObjectBase* store, uint32_t capacity) {
    if (capacity > MAX_CAPACITY) {
        JS_ThrowRangeError("Unable to resize array");
        return false;
    }
    if (capacity > uint32_t(store->slot_capacity) || !store->slots) {
        size_t bytes = size_t(capacity ? capacity : 1) * sizeof(DynValue);
        auto* grown = static_cast<DynValue*>(MemoryManager_Realloc(store->slots, bytes, TAG_STORE, TAG_STORE_LINE));
        if (!grown) {
            JS_ThrowRangeError("Unable to resize array");
            return false;
        }
        for (uint32_t i = uint32_t(store->slots ? store->slot_capacity : 0); i < capacity; ++i) SetUnsetKind(&grown[i]);
        store->slots = grown;
    }
    store->slot_capacity = int32_t(capacity);
    return true;
}

ZqObjectBase* NewStore(uint32_t length) {
    ZqObjectBase* store = ZqObjectBase_Allocate(int32_t(length), VALUE_UNSET, true);
    // A pooled object may hand back a larger flat array than asked for;
    // every slot of a new store is a hole.
    for (int32_t i = 0; i < store->slot_capacity; ++i) SetUnsetKind(&store->slots[i]);
    return store;
}

void StoreObjectInSlot(ZqObjectBase* object, int32_t n, ZqObjectBase* value) {
    DynValue* slot = object->GetSlotRefDirect(n);
    Value_Release(slot);
    slot->obj = value;
    slot->flags = 0;
    slot->kind = VALUE_OBJECT;
}

// The one-argument constructor's length: a non-negative integral number in
// 32 bits; false when the argument is a number that is not one.
bool LengthArgument(const DynValue* value, bool* isLength, uint32_t* length) {
    *isLength = true;
    switch (Value_Kind(value)) {
    case VALUE_REAL: {
        double d = value->real;
        if (!(d >= 0.0) || d > 4294967295.0 || std::trunc(d) != d) return false;
        *length = uint32_t(d);
        return true;
    }
    case VALUE_INT32:
        if (value->i32 < 0) return false;
        *length = uint32_t(value->i32);
        return true;
    case VALUE_INT64:
        if (value->i64 < 0 || value->i64 > int64_t(UINT32_MAX)) return false;
        *length = uint32_t(value->i64);
        return true;
    default:
        *isLength = false;
        return true;
    }
}

// An Array of copies of the values with the element flags.
void ArrayOfValues(DynValue* result, int argc, DynValue* args, uint32_t flags) {
    JS_NewArrayObject(result, nullptr, nullptr, argc, nullptr);
    ZqObjectBase* store = JS_ArrayStoreOf(result->obj);
    for (int i = 0; i < argc; ++i) JS_ArrayStore_SetElementFlags(store, uint32_t(i), &args[i], flags);
}

}  // namespace

// ---- making Arrays -------------------------------------------------------------

void JS_NewArrayObject(DynValue* result, CInstance*, CInstance*, int n, DynValue*) {
    uint32_t length = n > 0 ? uint32_t(n) : 0;
    if (length > MAX_CAPACITY) {
        JS_ThrowRangeError("Unable to resize array");
        length = 0;
    }
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* array = result->obj;
    array->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_ArrayPrototype, 0);
    array->AddStringProperty(JS_NAME_CLASS.text, "Array", 0);
    array->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    array->AddPtrProperty(JS_NAME_GET_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_ArrayGetOwnProperty), 0);
    array->AddPtrProperty(JS_NAME_DEFINE_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_Array_DefineOwnProperty),
                          0);
    array->AddObjectProperty("length", JS_NewNativeAccessorPair(&JS_ArrayLengthGet, &JS_ArrayLengthSet),
                             JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);

    ZqObjectBase* constructorHolder = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
    constructorHolder->AddObjectProperty("constructor", array, JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);
    constructorHolder->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_ObjectPrototype, 0);
    StoreObjectInSlot(array, JS_SLOT_PROTOTYPE, constructorHolder);
    StoreObjectInSlot(array, JS_SLOT_ELEMENTS, NewStore(length));
}

ZqObjectBase* JS_ArrayStoreOf(ZqObjectBase* array) {
    if (!array || !JS_Object_HasClass(array, "Array")) return nullptr;
    DynValue store = JS_PeekSlot(array, JS_SLOT_ELEMENTS);
    if (Value_Kind(&store) != VALUE_OBJECT) return nullptr;
    return store.obj;
}

// ---- writing elements -------------------------------------------------------------

bool JS_ArrayStore_SetElement(ZqObjectBase* store, uint32_t index, const DynValue* value) {
    return JS_ArrayStore_SetElementFlags(store, index, value, JS_ELEMENT_FLAGS);
}

bool JS_ArrayStore_SetElementFlags(ZqObjectBase* store, uint32_t index, const DynValue* value, uint32_t flags) {
    if (!store) return false;
    const uint32_t capacity = uint32_t(store->slot_capacity);
    if (index >= capacity || !store->slots) {
        uint64_t grown = uint64_t(capacity) * 3 / 2;
        if (grown <= index) grown = uint64_t(index) + 1;
        if (grown > MAX_CAPACITY && index < MAX_CAPACITY) grown = MAX_CAPACITY;
        if (grown > MAX_CAPACITY) {
            JS_ThrowRangeError("Unable to resize array");
            return false;
        }
        if (!ResizeStore(store, uint32_t(grown))) return false;
    }
    const uint32_t count = uint32_t(store->slot_count);
    if (index >= count) {
        // Only a single skipped slot just below the index stays a hole: a
        // copy that skips one absent element keeps it absent.
        for (uint32_t k = count; k + 1 < index; ++k)
            if (Value_Kind(&store->slots[k]) == VALUE_UNSET) Value_SetUndefined(&store->slots[k]);
        store->slot_count = int32_t(index + 1);
    }
    DynValue* slot = &store->slots[index];
    Value_Assign(slot, value);
    slot->flags = flags;
    return true;
}

bool JS_Array_PutIndex(DynValue* array, DynValue* key, DynValue* value) {
    if (Value_Kind(array) != VALUE_OBJECT || Value_Kind(key) != VALUE_REAL) return false;
    ZqObjectBase* store = JS_ArrayStoreOf(array->obj);
    double d = key->real;
    if (!store || !(d >= 0.0) || d > 4294967294.0 || std::trunc(d) != d) return false;
    return JS_ArrayStore_SetElement(store, uint32_t(d), value);
}

int JS_Array_DefineOwnProperty(ZqObjectBase* array, const char* name, DynValue* descriptor, bool throwFlag) {
    if (!IsElementName(name)) return JS_DefaultDefineOwnProperty(array, name, descriptor, throwFlag);
    uint64_t index = ElementIndex(name);
    ZqObjectBase* store = JS_ArrayStoreOf(array);
    if (!store) return JS_DefaultDefineOwnProperty(array, name, descriptor, throwFlag);
    if (index > UINT32_MAX - 1) {
        JS_ThrowRangeError("Unable to resize array");
        return JS_DEFINE_REFUSED;
    }
    return JS_ArrayStore_SetElement(store, uint32_t(index), descriptor) ? JS_DEFINE_DONE : JS_DEFINE_REFUSED;
}

void JS_Array_Put(ZqObjectBase* array, DynValue* value, const char* name) {
    if (IsElementName(name) && JS_ArrayStoreOf(array)) {
        JS_Array_DefineOwnProperty(array, name, value, false);
        return;
    }
    DynValue descriptor = *value;
    descriptor.flags = JS_PROP_ALL;
    JS_Object_DefineOwnProperty(array, name, &descriptor, false);
}

// ---- reading elements and "length" ----------------------------------------------

void JS_ArrayGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    if (!IsElementName(name)) {
        JS_DefaultGetOwnProperty(object, out, name);
        return;
    }
    uint64_t index = ElementIndex(name);
    ZqObjectBase* store = JS_ArrayStoreOf(object);
    if (!store || index >= uint64_t(store->slot_count)) {
        Value_SetUndefined(out);
        return;
    }
    *out = store->slots ? store->slots[index] : JS_PeekSlot(store, int32_t(index));
}

void JS_ArrayLengthGet(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    ZqObjectBase* store = JS_ArrayStoreOf(JS_AsObject(self));
    Value_SetReal(result, store ? double(store->slot_count) : 0.0);
}

void JS_ArrayLengthSet(DynValue*, CInstance* self, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* store = JS_ArrayStoreOf(JS_AsObject(self));
    if (!store || argc < 1) return;
    const uint32_t length = Arg_GetUInt32(args, 0);
    const uint32_t count = uint32_t(store->slot_count);
    if (length == count && length == uint32_t(store->slot_capacity)) return;
    if (length > MAX_CAPACITY) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }
    for (uint32_t k = length; k < uint32_t(store->slot_capacity) && store->slots; ++k) {
        Value_Release(&store->slots[k]);
        SetUnsetKind(&store->slots[k]);
    }
    if (!ResizeStore(store, length)) return;
    for (uint32_t k = count; k < length; ++k) Value_SetUndefined(&store->slots[k]);
    store->slot_count = int32_t(length);
}

// ---- the constructor and the literal hook --------------------------------------------

void JS_ArrayConstruct(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 1) {
        ArrayOfValues(result, argc, args, JS_ELEMENT_FLAGS);
        return;
    }
    bool isLength;
    uint32_t length = 0;
    if (!LengthArgument(&args[0], &isLength, &length)) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    if (!isLength) {
        ArrayOfValues(result, 1, args, JS_ELEMENT_FLAGS);
        return;
    }
    if (length > MAX_CAPACITY) {
        JS_ThrowRangeError("Unable to resize array");
        return;
    }
    JS_NewArrayObject(result, nullptr, nullptr, int(length), nullptr);
}

void JS_Hook_NewArray(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ArrayOfValues(result, argc, args, JS_LITERAL_ELEMENT_FLAGS);
}

// ---- the builder -------------------------------------------------------------------

void JS_InitArrayPrototype() {
    DynValue value;
    JS_NewObject(&value, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* prototype = value.obj;
    JS_ArrayPrototype = prototype;
    prototype->AddStringProperty(JS_NAME_CLASS.text, "[[Array]]", 0);
    prototype->AddObjectProperty(JS_NAME_PROTOTYPE.text, JS_ObjectPrototype, 0);
    prototype->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);

    static constexpr struct {
        const char* name;
        BuiltinFunction routine;
        int32_t length;
    } MEMBERS[] = {
        {"toString", JS_Array_toString, 0},       {"toLocaleString", JS_Array_toLocaleString, 0},
        {"concat", JS_Array_concat, 1},           {"join", JS_Array_join, 0},
        {"pop", JS_Array_pop, 0},                 {"push", JS_Array_push, 1},
        {"reverse", JS_Array_reverse, 0},         {"shift", JS_Array_shift, 0},
        {"slice", JS_Array_slice, 2},             {"sort", JS_Array_sort, 1},
        {"splice", JS_Array_splice, 2},           {"unshift", JS_Array_unshift, 1},
        {"indexOf", JS_Array_indexOf, 1},         {"lastIndexOf", JS_Array_lastIndexOf, 1},
        {"every", JS_Array_every, 1},             {"some", JS_Array_some, 1},
        {"forEach", JS_Array_forEach, 1},         {"map", JS_Array_map, 1},
        {"filter", JS_Array_filter, 1},           {"reduce", JS_Array_reduce, 1},
        {"reduceRight", JS_Array_reduceRight, 1},
    };
    for (const auto& member : MEMBERS)
        JS_AddNativeMember(prototype, member.name, member.routine, member.length,
                           JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE);

    ZqObjectBase* constructor = JS_NewNativeFunction(&JS_ArrayConstruct, 0, false);
    JS_AddNativeMember(constructor, "isArray", JS_Array_isArray, 0, 0);
    constructor->AddPtrProperty(JS_NAME_CONSTRUCT.text, reinterpret_cast<void*>(&JS_ArrayConstruct), 0);
    JS_LinkConstructor(constructor, prototype, 0, 0);
    GlobalInstance->AddObjectProperty("Array", constructor, 0);
}
