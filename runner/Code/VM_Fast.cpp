// Handlers that the prepare step puts in place of "add", "sub", "mul" and
// "set" when the word's types are reals, int32 items or values: the
// commonest arithmetic of game code, reals held in variables. They compute
// what the general handlers would and hand every other case (an int32 pair,
// a value of another kind, a short stack) to them.
#include <cstddef>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Code/VM_Handlers.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Exception.h"

namespace {

constexpr size_t KIND_OFFSET = offsetof(DynValue, kind);

inline int32_t ItemSize(uint32_t type) { return type == VM_TYPE_VALUE ? 16 : type == VM_TYPE_DOUBLE ? 8 : VM_SMALL_ITEM; }

// The item as a real: a raw real, a raw int32, or a value of kind real.
inline bool AsReal(uint32_t type, const uint8_t* at, double* out, bool* isReal) {
    switch (type) {
    case VM_TYPE_DOUBLE:
        *out = VM_Read<double>(at);
        *isReal = true;
        return true;
    case VM_TYPE_INT32:
        *out = VM_Read<int32_t>(at);
        return true;
    default:
        if ((VM_Read<uint32_t>(at + KIND_OFFSET) & VALUE_KIND_MASK) != VALUE_REAL) return false;
        *out = VM_Read<double>(at);
        *isReal = true;
        return true;
    }
}

// The comparison of kind `mode` (1 <, 2 <=, 3 ==, 4 !=, 5 >=, else >) of two
// reals that differ by d, within the epsilon.
inline bool CompareReals(int32_t mode, double d) {
    const double e = MathEpsilon;
    switch (mode) {
    case 1: return d < -e;
    case 2: return d <= e;
    case 3: return d >= -e && d <= e;
    case 4: return d < -e || d > e;
    case 5: return d >= -e;
    default: return d > e;
    }
}

// Both operands as reals, at least one of them a real (an int32 pair keeps
// its 32-bit arithmetic in the general handler).
inline bool Operands(uint32_t word, const uint8_t* sp, const VMExecContext* context, double* left, double* right,
                     int32_t* used) {
    uint32_t rt = VM_T1(word), lt = VM_T2(word);
    int32_t rs = ItemSize(rt), ls = ItemSize(lt);
    if (sp + rs + ls > context->floor) return false;
    bool real = false;
    if (!AsReal(rt, sp, right, &real) || !AsReal(lt, sp + rs, left, &real) || !real) return false;
    *used = rs + ls;
    return true;
}

template <int Op>
inline uint8_t* Arithmetic(uint32_t word, uint8_t* sp, VMExecContext* context, VMHandler general,
                           const uint8_t* operand) {
    double l, r;
    int32_t used;
    if (!Operands(word, sp, context, &l, &r, &used)) return general(word, sp, operand, context);
    double result = Op == 0 ? l + r : Op == 1 ? l - r : l * r;
    uint8_t* end = sp + used;
    if (VM_T1(word) == VM_TYPE_VALUE || VM_T2(word) == VM_TYPE_VALUE) {
        VM_WriteReal(end - 16, result);
        return end - 16;
    }
    VM_Write<double>(end - 8, result);
    return end - 8;
}

}  // namespace

VM_HANDLER(DoAddFast) { return Arithmetic<0>(word, sp, context, DoAdd, operand); }

uint8_t* VM_AddResults(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* context) {
    sp = Arithmetic<0>(word, sp, context, DoAdd, operand);
    int32_t at = context->pc, index = context->nextHandler;
    if (context->chained >= VM_CHAINED_LIMIT || sp < context->stack + VM_STACK_RESERVE || !VM_MayGoOn(context, at) ||
        context->handlers[index] != DoRetValue)
        return sp;
    ++context->chained;
    uint32_t ret = VM_Begin(context, at, index, 4);
    return DoRetValue(ret, sp, context->code + at + 4, context);
}
VM_HANDLER(DoSubFast) { return Arithmetic<1>(word, sp, context, DoSub, operand); }
VM_HANDLER(DoMulFast) { return Arithmetic<2>(word, sp, context, DoMul, operand); }

VM_HANDLER(DoSetFast) {
    double l, r;
    int32_t used;
    if (!Operands(word, sp, context, &l, &r, &used)) return DoSet(word, sp, operand, context);
    const bool result = CompareReals(VM_Mode(word) & 0xF, l - r);
    uint8_t* at = sp + used - VM_SMALL_ITEM;
    VM_Write<int32_t>(at, result ? 1 : 0);
    return at;
}

