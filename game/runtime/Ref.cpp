#include "runtime/Ref.h"

#include "Code/Code_Operators.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Variable/Variable_Access.h"

namespace rt {

namespace {

// A two-operand routine's fresh result replaces the variable's value. The
// copy goes field by field, as the routine wrote them: a whole-record load
// right after the routine's narrower stores stalls the processor.
void Replace(DynValue* target, DynValue* result) noexcept {
    Value_Assign(target, result);
    Value_Release(result);
}

// The value in place when the variable is a whole own slot; else null.
// Every operation starts here, so it is kept in each rather than called.
[[gnu::always_inline]] inline DynValue* Direct(Ref a) noexcept {
    return a.plain() ? a.instance()->GetSlotRefDirect(a.key()) : nullptr;
}

void Put(Ref a, const DynValue* value) noexcept {
    DynValue* v = const_cast<DynValue*>(value);
    switch (a.where()) {
    case Ref::OWN_SLOT:
        Variable_WriteSlot(a.instance()->GetSlotRefDirect(a.key()), value, a.index());
        break;
    case Ref::GLOBAL:
        Variable_SetGlobalById(a.key(), a.index(), v);
        break;
    case Ref::BUILTIN:
        if (a.key() >= 0) Variable_SetById(a.instance(), a.key(), a.index(), v);
        break;
    case Ref::TARGET_SLOT:
        Variable_SetTargetSlot(a.target(), a.key(), a.index(), v);
        break;
    case Ref::TARGET_BUILTIN:
        if (a.key() >= 0) Variable_SetTargetById(a.target(), a.key(), a.index(), v);
        break;
    }
}

}  // namespace

Val Ref::get() const noexcept {
    Val out;
    if (DynValue* d = Direct(*this); d && Value_Kind(d) != VALUE_ARRAY) {
        Value_CopyConstruct(&out.v, d);
        return out;
    }
    switch (where()) {
    case OWN_SLOT:
        Variable_ReadSlot(&out.v, m_instance->GetSlotRefDirect(key()), m_index);
        break;
    case GLOBAL:
        Variable_GetGlobalById(key(), m_index, &out.v);
        break;
    case BUILTIN:
        if (key() >= 0) Variable_GetById(m_instance, key(), m_index, &out.v);
        break;
    case TARGET_SLOT:
        Variable_GetTargetSlot(target(), key(), m_index, &out.v);
        break;
    case TARGET_BUILTIN:
        if (key() >= 0) Variable_GetTargetById(target(), key(), m_index, &out.v);
        break;
    }
    return out;
}

const Ref& Ref::operator=(const Val& value) const noexcept {
    if (DynValue* d = Direct(*this); d && Value_Kind(d) != VALUE_ARRAY && value.kind() != VALUE_ARRAY) {
        Value_Assign(d, &value.v);
        return *this;
    }
    Put(*this, &value.v);
    return *this;
}

const Ref& Ref::operator=(const Ref& other) const noexcept {
    Val value = other.get();
    Put(*this, &value.v);
    return *this;
}

const Ref& Ref::operator=(double value) const noexcept {
    if (DynValue* d = Direct(*this)) {
        Value_SetReal(d, value);
        return *this;
    }
    DynValue v = Value_Real(value);
    Put(*this, &v);
    return *this;
}

namespace {

// The slow roads of the operations: a variable that is not a whole own
// slot is read into a value, updated there and written back. Kept apart so
// the in-place road stays short.
template <class Right>
[[gnu::cold, gnu::noinline]] void UpdateThrough(Ref a, DynValue* (*routine)(DynValue*, DynValue*, Right),
                                                Right r) noexcept {
    Val out;
    Val cur = a.get();
    routine(&out.v, &cur.v, r);
    Put(a, &out.v);
}

template <class Right>
[[gnu::always_inline]] inline void Update(Ref a, DynValue* (*routine)(DynValue*, DynValue*, Right), Right r) noexcept {
    if (DynValue* d = Direct(a)) {
        DynValue out = Value_Undefined();
        routine(&out, d, r);
        Replace(d, &out);
        return;
    }
    UpdateThrough(a, routine, r);
}

}  // namespace

#define RT_REF_UPDATE(op, valueRoutine, realRoutine)   \
    Ref operator op(Ref a, const Val& r) noexcept {    \
        Update<DynValue*>(a, valueRoutine, r.raw());   \
        return a;                                      \
    }                                                  \
    Ref operator op(Ref a, double r) noexcept {        \
        Update<double>(a, realRoutine, r);             \
        return a;                                      \
    }

RT_REF_UPDATE(+=, Value_AddValueValue, Value_AddValueReal)
RT_REF_UPDATE(-=, Value_SubValueValue, Value_SubValueReal)
RT_REF_UPDATE(*=, Value_MulValueValue, Value_MulValueReal)
RT_REF_UPDATE(/=, Value_DivValueValue, Value_DivValueReal)
#undef RT_REF_UPDATE

Val operator++(Ref a, int) noexcept {
    Val old;
    if (DynValue* d = Direct(a)) {
        Value_PostIncrement(d, &old.v);
        return old;
    }
    Val cur = a.get();
    Value_PostIncrement(&cur.v, &old.v);
    Put(a, &cur.v);
    return old;
}

Val operator--(Ref a, int) noexcept {
    Val old;
    if (DynValue* d = Direct(a)) {
        Value_PostDecrement(d, &old.v);
        return old;
    }
    Val cur = a.get();
    Value_PostDecrement(&cur.v, &old.v);
    Put(a, &cur.v);
    return old;
}

Ref operator++(Ref a) noexcept {
    a++;
    return a;
}

Ref operator--(Ref a) noexcept {
    a--;
    return a;
}

Ref Ref::operator[](const Val& i) const noexcept {
    Ref element = *this;
    element.m_index = i.i32();
    return element;
}

Ref Ref::operator()(const Val& i, const Val& j) const noexcept {
    Ref element = *this;
    element.m_index = i.i32() * ARRAY_ROW_STRIDE + j.i32();
    return element;
}

namespace {

template <class Right>
[[gnu::cold, gnu::noinline]] void ApplyThrough(DynValue* out, Ref a, DynValue* (*routine)(DynValue*, DynValue*, Right),
                                               Right b) noexcept {
    Val cur = a.get();
    routine(out, &cur.v, b);
}

// One result, named on every road, so it is built in the caller's place: a
// copy of it right after the routine's narrower stores would stall.
template <class Right>
[[gnu::always_inline]] inline Val Apply(Ref a, DynValue* (*routine)(DynValue*, DynValue*, Right), Right b) noexcept {
    Val out;
    if (DynValue* d = Direct(a))
        routine(&out.v, d, b);
    else
        ApplyThrough(&out.v, a, routine, b);
    return out;
}

}  // namespace

#define RT_REF_BINARY(op, valueRoutine, realRoutine)                                                  \
    Val operator op(Ref a, const Val& b) noexcept { return Apply<DynValue*>(a, valueRoutine, b.raw()); } \
    Val operator op(Ref a, double b) noexcept { return Apply<double>(a, realRoutine, b); }

RT_REF_BINARY(+, Value_AddValueValue, Value_AddValueReal)
RT_REF_BINARY(-, Value_SubValueValue, Value_SubValueReal)
RT_REF_BINARY(*, Value_MulValueValue, Value_MulValueReal)
RT_REF_BINARY(/, Value_DivValueValue, Value_DivValueReal)
#undef RT_REF_BINARY

namespace {
[[gnu::cold, gnu::noinline]] int CompareThrough(Ref a, DynValue* b) noexcept {
    Val cur = a.get();
    return Value_Compare(&cur.v, b, MathEpsilon);
}
[[gnu::always_inline]] inline int Compare(Ref a, DynValue* b) noexcept {
    if (DynValue* d = Direct(a)) return Value_Compare(d, b, MathEpsilon);
    return CompareThrough(a, b);
}
[[gnu::always_inline]] inline int Compare(Ref a, const Val& b) noexcept { return Compare(a, b.raw()); }
[[gnu::always_inline]] inline int Compare(Ref a, double b) noexcept {
    DynValue r = Value_Real(b);
    return Compare(a, &r);
}
}  // namespace

bool operator==(Ref a, const Val& b) noexcept { return Compare(a, b) == 0; }
bool operator==(Ref a, double b) noexcept { return Compare(a, b) == 0; }
bool operator!=(Ref a, const Val& b) noexcept { return Compare(a, b) != 0; }
bool operator!=(Ref a, double b) noexcept { return Compare(a, b) != 0; }
bool operator<(Ref a, const Val& b) noexcept { return Compare(a, b) < 0; }
bool operator<(Ref a, double b) noexcept { return Compare(a, b) < 0; }
bool operator<=(Ref a, const Val& b) noexcept { return Compare(a, b) <= 0; }
bool operator<=(Ref a, double b) noexcept { return Compare(a, b) <= 0; }
bool operator>(Ref a, const Val& b) noexcept { return Compare(a, b) > 0; }
bool operator>(Ref a, double b) noexcept { return Compare(a, b) > 0; }
bool operator>=(Ref a, const Val& b) noexcept { return Compare(a, b) >= 0; }
bool operator>=(Ref a, double b) noexcept { return Compare(a, b) >= 0; }

bool set(Ref a) noexcept {
    if (DynValue* d = Direct(a)) return Value_IsTrue(d);
    Val cur = a.get();
    return Value_IsTrue(&cur.v);
}

bool tr(Ref a) noexcept { return tr(a.get()); }

}  // namespace rt
