// Arithmetic and comparison of dynamic values for the compiled game code.
//
// Routines with a value on the left work on a stack copy of it (taken with
// its references, so a string or array left stays alive while the right is
// converted), then hand that copy to the result and drop the working share.
// A number on the right is carried as a real value so that an error report
// shows it as the script saw it.
//
// Integer division: a divisor that converts to 0 raises "division by zero"
// and leaves the result equal to the left operand (the hardware would trap);
// the most negative integer divided by -1 wraps to itself instead of
// trapping, as every other overflowing integer operation here wraps.
#include "Code/Code_Operators.h"

#include <cmath>
#include <cstring>

#include "Code/Code_Link.h"
#include "Platform/MemoryManager.h"

namespace {

enum class Op { Add, Sub, Mul, Div };

template <Op op>
constexpr const char* OpName() {
    if constexpr (op == Op::Add) return "+=";
    if constexpr (op == Op::Sub) return "-=";
    if constexpr (op == Op::Mul) return "*=";
    return "/=";
}

inline bool IsRealOrBool(uint32_t kind) { return kind == VALUE_REAL || kind == VALUE_BOOL; }

// Reals skip the out-of-line conversion.
inline double RealOf(DynValue* v) { return Value_Kind(v) == VALUE_REAL ? v->real : Value_GetReal(v); }

template <Op op>
inline double RealOp(double a, double b) {
    if constexpr (op == Op::Add) return a + b;
    if constexpr (op == Op::Sub) return a - b;
    if constexpr (op == Op::Mul) return a * b;
    return a / b;
}

// Wrapping arithmetic in the unsigned type of the width; false (and the left
// untouched) for a division by zero.
template <Op op, typename S, typename U>
inline bool IntOp(S& left, S right) {
    if constexpr (op == Op::Add) left = S(U(left) + U(right));
    if constexpr (op == Op::Sub) left = S(U(left) - U(right));
    if constexpr (op == Op::Mul) left = S(U(left) * U(right));
    if constexpr (op == Op::Div) {
        if (right == 0) return false;
        left = right == -1 ? S(U(0) - U(left)) : S(left / right);
    }
    return true;
}

template <Op op>
inline void Int32Apply(DynValue* w, int32_t right) {
    if (!IntOp<op, int32_t, uint32_t>(w->i32, right)) VMError("division by zero");
}

template <Op op>
inline void Int64Apply(DynValue* w, int64_t right) {
    if (!IntOp<op, int64_t, uint64_t>(w->i64, right)) VMError("division by zero");
}

inline DynValue TakeWorkingCopy(const DynValue* left) {
    DynValue w;
    w.i64 = 0;
    Value_CopyConstruct(&w, left);
    return w;
}

inline DynValue* HandToResult(DynValue* result, DynValue* w) {
    Value_CopyConstruct(result, w);
    Value_Release(w);
    return result;
}

template <Op op>
DynValue* ValueNumber(DynValue* result, DynValue* left, double right) {
    uint32_t kind = Value_Kind(left);
    if (IsRealOrBool(kind)) {
        result->real = RealOp<op>(left->real, right);
        result->flags = left->flags;
        result->kind = left->kind;
        return result;
    }
    DynValue w = TakeWorkingCopy(left);
    DynValue r = Value_Real(right);
    switch (kind) {
    case VALUE_INT32:
        Int32Apply<op>(&w, Real_ToInt32(right));
        break;
    case VALUE_INT64:
        Int64Apply<op>(&w, Real_ToInt64(right));
        break;
    case VALUE_STRING:
        if constexpr (op == Op::Add)
            VMError("unable to add a number to string");
        else
            Value_OperatorTypeError(OpName<op>(), &w, &r);
        break;
    default:
        if constexpr (op != Op::Add) Value_OperatorTypeError(OpName<op>(), &w, &r);
        break;
    }
    return HandToResult(result, &w);
}

template <Op op>
DynValue* ValueValue(DynValue* result, DynValue* left, DynValue* right) {
    uint32_t kind = Value_Kind(left);
    if (IsRealOrBool(kind) && Value_Kind(right) == VALUE_REAL) {
        result->real = RealOp<op>(left->real, right->real);
        result->flags = left->flags;
        result->kind = left->kind;
        return result;
    }
    DynValue w = TakeWorkingCopy(left);
    if constexpr (op == Op::Add) {
        Value_AddAssign(&w, right);
    } else {
        switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            w.real = RealOp<op>(w.real, Value_GetReal(right));
            break;
        case VALUE_INT32:
            Int32Apply<op>(&w, Value_GetInt32(right));
            break;
        case VALUE_INT64:
            Int64Apply<op>(&w, Value_GetInt64(right));
            break;
        default:
            Value_OperatorTypeError(OpName<op>(), &w, right);
            break;
        }
    }
    return HandToResult(result, &w);
}

