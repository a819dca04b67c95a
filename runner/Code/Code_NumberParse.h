// Number parsing as the original's C library did it: leading white space, an
// optional sign, decimal digits, an optional fraction and exponent; no
// hexadecimal floats, no "inf" or "nan". Integers saturate at their limits.
#pragma once

#include <cstdint>

// atof rules. *end (when given) receives the first unread character; it is
// the text itself when no number was read (the result is then 0).
double Number_ParseReal(const char* text, const char** end = nullptr);
// strtol rules, base 10, saturating at the 32-bit limits.
int32_t Number_ParseInt32(const char* text);
// The 64-bit integer parse, base 10 or 16 (an optional "0x" in base 16),
// saturating at the 64-bit limits.
int64_t Number_ParseInt64(const char* text, int base = 10);
