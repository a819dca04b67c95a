// A variable as game code names it: a slot of the running instance, a global,
// a built-in variable, one of these on other instances, or an element of any
// of them. A Ref is a short-lived handle made by Ctx; reading converts it to
// a Val, writing goes through the runner routine of its kind.
//
// A Ref is two machine words, trivially copied: made, passed and returned in
// registers, so naming a variable and handing it to an operation costs no
// memory traffic. Operations take it by value wherever the language lets
// them be free functions; an own slot is found by the operation that uses
// it, not when the variable is named.
#pragma once

#include <cstdint>

#include "Code/Value.h"
#include "runtime/Val.h"

class CInstance;

namespace rt {

class Ref {
public:
    enum Where : uint32_t {
        OWN_SLOT,        // a user slot of one instance
        GLOBAL,          // a user slot of the global instance
        BUILTIN,         // a built-in variable of one instance
        TARGET_SLOT,     // a user slot of a target's instances
        TARGET_BUILTIN,  // a built-in variable of a target's instances
    };

    // `instance` serves the one-instance kinds, `target` the target kinds.
    Ref(Where where, CInstance* instance, int32_t key, int32_t target) noexcept
        : m_code(uint32_t(key) << WHERE_BITS | where), m_index(ARRAY_INDEX_NONE) {
        if (where == TARGET_SLOT || where == TARGET_BUILTIN)
            m_target = target;
        else
            m_instance = instance;
    }
    Ref(const Ref&) = default;

    Val get() const noexcept;
    operator Val() const noexcept { return get(); }

    // Writes leave the source as it was. A Ref on the right is read first.
    const Ref& operator=(const Val& value) const noexcept;
    const Ref& operator=(const Ref& other) const noexcept;
    const Ref& operator=(double value) const noexcept;
    const Ref& operator=(int value) const noexcept { return *this = double(value); }
    const Ref& operator=(const char* value) const noexcept { return *this = Val(value); }

    // Element i, or element (i, j) of a two-dimensional array.
    Ref operator[](const Val& i) const noexcept;
    Ref operator()(const Val& i, const Val& j) const noexcept;

    Where where() const noexcept { return Where(m_code & WHERE_MASK); }
    // Slot number, global variable id or built-in variable id (-1 for one
    // the runner does not know).
    int32_t key() const noexcept { return int32_t(m_code) >> WHERE_BITS; }
    int32_t index() const noexcept { return m_index; }
    CInstance* instance() const noexcept { return m_instance; }
    int32_t target() const noexcept { return int32_t(m_target); }
    // A whole own slot: the case operations take in place.
    bool plain() const noexcept { return where() == OWN_SLOT && m_index == ARRAY_INDEX_NONE; }

private:
    static constexpr uint32_t WHERE_BITS = 3;
    static constexpr uint32_t WHERE_MASK = (1u << WHERE_BITS) - 1;

    union {
        CInstance* m_instance;  // the one-instance kinds
        int64_t m_target;       // the target kinds
    };
    uint32_t m_code;  // key << WHERE_BITS | where
    int32_t m_index;  // array index, ARRAY_INDEX_NONE for the whole variable
};
static_assert(sizeof(Ref) == 16, "a Ref travels in two registers");

// Updates in place; each reads the variable once and writes it once.
Ref operator+=(Ref a, const Val& r) noexcept;
Ref operator+=(Ref a, double r) noexcept;
Ref operator-=(Ref a, const Val& r) noexcept;
Ref operator-=(Ref a, double r) noexcept;
Ref operator*=(Ref a, const Val& r) noexcept;
Ref operator*=(Ref a, double r) noexcept;
Ref operator/=(Ref a, const Val& r) noexcept;
Ref operator/=(Ref a, double r) noexcept;
Ref operator++(Ref a) noexcept;
Ref operator--(Ref a) noexcept;
// The postfix forms answer the value before the step.
Val operator++(Ref a, int) noexcept;
Val operator--(Ref a, int) noexcept;

// Operations that read a variable in place, without copying its value first.
Val operator+(Ref a, const Val& b) noexcept;
Val operator+(Ref a, double b) noexcept;
Val operator-(Ref a, const Val& b) noexcept;
Val operator-(Ref a, double b) noexcept;
Val operator*(Ref a, const Val& b) noexcept;
Val operator*(Ref a, double b) noexcept;
Val operator/(Ref a, const Val& b) noexcept;
Val operator/(Ref a, double b) noexcept;
bool operator==(Ref a, const Val& b) noexcept;
bool operator==(Ref a, double b) noexcept;
bool operator!=(Ref a, const Val& b) noexcept;
bool operator!=(Ref a, double b) noexcept;
bool operator<(Ref a, const Val& b) noexcept;
bool operator<(Ref a, double b) noexcept;
bool operator<=(Ref a, const Val& b) noexcept;
bool operator<=(Ref a, double b) noexcept;
bool operator>(Ref a, const Val& b) noexcept;
bool operator>(Ref a, double b) noexcept;
bool operator>=(Ref a, const Val& b) noexcept;
bool operator>=(Ref a, double b) noexcept;
bool set(Ref a) noexcept;
bool tr(Ref a) noexcept;

}  // namespace rt