bool VM_FastTypes(uint32_t word) {
    auto fits = [](uint32_t t) { return t == VM_TYPE_DOUBLE || t == VM_TYPE_INT32 || t == VM_TYPE_VALUE; };
    return fits(VM_T1(word)) && fits(VM_T2(word));
}

// ---- fused sequences ----
//
// The prepare step also recognises the two shapes a loop over locals is made
// of and gives their first instruction one handler for the whole sequence:
//   push.l a; push.l b | push.i k | push.i32 k; add | sub; pop local c [; b]
//   push.l a; push.l b | push.i k | push.i32 k; set <kind>; bt | bf
// The handler runs the sequence only when every local it reads is a real in
// a flat slot, and, while break words stand in code, when its words are
// still the ones it was made from; otherwise it runs the first instruction
// alone and the others follow with their own handlers, so a jump into the
// middle of a sequence and every error work as before.
//
// The same holds for the shapes a script makes of its arguments:
//   push.b v; push.i k | push.i32 k; set <kind>; bt | bf
//   push.b v; push.i k | push.i32 k; add | sub
//   push.b argumentN [; ret]
// where the built-in variable's getter still runs unless it is a numbered
// argument holding a real, which is read directly.

namespace {

constexpr uint32_t REF_PLAIN = 0xA0000000u;  // no array index, target in the word
constexpr uint32_t REF_ID = 0x0FFFFFFFu;
constexpr int32_t USER_BASE = 100000;

// The second operand of a sequence: a local or a constant.
struct Second {
    bool local;
    int32_t value;  // the slot, or the constant
    int32_t length;
    uint32_t type;  // the type the operator's word must name for it
};

bool ReadSecond(const uint8_t* at, const uint8_t* end, Second* out) {
    if (end - at < 4) return false;
    uint32_t word = VM_Read<uint32_t>(at);
    uint32_t opcode = word >> 24;
    if (opcode == 0x84) {
        *out = {false, VM_Imm(word), 4, VM_TYPE_INT32};
        return true;
    }
    if (end - at < 8) return false;
    if (opcode == 0xC0 && VM_T1(word) == VM_TYPE_INT32) {
        *out = {false, VM_Read<int32_t>(at + 4), 8, VM_TYPE_INT32};
        return true;
    }
    if (opcode == 0xC1 && VM_T1(word) == VM_TYPE_VALUE) {
        *out = {true, int32_t(VM_Read<uint32_t>(at + 4) & REF_ID) - USER_BASE, 8, VM_TYPE_VALUE};
        return true;
    }
    return false;
}

// A real local of a flat locals object.
inline DynValue* RealSlot(ZqObjectBase* locals, int32_t n) {
    if (uint32_t(n) >= uint32_t(locals->slot_count)) return nullptr;
    DynValue* slot = &locals->slots[n];
    return Value_Kind(slot) == VALUE_REAL ? slot : nullptr;
}

// Sequence `index` when it is one, its words are still the ones it was made
// from, and the locals it reads are reals; with the two operands.
inline const VMFusedSequence* Sequence(VMExecContext* context, int32_t index, double* a, double* b) {
    const VMFusedSequence& f = context->buffer->fused[index];
    if (f.kind != VM_FUSED_ARITHMETIC && f.kind != VM_FUSED_COMPARE) return nullptr;
    const uint8_t* code = context->code;
    if (g_VMBreakpointsWritten && (VM_Read<uint32_t>(code + f.at[0]) != f.words[0] || VM_Read<uint32_t>(code + f.at[1]) != f.words[1] ||
        VM_Read<uint32_t>(code + f.at[2]) != f.words[2] || VM_Read<uint32_t>(code + f.at[3]) != f.words[3] ||
        (f.count > 4 && VM_Read<uint32_t>(code + f.at[4]) != f.words[4])))
        return nullptr;
    ZqObjectBase* locals = context->locals;
    if (!locals || locals->slot_map || !locals->slots) return nullptr;
    DynValue* left = RealSlot(locals, f.left);
    if (!left) return nullptr;
    *a = left->real;
    if (!f.rightIsLocal) {
        *b = f.right;
        return &f;
    }
    DynValue* right = RealSlot(locals, f.right);
    if (!right) return nullptr;
    *b = right->real;
    return &f;
}

inline void Continue(VMExecContext* context, int32_t position, int32_t index) {
    context->pc = position;
    context->nextHandler = index;
}

// Takes the branch that ends sequence `f`; its target was checked when the
// code was prepared, and one that is no instruction is refused here.
inline void Branch(VMExecContext* context, const VMFusedSequence& f) {
    VM_CountBranch();
    context->current = f.at[f.count - 1];
    if (f.jumpIndex < 0) VM_Jump(context, f.jumpPc);
    else Continue(context, f.jumpPc, f.jumpIndex);
}

// Runs sequence `index` whole; false, with nothing done, when it declines.
inline bool RunSequence(VMExecContext* context, int32_t index) {
    double a, b;
    const VMFusedSequence* f = Sequence(context, index, &a, &b);
    if (!f) return false;
    context->current = f->at[0];
    if (f->kind == VM_FUSED_ARITHMETIC) {
        ZqObjectBase* locals = context->locals;
        if (uint32_t(f->target) >= uint32_t(locals->slot_count) || Value_NeedsRelease(&locals->slots[f->target]))
            return false;
        DynValue* target = &locals->slots[f->target];
        target->real = f->operation == 0x0C ? a + b : a - b;
        target->flags = 0;
        target->kind = VALUE_REAL;
        if (f->branchAfter) Branch(context, *f);
        else Continue(context, f->nextPc, f->nextIndex);
        return true;
    }
    const bool result = CompareReals(f->operation, a - b);
    if (result == f->branchIfTrue) {
        Branch(context, *f);
    } else {
        VM_CountBranch();
        Continue(context, f->nextPc, f->nextIndex);
    }
    return true;
}

// Runs the sequence of the running instruction, then every sequence that
// directly follows it, without going back to the run loop: a loop made only
// of sequences keeps its state in the locals and never touches the value
// stack, so the loop's per-instruction checks have nothing to find between
// them. The chain stops where something else must run: an instruction that
// is no sequence, a sequence that declines, the end of the code, or a stop
// or exception from the message pump of the branch count.
//
// With no break words in code and a flat locals object, the chain holds the
// slots and the sequence table in registers; only the message pump can
// change what they stand for, so the chain ends after a step that pumped.
uint8_t* RunChain(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* context) {
    ZqObjectBase* locals = context->locals;
    if (g_VMBreakpointsWritten || !locals || locals->slot_map || !locals->slots) {
        if (!RunSequence(context, context->nextHandler - 1)) return DoPushLocal(word, sp, operand, context);
        while (context->pc < context->codeSize && !context->stopped && !JS_ExceptionPending &&
               RunSequence(context, context->nextHandler)) {
        }
        return sp;
    }
    DynValue* slots = locals->slots;
    const uint32_t slotCount = uint32_t(locals->slot_count);
    const VMFusedSequence* sequence = &context->buffer->fused[context->nextHandler - 1];
    bool first = true;
    for (;; first = false) {
        const VMFusedSequence& f = *sequence;
        if ((f.kind != VM_FUSED_ARITHMETIC && f.kind != VM_FUSED_COMPARE) || uint32_t(f.left) >= slotCount ||
            Value_Kind(&slots[f.left]) != VALUE_REAL)
            break;
        const double a = slots[f.left].real;
        double b = f.right;
        if (f.rightIsLocal) {
            if (uint32_t(f.right) >= slotCount || Value_Kind(&slots[f.right]) != VALUE_REAL) break;
            b = slots[f.right].real;
        }
        context->current = f.at[0];
        bool branch;
        if (f.kind == VM_FUSED_ARITHMETIC) {
            if (uint32_t(f.target) >= slotCount || Value_NeedsRelease(&slots[f.target])) break;
            DynValue* target = &slots[f.target];
            target->real = f.operation == 0x0C ? a + b : a - b;
            target->flags = 0;
            target->kind = VALUE_REAL;
            branch = f.branchAfter;
            if (!branch) {
                Continue(context, f.nextPc, f.nextIndex);
                sequence = f.nextSequence;
                continue;
            }
        } else {
            const bool result = CompareReals(f.operation, a - b);
            branch = result == f.branchIfTrue;
        }
        // Every sequence that reaches here ends in a branch instruction.
        const bool pump = ++g_VMBranchCount % VM_MESSAGE_PUMP_INTERVAL == 0;
        if (pump) VM_PumpMessages();
        if (!branch) {
            Continue(context, f.nextPc, f.nextIndex);
            sequence = f.nextSequence;
        } else {
            context->current = f.at[f.count - 1];
            if (f.jumpIndex < 0) {
                VM_Jump(context, f.jumpPc);  // refused: the run stops
                return sp;
            }
            Continue(context, f.jumpPc, f.jumpIndex);
            sequence = f.jumpSequence;
        }
        if (pump) return sp;
    }
    // A first sequence that declines leaves its first instruction to run alone.
    return first ? DoPushLocal(word, sp, operand, context) : sp;
}

}  // namespace

