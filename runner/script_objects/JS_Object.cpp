#include "script_objects/JS_Object.h"

#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_List.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object_Names.h"

ZqObjectBase* JS_ObjectPrototype = nullptr;
ZqObjectBase* JS_FunctionPrototype = nullptr;

namespace {

// Set while an internal operation reads properties as they are stored: the
// default hook then hands back accessor pairs instead of calling getters.
bool g_readRaw = false;

void SetUnset(DynValue* value) {
    value->i64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

bool IsAbsent(const DynValue* value) {
    uint32_t kind = Value_Kind(value);
    return kind == VALUE_UNSET || kind == VALUE_UNDEFINED;
}

// The setter (or getter) slot of an accessor pair holds a function.
bool PairSlotIsSet(const DynValue* accessor, int32_t n) {
    DynValue slot = JS_PeekSlot(accessor->obj, n);
    return !IsAbsent(&slot);
}

// The first hook of that name on the chain from the object; `found` tells
// whether any object had the entry (its pointer may still be null).
void* FindHook(ZqObjectBase* object, const JS_PropertyName& name, bool* found) {
    for (ZqObjectBase* o = object; o; o = JS_PrototypeOf(o)) {
        if (const DynValue* entry = JS_FindEntry(o, name)) {
            *found = true;
            return Value_Kind(entry) == VALUE_PTR ? entry->ptr : nullptr;
        }
    }
    *found = false;
    return nullptr;
}

// Instance variable names never start with "[[", so internal names skip the
// search of the variable names.
int32_t VariableSlotOf(ZqObjectBase* object, const char* name) {
    if (object->slot_count <= 0 || !name || (name[0] == '[' && name[1] == '[')) return -1;
    int32_t slot = Code_Variable_FindSlotByName(object, name);
    return slot >= 0 && slot < object->slot_count ? slot : -1;
}

// Where a property of that name is stored: its list entry when there is one,
// else its variable slot, else a new list entry.
DynValue* PropertyStorage(ZqObjectBase* object, const char* name) {
    if (object->named)
        if (VariableListNode* node = object->named->Find(name)) return &node->value;
    int32_t slot = VariableSlotOf(object, name);
    if (slot >= 0) return object->GetSlotRefDirect(slot);
    if (!object->named) object->named = new CVariableList();
    VariableListNode* node = CVariableList::NewNode(name);
    object->named->Insert(node);
    return &node->value;
}

// Stores the descriptor with its attribute bits, strings and arrays shared.
// An existing property takes the new value whatever the object's
// extensibility: that only governs new properties, which the caller checked.
void StoreDescriptor(ZqObjectBase* object, const char* name, const DynValue* descriptor) {
    DynValue* property = PropertyStorage(object, name);
    Value_Assign(property, descriptor);
    property->flags = descriptor->flags;
}

void SetPrototypeLink(ZqObjectBase* object, ZqObjectBase* prototype) {
    if (prototype)
        object->AddObjectProperty(JS_NAME_PROTOTYPE.text, prototype, 0);
    else
        object->AddNullProperty(JS_NAME_PROTOTYPE.text, 0);
}

bool IsIndexName(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The decimal value of a name of digits, saturated at INT32_MAX.
int32_t IndexValue(const char* name) {
    int64_t n = 0;
    for (const char* p = name; *p; ++p) {
        n = n * 10 + (*p - '0');
        if (n > INT32_MAX) return INT32_MAX;
    }
    return int32_t(n);
}

void SetBoolResult(DynValue* out, bool value) {
    out->real = value ? 1.0 : 0.0;
    out->flags = 0;
    out->kind = VALUE_BOOL;
}

// Deletes element `index` of an "Array" or "Arguments" element store.
bool DeleteElement(ZqObjectBase* object, int32_t index) {
    DynValue store = JS_PeekSlot(object, JS_SLOT_ELEMENTS);
    if (Value_Kind(&store) != VALUE_OBJECT || !store.obj) return false;
    if (index < 0 || index >= store.obj->slot_count) return false;
    Value_Release(store.obj->GetSlotRefDirect(index));
    return true;
}

}  // namespace

// ---- making objects ----------------------------------------------------------

void Value_SetNewObject(DynValue* value) {
    value->obj = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
    value->kind = VALUE_OBJECT;
}

void JS_NewObject(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetNewObject(result);
    ZqObjectBase* object = result->obj;
    SetPrototypeLink(object, JS_ObjectPrototype);
    object->AddStringProperty(JS_NAME_CLASS.text, "Object", 0);
    object->AddBoolProperty(JS_NAME_EXTENSIBLE.text, true, 0);
    object->AddPtrProperty(JS_NAME_GET_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_DefaultGetOwnProperty), 0);
    object->AddPtrProperty(JS_NAME_DELETE.text, reinterpret_cast<void*>(&JS_DefaultDelete), 0);
    object->AddPtrProperty(JS_NAME_DEFINE_OWN_PROPERTY.text, reinterpret_cast<void*>(&JS_DefaultDefineOwnProperty),
                           0);
}

// ---- internal properties -----------------------------------------------------

DynValue* JS_Object_FindOwnEntry(ZqObjectBase* object, const char* name) {
    if (!object || !object->named) return nullptr;
    VariableListNode* node = object->named->Find(name);
    return node ? &node->value : nullptr;
}

ZqObjectBase* JS_Object_GetPrototype(ZqObjectBase* object) { return JS_PrototypeOf(object); }

const char* JS_Object_GetClass(ZqObjectBase* object) {
    const DynValue* entry = JS_FindEntry(object, JS_NAME_CLASS);
    if (!entry || Value_Kind(entry) != VALUE_STRING) return "";
    const char* text = Value_GetStringText(entry);
    return text ? text : "";
}

bool JS_Object_HasClass(ZqObjectBase* object, const char* className) {
    return std::strcmp(JS_Object_GetClass(object), className) == 0;
}

// ---- reading -------------------------------------------------------------------

void JS_Object_GetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    bool found;
    void* hook = FindHook(object, JS_NAME_GET_OWN_PROPERTY, &found);
    if (!found) {
        SetUnset(out);
        return;
    }
    if (hook) reinterpret_cast<JS_GetOwnPropertyHook>(hook)(object, out, name);
}

