#include <cstring>

#include "Code/Code_Link.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"

ArrayIndexErrorRecord ArrayIndexError = {};

namespace {

constexpr const char* TAG_CODE_MAIN = "Files/Code/Code_Main";

struct Index {
    int32_t row;
    int32_t element;
};

Index Split(int32_t index) { return {index / ARRAY_ROW_STRIDE, index % ARRAY_ROW_STRIDE}; }

// Growth is to the exact index; the memory manager zero-fills new space, so
// a new row is empty and a new element is the real 0.
void GrowRows(ValueArray* a, int32_t row) {
    if (row < a->rowCount) return;
    MemoryManager_ReallocPtr(a->rows, size_t(row + 1) * sizeof(ValueArrayRow), TAG_CODE_MAIN, __LINE__);
    a->rowCount = row + 1;
}

void GrowRow(ValueArrayRow& r, int32_t element) {
    if (element < r.count) return;
    MemoryManager_ReallocPtr(r.elements, size_t(element + 1) * sizeof(DynValue), TAG_CODE_MAIN, __LINE__);
    r.count = element + 1;
}

bool Inside(const ValueArray* a, Index at) {
    return at.row >= 0 && at.element >= 0 && at.row < a->rowCount && at.element < a->rows[at.row].count;
}

void RecordIndexError(const ValueArray* a, Index at) {
    ArrayIndexError.pending = true;
    ArrayIndexError.row = at.row;
    ArrayIndexError.element = at.element;
    ArrayIndexError.rowCount = a ? a->rowCount : 0;
    ArrayIndexError.elementCount =
        a && at.row >= 0 && at.row < a->rowCount ? a->rows[at.row].count : -1;
}

// A holder that is neither the owner nor the only holder writes into a copy
// of its own. It gives up its share of the record it leaves.
void MakeWritable(DynValue* v) {
    ValueArray* a = v->arr;
    if (ValueArray_IsOwner(a, v) || a->refCount == 1) return;
    v->arr = ValueArray_Clone(a, v);
    --a->refCount;
}

}  // namespace

void ValueArray_SetOwner(ValueArray* a, DynValue* holder) {
    static uint32_t lastTag = 0;
    lastTag = (lastTag + 1) & (UINT32_MAX >> ARRAY_OWNER_SHIFT);
    if (lastTag == 0) lastTag = 1;
    a->owner = lastTag;
    if (holder) holder->flags = (holder->flags & ARRAY_OWNER_KEPT_FLAGS) | lastTag << ARRAY_OWNER_SHIFT;
}

ValueArray* ValueArray_New(DynValue* owner) {
    auto* a = static_cast<ValueArray*>(MemoryManager_Alloc(sizeof(ValueArray), TAG_CODE_MAIN, __LINE__, true));
    a->refCount = 1;
    if (owner) ValueArray_SetOwner(a, owner);
    return a;
}

ValueArray* ValueArray_Clone(const ValueArray* a, DynValue* owner) {
    if (!a) return nullptr;
    ValueArray* c = ValueArray_New(owner);
    if (a->rowCount > 0) {
        c->rows = static_cast<ValueArrayRow*>(
            MemoryManager_Alloc(size_t(a->rowCount) * sizeof(ValueArrayRow), TAG_CODE_MAIN, __LINE__, true));
        c->rowCount = a->rowCount;
    }
    for (int32_t i = 0; i < a->rowCount; ++i) {
        const ValueArrayRow& from = a->rows[i];
        ValueArrayRow& to = c->rows[i];
        to.count = from.count;
        if (from.count == 0) continue;
        to.elements = static_cast<DynValue*>(
            MemoryManager_Alloc(size_t(from.count) * sizeof(DynValue), TAG_CODE_MAIN, __LINE__, true));
        for (int32_t j = 0; j < from.count; ++j) Value_CopyConstruct(&to.elements[j], &from.elements[j]);
    }
    return c;
}