VM_HANDLER(DoLocalArithmeticFused) { return RunChain(word, sp, operand, context); }
VM_HANDLER(DoLocalCompareFused) { return RunChain(word, sp, operand, context); }

namespace {

// The sequence of the running instruction when it starts with "push.b" and
// its words are unchanged.
inline const VMFusedSequence* BuiltinSequence(VMExecContext* context) {
    const VMFusedSequence& f = context->buffer->fused[context->nextHandler - 1];
    if (f.kind != VM_FUSED_BUILTIN_COMPARE && f.kind != VM_FUSED_BUILTIN_ARITHMETIC) return nullptr;
    if (uint32_t(f.left) >= uint32_t(g_BuiltinVariableCount)) return nullptr;
    const uint8_t* code = context->code;
    if (g_VMBreakpointsWritten) {
        for (int32_t i = 0; i < f.count; ++i)
            if (VM_Read<uint32_t>(code + f.at[i]) != f.words[i]) return nullptr;
    }
    return &f;
}

// Whether the sequence's built-in variable is a numbered argument that holds
// a real, read through the getter the sequence was made with.
inline bool ArgumentIsReal(const VMFusedSequence& f) {
    return f.argument >= 0 && f.argument < g_ArgumentCount && g_Arguments &&
           uint32_t(f.left) < uint32_t(g_BuiltinVariableCount) &&
           reinterpret_cast<const void*>(g_BuiltinVariables[f.left].getter) == f.argumentGetter &&
           Value_Kind(&g_Arguments[f.argument]) == VALUE_REAL;
}

// Pushes the built-in variable as its "push.b" does; whether it came out a
// real, which the rest of the sequence can then use.
inline bool PushBuiltinReal(const VMFusedSequence& f, uint8_t* at, double* value) {
    if (ArgumentIsReal(f)) {
        *value = g_Arguments[f.argument].real;  // what the getter would copy out
        return true;
    }
    auto* slot = reinterpret_cast<DynValue*>(at);
    std::memset(slot, 0, 16);
    g_BuiltinVariables[f.left].getter(nullptr, ARRAY_INDEX_NONE, slot);
    if (Value_Kind(slot) != VALUE_REAL) return false;
    *value = slot->real;
    return true;
}

// After a sequence that tested an argument and goes on at `at`, instruction
// `index` (with its record, when the sequence holds it): where that is one
// of the two argument shapes of this file, it starts here as the run loop
// would start it; those never go on to a comparison, so the native stack
// stays flat.
inline uint8_t* AfterArgumentTest(uint8_t* sp, VMExecContext* context, int32_t at, int32_t index,
                                  const VMFusedSequence* next) {
    if (!VM_MayGoOn(context, at)) return sp;
    VMHandler handler = context->handlers[index];
    if (handler != DoReturnArgumentFast && handler != DoBuiltinArithmeticFused) return sp;
    if (!next) next = &context->buffer->fused[index];
    uint32_t word = VM_Begin(context, at, index, 8);  // "push.b" and its reference
    const uint8_t* operand = context->code + at + 4;
    if (handler == DoReturnArgumentFast) return VM_ReturnArgumentAt(*next, word, sp, operand, context);
    return VM_BuiltinArithmeticAt(*next, word, sp, operand, context);
}

// The getter runs once, as the "push.b" alone would run it: when its value is
// no real, the push stands and the rest of the sequence runs instruction by
// instruction from there.
[[gnu::noinline]] uint8_t* BuiltinCompareChecked(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                                 VMExecContext* context) {
    const VMFusedSequence* f = BuiltinSequence(context);
    if (!f) return DoPushBuiltin(word, sp, operand, context);
    double a;
    if (!PushBuiltinReal(*f, sp - 16, &a)) return sp - 16;
    const bool result = CompareReals(f->operation, a - f->right);
    if (result == f->branchIfTrue) {
        Branch(context, *f);
    } else {
        VM_CountBranch();
        Continue(context, f->nextPc, f->nextIndex);
    }
    return AfterArgumentTest(sp, context, context->pc, context->nextHandler, nullptr);  // the real needs no release
}

[[gnu::noinline]] uint8_t* BuiltinArithmeticChecked(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                                    VMExecContext* context) {
    const VMFusedSequence* f = BuiltinSequence(context);
    if (!f) return DoPushBuiltin(word, sp, operand, context);
    double a;
    if (!PushBuiltinReal(*f, sp - 16, &a)) return sp - 16;
    auto* slot = reinterpret_cast<DynValue*>(sp - 16);
    slot->real = f->operation == 0x0C ? a + f->right : a - f->right;
    slot->flags = 0;
    slot->kind = VALUE_REAL;
    Continue(context, f->nextPc, f->nextIndex);
    return sp - 16;
}

}  // namespace

