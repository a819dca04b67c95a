#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Function/Function_Math.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"
#include "support/Values.h"

namespace {

constexpr double PI_F = 3.1415927410125732;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The family's registration as the game links it: name and argument count.
constexpr const char* REGISTRATION =
    "is_bool 1, is_real 1, is_string 1, is_array 1, is_undefined 1, is_int32 1, is_int64 1, is_ptr 1, "
    "is_vec3 1, is_vec4 1, is_matrix 1, array_length_1d 1, array_length_2d 2, array_height_2d 1, array_get 2, "
    "array_set 3, array_set_pre 3, array_set_post 3, array_get_2D 3, array_set_2D 4, array_set_2D_pre 4, "
    "array_set_2D_post 4, random 1, random_range 2, irandom 1, irandom_range 2, random_use_old_version 1, "
    "random_set_seed 1, random_get_seed 0, randomize 0, abs 1, round 1, floor 1, ceil 1, sign 1, frac 1, "
    "sqrt 1, sqr 1, exp 1, ln 1, log2 1, log10 1, sin 1, cos 1, tan 1, arcsin 1, arccos 1, arctan 1, "
    "arctan2 2, dsin 1, dcos 1, dtan 1, darcsin 1, darccos 1, darctan 1, darctan2 2, degtorad 1, radtodeg 1, "
    "power 2, logn 2, min -1, max -1, min3 3, max3 3, mean -1, median -1, choose -1, clamp 3, lerp 3, real 1, "
    "string 1, int64 1, ptr 1, string_format 3, chr 1, ansi_char 1, ord 1, string_length 1, string_pos 2, "
    "string_copy 3, string_char_at 2, string_ord_at 2, string_byte_length 1, string_byte_at 2, "
    "string_set_byte_at 3, string_delete 3, string_insert 3, string_lower 1, string_upper 1, string_repeat 2, "
    "string_letters 1, string_digits 1, string_lettersdigits 1, string_replace 3, string_replace_all 3, "
    "string_count 2, point_distance 4, point_direction 4, lengthdir_x 2, lengthdir_y 2, point_distance_3d 6, "
    "dot_product 4, dot_product_normalised 4, dot_product_3d 6, dot_product_3d_normalised 6, "
    "math_set_epsilon 1, math_get_epsilon 0, angle_difference 2";

DynValue Call(BuiltinFunction f, std::initializer_list<DynValue> list) {
    std::vector<DynValue> args(list);
    DynValue result = Value_Undefined();
    f(&result, nullptr, nullptr, int(args.size()), args.data());
    for (DynValue& a : args) Value_Release(&a);
    return result;
}

// Calls with real arguments and reads back a real result.
double Real(BuiltinFunction f, std::initializer_list<double> reals) {
    std::vector<DynValue> args;
    for (double d : reals) args.push_back(Value_Real(d));
    DynValue result = Value_Undefined();
    f(&result, nullptr, nullptr, int(args.size()), args.data());
    EXPECT_EQ(result.kind, VALUE_REAL);
    return result.real;
}

// Runs a call with the game console's output captured.
std::string ConsoleOf(auto call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

class MathTest : public testing::Test {
protected:
    void SetUp() override {
        m_epsilon = MathEpsilon;
        m_bytesBefore = MemoryManager_BytesInUse();
    }
    void TearDown() override {
        MathEpsilon = m_epsilon;
        EXPECT_EQ(MemoryManager_BytesInUse(), m_bytesBefore) << "value memory leaked";
    }

private:
    double m_epsilon = 0.0;
    int32_t m_bytesBefore = 0;
};

TEST(MathRegistration, RegistersTheFamilyInLinkOrderWithCountsAndFlags) {
    // The family alone in the table: earlier tests may have registered
    // others after it.
    Code_Function_Free();
    InitMathFunctions();
    const int32_t first = 0;

    std::istringstream list(REGISTRATION);
    std::string item;
    int index = first;
    while (std::getline(list, item, ',')) {
        std::istringstream fields(item);
        std::string name;
        int count = 0;
        fields >> name >> count;
        SCOPED_TRACE(name);

        const char* registeredName = nullptr;
        BuiltinFunction function = nullptr;
        int registeredCount = 0;
        bool flag = true;
        Code_Function_GetInfo(index, &registeredName, &function, &registeredCount, &flag);
        ASSERT_NE(registeredName, nullptr);
        EXPECT_STREQ(registeredName, name.c_str());
        EXPECT_EQ(registeredCount, count);
        EXPECT_EQ(flag, name == "clamp" || name == "lerp");
        EXPECT_NE(function, nullptr);
        ++index;
    }
    EXPECT_EQ(index - first, 108);
    EXPECT_EQ(Code_Function_Count(), index) << "the family registers nothing beyond its list";

    // min3 and max3 are min and max under a second name.
    auto functionOf = [](const char* name) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id));
        const char* n = nullptr;
        BuiltinFunction f = nullptr;
        int count = 0;
        bool flag = false;
        Code_Function_GetInfo(id, &n, &f, &count, &flag);
        return f;
    };
    EXPECT_EQ(functionOf("min3"), functionOf("min"));
    EXPECT_EQ(functionOf("max3"), functionOf("max"));
}

