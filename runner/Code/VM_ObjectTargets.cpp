#include "Code/VM_ObjectTargets.h"

#include <cstdio>
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/VM_Handlers.h"
#include "Code/ValueArray.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_List.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

namespace {

constexpr int32_t USER_BASE = VARIABLE_ID_USER_BASE;

void MakeUnset(DynValue* value) {
    value->i64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

void UnsetBecomesUndefined(DynValue* value) {
    if (Value_Kind(value) == VALUE_UNSET) Value_SetUndefined(value);
}

bool PopValue(uint8_t*& sp, VMExecContext* context, DynValue* out) {
    if (!VM_CanPop(context, sp, 16)) return false;
    std::memcpy(out, sp, 16);
    sp += 16;
    return true;
}

// The object's own value of the variable: its named property, else its slot.
void ReadOwn(ZqObjectBase* object, const char* name, int32_t id, int32_t index, DynValue* out) {
    VariableListNode* node = object->named ? object->named->Find(name) : nullptr;
    DynValue* held = node && Value_Kind(&node->value) != VALUE_UNSET ? &node->value
                                                                       : Variable_PresentSlot(object, id - USER_BASE);
    if (held) Variable_ReadSlot(out, held, index);
}

// The variable as the locals' scope chain holds it: a set slot, else a
// variable of the object's list.
struct LocalHolding {
    DynValue* slot = nullptr;
    CVariableList* list = nullptr;
};

LocalHolding FindLocal(ZqObjectBase* locals, int32_t id) {
    for (ZqObjectBase* object = locals; object; object = object->NextScope) {
        if (DynValue* slot = Variable_PresentSlot(object, id - USER_BASE)) return {slot, nullptr};
        if (object->named && object->named->HasId(id)) return {nullptr, object->named};
    }
    return {};
}

}  // namespace

bool VMObjectAccess::TakeOperands(uint8_t*& sp) {
    m_taken = true;
    MakeUnset(&m_object);
    MakeUnset(&m_key);
    Value_SetUndefined(&m_converted);
    if (m_target == TARGET_OBJECT) return PopValue(sp, m_context, &m_object);
    if (m_target == TARGET_OBJECT_KEY) return PopValue(sp, m_context, &m_object) && PopValue(sp, m_context, &m_key);
    return true;
}

void VMObjectAccess::ReleaseOperands() {
    Value_Release(&m_object);
    Value_Release(&m_key);
    Value_Release(&m_converted);
}

const char* VMObjectAccess::Name() const { return Code_Variable_GetName(m_context->Name(), m_target, m_id); }

ZqObjectBase* VMObjectAccess::Object(bool quiet) {
    switch (Value_Kind(&m_object)) {
    case VALUE_PTR:
        return static_cast<ZqObjectBase*>(m_object.ptr);
    case VALUE_OBJECT:
        return m_object.obj;
    default:
        break;
    }
    if (quiet) return nullptr;
    const uint32_t kind = Value_Kind(&m_object);
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        char text[VM_ERROR_MESSAGE_SIZE];
        std::snprintf(text, sizeof text, "Variable %s.%s(%d, %d) cannot be resolved.",
                      Variable_GetTargetName(m_target), Name(), m_id, m_index);
        if (kind == VALUE_UNDEFINED)
            JS_ThrowTypeError(text);
        else
            JS_ThrowReferenceError(text);
        return nullptr;
    }
    if (F_JS_ToObject(&m_converted, &m_object) != 0 || Value_Kind(&m_converted) != VALUE_OBJECT) {
        JS_ThrowTypeError("unable to convert to object");
        return nullptr;
    }
    return m_converted.obj;
}

