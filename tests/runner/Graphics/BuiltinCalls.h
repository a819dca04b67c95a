// Calls built-ins by name through the table, as compiled code does, keeps
// every value it made for release, and collects the runtime errors they
// report (a fatal one is taken back, so the next test can go on).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/ValueArray.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "support/CapturedConsole.h"
#include "support/BuiltinCall.h"
#include "support/Values.h"

class BuiltinCalls {
public:
    ~BuiltinCalls() {
        m_calls.ReleaseAll();
        g_FatalErrorShown = false;
        Run_NewRoom = m_room;
    }

    DynValue Call(const char* name, std::vector<DynValue> args) { return m_calls.Call(name, std::move(args)); }

    double Real(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        EXPECT_EQ(r.kind, uint32_t(VALUE_REAL)) << name;
        return r.real;
    }

    std::vector<double> Array(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        return Elements(r);
    }

    static std::vector<double> Elements(DynValue v) {
        std::vector<double> out;
        if (Value_Kind(&v) != VALUE_ARRAY || !v.arr || v.arr->rowCount < 1) return out;
        for (int i = 0; i < v.arr->rows[0].count; ++i) out.push_back(Value_GetReal(&v.arr->rows[0].elements[i]));
        return out;
    }

    // A one-row array of reals; the caller passes it on to Call.
    static DynValue MakeArray(std::vector<double> values) {
        DynValue v = Value_Undefined();
        for (size_t i = 0; i < values.size(); ++i) {
            DynValue real = Value_Real(values[i]);
            Value_ArrayElementForWrite(&v, int32_t(i));
            Value_ArraySetElement(&v, &real, int32_t(i));
        }
        return v;
    }

    // The errors reported since the last call, one line each; clears them
    // and takes back a fatal error's end of the game.
    std::string Errors() {
        std::string text = m_errors.text;
        m_errors.text.clear();
        g_FatalErrorShown = false;
        Run_NewRoom = m_room;
        return text;
    }

private:
    BuiltinCallKeeper m_calls;
    CapturedConsole m_errors{g_GameConsole};
    int m_room = Run_NewRoom;
};

inline DynValue R(double d) { return Value_Real(d); }