TEST_F(MathTest, TypeTestsCompareTheWholeKindWord) {
    DynValue markedReal = Value_Real(1.0);
    markedReal.kind |= VALUE_MARK_LIST;
    DynValue vec3 = Value_Undefined();
    vec3.kind = VALUE_VEC3;
    struct Case {
        const char* what;
        BuiltinFunction test;
        DynValue value;
        double expected;
    };
    const Case cases[] = {
        {"is_real of a real", F_IsReal, Value_Real(2.0), 1},
        {"is_real of an int32", F_IsReal, MakeInt32(2), 0},
        {"is_real of an int64", F_IsReal, MakeInt64(2), 0},
        {"is_real of a bool", F_IsReal, MakeBool(1), 0},
        {"is_real of a marked real", F_IsReal, markedReal, 0},
        {"is_bool of a bool", F_IsBool, MakeBool(1), 1},
        {"is_bool of a real 1", F_IsBool, Value_Real(1.0), 0},
        {"is_int32", F_IsInt32, MakeInt32(7), 1},
        {"is_int64", F_IsInt64, MakeInt64(7), 1},
        {"is_undefined", F_IsUndefined, Value_Undefined(), 1},
        {"is_undefined of a real", F_IsUndefined, Value_Real(0), 0},
        {"is_vec3", F_IsVec3, vec3, 1},
        {"is_vec4 of a vec3", F_IsVec4, vec3, 0},
        {"is_ptr of a real", F_IsPtr, Value_Real(3), 0},
        {"is_array of a real", F_IsArray, Value_Real(3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue value = c.value;
        DynValue result = Value_Undefined();
        c.test(&result, nullptr, nullptr, 1, &value);
        EXPECT_EQ(result.kind, VALUE_REAL);
        EXPECT_EQ(result.real, c.expected);
    }
    DynValue text = Call(F_IsString, {MakeString("x")});
    EXPECT_EQ(text.real, 1.0);
}

TEST_F(MathTest, RoundingAndLogarithms) {
    struct Case {
        const char* what;
        BuiltinFunction f;
        std::initializer_list<double> args;
        double expected;
    };
    const Case cases[] = {
        {"round(2.5)", F_Round, {2.5}, 2},
        {"round(3.5)", F_Round, {3.5}, 4},
        {"round(-2.5)", F_Round, {-2.5}, -2},
        {"round(-2.6)", F_Round, {-2.6}, -3},
        {"round(2147483647.4)", F_Round, {2147483647.4}, 2147483647.0},
        {"round(3e9)", F_Round, {3e9}, -2147483648.0},
        {"round(-3e9)", F_Round, {-3e9}, -2147483648.0},
        {"round(NaN)", F_Round, {NaN}, -2147483648.0},
        {"floor(-1.5)", F_Floor, {-1.5}, -2},
        {"ceil(-1.5)", F_Ceil, {-1.5}, -1},
        {"abs(-3)", F_Abs, {-3}, 3},
        {"sign(-0.1)", F_Sign, {-0.1}, -1},
        {"sign(0)", F_Sign, {0}, 0},
        {"sign(5)", F_Sign, {5}, 1},
        {"sign(NaN)", F_Sign, {NaN}, -1},
        {"frac(-2.75)", F_Frac, {-2.75}, -0.75},
        {"frac(2.75)", F_Frac, {2.75}, 0.75},
        {"sqrt(16)", F_Sqrt, {16}, 4},
        {"sqr(-3)", F_Sqr, {-3}, 9},
        {"exp(0)", F_Exp, {0}, 1},
        {"ln(0)", F_Ln, {0}, -HUGE_VAL},
        {"log2(8)", F_Log2, {8}, std::log(8.0) / std::log(2.0)},
        {"log10(1000)", F_Log10, {1000}, 3},
        {"power(2, 10)", F_Power, {2, 10}, 1024},
        {"logn(2, 8): base first", F_Logn, {2, 8}, std::log(8.0) / std::log(2.0)},
        {"degtorad(180)", F_Degtorad, {180}, PI_F},
        {"radtodeg(single pi)", F_Radtodeg, {PI_F}, 180},
        {"clamp(5, 0, 10)", F_Clamp, {5, 0, 10}, 5},
        {"clamp(-5, 0, 10)", F_Clamp, {-5, 0, 10}, 0},
        {"clamp(5, 10, 0): lo > hi gives hi", F_Clamp, {5, 10, 0}, 0},
        {"lerp(0, 10, 0.25)", F_Lerp, {0, 10, 0.25}, 2.5},
        {"lerp(10, 0, 1.5)", F_Lerp, {10, 0, 1.5}, -5},
        {"mean(1, 2, 4)", F_Mean, {1, 2, 4}, 7.0 / 3.0},
        {"mean()", F_Mean, {}, 0},
        {"median(4, 1, 3, 2): upper middle", F_Median, {4, 1, 3, 2}, 3},
        {"median(5, 1, 3)", F_Median, {5, 1, 3}, 3},
        {"median()", F_Median, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Real(c.f, c.args), c.expected);
    }
    EXPECT_TRUE(std::isnan(Real(F_Ln, {-1})));
}

// Not a MathTest: the error display keeps the last report.
TEST(MathErrors, ReportedDomainErrorsReturnZero) {
    struct Case {
        BuiltinFunction f;
        double arg;
        const char* message;
    };
    const Case cases[] = {
        {F_Sqrt, -1, "Cannot apply sqrt to negative number."},
        {F_Sqrt, NaN, "Cannot apply sqrt to negative number."},
        {F_Arcsin, 1.5, "Error in function arcsin()."},
        {F_Darcsin, -1.01, "Error in function arcsin()."},
        {F_Arccos, -2, "Error in function arccos()."},
        {F_Darccos, 1.5, "Error in function arccos()."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        double value = -1;
        std::string out = ConsoleOf([&] { value = Real(c.f, {c.arg}); });
        EXPECT_EQ(value, 0.0);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("FATAL"), std::string::npos) << "the game goes on";
    }
    std::string quiet = ConsoleOf([] {
        EXPECT_EQ(Real(F_Arcsin, {1}), float(std::asin(1.0)));
        EXPECT_EQ(Real(F_Sqrt, {0}), 0.0);
    });
    EXPECT_EQ(quiet, "");
}

TEST_F(MathTest, TrigonometryIsSinglePrecisionAndSnapsNearZero) {
    const float piF = float(PI_F);
    struct Case {
        const char* what;
        BuiltinFunction f;
        std::initializer_list<double> args;
        double expected;
    };
    const Case cases[] = {
        {"sin(single pi) snaps to 0", F_Sin, {piF}, 0},
        {"cos(single pi / 2) snaps to 0", F_Cos, {double(piF / 2)}, 0},
        {"sin(1) rounded to a float", F_Sin, {1}, double(float(std::sin(1.0)))},
        {"sin(0.1 as a float)", F_Sin, {0.1}, double(float(std::sin(double(0.1f))))},
        {"tan(1)", F_Tan, {1}, double(float(std::tan(1.0)))},
        {"arctan(1)", F_Arctan, {1}, double(float(std::atan(1.0)))},
        {"arctan2(y first)", F_Arctan2, {1, 0}, double(float(std::atan2(1.0, 0.0)))},
        {"arccos(1) is 0", F_Arccos, {1}, 0},
        {"dcos(90) is 0", F_Dcos, {90}, 0},
        {"dsin(180) is 0", F_Dsin, {180}, 0},
        {"dsin(90) is 1", F_Dsin, {90}, 1},
        {"dsin(30)", F_Dsin, {30}, double(float(std::sin(double(float(30 * PI_F / 180)))))},
        {"dtan(45)", F_Dtan, {45}, double(float(std::tan(double(float(45 * PI_F / 180)))))},
        {"darctan2(1, 1) is 45", F_Darctan2, {1, 1}, 45},
        {"darctan2(0, -1) is 180", F_Darctan2, {0, -1}, 180},
        {"darcsin(1) is 90", F_Darcsin, {1}, 90},
        {"darccos(-1) is 180", F_Darccos, {-1}, 180},
        {"darctan(1) is 45", F_Darctan, {1}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Real(c.f, c.args), c.expected);
    }
}

TEST_F(MathTest, DirectionsLengthsAndAngleDifferences) {
    struct Case {
        const char* what;
        BuiltinFunction f;
        std::initializer_list<double> args;
        double expected;
    };
    const Case cases[] = {
        {"point_direction(0, 0, 0, 0)", F_PointDirection, {0, 0, 0, 0}, 0},
        {"point_direction(0, 0, 0, 5)", F_PointDirection, {0, 0, 0, 5}, 270},
        {"point_direction(0, 0, 0, -5)", F_PointDirection, {0, 0, 0, -5}, 90},
        {"point_direction(0, 0, 1, -1)", F_PointDirection, {0, 0, 1, -1}, 45},
        {"point_direction(0, 0, -1, 0)", F_PointDirection, {0, 0, -1, 0}, 180},
        {"point_direction(0, 0, 1, 1)", F_PointDirection, {0, 0, 1, 1}, 315},
        {"point_direction(5, 5, 4, 6)", F_PointDirection, {5, 5, 4, 6}, 225},
        {"lengthdir_x(10, 90)", F_LengthdirX, {10, 90}, 0},
        {"lengthdir_y(10, 90)", F_LengthdirY, {10, 90}, -10},
        {"lengthdir_x(10, 180)", F_LengthdirX, {10, 180}, -10},
        {"lengthdir_y(10, 180)", F_LengthdirY, {10, 180}, 0},
        {"lengthdir_x(10, 45)", F_LengthdirX, {10, 45}, double(float(10 * double(float(std::cos(0.78539818525314331)))))},
        {"angle_difference(350, 10)", F_AngleDifference, {350, 10}, -20},
        {"angle_difference(10, 350)", F_AngleDifference, {10, 350}, 20},
        {"angle_difference(0, 180)", F_AngleDifference, {0, 180}, -180},
        {"angle_difference(180, 0)", F_AngleDifference, {180, 0}, -180},
        {"angle_difference(720, -5)", F_AngleDifference, {720, -5}, 5},
        {"point_distance(0, 0, 3, 4)", F_PointDistance, {0, 0, 3, 4}, 5},
        {"point_distance_3d", F_PointDistance3d, {1, 1, 1, 2, 3, 3}, 3},
        {"dot_product", F_DotProduct, {1, 2, 3, 4}, 11},
        {"dot_product_3d", F_DotProduct3d, {1, 2, 3, 4, 5, 6}, 32},
        {"dot_product_normalised, parallel", F_DotProductNormalised, {2, 0, 5, 0}, 1},
        {"dot_product_normalised, square", F_DotProductNormalised, {1, 0, 0, 1}, 0},
        {"dot_product_3d_normalised, opposite", F_DotProduct3dNormalised, {0, 0, 2, 0, 0, -3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double r = Real(c.f, c.args);
        EXPECT_EQ(r, c.expected);
        EXPECT_FALSE(r == 0 && std::signbit(r)) << "a zero never shows as -0";
    }
    EXPECT_FALSE(std::signbit(Real(F_PointDirection, {0, 0, 1, 0})));
    EXPECT_TRUE(std::isnan(Real(F_DotProductNormalised, {0, 0, 1, 0}))) << "a zero vector divides by zero";
}

TEST_F(MathTest, DirectEntriesMatchTheBuiltins) {
    EXPECT_EQ(Abs_Direct(-2.5), 2.5);
    EXPECT_EQ(Sign_Direct(NaN), -1.0);
    EXPECT_EQ(Sign_Direct(-0.0), 0.0);
    EXPECT_EQ(Degtorad_Direct(90), 90 * PI_F / 180);
    EXPECT_EQ(Cos_Direct(1.0), std::cos(1.0)) << "double precision, no float rounding";
    EXPECT_EQ(Cos_Direct(PI_F / 2), 0.0);
    EXPECT_EQ(Cos_Direct(std::acos(9.9e-6)), 0.0);
    EXPECT_NE(Cos_Direct(std::acos(1.1e-5)), 0.0);
    EXPECT_EQ(Point_Direction_Direct(0, 0, 1, -1), 45.0f);
    EXPECT_EQ(Point_Direction_Direct(3, 3, 3, 3), 0.0f);
    EXPECT_EQ(Lengthdir_X_Direct(10, 90), 0.0f);
    EXPECT_EQ(Lengthdir_Y_Direct(10, 90), -10.0f);
    EXPECT_EQ(Lengthdir_Y_Direct(4, 270), 4.0f);
    EXPECT_EQ(Lengthdir_X_Direct(2.5f, 0), 2.5f) << "fractions well away from whole stay";
}

TEST_F(MathTest, MinAndMaxKeepTheChosenArgumentWhole) {
    DynValue fromString = Call(F_Min, {Value_Real(3), MakeString("1"), Value_Real(2)});
    ASSERT_EQ(fromString.kind, VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&fromString), "1");
    Value_Release(&fromString);

    DynValue first = Call(F_Min, {MakeInt32(2), Value_Real(2)});
    EXPECT_EQ(first.kind, VALUE_INT32) << "the first of equal values wins";
    DynValue largest = Call(F_Max, {Value_Real(2), MakeInt64(9), MakeInt32(9)});
    EXPECT_EQ(largest.kind, VALUE_INT64);
    EXPECT_EQ(largest.i64, 9);
    EXPECT_EQ(Real(F_Min, {}), 0.0);
    EXPECT_EQ(Real(F_Max, {}), 0.0);
    EXPECT_EQ(Real(F_Max, {-4, -1, -9}), -1.0);
}

TEST_F(MathTest, MinAndMaxDirectReleaseTheOldResult) {
    DynValue a = MakeString("5");
    DynValue b = Value_Real(-1);
    DynValue c = MakeInt32(7);
    DynValue* args[] = {&a, &b, &c};

    DynValue result = MakeString("an earlier result that must be released");
    EXPECT_EQ(Min_Direct(&result, 3, args), &result);
    EXPECT_EQ(result.kind, VALUE_REAL);
    EXPECT_EQ(result.real, -1.0);

    Value_Assign(&result, &a);
    EXPECT_EQ(Max_Direct(&result, 3, args), &result);
    EXPECT_EQ(result.kind, VALUE_INT32);

    // The result may itself be one of the arguments.
    DynValue* self[] = {&a, &c};
    Max_Direct(&a, 2, self);
    EXPECT_EQ(a.kind, VALUE_INT32);
    EXPECT_EQ(a.i32, 7);

    Max_Direct(&result, 0, args);
    EXPECT_EQ(result.kind, VALUE_REAL);
    EXPECT_EQ(result.real, 0.0);
    Value_Release(&a);
    Value_Release(&result);
}

TEST_F(MathTest, MedianSortsManyValuesAndToleratesNaN) {
    std::vector<DynValue> many;
    for (int i = 0; i < 41; ++i) many.push_back(Value_Real(double((i * 17) % 41)));
    DynValue result = Value_Undefined();
    F_Median(&result, nullptr, nullptr, int(many.size()), many.data());
    EXPECT_EQ(result.real, 20.0);

    std::vector<DynValue> withNaN;
    for (int i = 0; i < 40; ++i) withNaN.push_back(Value_Real(i % 3 == 0 ? NaN : double(i)));
    F_Median(&result, nullptr, nullptr, int(withNaN.size()), withNaN.data());
    EXPECT_EQ(result.kind, VALUE_REAL);
}

TEST_F(MathTest, EpsilonAcceptsOnlyZeroToBelowOne) {
    struct Case {
        double set;
        double expected;
    };
    const Case cases[] = {{0.001, 0.001}, {0, 1e-11}, {1, 1e-11}, {-0.5, 1e-11}, {NaN, 1e-11}, {0.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        DynValue untouched = Call(F_MathSetEpsilon, {Value_Real(c.set)});
        EXPECT_EQ(untouched.kind, VALUE_UNDEFINED);
        EXPECT_EQ(MathEpsilon, c.expected);
        EXPECT_EQ(Real(F_MathGetEpsilon, {}), c.expected);
    }
}

TEST_F(MathTest, Conversions) {
    EXPECT_EQ(Real(F_Real, {4.5}), 4.5);
    DynValue parsed = Call(F_Real, {MakeString("12.5")});
    EXPECT_EQ(parsed.kind, VALUE_REAL);
    EXPECT_EQ(parsed.real, 12.5);

    DynValue wide = Call(F_Int64, {Value_Real(3.9)});
    EXPECT_EQ(wide.kind, VALUE_INT64);
    EXPECT_EQ(wide.i64, 3);

    struct Case {
        const char* what;
        DynValue value;
        intptr_t expected;
    };
    const Case cases[] = {
        {"real", Value_Real(42.7), 42},
        {"hexadecimal text", MakeString("ff"), 255},
        {"int32", MakeInt32(-3), -3},
        {"int64", MakeInt64(int64_t(1) << 40), intptr_t(int64_t(1) << 40)},
        {"undefined", Value_Undefined(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynValue p = Call(F_Ptr, {c.value});
        EXPECT_EQ(p.kind, VALUE_PTR);
        EXPECT_EQ(reinterpret_cast<intptr_t>(p.ptr), c.expected);
    }
}

}  // namespace
