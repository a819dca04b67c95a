#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "JSBuiltinObjectsFixture.h"
#include "script_objects/JS_NumberObject.h"

namespace {

using jstest::BuiltinObjectsTest;
using jstest::TextOf;

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

class NumberObject : public BuiltinObjectsTest {
protected:
    ZqObjectBase* Number(double x) { return Construct(JS_Number_Construct, {Value_Real(x)}); }

    // The text a member gives for the number, or "throws <error>".
    std::string Format(BuiltinFunction member, double x, std::initializer_list<DynValue> args) {
        DynValue result = Call(member, Number(x), args);
        if (!Thrown().empty()) return "throws " + Thrown();
        EXPECT_EQ(result.kind, uint32_t(VALUE_STRING));
        return TextOf(result);
    }
};

TEST_F(NumberObject, ToStringWritesDigitsInTheRadix) {
    struct Case {
        double x;
        DynValue radix;
        const char* expected;
    };
    const Case cases[] = {
        {255, Value_Real(16), "ff"},
        {-255, Value_Real(2), "-11111111"},
        {0.5, Value_Real(2), "0.1"},
        {-2.5, Value_Real(2), "-10.1"},
        {0, Value_Real(36), "0"},
        {35.75, Value_Real(36), "z.r"},
        {10, Value_Real(10), "10"},
        {0.1, Value_Real(10), "0.1"},
        {1e21, Value_Real(10), "1e+21"},
        {NaN, Value_Real(16), "NaN"},
        {-INF, Value_Real(16), "-Infinity"},
        {255, Value_Undefined(), "255"},
        {255, Value_Real(16.9), "ff"},
        {10, Value_Real(1), "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {10, Value_Real(37), "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {10, Value_Real(INF), "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {10, Value_Real(NaN), "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Format(JS_Number_toString, c.x, {c.radix}), c.expected);
    }
    // With two arguments the radix is not looked at.
    EXPECT_EQ(Format(JS_Number_toString, 255, {Value_Real(16), Value_Real(2)}), "255");
}

TEST_F(NumberObject, RadixTextOfTheExtremesFitsItsBuffer) {
    // The largest double has 1024 binary digits; a half never ends in radix
    // 3 and stops where the text is full.
    const std::string binary = Format(JS_Number_toString, std::numeric_limits<double>::max(), {Value_Real(2)});
    EXPECT_EQ(binary.size(), 1024u);
    EXPECT_EQ(binary.find_first_not_of('1'), 53u);
    const std::string smallest = Format(JS_Number_toString, -std::numeric_limits<double>::denorm_min(), {Value_Real(2)});
    EXPECT_EQ(smallest.size(), 3u + 1074u);
    EXPECT_EQ(smallest.substr(0, 4), "-0.0");
    EXPECT_EQ(smallest.back(), '1');
    const std::string half = Format(JS_Number_toString, -0.5, {Value_Real(3)});
    EXPECT_EQ(half.size(), 1279u);
    EXPECT_EQ(half.find_first_not_of('1', 3), std::string::npos);
    EXPECT_EQ(Format(JS_Number_toString, 12345, {Value_Real(3)}), "121221020");
}

TEST_F(NumberObject, FixedExponentAndPrecisionForms) {
    struct Case {
        BuiltinFunction member;
        double x;
        DynValue digits;
        const char* expected;
    };
    const DynValue none = Value_Undefined();
    const Case cases[] = {
        {JS_Number_toFixed, 1, Value_Real(0), "1"},
        {JS_Number_toFixed, 1.005, Value_Real(2), "1.00"},
        {JS_Number_toFixed, -1.5, Value_Real(3), "-1.500"},
        {JS_Number_toFixed, 123.456, none, "123"},
        {JS_Number_toFixed, 1e21, Value_Real(2), "1e+21"},
        {JS_Number_toFixed, -1e21, Value_Real(2), "-1e+21"},
        {JS_Number_toFixed, NaN, Value_Real(2), "NaN"},
        {JS_Number_toFixed, 1e20, Value_Real(20), "100000000000000000000.00000000000000000000"},
        {JS_Number_toFixed, 1, Value_Real(21), "throws RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {JS_Number_toFixed, 1, Value_Real(-1), "throws RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {JS_Number_toFixed, 1, Value_Real(1e300), "throws RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {JS_Number_toExponential, 1, none, "1.00000e+00"},
        {JS_Number_toExponential, 123456, Value_Real(2), "1.23e+05"},
        {JS_Number_toExponential, -0.0003, Value_Real(0), "-3e-04"},
        {JS_Number_toExponential, NaN, Value_Real(2), "NaN"},
        {JS_Number_toExponential, -INF, Value_Real(2), "-Infinity"},
        {JS_Number_toExponential, 1, Value_Real(21), "throws RangeError: Number.prototype.toExponential fraction digits should be >= 1 and <= 20"},
        {JS_Number_toPrecision, 5, Value_Real(3), "5.00"},
        {JS_Number_toPrecision, -5, Value_Real(3), "-5.00"},
        {JS_Number_toPrecision, 5, none, "5"},
        {JS_Number_toPrecision, 123.456, Value_Real(4), "123.5"},
        {JS_Number_toPrecision, 100, Value_Real(5), "100.00"},
        {JS_Number_toPrecision, 0.000123, Value_Real(2), "0.00012"},
        {JS_Number_toPrecision, 1e300, Value_Real(20), "1.0000000000000000525e+300"},
        {JS_Number_toPrecision, NaN, Value_Real(3), "NaN"},
        {JS_Number_toPrecision, INF, Value_Real(3), "Infinity"},
        {JS_Number_toPrecision, 5, Value_Real(0), "throws RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
        {JS_Number_toPrecision, 5, Value_Real(21), "throws RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (Value_Kind(&c.digits) == VALUE_UNDEFINED && c.member != JS_Number_toFixed) {
            EXPECT_EQ(Format(c.member, c.x, {}), c.expected);
        }
        EXPECT_EQ(Format(c.member, c.x, {c.digits}), c.expected);
    }
}

TEST_F(NumberObject, MembersCheckTheirThisObject) {
    ZqObjectBase* plain = NewObject();
    Call(JS_Number_toString, plain);
    EXPECT_EQ(Thrown(), "TypeError: Cannot use Number.prototype.toString on an object which is not of type Number.");
    Call(JS_Number_valueOf, plain);
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    Call(JS_Number_toLocaleString, nullptr);
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    // The formatting members take any object with a primitive value, and
    // refuse one without.
    Call(JS_Number_toFixed, plain, {Value_Real(2)});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    ZqObjectBase* boolean = Construct(JS_BooleanConstruct, {MakeBool(1)});
    EXPECT_EQ(TextOf(Call(JS_Number_toFixed, boolean, {Value_Real(1)})), "1.0");

    DynValue value = Call(JS_Number_valueOf, Number(-7.25));
    EXPECT_EQ(value.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(value.real, -7.25);
    EXPECT_EQ(TextOf(Call(JS_Number_toLocaleString, Number(0.1))), "0.1");
}

TEST_F(NumberObject, NumberCalledConvertsItsArgument) {
    EXPECT_EQ(Call(JS_Number_Call, nullptr).real, 0);
    EXPECT_EQ(Call(JS_Number_Call, nullptr, {Str(" 0x10 ")}).real, 16);
    EXPECT_TRUE(std::isnan(Call(JS_Number_Call, nullptr, {Str("1x")}).real));
    Call(JS_Number_Call, nullptr, {Unconvertible()});
    EXPECT_EQ(Thrown(), "TypeError: Could not convert to a number");
}

TEST_F(NumberObject, TheConstructorCarriesTheLimitsAndItsPrototype) {
    ZqObjectBase* number = Global("Number");
    ASSERT_NE(number, nullptr);
    struct Case {
        const char* name;
        uint64_t bits;
    };
    const Case cases[] = {
        {"MAX_VALUE", 0x7FEFFFFFFFFFFFFF},
        {"MIN_VALUE", 1},
        {"NaN", 0x7FFFFFFFFFFFFFFF},
        {"NEGATIVE_INFINITY", std::bit_cast<uint64_t>(-INF)},
        {"POSITIVE_INFINITY", std::bit_cast<uint64_t>(INF)},
    };
    for (const Case& c : cases) {
        DynValue value = Value_Undefined();
        JS_Object_Get(number, &value, c.name);
        EXPECT_EQ(std::bit_cast<uint64_t>(value.real), c.bits) << c.name;
    }
    EXPECT_EQ(JS_Object_GetPrototype(number), JS_ObjectPrototype);
    DynValue slot = JS_PeekSlot(number, JS_SLOT_PROTOTYPE);
    ASSERT_EQ(slot.kind, uint32_t(VALUE_OBJECT));
    EXPECT_EQ(slot.obj, JS_NumberPrototype);
    EXPECT_EQ(slot.flags, 6u);

    // new Number(255) reaches toString through Number.prototype.
    DynValue made = Value_Undefined();
    auto construct = reinterpret_cast<BuiltinFunction>(JS_Object_FindOwnEntry(number, "[[Construct]]")->ptr);
    DynValue argument = Value_Real(255);
    construct(&made, nullptr, nullptr, 1, &argument);
    Keep(made);
    EXPECT_EQ(TextOf(CallMember(made.obj, "toString", {Value_Real(16)})), "ff");
    EXPECT_EQ(TextOf(CallMember(made.obj, "toPrecision", {Value_Real(4)})), "255.0");
    DynValue length = Value_Undefined();
    DynValue toFixed = Value_Undefined();
    JS_Object_Get(JS_NumberPrototype, &toFixed, "toFixed");
    JS_Object_Get(toFixed.obj, &length, "length");
    EXPECT_EQ(length.real, 1);
}

}  // namespace