template <Op op>
inline DynValue* NumberValue(DynValue* result, double left, DynValue* right) {
    double r = RealOf(right);
    result->real = RealOp<op>(left, r);
    result->flags = 0;
    result->kind = VALUE_REAL;
    return result;
}

void AppendStringValue(DynValue* left, DynValue* right) {
    switch (Value_Kind(right)) {
    case VALUE_STRING: {
        const char* a = Value_GetStringText(left);
        const char* b = Value_GetStringText(right);
        char* joined = String_Concat(a ? a : "", b ? b : "");
        Value_SetString(left, joined);
        MemoryManager_Free(joined);
        break;
    }
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        VMError("unable to add a number to string");
        break;
    default:
        Value_OperatorTypeError("+=", left, right);
        break;
    }
}

template <bool up>
void PostStep(DynValue* variable, DynValue* result) {
    Value_CopyConstruct(result, variable);
    switch (Value_Kind(variable)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        variable->real += up ? 1.0 : -1.0;
        break;
    case VALUE_INT32:
        variable->i32 = int32_t(uint32_t(variable->i32) + (up ? 1u : ~0u));
        break;
    case VALUE_INT64:
        variable->i64 = int64_t(uint64_t(variable->i64) + (up ? uint64_t(1) : ~uint64_t(0)));
        break;
    default:
        Value_OperatorTypeError(up ? "++" : "--", variable, variable);
        break;
    }
}

