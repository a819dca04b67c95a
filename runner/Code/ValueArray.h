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

// The owner of an array is named by a tag that the array and the owning
// value's flags word both carry, never by the value's address: values move
// as raw bytes (stack slots, grown tables), and a dead owner's address may
// later hold another holder of the same array, which must not write into
// it in place. Every copy starts without the tag, so a tag can only come
// back round to a live holder of the same array after 2^24 grants and a
// raw duplicate, which nothing makes. The low flag bits stay with the
// layers that keep attributes there (script-object properties).
constexpr uint32_t ARRAY_OWNER_SHIFT = 8;
constexpr uint32_t ARRAY_OWNER_KEPT_FLAGS = (1u << ARRAY_OWNER_SHIFT) - 1;

struct ValueArray {
    int32_t refCount;
    ValueArrayRow* rows;
    uint32_t owner;  // the owner's tag; 0 when no value owns the array
    int32_t visitStamp;
    int32_t rowCount;
};

// Whether the value holding the array is its owner.
inline bool ValueArray_IsOwner(const ValueArray* a, const DynValue* holder) {
    return a->owner != 0 && holder->flags >> ARRAY_OWNER_SHIFT == a->owner;
}
// Makes the holder (null: no value) the array's owner under a new tag.
void ValueArray_SetOwner(ValueArray* a, DynValue* holder);

// The pending out-of-range index of the last store or slot read.
struct ArrayIndexErrorRecord {
    bool pending;
    int32_t row;
    int32_t element;
    int32_t rowCount;
    int32_t elementCount;  // -1 when the row does not exist
};
extern ArrayIndexErrorRecord ArrayIndexError;

ValueArray* ValueArray_New(DynValue* owner);
ValueArray* ValueArray_Clone(const ValueArray* a, DynValue* owner);

DynValue* Value_ArrayElement(DynValue* v, int32_t index);
DynValue* Value_ArrayElementForWrite(DynValue* v, int32_t index);
void Value_ArraySetElement(DynValue* holder, const DynValue* src, int32_t index);

bool Variable_ReadSlot(DynValue* out, DynValue* slot, int32_t index);
void Variable_WriteSlot(DynValue* slot, const DynValue* value, int32_t index);
