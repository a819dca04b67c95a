#include "Code/VM_Exec.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Object.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Handlers.h"
#include "Code/VM_Lines.h"
#include "Main/Main_Dialogs.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "script_objects/JS_ScriptFunction.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Exception.h"

namespace {

constexpr const char* TAG_EXEC = "Files/Code/VM_Exec";
constexpr const char* TAG_BUFFER = "Files/Code/VMBuffer";

VMExecContext* g_innermost = nullptr;
int32_t g_contextCount = 0;

const VMHandler DISPATCH[32] = {
    Push,      DoPushLocal, DoPushGlobal, DoPushBuiltin, DoPushI,  Pop,      DoDup,     DoConv,
    DoMul,     DoDiv,       DoRem,        DoMod,         DoAdd,    DoSub,    DoAnd,     DoOr,
    DoXor,     DoNeg,       DoNot,        DoShl,         DoShr,    DoSet,    DoB,       DoBT,
    DoBF,      DoCall,      DoPushEnv,    DoPopEnv,      DoRet,    DoExit,   DoPopNull, DoPopNull,
};

// The opcode bytes that the instruction set knows; every other byte runs
// the handler that refuses it.
bool KnownOpcode(uint32_t opcode) {
    switch (opcode) {
    case 0x05: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E:
    case 0x0F: case 0x10: case 0x11: case 0x12: case 0x13: case 0x14: case 0x15: case 0x45: case 0x80:
    case 0x84: case 0x86: case 0x99: case 0xD9: case 0x9C: case 0x9D: case 0x9E: case 0xB6: case 0xB7:
    case 0xB8: case 0xBA: case 0xBB: case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xFF:
        return true;
    default:
        return false;
    }
}

VMHandler Specialise(uint32_t word, const uint8_t* operand) {
    uint32_t opcode = word >> 24;
    if (!KnownOpcode(opcode)) return DoUnknown;
    if (opcode == 0xD9 && VM_T1(word) == VM_TYPE_INT32) {
        int32_t id = VM_Read<int32_t>(operand);
        if (id >= 0 && id < 100000) return DoCallBuiltinFast;
        if (id >= FUNCTION_ID_SCRIPT_BASE && id < FUNCTION_ID_EXTENSION_BASE && id != FUNCTION_ID_SCRIPT_EXECUTE)
            return DoCallScriptFast;
        return DoCall;
    }
    if (opcode == 0x45 && (word & 0x00FF0000u) == 0x00550000u && VM_Imm(word) == -7) return DoPopLocalFast;
    if (VM_FastTypes(word)) {
        if (opcode == 0x0C && VM_Mode(word) == 0) return DoAddFast;
        if (opcode == 0x0D && VM_Mode(word) == 0) return DoSubFast;
        if (opcode == 0x08 && VM_Mode(word) == 0) return DoMulFast;
        if (opcode == 0x15 && VM_Mode(word) >= 1 && VM_Mode(word) <= 6) return DoSetFast;
    }
    if (opcode == 0x9C && VM_T1(word) == VM_TYPE_VALUE) return DoRetValue;
    if (opcode == 0x07 && (word & 0x0F00u) == 0 && (word & 0x00FF0000u) == 0x00520000u) return DoConvIntToValue;
    return DISPATCH[opcode & 0x1F];
}

void LoadBuffer(VMExecContext* context, VMBuffer* buffer) {
    context->buffer = buffer;
    context->code = buffer->code;
    context->codeSize = buffer->size;
    context->handlers = buffer->handlers;
    context->offsetMap = buffer->offsetMap;
}

// Room in the frame array for one more call.
void MakeFrameRoom(VMExecContext* context) {
    if (context->depth + 1 < context->frameCapacity) return;
    int32_t capacity = context->frameCapacity * 2;
    context->frames = static_cast<VMCallFrame*>(
        MemoryManager_Realloc(context->frames, size_t(capacity) * sizeof(VMCallFrame), TAG_EXEC, __LINE__));
    context->frameCapacity = capacity;
}

void ReleaseValues(uint8_t* at, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        DynValue* value = reinterpret_cast<DynValue*>(at + 16 * i);
        Value_Release(value);
    }
}

void StackOverflow(VMExecContext* context) {
    ShowMessageBox(context->Name() ? context->Name() : "");
    VM_Error(context, "Stack overflow...");
}

// Ends the run after an error that stops it: every call returns, releasing
// its arguments and locals.
void Unwind(VMExecContext* context) {
    while (context->depth > 0) VM_PopCallFrame(context);
    context->pc = context->codeSize;
}

// ---- the interface the object layer's exception dispatch uses ----

VMExecContext* InnermostContext() { return g_innermost; }
VMExecContext* OuterContext(VMExecContext* context) { return context->outer; }
VMCallFrame* CurrentFrame(VMExecContext* context) { return context->Frame(); }
int32_t CallDepth(VMExecContext* context) { return context->depth; }
VMTryRecord** TryRecords(VMCallFrame* frame) { return &frame->tryRecord; }
void PopFrame(VMExecContext* context) { VM_PopCallFrame(context); }
void ResumeAt(VMExecContext* context, int32_t position) { VM_Jump(context, position); }

ZqObjectBase* BorrowRunningLocals() {
    if (!g_innermost || !g_innermost->locals) return nullptr;
    g_innermost->borrowed = true;
    return g_innermost->locals;
}

