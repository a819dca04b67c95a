// Moving values between the value stack and variables: constants, variables
// of every target, built-in variables, the fast local and global forms, the
// store, and duplication.
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/Code_With.h"
#include "Code/VM_Handlers.h"
#include "Code/VM_ObjectTargets.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Exception.h"

namespace {

constexpr uint32_t REF_NO_INDEX = 0x80000000u;
constexpr uint32_t REF_INSTANCE_ID = 0x40000000u;
constexpr uint32_t REF_TARGET_IN_WORD = 0x20000000u;
constexpr uint32_t REF_CLEAR_CONFIGURABLE = 0x10000000u;
constexpr uint32_t REF_ID_MASK = 0x0FFFFFFFu;
constexpr int32_t USER_BASE = 100000;
constexpr int32_t TARGET_LOCAL_OR_SELF = -8;
constexpr int32_t TARGET_UNSET = -14;

struct Reference {
    int32_t id;
    int32_t index;
    int32_t target;
};

// Decodes a reference, taking the array index and the target from the
// stack when the operand says they lie there.
bool DecodeReference(uint32_t word, uint32_t ref, uint8_t*& sp, VMExecContext* context, Reference* out) {
    out->id = int32_t(ref & REF_ID_MASK);
    out->index = ARRAY_INDEX_NONE;
    if (!(ref & REF_NO_INDEX)) {
        if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return false;
        out->index = VM_Read<int32_t>(sp);
        sp += VM_SMALL_ITEM;
    }
    if (ref & REF_TARGET_IN_WORD) {
        out->target = VM_Imm(word) + ((ref & REF_INSTANCE_ID) ? USER_BASE : 0);
    } else {
        if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return false;
        out->target = VM_Read<int32_t>(sp);
        sp += VM_SMALL_ITEM;
    }
    return true;
}

const char* NameOf(VMExecContext* context, int32_t target, int32_t id) {
    return Code_Variable_GetName(context->Name(), target, id);
}

// The local slot of a user id; null (with the error raised) for an id
// outside the locals object's flat slots.
DynValue* LocalSlot(VMExecContext* context, int32_t id) {
    ZqObjectBase* locals = context->locals;
    int32_t n = id - USER_BASE;
    if (!locals || n < 0 || (locals->slots && !locals->slot_map && n >= locals->slot_count)) {
        VM_Error(context, "local variable %s(%d, %d) is out of range", NameOf(context, TARGET_LOCAL, id), id, n);
        return nullptr;
    }
    return locals->GetSlotRefDirect(n);
}

DynValue* GlobalSlot(VMExecContext* context, int32_t id) {
    ZqObjectBase* globals = GlobalInstance;
    int32_t n = id - USER_BASE;
    if (!globals || n < 0 || (globals->slots && !globals->slot_map && n >= globals->slot_count)) {
        VM_Error(context, "global variable %s(%d, %d) is out of range", NameOf(context, TARGET_GLOBAL, id), id, n);
        return nullptr;
    }
    return globals->GetSlotRefDirect(n);
}

int32_t TargetForReport(VMExecContext* context, int32_t target) {
    if (target == TARGET_SELF && context->self) return context->self->id;
    return target;
}

bool ReadVariable(VMExecContext* context, const Reference& r, DynValue* out) {
    switch (r.target) {
    case TARGET_SELF:
        return Variable_GetById(context->self, r.id, r.index, out);
    case TARGET_OTHER:
        return Variable_GetById(context->other, r.id, r.index, out);
    case TARGET_GLOBAL:
        return Variable_GetGlobalById(r.id, r.index, out);
    case TARGET_BUILTIN:
        if (Variable_IsGlobalDefined(r.id)) return Variable_GetGlobalById(r.id, r.index, out);
        return Variable_GetById(context->self, r.id, r.index, out);
    case TARGET_LOCAL: {
        DynValue* slot = LocalSlot(context, r.id);
        return slot && Variable_ReadSlot(out, slot, r.index);
    }
    case TARGET_LOCAL_OR_SELF:
        if (context->locals && r.id >= USER_BASE) {
            DynValue* slot = LocalSlot(context, r.id);
            if (slot && Value_Kind(slot) != VALUE_UNSET && Variable_ReadSlot(out, slot, r.index)) return true;
        }
        return Variable_GetById(context->self, r.id, r.index, out);
    case TARGET_NOONE:
        g_VariableNotFound = true;
        return false;
    case TARGET_UNSET:
        return true;
    default:
        if (r.target >= 0 || r.target == TARGET_ALL) return Variable_GetTargetById(r.target, r.id, r.index, out);
        return false;
    }
}

bool WriteVariable(VMExecContext* context, const Reference& r, DynValue* value) {
    switch (r.target) {
    case TARGET_SELF:
        return Variable_SetById(context->self, r.id, r.index, value);
    case TARGET_OTHER:
        return Variable_SetById(context->other, r.id, r.index, value);
    case TARGET_GLOBAL:
        Variable_SetGlobalById(r.id, r.index, value);
        return true;
    case TARGET_BUILTIN:
    case TARGET_LOCAL_OR_SELF:
        if (Variable_IsGlobalDefined(r.id)) {
            Variable_SetGlobalById(r.id, r.index, value);
            return true;
        }
        return Variable_SetById(context->self, r.id, r.index, value);
    case TARGET_LOCAL: {
        DynValue* slot = LocalSlot(context, r.id);
        if (!slot) return true;
        Variable_WriteSlot(slot, value, r.index);
        return true;
    }
    default:
        return Variable_SetTargetById(r.target, r.id, r.index, value);
    }
}

bool TargetWritable(int32_t target) {
    return target >= 0 || target == TARGET_SELF || target == TARGET_OTHER || target == TARGET_GLOBAL ||
           target == TARGET_BUILTIN || target == TARGET_LOCAL || target == TARGET_LOCAL_OR_SELF ||
           VM_IsObjectTarget(target);
}

void PushConstantString(uint8_t*& sp, const char* text) {
    sp -= sizeof(ValueString*);
    VM_Write<ValueString*>(sp, text ? ValueString_New(text) : nullptr);
}

// The value a store takes from a typed item; false for a type no store takes.
bool StoredValue(uint32_t type, uint8_t*& sp, VMExecContext* context, DynValue* value, bool int64Stays) {
    int32_t size = VM_TypeSize(type);
    if (type > VM_TYPE_STRING || type == VM_TYPE_FLOAT || !VM_CanPop(context, sp, size)) return false;
    switch (type) {
    case VM_TYPE_DOUBLE:
        Value_SetReal(value, VM_Read<double>(sp));
        break;
    case VM_TYPE_INT32:
        Value_SetReal(value, VM_Read<int32_t>(sp));
        break;
    case VM_TYPE_INT64:
        if (int64Stays) Value_SetInt64(value, VM_Read<int64_t>(sp));
        else Value_SetReal(value, double(VM_Read<int64_t>(sp)));
        break;
    case VM_TYPE_BOOL:
        value->real = VM_Read<int32_t>(sp) != 0 ? 1.0 : 0.0;
        value->flags = 0;
        value->kind = VALUE_BOOL;
        break;
    case VM_TYPE_VALUE:
        std::memcpy(value, sp, 16);
        break;
    case VM_TYPE_STRING:
        value->str = VM_Read<ValueString*>(sp);
        value->flags = 0;
        value->kind = VALUE_STRING;
        break;
    default:
        return false;
    }
    sp += size;
    return true;
}

uint8_t* Move(uint32_t word, uint8_t* sp, VMExecContext* context) {
    int32_t s = VM_TypeSize(VM_T2(word));
    int32_t d = int32_t(int8_t(word & 0xFF)) * 4;
    int32_t step = int32_t(int8_t(VM_Mode(word))) * 4;
    if (d < 0 || !VM_CanPop(context, sp, s + d) || (step > 0 && !VM_CanPop(context, sp, step))) return sp;
    uint8_t aside[16];
    std::memcpy(aside, sp, size_t(s));
    std::memmove(sp, sp + s, size_t(d));
    std::memcpy(sp + d, aside, size_t(s));
    return sp + step;
}

uint8_t* PushResult(uint8_t* sp, const DynValue& result) {
    sp -= 16;
    std::memcpy(sp, &result, 16);
    return sp;
}

uint8_t* PushDeleted(uint8_t* sp, VMObjectAccess& access) {
    DynValue result = access.Delete();
    return JS_ExceptionPending ? sp : PushResult(sp, result);
}

uint8_t* PushDelete(uint8_t* sp, VMExecContext* context, const Reference& r) {
    bool deleted = false;
    if (r.target == TARGET_LOCAL && context->locals && context->locals->slots) {
        DynValue* slot = LocalSlot(context, r.id);
        deleted = slot && Value_Kind(slot) == VALUE_UNDEFINED;
    }
    DynValue result = Value_Undefined();
    Value_SetBool(&result, deleted);
    return PushResult(sp, result);
}

}  // namespace

