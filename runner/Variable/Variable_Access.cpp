#include "Variable/Variable_Access.h"

#include "Buffer/IBuffer.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Serialise.h"
#include "Code/Code_Variable.h"
#include "Code/Code_With.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Variable/Variable_BuiltIn.h"
#include "Variable/Variable_List.h"

bool g_VariableNotFound = false;

namespace {

constexpr const char* TAG_CODE_VARIABLE = "Files/Code/Code_Variable";
constexpr const char* UNKNOWN_OBJECT = "<unknown_object>";
// A global slot written for the first time: enumerable, configurable, writable.
constexpr uint32_t NEW_GLOBAL_FLAGS = 7;

constinit uint8_t* g_globalDefined = nullptr;
constinit int32_t g_globalDefinedLength = 0;

bool IsUsable(const CInstance* instance) { return !instance->marked && !instance->deactivated; }

bool IsObjectTarget(int32_t target) { return target >= 0 && target < TARGET_INSTANCE_ID_BASE; }

// The instance of that id unless it is marked; deactivated instances count.
CInstance* InstanceById(int32_t id) {
    CInstance* instance = Instance_FindById(id);
    return instance && !instance->marked ? instance : nullptr;
}

CInstance* FirstUsableInRoom() {
    if (!Run_CurrentRoom) return nullptr;
    for (CInstance* instance = Run_CurrentRoom->active.first; instance; instance = instance->next)
        if (IsUsable(instance)) return instance;
    return nullptr;
}

// Calls visit(instance) for every usable instance of the room; visit answers
// whether to go on.
template <typename Visit>
void ForEachUsableInRoom(Visit visit) {
    if (!Run_CurrentRoom) return;
    for (CInstance* instance = Run_CurrentRoom->active.first; instance; instance = instance->next)
        if (IsUsable(instance) && !visit(instance)) return;
}

template <typename Visit>
void ForEachUsableOfObject(const CObject* object, Visit visit) {
    if (!object) return;
    for (const ObjectInstanceNode* node = object->all_instances.head; node && node->instance; node = node->next)
        if (IsUsable(node->instance) && !visit(node->instance)) return;
}

template <typename Match, typename Visit>
void ForEachUsablePending(const InstanceList& pending, Match match, Visit visit) {
    for (int32_t i = 0; i < pending.count; ++i) {
        CInstance* instance = pending.items[i];
        if (IsUsable(instance) && match(instance) && !visit(instance)) return;
    }
}

// Pending instances of the by-id forms: of the target object or a descendant.
auto OfObjectOrDescendant(int32_t target) {
    return [target](const CInstance* instance) {
        if (instance->object_index == target) return true;
        const CObject* object = Object_FindByIndex(instance->object_index);
        return object && object->IsDescendantOf(target);
    };
}

// Pending instances of the slot forms: of the target object exactly.
auto OfObjectExactly(int32_t target) {
    return [target](const CInstance* instance) { return instance->object_index == target; };
}

// The first usable instance of an object's target: its list, then the
// changed-object list, then the changed-activation list.
template <typename Match>
CInstance* FirstOfObjectTarget(int32_t target, Match match) {
    CInstance* found = nullptr;
    auto take = [&found](CInstance* instance) {
        found = instance;
        return false;
    };
    ForEachUsableOfObject(Object_FindByIndex(target), take);
    if (!found) ForEachUsablePending(ObjectChangedList, match, take);
    if (!found) ForEachUsablePending(ActivationChangedList, match, take);
    return found;
}

// The instance a by-id read of the target uses, or null.
CInstance* FirstForTarget(int32_t target) {
    if (target == TARGET_ALL) return FirstUsableInRoom();
    if (target >= TARGET_INSTANCE_ID_BASE) return InstanceById(target);
    if (target >= 0) return FirstOfObjectTarget(target, OfObjectOrDescendant(target));
    return nullptr;
}

bool ReadSlotOf(CInstance* instance, int32_t slot, int32_t arrayIndex, DynValue* out) {
    return Variable_ReadSlot(out, instance->GetSlotRefDirect(slot), arrayIndex);
}

int32_t GameGlobalSlotCount() { return g_CompiledGameLink ? g_CompiledGameLink->globalSlots : 0; }

int64_t BytesLeft(const IBuffer* buffer) {
    return buffer->kind == buffer_wrap ? buffer->size : int64_t(buffer->size) - buffer->GetPosition();
}

void WriteNumber(IBuffer* buffer, int32_t n) {
    DynValue v = Value_Real(double(n));
    buffer->Write(buffer_s32, &v);
}

bool ReadNumber(IBuffer* buffer, int32_t* out) {
    DynValue v = Value_Real(0.0);
    int result = buffer->Read(buffer_s32, &v);
    bool ok = result == BUFFER_OK && Value_Kind(&v) == VALUE_REAL;
    if (ok) *out = Real_ToInt32(v.real);
    Value_Release(&v);
    return ok;
}

bool ReportDamagedGlobals() {
    VMError("Load game failed: the saved global variables are damaged");
    return false;
}

}  // namespace