int32_t ArgumentCountOf(CCode* code) {
    VMBuffer* buffer = VM_CodeOf(code);
    return buffer ? buffer->localCount : 0;
}

}  // namespace

VMExecContext* g_VMCurrentContext = nullptr;
uint64_t g_VMCodeGeneration = 1;
bool g_VMTrace = false;
bool g_VMCodeDump = false;
uint32_t g_VMBranchCount = 0;
int32_t g_VMStepMode = -1;
int32_t g_VMStepLine = -1;
int32_t g_VMStepDepth = 0;
const char* g_VMStepSource = nullptr;
bool g_VMPauseRequested = false;
bool g_VMDebuggerActive = false;
void (*g_VMPausedLoop)(VMExecContext* context) = nullptr;
void (*g_VMTimeSlice)() = nullptr;
uint32_t g_VMSliceInstructions = 0;
VMBreakpoint g_VMBreakpoints[VM_BREAKPOINT_COUNT];
const char* (*g_VMStringText)(uint32_t index) = nullptr;
const char* (*g_VMDebugStringText)(uint32_t index) = nullptr;

// ---- code buffers ----

VMBuffer::VMBuffer(const uint8_t* bytes, int32_t length, int32_t locals)
    : code(nullptr), origin(bytes), size(length < 0 ? 0 : length & ~3), localCount(locals) {
    code = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(size) + 4, TAG_BUFFER, __LINE__, true));
    if (bytes && size > 0) std::memcpy(code, bytes, size_t(size));
}

VMBuffer::~VMBuffer() {
    ++g_VMCodeGeneration;
    MemoryManager_Free(code);
    if (handlers) MemoryManager_Free(handlers);
    if (offsetMap) MemoryManager_Free(offsetMap);
    if (fused) MemoryManager_Free(fused);
    while (details) {
        VMCodeDetails* next = details->next;
        delete details;
        details = next;
    }
}

void VMBuffer::Refresh() {
    if (handlers || !origin || size <= 0) return;
    std::memcpy(code, origin, size_t(size));
    malformed = false;
}

bool VMBuffer::Prepare() {
    if (handlers) return true;
    if (malformed) return false;
    int32_t count = 0;
    for (int32_t at = 0; at < size;) {
        uint32_t word = VM_Read<uint32_t>(code + at);
        int32_t next = at + VM_InstructionLength(word);
        if (next > size) {
            malformed = true;
            return false;
        }
        at = next;
        ++count;
    }
    handlers = static_cast<VMHandler*>(MemoryManager_Alloc(sizeof(VMHandler) * size_t(count + 1), TAG_BUFFER, __LINE__, true));
    offsetMap = static_cast<int32_t*>(MemoryManager_Alloc(sizeof(int32_t) * size_t(size / 4 + 1), TAG_BUFFER, __LINE__, false));
    fused = static_cast<VMFusedSequence*>(
        MemoryManager_Alloc(sizeof(VMFusedSequence) * size_t(count + 1), TAG_BUFFER, __LINE__, true));
    for (int32_t i = 0; i <= size / 4; ++i) offsetMap[i] = -1;
    int32_t c = 0;
    for (int32_t at = 0; at < size; ++c) {
        uint32_t word = VM_Read<uint32_t>(code + at);
        offsetMap[at / 4] = c;
        handlers[c] = Specialise(word, code + at + 4);
        if (VMHandler sequence = VM_Fuse(code, at, size, &fused[c])) handlers[c] = sequence;
        else if (VMHandler push = VM_FuseArgumentPush(code, at, size, &fused[c])) handlers[c] = push;
        // A call's return position, which its record hands to the frame.
        if (handlers[c] == DoCallScriptFast) {
            fused[c].nextPc = at + VM_InstructionLength(word);
            fused[c].nextIndex = c + 1;
        }
        at += VM_InstructionLength(word);
    }
    handlers[count] = DoUnknown;
    offsetMap[size / 4] = count;
    // The fused sequences' exits: every branch target is checked here, once,
    // rather than on each pass of a loop.
    for (int32_t i = 0; i < count; ++i) {
        VMFusedSequence& f = fused[i];
        if (f.kind == VM_FUSED_NONE) continue;
        int32_t last = f.at[f.count - 1];
        // The store of "local = local ± x" carries an operand word.
        f.nextPc = f.kind == VM_FUSED_ARITHMETIC && !f.branchAfter ? last + 8 : last + 4;
        if (f.kind == VM_FUSED_BUILTIN_ARITHMETIC) f.nextPc = f.at[2] + 4;
        f.nextIndex = f.nextPc <= size ? offsetMap[f.nextPc / 4] : -1;
        if (f.nextIndex < 0) {
            f.kind = VM_FUSED_NONE;  // its handler then runs the first instruction alone
            continue;
        }
        f.jumpPc = f.jumpIndex = -1;
        if (f.kind == VM_FUSED_COMPARE || f.kind == VM_FUSED_BUILTIN_COMPARE || f.branchAfter) {
            int32_t target = VM_BranchTarget(f.words[f.count - 1], last);
            f.jumpPc = target;
            if (uint32_t(target) <= uint32_t(size) && !(target & 3) && offsetMap[target >> 2] >= 0)
                f.jumpIndex = offsetMap[target >> 2];
        }
        f.nextSequence = &fused[f.nextIndex];
        f.jumpSequence = f.jumpIndex >= 0 ? &fused[f.jumpIndex] : nullptr;
    }
    return true;
}