VM_HANDLER(DoPushI) {
    (void)operand;
    (void)context;
    sp -= VM_SMALL_ITEM;
    VM_Write<int32_t>(sp, VM_Imm(word));
    return sp;
}

VM_HANDLER(Push) {
    switch (VM_T1(word)) {
    case VM_TYPE_DOUBLE:
    case VM_TYPE_INT64:
        sp -= 8;
        std::memcpy(sp, operand, 8);
        return sp;
    case VM_TYPE_FLOAT:
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        sp -= VM_SMALL_ITEM;
        std::memcpy(sp, operand, 4);
        return sp;
    case VM_TYPE_ERROR:
        sp -= VM_SMALL_ITEM;
        VM_Write<int32_t>(sp, VM_Imm(word));
        return sp;
    case VM_TYPE_STRING:
        PushConstantString(sp, g_VMStringText ? g_VMStringText(VM_Read<uint32_t>(operand)) : nullptr);
        return sp;
    case VM_TYPE_DEBUG_STRING:
        PushConstantString(sp, g_VMDebugStringText ? g_VMDebugStringText(VM_Read<uint32_t>(operand)) : nullptr);
        return sp;
    case VM_TYPE_VALUE:
        break;
    default:
        return sp;
    }
    Reference r{-1, ARRAY_INDEX_NONE, VM_Imm(word)};
    if ((word & VM_OPERAND_FLAG) && !DecodeReference(word, VM_Read<uint32_t>(operand), sp, context, &r)) return sp;
    VMObjectAccess access(context, r.target, r.id, r.index);
    if (!access.PopOperands(sp)) return sp;
    sp -= 16;
    auto* result = reinterpret_cast<DynValue*>(sp);
    result->i64 = 0;
    result->flags = 0;
    result->kind = VALUE_UNSET;
    g_VariableNotFound = false;
    bool ok = VM_IsObjectTarget(r.target) ? access.Read(result) : ReadVariable(context, r, result);
    if (JS_ExceptionPending) return sp;
    if (!ok) {
        Value_SetReal(result, 0.0);
        if (g_VariableNotFound || r.target == TARGET_NOONE)
            VM_Error(context, "Unable to find any instance for object index '%d' name '%s'", r.target,
                     Variable_GetTargetName(r.target));
        else
            VM_Error(context, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", TargetForReport(context, r.target),
                     NameOf(context, r.target, r.id), r.id, r.index);
        return sp;
    }
    if (Value_Kind(result) == VALUE_UNSET && r.target != TARGET_UNSET && !g_ObjectLayerEnabled)
        VM_Error(context, "Variable %s.%s(%d, %d) not set before reading it.",
                 Variable_GetTargetName(TargetForReport(context, r.target)), NameOf(context, r.target, r.id), r.id,
                 r.index);
    return sp;
}

