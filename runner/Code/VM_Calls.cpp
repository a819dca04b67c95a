// Branches, calls of built-ins and scripts by id, and calls of function
// values.
#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/VM_Handlers.h"
#include "Extension/Extension_Main.h"
#include "Main/Main_Messages.h"
#include "Object/ZqObjectBase.h"
#include "Profiler/Profiler.h"
#include "Script/Script_Main.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Number.h"

namespace {

void CountBranch() { VM_CountBranch(); }

void ReleaseArguments(uint8_t* at, int argc) {
    for (int i = 0; i < argc; ++i) Value_Release(reinterpret_cast<DynValue*>(at + 16 * i));
}

// A call over the n values at sp ends: they are released and the result
// takes the highest 16 bytes they held; a pending exception leaves them.
uint8_t* TakeResult(uint8_t* sp, int argc, DynValue* result) {
    if (JS_ExceptionPending) {
        Value_Release(result);
        return sp;
    }
    ReleaseArguments(sp, argc);
    uint8_t* at = sp + 16 * argc - 16;
    std::memcpy(at, result, 16);
    return at;
}

// Runs built-in `id` over the n values at sp; the result takes the highest
// 16 bytes the arguments held.
uint8_t* CallBuiltin(int32_t id, int argc, uint8_t* sp, VMExecContext* context) {
    BuiltinFunctionEntry* entry = Code_Function_Entry(id);
    if (!entry || !entry->function) {
        VM_Error(context, "call to non-existent function %d", id);
        return sp;
    }
    if (!VM_CanPop(context, sp, 16 * argc)) return sp;
    DynValue result;
    std::memset(&result, 0, sizeof result);
    BuiltinFunctionEntry* savedBuiltin = g_CurrentBuiltin;
    g_CurrentBuiltin = entry;
    StackTraceFrame frame{StackTraceHead, entry->name, -1};
    StackTraceHead = &frame;
    DynValue* args = reinterpret_cast<DynValue*>(sp);
    if (g_ProfilingActive) [[unlikely]]
        Profiler::Marked(PROFILE_KIND_BUILTIN, id,
                         [&] { entry->function(&result, context->self, context->other, argc, args); });
    else
        entry->function(&result, context->self, context->other, argc, args);
    g_CurrentBuiltin = savedBuiltin;
    g_VMCurrentContext = context;
    StackTraceHead = frame.previous;
    return TakeResult(sp, argc, &result);
}

uint8_t* CallScriptById(int32_t id, int argc, uint8_t* sp, VMExecContext* context) {
    if (!VM_CanPop(context, sp, 16 * argc)) return sp;
    if (id == FUNCTION_ID_SCRIPT_EXECUTE) {
        if (argc < 1) {
            VM_Error(context, "call to non-existent script\n");
            return sp;
        }
        int32_t script = Arg_GetInt32(reinterpret_cast<DynValue*>(sp), 0);
        if (script >= FUNCTION_ID_SCRIPT_BASE) script -= FUNCTION_ID_SCRIPT_BASE;
        Value_Release(reinterpret_cast<DynValue*>(sp));
        return DoCallScript(Script_Get(script), argc - 1, sp + 16, context, nullptr, nullptr);
    }
    return DoCallScript(Script_Get(id - FUNCTION_ID_SCRIPT_BASE), argc, sp, context, nullptr, nullptr);
}

// Extension functions take the arguments at sp like built-ins; a missing
// script behind one has already been reported, and its result stays as set.
uint8_t* CallExtension(int32_t id, int argc, uint8_t* sp, VMExecContext* context) {
    if (!Extension_GetFunction(id - FUNCTION_ID_EXTENSION_BASE)) {
        VM_Error(context, "call to non-existent extension function %d", id - FUNCTION_ID_EXTENSION_BASE);
        return sp;
    }
    if (!VM_CanPop(context, sp, 16 * argc)) return sp;
    DynValue result = Value_Undefined();
    Extension_CallById(id, argc, reinterpret_cast<DynValue*>(sp), &result, context->self, context->other);
    g_VMCurrentContext = context;
    return TakeResult(sp, argc, &result);
}

ZqObjectBase* ObjectOf(const DynValue* value) {
    uint32_t kind = Value_Kind(value);
    return (kind == VALUE_OBJECT || kind == VALUE_PTR) ? value->obj : nullptr;
}

// "callv": the function value on top, `this` below it, then the arguments.
uint8_t* CallValue(uint32_t word, uint8_t* sp, VMExecContext* context) {
    int argc = int(word & 0xFFFF);
    if (!VM_CanPop(context, sp, 32 + 16 * argc)) return sp;
    auto* function = reinterpret_cast<DynValue*>(sp);
    auto* self = reinterpret_cast<DynValue*>(sp + 16);
    uint8_t* args = sp + 32;
    if (Value_Kind(function) == VALUE_UNSET) {
        JS_ThrowReferenceError("Invalid callv target");
        return sp;
    }
    if (Value_Kind(function) != VALUE_OBJECT || !function->obj) {
        JS_ThrowTypeError("Invalid callv target #2");
        return sp;
    }
    DynValue result = Value_Undefined();
    int status = JS_Call(ObjectOf(self), &result, function->obj, argc, reinterpret_cast<DynValue*>(args));
    g_VMCurrentContext = context;
    if (status != 0 || JS_ExceptionPending) {
        Value_Release(&result);
        return sp;
    }
    Value_Release(function);
    Value_Release(self);
    ReleaseArguments(args, argc);
    uint8_t* at = args + 16 * argc - 16;
    std::memcpy(at, &result, 16);
    return at;
}

}  // namespace

void VM_PumpMessages() { ProcessMessages(); }

VM_HANDLER(DoB) {
    (void)sp;
    (void)operand;
    CountBranch();
    VM_Jump(context, VM_BranchTarget(word, context->current));
    return sp;
}

VM_HANDLER(DoBT) {
    (void)operand;
    CountBranch();
    if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return sp;
    if (VM_Read<int32_t>(sp) != 0) VM_Jump(context, VM_BranchTarget(word, context->current));
    return sp + VM_SMALL_ITEM;
}

VM_HANDLER(DoBF) {
    (void)operand;
    CountBranch();
    if (!VM_CanPop(context, sp, VM_SMALL_ITEM)) return sp;
    if (VM_Read<int32_t>(sp) == 0) VM_Jump(context, VM_BranchTarget(word, context->current));
    return sp + VM_SMALL_ITEM;
}

VM_HANDLER(DoCallBuiltinFast) {
    return CallBuiltin(VM_Read<int32_t>(operand), int(word & 0xFFFF), sp, context);
}

VM_HANDLER(DoCall) {
    uint32_t t1 = VM_T1(word);
    if (t1 == VM_TYPE_VALUE) return CallValue(word, sp, context);
    if (t1 != VM_TYPE_INT32 || !(word & VM_OPERAND_FLAG)) {
        VM_Error(context, "DoCall :: Execution Engine type error");
        return sp;
    }
    int32_t id = VM_Read<int32_t>(operand);
    int argc = int(word & 0xFFFF);
    // Extension function 0 has id 500000 itself, so the scripts end below it.
    if (id >= FUNCTION_ID_EXTENSION_BASE) return CallExtension(id, argc, sp, context);
    if (id >= FUNCTION_ID_SCRIPT_BASE) return CallScriptById(id, argc, sp, context);
    return CallBuiltin(id, argc, sp, context);
}
