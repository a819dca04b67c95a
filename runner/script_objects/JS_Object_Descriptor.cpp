#include "script_objects/JS_Object_Descriptor.h"

#include <cmath>
#include <cstring>

#include "Code/Code_Function.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

constexpr const char* TAG_DESCRIPTORS = "Files/script_objects/JS_Object";

bool IsPresent(const DynValue* value) { return Value_Kind(value) != VALUE_UNSET; }

// A "get" or "set" field: a function or undefined. False for anything else.
bool IsAccessorField(DynValue* value) {
    return Value_Kind(value) == VALUE_UNDEFINED || JS_IsCallable(value);
}

ZqObjectBase* NewAccessorPairObject() {
    ZqObjectBase* pair = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    pair->sort = OBJECT_SORT_ACCESSOR;
    return pair;
}

// The descriptor's pair, made on first use, with `function` in slot n; an
// undefined function leaves the slot unset.
void SetAccessorSlot(DynValue* descriptor, int32_t n, const DynValue* function) {
    if (Value_Kind(descriptor) != VALUE_OBJECT) {
        descriptor->obj = NewAccessorPairObject();
        descriptor->kind = VALUE_OBJECT;
    }
    if (Value_Kind(function) != VALUE_OBJECT) return;
    DynValue* slot = descriptor->obj->GetSlotRefDirect(n);
    slot->obj = function->obj;
    slot->flags = 0;
    slot->kind = VALUE_ACCESSOR;
}

void DefineField(ZqObjectBase* object, const char* name, DynValue value) {
    value.flags |= JS_PROP_ALL;
    JS_Object_DefineOwnProperty(object, name, &value, false);
}

DynValue BoolValue(bool b) {
    DynValue v;
    v.real = b ? 1.0 : 0.0;
    v.flags = 0;
    v.kind = VALUE_BOOL;
    return v;
}

// The function object of an accessor pair's slot as an object value, or
// undefined when the slot holds none.
DynValue AccessorFunction(ZqObjectBase* pair, int32_t n) {
    DynValue slot = JS_PeekSlot(pair, n);
    DynValue function = Value_Undefined();
    if (Value_Kind(&slot) == VALUE_ACCESSOR && slot.obj) {
        function.obj = slot.obj;
        function.kind = VALUE_OBJECT;
    }
    return function;
}

}  // namespace

// ---- classification ----------------------------------------------------------

bool JS_IsAccessorDescriptor(const DynValue* descriptor) { return JS_IsAccessorValue(descriptor); }

bool JS_IsDataDescriptor(const DynValue* descriptor) {
    uint32_t kind = Value_Kind(descriptor);
    return kind != VALUE_UNDEFINED && kind != VALUE_UNSET && !JS_IsAccessorValue(descriptor);
}

bool JS_IsGenericDescriptor(const DynValue* descriptor) { return Value_Kind(descriptor) == VALUE_UNSET; }

bool JS_SameValue(const DynValue* a, const DynValue* b) {
    uint32_t kind = Value_Kind(a);
    if (kind != Value_Kind(b)) return false;
    switch (kind) {
    case VALUE_REAL:
        return a->real == b->real;
    case VALUE_INT32:
        return a->i32 == b->i32;
    case VALUE_INT64:
        return a->i64 == b->i64;
    case VALUE_STRING: {
        const char* x = Value_GetStringText(a);
        const char* y = Value_GetStringText(b);
        return std::strcmp(x ? x : "", y ? y : "") == 0;
    }
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_OBJECT:
        return a->obj == b->obj;
    default:
        return false;
    }
}

// ---- keyed reads -----------------------------------------------------------

bool JS_GetOwnPropertyByValue(DynValue* objectValue, DynValue* key, DynValue* out) {
    if (!objectValue || Value_Kind(objectValue) != VALUE_OBJECT || !objectValue->obj) return false;
    ZqObjectBase* object = objectValue->obj;
    if (JS_Object_HasClass(object, "Array")) {
        int64_t index = Value_Kind(key) == VALUE_REAL ? (std::isfinite(key->real) ? int64_t(std::trunc(key->real)) : -1)
                                                      : int64_t(Arg_GetInt32(key, 0));
        DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
        if (Value_Kind(&store) != VALUE_OBJECT || !store.obj || index < 0 || index >= store.obj->slot_count) {
            Value_SetUndefined(out);
            return true;
        }
        DynValue element = JS_PeekSlot(store.obj, int32_t(index));
        Value_CopyConstruct(out, &element);
        return true;
    }
    if (!object->named) return false;
    VariableListNode* node = object->named->FindByKeyValue(key);
    if (!node) return false;
    Value_CopyConstruct(out, &node->value);
    return true;
}