// ---- small routines ----

int32_t VM_TypeSize(uint32_t type) {
    switch (type) {
    case VM_TYPE_DOUBLE:
    case VM_TYPE_INT64:
        return 8;
    case VM_TYPE_FLOAT:
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        return VM_SMALL_ITEM;
    case VM_TYPE_VALUE:
        return 16;
    case VM_TYPE_STRING:
        return int32_t(sizeof(ValueString*));
    default:
        return 0;
    }
}

void VM_Error(VMExecContext* context, const char* format, ...) {
    char message[VM_ERROR_MESSAGE_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    VM_ExecError(context, "%s", message);
    if (g_ErrorCapture && context) {
        context->stopped = true;
        context->pc = context->codeSize;
    }
}

void VM_JumpRefused(VMExecContext* context, int32_t target) {
    VM_Error(context, "Branch to an invalid position %d in %s", target, context->Name() ? context->Name() : "");
    context->stopped = true;
    context->pc = context->codeSize;
    context->nextHandler = context->offsetMap[context->codeSize / 4];
}

bool VM_PopRefused(VMExecContext* context) {
    VM_Error(context, "Stack underflow in %s at %d", context->Name() ? context->Name() : "", context->current);
    context->stopped = true;
    context->pc = context->codeSize;
    return false;
}

uint8_t* Value_PopTyped(DynValue* value, uint32_t type, uint8_t* sp) {
    switch (type) {
    case VM_TYPE_DOUBLE:
        Value_SetReal(value, VM_Read<double>(sp));
        return sp + 8;
    case VM_TYPE_FLOAT:
        Value_SetReal(value, VM_Read<float>(sp));
        return sp + VM_SMALL_ITEM;
    case VM_TYPE_INT32:
        Value_SetReal(value, VM_Read<int32_t>(sp));
        return sp + VM_SMALL_ITEM;
    case VM_TYPE_INT64:
        Value_SetReal(value, double(VM_Read<int64_t>(sp)));
        return sp + 8;
    case VM_TYPE_BOOL:
        value->real = VM_Read<int32_t>(sp);
        value->flags = 0;
        value->kind = VALUE_BOOL;
        return sp + VM_SMALL_ITEM;
    case VM_TYPE_VALUE:
        std::memcpy(value, sp, 16);
        return sp + 16;
    case VM_TYPE_STRING:
        value->str = VM_Read<ValueString*>(sp);
        value->flags = 0;
        value->kind = VALUE_STRING;
        return sp + sizeof(ValueString*);
    case 9:
        value->i64 = 0;
        value->flags = 0;
        value->kind = VALUE_UNDEFINED;
        return sp;
    default:
        return sp;
    }
}

ZqObjectBase* VM_AllocLocals(int32_t count) {
    ZqObjectBase* locals = ZqObjectBase_Allocate(count, VALUE_UNSET, true);
    locals->NextScope = nullptr;
    return locals;
}

uint8_t* VM_GrowStack(uint8_t* sp, VMExecContext* context) {
    if (sp - context->stack >= VM_STACK_RESERVE) return sp;
    int32_t oldSize = context->stackSize;
    int32_t newSize = oldSize + VM_STACK_BLOCK;
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(newSize) + VM_STACK_GUARD, TAG_EXEC, __LINE__, true));
    std::memcpy(block + VM_STACK_BLOCK, context->stack, size_t(oldSize) + VM_STACK_GUARD);
    ptrdiff_t moved = (block + VM_STACK_BLOCK) - context->stack;
    if (g_Arguments && reinterpret_cast<uint8_t*>(g_Arguments) >= context->stack &&
        reinterpret_cast<uint8_t*>(g_Arguments) <= context->Top())
        g_Arguments = reinterpret_cast<DynValue*>(reinterpret_cast<uint8_t*>(g_Arguments) + moved);
    context->floor += moved;
    MemoryManager_Free(context->stack);
    context->stack = block;
    context->stackSize = newSize;
    return sp + moved;
}

// ---- breakpoints ----

void VMBreakpoint_Add(uint8_t* address) {
    for (int32_t i = 0; i < VM_BREAKPOINT_COUNT - 1; ++i)
        if (g_VMBreakpoints[i].address == address) return;
    for (int32_t i = 0; i < VM_BREAKPOINT_COUNT - 1; ++i) {
        if (g_VMBreakpoints[i].address) continue;
        g_VMBreakpoints[i].address = address;
        g_VMBreakpoints[i].savedWord = VM_Read<uint32_t>(address);
        return;
    }
}

void VMBreakpoint_Remove(uint8_t* address) {
    for (int32_t i = 0; i < VM_BREAKPOINT_COUNT - 1; ++i) {
        if (g_VMBreakpoints[i].address != address) continue;
        g_VMBreakpoints[i] = {0, nullptr};
        return;
    }
}

void VMBreakpoint_Reset() {
    for (VMBreakpoint& entry : g_VMBreakpoints) entry = {0, nullptr};
}

bool g_VMBreakpointsWritten = false;

void VM_SetBreakpoints() {
    for (VMBreakpoint& entry : g_VMBreakpoints) {
        if (!entry.address) continue;
        VM_Write<uint32_t>(entry.address, VM_BREAK_WORD);
        g_VMBreakpointsWritten = true;
    }
}