// The common test of an argument, a real, against a constant, where the
// branch count pumps no messages and the branch lands on an instruction:
// nothing in it calls out. Everything else goes the checked way.
VM_HANDLER_AT(VM_BuiltinCompareAt) {
    const VMFusedSequence& f = record;
    if (f.kind != VM_FUSED_BUILTIN_COMPARE || g_VMBreakpointsWritten || f.jumpIndex < 0 ||
        (g_VMBranchCount + 1) % VM_MESSAGE_PUMP_INTERVAL == 0 || !ArgumentIsReal(f)) [[unlikely]]
        return BuiltinCompareChecked(word, sp, operand, context);
    ++g_VMBranchCount;
    if (CompareReals(f.operation, g_Arguments[f.argument].real - f.right) == f.branchIfTrue) {
        context->current = f.at[f.count - 1];
        Continue(context, f.jumpPc, f.jumpIndex);
        return AfterArgumentTest(sp, context, f.jumpPc, f.jumpIndex, f.jumpSequence);
    }
    Continue(context, f.nextPc, f.nextIndex);
    return AfterArgumentTest(sp, context, f.nextPc, f.nextIndex, f.nextSequence);
}

VM_HANDLER(DoBuiltinCompareFused) {
    return VM_BuiltinCompareAt(context->buffer->fused[context->nextHandler - 1], word, sp, operand, context);
}

