#include "runtime/Ctx.h"

#include "Code/Code_With.h"
#include "runtime/Runtime.h"

namespace rt {

Ref Ctx::operator[](const BVar& v) const noexcept {
    if (v.id < 0) VMError("variable %s is not known to the runner", v.name ? v.name : "<unnamed>");
    return Ref(Ref::BUILTIN, self, v.id, 0);
}

Target Ctx::TargetOf(int32_t target) const noexcept {
    switch (target) {
    case TARGET_SELF:
    case TARGET_BUILTIN:
        return Target(self, target);
    case TARGET_OTHER:
        return Target(other, target);
    default:
        return Target(nullptr, target);
    }
}

Target Ctx::of(const Val& target) const noexcept { return TargetOf(TargetId(target)); }
Target Ctx::of(const Asset& object) const noexcept { return TargetOf(object.id); }

// Self or other missing (an event run without an other instance) reads and
// writes nothing, as a target without instances does.
Ref Target::operator[](IVar v) const noexcept {
    if (m_instance) return Ref(Ref::OWN_SLOT, m_instance, v.slot, 0);
    return Ref(Ref::TARGET_SLOT, nullptr, v.slot, m_target < 0 && m_target != TARGET_ALL ? TARGET_NOONE : m_target);
}

Ref Target::operator[](const BVar& v) const noexcept {
    if (v.id < 0) VMError("variable %s is not known to the runner", v.name ? v.name : "<unnamed>");
    if (m_instance) return Ref(Ref::BUILTIN, m_instance, v.id, 0);
    return Ref(Ref::TARGET_BUILTIN, nullptr, v.id, m_target < 0 && m_target != TARGET_ALL ? TARGET_NOONE : m_target);
}

Val Ctx::arg(int i) const noexcept {
    if (i >= 0 && i < m_argc && m_args[i]) return Val(*m_args[i]);
    return Val();
}

DynValue* Ctx::ret(const Val& value) const noexcept {
    if (m_result) Value_Assign(m_result, &value.v);
    return m_result;
}

DynValue* Ctx::ret() const noexcept { return m_result; }

int32_t TargetId(const Val& target) noexcept { return target.i32(); }

int32_t RepeatCount(const Val& count) noexcept { return count.i32(); }

}  // namespace rt
