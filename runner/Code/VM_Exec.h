// The byte-code interpreter: code buffers, execution contexts, call frames,
// the run loops and the calls and returns between byte-code functions.
//
// The value stack is a byte block filled from the top downwards; items are raw
// data sized by their type (pointers take the pointer's width). Call frames
// live in a side array of the context rather than on the value stack, so a
// program that pops more than it pushed can never overwrite the record that
// leads back to its caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Code/Code_With.h"
#include "Code/Value.h"

class CCode;
class CInstance;
class CScript;
class ZqObjectBase;
struct VMExecContext;
struct VMTryRecord;

using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* context);

// Data types of the instruction word.
enum VMType : uint32_t {
    VM_TYPE_DOUBLE = 0,
    VM_TYPE_FLOAT = 1,
    VM_TYPE_INT32 = 2,
    VM_TYPE_INT64 = 3,
    VM_TYPE_BOOL = 4,
    VM_TYPE_VALUE = 5,
    VM_TYPE_STRING = 6,
    VM_TYPE_DEBUG_STRING = 7,
    VM_TYPE_ERROR = 15,
};

constexpr uint32_t VM_OPERAND_FLAG = 0x40000000u;
constexpr uint32_t VM_BRANCH_FLAG = 0x20000000u;
constexpr uint32_t VM_BREAK_WORD = 0xFFFF0000u;
constexpr uint32_t VM_STEP_BREAK_WORD = 0xFF0F0000u;
constexpr int32_t VM_STACK_BLOCK = 16384;
// The stack room of a 4-byte item (float, int32, bool): a whole 8-byte slot
// with the data at its start, so that every value and every 8-byte item
// stays 8-byte aligned whatever lies below it.
constexpr int32_t VM_SMALL_ITEM = 8;
constexpr int32_t VM_STACK_RESERVE = 1024;
// Bytes above the top of a stack block that the handlers may read before
// they find an item missing; kept zero.
constexpr int32_t VM_STACK_GUARD = 64;
// Byte-code calls active in one context, and contexts nested by native
// recursion: past these the run ends with the stack-overflow message.
constexpr int32_t VM_MAX_CALL_DEPTH = 100000;
constexpr int32_t VM_MAX_CONTEXTS = 256;
constexpr int32_t VM_MAX_STACK = 64 * 1024 * 1024;
constexpr int32_t VM_BREAKPOINT_COUNT = 256;
// Handlers in a row that a call or a return may start without the run loop:
// each one that the compiler does not make a jump nests on the native stack.
constexpr int32_t VM_CHAINED_LIMIT = 8;

struct VMCodeDetails;

// What a script call by id found the last time it ran: taken again while no
// code buffer has been freed since (their details die with them) and the
// script the table gives, its code and what the lookup compares are still
// the ones found.
struct VMCallSite {
    uint64_t generation;  // g_VMCodeGeneration when found; 0: never
    CScript* script;
    const VMCodeDetails* details;
};

// A run of instructions that one handler runs together (see VM_Fast.cpp):
// the words and their offsets, which must not have changed, and what the
// run reads and writes. One per instruction, so its size stays a power of
// two: the handlers index the table with a shift.
struct VMFusedSequence {
    uint32_t words[5];
    int32_t at[5];
    int32_t left;    // local slot, or the built-in variable's index
    int32_t right;   // local slot, or the constant
    int32_t target;  // local slot the arithmetic stores into
    // Where the sequence goes on, resolved once the whole code is mapped:
    // the position after it and the branch target, with their instruction
    // numbers; −1 for a branch target that is no instruction (the jump is
    // then refused at run time as any other).
    int32_t nextPc;
    int32_t nextIndex;
    int32_t jumpPc;
    int32_t jumpIndex;
    // For a built-in variable that is a numbered argument: its number and
    // the getter it had, which the handler reads past while both hold.
    int32_t argument;
    int8_t count;       // instructions: 4, or 5 with the "b" that closes a loop; fewer for built-in reads
    int8_t kind;        // VM_FUSED_*: which handler the sequence has
    uint8_t operation;  // opcode of the arithmetic, or the comparison kind
    bool rightIsLocal;
    bool branchIfTrue;
    bool branchAfter;  // the arithmetic is followed by a "b" it takes too
    const void* argumentGetter;
    // The records at nextIndex and jumpIndex (null for none), so that a
    // chain of sequences goes from one to the next with one load.
    const VMFusedSequence* nextSequence;
    const VMFusedSequence* jumpSequence;
    VMCallSite call;  // of a script call by id
};
static_assert(sizeof(VMFusedSequence) == 128);

