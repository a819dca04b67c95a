// Calls built-ins by name, as compiled code calls them by id, and keeps
// every argument and result alive until the owner is released, so a test can
// read a result without managing its references.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"

class BuiltinCallKeeper {
public:
    BuiltinCallKeeper() = default;
    BuiltinCallKeeper(const BuiltinCallKeeper&) = delete;
    BuiltinCallKeeper& operator=(const BuiltinCallKeeper&) = delete;
    ~BuiltinCallKeeper() { ReleaseAll(); }

    // A name that is not registered fails the test and gives undefined.
    DynValue Call(const char* name, std::vector<DynValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue*> pointers;
        for (DynValue& a : args) pointers.push_back(&a);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(nullptr, nullptr, &result, int(args.size()), id, pointers.data());
        for (DynValue& a : args) m_values.push_back(a);
        m_values.push_back(result);
        return result;
    }

    void ReleaseAll() {
        for (DynValue& v : m_values) Value_Release(&v);
        m_values.clear();
    }

private:
    std::vector<DynValue> m_values;
};