VM_HANDLER(DoPushBuiltin) {
    (void)word;
    int32_t index = int32_t(VM_Read<uint32_t>(operand) & REF_ID_MASK);
    sp -= 16;
    auto* slot = reinterpret_cast<DynValue*>(sp);
    std::memset(slot, 0, 16);
    if (index >= g_BuiltinVariableCount) {
        VM_Error(context, "DoPushBuiltin :: variable index is out of range %d max is %d", index,
                 g_BuiltinVariableCount);
        return sp;
    }
    g_BuiltinVariables[index].getter(nullptr, ARRAY_INDEX_NONE, slot);
    return sp;
}

namespace {

uint8_t* PushSlotCopy(uint8_t* sp, DynValue* slot) {
    sp -= 16;
    auto* value = reinterpret_cast<DynValue*>(sp);
    value->flags = slot->flags;
    value->kind = slot->kind;
    switch (Value_Kind(slot)) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT64:
    case VALUE_INT32:
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_ITERATOR:
        value->i64 = slot->i64;
        break;
    case VALUE_STRING:
        value->str = slot->str;
        if (value->str) ++value->str->refCount;
        break;
    case VALUE_ARRAY:
        value->arr = slot->arr;
        if (value->arr) Value_TakeArrayShare(value, value->arr);
        break;
    default:
        value->i64 = 0;
        break;
    }
    return sp;
}

}  // namespace