enum VMFusedKind : int8_t {
    VM_FUSED_NONE = 0,
    VM_FUSED_ARITHMETIC = 1,
    VM_FUSED_COMPARE = 2,
    // A built-in variable (an argument, mostly) against a constant:
    //   push.b v; push.i k | push.i32 k; set <kind>; bt | bf
    VM_FUSED_BUILTIN_COMPARE = 3,
    //   push.b v; push.i k | push.i32 k; add | sub   (the result stays pushed)
    VM_FUSED_BUILTIN_ARITHMETIC = 4,
};

// Code bytes with the tables that their prepare step builds on first use.
class VMBuffer {
public:
    VMBuffer(const uint8_t* code, int32_t size, int32_t localCount);
    ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Builds the handler table and the offset map; false (and nothing built)
    // when an instruction's operand runs past the end of the code.
    bool Prepare();

    // Copies the code from `origin` again; nothing once the tables exist
    // (a prepared buffer may hold breakpoints) or without an origin.
    void Refresh();

    uint8_t* code;  // a writable copy: breakpoints patch it
    // The bytes the code was copied from. The loader writes variable and
    // function ids into the game data after the buffers exist; the code
    // table refreshes its buffers from here before their first use.
    const uint8_t* origin;
    int32_t size;
    int32_t localCount;
    int32_t entry = 0;
    VMHandler* handlers = nullptr;
    VMFusedSequence* fused = nullptr;  // one per instruction, beside the handlers
    // Offset ÷ 4 → instruction number; −1 for operand words, and the
    // instruction count at the end of the code.
    int32_t* offsetMap = nullptr;
    bool malformed = false;
    // What the scripts that run this code report about it, most recently
    // made first; owned by the buffer and never changed once made, so call
    // frames keep a pointer to them.
    VMCodeDetails* details = nullptr;
};

// The running code with what error reports and stepping tell about it.
struct VMCodeDetails {
    VMBuffer* buffer;
    VMBuffer* lineTable;
    const char* source;
    const char* name;
    VMCodeDetails* next;  // the same buffer's other details
    // The buffer's entry when these were made, with its instruction number
    // (−1 when the entry is no instruction: the call then takes the checked
    // jump, which refuses it).
    int32_t entry;
    int32_t entryIndex;
};

// What a call replaces and its return puts back. The caller's code comes
// back whole through one pointer; the instruction number of the return
// position is kept beside it, so a return needs no offset lookup.
struct VMCallFrame {
    const VMCodeDetails* callerDetails;  // null for the outermost frame
    CInstance* self;
    CInstance* other;
    ZqObjectBase* callerLocals;
    VMTryRecord* tryRecord;
    int32_t returnPc;
    int32_t returnIndex;
    // This call's arguments: bytes below the stack top, and how many. The
    // caller's are the ones of the frame below, which its return puts back.
    int32_t argsFromTop;
    int32_t argCount;
    int32_t withBase;  // the caller's with-loops below this index
    bool callerBorrowed;
    bool profiled;  // the call opened a profiler mark, which its return closes
};
static_assert(sizeof(VMCallFrame) == 64);

struct VMExecContext {
    VMExecContext* inner;
    VMExecContext* outer;
    uint8_t* stack;     // block start
    int32_t stackSize;  // bytes usable below the guard
    ZqObjectBase* locals;
    bool borrowed;
    CInstance* self;
    CInstance* other;
    VMBuffer* buffer;
    const uint8_t* code;
    int32_t codeSize;
    VMHandler* handlers;
    const int32_t* offsetMap;
    const VMCodeDetails* details;  // of the running call; never null while it runs
    VMCodeDetails outermostDetails;
    VMCallFrame* frames;  // frames[0] is the outermost
    int32_t frameCapacity;
    int32_t depth;        // frames above the outermost
    int32_t pc;
    int32_t nextHandler;
    int32_t current;
    uint8_t* floor;  // the lowest byte of the current call's arguments: pops stop here
    bool stopped;
    // Handlers started by a call or a return rather than by the run loop
    // since the loop last started one: calls that start their callee's
    // first instruction, sums of results that start the return after them.
    int32_t chained;
    // The running with-loops, innermost last; kept beside the value stack
    // for the same reason as the call frames.
    WithIterator* withs;
    int32_t withCount;
    int32_t withCapacity;

    VMCallFrame* Frame() { return frames + depth; }
    const char* Name() const { return details->name; }
    VMBuffer* LineTable() const { return details->lineTable; }
    const char* Source() const { return details->source; }
    uint8_t* Top() { return stack + stackSize; }
};