// ---- descriptor objects -------------------------------------------------------

int JS_ToPropertyDescriptor(DynValue* out, DynValue* objectValue) {
    if (Value_Kind(objectValue) != VALUE_OBJECT || !objectValue->obj) return 1;
    ZqObjectBase* object = objectValue->obj;
    Value_SetUndefined(out);
    bool hasDataField = false;

    DynValue field;
    JS_Object_GetProperty(object, &field, "value");
    if (IsPresent(&field)) {
        *out = field;
        out->flags = 0;
        hasDataField = true;
    }
    static constexpr struct {
        const char* name;
        uint32_t bit;
    } ATTRIBUTES[] = {{"enumerable", JS_PROP_ENUMERABLE},
                      {"configurable", JS_PROP_CONFIGURABLE},
                      {"writable", JS_PROP_WRITABLE}};
    uint32_t bits = out->flags;
    for (const auto& attribute : ATTRIBUTES) {
        JS_Object_GetProperty(object, &field, attribute.name);
        if (!IsPresent(&field)) continue;
        if (JS_ToBoolean(&field)) bits |= attribute.bit;
        if (attribute.bit == JS_PROP_WRITABLE) hasDataField = true;
    }
    out->flags = bits;

    DynValue getter;
    JS_Object_GetProperty(object, &getter, "get");
    if (IsPresent(&getter)) {
        if (!IsAccessorField(&getter) || hasDataField) return 1;
        SetAccessorSlot(out, 0, &getter);
    }
    DynValue setter;
    JS_Object_GetProperty(object, &setter, "set");
    if (!IsPresent(&setter)) return 0;
    if (!IsAccessorField(&setter) || hasDataField) return 1;
    SetAccessorSlot(out, 1, &setter);
    return 0;
}

void JS_FromPropertyDescriptor(DynValue* out, DynValue* descriptor) {
    uint32_t kind = Value_Kind(descriptor);
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        Value_SetUndefined(out);
        return;
    }
    const uint32_t bits = descriptor->flags;
    JS_NewObject(out, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = out->obj;
    if (JS_IsAccessorDescriptor(descriptor)) {
        DefineField(object, "get", AccessorFunction(descriptor->obj, 0));
        DefineField(object, "set", AccessorFunction(descriptor->obj, 1));
    } else {
        DefineField(object, "value", *descriptor);
        DefineField(object, "writable", BoolValue(bits & JS_PROP_WRITABLE));
    }
    DefineField(object, "enumerable", BoolValue(bits & JS_PROP_ENUMERABLE));
    DefineField(object, "configurable", BoolValue(bits & JS_PROP_CONFIGURABLE));
}

// ---- pending definitions -----------------------------------------------------

void DescriptorListNode::Release() {
    Value_Release(&name);
    Value_Release(&descriptor);
}

DescriptorListNode* DescriptorList::Append(const DynValue* nameValue, const DynValue* descriptorValue) {
    auto* node = static_cast<DescriptorListNode*>(
        MemoryManager_Alloc(sizeof(DescriptorListNode), TAG_DESCRIPTORS, __LINE__, false));
    Value_CopyConstruct(&node->name, nameValue);
    Value_CopyConstruct(&node->descriptor, descriptorValue);
    node->next = nullptr;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
    return node;
}

void DescriptorList::Clear(int32_t clearMode) {
    DescriptorListNode* node = head;
    head = nullptr;
    tail = nullptr;
    count = 0;
    if (clearMode == MODE_KEEP) return;
    while (node) {
        DescriptorListNode* next = node->next;
        if (clearMode != MODE_FREE) node->Release();
        MemoryManager_Free(node);
        node = next;
    }
}
