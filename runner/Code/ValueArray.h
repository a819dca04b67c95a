// Reference-counted two-dimensional arrays of values, copied on write
// through their owner value.
#pragma once

#include "Code/Value.h"

// A single index addresses row index / 32000, element index % 32000.
constexpr int32_t ARRAY_ROW_STRIDE = 32000;

struct ValueArrayRow {
    int32_t count;
    DynValue* elements;
};

struct ValueArray {
    int32_t refCount;
    ValueArrayRow* rows;
    const DynValue* owner;  // only compared, never read through
    int32_t visitStamp;
    int32_t rowCount;
};

// The pending out-of-range index of the last store or slot read.
struct ArrayIndexErrorRecord {
    bool pending;
    int32_t row;
    int32_t element;
    int32_t rowCount;
    int32_t elementCount;  // -1 when the row does not exist
};
extern ArrayIndexErrorRecord ArrayIndexError;

ValueArray* ValueArray_New(const DynValue* owner);
ValueArray* ValueArray_Clone(const ValueArray* a, const DynValue* owner);

DynValue* Value_ArrayElement(DynValue* v, int32_t index);
DynValue* Value_ArrayElementForWrite(DynValue* v, int32_t index);
void Value_ArraySetElement(DynValue* holder, const DynValue* src, int32_t index);

bool Variable_ReadSlot(DynValue* out, DynValue* slot, int32_t index);
void Variable_WriteSlot(DynValue* slot, const DynValue* value, int32_t index);