DynValue* Value_ArrayElement(DynValue* v, int32_t index) {
    if (Value_Kind(v) != VALUE_ARRAY || !v->arr) {
        VMError("trying to index variable that is not an array");
        return v;
    }
    ValueArray* a = v->arr;
    Index at = Split(index);
    if (!a->owner) ValueArray_SetOwner(a, v);
    if (at.row < 0 || at.row >= a->rowCount) {
        VMError("first index out of bounds request %d maximum size is %d", at.row, a->rowCount);
        return nullptr;
    }
    const ValueArrayRow& row = a->rows[at.row];
    if (at.element < 0 || at.element >= row.count) {
        VMError("second index out of bounds request %d,%d maximum size is %d", at.row, at.element, row.count);
        return nullptr;
    }
    return &row.elements[at.element];
}

DynValue* Value_ArrayElementForWrite(DynValue* v, int32_t index) {
    Index at = Split(index);
    if (Value_Kind(v) == VALUE_ARRAY && v->arr) {
        MakeWritable(v);
    } else {
        if (Value_NeedsRelease(v)) Value_Free(v);
        v->flags = 0;
        v->kind = VALUE_ARRAY;
        v->arr = ValueArray_New(v);
    }
    ValueArray* a = v->arr;
    if (at.row >= 0) GrowRows(a, at.row);
    if (at.row < 0 || at.element < 0) return nullptr;
    GrowRow(a->rows[at.row], at.element);
    return &a->rows[at.row].elements[at.element];
}

void Value_ArraySetElement(DynValue* holder, const DynValue* src, int32_t index) {
    MemoryManager_PushTag("Array Set Value");
    // The source may be an element of this very array, which growing can
    // move: hold a copy of it first.
    DynValue copy;
    Value_CopyConstruct(&copy, src);
    ValueArray* a = holder->arr;
    Index at = Split(index);
    if (at.row >= 0) GrowRows(a, at.row);
    if (at.row >= 0 && at.element >= 0) {
        GrowRow(a->rows[at.row], at.element);
        DynValue* element = &a->rows[at.row].elements[at.element];
        Value_Release(element);
        Value_CopyConstruct(element, &copy);
    } else {
        RecordIndexError(a, at);
    }
    Value_Release(&copy);
    MemoryManager_PopTag();
}

bool Variable_ReadSlot(DynValue* out, DynValue* slot, int32_t index) {
    if (Value_Kind(slot) == VALUE_ARRAY && slot->arr) {
        ValueArray* a = slot->arr;
        if (!a->owner) ValueArray_SetOwner(a, slot);
        if (index == ARRAY_INDEX_NONE) {
            Value_Assign(out, slot);
            return true;
        }
        Index at = Split(index);
        if (Inside(a, at)) {
            Value_Assign(out, &a->rows[at.row].elements[at.element]);
            return true;
        }
        RecordIndexError(a, at);
        Value_Release(out);
        out->real = 0.0;
        out->kind = VALUE_REAL;
        return false;
    }
    if (index != ARRAY_INDEX_NONE) VMError("trying to index a variable which is not an array");
    Value_Assign(out, slot);
    return true;
}

void Variable_WriteSlot(DynValue* slot, const DynValue* value, int32_t index) {
    if (index == ARRAY_INDEX_NONE) {
        // The owner's tag is bookkeeping in the flags word's high bits: it
        // does not change what the written value holds.
        if (Value_Kind(slot) == VALUE_ARRAY && Value_Kind(value) == VALUE_ARRAY && value->arr &&
            !value->arr->owner)
            ValueArray_SetOwner(value->arr, const_cast<DynValue*>(value));
        Value_Assign(slot, value);
        return;
    }
    if (Value_Kind(slot) != VALUE_ARRAY) {
        // The old payload is dropped, as the slot becomes an array; a string
        // or owned pointer is still released so nothing leaks.
        if (Value_NeedsRelease(slot)) Value_Free(slot);
        slot->kind = VALUE_ARRAY;
        slot->flags = 0;
        slot->arr = nullptr;
    }
    if (!slot->arr)
        slot->arr = ValueArray_New(slot);
    else
        MakeWritable(slot);
    // The value written is recorded as the owner; it does not hold this
    // array, so the tag goes to no holder.
    if (!slot->arr->owner) ValueArray_SetOwner(slot->arr, nullptr);
    Value_ArraySetElement(slot, value, index);
}
