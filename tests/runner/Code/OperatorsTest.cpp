#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unistd.h>

#include "Code/Code_Link.h"
#include "Code/Code_Operators.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"

namespace {

// A value as a table states it; string records are made when the case runs.
struct Operand {
    DynValue value;
    const char* text;
    bool makeRecord;
};

Operand Raw(uint32_t kind, int64_t bits) {
    DynValue v;
    v.i64 = bits;
    v.flags = 0;
    v.kind = kind;
    return {v, nullptr, false};
}
Operand R(double d) { return {Value_Real(d), nullptr, false}; }
Operand Marked(double d, uint32_t mark) {
    Operand o = R(d);
    o.value.kind |= mark;
    return o;
}
Operand B(bool b) {
    Operand o = R(b ? 1.0 : 0.0);
    o.value.kind = VALUE_BOOL;
    return o;
}
Operand BoolHolding(double d) {
    Operand o = R(d);
    o.value.kind = VALUE_BOOL;
    return o;
}
Operand I32(int32_t i) { return Raw(VALUE_INT32, uint32_t(i)); }
Operand I64(int64_t i) { return Raw(VALUE_INT64, i); }
Operand U() { return Raw(VALUE_UNDEFINED, 0); }
Operand Ptr(uintptr_t p) { return Raw(VALUE_PTR, int64_t(p)); }
Operand NullObject() { return Raw(VALUE_OBJECT, 0); }
Operand S(const char* text) { return {Raw(VALUE_STRING, 0).value, text, true}; }
Operand NullRecord() { return Raw(VALUE_STRING, 0); }

DynValue Make(const Operand& o) {
    DynValue v = o.value;
    if (o.makeRecord) Value_MakeString(&v, o.text);
    return v;
}

std::string Describe(const DynValue& v) {
    char buffer[96];
    switch (v.kind & VALUE_KIND_MASK) {
    case VALUE_STRING:
        return std::string("string \"") + (v.str && v.str->text ? v.str->text : "<null>") + "\"";
    case VALUE_INT32:
        std::snprintf(buffer, sizeof buffer, "int32 %d", v.i32);
        break;
    case VALUE_INT64:
        std::snprintf(buffer, sizeof buffer, "int64 %lld", static_cast<long long>(v.i64));
        break;
    case VALUE_REAL:
    case VALUE_BOOL:
        std::snprintf(buffer, sizeof buffer, "%s %.17g", (v.kind & VALUE_KIND_MASK) == VALUE_BOOL ? "bool" : "real",
                      v.real);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "kind %u", v.kind & VALUE_KIND_MASK);
        break;
    }
    return std::string(buffer) + " (kind word " + std::to_string(v.kind) + ")";
}

bool SameValue(const DynValue& a, const DynValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind & VALUE_KIND_MASK) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return a.real == b.real || (std::isnan(a.real) && std::isnan(b.real));
    case VALUE_INT32:
        return a.i32 == b.i32;
    case VALUE_INT64:
        return a.i64 == b.i64;
    case VALUE_STRING: {
        const char* x = a.str ? a.str->text : nullptr;
        const char* y = b.str ? b.str->text : nullptr;
        return x && y && std::strcmp(x, y) == 0;
    }
    default:
        return true;
    }
}

// Errors are captured for the whole test; the small-block pools keep strings
// of up to 128 bytes out of the byte total, so leak checks use longer texts.
class OperatorsTest : public testing::Test {
protected:
    void SetUp() override {
        g_ErrorCapture = true;
        g_ErrorMark = false;
        bytesAtStart = MemoryManager_BytesInUse();
    }
    void TearDown() override {
        g_ErrorCapture = false;
        g_ErrorMark = false;
        EXPECT_EQ(MemoryManager_BytesInUse(), bytesAtStart) << "blocks leaked";
    }
    bool TakeErrorMark() {
        bool raised = g_ErrorMark;
        g_ErrorMark = false;
        return raised;
    }
    int32_t bytesAtStart = 0;
};