// ---- one instance ------------------------------------------------------------------------

bool Variable_GetById(CInstance* instance, int32_t id, int32_t arrayIndex, DynValue* out) {
    if (id < VARIABLE_ID_USER_BASE) return Variable_BuiltIn_Get(id, instance, arrayIndex, out);
    if (!instance) return false;
    if (instance->slot_count == 0 && instance->named) return instance->named->GetById(id, arrayIndex, out);
    return ReadSlotOf(instance, id - VARIABLE_ID_USER_BASE, arrayIndex, out);
}

bool Variable_SetById(CInstance* instance, int32_t id, int32_t arrayIndex, DynValue* value) {
    if (id < VARIABLE_ID_USER_BASE) return Variable_BuiltIn_Set(id, instance, arrayIndex, value);
    if (!instance) return false;
    if (instance->slot_count == 0 && instance->named)
        instance->named->SetById(id, arrayIndex, value);
    else
        Variable_WriteSlot(instance->GetSlotRefDirect(id - VARIABLE_ID_USER_BASE), value, arrayIndex);
    return true;
}

// ---- globals --------------------------------------------------------------------------------

bool Variable_GetGlobalById(int32_t id, int32_t arrayIndex, DynValue* out) {
    ZqObjectBase* globals = GlobalInstance;
    if (!globals || id < VARIABLE_ID_USER_BASE) return false;
    if (globals->slot_count == 0 && globals->named) return globals->named->GetById(id, arrayIndex, out);
    bool result = Variable_ReadSlot(out, globals->GetSlotRefDirect(id - VARIABLE_ID_USER_BASE), arrayIndex);
    if (Value_Kind(out) == VALUE_UNSET && globals->named) {
        const char* name = Code_Variable_GetName(nullptr, VARIABLE_KIND_GLOBAL, id);
        if (VariableListNode* node = globals->named->Find(name)) {
            Value_Assign(out, &node->value);
            return true;
        }
        if (Variable_BuiltinFunctionValue(name, out)) return true;
    }
    return result;
}

void Variable_SetGlobalById(int32_t id, int32_t arrayIndex, DynValue* value) {
    ZqObjectBase* globals = GlobalInstance;
    if (!globals || id < VARIABLE_ID_USER_BASE) return;
    if (globals->slot_count == 0 && globals->named) {
        globals->named->SetById(id, arrayIndex, value);
        return;
    }
    DynValue* slot = globals->GetSlotRefDirect(id - VARIABLE_ID_USER_BASE);
    uint32_t flags = Value_Kind(slot) == VALUE_UNSET ? NEW_GLOBAL_FLAGS : slot->flags;
    Variable_WriteSlot(slot, value, arrayIndex);
    slot->flags = flags;
}

// ---- targets ----------------------------------------------------------------------------------

bool Variable_GetTargetById(int32_t target, int32_t id, int32_t arrayIndex, DynValue* out) {
    g_VariableNotFound = false;
    CInstance* instance = FirstForTarget(target);
    if (!instance) {
        g_VariableNotFound = true;
        return false;
    }
    return Variable_GetById(instance, id, arrayIndex, out);
}

bool Variable_SetTargetById(int32_t target, int32_t id, int32_t arrayIndex, DynValue* value) {
    if (target < 0 && target != TARGET_ALL) return false;
    bool result = false;
    bool wrote = false;
    auto write = [&](CInstance* instance) {
        result = Variable_SetById(instance, id, arrayIndex, value);
        wrote = true;
        return true;
    };
    if (target == TARGET_ALL) {
        ForEachUsableInRoom(write);
    } else if (target >= TARGET_INSTANCE_ID_BASE) {
        if (CInstance* instance = InstanceById(target)) write(instance);
    } else {
        ForEachUsableOfObject(Object_FindByIndex(target), write);
        ForEachUsablePending(ObjectChangedList, OfObjectOrDescendant(target), write);
        ForEachUsablePending(ActivationChangedList, OfObjectOrDescendant(target), write);
    }
    if (!wrote) {
        if (IsObjectTarget(target) && Object_Exists(target))
            VMError("Unable to find any instance for object index '%d' name '%s'", target, Object_GetName(target));
        else
            VMError("Unable to find any instance for object index '%d'", target);
    }
    return result;
}

bool Variable_GetObjectSlot(int32_t objectIndex, int32_t slot, int32_t arrayIndex, DynValue* out) {
    CInstance* instance = FirstOfObjectTarget(objectIndex, OfObjectExactly(objectIndex));
    return instance && ReadSlotOf(instance, slot, arrayIndex, out);
}