void JS_DefaultGetOwnProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    SetUnset(out);
    if (!object) return;
    VariableListNode* node = object->named ? object->named->Find(name) : nullptr;
    if (node) {
        *out = node->value;
    } else {
        int32_t slot = VariableSlotOf(object, name);
        if (slot >= 0) *out = JS_PeekSlot(object, slot);
    }
    if (!g_readRaw && JS_IsAccessorValue(out)) {
        DynValue accessor = *out;
        JS_CallGetter(object, out, &accessor);
    }
}

void JS_Object_GetProperty(ZqObjectBase* object, DynValue* out, const char* name) {
    for (ZqObjectBase* o = object; o; o = JS_PrototypeOf(o)) {
        SetUnset(out);
        JS_Object_GetOwnProperty(o, out, name);
        if (Value_Kind(out) != VALUE_UNSET) return;
    }
    SetUnset(out);
}

void JS_Object_GetOwnPropertyRaw(ZqObjectBase* object, DynValue* out, const char* name) {
    bool saved = g_readRaw;
    g_readRaw = true;
    SetUnset(out);
    JS_Object_GetOwnProperty(object, out, name);
    g_readRaw = saved;
}

void JS_Object_GetPropertyRaw(ZqObjectBase* object, DynValue* out, const char* name) {
    bool saved = g_readRaw;
    g_readRaw = true;
    JS_Object_GetProperty(object, out, name);
    g_readRaw = saved;
}

void JS_Object_Get(ZqObjectBase* object, DynValue* out, const char* name) {
    JS_Object_GetProperty(object, out, name);
    if (IsAbsent(out) || !JS_IsAccessorValue(out)) return;
    DynValue accessor = *out;
    if (!PairSlotIsSet(&accessor, 0)) {
        Value_SetUndefined(out);
        return;
    }
    JS_CallGetter(object, out, &accessor);
}

// ---- writing ---------------------------------------------------------------------

bool JS_Object_CanPut(ZqObjectBase* object, const char* name) {
    DynValue own;
    JS_Object_GetOwnPropertyRaw(object, &own, name);
    if (IsAbsent(&own)) {
        if (JS_PrototypeOf(object)) {
            DynValue inherited;
            JS_Object_GetPropertyRaw(object, &inherited, name);
            if (!IsAbsent(&inherited)) {
                if (JS_IsAccessorValue(&inherited)) return PairSlotIsSet(&inherited, 1);
                return (inherited.flags & JS_PROP_WRITABLE) != 0;
            }
        }
        return object->IsExtensible();
    }
    if (JS_IsAccessorValue(&own)) return PairSlotIsSet(&own, 1);
    return (own.flags & JS_PROP_WRITABLE) != 0;
}

void JS_Object_Put(ZqObjectBase* object, DynValue* value, const char* name, bool throwFlag) {
    if (!object) return;
    if (!JS_Object_CanPut(object, name)) {
        if (throwFlag) JS_ThrowTypeError("NoMessage");
        return;
    }
    DynValue own;
    JS_Object_GetOwnPropertyRaw(object, &own, name);
    int result;
    if (IsAbsent(&own) || JS_IsAccessorValue(&own)) {
        DynValue found;
        JS_Object_GetPropertyRaw(object, &found, name);
        if (JS_IsAccessorValue(&found)) {
            JS_CallSetter(object, value, &found);
            return;
        }
        DynValue descriptor = *value;
        descriptor.flags = JS_PROP_ALL;
        result = JS_Object_DefineOwnProperty(object, name, &descriptor, throwFlag);
    } else {
        DynValue descriptor = *value;
        descriptor.flags = own.flags & JS_PROP_ALL;
        if (JS_Object_HasClass(object, "Arguments")) {
            JS_ArgumentsPut(object, &descriptor, name);
            return;
        }
        result = JS_Object_DefineOwnProperty(object, name, &descriptor, throwFlag);
    }
    if (result == JS_DEFINE_REFUSED_THROW) JS_ThrowTypeError("NoMessage");
}