inline int CompareWithin(double d, double epsilon) {
    if (std::fabs(d) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

// Single precision on purpose: an int32 stands for a float in the game's
// arithmetic, so 1 equals 1.00000001.
inline int CompareAsFloats(float a, float b, double epsilon) {
    float d = a - b;
    return CompareWithin(double(d), epsilon);
}

inline int SignOfWrappedDifference(int32_t a, int32_t b) {
    if (a == b) return 0;
    return int32_t(uint32_t(a) - uint32_t(b)) < 0 ? -1 : 1;
}

inline int Compare64(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareStrings(const DynValue* a, const DynValue* b) {
    if (!a->str || !b->str) return 1;
    // A record made from a null text reads as the empty text.
    const char* ta = a->str->text ? a->str->text : "";
    const char* tb = b->str->text ? b->str->text : "";
    int c = std::strcmp(ta, tb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

constexpr uint32_t Pair(uint32_t first, uint32_t second) { return first * 16 + second; }

}  // namespace

// ---- compound addition -----------------------------------------------------

DynValue* Value_AddAssign(DynValue* left, DynValue* right) {
    switch (Value_Kind(left)) {
    case VALUE_REAL:
    case VALUE_BOOL:
        left->real += RealOf(right);
        break;
    case VALUE_INT32:
        left->i32 = int32_t(uint32_t(left->i32) + uint32_t(Value_GetInt32(right)));
        break;
    case VALUE_INT64:
        left->i64 = int64_t(uint64_t(left->i64) + uint64_t(Value_GetInt64(right)));
        break;
    case VALUE_STRING:
        AppendStringValue(left, right);
        break;
    default:
        Value_OperatorTypeError("+=", left, right);
        break;
    }
    return left;
}

// ---- two operands ----------------------------------------------------------

DynValue* Value_AddValueValue(DynValue* result, DynValue* left, DynValue* right) {
    return ValueValue<Op::Add>(result, left, right);
}
DynValue* Value_AddValueInt(DynValue* result, DynValue* left, int32_t right) {
    return ValueNumber<Op::Add>(result, left, right);
}
DynValue* Value_AddValueReal(DynValue* result, DynValue* left, double right) {
    return ValueNumber<Op::Add>(result, left, right);
}
DynValue* Value_AddValueFloat(DynValue* result, DynValue* left, float right) {
    return ValueNumber<Op::Add>(result, left, right);
}
DynValue* Value_AddIntValue(DynValue* result, int32_t left, DynValue* right) {
    return NumberValue<Op::Add>(result, left, right);
}
DynValue* Value_AddRealValue(DynValue* result, double left, DynValue* right) {
    return NumberValue<Op::Add>(result, left, right);
}

DynValue* Value_SubValueValue(DynValue* result, DynValue* left, DynValue* right) {
    return ValueValue<Op::Sub>(result, left, right);
}
DynValue* Value_SubValueInt(DynValue* result, DynValue* left, int32_t right) {
    return ValueNumber<Op::Sub>(result, left, right);
}
DynValue* Value_SubValueReal(DynValue* result, DynValue* left, double right) {
    return ValueNumber<Op::Sub>(result, left, right);
}
DynValue* Value_SubValueFloat(DynValue* result, DynValue* left, float right) {
    return ValueNumber<Op::Sub>(result, left, right);
}
DynValue* Value_SubIntValue(DynValue* result, int32_t left, DynValue* right) {
    return NumberValue<Op::Sub>(result, left, right);
}
DynValue* Value_SubRealValue(DynValue* result, double left, DynValue* right) {
    return NumberValue<Op::Sub>(result, left, right);
}

DynValue* Value_MulValueValue(DynValue* result, DynValue* left, DynValue* right) {
    return ValueValue<Op::Mul>(result, left, right);
}
DynValue* Value_MulValueInt(DynValue* result, DynValue* left, int32_t right) {
    return ValueNumber<Op::Mul>(result, left, right);
}
DynValue* Value_MulValueReal(DynValue* result, DynValue* left, double right) {
    return ValueNumber<Op::Mul>(result, left, right);
}
DynValue* Value_MulIntValue(DynValue* result, int32_t left, DynValue* right) {
    return NumberValue<Op::Mul>(result, left, right);
}
DynValue* Value_MulRealValue(DynValue* result, double left, DynValue* right) {
    return NumberValue<Op::Mul>(result, left, right);
}

DynValue* Value_DivValueValue(DynValue* result, DynValue* left, DynValue* right) {
    return ValueValue<Op::Div>(result, left, right);
}
DynValue* Value_DivValueReal(DynValue* result, DynValue* left, double right) {
    return ValueNumber<Op::Div>(result, left, right);
}
DynValue* Value_DivRealValue(DynValue* result, double left, DynValue* right) {
    return NumberValue<Op::Div>(result, left, right);
}

// ---- postfix steps ---------------------------------------------------------

// The result is a fresh record, as for the two-operand routines.
void Value_PostIncrement(DynValue* variable, DynValue* result) { PostStep<true>(variable, result); }
void Value_PostDecrement(DynValue* variable, DynValue* result) { PostStep<false>(variable, result); }

// ---- comparison ------------------------------------------------------------

int Value_Compare(DynValue* first, DynValue* second, double epsilon) {
    uint32_t a = Value_Kind(first);
    uint32_t b = Value_Kind(second);
    // Kinds beyond the table (unset) fall to the last rule.
    uint32_t pair = a < 16 && b < 16 ? Pair(a, b) : Pair(15, 15);
    switch (pair) {
    case Pair(VALUE_REAL, VALUE_REAL):
    case Pair(VALUE_REAL, VALUE_BOOL):
    case Pair(VALUE_BOOL, VALUE_REAL):
    case Pair(VALUE_BOOL, VALUE_BOOL):
        return CompareWithin(first->real - second->real, epsilon);

    case Pair(VALUE_INT32, VALUE_REAL):
        return CompareAsFloats(float(first->i32), float(second->real), epsilon);
    case Pair(VALUE_REAL, VALUE_INT32):
        return CompareAsFloats(float(first->real), float(second->i32), epsilon);

    case Pair(VALUE_INT32, VALUE_BOOL):
        return SignOfWrappedDifference(first->i32, Real_ToInt32(second->real));
    case Pair(VALUE_BOOL, VALUE_INT32):
        return SignOfWrappedDifference(Real_ToInt32(first->real), second->i32);
    case Pair(VALUE_INT32, VALUE_INT32):
        return SignOfWrappedDifference(first->i32, second->i32);

    case Pair(VALUE_REAL, VALUE_INT64):
    case Pair(VALUE_BOOL, VALUE_INT64):
        return Compare64(Real_ToInt64(first->real), second->i64);
    case Pair(VALUE_INT64, VALUE_REAL):
    case Pair(VALUE_INT64, VALUE_BOOL):
        return Compare64(first->i64, Real_ToInt64(second->real));
    case Pair(VALUE_INT32, VALUE_INT64):
        return Compare64(first->i32, second->i64);
    case Pair(VALUE_INT64, VALUE_INT32):
        return Compare64(first->i64, second->i32);
    case Pair(VALUE_INT64, VALUE_INT64):
        return Compare64(first->i64, second->i64);

    case Pair(VALUE_UNDEFINED, VALUE_UNDEFINED):
        return 0;

    case Pair(VALUE_PTR, VALUE_PTR): {
        uintptr_t p = uintptr_t(first->ptr), q = uintptr_t(second->ptr);
        if (p == q) return 0;
        return p < q ? 1 : -1;
    }

    case Pair(VALUE_STRING, VALUE_STRING):
        return CompareStrings(first, second);

    default:
        return a == VALUE_REAL ? -1 : 1;
    }
}

// ---- errors ----------------------------------------------------------------

void Value_OperatorTypeError(const char* name, DynValue* left, DynValue* right) {
    TextBuffer leftText{};
    TextBuffer rightText{};
    leftText.AppendValue(left);
    rightText.AppendValue(right);
    VMError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", name, leftText.data ? leftText.data : "",
            int(Value_Kind(left)), rightText.data ? rightText.data : "", int(Value_Kind(right)));
    leftText.Free();
    rightText.Free();
}