// An argument, a real, plus or minus a constant; a script call that takes
// the result goes on here, as the run loop would start it: nothing between
// the two can raise, and the stack reserve is left to the loop when the
// push reached it.
VM_HANDLER_AT(VM_BuiltinArithmeticAt) {
    const VMFusedSequence& f = record;
    if (f.kind != VM_FUSED_BUILTIN_ARITHMETIC || g_VMBreakpointsWritten || !ArgumentIsReal(f)) [[unlikely]]
        return BuiltinArithmeticChecked(word, sp, operand, context);
    const double a = g_Arguments[f.argument].real;
    uint8_t* top = sp - 16;
    VM_WriteReal(top, f.operation == 0x0C ? a + f.right : a - f.right);
    if (context->handlers[f.nextIndex] == DoCallScriptFast && top >= context->stack + VM_STACK_RESERVE) {
        int32_t at = f.nextPc;
        uint32_t call = VM_Begin(context, at, f.nextIndex, 8);  // the word and its int32 operand
        return VM_CallScriptAt(*f.nextSequence, call, top, context->code + at + 4, context);
    }
    Continue(context, f.nextPc, f.nextIndex);
    return top;
}

VM_HANDLER(DoBuiltinArithmeticFused) {
    return VM_BuiltinArithmeticAt(context->buffer->fused[context->nextHandler - 1], word, sp, operand, context);
}