bool Variable_GetInstanceSlot(int32_t instanceId, int32_t slot, int32_t arrayIndex, DynValue* out) {
    CInstance* instance = InstanceById(instanceId);
    return instance && ReadSlotOf(instance, slot, arrayIndex, out);
}

bool Variable_GetTargetSlot(int32_t target, int32_t slot, int32_t arrayIndex, DynValue* out) {
    if (target == TARGET_ALL) {
        CInstance* instance = FirstUsableInRoom();
        return instance && ReadSlotOf(instance, slot, arrayIndex, out);
    }
    if (target >= TARGET_INSTANCE_ID_BASE) return Variable_GetInstanceSlot(target, slot, arrayIndex, out);
    if (target >= 0) return Variable_GetObjectSlot(target, slot, arrayIndex, out);
    return false;
}

bool Variable_SetTargetSlot(int32_t target, int32_t slot, int32_t arrayIndex, DynValue* value) {
    if (target < TARGET_ALL) return false;
    auto write = [&](CInstance* instance) {
        Variable_WriteSlot(instance->GetSlotRefDirect(slot), value, arrayIndex);
        return true;
    };
    if (target == TARGET_ALL) {
        ForEachUsableInRoom(write);
    } else if (target >= TARGET_INSTANCE_ID_BASE) {
        if (CInstance* instance = InstanceById(target)) write(instance);
    } else if (target >= 0) {
        ForEachUsableOfObject(Object_FindByIndex(target), write);
        ForEachUsablePending(ObjectChangedList, OfObjectExactly(target), write);
    } else {
        return false;
    }
    return true;
}

const char* Variable_GetTargetName(int32_t target) {
    if (target == TARGET_ALL) {
        if (CInstance* instance = FirstUsableInRoom()) return Object_GetName(instance->object_index);
        g_VariableNotFound = true;
        return UNKNOWN_OBJECT;
    }
    if (target >= TARGET_INSTANCE_ID_BASE) {
        CInstance* instance = InstanceById(target);
        return instance ? Object_GetName(instance->object_index) : UNKNOWN_OBJECT;
    }
    if (target >= 0) return Object_GetName(target);
    return UNKNOWN_OBJECT;
}

// ---- global-defined flags ---------------------------------------------------------------------------

void Variable_InitGlobalFlags() {
    Variable_FreeGlobalFlags();
    g_globalDefined = static_cast<uint8_t*>(MemoryManager_Alloc(GLOBAL_FLAG_COUNT, TAG_CODE_VARIABLE, __LINE__, true));
    g_globalDefinedLength = GLOBAL_FLAG_COUNT;
}

void Variable_FreeGlobalFlags() {
    MemoryManager_Free(g_globalDefined);
    g_globalDefined = nullptr;
    g_globalDefinedLength = 0;
}

bool Variable_IsGlobalDefined(int32_t id) {
    int64_t n = int64_t(id) - VARIABLE_ID_USER_BASE;
    return n >= 0 && n < g_globalDefinedLength && g_globalDefined[n] != 0;
}

// ---- saved games ----------------------------------------------------------------------------------------

void Variable_SaveGlobals(IBuffer* buffer) {
    int32_t count = GlobalInstance ? GameGlobalSlotCount() : 0;
    WriteNumber(buffer, count);
    for (int32_t i = 0; i < count; ++i) Value_Serialise(GlobalInstance->GetSlotRefDirect(i), buffer);
    WriteNumber(buffer, g_globalDefinedLength);
    for (int32_t i = 0; i < g_globalDefinedLength; ++i) WriteNumber(buffer, g_globalDefined[i] ? 1 : 0);
}

bool Variable_LoadGlobals(IBuffer* buffer) {
    int32_t count;
    if (!ReadNumber(buffer, &count)) return ReportDamagedGlobals();
    int32_t expected = GlobalInstance ? GameGlobalSlotCount() : 0;
    if (count != expected) {
        VMError("Save game format has changed");
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        DynValue* slot = GlobalInstance->GetSlotRefDirect(i);
        Value_Release(slot);
        if (!Value_Deserialise(slot, buffer)) return ReportDamagedGlobals();
    }

    int32_t length;
    if (!ReadNumber(buffer, &length)) return ReportDamagedGlobals();
    // Every flag takes a 32-bit number: a length the data cannot hold is
    // damage, found before it sizes the table.
    if (length < 0 || length > BytesLeft(buffer) / 4) return ReportDamagedGlobals();
    uint8_t* flags = nullptr;
    if (length > 0) {
        flags = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(length), TAG_CODE_VARIABLE, __LINE__, true));
        for (int32_t i = 0; i < length; ++i) {
            int32_t flag;
            if (!ReadNumber(buffer, &flag)) {
                MemoryManager_Free(flags);
                return ReportDamagedGlobals();
            }
            flags[i] = flag != 0 ? 1 : 0;
        }
    }
    Variable_FreeGlobalFlags();
    g_globalDefined = flags;
    g_globalDefinedLength = length;
    return true;
}
