#include "runtime/Val.h"

#include "Code/Code_Operators.h"
#include "runtime/Vocabulary.h"

namespace rt {

Val::Val(const char* text) noexcept {
    v.flags = 0;
    Value_MakeString(&v, text);
}

Val::Val(const Asset& asset) noexcept : Val(double(asset.id)) {}

double Val::real() const noexcept { return Value_GetReal(raw()); }
int32_t Val::i32() const noexcept { return Value_GetInt32(raw()); }
int64_t Val::i64() const noexcept { return Value_GetInt64(raw()); }
const char* Val::text() const noexcept { return kind() == VALUE_STRING ? Value_GetStringText(&v) : nullptr; }

namespace {

// The two-operand routines write into a fresh record; the result then
// replaces the left value in place, copied field by field as the routine
// wrote it (a whole-record load after narrower stores stalls).
void Replace(DynValue* target, Val& result) noexcept {
    Value_Assign(target, &result.v);
    Value_Release(&result.v);
}

DynValue RealOf(double d) noexcept { return Value_Real(d); }

}  // namespace

Val& Val::operator+=(const Val& r) noexcept {
    Value_AddAssign(&v, r.raw());
    return *this;
}
Val& Val::operator-=(const Val& r) noexcept {
    Val out;
    Value_SubValueValue(&out.v, &v, r.raw());
    Replace(&v, out);
    return *this;
}
Val& Val::operator*=(const Val& r) noexcept {
    Val out;
    Value_MulValueValue(&out.v, &v, r.raw());
    Replace(&v, out);
    return *this;
}
Val& Val::operator/=(const Val& r) noexcept {
    Val out;
    Value_DivValueValue(&out.v, &v, r.raw());
    Replace(&v, out);
    return *this;
}
Val& Val::operator++() noexcept {
    Val old;
    Value_PostIncrement(&v, &old.v);
    return *this;
}
Val& Val::operator--() noexcept {
    Val old;
    Value_PostDecrement(&v, &old.v);
    return *this;
}
Val Val::operator++(int) noexcept {
    Val old;
    Value_PostIncrement(&v, &old.v);
    return old;
}
Val Val::operator--(int) noexcept {
    Val old;
    Value_PostDecrement(&v, &old.v);
    return old;
}

Val operator+(const Val& a, const Val& b) noexcept {
    Val out;
    Value_AddValueValue(&out.v, a.raw(), b.raw());
    return out;
}
Val operator+(const Val& a, double b) noexcept {
    Val out;
    Value_AddValueReal(&out.v, a.raw(), b);
    return out;
}
Val operator+(double a, const Val& b) noexcept {
    Val out;
    Value_AddRealValue(&out.v, a, b.raw());
    return out;
}
Val operator-(const Val& a, const Val& b) noexcept {
    Val out;
    Value_SubValueValue(&out.v, a.raw(), b.raw());
    return out;
}
Val operator-(const Val& a, double b) noexcept {
    Val out;
    Value_SubValueReal(&out.v, a.raw(), b);
    return out;
}
Val operator-(double a, const Val& b) noexcept {
    Val out;
    Value_SubRealValue(&out.v, a, b.raw());
    return out;
}
Val operator*(const Val& a, const Val& b) noexcept {
    Val out;
    Value_MulValueValue(&out.v, a.raw(), b.raw());
    return out;
}
Val operator*(const Val& a, double b) noexcept {
    Val out;
    Value_MulValueReal(&out.v, a.raw(), b);
    return out;
}
Val operator*(double a, const Val& b) noexcept {
    Val out;
    Value_MulRealValue(&out.v, a, b.raw());
    return out;
}
Val operator/(const Val& a, const Val& b) noexcept {
    Val out;
    Value_DivValueValue(&out.v, a.raw(), b.raw());
    return out;
}
Val operator/(const Val& a, double b) noexcept {
    Val out;
    Value_DivValueReal(&out.v, a.raw(), b);
    return out;
}
Val operator/(double a, const Val& b) noexcept {
    Val out;
    Value_DivRealValue(&out.v, a, b.raw());
    return out;
}
// Multiplying by -1 keeps the operand's kind and gives -0 for 0, as
// negation does.
Val operator-(const Val& a) noexcept { return a * -1.0; }

namespace {
int Compare(const Val& a, const Val& b) noexcept { return Value_Compare(a.raw(), b.raw(), MathEpsilon); }
int Compare(const Val& a, double b) noexcept {
    DynValue r = RealOf(b);
    return Value_Compare(a.raw(), &r, MathEpsilon);
}
int Compare(double a, const Val& b) noexcept {
    DynValue l = RealOf(a);
    return Value_Compare(&l, b.raw(), MathEpsilon);
}
}  // namespace

bool operator==(const Val& a, const Val& b) noexcept { return Compare(a, b) == 0; }
bool operator==(const Val& a, double b) noexcept { return Compare(a, b) == 0; }
bool operator!=(const Val& a, const Val& b) noexcept { return Compare(a, b) != 0; }
bool operator!=(const Val& a, double b) noexcept { return Compare(a, b) != 0; }
bool operator<(const Val& a, const Val& b) noexcept { return Compare(a, b) < 0; }
bool operator<(const Val& a, double b) noexcept { return Compare(a, b) < 0; }
bool operator<(double a, const Val& b) noexcept { return Compare(a, b) < 0; }
bool operator<=(const Val& a, const Val& b) noexcept { return Compare(a, b) <= 0; }
bool operator<=(const Val& a, double b) noexcept { return Compare(a, b) <= 0; }
bool operator<=(double a, const Val& b) noexcept { return Compare(a, b) <= 0; }
bool operator>(const Val& a, const Val& b) noexcept { return Compare(a, b) > 0; }
bool operator>(const Val& a, double b) noexcept { return Compare(a, b) > 0; }
bool operator>(double a, const Val& b) noexcept { return Compare(a, b) > 0; }
bool operator>=(const Val& a, const Val& b) noexcept { return Compare(a, b) >= 0; }
bool operator>=(const Val& a, double b) noexcept { return Compare(a, b) >= 0; }
bool operator>=(double a, const Val& b) noexcept { return Compare(a, b) >= 0; }

bool set(const Val& a) noexcept { return Value_IsTrue(a.raw()); }

bool tr(const Val& a) noexcept {
    switch (a.kind()) {
    case VALUE_INT32:
        return a.v.i32 != 0;
    case VALUE_INT64:
        return a.v.i64 != 0;
    default:
        return Real_ToInt64(a.real()) != 0;
    }
}

}  // namespace rt
