// "pushenv" and "popenv": with-loops of byte code. They take the same
// snapshot as the compiled with-statement and visit it in the same order.
#include "Code/Code_Link.h"
#include "Code/Code_With.h"
#include "Code/VM_Handlers.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr uint32_t LEAVE_EARLY_TYPE = 0xF0;
constexpr uint32_t OBJECT_FLAG = 0x00800000u;

WithIterator* PushRecord(VMExecContext* context) {
    if (context->withCount == context->withCapacity) {
        int32_t capacity = context->withCapacity ? context->withCapacity * 2 : 8;
        context->withs = static_cast<WithIterator*>(MemoryManager_Realloc(
            context->withs, size_t(capacity) * sizeof(WithIterator), "Files/Code/VM_Exec", __LINE__));
        context->withCapacity = capacity;
    }
    return &context->withs[context->withCount++];
}

// The innermost with-loop of the running call; null (with the error raised)
// when the call has none.
WithIterator* Innermost(VMExecContext* context) {
    int32_t base = context->depth > 0 ? context->Frame()->withBase : 0;
    if (context->withCount > base) return &context->withs[context->withCount - 1];
    VM_Error(context, "popenv without a with statement in %s", context->Name() ? context->Name() : "");
    return nullptr;
}

}  // namespace

void VM_EndWiths(VMExecContext* context, int32_t count) {
    while (context->withCount > count) {
        WithIterator* it = &context->withs[--context->withCount];
        With_End(it, &context->self, &context->other);
    }
}

VM_HANDLER(DoPushEnv) {
    (void)operand;
    int32_t past = VM_BranchTarget(word, context->current);
    if (word & OBJECT_FLAG) {
        if (!VM_CanPop(context, sp, 16)) return sp;
        Value_Release(reinterpret_cast<DynValue*>(sp));
        VM_Error(context, "FOo");
        return sp + 16;
    }
    if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return sp;
    int32_t target = VM_Read<int32_t>(sp);
    sp += VM_SMALL_ITEM;
    if (target == TARGET_GLOBAL) {
        VM_Error(context, "Cannot use global in with statement");
        return sp;
    }
    if (target == TARGET_LOCAL) {
        VM_Error(context, "Cannot use local in with statement");
        return sp;
    }
    WithIterator* it = PushRecord(context);
    int32_t count = With_Begin(it, &context->self, &context->other, target);
    if (count <= 0) VM_Jump(context, past);
    return sp;
}

VM_HANDLER(DoPopEnv) {
    (void)operand;
    WithIterator* it = Innermost(context);
    if (!it) return sp;
    if (((word >> 16) & 0xFF) != LEAVE_EARLY_TYPE && With_Next(it, &context->self)) {
        VM_Jump(context, VM_BranchTarget(word, context->current));
        return sp;
    }
    VM_EndWiths(context, context->withCount - 1);
    return sp;
}
