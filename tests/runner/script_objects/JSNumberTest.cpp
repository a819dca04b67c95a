#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Code/Value.h"
#include "support/ErrorCapture.h"
#include "JSConversionFixture.h"
#include "support/Values.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

namespace {

constexpr uint64_t NAN_BITS = 0x7FFFFFFFFFFFFFFF;
const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::bit_cast<double>(NAN_BITS);

void ExpectNumber(double actual, double expected) {
    if (std::isnan(expected))
        EXPECT_EQ(std::bit_cast<uint64_t>(actual), NAN_BITS) << "got " << actual;
    else
        EXPECT_EQ(actual, expected);
}

TEST(JSNumber, StringsReadAsNumbersOrNaN) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"  12.5e1  ", 125.0},
        {"0x1A", 26.0},
        {"0X1a", 26.0},
        {"0x1A \t", 26.0},
        {"0xFFFFFFFF", -1.0},
        {"0x100000000", 0.0},
        {"0x", NaN},
        {"0x1Ag", NaN},
        {"-0x10", NaN},
        {"12abc", NaN},
        {"", 0.0},
        {"   ", 0.0},
        {"-Infinity", -INF},
        {"+Infinity ", INF},
        {" Infinity", INF},
        {"Infinityx", NaN},
        {"inf", NaN},
        {"nan", NaN},
        {"1e400", INF},
        {".5", 0.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"-", NaN},
        {"- 5", NaN},
        {"1e", NaN},
        {"\xC2\xA0" "7" "\xE2\x80\xA8", 7.0},    // no-break space, line separator
        {"\xEF\xBB\xBF" "5", 5.0},                // byte-order mark (format character)
        {"\xE3\x80\x80" "8" "\xE2\x80\xA9", 8.0},  // ideographic space, paragraph separator
        {"5\xC2\x85", NaN},                       // next line (133) is not white space here
        {"5\xC3", NaN},                           // a cut sequence at the end
        {"7\xE4", NaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectNumber(JS_StringToNumber(c.text), c.expected);
    }
    ExpectNumber(JS_StringToNumber(nullptr), 0.0);
}

