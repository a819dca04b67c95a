// The interpreter's instruction handlers, shared by the dispatch table and
// the prepare step's specialisations.
#pragma once

#include <cstring>

#include "Code/VM_Exec.h"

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