// ---- a value on the left --------------------------------------------------

using LeftOp = DynValue* (*)(DynValue* result, DynValue* left);

struct LeftCase {
    const char* what;
    Operand left;
    LeftOp op;
    Operand want;
    bool error;
};

TEST_F(OperatorsTest, ValueWithNumberFollowsTheLeftKind) {
    const std::string big(40, '7');
    const LeftCase cases[] = {
        {"int32 7 / 2.0 divides as integers", I32(7), [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 2.0); },
         I32(3), false},
        {"int32 -7 / 2.0 truncates toward zero", I32(-7),
         [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 2.0); }, I32(-3), false},
        {"int32 7 * 2.9 truncates the right first", I32(7),
         [](DynValue* r, DynValue* l) { return Value_MulValueReal(r, l, 2.9); }, I32(14), false},
        {"int32 -7 - -2.9f truncates toward zero", I32(-7),
         [](DynValue* r, DynValue* l) { return Value_SubValueFloat(r, l, -2.9f); }, I32(-5), false},
        {"int32 max + 1 wraps", I32(INT32_MAX), [](DynValue* r, DynValue* l) { return Value_AddValueInt(r, l, 1); },
         I32(INT32_MIN), false},
        {"int32 min - 1 wraps", I32(INT32_MIN), [](DynValue* r, DynValue* l) { return Value_SubValueInt(r, l, 1); },
         I32(INT32_MAX), false},
        {"int32 min / -1 wraps instead of trapping", I32(INT32_MIN),
         [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, -1.0); }, I32(INT32_MIN), false},
        {"int32 / 0.5 is a division by zero", I32(7),
         [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 0.5); }, I32(7), true},
        {"int64 keeps 64 bits", I64(int64_t(1) << 40), [](DynValue* r, DynValue* l) { return Value_MulValueInt(r, l, 3); },
         I64(int64_t(3) << 40), false},
        {"int64 - 2.5f truncates the right", I64(10),
         [](DynValue* r, DynValue* l) { return Value_SubValueFloat(r, l, 2.5f); }, I64(8), false},
        {"int64 + -1 sign-extends", I64(0), [](DynValue* r, DynValue* l) { return Value_AddValueInt(r, l, -1); },
         I64(-1), false},
        {"int64 min / -1 wraps instead of trapping", I64(INT64_MIN),
         [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, -1.0); }, I64(INT64_MIN), false},
        {"int64 / 0 is a division by zero", I64(7), [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 0.0); },
         I64(7), true},
        {"bool true + 1 stays a bool", B(true), [](DynValue* r, DynValue* l) { return Value_AddValueInt(r, l, 1); },
         BoolHolding(2.0), false},
        {"a list-marked real adds like a real", Marked(2.0, VALUE_MARK_LIST),
         [](DynValue* r, DynValue* l) { return Value_AddValueReal(r, l, 1.5); }, Marked(3.5, VALUE_MARK_LIST), false},
        {"float right is widened exactly", R(0.0), [](DynValue* r, DynValue* l) { return Value_AddValueFloat(r, l, 0.1f); },
         R(double(0.1f)), false},
        {"real / 0 is infinite", R(1.0), [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 0.0); },
         R(INFINITY), false},
        {"undefined + 1 is undefined without error", U(),
         [](DynValue* r, DynValue* l) { return Value_AddValueInt(r, l, 1); }, U(), false},
        {"null object + 1.5 is unchanged", NullObject(),
         [](DynValue* r, DynValue* l) { return Value_AddValueReal(r, l, 1.5); }, NullObject(), false},
        {"undefined - 1 is a type error", U(), [](DynValue* r, DynValue* l) { return Value_SubValueInt(r, l, 1); }, U(),
         true},
        {"undefined * 2 is a type error", U(), [](DynValue* r, DynValue* l) { return Value_MulValueReal(r, l, 2.0); },
         U(), true},
        {"string + number is an error", S("2.5"), [](DynValue* r, DynValue* l) { return Value_AddValueInt(r, l, 1); },
         S("2.5"), true},
        {"string / number is a type error", S("8"), [](DynValue* r, DynValue* l) { return Value_DivValueReal(r, l, 2.0); },
         S("8"), true},
        {"a long string minus a number stays whole", S(big.c_str()),
         [](DynValue* r, DynValue* l) { return Value_SubValueReal(r, l, 1.0); }, S(big.c_str()), true},
    };
    for (const LeftCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue left = Make(c.left);
        DynValue original = Make(c.left);
        DynValue want = Make(c.want);
        DynValue result = Value_Undefined();
        EXPECT_EQ(c.op(&result, &left), &result);
        EXPECT_TRUE(SameValue(result, want)) << Describe(result) << " instead of " << Describe(want);
        EXPECT_EQ(TakeErrorMark(), c.error);
        EXPECT_TRUE(SameValue(left, original)) << "the left changed: " << Describe(left);
        for (DynValue* v : {&result, &left, &original, &want}) Value_Release(v);
    }
}

