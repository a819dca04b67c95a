// Shared by the data-structure tests: every test starts with empty id
// tables and the default precision, and values are made and read briefly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Support/Support_Data_Structures.h"
#include "support/Values.h"

class DsFixture : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Ds_DestroyAll();
        DsPrecision = 1e-08;
        g_DsGridReleaseMode = false;
    }

    static DynValue R(double d) { return Value_Real(d); }

    // A string value that the fixture releases at the end of the test.
    DynValue S(const char* text) {
        DynValue v = MakeString(text);
        m_strings.push_back(v);
        return v;
    }

    static std::string Text(const DynValue* v) {
        return Value_Kind(v) == VALUE_STRING && Value_GetStringText(v) ? Value_GetStringText(v) : "";
    }

    // "r:<real>", "s:<text>" or "k:<kind>" for other kinds.
    static std::string Show(const DynValue* v) {
        if (!v) return "null";
        switch (Value_Kind(v)) {
        case VALUE_REAL: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "r:%.10g", v->real);
            return buffer;
        }
        case VALUE_STRING:
            return "s:" + Text(v);
        default:
            return "k:" + std::to_string(Value_Kind(v));
        }
    }

    ~DsFixture() override {
        for (DynValue& v : m_strings) Value_Release(&v);
    }

private:
    std::vector<DynValue> m_strings;
};