void VM_ClearBreakpoints() {
    for (int32_t i = VM_BREAKPOINT_COUNT - 1; i >= 0; --i)
        if (g_VMBreakpoints[i].address) VM_Write<uint32_t>(g_VMBreakpoints[i].address, g_VMBreakpoints[i].savedWord);
    g_VMBreakpointsWritten = false;
}

namespace {

// The object layer reaches the interpreter through these routines from the
// start, so script functions and exceptions work before VM_Init runs.
struct InstallAccess {
    InstallAccess() {
        JS_Interpreter = {InnermostContext, OuterContext, CurrentFrame, CallDepth, TryRecords, PopFrame, ResumeAt};
        JS_ScriptFunctionAccess = {BorrowRunningLocals, ArgumentCountOf};
    }
} g_installAccess;

}  // namespace

void VM_Init() {
    VMBreakpoint_Reset();
    g_VMBranchCount = 0;
}

// ---- calls and returns ----

namespace {

// The details of a script's run of `buffer`: the head of the buffer's list
// when it still matches, else the one that matches, made when none does.
// A changed name, line table or source thus gets details of its own, and
// the ones that frames of running calls point to stay as they were.
const VMCodeDetails* DetailsFor(VMBuffer* buffer, const char* name, VMBuffer* lines, const char* source) {
    for (VMCodeDetails* d = buffer->details; d; d = d->next)
        if (d->name == name && d->lineTable == lines && d->source == source) return d;
    int32_t entry = buffer->entry;
    bool valid = uint32_t(entry) <= uint32_t(buffer->size) && !(entry & 3) && buffer->offsetMap[entry >> 2] >= 0;
    buffer->details =
        new VMCodeDetails{buffer, lines, source, name, buffer->details, entry, valid ? buffer->offsetMap[entry >> 2] : -1};
    return buffer->details;
}

// The return of a call that has with-loops, try records or its own locals
// to end: from a copy of its frame, since ending them may run code that
// takes the frame's place in the array.
uint8_t* PopCallFrameFully(VMExecContext* context) {
    VMCallFrame saved = *context->Frame();
    if (saved.profiled && g_ProfilingActive) [[unlikely]]
        Profiler::End();
    uint8_t* top = context->Top();
    --context->depth;
    if (context->withCount > saved.withBase) VM_EndWiths(context, saved.withBase);
    context->self = saved.self;
    context->other = saved.other;
    context->details = saved.callerDetails;
    if (context->locals && !context->borrowed) ZqObjectBase_Free(context->locals);
    context->locals = saved.callerLocals;
    context->borrowed = saved.callerBorrowed;
    LoadBuffer(context, saved.callerDetails->buffer);
    context->pc = saved.returnPc;
    context->nextHandler = saved.returnIndex;
    if (saved.tryRecord) VM_FreeTryRecords(saved.tryRecord);
    uint8_t* args = top - saved.argsFromTop;
    ReleaseValues(args, saved.argCount);
    VM_RestoreArguments(context);
    return args + 16 * saved.argCount;
}

}  // namespace

void VM_ReleaseArguments(uint8_t* at, int32_t count) { ReleaseValues(at, count); }

uint8_t* VM_PopCallFrame(VMExecContext* context) {
    VMCallFrame* frame = context->Frame();
    // The outermost call's arguments stay where they are.
    if (context->depth == 0) return context->Top() - frame->argsFromTop;
    if (!frame->callerDetails) return context->Top() - frame->argsFromTop + 16 * frame->argCount;
    return VM_ReturnIsQuick(context, frame) ? VM_ReturnQuick(context, frame) : PopCallFrameFully(context);
}

