#include <cstdint>

#include "Code/Code_Link.h"
#include "Code/ValueArray.h"
#include "Function/Function_Math.h"

namespace {

bool HoldsArray(const DynValue* v) { return v->kind == VALUE_ARRAY && v->arr; }

// A pair whose flat index leaves 32 bits names no element: wrapped, it
// would land on an unrelated one.
int32_t FlatIndex(int32_t i, int32_t j) {
    int64_t flat = int64_t(i) * ARRAY_ROW_STRIDE + j;
    return flat > INT32_MIN && flat <= INT32_MAX ? int32_t(flat) : ARRAY_INDEX_NONE;
}

// A copy of the element, or real 0 with the range recorded when it does not
// exist. The slot read takes "no index" as the whole array, which no index
// given by a script may name.
bool ReadElement(DynValue* result, DynValue* a, int32_t index) {
    if (index != ARRAY_INDEX_NONE) return Variable_ReadSlot(result, a, index);
    ArrayIndexError.pending = true;
    ArrayIndexError.row = index / ARRAY_ROW_STRIDE;
    ArrayIndexError.element = index % ARRAY_ROW_STRIDE;
    ArrayIndexError.rowCount = a->arr->rowCount;
    ArrayIndexError.elementCount = -1;
    Value_SetReal(result, 0.0);
    return false;
}

struct SetForm {
    int argumentCount;
    bool twoIndices;
    const char* notArray;
    const char* wrongCount;
};

constexpr SetForm SET_1D = {3, false, "array_set :: argument 0 is not an array", "array_set :: takes 3 arguments"};
constexpr SetForm SET_2D = {4, true, "array_set_2d :: argument 0 is not an array", "array_set_2d :: takes 4 arguments"};

bool CheckSet(const SetForm& form, int argc, DynValue* args) {
    if (argc >= 1 && args[0].kind != VALUE_ARRAY) {
        VMError("%s", form.notArray);
        return false;
    }
    if (argc != form.argumentCount || !args[0].arr) {
        VMError("%s", form.wrongCount);
        return false;
    }
    return true;
}

int32_t SetIndex(const SetForm& form, DynValue* args) {
    if (!form.twoIndices) return Arg_GetInt32(args, 1);
    return FlatIndex(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

DynValue* SetValue(const SetForm& form, DynValue* args) { return &args[form.argumentCount - 1]; }

// Argument 0 shares the caller's array record, so the store lands in the
// caller's own array.
void Set(const SetForm& form, int argc, DynValue* args) {
    if (!CheckSet(form, argc, args)) return;
    Value_ArraySetElement(&args[0], SetValue(form, args), SetIndex(form, args));
}

void SetPre(DynValue* result, const SetForm& form, int argc, DynValue* args) {
    if (!CheckSet(form, argc, args)) return;
    DynValue* value = SetValue(form, args);
    Value_ArraySetElement(&args[0], value, SetIndex(form, args));
    Value_Assign(result, value);
}

void SetPost(DynValue* result, const SetForm& form, int argc, DynValue* args) {
    if (!CheckSet(form, argc, args)) return;
    int32_t index = SetIndex(form, args);
    ReadElement(result, &args[0], index);
    Value_ArraySetElement(&args[0], SetValue(form, args), index);
}

}  // namespace

void F_ArrayLength1d(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const ValueArray* a = HoldsArray(&args[0]) ? args[0].arr : nullptr;
    Value_SetReal(result, a && a->rowCount > 0 ? a->rows[0].count : 0);
}

void F_ArrayLength2d(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    int32_t length = 0;
    if (argc >= 2 && HoldsArray(&args[0])) {
        const ValueArray* a = args[0].arr;
        int32_t row = Arg_GetInt32(args, 1);
        if (row >= 0 && row < a->rowCount) length = a->rows[row].count;
    }
    Value_SetReal(result, length);
}

void F_ArrayHeight2d(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, argc == 1 && HoldsArray(&args[0]) ? args[0].arr->rowCount : 0);
}

void F_ArrayGet(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 2 || !HoldsArray(&args[0])) {
        Value_Release(result);
        return;
    }
    if (!ReadElement(result, &args[0], Arg_GetInt32(args, 1))) {
        VMError("array_get :: Index [%d,%d] out of range [%d,%d]", ArrayIndexError.row, ArrayIndexError.element,
                ArrayIndexError.rowCount, ArrayIndexError.elementCount);
    }
}

void F_ArraySet(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) { Set(SET_1D, argc, args); }

void F_ArraySetPre(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetPre(result, SET_1D, argc, args);
}

void F_ArraySetPost(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetPost(result, SET_1D, argc, args);
}

void F_ArrayGet2D(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 3 || !HoldsArray(&args[0])) {
        Value_Release(result);
        return;
    }
    ReadElement(result, &args[0], FlatIndex(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_ArraySet2D(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) { Set(SET_2D, argc, args); }

void F_ArraySet2DPre(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetPre(result, SET_2D, argc, args);
}

void F_ArraySet2DPost(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SetPost(result, SET_2D, argc, args);
}