VM_HANDLER(DoPushLocal) {
    (void)word;
    int32_t id = int32_t(VM_Read<uint32_t>(operand) & REF_ID_MASK);
    // A real in a flat slot: copied as it is.
    if (ZqObjectBase* locals = context->locals; locals && !locals->slot_map && locals->slots) {
        uint32_t n = uint32_t(id - USER_BASE);
        if (n < uint32_t(locals->slot_count) && Value_Kind(&locals->slots[n]) == VALUE_REAL) {
            sp -= 16;
            std::memcpy(sp, &locals->slots[n], 16);
            return sp;
        }
    }
    DynValue* slot = LocalSlot(context, id);
    if (!slot) return sp;
    sp = PushSlotCopy(sp, slot);
    if (Value_Kind(slot) == VALUE_UNSET)
        VM_Error(context, "local variable %s(%d, %d) not set before reading it.", NameOf(context, TARGET_LOCAL, id),
                 id, ARRAY_INDEX_NONE);
    return sp;
}

VM_HANDLER(DoPushGlobal) {
    (void)word;
    int32_t id = int32_t(VM_Read<uint32_t>(operand) & REF_ID_MASK);
    DynValue* slot = GlobalSlot(context, id);
    if (!slot) return sp;
    sp = PushSlotCopy(sp, slot);
    if (Value_Kind(slot) == VALUE_UNSET)
        VM_Error(context, "global variable %s(%d, %d) not set before reading it.", NameOf(context, TARGET_GLOBAL, id),
                 id, ARRAY_INDEX_NONE);
    return sp;
}

VM_HANDLER(DoPopLocalFast) {
    uint32_t ref = VM_Read<uint32_t>(operand);
    (void)word;
    // A value with nothing to share into a flat slot with nothing to release.
    if ((ref & (REF_NO_INDEX | REF_TARGET_IN_WORD)) == (REF_NO_INDEX | REF_TARGET_IN_WORD) && sp + 16 <= context->floor) {
        ZqObjectBase* locals = context->locals;
        uint32_t n = uint32_t(int32_t(ref & REF_ID_MASK) - USER_BASE);
        auto* value = reinterpret_cast<DynValue*>(sp);
        if (locals && !locals->slot_map && locals->slots && n < uint32_t(locals->slot_count) &&
            !Value_NeedsRelease(&locals->slots[n]) && !Value_NeedsRelease(value)) {
            Value_CopyConstruct(&locals->slots[n], value);
            return sp + 16;
        }
    }
    int32_t index = ARRAY_INDEX_NONE;
    int32_t need = 16 + (ref & REF_NO_INDEX ? 0 : VM_SMALL_ITEM) + (ref & REF_TARGET_IN_WORD ? 0 : VM_SMALL_ITEM);
    if (!VM_CanPop(context, sp, need)) return sp;
    if (!(ref & REF_NO_INDEX)) {
        index = VM_Read<int32_t>(sp);
        sp += VM_SMALL_ITEM;
    }
    if (!(ref & REF_TARGET_IN_WORD)) sp += VM_SMALL_ITEM;
    auto* value = reinterpret_cast<DynValue*>(sp);
    if (DynValue* slot = LocalSlot(context, int32_t(ref & REF_ID_MASK))) Variable_WriteSlot(slot, value, index);
    Value_Release(value);
    return sp + 16;
}