namespace {

// Whether the built-in variable of the sequence is a numbered argument
// ("argument0" …), whose value the handlers may read straight from the
// arguments while the variable keeps the getter it has now.
void NoteArgument(VMFusedSequence* out) {
    out->argument = -1;
    if (uint32_t(out->left) >= uint32_t(g_BuiltinVariableCount)) return;
    const char* name = g_BuiltinVariables[out->left].name;
    if (name && std::strncmp(name, "argument", 8) == 0 && std::isdigit(uint8_t(name[8])) &&
        (name[9] == '\0' || (std::isdigit(uint8_t(name[9])) && name[10] == '\0'))) {
        out->argument = std::atoi(name + 8);
        out->argumentGetter = reinterpret_cast<const void*>(g_BuiltinVariables[out->left].getter);
    }
}

VMHandler FuseBuiltin(const uint8_t* code, int32_t at, int32_t size, VMFusedSequence* out) {
    const uint8_t* p = code + at;
    const uint8_t* end = code + size;
    Second second;
    if (!ReadSecond(p + 8, end, &second) || second.local) return nullptr;
    const uint8_t* op = p + 8 + second.length;
    if (end - op < 4) return nullptr;
    uint32_t word = VM_Read<uint32_t>(op);
    uint32_t opcode = word >> 24;
    if (VM_T2(word) != VM_TYPE_VALUE || VM_T1(word) != second.type) return nullptr;
    out->words[0] = VM_Read<uint32_t>(p);
    out->words[1] = VM_Read<uint32_t>(p + 8);
    out->words[2] = word;
    out->at[0] = at;
    out->at[1] = at + 8;
    out->at[2] = int32_t(op - code);
    out->left = int32_t(VM_Read<uint32_t>(p + 4) & REF_ID);
    out->right = second.value;
    out->rightIsLocal = false;
    NoteArgument(out);
    if ((opcode == 0x0C || opcode == 0x0D) && VM_Mode(word) == 0) {
        out->count = 3;
        out->operation = uint8_t(opcode);
        out->kind = VM_FUSED_BUILTIN_ARITHMETIC;
        return DoBuiltinArithmeticFused;
    }
    if (end - op < 8) return nullptr;
    uint32_t next = VM_Read<uint32_t>(op + 4);
    if (opcode == 0x15 && VM_Mode(word) >= 1 && VM_Mode(word) <= 6 && ((next >> 24) == 0xB7 || (next >> 24) == 0xB8)) {
        out->count = 4;
        out->words[3] = next;
        out->at[3] = int32_t(op - code) + 4;
        out->operation = uint8_t(VM_Mode(word));
        out->branchIfTrue = (next >> 24) == 0xB7;
        out->kind = VM_FUSED_BUILTIN_COMPARE;
        return DoBuiltinCompareFused;
    }
    return nullptr;
}

}  // namespace

VMHandler VM_Fuse(const uint8_t* code, int32_t at, int32_t size, VMFusedSequence* out) {
    const uint8_t* p = code + at;
    const uint8_t* end = code + size;
    if (end - p < 8) return nullptr;
    uint32_t first = VM_Read<uint32_t>(p);
    if (VM_T1(first) != VM_TYPE_VALUE) return nullptr;
    if ((first >> 24) == 0xC3) return FuseBuiltin(code, at, size, out);
    if ((first >> 24) != 0xC1) return nullptr;
    Second second;
    if (!ReadSecond(p + 8, end, &second)) return nullptr;
    const uint8_t* op = p + 8 + second.length;
    if (end - op < 8) return nullptr;
    uint32_t word = VM_Read<uint32_t>(op);
    uint32_t opcode = word >> 24;
    if (VM_T2(word) != VM_TYPE_VALUE || VM_T1(word) != second.type) return nullptr;
    uint32_t next = VM_Read<uint32_t>(op + 4);
    out->count = 4;
    out->words[0] = first;
    out->words[1] = VM_Read<uint32_t>(p + 8);
    out->words[2] = word;
    out->words[3] = next;
    out->at[0] = at;
    out->at[1] = at + 8;
    out->at[2] = int32_t(op - code);
    out->at[3] = int32_t(op - code) + 4;
    out->left = int32_t(VM_Read<uint32_t>(p + 4) & REF_ID) - USER_BASE;
    out->right = second.value;
    out->rightIsLocal = second.local;
    if ((opcode == 0x0C || opcode == 0x0D) && VM_Mode(word) == 0 && end - op >= 12 && next == 0x4555FFF9u &&
        (VM_Read<uint32_t>(op + 8) & REF_PLAIN) == REF_PLAIN) {
        out->operation = uint8_t(opcode);
        out->target = int32_t(VM_Read<uint32_t>(op + 8) & REF_ID) - USER_BASE;
        if (end - op >= 16 && (VM_Read<uint32_t>(op + 12) >> 24) == 0xB6) {
            out->count = 5;
            out->words[4] = VM_Read<uint32_t>(op + 12);
            out->at[4] = int32_t(op - code) + 12;
            out->branchAfter = true;
        }
        out->kind = VM_FUSED_ARITHMETIC;
        return DoLocalArithmeticFused;
    }
    if (opcode == 0x15 && VM_Mode(word) >= 1 && VM_Mode(word) <= 6 && ((next >> 24) == 0xB7 || (next >> 24) == 0xB8)) {
        out->operation = uint8_t(VM_Mode(word));
        out->branchIfTrue = (next >> 24) == 0xB7;
        out->kind = VM_FUSED_COMPARE;
        return DoLocalCompareFused;
    }
    return nullptr;
}

