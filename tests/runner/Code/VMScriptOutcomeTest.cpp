// What a run of byte code tells its caller: Code_Execute answers whether the
// run raised a captured error, Script_Perform names the failed script in the
// error's text, and script_execute reports that text.
#include <gtest/gtest.h>

#include <string>

#include "Function/Function_Resource.h"
#include "Runner/Runner_Error.h"
#include "runner/Code/VMFixture.h"

namespace {

using vmasm::Assembler;

class VMScriptOutcome : public VMFixture {
protected:
    void SetUp() override {
        m_good.PushD(7.5), m_good.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), m_good.Ret(VM_TYPE_VALUE);
        // "pop" of a 64-bit integer item is malformed.
        m_bad.PushD(1.0), m_bad.Op(0x45, VM_TYPE_INT64), m_bad.PushD(2.0), m_bad.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE),
            m_bad.Ret(VM_TYPE_VALUE);
        Scripts({&m_good, &m_bad});
    }

    Assembler m_good, m_bad;
};

TEST_F(VMScriptOutcome, ExecuteAnswersWhetherTheRunRaisedAnError) {
    ErrorCapture capture;
    const struct {
        int32_t script;
        bool ok;
        uint32_t kind;
    } cases[] = {{0, true, VALUE_REAL}, {1, false, VALUE_UNDEFINED}};
    for (const auto& c : cases) {
        DynValue result = Value_Real(-1);
        EXPECT_EQ(Code_Execute(nullptr, nullptr, Script_Get(c.script)->GetCode(), &result, 0), c.ok) << c.script;
        EXPECT_EQ(Value_Kind(&result), c.kind) << "a failed run leaves no result";
        EXPECT_EQ(capture.Raised(), !c.ok);
    }
}

TEST_F(VMScriptOutcome, AFailedScriptNamesItselfInTheErrorText) {
    ErrorCapture capture;
    DynValue result = Value_Undefined();
    VM_ClearLastError();
    EXPECT_TRUE(Script_Perform(0, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_STREQ(VM_LastErrorText(), "");
    EXPECT_FALSE(Script_Perform(1, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_STREQ(VM_LastErrorText(), "In script scr_1:\nPop :: Execution Error - Instruction malformed");
}

TEST_F(VMScriptOutcome, ScriptExecuteReportsTheCapturedFailure) {
    ErrorCapture capture;
    const bool previous = g_ErrorOccurred;
    for (int32_t script : {0, 1}) {
        DynValue args[1] = {Value_Real(script)};
        DynValue result = Value_Undefined();
        g_ErrorOccurred = false;
        F_ScriptExecute(&result, nullptr, nullptr, 1, args);
        EXPECT_EQ(g_ErrorOccurred, script == 1) << "only the failure is reported";
        if (script == 0) EXPECT_EQ(result.real, 7.5);
        Value_Release(&result);
    }
    EXPECT_NE(std::string(Error_LastText()).find("In script scr_1:\nPop :: Execution Error - Instruction malformed"),
              std::string::npos)
        << Error_LastText();
    g_ErrorOccurred = previous;
}

// script_execute hands its further arguments to a byte-code script, which
// reads them and their count as any call's.
TEST_F(VMScriptOutcome, ScriptExecuteHandsItsArgumentsToByteCode) {
    const int32_t arg0 = BuiltinVariable("argument0"), arg1 = BuiltinVariable("argument1");
    const int32_t count = BuiltinVariable("argument_count");
    Assembler sum;  // return argument0 - argument1 + argument_count
    sum.PushBuiltin(arg0), sum.PushBuiltin(arg1), sum.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_VALUE);
    sum.PushBuiltin(count), sum.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), sum.Ret(VM_TYPE_VALUE);
    ResetScripts();
    Scripts({&sum});
    DynValue args[3] = {Value_Real(0), Value_Real(30), Value_Real(12)};
    DynValue result = Value_Undefined();
    F_ScriptExecute(&result, nullptr, nullptr, 3, args);
    ASSERT_EQ(Value_Kind(&result), uint32_t(VALUE_REAL));
    EXPECT_EQ(result.real, 30.0 - 12.0 + 2.0);
    EXPECT_EQ(g_ArgumentCount, 0);
    Value_Release(&result);
}

}  // namespace
