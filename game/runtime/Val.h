// The value of game code: a DynValue that releases what it holds. Building,
// copying and destroying are inline (they run on every statement); the
// operators go through the runner's value routines, out of line, so game
// files stay quick to compile.
#pragma once

#include <cstdint>

#include "Code/Value.h"

namespace rt {

struct Asset;

class Val {
public:
    DynValue v;

    Val() noexcept { Value_SetUndefined(&v); }
    Val(double d) noexcept { v.real = d; v.flags = 0; v.kind = VALUE_REAL; }
    Val(float d) noexcept : Val(double(d)) {}
    Val(int d) noexcept : Val(double(d)) {}
    Val(int64_t d) noexcept : Val(double(d)) {}
    Val(bool b) noexcept { v.real = b ? 1.0 : 0.0; v.flags = 0; v.kind = VALUE_BOOL; }
    Val(const char* text) noexcept;
    Val(const Asset& asset) noexcept;
    // Takes a share of what the value holds.
    explicit Val(const DynValue& d) noexcept { Value_CopyConstruct(&v, &d); }
    Val(const Val& o) noexcept { Value_CopyConstruct(&v, &o.v); }
    Val(Val&& o) noexcept : v(o.v) { Value_SetUndefined(&o.v); }
    ~Val() { if (Value_NeedsRelease(&v)) Value_Free(&v); }

    Val& operator=(const Val& o) noexcept { Value_Assign(&v, &o.v); return *this; }
    Val& operator=(Val&& o) noexcept {
        if (this != &o) {
            if (Value_NeedsRelease(&v)) Value_Free(&v);
            v = o.v;
            Value_SetUndefined(&o.v);
        }
        return *this;
    }

    Val& operator+=(const Val& r) noexcept;
    Val& operator-=(const Val& r) noexcept;
    Val& operator*=(const Val& r) noexcept;
    Val& operator/=(const Val& r) noexcept;
    // Prefix steps; the postfix forms answer the value before the step.
    Val& operator++() noexcept;
    Val& operator--() noexcept;
    Val operator++(int) noexcept;
    Val operator--(int) noexcept;

    uint32_t kind() const noexcept { return Value_Kind(&v); }
    bool undefined() const noexcept { return kind() == VALUE_UNDEFINED; }
    double real() const noexcept;
    int32_t i32() const noexcept;
    int64_t i64() const noexcept;
    // The text of a string value; null for other kinds.
    const char* text() const noexcept;
    DynValue* raw() const noexcept { return const_cast<DynValue*>(&v); }
};
static_assert(sizeof(Val) == 16, "Val is a DynValue");

Val operator+(const Val& a, const Val& b) noexcept;
Val operator+(const Val& a, double b) noexcept;
Val operator+(double a, const Val& b) noexcept;
Val operator-(const Val& a, const Val& b) noexcept;
Val operator-(const Val& a, double b) noexcept;
Val operator-(double a, const Val& b) noexcept;
Val operator*(const Val& a, const Val& b) noexcept;
Val operator*(const Val& a, double b) noexcept;
Val operator*(double a, const Val& b) noexcept;
Val operator/(const Val& a, const Val& b) noexcept;
Val operator/(const Val& a, double b) noexcept;
Val operator/(double a, const Val& b) noexcept;
Val operator-(const Val& a) noexcept;

// Comparisons within the maths epsilon.
bool operator==(const Val& a, const Val& b) noexcept;
bool operator==(const Val& a, double b) noexcept;
bool operator!=(const Val& a, const Val& b) noexcept;
bool operator!=(const Val& a, double b) noexcept;
bool operator<(const Val& a, const Val& b) noexcept;
bool operator<(const Val& a, double b) noexcept;
bool operator<(double a, const Val& b) noexcept;
bool operator<=(const Val& a, const Val& b) noexcept;
bool operator<=(const Val& a, double b) noexcept;
bool operator<=(double a, const Val& b) noexcept;
bool operator>(const Val& a, const Val& b) noexcept;
bool operator>(const Val& a, double b) noexcept;
bool operator>(double a, const Val& b) noexcept;
bool operator>=(const Val& a, const Val& b) noexcept;
bool operator>=(const Val& a, double b) noexcept;
bool operator>=(double a, const Val& b) noexcept;

// The two truth tests of game code, never mixed: set() is the test of
// conditions (strictly above 0.5); tr() is the test of the logical operators
// and, or, xor and not (the number truncated toward zero is not 0).
bool set(const Val& a) noexcept;
bool tr(const Val& a) noexcept;

}  // namespace rt
