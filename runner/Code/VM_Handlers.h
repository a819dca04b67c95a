// The interpreter's instruction handlers, shared by the dispatch table and
// the prepare step's specialisations.
#pragma once

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Code/VM_Exec.h"
#include "Profiler/Profiler.h"
#include "script_objects/JS_Exception.h"
#include "Variable/Variable_BuiltIn.h"

#define VM_HANDLER(name) uint8_t* name(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* context)

VM_HANDLER(Push);
VM_HANDLER(DoPushLocal);
VM_HANDLER(DoPushGlobal);
VM_HANDLER(DoPushBuiltin);
VM_HANDLER(DoPushI);
VM_HANDLER(Pop);
VM_HANDLER(DoPopLocalFast);
VM_HANDLER(DoDup);
VM_HANDLER(DoConv);
VM_HANDLER(DoConvIntToValue);
VM_HANDLER(DoMul);
VM_HANDLER(DoDiv);
VM_HANDLER(DoRem);
VM_HANDLER(DoMod);
VM_HANDLER(DoAdd);
VM_HANDLER(DoSub);
VM_HANDLER(DoAnd);
VM_HANDLER(DoOr);
VM_HANDLER(DoXor);
VM_HANDLER(DoNeg);
VM_HANDLER(DoNot);
VM_HANDLER(DoShl);
VM_HANDLER(DoShr);
VM_HANDLER(DoSet);
VM_HANDLER(DoB);
VM_HANDLER(DoBT);
VM_HANDLER(DoBF);
VM_HANDLER(DoCall);
VM_HANDLER(DoCallBuiltinFast);
VM_HANDLER(DoCallScriptFast);
VM_HANDLER(DoPushEnv);
VM_HANDLER(DoPopEnv);
VM_HANDLER(DoRet);
VM_HANDLER(DoRetValue);
VM_HANDLER(DoExit);
VM_HANDLER(DoPopNull);
VM_HANDLER(DoUnknown);
VM_HANDLER(DoAddFast);
VM_HANDLER(DoSubFast);
VM_HANDLER(DoMulFast);
VM_HANDLER(DoSetFast);

VM_HANDLER(DoLocalArithmeticFused);
VM_HANDLER(DoLocalCompareFused);
VM_HANDLER(DoBuiltinCompareFused);
VM_HANDLER(DoBuiltinArithmeticFused);

// The same handlers given their instruction's record, for a handler that
// starts one of them itself (a call its callee's first instruction, a
// return its caller's next one): the record comes from what that handler
// holds, not through the position it has just written to the context.
// The context's position must be set as the run loop sets it.
#define VM_HANDLER_AT(name)                                                                          \
    uint8_t* name(const VMFusedSequence& record, uint32_t word, uint8_t* sp, const uint8_t* operand, \
                  VMExecContext* context)
VM_HANDLER_AT(VM_CallScriptAt);
VM_HANDLER_AT(VM_BuiltinCompareAt);
VM_HANDLER_AT(VM_BuiltinArithmeticAt);
VM_HANDLER_AT(VM_ReturnArgumentAt);

// The fused handler for the sequence that starts at `at`, with the
// sequence decoded into `out`; null when none starts there.
VMHandler VM_Fuse(const uint8_t* code, int32_t at, int32_t size, VMFusedSequence* out);
// The handler for a lone "push.b" of a numbered argument; null for others.
VMHandler VM_FuseArgumentPush(const uint8_t* code, int32_t at, int32_t size, VMFusedSequence* out);
VM_HANDLER(DoPushArgumentFast);
VM_HANDLER(DoReturnArgumentFast);
// Counts a branch instruction, pumping window messages now and then.
constexpr uint32_t VM_MESSAGE_PUMP_INTERVAL = 4096;
void VM_PumpMessages();
inline void VM_CountBranch() {
    if (++g_VMBranchCount % VM_MESSAGE_PUMP_INTERVAL == 0) VM_PumpMessages();
}

// Script-object semantics, chosen by the mode byte (VM_ScriptOperators.cpp).
bool VM_ScriptMode(uint32_t opcode, uint32_t word);
uint8_t* VM_ScriptBinary(uint32_t opcode, uint32_t word, uint8_t* sp, VMExecContext* context);
uint8_t* VM_ScriptUnary(uint32_t opcode, uint32_t word, uint8_t* sp, VMExecContext* context);
uint8_t* VM_ScriptConv(uint32_t word, uint8_t* sp, VMExecContext* context);
uint8_t* VM_ScriptSet(uint32_t word, uint8_t* sp, VMExecContext* context);

// Whether both types of the word are ones the fast arithmetic reads.
bool VM_FastTypes(uint32_t word);

inline uint32_t VM_T1(uint32_t word) { return (word >> 16) & 0xF; }
inline uint32_t VM_T2(uint32_t word) { return (word >> 20) & 0xF; }
inline uint32_t VM_Mode(uint32_t word) { return (word >> 8) & 0xFF; }
inline int32_t VM_Imm(uint32_t word) { return int16_t(word & 0xFFFF); }

