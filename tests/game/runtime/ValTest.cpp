#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "runtime/Val.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

using rt::Val;

Val Int32(int32_t i) { return Val(MakeInt32(i)); }

struct ArithmeticCase {
    const char* what;
    std::function<Val()> compute;
    uint32_t kind;
    double real;  // the number held, for number kinds
    const char* text;  // the text held, for strings
    bool raisesError;
};

TEST(ValArithmetic, FollowsTheRunnersValueRules) {
    const ArithmeticCase cases[] = {
        {"number + numeric string", [] { return 1.0 + Val("2.5"); }, VALUE_REAL, 3.5, nullptr, false},
        {"string + number", [] { return Val("2.5") + 1.0; }, VALUE_STRING, 0, "2.5", true},
        {"string + string value", [] { return Val("ab") + Val("cd"); }, VALUE_STRING, 0, "abcd", false},
        {"string + number value", [] { return Val("ab") + Val(1.0); }, VALUE_STRING, 0, "ab", true},
        {"undefined + number", [] { return Val() + 1.0; }, VALUE_UNDEFINED, 0, nullptr, false},
        {"undefined - number", [] { return Val() - 1.0; }, VALUE_UNDEFINED, 0, nullptr, true},
        {"undefined * number", [] { return Val() * 2.0; }, VALUE_UNDEFINED, 0, nullptr, true},
        {"bool + number keeps bool", [] { return Val(true) + 1.0; }, VALUE_BOOL, 2.0, nullptr, false},
        {"int32 / real truncates", [] { return Int32(7) / 2.0; }, VALUE_INT32, 3, nullptr, false},
        {"int32 * real truncates the right", [] { return Int32(7) * 2.9; }, VALUE_INT32, 14, nullptr, false},
        {"number - value is real", [] { return 10.0 - Int32(4); }, VALUE_REAL, 6, nullptr, false},
        {"value - value", [] { return Val(10.0) - Val(4.5); }, VALUE_REAL, 5.5, nullptr, false},
        {"real division by zero", [] { return Val(1.0) / 0.0; }, VALUE_REAL, INFINITY, nullptr, false},
        {"negation of a real", [] { return -Val(2.5); }, VALUE_REAL, -2.5, nullptr, false},
        {"negation of a string", [] { return -Val("x"); }, VALUE_STRING, 0, "x", true},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.what);
        ErrorCapture errors;
        Val result = c.compute();
        EXPECT_EQ(errors.Raised(), c.raisesError);
        ASSERT_EQ(result.kind(), c.kind);
        if (c.text) {
            EXPECT_STREQ(result.text(), c.text);
        } else if (c.kind == VALUE_INT32) {
            EXPECT_EQ(result.v.i32, int32_t(c.real));
        } else if (c.kind != VALUE_UNDEFINED) {
            EXPECT_EQ(result.v.real, c.real);
        }
    }
}

TEST(ValArithmetic, CompoundAndStepOperatorsWorkInPlace) {
    ErrorCapture errors;
    Val s("ab");
    s += Val("cd");
    EXPECT_STREQ(s.text(), "abcd");
    s += 1.0;
    EXPECT_TRUE(errors.Raised());
    EXPECT_STREQ(s.text(), "abcd");

    Val n(2.0);
    n -= 0.5;
    n *= Val(4.0);
    n /= 2.0;
    EXPECT_EQ(n.real(), 3.0);
    Val old = n++;
    EXPECT_EQ(old.real(), 3.0);
    EXPECT_EQ(n.real(), 4.0);

    Val top = Int32(INT32_MAX);
    old = top++;
    EXPECT_EQ(old.v.i32, INT32_MAX);
    EXPECT_EQ(top.v.i32, INT32_MIN);
    EXPECT_FALSE(errors.Raised());

    Val undefined;
    undefined -= 1.0;
    EXPECT_TRUE(errors.Raised());
    EXPECT_TRUE(undefined.undefined());
}

struct CompareCase {
    const char* what;
    Val a;
    Val b;
    int expected;  // -1, 0, +1
};

TEST(ValCompare, HonoursTheEpsilonAndKinds) {
    const CompareCase cases[] = {
        {"within the epsilon", Val(1.0), Val(1.0 + 1e-11), 0},
        {"0.1 + 0.2 equals 0.3", Val(0.1 + 0.2), Val(0.3), 0},
        {"just beyond the epsilon", Val(1.0), Val(1.00000001), -1},
        {"int32 against real in single precision", Int32(1), Val(1.00000001), 0},
        {"greater", Val(3.0), Val(2.0), 1},
        {"string never equals a number", Val("1"), Val(1.0), 1},
        {"strings by bytes", Val("abc"), Val("abd"), -1},
        {"equal strings", Val("abc"), Val("abc"), 0},
        {"undefined equals undefined", Val(), Val(), 0},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        EXPECT_EQ(c.a != c.b, c.expected != 0);
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a <= c.b, c.expected <= 0);
        EXPECT_EQ(c.a > c.b, c.expected > 0);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
    }
    // The number forms take the same road as a real value.
    EXPECT_TRUE(Val(1.0) == 1.0 + 1e-11);
    EXPECT_TRUE(1.0 < Val(1.00000001));
    EXPECT_FALSE(Val(1.0) > 1.0 + 1e-11);
    EXPECT_TRUE(Val(2.0) >= 2.0);
    EXPECT_FALSE(Val("1") == 1.0);
}

TEST(ValTruth, SetAndTruncationAreDifferentTests) {
    struct Case {
        Val value;
        bool set;
        bool tr;
    };
    const Case cases[] = {
        {Val(0.0), false, false},   {Val(0.5), false, false}, {Val(0.51), true, false},
        {Val(0.99), true, false},   {Val(1.0), true, true},   {Val(-0.9), false, false},
        {Val(-1.0), false, true},   {Val(true), true, true},  {Val(false), false, false},
        {Int32(2), true, true},     {Int32(0), false, false},
        {Val(std::numeric_limits<double>::quiet_NaN()), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.real());
        EXPECT_EQ(rt::set(c.value), c.set);
        EXPECT_EQ(rt::tr(c.value), c.tr);
    }
}

TEST(ValLifetime, CopiesShareStringsAndReleaseThem) {
    Val a("shared");
    ValueString* record = a.v.str;
    {
        Val b = a;
        Val c;
        c = b;
        EXPECT_EQ(record->refCount, 3);
        Val moved = std::move(c);
        EXPECT_TRUE(c.undefined());
        EXPECT_EQ(record->refCount, 3);
        moved = Val(1.0);
        EXPECT_EQ(record->refCount, 2);
    }
    EXPECT_EQ(record->refCount, 1);
    a = a;
    EXPECT_STREQ(a.text(), "shared");
    static_assert(sizeof(Val) == sizeof(DynValue));
}

}  // namespace