// ---- values on both sides ---------------------------------------------------

using BothOp = DynValue* (*)(DynValue* result, DynValue* left, DynValue* right);

struct BothCase {
    const char* what;
    Operand left;
    BothOp op;
    Operand right;
    Operand want;
    bool error;
};

TEST_F(OperatorsTest, ValueWithValue) {
    const BothCase cases[] = {
        {"real + real", R(1.5), Value_AddValueValue, R(2.25), R(3.75), false},
        {"real + a decimal string parses it", R(1.0), Value_AddValueValue, S("2.5"), R(3.5), false},
        {"bool * real stays a bool", B(true), Value_MulValueValue, R(3.0), BoolHolding(3.0), false},
        {"map-marked real - int32", Marked(5.0, VALUE_MARK_MAP), Value_SubValueValue, I32(2),
         Marked(3.0, VALUE_MARK_MAP), false},
        {"real - undefined reads it as 0", R(4.0), Value_SubValueValue, U(), R(4.0), false},
        {"int32 / real 2", I32(7), Value_DivValueValue, R(2.0), I32(3), false},
        {"int32 / string 2", I32(7), Value_DivValueValue, S("2"), I32(3), false},
        {"int32 + int64 keeps int32 and wraps", I32(INT32_MAX), Value_AddValueValue, I64(1), I32(INT32_MIN), false},
        {"int32 / int32 0 is a division by zero", I32(7), Value_DivValueValue, I32(0), I32(7), true},
        {"int64 - int32", I64(INT64_MIN), Value_SubValueValue, I32(1), I64(INT64_MAX), false},
        {"string + string joins", S("ab"), Value_AddValueValue, S("cd"), S("abcd"), false},
        {"string + null text counts as empty", S("ab"), Value_AddValueValue, S(nullptr), S("ab"), false},
        {"null text + string counts as empty", S(nullptr), Value_AddValueValue, S("cd"), S("cd"), false},
        {"string + real is an error", S("ab"), Value_AddValueValue, R(1.0), S("ab"), true},
        {"string + int64 is an error", S("ab"), Value_AddValueValue, I64(1), S("ab"), true},
        {"string + bool is an error", S("ab"), Value_AddValueValue, B(true), S("ab"), true},
        {"string + undefined is a type error", S("ab"), Value_AddValueValue, U(), S("ab"), true},
        {"string - string is a type error", S("ab"), Value_SubValueValue, S("a"), S("ab"), true},
        {"undefined + real is a type error", U(), Value_AddValueValue, R(1.0), U(), true},
        {"null object / real is a type error", NullObject(), Value_DivValueValue, R(1.0), NullObject(), true},
    };
    for (const BothCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue left = Make(c.left);
        DynValue right = Make(c.right);
        DynValue want = Make(c.want);
        DynValue result = Value_Undefined();
        EXPECT_EQ(c.op(&result, &left, &right), &result);
        EXPECT_TRUE(SameValue(result, want)) << Describe(result) << " instead of " << Describe(want);
        EXPECT_EQ(TakeErrorMark(), c.error);
        Value_Release(&result);
        Value_Release(&left);
        Value_Release(&right);
        Value_Release(&want);
    }
}