namespace {

// The locals of a call that has any: the caller's when it lends them, else
// a new object; the arguments object, when there is one, in the first slot.
[[gnu::noinline]] void SetCallLocals(VMExecContext* context, VMBuffer* buffer, ZqObjectBase* locals,
                                     ZqObjectBase* argumentsObject) {
    if (locals) {
        context->locals = locals;
        context->borrowed = true;
    } else {
        context->locals = VM_AllocLocals(buffer->localCount);
        context->borrowed = false;
    }
    if (g_ObjectLayerEnabled && argumentsObject && context->locals->slot_count > 0) {
        DynValue* slot = context->locals->GetSlotRefDirect(0);
        Value_Release(slot);
        slot->obj = argumentsObject;
        slot->flags = 5;
        slot->kind = VALUE_OBJECT;
    }
}

// What a script runs when called: null, with the call ended, when it cannot
// run (no script: an error; no byte code, or byte code that cannot be
// prepared: the real 0 as result).
const VMCodeDetails* ResolveScript(CScript* script, int argc, uint8_t*& sp, VMExecContext* context) {
    if (!script) {
        VM_Error(context, "call to non-existent script\n");
        return nullptr;
    }
    CCode* code = script->GetCode();
    VMBuffer* buffer = code && code->byteCode ? code->byteCode : VM_CodeOf(code);
    if (!buffer || (!buffer->handlers && !buffer->Prepare())) {
        ReleaseValues(sp, argc);
        sp += 16 * argc - 16;
        Value_SetReal(reinterpret_cast<DynValue*>(sp), 0.0);
        return nullptr;
    }
    const char* name = script->GetName();
    VMBuffer* lines = VM_CodeTable_Lines(code->index);
    const VMCodeDetails* details = buffer->details;
    if (!details || details->name != name || details->lineTable != lines || details->source != code->text)
        details = DetailsFor(buffer, name, lines, code->text);
    return details;
}

// Whether the site's last finding still holds for `script`, the one the table
// gives now. The script comes from the table and its code from the script,
// so both are alive, and the details are while the generation holds: nothing
// freed is read.
inline bool SiteHolds(const VMCallSite& site, CScript* script) {
    // A site holds a script only once found, so a null one never matches.
    CScript* found = site.script;
    if (site.generation != g_VMCodeGeneration || script != found) return false;
    // The same script, read through the site's copy: the loads below then
    // start from the site, beside the table lookup rather than after it.
    // The empty statement keeps the compiler from taking the table's copy.
    asm("" : "+r"(found));
    CCode* code = found->GetCode();
    const VMCodeDetails* details = site.details;
    return code && code->byteCode == details->buffer && code->text == details->source &&
           found->GetName() == details->name && VM_CodeTable_Lines(code->index) == details->lineTable;
}

// The frame of a call and the callee's code in place, once the call is
// known to run: the depth below the limit, frame room and stack reserve
// there, no profiler mark to open. The entry and the locals are the
// caller's to set.
[[gnu::always_inline]] inline void PushCall(const VMCodeDetails* details, int argc, uint8_t* sp,
                                            VMExecContext* context, int32_t returnPc, int32_t returnIndex) {
    VMBuffer* buffer = details->buffer;
    uint8_t* top = context->Top();
    VMCallFrame* frame = context->frames + ++context->depth;
    frame->callerDetails = context->details;
    frame->self = context->self;
    frame->other = context->other;
    frame->callerLocals = context->locals;
    frame->tryRecord = nullptr;
    frame->returnPc = returnPc;
    frame->returnIndex = returnIndex;
    frame->argsFromTop = int32_t(top - sp);
    frame->argCount = argc;
    frame->withBase = context->withCount;
    frame->callerBorrowed = context->borrowed;
    frame->profiled = false;
    g_Arguments = reinterpret_cast<DynValue*>(sp);
    g_ArgumentCount = argc;
    context->floor = sp;
    context->details = details;
    if (context->buffer != buffer) LoadBuffer(context, buffer);
}

// The call of prepared code with its details.
uint8_t* EnterScript(const VMCodeDetails* details, CScript* script, int argc, uint8_t* sp, VMExecContext* context,
                     ZqObjectBase* locals, ZqObjectBase* argumentsObject) {
    if (context->depth >= VM_MAX_CALL_DEPTH) {
        StackOverflow(context);
        Unwind(context);
        return sp;
    }
    if (g_VMTrace) g_RunnerConsole->Output("script call = %s\n", script->GetName());
    if (sp - context->stack < VM_STACK_RESERVE) sp = VM_GrowStack(sp, context);
    MakeFrameRoom(context);
    PushCall(details, argc, sp, context, context->pc, context->nextHandler);
    VMBuffer* buffer = details->buffer;
    if (g_ProfilingActive) [[unlikely]] {
        context->Frame()->profiled = true;
        Profiler::Begin(PROFILE_KIND_CODE, script->GetCode()->index);
    }
    if (details->entryIndex >= 0 && details->entry == buffer->entry) {
        context->pc = details->entry;
        context->nextHandler = details->entryIndex;
    } else {
        VM_Jump(context, buffer->entry);
    }
    if (locals || buffer->localCount > 0) {
        SetCallLocals(context, buffer, locals, argumentsObject);
    } else {
        // Code with no locals gets no locals object: a call then allocates
        // nothing, and any local access is refused as out of range.
        context->locals = nullptr;
        context->borrowed = false;
    }
    return sp;
}

// Whether a call of `details` needs none of what EnterScript checks for:
// then PushCall and the entry are the whole call.
inline bool CallIsPlain(const VMCodeDetails* details, const uint8_t* sp, const VMExecContext* context) {
    const VMBuffer* buffer = details->buffer;
    return context->depth < VM_MAX_CALL_DEPTH && context->depth + 1 < context->frameCapacity && !g_VMTrace &&
           !g_ProfilingActive && sp - context->stack >= VM_STACK_RESERVE && buffer->localCount <= 0 &&
           details->entryIndex >= 0 && details->entry == buffer->entry;
}

// A call by id that the site cannot take as it stands: the lookup, and the
// call with all its checks.
[[gnu::noinline]] uint8_t* CallScriptChecked(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                             VMExecContext* context) {
    int32_t id = VM_Read<int32_t>(operand);
    int argc = word & 0xFFFF;
    if (!VM_CanPop(context, sp, 16 * argc)) return sp;
    CScript* script = Script_Get(id - FUNCTION_ID_SCRIPT_BASE);
    VMCallSite& site = context->buffer->fused[context->nextHandler - 1].call;
    if (SiteHolds(site, script)) return EnterScript(site.details, script, argc, sp, context, nullptr, nullptr);
    const VMCodeDetails* details = ResolveScript(script, argc, sp, context);
    if (!details) return sp;
    site = {g_VMCodeGeneration, script, details};
    return EnterScript(details, script, argc, sp, context, nullptr, nullptr);
}

}  // namespace