TEST(JSNumber, ToNumberByKind) {
    DynValue text = Value_Undefined();
    Value_SetString(&text, " 42 ");
    DynValue nullText = Value_Undefined();
    nullText.kind = VALUE_STRING;
    nullText.str = nullptr;
    DynValue nullValue = Value_Undefined();
    nullValue.kind = VALUE_NULL;
    DynValue boolean = Value_Undefined();
    Value_SetBool(&boolean, true);
    DynValue i32 = Value_Undefined();
    Value_SetInt32(&i32, -7);
    DynValue i64 = Value_Undefined();
    Value_SetInt64(&i64, int64_t(1) << 53);
    DynValue real = Value_Real(-0.0);
    DynValue undefined = Value_Undefined();
    DynValue marked = Value_Real(3.0);
    marked.kind |= VALUE_MARK_LIST;

    struct Case {
        const char* name;
        DynValue* value;
        double expected;
    };
    const Case cases[] = {
        {"string", &text, 42.0},      {"null record", &nullText, 0.0}, {"null", &nullValue, 0.0},
        {"bool", &boolean, 1.0},      {"int32", &i32, -7.0},           {"int64", &i64, 9007199254740992.0},
        {"real", &real, -0.0},        {"undefined", &undefined, NaN},  {"marked real", &marked, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynValue result = Value_Undefined();
        EXPECT_EQ(F_JS_ToNumber(&result, c.value), JS_STATUS_OK);
        EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
        ExpectNumber(result.real, c.expected);
        EXPECT_EQ(std::signbit(result.real), std::signbit(c.expected));
    }
    Value_Release(&text);
}

TEST(JSNumber, ToNumberLeavesOtherKindsAlone) {
    int anchor = 0;
    DynValue object = Value_Undefined();
    object.kind = VALUE_OBJECT;
    object.ptr = &anchor;
    DynValue pointer = Value_Undefined();
    pointer.kind = VALUE_PTR;
    pointer.ptr = &anchor;

    // Without the object layer an object is not looked into.
    ASSERT_FALSE(g_ObjectLayerEnabled);
    DynValue result = Value_Real(5.0);
    EXPECT_EQ(F_JS_ToNumber(&result, &object), JS_STATUS_REFUSED);
    EXPECT_EQ(result.real, 5.0);
    EXPECT_EQ(F_JS_ToNumber(&result, &pointer), JS_STATUS_OK);
    EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(result.real, 5.0);
}

TEST(JSNumber, ToNumberInPlaceReleasesTheText) {
    DynValue v = Value_Undefined();
    Value_SetString(&v, "0x10");
    EXPECT_EQ(F_JS_ToNumber(&v, &v), JS_STATUS_OK);
    EXPECT_EQ(v.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(v.real, 16.0);
}

TEST(JSNumber, WhiteSpaceByListAndCategory) {
    struct Case {
        uint32_t codePoint;
        bool expected;
    };
    const Case cases[] = {
        {9, true},       {10, true},      {11, true},      {12, true},     {13, true},    {32, true},
        {160, true},     {8232, true},    {8233, true},    {0xFEFF, true}, {0x3000, true}, {0x0903, true},
        {0xE000, true},  {0, false},      {133, false},    {'a', false},   {28, false},   {0x4E00, false},
        {0x110000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(JS_IsWhiteSpace(c.codePoint), c.expected) << "U+" << std::hex << c.codePoint;
}

TEST(JSNumber, IntegerConversions) {
    struct Case {
        double value;
        double int32, uint32, integer;
    };
    const Case cases[] = {
        {2147483648.0, -2147483648.0, 2147483648.0, 2147483648.0},
        {4294967295.0, -1.0, 4294967295.0, 4294967295.0},
        {-1.5, -1.0, 4294967295.0, -1.0},
        {-1.0, -1.0, 4294967295.0, -1.0},
        {-2.7, -2.0, 4294967294.0, -2.0},
        {4294967296.5, 0.0, 0.0, 4294967296.0},
        {NaN, 0.0, 0.0, 0.0},
        {INF, 0.0, 0.0, INF},
        {-INF, 0.0, 0.0, -INF},
        {-0.0, 0.0, 0.0, -0.0},
        // Beyond 2^63 the wrap is still taken modulo 2^32.
        {18446744073709551616.0 + 8192.0 * 4, 32768.0, 32768.0, 18446744073709584384.0},
        {-1e300, 0.0, 0.0, -1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DynValue v = Value_Real(c.value);
        DynValue result = Value_Undefined();
        ASSERT_EQ(JS_ToInt32(&result, &v), JS_STATUS_OK);
        EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
        EXPECT_EQ(result.real, c.int32);
        ASSERT_EQ(JS_ToUint32(&result, &v), JS_STATUS_OK);
        EXPECT_EQ(result.real, c.uint32);
        const double integer = JS_ToInteger(&v);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(std::signbit(integer), std::signbit(c.integer));
    }

    DynValue text = Value_Undefined();
    Value_SetString(&text, " -0x10 ");
    EXPECT_EQ(JS_ToInteger(&text), 0.0);  // NaN
    Value_SetString(&text, "4294967297");
    DynValue result = Value_Undefined();
    EXPECT_EQ(JS_ToUint32(&result, &text), JS_STATUS_OK);
    EXPECT_EQ(result.real, 1.0);
    Value_Release(&text);
}

TEST(JSNumber, IsNaNAndIsFinite) {
    DynValue text = Value_Undefined();
    Value_SetString(&text, "12abc");
    DynValue nullValue = Value_Undefined();
    nullValue.kind = VALUE_NULL;
    struct Case {
        DynValue* value;  // null: no argument
        bool nan, finite;
    };
    DynValue real = Value_Real(1.5), infinity = Value_Real(-INF), nan = Value_Real(NaN);
    DynValue undefined = Value_Undefined();
    const Case cases[] = {
        {&real, false, true},   {&infinity, false, false}, {&nan, true, false},  {&text, true, false},
        {&nullValue, false, true}, {&undefined, true, false}, {nullptr, true, false},
    };
    for (const Case& c : cases) {
        DynValue result = Value_Undefined();
        const int argc = c.value ? 1 : 0;
        JS_IsNaN(&result, nullptr, nullptr, argc, c.value);
        EXPECT_EQ(result.kind, uint32_t(VALUE_BOOL));
        EXPECT_EQ(result.real, c.nan ? 1.0 : 0.0);
        JS_IsFinite(&result, nullptr, nullptr, argc, c.value);
        EXPECT_EQ(result.real, c.finite ? 1.0 : 0.0);
    }
    Value_Release(&text);
}

// Relational comparison of primitives: 1 (less), 0 (not less), or -1 for an
// undefined result.
double Less(DynValue x, DynValue y) {
    DynValue result = Value_Real(99.0);
    EXPECT_EQ(JS_RelationalCompare(&result, &x, &y, 1), JS_STATUS_OK);
    if (result.kind == VALUE_UNDEFINED) return -1.0;
    EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
    return result.real;
}

TEST(JSNumber, RelationalComparison) {
    struct Case {
        const char* x;  // a text, or null for the number
        double nx;
        const char* y;
        double ny;
        double expected;
    };
    const Case cases[] = {
        {"a", 0, "b", 0, 1.0},
        {"ab", 0, "a", 0, 0.0},
        {"a", 0, "ab", 0, 1.0},
        {"", 0, "", 0, 0.0},
        {"", 0, "a", 0, 1.0},
        {"b", 0, "a", 0, 0.0},
        {"Z", 0, "a", 0, 1.0},
        {"\xC3\xA9", 0, "z", 0, 0.0},             // U+00E9 after z
        {"\xF0\x9F\x98\x80", 0, "\xEF\xBF\xBF", 0, 0.0},  // U+1F600 after U+FFFF
        {"10", 0, nullptr, 9, 0.0},
        {"10", 0, "9", 0, 1.0},
        {nullptr, 1, nullptr, NaN, -1.0},
        {"x", 0, nullptr, 1, -1.0},
        {nullptr, -INF, nullptr, -INF, 0.0},
        {nullptr, -INF, nullptr, 0, 1.0},
        {nullptr, 0, nullptr, INF, 1.0},
        {nullptr, INF, nullptr, INF, 0.0},
        {nullptr, -0.0, nullptr, 0.0, 0.0},
        {nullptr, 1, nullptr, 2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x ? c.x : "#") + " < " + (c.y ? c.y : "#"));
        DynValue x = c.x ? MakeString(c.x) : Value_Real(c.nx);
        DynValue y = c.y ? MakeString(c.y) : Value_Real(c.ny);
        EXPECT_EQ(Less(x, y), c.expected);
        Value_Release(&x);
        Value_Release(&y);
    }
    DynValue t = Value_Undefined();
    t.kind = VALUE_BOOL;
    t.real = 1.0;
    EXPECT_EQ(Less(Value_Real(0.5), t), 1.0);
    EXPECT_EQ(Less(MakeInt32(3), MakeInt64(4)), 1.0);
}

double Equal(DynValue x, DynValue y, int expectedStatus = JS_STATUS_OK) {
    double result = -1.0;
    EXPECT_EQ(JS_Equals(&result, &x, &y), expectedStatus);
    return result;
}

TEST(JSNumber, LooseEquality) {
    DynValue one = MakeString("1");
    DynValue oneAgain = MakeString("1");
    DynValue empty = MakeString("");
    DynValue undefined = Value_Undefined();
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    struct Case {
        const char* name;
        DynValue x, y;
        double expected;
    };
    const Case cases[] = {
        {"null undefined", null, undefined, 1.0},
        {"undefined null", undefined, null, 1.0},
        {"null null", null, null, 1.0},
        {"NaN NaN", Value_Real(NaN), Value_Real(NaN), 0.0},
        {"0 -0", Value_Real(0.0), Value_Real(-0.0), 1.0},
        {"'1' 1", one, Value_Real(1.0), 1.0},
        {"1 '1'", Value_Real(1.0), one, 1.0},
        {"'1' '1'", one, oneAgain, 1.0},
        {"'' 0", empty, Value_Real(0.0), 1.0},
        {"true 1", MakeBool(1.0), Value_Real(1.0), 1.0},
        {"true '1'", MakeBool(1.0), one, 1.0},
        {"'1' true", one, MakeBool(1.0), 1.0},
        {"false ''", MakeBool(0.0), empty, 1.0},
        {"true true", MakeBool(1.0), MakeBool(1.0), 1.0},
        {"null 0", null, Value_Real(0.0), 0.0},
        {"undefined 0", undefined, Value_Real(0.0), 0.0},
        {"false null", MakeBool(0.0), null, 0.0},
        {"int32 real", MakeInt32(1), Value_Real(1.0), 1.0},
        {"int32 int64", MakeInt32(-5), MakeInt64(-5), 1.0},
        {"int64 exact", MakeInt64((int64_t(1) << 53) + 1), MakeInt64(int64_t(1) << 53), 0.0},
        {"int32 '1'", MakeInt32(1), one, 1.0},
        {"true int32", MakeBool(1.0), MakeInt32(1), 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(Equal(c.x, c.y), c.expected) << c.name;
    Value_Release(&one);
    Value_Release(&oneAgain);
    Value_Release(&empty);
}

class JSNumberObjects : public jstest::ObjectLayerTest {};

TEST_F(JSNumberObjects, ObjectsConvertThroughTheirPrimitive) {
    DynValue five = jstest::ObjectValue(NewConvertible(jstest::ReturnFive, jstest::ReturnText));
    DynValue result = Value_Undefined();
    EXPECT_EQ(F_JS_ToNumber(&result, &five), JS_STATUS_OK);
    EXPECT_EQ(result.real, 5.0);
    EXPECT_EQ(jstest::CallLog(), "five;");

    DynValue text = jstest::ObjectValue(NewConvertible(nullptr, jstest::ReturnText));
    EXPECT_EQ(F_JS_ToNumber(&result, &text), JS_STATUS_OK);
    ExpectNumber(result.real, NaN);

    DynValue none = jstest::ObjectValue(NewObject());
    result = Value_Real(7.0);
    EXPECT_EQ(F_JS_ToNumber(&result, &none), JS_STATUS_REFUSED);
    EXPECT_EQ(result.real, 7.0);
    EXPECT_EQ(JS_ToInt32(&result, &none), JS_STATUS_REFUSED);

    DynValue pending = jstest::ObjectValue(NewConvertible(jstest::LeavePending, nullptr));
    EXPECT_EQ(F_JS_ToNumber(&result, &pending), JS_STATUS_PENDING);
    EXPECT_EQ(JS_ToUint32(&result, &pending), JS_STATUS_PENDING);
}

TEST_F(JSNumberObjects, EqualityWithObjects) {
    DynValue a = jstest::ObjectValue(NewConvertible(jstest::ReturnFive, nullptr));
    DynValue b = jstest::ObjectValue(NewConvertible(jstest::ReturnFive, nullptr));
    DynValue fiveText = MakeString("5");
    EXPECT_EQ(Equal(a, a), 1.0);
    EXPECT_EQ(Equal(a, b), 0.0);
    EXPECT_EQ(Equal(a, Value_Real(5.0)), 1.0);
    EXPECT_EQ(Equal(fiveText, a), 1.0);
    EXPECT_EQ(Equal(MakeBool(1.0), a), 0.0);
    DynValue undefined = Value_Undefined();
    EXPECT_EQ(Equal(a, undefined), 0.0);
    Value_Release(&fiveText);

    // No conversion: a TypeError is thrown (no handler here, so it also
    // reports) and the status is 1.
    DynValue none = jstest::ObjectValue(NewObject());
    ErrorCapture capture;
    EXPECT_EQ(Equal(Value_Real(1.0), none, JS_STATUS_REFUSED), 0.0);
    EXPECT_TRUE(capture.Raised());
    ASSERT_EQ(JS_ExceptionValue.kind, uint32_t(VALUE_OBJECT));
    Keep(JS_ExceptionValue.obj);
    DynValue message = Value_Undefined();
    JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
    EXPECT_STREQ(Value_GetStringText(&message), "Failed to convert right-hand-side of == to a primitive.");

    DynValue pending = jstest::ObjectValue(NewConvertible(jstest::LeavePending, nullptr));
    EXPECT_EQ(Equal(pending, Value_Real(1.0), JS_STATUS_PENDING), 0.0);
}

TEST_F(JSNumberObjects, RelationalComparisonConvertsInTheAskedOrder) {
    DynValue five = jstest::ObjectValue(NewConvertible(jstest::ReturnFive, nullptr));
    DynValue text = jstest::ObjectValue(NewConvertible(nullptr, jstest::ReturnText));
    DynValue result = Value_Undefined();
    EXPECT_EQ(JS_RelationalCompare(&result, &five, &text, 1), JS_STATUS_OK);
    EXPECT_EQ(jstest::CallLog(), "five;text;");
    EXPECT_EQ(result.kind, uint32_t(VALUE_UNDEFINED));  // 5 < NaN

    jstest::CallLog().clear();
    EXPECT_EQ(JS_RelationalCompare(&result, &five, &text, 0), JS_STATUS_OK);
    EXPECT_EQ(jstest::CallLog(), "text;five;");

    DynValue none = jstest::ObjectValue(NewObject());
    ErrorCapture capture;
    EXPECT_EQ(JS_RelationalCompare(&result, &five, &none, 1), JS_STATUS_REFUSED);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(result.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(result.real, 0.0);
    Keep(JS_ExceptionValue.obj);
}

TEST_F(JSNumberObjects, ThrowersLeaveTheirErrorAsTheThrownValue) {
    struct Case {
        void (*thrower)(const char*);
        const char* name;
    };
    const Case cases[] = {
        {JS_ThrowTypeError, "TypeError"},
        {JS_ThrowSyntaxError, "SyntaxError"},
        {JS_ThrowRangeError, "RangeError"},
        {JS_ThrowReferenceError, "ReferenceError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture capture;
        c.thrower("went wrong");
        // No interpreter context takes it: the unhandled exception reports.
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(JS_ExceptionThrown, 1);
        ASSERT_EQ(JS_ExceptionValue.kind, uint32_t(VALUE_OBJECT));
        Keep(JS_ExceptionValue.obj);
        DynValue name = Value_Undefined();
        DynValue message = Value_Undefined();
        JS_Object_Get(JS_ExceptionValue.obj, &name, "name");
        JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
        EXPECT_STREQ(Value_GetStringText(&name), c.name);
        EXPECT_STREQ(Value_GetStringText(&message), "went wrong");
        JS_ExceptionThrown = 0;
    }
}

}  // namespace
