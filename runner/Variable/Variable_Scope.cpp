// The scope-chain forms of variable access: the global instance and the
// objects its next-scope links lead to, searched by slot and then by name.
#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "Code/ValueArray.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_List.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

// Name kind of the variables the global scope chain holds.
constexpr int32_t SCOPE_NAME_KIND = -11;
// A property written for the first time: enumerable, configurable, writable.
constexpr uint32_t NEW_PROPERTY_FLAGS = JS_PROP_ALL;

void MakeUnset(DynValue* value) {
    Value_Release(value);
    value->i64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

// Where a chain holds a variable: the object, and its slot or list node.
struct Holding {
    ZqObjectBase* object = nullptr;
    DynValue* value = nullptr;
    VariableListNode* node = nullptr;  // null for a slot
};

Holding FindInChain(int32_t id, const char* name) {
    const int32_t n = id - VARIABLE_ID_USER_BASE;
    for (ZqObjectBase* object = GlobalInstance; object; object = object->NextScope) {
        if (DynValue* slot = Variable_PresentSlot(object, n)) return {object, slot, nullptr};
        VariableListNode* node = object->named ? object->named->Find(name) : nullptr;
        if (node && Value_Kind(&node->value) != VALUE_UNSET) return {object, &node->value, node};
    }
    return {};
}

}  // namespace

DynValue* Variable_PresentSlot(ZqObjectBase* object, int32_t n) {
    if (n < 0) return nullptr;
    DynValue* slot = nullptr;
    if (object->slot_map)
        slot = object->slot_map->Find(n);
    else if (object->slots && n < object->slot_count)
        slot = object->slots + n;
    return slot && Value_Kind(slot) != VALUE_UNSET ? slot : nullptr;
}

bool Variable_BuiltinFunctionValue(const char* name, DynValue* out) {
    int32_t id = -1;
    if (!name || !Code_Function_Find(name, &id)) return false;
    const BuiltinFunctionEntry* entry = Code_Function_Entry(id);
    if (!entry || !entry->function) return false;
    Value_Release(out);
    Value_SetNewObject(out);
    out->obj->AddPtrProperty(JS_NAME_CALL_CPP.text, reinterpret_cast<void*>(entry->function), 0);
    return true;
}

bool Variable_ScopeGet(int32_t id, int32_t arrayIndex, DynValue* out) {
    const char* name = Code_Variable_GetName(nullptr, SCOPE_NAME_KIND, id);
    Holding found = FindInChain(id, name);
    if (!found.value) return Variable_BuiltinFunctionValue(name, out);
    if (JS_IsAccessorValue(found.value)) {
        JS_CallGetter(found.object, out, found.value);
        return true;
    }
    return Variable_ReadSlot(out, found.value, arrayIndex);
}

void Variable_ScopeSet(int32_t id, int32_t arrayIndex, DynValue* value) {
    ZqObjectBase* head = GlobalInstance;
    if (!head) return;
    const char* name = Code_Variable_GetName(nullptr, SCOPE_NAME_KIND, id);
    Holding found = FindInChain(id, name);
    DynValue* target = found.value;
    if (!target) {
        // A variable beyond the head's slots becomes its named property, where
        // the search by name finds it again.
        const int32_t n = id - VARIABLE_ID_USER_BASE;
        const bool inSlots = head->slot_count > 0 && n >= 0 && (head->slot_map || n < head->slot_count);
        target = inSlots ? head->GetSlotRefDirect(n) : head->GetNamedRef(name);
    } else if (JS_IsAccessorValue(target)) {
        JS_CallSetter(found.object, value, target);
        return;
    }
    // A fresh named property reads as undefined, not unset: whether the chain
    // held the variable is what makes it new.
    const uint32_t flags = found.value ? target->flags : NEW_PROPERTY_FLAGS;
    Variable_WriteSlot(target, value, arrayIndex);
    // The property's attributes sit below an array owner's tag, which the
    // write may just have set.
    target->flags = (target->flags & ~ARRAY_OWNER_KEPT_FLAGS) | (flags & ARRAY_OWNER_KEPT_FLAGS);
}

bool Variable_ScopeDelete(int32_t id, int32_t) {
    Holding found = FindInChain(id, Code_Variable_GetName(nullptr, SCOPE_NAME_KIND, id));
    if (!found.value) return true;
    if (!(found.value->flags & JS_PROP_CONFIGURABLE)) return false;
    if (found.node)
        found.object->named->Remove(found.node);
    else
        MakeUnset(found.value);
    return true;
}
