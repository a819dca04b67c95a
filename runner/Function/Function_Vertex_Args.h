// What the vertex built-ins share: reading their numeric arguments and
// reporting their misuse.
#pragma once

#include <cstdint>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Runner/Runner_Error.h"

namespace vertex_args {

// Ids, counts and types are nearly always reals in range: those skip the getter.
inline int32_t Int(DynValue* args, int index) {
    const DynValue& v = args[index];
    if (v.kind == VALUE_REAL && v.real > -2147483649.0 && v.real < 2147483648.0) return int32_t(v.real);
    return Arg_GetInt32(args, index);
}

inline void Fatal(const char* message) { ReportRuntimeError(message, true); }
inline void Error(const char* message) { ReportRuntimeError(message, false); }

}  // namespace vertex_args
