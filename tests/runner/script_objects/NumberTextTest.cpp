#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "script_objects/JS_NumberText.h"

namespace {

std::string Format(double d, int digitCount = 0) {
    char buffer[256];
    const char* end = Dtoa_Format(buffer, &d, digitCount, sizeof buffer);
    EXPECT_NE(end, nullptr);
    EXPECT_EQ(end, buffer + std::strlen(buffer));
    return buffer;
}

TEST(NumberText, ShortestDigitsAndLayout) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789, "123456789"},
        {9007199254740992.0, "9007199254740992"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-0.5, "-0.5"},
        {-0.0, "-0"},
        {0.0, "0"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1.5e21, "1500000000000000000000"},
        {1.2345678901234567e30, "1234567890123456700000000000000"},
        {1.2345678901234567e38, "1.2345678901234567e+38"},
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {1e-7, "1e-7"},
        {123.45, "123.45"},
        {-1e-300, "-1e-300"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.value), c.expected) << c.expected;
}

TEST(NumberText, EveryTextReadsBackAsTheSameDouble) {
    std::mt19937_64 random(2101988);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = random();
        const double d = std::bit_cast<double>(bits);
        if (!std::isfinite(d) || d == 0.0) continue;
        const std::string text = Format(d);
        ASSERT_EQ(std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr)), bits) << text;
    }
}

TEST(NumberText, DigitCountRoundsToThatManyDigits) {
    EXPECT_EQ(Format(3.14159, 3), "3.14");
    EXPECT_EQ(Format(9.99, 2), "10");
    EXPECT_EQ(Format(0.5, 5), "0.5");

    char digits[32];
    int decpt = 0;
    char* end = Dtoa_Digits(0.015625, 0, digits, &decpt);
    EXPECT_STREQ(digits, "15625");
    EXPECT_EQ(end, digits + 5);
    EXPECT_EQ(decpt, -1);
}

TEST(NumberText, BufferTooSmallGivesNull) {
    char buffer[64];
    const double big = 1e20;
    // Seven bytes satisfy the digits-plus-six minimum but not the 21 zeros.
    EXPECT_EQ(Dtoa_LayOut(buffer, "1", "1" + 1, 21, false, 7), nullptr);
    EXPECT_NE(Dtoa_LayOut(buffer, "1", "1" + 1, 21, false, 22), nullptr);
    EXPECT_STREQ(buffer, "100000000000000000000");
    EXPECT_EQ(Dtoa_Format(buffer, &big, 0, 9), nullptr);
    EXPECT_EQ(Dtoa_Format(buffer, &big, 5, 14), nullptr);
}

}  // namespace