uint8_t* DoCallScript(CScript* script, int argc, uint8_t* sp, VMExecContext* context, ZqObjectBase* locals,
                      ZqObjectBase* argumentsObject) {
    const VMCodeDetails* details = ResolveScript(script, argc, sp, context);
    return details ? EnterScript(details, script, argc, sp, context, locals, argumentsObject) : sp;
}

// The common call by id takes what its site found and needs nothing but its
// frame; everything else goes the checked way.
VM_HANDLER_AT(VM_CallScriptAt) {
    int argc = word & 0xFFFF;
    CScript* script = Script_Get(VM_Read<int32_t>(operand) - FUNCTION_ID_SCRIPT_BASE);
    const VMCallSite& site = record.call;
    if (sp + 16 * argc > context->floor || !SiteHolds(site, script) || !CallIsPlain(site.details, sp, context))
        [[unlikely]]
        return CallScriptChecked(word, sp, operand, context);
    const VMCodeDetails* details = site.details;
    PushCall(details, argc, sp, context, record.nextPc, record.nextIndex);
    context->locals = nullptr;
    context->borrowed = false;
    int32_t entry = details->entry;
    int32_t index = details->entryIndex;
    VMBuffer* buffer = details->buffer;
    // The callee's first instruction starts here, as the run loop would
    // start it: what the loop checks after a call has nothing to find.
    if (context->chained < VM_CHAINED_LIMIT && !g_VMBreakpointsWritten && entry < buffer->size) {
        ++context->chained;
        uint32_t first = VM_Begin(context, entry, index, VM_InstructionLength(VM_Read<uint32_t>(buffer->code + entry)));
        const uint8_t* at = buffer->code + entry + 4;
        VMHandler handler = buffer->handlers[index];
        if (handler == DoBuiltinCompareFused) return VM_BuiltinCompareAt(buffer->fused[index], first, sp, at, context);
        return handler(first, sp, at, context);
    }
    context->pc = entry;
    context->nextHandler = index;
    return sp;
}

VM_HANDLER(DoCallScriptFast) {
    return VM_CallScriptAt(context->buffer->fused[context->nextHandler - 1], word, sp, operand, context);
}

// "ret": the item of type t1 on top becomes the caller's result.
VM_HANDLER(DoRet) {
    (void)operand;
    if (context->depth == 0) {
        context->pc = context->codeSize;
        context->nextHandler = context->offsetMap[context->codeSize / 4];
        return sp;
    }
    uint8_t slot[16] = {};
    uint32_t type = VM_T1(word);
    int32_t size = VM_TypeSize(type);
    if (type == VM_TYPE_ERROR) {
        DynValue undefined = Value_Undefined();
        std::memcpy(slot, &undefined, 16);
    } else {
        if (!VM_CanPop(context, sp, size)) return sp;
        std::memcpy(slot, sp, size_t(size));
    }
    uint8_t* end = VM_PopCallFrame(context);
    std::memcpy(end - 16, slot, 16);
    return end - 16;
}

namespace {

// "ret" of a value with every check of a return.
[[gnu::noinline]] uint8_t* RetValueChecked(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                           VMExecContext* context) {
    if (context->depth == 0) return DoRet(word, sp, operand, context);
    if (!VM_CanPop(context, sp, 16)) return sp;
    uint8_t slot[16];
    std::memcpy(slot, sp, 16);
    uint8_t* end = VM_Return(context);
    std::memcpy(end - 16, slot, 16);
    return VM_ResumeCaller(end - 16, context, context->pc, context->nextHandler);
}

}  // namespace

// "ret" of a value, the common case, without the size table.
VM_HANDLER(DoRetValue) {
    VMCallFrame* frame = context->Frame();
    if (sp + 16 > context->floor || !VM_ReturnIsPlain(context, frame)) [[unlikely]]
        return RetValueChecked(word, sp, operand, context);
    uint8_t slot[16];
    std::memcpy(slot, sp, 16);
    int32_t at = frame->returnPc, index = frame->returnIndex;
    uint8_t* end = VM_RestoreCaller(context, frame) - 16;
    std::memcpy(end, slot, 16);
    return VM_ResumeCaller(end, context, at, index);
}

VM_HANDLER(DoExit) {
    (void)word;
    (void)operand;
    if (context->depth == 0) {
        context->pc = context->codeSize;
        context->nextHandler = context->offsetMap[context->codeSize / 4];
        return sp;
    }
    uint8_t* end = VM_PopCallFrame(context) - 16;
    Value_SetReal(reinterpret_cast<DynValue*>(end), 0.0);
    return end;
}

VM_HANDLER(DoUnknown) {
    (void)operand;
    (void)sp;
    VM_Error(context, "Unknown instruction 0x%08x at %d in %s", word, context->current,
             context->Name() ? context->Name() : "");
    Unwind(context);
    context->stopped = true;
    return sp;
}

// ---- run loops ----

