// Typed operands of the interpreter's operators: a stack item read by its
// data type, with a value item standing for the type its kind names.
#pragma once

#include <cstdint>

#include "Code/VM_Handlers.h"

// Why a value operand was refused.
enum VMRefusal : int32_t {
    VM_ACCEPTED = 0,
    VM_REFUSED_ARRAY,
    VM_REFUSED_POINTER,
    VM_REFUSED_UNDEFINED,
    VM_REFUSED_MALFORMED,
};

struct VMOperand {
    uint32_t type;       // effective type; VM_TYPE_VALUE when refused
    uint32_t itemType;   // the type in the word
    int32_t size;        // bytes on the stack
    double d;
    int64_t i;
    ValueString* s;
    uint32_t kind;       // the value's kind for a value item
    VMRefusal refusal;
    bool isValue() const { return itemType == VM_TYPE_VALUE; }
    bool isString() const { return type == VM_TYPE_STRING; }
    bool isReal() const { return type == VM_TYPE_DOUBLE || type == VM_TYPE_FLOAT; }
    bool isInteger() const { return type == VM_TYPE_INT32 || type == VM_TYPE_INT64; }
};

// Reads the item of `type` at `at`; a value maps to its effective type.
void VM_ReadOperand(uint32_t type, const uint8_t* at, VMOperand* out);
// Releases what a string operand holds (a raw string or a string value).
void VM_ReleaseOperand(uint8_t* at, const VMOperand& operand);
// The 64-bit integer of a numeric operand (a real truncated).
int64_t VM_OperandInt64(const VMOperand& operand);
double VM_OperandReal(const VMOperand& operand);