DynValue* VMObjectAccess::ArgumentSlot() const {
    const int32_t levels = (m_id >> 8) & 0xFF;
    const int32_t slot = m_id & 0xFF;
    ZqObjectBase* scope = m_context->locals;
    for (int32_t i = 0; i < levels && scope; ++i) scope = scope->NextScope;
    const DynValue* arguments = scope ? Variable_PresentSlot(scope, 0) : nullptr;
    if (!arguments || Value_Kind(arguments) != VALUE_OBJECT || !arguments->obj) return nullptr;
    const DynValue* store = Variable_PresentSlot(arguments->obj, JS_SLOT_ELEMENTS);
    if (!store || Value_Kind(store) != VALUE_OBJECT || !store->obj || slot >= store->obj->slot_count) return nullptr;
    return store->obj->GetSlotRefDirect(slot);
}

bool VMObjectAccess::Read(DynValue* out) {
    switch (m_target) {
    case TARGET_OBJECT: {
        ZqObjectBase* object = Object(false);
        if (object) {
            const char* name = Name();
            for (ZqObjectBase* o = object; o && Value_Kind(out) == VALUE_UNSET; o = JS_Object_GetPrototype(o))
                ReadOwn(o, name, m_id, m_index, out);
            if (JS_IsAccessorValue(out)) {
                DynValue pair = *out;
                MakeUnset(out);
                JS_CallGetter(object, out, &pair);
                Value_Release(&pair);
            }
        }
        UnsetBecomesUndefined(out);
        return true;
    }
    case TARGET_OBJECT_KEY: {
        ZqObjectBase* object = Object(false);
        if (object && JS_Object_HasClass(object, "Array")) {
            DynValue holder = Value_Undefined();
            holder.obj = object;
            holder.kind = VALUE_OBJECT;
            JS_GetOwnPropertyByValue(&holder, &m_key, out);
        } else if (object) {
            DynValue text = Value_Undefined();
            if (F_JS_ToString(&text, &m_key) == 0) {
                DynValue raw;
                MakeUnset(&raw);
                JS_Object_Get(object, &raw, Value_GetStringText(&text));
                Value_Assign(out, &raw);
            }
            Value_Release(&text);
        }
        UnsetBecomesUndefined(out);
        return true;
    }
    case TARGET_GLOBAL_SCOPE:
        return Variable_ScopeGet(m_id, m_index, out);
    case TARGET_LOCAL_SCOPE: {
        LocalHolding held = FindLocal(m_context->locals, m_id);
        if (held.slot) return Variable_ReadSlot(out, held.slot, m_index);
        if (held.list) return held.list->GetById(m_id, m_index, out);
        return true;
    }
    default: {
        DynValue* slot = ArgumentSlot();
        return slot && Variable_ReadSlot(out, slot, m_index);
    }
    }
}