// "push.b" of a numbered argument that holds a real: the copy the getter
// would make, without the getter. Anything else takes the general push.
VM_HANDLER(DoPushArgumentFast) {
    const VMFusedSequence& f = context->buffer->fused[context->nextHandler - 1];
    if (word != f.words[0] || !ArgumentIsReal(f)) return DoPushBuiltin(word, sp, operand, context);
    sp -= 16;
    std::memcpy(sp, &g_Arguments[f.argument], 16);
    return sp;
}

namespace {

[[gnu::noinline]] uint8_t* ReturnArgumentChecked(const VMFusedSequence& f, uint32_t word, uint8_t* sp,
                                                 const uint8_t* operand, VMExecContext* context) {
    if (context->depth == 0 || sp > context->floor ||
        (g_VMBreakpointsWritten && VM_Read<uint32_t>(context->code + f.at[1]) != f.words[1]))
        return DoPushArgumentFast(word, sp, operand, context);
    if (word != f.words[0] || !ArgumentIsReal(f)) return DoPushBuiltin(word, sp, operand, context);
    uint8_t value[16];
    std::memcpy(value, &g_Arguments[f.argument], 16);
    context->current = f.at[1];
    uint8_t* end = VM_Return(context);
    std::memcpy(end - 16, value, 16);
    return VM_ResumeCaller(end - 16, context, context->pc, context->nextHandler);
}

}  // namespace

// "push.b" of a numbered argument then "ret" of a value, in a called script:
// the argument becomes the caller's result without passing the stack.
VM_HANDLER_AT(VM_ReturnArgumentAt) {
    const VMFusedSequence& f = record;
    VMCallFrame* frame = context->Frame();
    if (sp > context->floor || g_VMBreakpointsWritten || word != f.words[0] || !ArgumentIsReal(f) ||
        !VM_ReturnIsPlain(context, frame)) [[unlikely]]
        return ReturnArgumentChecked(f, word, sp, operand, context);
    uint8_t value[16];
    std::memcpy(value, &g_Arguments[f.argument], 16);
    context->current = f.at[1];
    int32_t at = frame->returnPc, index = frame->returnIndex;
    uint8_t* end = VM_RestoreCaller(context, frame) - 16;
    std::memcpy(end, value, 16);
    return VM_ResumeCaller(end, context, at, index);
}

VM_HANDLER(DoReturnArgumentFast) {
    return VM_ReturnArgumentAt(context->buffer->fused[context->nextHandler - 1], word, sp, operand, context);
}

VMHandler VM_FuseArgumentPush(const uint8_t* code, int32_t at, int32_t size, VMFusedSequence* out) {
    if (size - at < 8) return nullptr;
    uint32_t word = VM_Read<uint32_t>(code + at);
    if ((word >> 24) != 0xC3 || VM_T1(word) != VM_TYPE_VALUE) return nullptr;
    out->words[0] = word;
    out->at[0] = at;
    out->count = 1;
    out->left = int32_t(VM_Read<uint32_t>(code + at + 4) & REF_ID);
    NoteArgument(out);
    if (out->argument < 0) return nullptr;
    if (size - at >= 12) {
        uint32_t next = VM_Read<uint32_t>(code + at + 8);
        if ((next >> 24) == 0x9C && VM_T1(next) == VM_TYPE_VALUE) {
            out->words[1] = next;
            out->at[1] = at + 8;
            out->count = 2;
            return DoReturnArgumentFast;
        }
    }
    return DoPushArgumentFast;
}