// Interpreter state.
// Counts freed code buffers, so call sites know when what they found may be gone.
extern uint64_t g_VMCodeGeneration;
extern VMExecContext* g_VMCurrentContext;
extern bool g_VMTrace;
extern bool g_VMCodeDump;
extern uint32_t g_VMBranchCount;
extern int32_t g_VMStepMode;  // −1 none, 0 into, 1 over, 2 out
extern int32_t g_VMStepLine;
extern int32_t g_VMStepDepth;
extern const char* g_VMStepSource;
extern bool g_VMPauseRequested;
// Set while a remote-debugger server exists: VM_ExecCode then uses VM_Run.
extern bool g_VMDebuggerActive;
// What a break holds the game in until the debugger resumes; null: go on.
extern void (*g_VMPausedLoop)(VMExecContext* context);
// Called every VM_TIME_SLICE instructions of the debugger's interpreter, so
// a long script cannot starve the debugger connection; null: nothing.
constexpr uint32_t VM_TIME_SLICE = 20000;
extern void (*g_VMTimeSlice)();
extern uint32_t g_VMSliceInstructions;  // counted since the last slice

struct VMBreakpoint {
    uint32_t savedWord;
    uint8_t* address;  // null when free
};
extern VMBreakpoint g_VMBreakpoints[VM_BREAKPOINT_COUNT];
// Whether break words stand in code now (between VM_SetBreakpoints and
// VM_ClearBreakpoints): code words differ from what the prepare step saw.
extern bool g_VMBreakpointsWritten;

// Texts of string operands: the STRG table, or the debugger's table for
// ".ds" operands; null for an index that names none.
extern const char* (*g_VMStringText)(uint32_t index);
extern const char* (*g_VMDebugStringText)(uint32_t index);

void VM_Init();

void VM_ExecCode(CCode* code, CInstance* self, CInstance* other, DynValue* result, ZqObjectBase* locals, int argc,
                 DynValue* args, ZqObjectBase* argumentsObject);
// Runs byte code directly (what VM_ExecCode does for a code object).
// With a line table and the source text, stepping and error reports know
// the source line.
void VM_ExecBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, DynValue* result,
                   ZqObjectBase* locals, int argc, DynValue* args, ZqObjectBase* argumentsObject,
                   VMBuffer* lineTable = nullptr, const char* source = nullptr);
void VM_RunFast(VMExecContext* context, DynValue* result);
void VM_Run(VMExecContext* context, DynValue* result, bool freeOwnLocals);

// The interpreter's error routine with the running context: while errors
// are captured the context stops at once.
void VM_Error(VMExecContext* context, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The byte code running now (level 0) and the calls it is inside (levels 1
// and up, outwards): the code's name and its source line, -1 without a line
// table. False past the outermost call or when no byte code runs.
bool VM_StackPosition(int32_t level, const char** name, int32_t* line);

uint8_t* VM_PopCallFrame(VMExecContext* context);
// Ends the context's with-loops down to `count`, restoring self and other.
void VM_EndWiths(VMExecContext* context, int32_t count);
uint8_t* DoCallScript(CScript* script, int argc, uint8_t* sp, VMExecContext* context, ZqObjectBase* locals,
                      ZqObjectBase* argumentsObject);
ZqObjectBase* VM_AllocLocals(int32_t count);
uint8_t* VM_GrowStack(uint8_t* sp, VMExecContext* context);

int32_t VM_TypeSize(uint32_t type);
// Operand bytes by the word's first type.
inline constexpr int32_t VM_OPERAND_BYTES[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
inline int32_t VM_OperandSize(uint32_t type) { return VM_OPERAND_BYTES[type & 0xF]; }
inline int32_t VM_InstructionLength(uint32_t word) {
    return 4 + ((word & VM_OPERAND_FLAG) ? VM_OperandSize(word >> 16) : 0);
}
// The branch target of a branch-format word at `position`.
inline int32_t VM_BranchTarget(uint32_t word, int32_t position) {
    return position + int32_t(word << 9) / 128;
}
// Moves the program counter to a branch target; a target that is no
// instruction of the code raises a runtime error.
void VM_JumpRefused(VMExecContext* context, int32_t target);
inline void VM_Jump(VMExecContext* context, int32_t target) {
    if (uint32_t(target) > uint32_t(context->codeSize) || (target & 3) || context->offsetMap[target >> 2] < 0) {
        VM_JumpRefused(context, target);
        return;
    }
    context->pc = target;
    context->nextHandler = context->offsetMap[target >> 2];
}
// Whether `bytes` can be taken from the stack without reaching the
// caller's arguments; raises the runtime error when not.
bool VM_PopRefused(VMExecContext* context);
inline bool VM_CanPop(VMExecContext* context, const uint8_t* sp, int32_t bytes) {
    return sp + bytes <= context->floor || VM_PopRefused(context);
}

// Builds a value from the typed item at `sp`; the position after it.
uint8_t* Value_PopTyped(DynValue* value, uint32_t type, uint8_t* sp);

// "break" with immediate 0: a breakpoint or a stop of the stepping.
uint8_t* VM_Break(uint8_t* sp, VMExecContext* context);

void VMBreakpoint_Add(uint8_t* address);
void VMBreakpoint_Remove(uint8_t* address);
void VMBreakpoint_Reset();
void VM_SetBreakpoints();
void VM_ClearBreakpoints();
