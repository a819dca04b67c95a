// script_execute through the built-in table: the arguments a script sees,
// the caller's values left intact, and the argument count restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link_Resolve.h"
#include "Runner/Runner_Error.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "support/BuiltinCall.h"
#include "support/TestLink.h"
#include "support/Values.h"

namespace {

struct Seen {
    int argc = -1;
    int32_t argumentCount = -1;
    std::vector<double> reals;
    std::string text;
};
Seen g_seen;

DynValue* ScrRecord(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    g_seen.argc = argc;
    g_seen.argumentCount = g_ArgumentCount;
    g_seen.reals.clear();
    for (int i = 0; i < argc; ++i) {
        if (Value_Kind(args[i]) == VALUE_STRING)
            g_seen.text = Value_GetStringText(args[i]);
        else
            g_seen.reals.push_back(args[i]->real);
    }
    Value_SetReal(result, 42.0);
    return result;
}

class ScriptExecute : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        m_savedLink = g_CompiledGameLink;
        m_savedCompiled = g_GameIsCompiled;
        m_link.AddScript("qvl_Script_scr_record", &ScrRecord);
        g_CompiledGameLink = m_link.Record();
        g_GameIsCompiled = true;
        g_seen = {};
        container::ContainerWriter writer;
        WriteGame(writer);
        container::WriteScripts(writer, {container::ScriptDesc{"scr_record", 0}});
        ASSERT_TRUE(Load(writer.Build()));
        ASSERT_TRUE(Script_Prepare());
    }
    void TearDown() override {
        m_calls.ReleaseAll();
        Code_Function_Free();
        LoadTest::TearDown();
        g_CompiledGameLink = m_savedLink;
        g_GameIsCompiled = m_savedCompiled;
    }

    BuiltinCallKeeper m_calls;
    TestLink m_link;

private:
    CompiledGameLink* m_savedLink = nullptr;
    bool m_savedCompiled = false;
};

TEST_F(ScriptExecute, ArgumentsAreCappedAndTheCallersValuesStay) {
    const struct {
        int given;  // arguments after the script index
        int seen;
    } cases[] = {{0, 0}, {3, 3}, {15, 15}, {19, 15}};
    for (const auto& c : cases) {
        std::vector<DynValue> args{Value_Real(0)};
        for (int i = 1; i <= c.given; ++i) args.push_back(Value_Real(i));
        g_ArgumentCount = 7;
        DynValue result = m_calls.Call("script_execute", args);
        EXPECT_EQ(result.real, 42.0) << c.given;
        EXPECT_EQ(g_seen.argc, c.seen) << c.given;
        EXPECT_EQ(g_seen.argumentCount, c.seen) << c.given;
        std::vector<double> expected;
        for (int i = 1; i <= c.seen; ++i) expected.push_back(i);
        EXPECT_EQ(g_seen.reals, expected) << c.given;
        EXPECT_EQ(g_ArgumentCount, 7) << "the caller's count comes back";
    }
    g_ArgumentCount = 0;

    // A string argument is lent, not taken: the caller's value still holds it.
    DynValue text = MakeString("hello");
    DynValue kept;
    Value_CopyConstruct(&kept, &text);
    m_calls.Call("script_execute", {Value_Real(0), text});
    EXPECT_EQ(g_seen.text, "hello");
    ASSERT_EQ(Value_Kind(&kept), uint32_t(VALUE_STRING));
    EXPECT_STREQ(Value_GetStringText(&kept), "hello");
    Value_Release(&kept);
}

}  // namespace
