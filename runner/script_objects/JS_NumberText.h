// Doubles as the shortest decimal text that reads back as the same double,
// laid out the way script strings print numbers.
#pragma once

// The significant digits of a finite, non-zero |value| (ASCII, no leading
// or trailing zeros, NUL-terminated) into `digits` (at least 32 bytes, or
// digitCount + 1; a count above 767, more than any double has, acts as 767);
// the value is 0.d1d2... x 10^*decpt. Digit count 0 gives the shortest
// digits that round-trip (ties to the even digit); a positive count gives
// that many correctly rounded significant digits, trailing zeros dropped.
// Returns the end of the digits.
char* Dtoa_Digits(double value, int digitCount, char* digits, int* decpt);

// Writes the digits in fixed or exponent form ("1e+21", "0.000001"),
// NUL-terminated; the end of the text, or null when the buffer is smaller
// than the digits plus 6 bytes.
char* Dtoa_LayOut(char* buffer, const char* digits, const char* end, int decpt, bool negative, int bufferSize);

// The text of a double: "NaN", "Infinity", "-Infinity", "0", "-0", or the
// digits laid out. Null when the buffer is smaller than digitCount + 10
// (a negative count is taken as 0) or cannot hold the text.
char* Dtoa_Format(char* buffer, const double* value, int digitCount, int bufferSize);

// Copies the text with its terminator; returns the copied terminator.
char* Text_CopyEnd(char* destination, const char* source);