VM_HANDLER(Pop) {
    uint32_t t1 = VM_T1(word);
    if (t1 == VM_TYPE_ERROR) return Move(word, sp, context);
    if (t1 != VM_TYPE_INT32 && t1 != VM_TYPE_VALUE) {
        VM_Error(context, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    DynValue value = Value_Undefined();
    bool haveValue = false;
    if (t1 == VM_TYPE_INT32) {
        if (!StoredValue(VM_T2(word), sp, context, &value, false)) {
            if (!context->stopped) VM_Error(context, "Pop :: Execution Engine");
            return sp;
        }
        haveValue = true;
    }
    uint32_t ref = (word & VM_OPERAND_FLAG) ? VM_Read<uint32_t>(operand) : (REF_NO_INDEX | REF_TARGET_IN_WORD | REF_ID_MASK);
    Reference r{-1, ARRAY_INDEX_NONE, VM_Imm(word)};
    if (!DecodeReference(word, ref, sp, context, &r)) {
        Value_Release(&value);
        return sp;
    }
    if (!(word & VM_OPERAND_FLAG)) r.id = -1;
    VMObjectAccess access(context, r.target, r.id, r.index);
    if (!access.PopOperands(sp)) {
        Value_Release(&value);
        return sp;
    }
    if (!haveValue) {
        uint32_t t2 = VM_T2(word);
        if (t2 == 8) return VM_IsObjectTarget(r.target) ? PushDeleted(sp, access) : PushDelete(sp, context, r);
        if (t2 == 9) {
            VM_DeclareVariable(context, r.target, r.id);
            return sp;
        }
        if (!StoredValue(t2, sp, context, &value, true)) {
            if (!context->stopped) VM_Error(context, "Pop :: Execution Engine");
            return sp;
        }
    }
    if (ref & REF_CLEAR_CONFIGURABLE) value.flags &= ~2u;
    if (!TargetWritable(r.target)) {
        VM_Error(context, "Pop :: Execution Error - Variable references invalid object (%d).%s", r.target,
                 NameOf(context, r.target, r.id));
    } else if (!(VM_IsObjectTarget(r.target) ? access.Write(&value) : WriteVariable(context, r, &value))) {
        VM_Error(context, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                 NameOf(context, r.target, r.id));
    }
    Value_Release(&value);
    return sp;
}

VM_HANDLER(DoDup) {
    (void)operand;
    uint32_t type = (word >> 16) & 0xFF;
    if (type >= 7) return sp;
    int32_t size = VM_TypeSize(type);
    if (size == 0) return sp;
    if (VM_Mode(word) != 0) {
        if (type != VM_TYPE_VALUE) {
            VM_Error(context, "Argument type %d currently unhandled by DoDup swap mode", int(type));
            return sp;
        }
        int32_t e = int32_t((word >> 4) & 0xF);
        int32_t f = int32_t(word & 0xF);
        if (!VM_CanPop(context, sp, 16 * (e + f))) return sp;
        uint8_t aside[16 * 15];
        std::memcpy(aside, sp, size_t(16 * e));
        std::memmove(sp, sp + 16 * e, size_t(16 * f));
        std::memcpy(sp + 16 * f, aside, size_t(16 * e));
        return sp;
    }
    uint32_t count = word & 0x7FFF;
    bool single = (word & 0x8000) != 0;
    int32_t items = single ? 1 : int32_t(count) + 1;
    int32_t from = single ? int32_t(count) * size : 0;
    if (!VM_CanPop(context, sp, from + items * size)) return sp;
    if (sp - context->stack - items * size < VM_STACK_RESERVE / 2) sp = VM_GrowStack(sp, context);
    if (sp - context->stack - items * size < 0) {
        VM_Error(context, "Stack overflow...");
        return sp;
    }
    uint8_t* source = sp + from;
    uint8_t* dest = sp - items * size;
    std::memcpy(dest, source, size_t(items * size));
    for (int32_t i = 0; i < items; ++i) {
        uint8_t* at = dest + i * size;
        if (type == VM_TYPE_VALUE) {
            DynValue copy;
            Value_CopyConstruct(&copy, reinterpret_cast<DynValue*>(at));
            std::memcpy(at, &copy, 16);
        } else if (type == VM_TYPE_STRING) {
            ValueString* s = VM_Read<ValueString*>(at);
            VM_Write<ValueString*>(at, s ? ValueString_New(s->text ? s->text : "") : nullptr);
        }
    }
    return dest;
}
