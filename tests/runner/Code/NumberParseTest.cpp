#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "Code/Code_NumberParse.h"

namespace {

struct RealCase {
    const char* text;
    double expected;
    int consumed;  // characters read; 0 when nothing was
};

TEST(NumberParse, RealFollowsTheOldLibraryRules) {
    const double inf = std::numeric_limits<double>::infinity();
    const RealCase cases[] = {
        {"12abc", 12.0, 2},
        {"  -3.5e2x", -350.0, 8},
        {"\t\n\v\f\r7", 7.0, 6},
        {"0x1A", 0.0, 1},
        {"inf", 0.0, 0},
        {"-nan", 0.0, 0},
        {"nan", 0.0, 0},
        {"1e400", inf, 5},
        {"-1e400", -inf, 6},
        {"1e-400", 0.0, 6},
        {"0.0000000000000000000001e-390", 0.0, 29},
        {"000000000000000000000000000000000001e-330", 0.0, 41},
        {"1e99999999999999999999999", inf, 25},
        {"0e99999", 0.0, 7},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"-.5e1", -5.0, 5},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"1E-2", 0.01, 4},
        {"2e+2", 200.0, 4},
        {"+7", 7.0, 2},
        {"+-7", 0.0, 0},
        {".", 0.0, 0},
        {"-", 0.0, 0},
        {"", 0.0, 0},
        {"- 5", 0.0, 0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324, 23},
        {"0.1", 0.1, 3},
        {"9007199254740993", 9007199254740992.0, 16},  // a tie, rounded to even
        {"1.7976931348623157e308", 1.7976931348623157e308, 22},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = nullptr;
        double value = Number_ParseReal(c.text, &end);
        if (std::isinf(c.expected))
            EXPECT_EQ(value, c.expected);
        else
            EXPECT_DOUBLE_EQ(value, c.expected);
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
        EXPECT_EQ(end - c.text, c.consumed);
    }
}

TEST(NumberParse, RealIsCorrectlyRoundedAtTies) {
    // Exactly halfway between 1 and the next double: ties go to even; one
    // more digit far down tips it up.
    const char* halfway = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(Number_ParseReal(halfway), 1.0);
    std::string above = std::string(halfway) + "000000000000000000000000000000001";
    EXPECT_EQ(Number_ParseReal(above.c_str()), std::nextafter(1.0, 2.0));
}

TEST(NumberParse, NullReadsAsNothing) {
    const char* end = reinterpret_cast<const char*>(1);
    EXPECT_EQ(Number_ParseReal(nullptr, &end), 0.0);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(Number_ParseInt32(nullptr), 0);
    EXPECT_EQ(Number_ParseInt64(nullptr, 16), 0);
}

struct IntCase {
    const char* text;
    int base;
    int64_t expected;
};

TEST(NumberParse, Int32SaturatesLikeStrtol) {
    const IntCase cases[] = {
        {"42", 10, 42},
        {"  -17xyz", 10, -17},
        {"+8", 10, 8},
        {"2147483647", 10, INT32_MAX},
        {"2147483648", 10, INT32_MAX},
        {"-2147483648", 10, INT32_MIN},
        {"-9999999999", 10, INT32_MIN},
        {"99999999999999999999999999", 10, INT32_MAX},
        {"3.9", 10, 3},
        {"0x10", 10, 0},
        {"abc", 10, 0},
        {"- 1", 10, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Number_ParseInt32(c.text), c.expected);
    }
}

TEST(NumberParse, Int64ReadsDecimalAndHex) {
    const IntCase cases[] = {
        {"ff", 16, 255},
        {"0x10", 16, 16},
        {"0X1f", 16, 31},
        {"-0x10", 16, -16},
        {"0x", 16, 0},
        {"0xg", 16, 0},
        {"  7fffffffffffffff", 16, INT64_MAX},
        {"8000000000000000", 16, INT64_MAX},
        {"-8000000000000000", 16, INT64_MIN},
        {"fffffffffffffffffffff", 16, INT64_MAX},
        {"9223372036854775807", 10, INT64_MAX},
        {"9223372036854775808", 10, INT64_MAX},
        {"-9223372036854775808", 10, INT64_MIN},
        {"-9223372036854775809", 10, INT64_MIN},
        {"ff", 10, 0},
        {"12ab", 10, 12},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " base " << c.base);
        EXPECT_EQ(Number_ParseInt64(c.text, c.base), c.expected);
    }
}

}  // namespace
