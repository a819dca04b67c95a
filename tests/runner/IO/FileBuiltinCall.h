// Calls a built-in routine directly with test values, releasing the
// arguments, and reads its result as text or number.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "support/Values.h"

namespace filecall {

inline DynValue Call(BuiltinFunction f, std::vector<DynValue> args) {
    DynValue result = Value_Undefined();
    f(&result, nullptr, nullptr, int(args.size()), args.data());
    for (DynValue& a : args) Value_Release(&a);
    return result;
}

inline std::string Text(BuiltinFunction f, std::vector<DynValue> args) {
    DynValue r = Call(f, std::move(args));
    EXPECT_EQ(Value_Kind(&r), VALUE_STRING);
    std::string text = Value_Kind(&r) == VALUE_STRING && Value_GetStringText(&r) ? Value_GetStringText(&r) : "";
    Value_Release(&r);
    return text;
}

inline double Real(BuiltinFunction f, std::vector<DynValue> args) {
    DynValue r = Call(f, std::move(args));
    EXPECT_EQ(Value_Kind(&r), VALUE_REAL);
    double d = r.real;
    Value_Release(&r);
    return d;
}

inline DynValue S(const std::string& text) { return MakeString(text.c_str()); }
inline DynValue R(double d) { return Value_Real(d); }

}  // namespace filecall