template <typename T>
inline T VM_Read(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
template <typename T>
inline void VM_Write(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// Writes the value "real" at `at` (a 16-byte stack slot or value) with one
// store. A result is often copied whole soon after (a return takes it, a
// call's argument is returned): a 16-byte load can take its data from the
// store still on its way only when one store wrote all of it, and otherwise
// waits until the pieces reach the cache.
inline void VM_WriteReal(uint8_t* at, double real) {
#if defined(__SSE2__)
    int64_t bits;
    std::memcpy(&bits, &real, sizeof bits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_set_epi64x(int64_t(uint64_t(VALUE_REAL) << 32), bits));
#else
    auto* value = reinterpret_cast<DynValue*>(at);
    value->real = real;
    value->flags = 0;
    value->kind = VALUE_REAL;
#endif
}

// Releases `count` values from `at` up.
void VM_ReleaseArguments(uint8_t* at, int32_t count);

// The return of a call with nothing to end but its arguments: no with-loops,
// no try records, no locals of its own. What the return handlers run inline;
// every other return goes through VM_PopCallFrame.
inline bool VM_ReturnIsQuick(const VMExecContext* context, const VMCallFrame* frame) {
    return context->depth > 0 && frame->callerDetails && context->withCount <= frame->withBase &&
           !frame->tryRecord && (!context->locals || context->borrowed);
}

// Whether any of the `count` values from `at` up holds something a release frees.
inline bool VM_ArgumentsHold(const uint8_t* at, int32_t count) {
    bool holding = false;
    for (int32_t i = 0; i < count; ++i) holding |= Value_NeedsRelease(reinterpret_cast<const DynValue*>(at + 16 * i));
    return holding;
}

// A quick return that also has no profiler mark to close and arguments that
// hold nothing: it runs no code of anyone else's.
inline bool VM_ReturnIsPlain(const VMExecContext* context, const VMCallFrame* frame) {
    return VM_ReturnIsQuick(context, frame) && !frame->profiled &&
           !VM_ArgumentsHold(context->stack + context->stackSize - frame->argsFromTop, frame->argCount);
}

// The running call's arguments become the ones the interpreter and the
// built-in variables read: what a return puts back for its caller.
inline void VM_RestoreArguments(VMExecContext* context) {
    const VMCallFrame* frame = context->Frame();
    context->floor = context->Top() - frame->argsFromTop;
    g_Arguments = reinterpret_cast<DynValue*>(context->floor);
    g_ArgumentCount = frame->argCount;
}

// Puts back what the call of `frame` replaced, all but the release of its
// arguments; the position above them.
inline uint8_t* VM_RestoreCaller(VMExecContext* context, const VMCallFrame* frame) {
    uint8_t* top = context->Top();
    const VMCodeDetails* caller = frame->callerDetails;
    uint8_t* end = top - frame->argsFromTop + 16 * frame->argCount;
    context->self = frame->self;
    context->other = frame->other;
    context->locals = frame->callerLocals;
    context->borrowed = frame->callerBorrowed;
    context->pc = frame->returnPc;
    context->nextHandler = frame->returnIndex;
    --context->depth;
    VM_RestoreArguments(context);
    context->details = caller;
    // A recursive call returns into the code it ran.
    VMBuffer* buffer = caller->buffer;
    if (context->buffer != buffer) {
        context->buffer = buffer;
        context->code = buffer->code;
        context->codeSize = buffer->size;
        context->handlers = buffer->handlers;
        context->offsetMap = buffer->offsetMap;
    }
    return end;
}

// Everything the return needs is read before the arguments are released,
// since a release may free an object whose clean-up runs code.
inline uint8_t* VM_ReturnQuick(VMExecContext* context, VMCallFrame* frame) {
    if (frame->profiled && g_ProfilingActive) [[unlikely]]
        Profiler::End();
    uint8_t* args = context->Top() - frame->argsFromTop;
    int32_t argCount = frame->argCount;
    uint8_t* end = VM_RestoreCaller(context, frame);
    // Reals and other plain arguments hold nothing: their slots lie below
    // the result now and are never read again.
    if (VM_ArgumentsHold(args, argCount)) VM_ReleaseArguments(args, argCount);
    return end;
}

inline uint8_t* VM_Return(VMExecContext* context) {
    VMCallFrame* frame = context->Frame();
    return VM_ReturnIsQuick(context, frame) ? VM_ReturnQuick(context, frame) : VM_PopCallFrame(context);
}

// "add" of two call results; the "ret" of a value that follows it starts
// there, as the run loop would start it.
uint8_t* VM_AddResults(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* context);

// Whether a handler may start the instruction at `at` itself: the run has
// not stopped, no exception waits, no break words stand in code and the
// position is inside it.
inline bool VM_MayGoOn(const VMExecContext* context, int32_t at) {
    return !context->stopped && !JS_ExceptionPending && !g_VMBreakpointsWritten && at < context->codeSize;
}

// Sets the position to instruction `index` at `at`, `length` bytes long, as
// the run loop sets it before running it; the instruction's word. A starter
// that knows which handler it starts knows the length from the opcode that
// handler was chosen for.
inline uint32_t VM_Begin(VMExecContext* context, int32_t at, int32_t index, int32_t length) {
    context->current = at;
    context->pc = at + length;
    context->nextHandler = index + 1;
    return VM_Read<uint32_t>(context->code + at);
}

// After a return to instruction `index` at `at`: the caller's next
// instruction, when it is one of the two that follow a call inside an
// expression (the next call's argument, or the sum of two results), starts
// here as the run loop would start it. Neither goes on to a return, so the
// native stack stays flat.
inline uint8_t* VM_ResumeCaller(uint8_t* sp, VMExecContext* context, int32_t at, int32_t index) {
    if (!VM_MayGoOn(context, at)) return sp;
    VMHandler next = context->handlers[index];
    if (next != DoAddFast && next != DoBuiltinArithmeticFused) return sp;
    uint32_t word = VM_Begin(context, at, index, next == DoAddFast ? 4 : 8);
    const uint8_t* operand = context->code + at + 4;
    if (next == DoAddFast) return VM_AddResults(word, sp, operand, context);
    return VM_BuiltinArithmeticAt(context->buffer->fused[index], word, sp, operand, context);
}