// ---- a number on the left ---------------------------------------------------

using RightOp = DynValue* (*)(DynValue* result, DynValue* right);

struct RightCase {
    const char* what;
    RightOp op;
    Operand right;
    double want;
};

TEST_F(OperatorsTest, NumberWithValueIsAlwaysReal) {
    const RightCase cases[] = {
        {"1 + \"2.5\"", [](DynValue* r, DynValue* v) { return Value_AddIntValue(r, 1, v); }, S("2.5"), 3.5},
        {"1.5 + \"2.5\"", [](DynValue* r, DynValue* v) { return Value_AddRealValue(r, 1.5, v); }, S("2.5"), 4.0},
        {"10 - int32 3", [](DynValue* r, DynValue* v) { return Value_SubIntValue(r, 10, v); }, I32(3), 7.0},
        {"0.5 - int64 2", [](DynValue* r, DynValue* v) { return Value_SubRealValue(r, 0.5, v); }, I64(2), -1.5},
        {"3 * bool true", [](DynValue* r, DynValue* v) { return Value_MulIntValue(r, 3, v); }, B(true), 3.0},
        {"2.5 * undefined", [](DynValue* r, DynValue* v) { return Value_MulRealValue(r, 2.5, v); }, U(), 0.0},
        {"7 / int32 2 is not integer division", [](DynValue* r, DynValue* v) { return Value_DivRealValue(r, 7.0, v); },
         I32(2), 3.5},
        {"1 / real 0 is infinite", [](DynValue* r, DynValue* v) { return Value_DivRealValue(r, 1.0, v); }, R(0.0),
         INFINITY},
        {"int32 max + int32 1 does not wrap", [](DynValue* r, DynValue* v) { return Value_AddIntValue(r, INT32_MAX, v); },
         I32(1), 2147483648.0},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue right = Make(c.right);
        DynValue result = Value_Undefined();
        EXPECT_EQ(c.op(&result, &right), &result);
        EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
        EXPECT_EQ(result.real, c.want);
        EXPECT_FALSE(TakeErrorMark());
        Value_Release(&right);
    }
}

// ---- strings and their memory ----------------------------------------------

TEST_F(OperatorsTest, JoiningLongStringsReleasesEveryBlock) {
    const std::string a(300, 'a'), b(200, 'b');
    DynValue left = Make(S(a.c_str()));
    DynValue right = Make(S(b.c_str()));
    int32_t withOperands = MemoryManager_BytesInUse();

    DynValue joined = Value_Undefined();
    Value_AddValueValue(&joined, &left, &right);
    ASSERT_EQ(Value_Kind(&joined), uint32_t(VALUE_STRING));
    EXPECT_EQ(std::string(joined.str->text), a + b);
    EXPECT_EQ(joined.str->length, 500);
    EXPECT_EQ(joined.str->refCount, 1);
    EXPECT_EQ(left.str->refCount, 1) << "the working share of the left was not dropped";
    EXPECT_STREQ(left.str->text, a.c_str());

    // A left that is itself the right doubles.
    Value_AddAssign(&joined, &joined);
    EXPECT_EQ(std::string(joined.str->text), a + b + a + b);
    Value_Release(&joined);
    EXPECT_EQ(MemoryManager_BytesInUse(), withOperands);

    DynValue kept = Value_Undefined();
    Value_MulValueReal(&kept, &left, 2.0);
    EXPECT_TRUE(TakeErrorMark());
    EXPECT_EQ(kept.str, left.str) << "the result shares the unchanged left";
    EXPECT_EQ(left.str->refCount, 2);
    Value_Release(&kept);

    Value_Release(&left);
    Value_Release(&right);
}