bool VMObjectAccess::Write(DynValue* value) {
    switch (m_target) {
    case TARGET_OBJECT: {
        ZqObjectBase* object = Object(true);
        if (!object) return true;
        const char* name = Name();
        DynValue* property = Variable_PresentSlot(object, m_id - USER_BASE);
        bool fresh = false;
        if (!property) {
            const VariableListNode* node = object->named ? object->named->Find(name) : nullptr;
            fresh = !node || Value_Kind(&node->value) == VALUE_UNSET;
            property = object->GetNamedRef(name);
            if (fresh) Value_Release(property);  // a new property starts undefined
        }
        if (JS_IsAccessorValue(property)) {
            JS_CallSetter(object, value, property);
            return true;
        }
        if (!JS_Object_CanPut(object, name)) return true;
        if (fresh) {
            if (object->IsExtensible()) {
                Variable_WriteSlot(property, value, m_index);
                property->flags = JS_PROP_ALL;
            } else {
                Value_SetUndefined(property);
            }
        } else if (property->flags & JS_PROP_WRITABLE) {
            const uint32_t flags = property->flags;
            Variable_WriteSlot(property, value, m_index);
            property->flags = flags;
        }
        return true;
    }
    case TARGET_OBJECT_KEY: {
        if (Value_Kind(&m_object) != VALUE_OBJECT || !m_object.obj) return true;
        DynValue text = Value_Undefined();
        if (F_JS_ToString(&text, &m_key) != 0)
            JS_ThrowTypeError("could not convert array-style access key to a string");
        else
            JS_Object_Put(m_object.obj, value, Value_GetStringText(&text), false);
        Value_Release(&text);
        return true;
    }
    case TARGET_GLOBAL_SCOPE:
        Variable_ScopeSet(m_id, m_index, value);
        return true;
    case TARGET_LOCAL_SCOPE: {
        ZqObjectBase* locals = m_context->locals;
        if (!locals) return false;
        LocalHolding held = FindLocal(locals, m_id);
        const int32_t n = m_id - USER_BASE;
        if (!held.slot && !held.list) {
            if (n >= 0 && (locals->slot_map || (locals->slots && n < locals->slot_count)))
                held.slot = locals->GetSlotRefDirect(n);
            else
                held.list = locals->named ? locals->named : (locals->named = new CVariableList());
        }
        if (held.slot)
            Variable_WriteSlot(held.slot, value, m_index);
        else
            held.list->SetById(m_id, m_index, value);
        return true;
    }
    default: {
        DynValue* slot = ArgumentSlot();
        if (slot)
            Variable_WriteSlot(slot, value, m_index);
        else
            VM_Error(m_context, "Unable to find any instance for argument scope '%d / %d'", m_id & 0xFF,
                     (m_id >> 8) & 0xFF);
        return true;
    }
    }
}

DynValue VMObjectAccess::Delete() {
    DynValue result = Value_Undefined();
    Value_SetBool(&result, false);
    const bool objectTarget = m_target == TARGET_OBJECT || m_target == TARGET_OBJECT_KEY;
    if (objectTarget && Value_Kind(&m_object) == VALUE_UNSET) {
        JS_ThrowReferenceError("Cannot find variable to delete");
        return result;
    }
    if (!m_context->locals) {
        if (m_target == TARGET_OBJECT) Value_SetReal(&result, 0.0);
        return result;
    }
    switch (m_target) {
    case TARGET_OBJECT:
    case TARGET_OBJECT_KEY: {
        ZqObjectBase* object = Object(true);
        if (!object) {
            if (m_target == TARGET_OBJECT) Value_SetReal(&result, 0.0);
            return result;
        }
        if (m_target == TARGET_OBJECT) {
            JS_Object_Delete(object, &result, Name(), false);
            return result;
        }
        DynValue text = Value_Undefined();
        if (F_JS_ToString(&text, &m_key) == 0) JS_Object_Delete(object, &result, Value_GetStringText(&text), false);
        Value_Release(&text);
        return result;
    }
    case TARGET_GLOBAL_SCOPE:
        Value_SetBool(&result, Variable_ScopeDelete(m_id, m_index));
        return result;
    case TARGET_LOCAL_SCOPE: {
        LocalHolding held = FindLocal(m_context->locals, m_id);
        if (held.slot) {
            const bool configurable = (held.slot->flags & JS_PROP_CONFIGURABLE) != 0;
            if (configurable) Value_Release(held.slot);
            Value_SetBool(&result, configurable);
        } else if (held.list) {
            Value_SetBool(&result, Value_Kind(&held.list->FindById(m_id)->value) == VALUE_UNDEFINED);
        }
        return result;
    }
    default:
        return result;
    }
}

void VM_DeclareVariable(VMExecContext* context, int32_t target, int32_t id) {
    ZqObjectBase* locals = context->locals;
    const int32_t n = id - USER_BASE;
    if (target != TARGET_LOCAL_SCOPE || !locals || n <= 0) return;
    if (locals->slots && !locals->slot_map && n < locals->slot_count) {
        Value_Release(locals->slots + n);
        return;
    }
    if (!locals->named) locals->named = new CVariableList();
    const DynValue undefined = Value_Undefined();
    locals->named->SetById(id, ARRAY_INDEX_NONE, &undefined);
}
