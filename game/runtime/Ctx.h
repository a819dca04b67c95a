// The frame of one compiled game function: self and other, the stack-trace
// frame (linked for the function's whole life, so an error report lists it
// with its current line), and for scripts the arguments and the result.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"
#include "runtime/Ref.h"
#include "runtime/Vocabulary.h"

class CInstance;

namespace rt {

constexpr int32_t SELF = -1;
constexpr int32_t OTHER = -2;
constexpr int32_t ALL = -3;
constexpr int32_t NOONE = -4;

// Global variable ids: the base plus the global's slot.
constexpr int32_t GLOBAL_VARIABLE_BASE = 100000;

// The variables of a target: an object (and its descendants), an instance
// id, ALL, or SELF and OTHER, which name the running instances themselves.
class Target {
public:
    Target(CInstance* instance, int32_t target) : m_instance(instance), m_target(target) {}
    Ref operator[](IVar v) const noexcept;
    Ref operator[](const BVar& v) const noexcept;

private:
    CInstance* m_instance;  // set when the target is one of the running instances
    int32_t m_target;
};

class Ctx {
public:
    Ctx(CInstance* self_, CInstance* other_, const char* name)
        : self(self_), other(other_), frame{StackTraceHead, name, 0}, m_result(nullptr), m_argc(0), m_args(nullptr) {
        StackTraceHead = &frame;
    }
    Ctx(CInstance* self_, CInstance* other_, const char* name, DynValue* result, int argc, DynValue** args)
        : self(self_), other(other_), frame{StackTraceHead, name, 0}, m_result(result), m_argc(argc), m_args(args) {
        StackTraceHead = &frame;
    }
    ~Ctx() { StackTraceHead = frame.previous; }
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;

    // The game source line of the statement about to run.
    void line(int32_t n) { frame.line = n; }

    // Naming an own slot or a global finds nothing yet: the operation on the
    // variable reaches the slot. The Ref is made in registers.
    Ref operator[](IVar v) const noexcept { return Ref(Ref::OWN_SLOT, self, v.slot, 0); }
    Ref operator[](GVar v) const noexcept { return Ref(Ref::GLOBAL, nullptr, GLOBAL_VARIABLE_BASE + v.slot, 0); }
    Ref operator[](const BVar& v) const noexcept;
    // The variables of another instance or of a target's instances.
    Target of(const Val& target) const noexcept;
    Target of(const Asset& object) const noexcept;

    // Script arguments: a missing argument reads as undefined.
    int argc() const { return m_argc; }
    Val arg(int i) const noexcept;
    // Stores the script's result and answers the record to return.
    DynValue* ret(const Val& value) const noexcept;
    DynValue* ret() const noexcept;

    CInstance* self;
    CInstance* other;
    StackTraceFrame frame;

private:
    Target TargetOf(int32_t target) const noexcept;

    DynValue* m_result;
    int m_argc;
    DynValue** m_args;
};

}  // namespace rt
