#include "script_objects/JS_NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Decimal digits of a non-negative exponent; returns the end.
char* WriteExponent(char* out, int exponent) {
    char reversed[8];
    int n = 0;
    do {
        reversed[n++] = char('0' + exponent % 10);
        exponent /= 10;
    } while (exponent > 0);
    while (n > 0) *out++ = reversed[--n];
    return out;
}

int DecimalWidth(int value) {
    int width = 1;
    while (value >= 10) {
        value /= 10;
        ++width;
    }
    return width;
}

bool UsesExponentForm(int decpt, int n) { return decpt < -5 || decpt > n + 20; }

// Bytes the laid-out text takes, terminator included.
int LaidOutSize(int n, int decpt, bool negative) {
    int size = negative ? 1 : 0;
    if (UsesExponentForm(decpt, n)) {
        int exponent = decpt - 1;
        size += n + (n > 1 ? 1 : 0) + 2 + DecimalWidth(std::abs(exponent));
    } else if (decpt > 0) {
        size += (decpt >= n ? decpt : n + 1);
    } else {
        size += 2 - decpt + n;
    }
    return size + 1;
}

}  // namespace

char* Dtoa_Digits(double value, int digitCount, char* digits, int* decpt) {
    // The standard library already yields the correctly rounded shortest
    // digits (nearest, ties to even); only their scientific form is taken
    // apart here.
    // No double has more than 767 significant decimal digits.
    if (digitCount > 767) digitCount = 767;
    char text[800];
    const double magnitude = std::fabs(value);
    const std::to_chars_result written =
        digitCount > 0
            ? std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, digitCount - 1)
            : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const char* end = written.ptr;

    char* out = digits;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') *out++ = *p;
    while (out > digits + 1 && out[-1] == '0') --out;
    *out = '\0';

    int exponent = 0;
    if (p < end) std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    *decpt = exponent + 1;
    return out;
}

char* Dtoa_LayOut(char* buffer, const char* digits, const char* end, int decpt, bool negative, int bufferSize) {
    const int n = int(end - digits);
    // The minimum the layout promises is n + 6 bytes, but fixed forms with
    // many zeros need more: check the exact size so no write runs past.
    if (bufferSize < n + 6 || bufferSize < LaidOutSize(n, decpt, negative)) return nullptr;

    char* out = buffer;
    if (negative) *out++ = '-';
    if (UsesExponentForm(decpt, n)) {
        *out++ = digits[0];
        if (n > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, size_t(n - 1));
            out += n - 1;
        }
        *out++ = 'e';
        const int exponent = decpt - 1;
        *out++ = exponent < 0 ? '-' : '+';
        out = WriteExponent(out, std::abs(exponent));
    } else if (decpt > 0) {
        if (decpt >= n) {
            std::memcpy(out, digits, size_t(n));
            out += n;
            std::memset(out, '0', size_t(decpt - n));
            out += decpt - n;
        } else {
            std::memcpy(out, digits, size_t(decpt));
            out += decpt;
            *out++ = '.';
            std::memcpy(out, digits + decpt, size_t(n - decpt));
            out += n - decpt;
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', size_t(-decpt));
        out += -decpt;
        std::memcpy(out, digits, size_t(n));
        out += n;
    }
    *out = '\0';
    return out;
}

char* Dtoa_Format(char* buffer, const double* value, int digitCount, int bufferSize) {
    if (digitCount < 0) digitCount = 0;
    if (bufferSize < digitCount + 10) return nullptr;

    const uint64_t bits = std::bit_cast<uint64_t>(*value);
    const bool negative = (bits >> 63) != 0;
    const uint64_t exponentBits = (bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;

    if (exponentBits == 0x7FF) {
        if (fraction != 0) return Text_CopyEnd(buffer, "NaN");
        return Text_CopyEnd(buffer, negative ? "-Infinity" : "Infinity");
    }
    if (exponentBits == 0 && fraction == 0) return Text_CopyEnd(buffer, negative ? "-0" : "0");

    char digits[800];
    int decpt = 0;
    char* end = Dtoa_Digits(*value, digitCount, digits, &decpt);
    return Dtoa_LayOut(buffer, digits, end, decpt, negative, bufferSize);
}

char* Text_CopyEnd(char* destination, const char* source) {
    while ((*destination = *source++) != '\0') ++destination;
    return destination;
}
