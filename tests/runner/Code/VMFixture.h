// Runs hand-assembled byte code: a globals object, scripts over code
// buffers, built-ins registered for the test, and captured errors.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Code/VMAssembler.h"
#include "support/ErrorCapture.h"

class VMFixture : public ::testing::Test {
protected:
    VMFixture() {
        VM_Init();
        VM_ClearLastError();
        GlobalInstance = ZqObjectBase_Allocate(16, VALUE_UNSET, true);
        m_savedHasByteCode = g_GameHasByteCode;
        g_GameHasByteCode = true;
        m_savedCompiled = g_GameIsCompiled;
        g_GameIsCompiled = false;
    }
    ~VMFixture() override {
        Script_FreeAll();
        VM_CodeTable_Reset();
        ZqObjectBase_Free(GlobalInstance);
        GlobalInstance = nullptr;
        g_GameHasByteCode = m_savedHasByteCode;
        g_GameIsCompiled = m_savedCompiled;
        g_VMDebuggerActive = false;
        g_VMPausedLoop = nullptr;
        g_VMStepMode = -1;
    }

    // Runs the code with no arguments; the value it leaves.
    DynValue Run(const vmasm::Assembler& code, CInstance* self = nullptr, CInstance* other = nullptr,
                 std::vector<DynValue> args = {}) {
        std::unique_ptr<VMBuffer> buffer(code.Build());
        DynValue result = Value_Undefined();
        VM_ExecBuffer(buffer.get(), "test", self, other, &result, nullptr, int(args.size()), args.data(), nullptr);
        return result;
    }

    // Installs scripts 0..n-1 over the given code; script i is code index i
    // unless `codeOf` names another (scripts may share code). Each code has
    // `localCount` locals.
    void Scripts(const std::vector<const vmasm::Assembler*>& codes, int32_t localCount = 8,
                 const std::vector<uint32_t>& codeOf = {}) {
        std::vector<uint8_t> form(16, 0);
        std::vector<uint32_t> nameAt;
        for (size_t i = 0; i < codes.size(); ++i) {
            nameAt.push_back(uint32_t(form.size()));
            std::string name = "scr_" + std::to_string(i);
            form.insert(form.end(), name.begin(), name.end());
            form.push_back(0);
            while (form.size() % 4) form.push_back(0);
            // The table refreshes its buffers from their bytes: they stay.
            m_codeBytes.push_back(codes[i]->Bytes());
            VM_CodeTable_Set(int32_t(i),
                             new VMBuffer(m_codeBytes.back().data(), int32_t(m_codeBytes.back().size()), localCount),
                             nullptr);
        }
        std::vector<uint32_t> recordAt;
        for (size_t i = 0; i < codes.size(); ++i) {
            recordAt.push_back(uint32_t(form.size()));
            Put(form, nameAt[i]);
            Put(form, i < codeOf.size() ? codeOf[i] : uint32_t(i));
        }
        size_t chunkAt = form.size();
        Put(form, uint32_t(codes.size()));
        for (uint32_t at : recordAt) Put(form, at);
        m_form = form;
        ASSERT_TRUE(Script_Load(m_form.data() + chunkAt, m_form.size() - chunkAt, m_form.data(), m_form.size()));
        for (size_t i = 0; i < codes.size(); ++i) ASSERT_TRUE(Script_Get(int32_t(i))->Prepare());
    }

    // Drops the installed scripts and code, for a test that installs others.
    void ResetScripts() {
        Script_FreeAll();
        VM_CodeTable_Reset();
        m_codeBytes.clear();
    }

    static int32_t BuiltinVariable(const char* name) {
        if (g_BuiltinVariableCount == 0) Variable_BuiltIn_Init();
        for (int32_t i = 0; i < g_BuiltinVariableCount; ++i)
            if (std::strcmp(g_BuiltinVariables[i].name, name) == 0) return i;
        return -1;
    }

    static int32_t Builtin(const char* name, BuiltinFunction function) {
        int32_t id = -1;
        if (!Code_Function_Find(name, &id)) {
            Code_Function_Add(name, function, -1, false);
            Code_Function_Find(name, &id);
        }
        return id;
    }

    static void Put(std::vector<uint8_t>& bytes, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    }

    std::vector<uint8_t> m_form;
    std::deque<std::vector<uint8_t>> m_codeBytes;
    bool m_savedHasByteCode = false;
    bool m_savedCompiled = true;
};