int JS_Object_DefineOwnProperty(ZqObjectBase* object, const char* name, DynValue* descriptor, bool throwFlag) {
    bool found;
    void* hook = FindHook(object, JS_NAME_DEFINE_OWN_PROPERTY, &found);
    if (hook) return reinterpret_cast<JS_DefineOwnPropertyHook>(hook)(object, name, descriptor, throwFlag);
    return JS_DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
}

int JS_DefaultDefineOwnProperty(ZqObjectBase* object, const char* name, DynValue* descriptor, bool throwFlag) {
    if (!object) return JS_DEFINE_REFUSED;
    const int refuse = throwFlag ? JS_DEFINE_REFUSED_THROW : JS_DEFINE_REFUSED;

    DynValue current;
    JS_Object_GetOwnPropertyRaw(object, &current, name);
    if (IsAbsent(&current)) {
        // Only a new property asks about extensibility; an absent
        // "[[Extensible]]" refuses it.
        DynValue extensible;
        JS_Object_GetProperty(object, &extensible, JS_NAME_EXTENSIBLE.text);
        if (Value_Kind(&extensible) == VALUE_UNSET || !(extensible.real > 0.5)) return refuse;
        StoreDescriptor(object, name, descriptor);
        return JS_DEFINE_DONE;
    }
    if (Value_Kind(descriptor) == VALUE_UNSET) return JS_DEFINE_DONE;

    const uint32_t currentBits = current.flags & JS_PROP_ALL;
    const uint32_t newBits = descriptor->flags & JS_PROP_ALL;
    if (JS_SameValue(&current, descriptor) && currentBits == newBits) return JS_DEFINE_DONE;

    const bool configurable = (currentBits & JS_PROP_CONFIGURABLE) != 0;
    if (!configurable) {
        if (newBits & JS_PROP_CONFIGURABLE) return refuse;
        if ((newBits & JS_PROP_ENUMERABLE) && !(currentBits & JS_PROP_ENUMERABLE)) return refuse;
    }

    // An undefined value is data here: storing undefined over a data
    // property is an ordinary write, not a change of property type.
    const bool currentAccessor = JS_IsAccessorDescriptor(&current);
    const bool newAccessor = JS_IsAccessorDescriptor(descriptor);
    if (currentAccessor != newAccessor) {
        VMError("one of these is an accessor i guess??");
        if (!configurable) return refuse;
    } else if (currentAccessor) {
        VMError("these are both accessors i guess??");
    } else if (!configurable && !(currentBits & JS_PROP_WRITABLE)) {
        if ((newBits & JS_PROP_WRITABLE) || !JS_SameValue(&current, descriptor)) return refuse;
    }
    StoreDescriptor(object, name, descriptor);
    return JS_DEFINE_DONE;
}

// ---- deleting --------------------------------------------------------------------

void JS_Object_Delete(ZqObjectBase* object, DynValue* out, const char* name, bool strict) {
    bool found;
    void* hook = FindHook(object, JS_NAME_DELETE, &found);
    if (!hook) {
        SetBoolResult(out, false);
        return;
    }
    reinterpret_cast<JS_DeleteHook>(hook)(object, out, name, strict);
}

void JS_DefaultDelete(ZqObjectBase* object, DynValue* out, const char* name, bool strict) {
    SetBoolResult(out, false);
    if (!object) return;
    if (IsIndexName(name) && (JS_Object_HasClass(object, "Array") || JS_Object_HasClass(object, "Arguments"))) {
        SetBoolResult(out, DeleteElement(object, IndexValue(name)));
        return;
    }

    VariableListNode* node = object->named ? object->named->Find(name) : nullptr;
    DynValue* slot = nullptr;
    uint32_t flags;
    if (node) {
        flags = node->value.flags;
    } else {
        int32_t index = VariableSlotOf(object, name);
        DynValue peeked;
        if (index >= 0) peeked = JS_PeekSlot(object, index);
        if (index < 0 || Value_Kind(&peeked) == VALUE_UNSET) {
            SetBoolResult(out, true);
            return;
        }
        slot = object->GetSlotRefDirect(index);
        flags = slot->flags;
    }

    if (!(flags & JS_PROP_CONFIGURABLE)) {
        if (strict) JS_ThrowTypeError("Trying to delete a non-configurable variable in a strict mode script.");
        return;
    }
    if (node) {
        object->named->Remove(node);
    } else {
        Value_Release(slot);
        slot->kind = VALUE_UNSET;
    }
    SetBoolResult(out, true);
}