namespace {

// A push reached the reserve at the bottom of the block: the stack grows
// while calls may still nest, else the run ends.
uint8_t* Reserve(uint8_t* sp, VMExecContext* context) {
    if (context->stackSize >= VM_MAX_STACK) {
        VM_Error(context, "Stack overflow...");
        Unwind(context);
        return context->floor;
    }
    return VM_GrowStack(sp, context);
}

// Ends a called script that ran off its end: the real 0 is its result.
uint8_t* FallOff(uint8_t* sp, VMExecContext* context) {
    (void)sp;
    uint8_t* end = VM_PopCallFrame(context) - 16;
    Value_SetReal(reinterpret_cast<DynValue*>(end), 0.0);
    return end;
}

bool TakeException(uint8_t*& sp, VMExecContext* context) {
    if (JS_CatchContext != context) {
        context->stopped = true;
        return false;
    }
    VMCallFrame* frame = context->Frame();
    sp = context->Top() - frame->argsFromTop - 16;
    std::memcpy(sp, &JS_ExceptionValue, 16);
    JS_ExceptionValue.i64 = 0;
    JS_ExceptionValue.flags = 0;
    JS_ExceptionValue.kind = VALUE_UNDEFINED;
    JS_ExceptionPending = 0;
    JS_CatchContext = nullptr;
    return true;
}

void Finish(VMExecContext* context, uint8_t* sp, DynValue* result, int32_t savedArgCount, bool freeLocals) {
    g_ArgumentCount = savedArgCount;
    if (result && sp < context->floor && !context->stopped) {
        Value_Release(result);
        std::memcpy(result, sp, 16);
    }
    if (freeLocals && context->locals && !context->borrowed) ZqObjectBase_Free(context->locals);
    if (freeLocals) context->locals = nullptr;
}

// Decides whether the debugging loop stops before the instruction at the
// program counter.
bool StepStops(VMExecContext* context) {
    if (g_VMPauseRequested) return true;
    if (g_VMStepMode < 0 || !context->Source()) return false;
    // The line of the instruction about to run: a step stops before the
    // first instruction of a new line, not before the last one of the old.
    int32_t line =
        Code_LineNumberForOffset(Code_FindLineEntry(context->LineTable(), context->current), context->Source(), nullptr);
    bool differs = context->Source() != g_VMStepSource || line != g_VMStepLine;
    if (!differs) return false;
    switch (g_VMStepMode) {
    case 0:
        return true;
    case 1:
        return context->depth <= g_VMStepDepth;
    default:
        return context->depth <= g_VMStepDepth && context->Source() != g_VMStepSource;
    }
}

}  // namespace

void VM_RunFast(VMExecContext* context, DynValue* result) {
    int32_t savedArgCount = g_ArgumentCount;
    g_VMCurrentContext = context;
    uint8_t* sp = context->floor;
    for (;;) {
        while (context->pc < context->codeSize) {
            int32_t at = context->pc;
            context->current = at;
            uint32_t word = VM_Read<uint32_t>(context->code + at);
            context->pc = at + VM_InstructionLength(word);
            VMHandler handler = context->handlers[context->nextHandler++];
            context->chained = 0;
            sp = handler(word, sp, context->code + at + 4, context);
            if (sp < context->stack + VM_STACK_RESERVE) sp = Reserve(sp, context);
            if (JS_ExceptionPending && !TakeException(sp, context)) {
                context->pc = context->codeSize;
                break;
            }
        }
        if (context->depth == 0 || context->stopped) break;
        sp = FallOff(sp, context);
    }
    Finish(context, sp, result, savedArgCount, true);
}

void VM_Run(VMExecContext* context, DynValue* result, bool freeOwnLocals) {
    int32_t savedArgCount = g_ArgumentCount;
    uint8_t* sp = context->floor;
    for (;;) {
        while (context->pc < context->codeSize) {
            if (++g_VMSliceInstructions > VM_TIME_SLICE) {
                g_VMSliceInstructions = 0;
                if (g_VMTimeSlice) g_VMTimeSlice();
            }
            g_VMCurrentContext = context;
            int32_t at = context->pc;
            context->current = at;
            uint32_t word = VM_Read<uint32_t>(context->code + at);
            context->pc = at + VM_InstructionLength(word);
            if (StepStops(context)) {
                word = VM_STEP_BREAK_WORD;
                context->pc = at + 4;
                g_VMPauseRequested = false;
                g_VMStepMode = -1;
            }
            uint32_t opcode = word >> 24;
            VMHandler handler = KnownOpcode(opcode) ? DISPATCH[opcode & 0x1F] : DoUnknown;
            context->nextHandler = context->offsetMap[context->pc / 4] + 0;
            sp = handler(word, sp, context->code + at + 4, context);
            if (sp < context->stack + VM_STACK_RESERVE) sp = Reserve(sp, context);
            if (JS_ExceptionPending && !TakeException(sp, context)) {
                context->pc = context->codeSize;
                break;
            }
        }
        if (context->depth == 0 || context->stopped) break;
        sp = FallOff(sp, context);
    }
    Finish(context, sp, result, savedArgCount, freeOwnLocals);
}

