#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "JSBuiltinObjectsFixture.h"
#include "Base/Common_Random.h"
#include "script_objects/JS_MathObject.h"

namespace {

using jstest::BuiltinObjectsTest;

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

class MathObject : public BuiltinObjectsTest {};

void ExpectSame(double actual, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        EXPECT_EQ(actual, expected);
    }
    if (expected == 0) {
        EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    }
}

TEST_F(MathObject, MembersAnswerRealsWithTheScriptLanguagesSpecialCases) {
    struct Case {
        const char* name;
        BuiltinFunction native;
        std::vector<double> args;
        double expected;
    };
    const Case cases[] = {
        {"abs()", JS_Math_abs, {}, NaN},
        {"abs(-3)", JS_Math_abs, {-3}, 3},
        {"floor(-0.5)", JS_Math_floor, {-0.5}, -1},
        {"ceil(-0.5)", JS_Math_ceil, {-0.5}, -0.0},
        {"log(e)", JS_Math_log, {std::exp(1.0)}, 1},
        {"sqrt(-1)", JS_Math_sqrt, {-1}, NaN},
        {"atan2(1)", JS_Math_atan2, {1}, NaN},
        {"atan2(1, 1)", JS_Math_atan2, {1, 1}, std::atan2(1.0, 1.0)},
        {"max()", JS_Math_max, {}, -INF},
        {"max(1, NaN, 3)", JS_Math_max, {1, NaN, 3}, NaN},
        {"max(NaN, 3)", JS_Math_max, {NaN, 3}, NaN},
        {"max(1, 7, 3)", JS_Math_max, {1, 7, 3}, 7},
        {"min()", JS_Math_min, {}, INF},
        {"min(4, -2, 9)", JS_Math_min, {4, -2, 9}, -2},
        {"min(4, NaN)", JS_Math_min, {4, NaN}, NaN},
        {"round(2.5)", JS_Math_round, {2.5}, 2},
        {"round(-2.5)", JS_Math_round, {-2.5}, -2},
        {"round(0.5)", JS_Math_round, {0.5}, 0},
        {"round(1.5)", JS_Math_round, {1.5}, 2},
        {"round(2.6)", JS_Math_round, {2.6}, 3},
        {"round(3e9)", JS_Math_round, {3e9}, -2147483648.0},
        {"round(NaN)", JS_Math_round, {NaN}, -2147483648.0},
        {"pow(2)", JS_Math_pow, {2}, NaN},
        {"pow(2, 10)", JS_Math_pow, {2, 10}, 1024},
        {"pow(NaN, 0)", JS_Math_pow, {NaN, 0}, 1},
        {"pow(NaN, -0)", JS_Math_pow, {NaN, -0.0}, 1},
        {"pow(1, NaN)", JS_Math_pow, {1, NaN}, NaN},
        {"pow(1, Infinity)", JS_Math_pow, {1, INF}, NaN},
        {"pow(-1, -Infinity)", JS_Math_pow, {-1, -INF}, NaN},
        {"pow(2, -Infinity)", JS_Math_pow, {2, -INF}, 0},
        {"pow(0.5, -Infinity)", JS_Math_pow, {0.5, -INF}, INF},
        {"pow(-Infinity, 3)", JS_Math_pow, {-INF, 3}, -INF},
        {"pow(-0, -3)", JS_Math_pow, {-0.0, -3}, -INF},
        {"pow(-8, 1/3)", JS_Math_pow, {-8, 1.0 / 3}, NaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DynValue> args;
        for (double d : c.args) args.push_back(Value_Real(d));
        DynValue result = Value_Undefined();
        c.native(&result, nullptr, nullptr, int(args.size()), args.data());
        ASSERT_EQ(result.kind, uint32_t(VALUE_REAL));
        ExpectSame(result.real, c.expected);
    }
}

TEST_F(MathObject, ArgumentsConvertInOrderAndRefusalsThrow) {
    // pow converts its exponent before its base.
    DynValue base = jstest::ObjectValue(NewConvertible(jstest::ReturnFive, nullptr));
    DynValue exponent = jstest::ObjectValue(NewConvertible(nullptr, jstest::ReturnText));
    DynValue result = Call(JS_Math_pow, nullptr, {base, exponent});
    EXPECT_EQ(jstest::CallLog(), "text;five;");
    ExpectSame(result.real, NaN);

    jstest::CallLog().clear();
    result = Call(JS_Math_max, nullptr, {Str("4"), base, Value_Real(2)});
    EXPECT_EQ(result.real, 5);
    EXPECT_EQ(jstest::CallLog(), "five;");

    const DynValue bare = Unconvertible();
    const BuiltinFunction natives[] = {JS_Math_abs, JS_Math_max, JS_Math_min, JS_Math_round};
    for (BuiltinFunction native : natives) {
        Call(native, nullptr, {bare});
        EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    }
    Call(JS_Math_atan2, nullptr, {Value_Real(1), bare});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    // A pending exception passes through without a second throw.
    DynValue pending = jstest::ObjectValue(NewConvertible(jstest::LeavePending, nullptr));
    DynValue left = Value_Real(7);
    JS_Math_sqrt(&left, nullptr, nullptr, 1, &pending);
    EXPECT_EQ(left.real, 7);
    EXPECT_FALSE(JS_ExceptionThrown);
}

TEST_F(MathObject, MathHoldsItsConstantsAndMembers) {
    ZqObjectBase* math = Global("Math");
    ASSERT_NE(math, nullptr);
    EXPECT_STREQ(JS_Object_GetClass(math), "Math");
    EXPECT_EQ(JS_Object_GetPrototype(math), JS_ObjectPrototype);
    DynValue pi = Value_Undefined();
    JS_Object_Get(math, &pi, "PI");
    EXPECT_EQ(pi.real, 3.141592653589793);
    EXPECT_EQ(pi.flags, 0u);
    DynValue sqrtHalf = Value_Undefined();
    JS_Object_Get(math, &sqrtHalf, "SQRT1_2");
    EXPECT_EQ(sqrtHalf.real, std::sqrt(0.5));

    for (const char* name : {"abs", "atan2", "max", "pow", "random", "round", "tan"}) {
        SCOPED_TRACE(name);
        DynValue member = Value_Undefined();
        JS_Object_Get(math, &member, name);
        ASSERT_EQ(Value_Kind(&member), uint32_t(VALUE_OBJECT));
        EXPECT_TRUE(JS_Object_IsCallable(member.obj));
        DynValue length = Value_Undefined();
        JS_Object_Get(member.obj, &length, "length");
        EXPECT_EQ(length.real, 0);
    }

    // Math.random draws from the standard library's generator.
    StdRand_Seed(2101988);
    const double expected = double(StdRand_Next()) / 32767.0;
    StdRand_Seed(2101988);
    DynValue drawn = CallMember(math, "random");
    EXPECT_EQ(drawn.real, expected);
    DynValue rounded = CallMember(math, "round", {Value_Real(-2.5)});
    EXPECT_EQ(rounded.real, -2);
}

}  // namespace
