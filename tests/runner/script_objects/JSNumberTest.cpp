#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Code/Value.h"
#include "script_objects/JS_Number.h"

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

}  // namespace
