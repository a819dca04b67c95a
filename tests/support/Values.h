// Makers of test values. Strings must be released by the test.
#pragma once

#include "Code/Value.h"

inline DynValue MakeString(const char* text) {
    DynValue v = Value_Undefined();
    Value_SetString(&v, text);
    return v;
}

inline DynValue MakeInt32(int32_t i) {
    DynValue v = Value_Undefined();
    Value_SetInt32(&v, i);
    return v;
}

inline DynValue MakeInt64(int64_t i) {
    DynValue v = Value_Undefined();
    Value_SetInt64(&v, i);
    return v;
}

// A bool holding any double, as the runner keeps them.
inline DynValue MakeBool(double d) {
    DynValue v = Value_Real(d);
    v.kind = VALUE_BOOL;
    return v;
}
