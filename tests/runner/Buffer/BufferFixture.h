// Calls the buffer built-ins by name through the built-in table, as
// compiled code does, in a save area of its own; runtime-error reports
// (game console) and captured script errors can be read back.
#pragma once

#include <string>
#include <vector>

#include "Buffer/Buffer_Async.h"
#include "Buffer/Buffer_Manager.h"
#include "Code/Code_Function.h"
#include "Function/Function_Data_Structures.h"
#include "Function/Function_Registration.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_Data_Structures.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/ErrorCapture.h"
#include "support/BuiltinCall.h"
#include "support/Values.h"

class BufferFixture : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        int32_t id;
        if (!Code_Function_Find("buffer_create", &id)) InitBufferFunctions();
        if (!Code_Function_Find("ds_map_create", &id)) InitDsFunctions();
        Buffer_FreeAll();
        Ds_DestroyAll();
    }
    void TearDown() override {
        while (g_pHttpHead) {
            HTTP_REQ_CONTEXT* next = g_pHttpHead->m_pNext;
            delete g_pHttpHead;
            g_pHttpHead = next;
        }
        g_PerformAsyncEvent = nullptr;
        BufferAsync_Reset();
        Buffer_FreeAll();
        Ds_DestroyAll();
        m_calls.ReleaseAll();
        SaveAreaFixture::TearDown();
    }

    DynValue Call(const char* name, std::vector<DynValue> args) { return m_calls.Call(name, std::move(args)); }

    double Real(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        EXPECT_TRUE(Value_Kind(&r) == VALUE_REAL || Value_Kind(&r) == VALUE_BOOL) << name;
        return r.real;
    }

    std::string Text(const char* name, std::vector<DynValue> args) {
        DynValue r = Call(name, std::move(args));
        const char* text = Value_Kind(&r) == VALUE_STRING ? Value_GetStringText(&r) : nullptr;
        return text ? text : "<none>";
    }

    static DynValue R(double d) { return Value_Real(d); }
    static DynValue S(const char* text) { return MakeString(text); }

    // The runtime errors reported since the last call, one per line.
    std::string Errors() {
        std::string out;
        for (size_t at = gameLog.text.find("\n\n\n"); at != std::string::npos;
             at = gameLog.text.find("\n\n\n", at + 1)) {
            size_t end = gameLog.text.find('\n', at + 3);
            out += gameLog.text.substr(at + 3, end - at - 3) + "\n";
        }
        gameLog.text.clear();
        return out;
    }

    int32_t NewBuffer(int32_t size, int32_t kind, int32_t alignment = 1) {
        return int32_t(Real("buffer_create", {R(size), R(kind), R(alignment)}));
    }

private:
    BuiltinCallKeeper m_calls;
};