TEST_F(OperatorsTest, AddAssignChangesTheLeftInPlace) {
    DynValue v = Make(I32(5));
    EXPECT_EQ(Value_AddAssign(&v, &v), &v);
    EXPECT_EQ(v.i32, 10);

    DynValue text = Make(S("ab"));
    DynValue number = Make(R(1.0));
    Value_AddAssign(&text, &number);
    EXPECT_TRUE(TakeErrorMark());
    EXPECT_STREQ(text.str->text, "ab");
    DynValue suffix = Make(S("cd"));
    Value_AddAssign(&text, &suffix);
    EXPECT_STREQ(text.str->text, "abcd");
    EXPECT_FALSE(TakeErrorMark());
    Value_Release(&text);
    Value_Release(&suffix);
}

// ---- postfix steps ---------------------------------------------------------

struct StepCase {
    const char* what;
    void (*step)(DynValue* variable, DynValue* result);
    Operand before;
    Operand after;
    bool error;
};

TEST_F(OperatorsTest, PostfixStepsReturnTheOldValue) {
    const StepCase cases[] = {
        {"int32 max ++ wraps", Value_PostIncrement, I32(INT32_MAX), I32(INT32_MIN), false},
        {"int32 min -- wraps", Value_PostDecrement, I32(INT32_MIN), I32(INT32_MAX), false},
        {"int64 max ++ wraps", Value_PostIncrement, I64(INT64_MAX), I64(INT64_MIN), false},
        {"int64 0 --", Value_PostDecrement, I64(0), I64(-1), false},
        {"real ++", Value_PostIncrement, R(1.5), R(2.5), false},
        {"bool -- stays a bool", Value_PostDecrement, B(true), BoolHolding(0.0), false},
        {"marked real keeps its mark", Value_PostIncrement, Marked(1.0, VALUE_MARK_LIST), Marked(2.0, VALUE_MARK_LIST),
         false},
        {"string ++ is a type error", Value_PostIncrement, S("x"), S("x"), true},
        {"undefined -- is a type error", Value_PostDecrement, U(), U(), true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue variable = Make(c.before);
        DynValue before = Make(c.before);
        DynValue after = Make(c.after);
        DynValue result = Value_Undefined();
        c.step(&variable, &result);
        EXPECT_TRUE(SameValue(result, before)) << Describe(result);
        EXPECT_TRUE(SameValue(variable, after)) << Describe(variable);
        EXPECT_EQ(TakeErrorMark(), c.error);
        for (DynValue* v : {&variable, &before, &after, &result}) Value_Release(v);
    }
}

// ---- comparison ------------------------------------------------------------

struct CompareCase {
    const char* what;
    Operand first;
    Operand second;
    int want;
};

TEST_F(OperatorsTest, CompareByKindPair) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CompareCase cases[] = {
        {"int32 1 vs real 1.00000001 in single precision", I32(1), R(1.00000001), 0},
        {"real 1.00000001 vs int32 1", R(1.00000001), I32(1), 0},
        {"int32 16777217 rounds to 16777216", I32(16777217), R(16777216.0), 0},
        {"int32 2 vs real 2.5", I32(2), R(2.5), -1},
        {"reals 1.0 vs 1.00000001", R(1.0), R(1.00000001), -1},
        {"reals 1.00000001 vs 1.0", R(1.00000001), R(1.0), 1},
        {"reals within epsilon", R(1.0), R(1.0 + 1e-11), 0},
        {"NaN difference", R(nan), R(0.0), 1},
        {"bool vs real", B(true), R(1.0), 0},
        {"marked real vs real", Marked(3.0, VALUE_MARK_MAP), R(3.0), 0},
        {"int32 vs bool truncated", I32(1), BoolHolding(1.9), 0},
        {"bool vs int32", BoolHolding(-0.5), I32(1), -1},
        {"int32 vs int32", I32(3), I32(4), -1},
        {"int32 min vs 1: the wrapped difference is positive", I32(INT32_MIN), I32(1), 1},
        {"real truncated vs int64", R(5.9), I64(5), 0},
        {"int64 vs real", I64(-6), R(-5.5), -1},
        {"int32 sign-extended vs int64", I32(-1), I64(1), -1},
        {"int64 vs int32", I64(int64_t(1) << 40), I32(INT32_MAX), 1},
        {"int64 vs int64", I64(INT64_MIN), I64(INT64_MAX), -1},
        {"undefined vs undefined", U(), U(), 0},
        {"ptr below ptr is +1", Ptr(0x10), Ptr(0x20), 1},
        {"ptr above ptr is -1", Ptr(0x20), Ptr(0x10), -1},
        {"ptr vs same ptr", Ptr(0x20), Ptr(0x20), 0},
        {"strings", S("abc"), S("abd"), -1},
        {"equal strings", S("abc"), S("abc"), 0},
        {"prefix first", S("ab"), S("abc"), -1},
        {"bytes compare unsigned", S("\xC3\xA9"), S("z"), 1},
        {"null text reads as empty", S(nullptr), S(""), 0},
        {"null text before text", S(nullptr), S("a"), -1},
        {"null record first", NullRecord(), S("a"), 1},
        {"null record second", S("a"), NullRecord(), 1},
        {"real vs string", R(1.0), S("1"), -1},
        {"string vs real", S("1"), R(1.0), 1},
        {"undefined vs real", U(), R(0.0), 1},
        {"real vs undefined", R(0.0), U(), -1},
        {"bool vs undefined", B(false), U(), 1},
        {"array record vs itself", Raw(VALUE_ARRAY, 0), Raw(VALUE_ARRAY, 0), 1},
        {"null object vs itself", NullObject(), NullObject(), 1},
        {"real vs unset", R(0.0), Raw(VALUE_UNSET, 0), -1},
        {"unset vs unset", Raw(VALUE_UNSET, 0), Raw(VALUE_UNSET, 0), 1},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue first = Make(c.first);
        DynValue second = Make(c.second);
        EXPECT_EQ(Value_Compare(&first, &second, 1e-10), c.want);
        Value_Release(&first);
        Value_Release(&second);
    }
    EXPECT_FALSE(TakeErrorMark());
}