void VM_ExecBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, DynValue* result,
                   ZqObjectBase* locals, int argc, DynValue* args, ZqObjectBase* argumentsObject,
                   VMBuffer* lineTable, const char* source) {
    if (!buffer || buffer->size == 0) return;
    if (g_VMTrace) g_RunnerConsole->Output("script = %s\n", name ? name : "");
    if (g_VMCodeDump) VM_Disassemble(name, buffer, g_RunnerConsole);
    if (!buffer->Prepare()) {
        VM_Error(nullptr, "Malformed byte code in %s", name ? name : "");
        return;
    }
    if (g_contextCount >= VM_MAX_CONTEXTS) {
        ShowMessageBox(name ? name : "");
        VM_Error(nullptr, "Stack overflow...");
        return;
    }
    if (argc < 0 || argc > (VM_STACK_BLOCK - VM_STACK_RESERVE - 16) / 16) {
        VM_Error(nullptr, "Too many arguments (%d) for %s", argc, name ? name : "");
        return;
    }
    VMExecContext context{};
    context.stackSize = VM_STACK_BLOCK;
    context.stack = static_cast<uint8_t*>(
        MemoryManager_Alloc(size_t(VM_STACK_BLOCK) + VM_STACK_GUARD, TAG_EXEC, __LINE__, true));
    context.frameCapacity = 16;
    context.frames = static_cast<VMCallFrame*>(
        MemoryManager_Alloc(sizeof(VMCallFrame) * size_t(context.frameCapacity), TAG_EXEC, __LINE__, true));
    context.self = self;
    context.other = other;
    context.outermostDetails = {buffer, lineTable, source, name, nullptr, -1, -1};
    context.details = &context.outermostDetails;
    LoadBuffer(&context, buffer);

    uint8_t* argsAt = context.Top() - 16 - 16 * argc;
    if (argc > 0) std::memcpy(argsAt, args, 16 * size_t(argc));
    int32_t savedCount = g_ArgumentCount;
    DynValue* savedArgs = g_Arguments;
    g_ArgumentCount = argc;
    g_Arguments = reinterpret_cast<DynValue*>(argsAt);
    context.frames[0].argsFromTop = int32_t(context.Top() - argsAt);
    context.frames[0].argCount = argc;
    context.floor = argsAt;
    context.depth = 0;
    context.outer = g_innermost;
    if (g_innermost) g_innermost->inner = &context;
    g_innermost = &context;
    ++g_contextCount;
    VM_Jump(&context, buffer->entry);

    if (locals) {
        context.locals = locals;
        context.borrowed = true;
    } else {
        int32_t count = buffer->localCount > 0 ? buffer->localCount : g_VariableCounts.locals;
        context.locals = VM_AllocLocals(count);
        context.borrowed = false;
    }
    if (g_ObjectLayerEnabled && argumentsObject && context.locals->slot_count > 0) {
        DynValue* slot = context.locals->GetSlotRefDirect(0);
        Value_Release(slot);
        slot->obj = argumentsObject;
        slot->flags = 5;
        slot->kind = VALUE_OBJECT;
    }
    VMExecContext* previousCurrent = g_VMCurrentContext;
    if (g_VMDebuggerActive) VM_Run(&context, result, true);
    else VM_RunFast(&context, result);
    Unwind(&context);
    VM_EndWiths(&context, 0);
    if (context.withs) MemoryManager_Free(context.withs);
    if (context.locals && !context.borrowed) ZqObjectBase_Free(context.locals);

    g_innermost = context.outer;
    if (g_innermost) g_innermost->inner = nullptr;
    --g_contextCount;
    g_VMCurrentContext = previousCurrent;
    g_ArgumentCount = savedCount;
    g_Arguments = savedArgs;
    MemoryManager_Free(context.frames);
    MemoryManager_Free(context.stack);
}

bool VM_StackPosition(int32_t level, const char** name, int32_t* line) {
    const VMExecContext* context = g_VMCurrentContext;
    if (!context || level < 0 || level > context->depth) return false;
    const VMCodeDetails* details = context->details;
    int32_t at = context->current;
    if (level > 0) {
        // A caller stands inside its call instruction, which ends where the
        // call returns to.
        const VMCallFrame& frame = context->frames[context->depth - level + 1];
        details = frame.callerDetails;
        at = frame.returnPc - 1;
    }
    if (!details) return false;
    *name = details->name ? details->name : "";
    *line = Code_LineNumberForOffset(Code_FindLineEntry(details->lineTable, at), details->source, nullptr);
    return true;
}

void VM_ExecCode(CCode* code, CInstance* self, CInstance* other, DynValue* result, ZqObjectBase* locals, int argc,
                 DynValue* args, ZqObjectBase* argumentsObject) {
    VMBuffer* buffer = VM_CodeOf(code);
    if (!buffer) return;
    VM_ExecBuffer(buffer, code->name, self, other, result, locals, argc, args, argumentsObject,
                  VM_CodeTable_Lines(code->index), code->text);
}

uint8_t* VM_Break(uint8_t* sp, VMExecContext* context) {
    int32_t at = context->current;
    VM_ClearBreakpoints();
    if (g_VMDebuggerActive && g_VMPausedLoop) g_VMPausedLoop(context);
    uint32_t word = VM_Read<uint32_t>(context->code + at);
    context->pc = at + VM_InstructionLength(word);
    if (context->pc > context->codeSize) {
        VM_Error(context, "Malformed byte code in %s", context->Name() ? context->Name() : "");
        Unwind(context);
        return sp;
    }
    context->nextHandler = context->offsetMap[context->pc / 4];
    uint32_t opcode = word >> 24;
    VMHandler handler = KnownOpcode(opcode) && opcode != 0xFF ? DISPATCH[opcode & 0x1F] : DoUnknown;
    sp = handler(word, sp, context->code + at + 4, context);
    VM_SetBreakpoints();
    return sp;
}
