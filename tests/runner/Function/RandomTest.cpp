#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Base/Common_Random.h"
#include "Function/Function_Math.h"
#include "Function/Function_Math_Random.h"
#include "support/Values.h"

namespace {

// The first words from seed 0, as in the generator's own tests.
constexpr uint32_t kWord0 = 0xcdc05dcf;
constexpr uint32_t kWord1 = 0xf6780aef;
// The 63-bit number the integer draws make of the first two words.
constexpr uint64_t kDraw63 = (uint64_t(kWord1 & 0x7FFFFFFF) << 32) | kWord0;

DynValue CallBuiltin(BuiltinFunction f, std::vector<DynValue> args) {
    DynValue result = Value_Real(0);
    f(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    for (DynValue& v : args) Value_Release(&v);
    return result;
}

double RunReal(BuiltinFunction f, std::vector<DynValue> args) {
    DynValue result = CallBuiltin(f, std::move(args));
    EXPECT_EQ(result.kind, VALUE_REAL);
    return result.real;
}

class RandomBuiltins : public testing::Test {
protected:
    void SetUp() override {
        Random_UseOldVersion(false);
        Random_SetSeed(0);
    }
};

TEST_F(RandomBuiltins, DrawsFollowTheGeneratorFromTheSeed) {
    EXPECT_EQ(RunReal(F_Random, {Value_Real(10)}), kWord0 / 4294967296.0 * 10);
    Random_SetSeed(0);
    EXPECT_EQ(RunReal(F_RandomRange, {Value_Real(5), Value_Real(2)}), 2 + kWord0 / 4294967296.0 * 3);
    Random_SetSeed(0);
    EXPECT_EQ(RunReal(F_Irandom, {Value_Real(5)}), double(kDraw63 % 6)) << "low word first";
    Random_SetSeed(0);
    EXPECT_EQ(RunReal(F_Irandom, {Value_Real(-3)}), -double(kDraw63 % 4));
    Random_SetSeed(0);
    EXPECT_EQ(RunReal(F_IrandomRange, {Value_Real(5), Value_Real(2)}), 2 + double(kDraw63 % 4));
    Random_SetSeed(0);
    EXPECT_EQ(Random_Int64(-10), -int64_t(kDraw63 % 10));

    Random_SetSeed(0);
    EXPECT_EQ(Random_Direct(10), kWord0 / 4294967296.0 * 10);
    Random_SetSeed(0);
    EXPECT_EQ(Random_Range_Direct(5, 2), 2 + kWord0 / 4294967296.0 * 3);
    Random_SetSeed(0);
    EXPECT_EQ(Irandom_Direct(5), int64_t(kDraw63 % 6));
    Random_SetSeed(0);
    EXPECT_EQ(Irandom_Range_Direct(5, 2), 2 + int(kDraw63 % 4));
}

TEST_F(RandomBuiltins, ResultsStayInTheirRanges) {
    std::set<double> negative;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(RunReal(F_Irandom, {Value_Real(0)}), 0.0);
        double n = RunReal(F_Irandom, {Value_Real(-3)});
        EXPECT_TRUE(n >= -3 && n <= 0) << n;
        negative.insert(n);
        double r = RunReal(F_IrandomRange, {Value_Real(5), Value_Real(2)});
        EXPECT_TRUE(r >= 2 && r <= 5 && r == int(r)) << r;
        double x = RunReal(F_RandomRange, {Value_Real(5), Value_Real(2)});
        EXPECT_TRUE(x >= 2 && x < 5) << x;
        double y = RunReal(F_Random, {Value_Real(-4)});
        EXPECT_TRUE(y > -4 && y <= 0) << y;
        int64_t d = Irandom_Direct(-2);
        EXPECT_TRUE(d >= -2 && d <= 0) << d;
    }
    EXPECT_EQ(negative.size(), 4u) << "every value of irandom(-3) turns up";
}

// The span hi - lo + 1 of the whole range does not fit its own width.
TEST_F(RandomBuiltins, FullIntegerRangesDoNotOverflow) {
    const double expected = -2147483648.0 + double(kDraw63 % 4294967296u);
    EXPECT_EQ(RunReal(F_IrandomRange, {Value_Real(INT32_MIN), Value_Real(INT32_MAX)}), expected);
    Random_SetSeed(0);
    EXPECT_EQ(Irandom_Range_Direct(INT32_MAX, INT32_MIN), int(expected));
    Random_SetSeed(0);
    EXPECT_GE(Irandom_Direct(INT32_MAX), 0);
    EXPECT_LE(Irandom_Direct(INT32_MIN), 0);

    std::set<bool> signs;
    for (int i = 0; i < 64; ++i) {
        DynValue r = CallBuiltin(F_IrandomRange, {MakeInt64(INT64_MIN), MakeInt64(INT64_MAX)});
        signs.insert(r.real < 0);
        EXPECT_GE(RunReal(F_Irandom, {MakeInt64(INT64_MAX)}), 0.0);
        EXPECT_LE(RunReal(F_Irandom, {MakeInt64(INT64_MIN)}), 0.0);
        EXPECT_EQ(RunReal(F_IrandomRange, {MakeInt64(INT64_MAX), MakeInt64(INT64_MAX)}), double(INT64_MAX));
    }
    EXPECT_EQ(signs.size(), 2u) << "both halves of the 64-bit range are reachable";
}

TEST_F(RandomBuiltins, ChooseCopiesOneArgument) {
    EXPECT_EQ(RunReal(F_Choose, {}), 0.0);
    DynValue none = Value_Real(5);
    EXPECT_EQ(Choose_Direct(&none, 0, nullptr), &none);
    EXPECT_EQ(none.real, 0.0);

    DynValue a = MakeString("a");
    for (int i = 0; i < 3; ++i) {
        DynValue result = MakeString("previous");
        DynValue args[] = {a};
        F_Choose(&result, nullptr, nullptr, 1, args);
        EXPECT_EQ(result.str, a.str) << "the record is shared, not copied";
        Value_Release(&result);
    }
    EXPECT_EQ(a.str->refCount, 1);
    Value_Release(&a);

    Random_SetSeed(0);
    DynValue one = Value_Real(1), two = MakeString("two"), three = MakeInt32(3);
    DynValue* pointers[] = {&one, &two, &three};
    DynValue result = Value_Undefined();
    Choose_Direct(&result, 3, pointers);
    ASSERT_EQ(kWord0 % 3, 1u);
    EXPECT_STREQ(Value_GetStringText(&result), "two");
    Value_Release(&result);
    Value_Release(&two);
}

TEST_F(RandomBuiltins, SameSeedSameSequence) {
    auto sequence = [] {
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(RunReal(F_Random, {Value_Real(100)}));
            values.push_back(RunReal(F_Irandom, {Value_Real(1000)}));
            values.push_back(RunReal(F_Choose, {Value_Real(1), Value_Real(2), Value_Real(3)}));
        }
        return values;
    };
    RunReal(F_RandomSetSeed, {Value_Real(4000000000.0)});
    std::vector<double> first = sequence();
    RunReal(F_RandomSetSeed, {Value_Real(4000000000.0)});
    EXPECT_EQ(sequence(), first);
    EXPECT_EQ(RunReal(F_RandomGetSeed, {}), 4000000000.0) << "the seed, not a position in the sequence";
}

TEST_F(RandomBuiltins, RandomizeSeedsFromTheClockAndReportsTheSeed) {
    double seed = RunReal(F_Randomize, {});
    EXPECT_EQ(RunReal(F_RandomGetSeed, {}), seed);
    EXPECT_EQ(seed, double(uint32_t(seed))) << "an unsigned 32-bit seed";
    uint32_t next = Random_Next();
    Random_SetSeed(uint32_t(seed));
    EXPECT_EQ(Random_Next(), next) << "the generator restarted from that seed";
}

TEST_F(RandomBuiltins, UseOldVersionTakesAFlagAboveZero) {
    const struct {
        double flag;
        uint32_t mask;
    } cases[] = {{1, RANDOM_MASK_OLD}, {0, RANDOM_MASK}, {2, RANDOM_MASK_OLD}, {-1, RANDOM_MASK}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunReal(F_RandomUseOldVersion, {Value_Real(c.flag)}), 0.0);
        EXPECT_EQ(Random_State().mask, c.mask) << c.flag;
    }
}

}  // namespace
