// Everything a compiled game function is written with.
//
//     void qvl_Object_oThing_Step_0(CInstance* self, CInstance* other) {
//         rt::Ctx c{self, other, "qvl_Object_oThing_Step_0"};
//         MARK(c); c[bv::x] += c[iv::xVel];
//         WITH(c, obj::oEnemy) { MARK(c); c[iv::hp] -= 1; }
//     }
//
// Nothing here throws: the runner reports errors through its runtime-error
// routine, never by exception, so the layer's functions are noexcept and
// game files compile without unwinding paths for their temporaries.
#pragma once

#include <cstdint>

#include "Code/Code_With.h"
#include "runtime/Ctx.h"
#include "runtime/Direct.h"
#include "runtime/Ref.h"
#include "runtime/Val.h"
#include "runtime/Vocabulary.h"

namespace rt {
// A target as a with-statement takes it (object index, instance id, or one
// of the negative codes).
int32_t TargetId(const Val& target) noexcept;
// The number of passes of a repeat statement.
int32_t RepeatCount(const Val& count) noexcept;
}  // namespace rt

#define RT_JOIN2(a, b) a##b
#define RT_JOIN(a, b) RT_JOIN2(a, b)

// Marks the statement's C++ line in the function's stack-trace frame.
#define MARK(c) (c).line(__LINE__)

// The with-statement: self and other are restored however the block is left.
#define WITH(c, target)                                                                               \
    for (::WithLoop RT_JOIN(rt_with_, __LINE__)((c).self, (c).other, ::rt::TargetId(target));         \
         RT_JOIN(rt_with_, __LINE__).Running(); RT_JOIN(rt_with_, __LINE__).Advance())

// The repeat statement: the count is taken once, before the first pass.
#define REPEAT(count)                                                                                 \
    for (int32_t RT_JOIN(rt_repeat_, __LINE__) = ::rt::RepeatCount(count); RT_JOIN(rt_repeat_, __LINE__) > 0; \
         --RT_JOIN(rt_repeat_, __LINE__))