// ---- error reports ---------------------------------------------------------

struct ReportCase {
    const char* what;
    void (*run)();
    const char* message;
};

TEST(OperatorsDeathTest, ErrorReportsNameTheOperandsAndEndTheGame) {
    const ReportCase cases[] = {
        {"type error shows a number right as a real",
         [] {
             DynValue left = Value_Undefined(), result;
             Value_SubValueInt(&result, &left, 1);
         },
         "invalid type for -= lhs=undefined \\(type=5\\), rhs=1 \\(type=0\\)"},
        {"type error shows both texts",
         [] {
             DynValue left = Make(S("ab")), right = Make(R(2.5)), result;
             Value_MulValueValue(&result, &left, &right);
         },
         "invalid type for \\*= lhs=ab \\(type=1\\), rhs=2.50 \\(type=0\\)"},
        {"step type error names the variable twice",
         [] {
             DynValue variable = Value_Undefined(), result;
             Value_PostDecrement(&variable, &result);
         },
         "invalid type for -- lhs=undefined \\(type=5\\), rhs=undefined \\(type=5\\)"},
        {"string plus number",
         [] {
             DynValue left = Make(S("2.5")), result;
             Value_AddValueReal(&result, &left, 1.0);
         },
         "unable to add a number to string"},
        {"integer division by zero",
         [] {
             DynValue left = Make(I32(1)), result;
             Value_DivValueReal(&result, &left, 0.0);
         },
         "division by zero"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The report goes to standard output; the death test reads standard error.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.run();
            },
            testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
