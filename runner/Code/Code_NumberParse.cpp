#include "Code/Code_NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// The C locale's white space, whatever locale the process is in.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpace(const char* p) {
    while (IsCSpace(*p)) ++p;
    return p;
}

// Reads an optional sign; true for '-'.
bool ReadSign(const char*& p) {
    if (*p == '-') {
        ++p;
        return true;
    }
    if (*p == '+') ++p;
    return false;
}

// The decimal exponent of the leading significant digit (the value is
// 0.d... x 10^result). Only its sign is used, once the conversion has said
// the value is out of range, so the exponent may be saturated.
int64_t MagnitudeOf(const char* mantissa, const char* mantissaEnd, int64_t exponent) {
    const char* p = mantissa;
    while (p < mantissaEnd && *p == '0') ++p;
    int64_t position = 0;
    if (p < mantissaEnd && *p != '.') {
        while (p < mantissaEnd && *p != '.') {
            ++position;
            ++p;
        }
    } else if (p < mantissaEnd) {
        for (++p; p < mantissaEnd && *p == '0'; ++p) --position;
    }
    return position + exponent;
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

double Number_ParseReal(const char* text, const char** end) {
    if (end) *end = text;
    if (!text) return 0.0;

    const char* p = SkipSpace(text);
    bool negative = ReadSign(p);

    const char* mantissa = p;
    bool anyDigit = false;
    while (IsDigit(*p)) {
        ++p;
        anyDigit = true;
    }
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) {
            ++p;
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;
    const char* mantissaEnd = p;

    int64_t exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool expNegative = ReadSign(q);
        if (IsDigit(*q)) {
            constexpr int64_t EXPONENT_CAP = int64_t(1) << 40;
            while (IsDigit(*q)) {
                if (exponent < EXPONENT_CAP) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (expNegative) exponent = -exponent;
            p = q;
        }
    }

    double value = 0.0;
    auto [ptr, ec] = std::from_chars(mantissa, p, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        value = MagnitudeOf(mantissa, mantissaEnd, exponent) > 0 ? HUGE_VAL : 0.0;
    } else if (ec != std::errc() || ptr != p) {
        return 0.0;
    }

    if (end) *end = p;
    return negative ? -value : value;
}

int32_t Number_ParseInt32(const char* text) {
    int64_t value = Number_ParseInt64(text, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int32_t(value);
}

int64_t Number_ParseInt64(const char* text, int base) {
    if (!text) return 0;
    const unsigned radix = base == 16 ? 16u : 10u;

    const char* p = SkipSpace(text);
    bool negative = ReadSign(p);
    if (radix == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        if (IsHexDigit(p[2])) p += 2;
    }

    // The magnitude saturates just above 2^63, past anything the result can hold.
    constexpr uint64_t LIMIT = uint64_t(1) << 63;
    uint64_t magnitude = 0;
    for (;; ++p) {
        unsigned digit;
        char c = *p;
        if (IsDigit(c)) {
            digit = unsigned(c - '0');
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            digit = unsigned(c - 'a' + 10);
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            digit = unsigned(c - 'A' + 10);
        } else {
            break;
        }
        magnitude = magnitude > (LIMIT - digit) / radix ? LIMIT + 1 : magnitude * radix + digit;
    }

    if (negative) return magnitude >= LIMIT ? INT64_MIN : -int64_t(magnitude);
    return magnitude >= LIMIT ? INT64_MAX : int64_t(magnitude);
}
