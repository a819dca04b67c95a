#include <optional>
#include <string>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Object/ZqObjectBase.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "support/CapturedConsole.h"
#include "support/TestLink.h"
#include "support/Values.h"

namespace {

// What the compiled functions of the test saw.
struct Seen {
    int argc = -1;
    int32_t argumentCount = -1;
    DynValue* arguments = nullptr;
    std::vector<double> reals;
    std::string text;
    CInstance* self = nullptr;
};
Seen g_seen;
std::vector<std::string> g_globalRuns;

DynValue* ScrRecord(CInstance* self, CInstance*, DynValue* result, int argc, DynValue** args) {
    g_seen.argc = argc;
    g_seen.argumentCount = g_ArgumentCount;
    g_seen.arguments = g_Arguments;
    g_seen.self = self;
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

// Calls script 0 with one argument, then looks at its own frame again.
DynValue* ScrOuter(CInstance* self, CInstance* other, DynValue* result, int, DynValue**) {
    DynValue inner[1] = {Value_Real(7.0)};
    ScriptArgumentFrame frame{1, inner};
    DynValue innerResult = Value_Undefined();
    Script_Perform(0, self, other, 1, &innerResult, &frame);
    Value_SetReal(result, g_ArgumentCount * 100.0 + (g_Arguments ? g_Arguments[1].real : -1.0));
    return result;
}

void GlobFirst(CInstance* self, CInstance* other) {
    g_globalRuns.push_back(std::string("first") + (self == reinterpret_cast<CInstance*>(GlobalInstance) &&
                                                           other == self ? " as global" : ""));
}
void GlobSecond(CInstance*, CInstance*) { g_globalRuns.push_back("second"); }

class ScriptRun : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        m_savedLink = g_CompiledGameLink;
        m_savedCompiled = g_GameIsCompiled;
        m_link.AddScript("qvl_Script_scr_record", &ScrRecord);
        m_link.AddEvent("qvl_Glob_first", &GlobFirst);
        m_link.AddScript("qvl_Script_scr_outer", &ScrOuter);
        m_link.AddEvent("qvl_Glob_second", &GlobSecond);
        g_CompiledGameLink = m_link.Record();
        g_GameIsCompiled = true;
        g_seen = {};
        g_globalRuns.clear();
    }
    void TearDown() override {
        LoadTest::TearDown();
        g_CompiledGameLink = m_savedLink;
        g_GameIsCompiled = m_savedCompiled;
    }

    // Scripts: 0 scr_record, 1 empty, 2 scr_outer, 3 with the given code index.
    bool LoadScripts(int32_t lastCode = 0, const std::vector<int32_t>& globals = {}) {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::WriteScripts(writer, {container::ScriptDesc{"scr_record", 0}, std::nullopt,
                                         container::ScriptDesc{"scr_outer", 2}, container::ScriptDesc{"scr_last", lastCode}});
        container::WriteGlobals(writer, globals);
        return Load(writer.Build());
    }

    TestLink m_link;

private:
    CompiledGameLink* m_savedLink = nullptr;
    bool m_savedCompiled = false;
};

TEST_F(ScriptRun, AScriptGetsItsArgumentsAndTheCallReleasesThem) {
    ASSERT_TRUE(LoadScripts());
    ASSERT_TRUE(Script_Prepare());
    DynValue args[3] = {Value_Real(1.5), MakeString("text"), Value_Real(-2.0)};
    ScriptArgumentFrame frame{3, args};
    DynValue result = Value_Undefined();
    auto* self = reinterpret_cast<CInstance*>(0x40);
    DynValue outerFrame[2] = {Value_Real(0), Value_Real(9)};
    g_Arguments = outerFrame;
    g_ArgumentCount = 2;

    EXPECT_TRUE(Script_Perform(0, self, self, 3, &result, &frame));
    EXPECT_EQ(result.real, 42.0);
    EXPECT_EQ(g_seen.argc, 3);
    EXPECT_EQ(g_seen.argumentCount, 3);
    EXPECT_EQ(g_seen.arguments, args) << "the call's frame is the current one while the script runs";
    EXPECT_EQ(g_seen.reals, (std::vector<double>{1.5, -2.0}));
    EXPECT_EQ(g_seen.text, "text");
    EXPECT_EQ(g_seen.self, self);
    for (const DynValue& arg : args) EXPECT_EQ(Value_Kind(&arg), VALUE_UNDEFINED) << "the script took them over";
    EXPECT_EQ(g_Arguments, outerFrame) << "the caller's frame comes back";
    EXPECT_EQ(g_ArgumentCount, 2);
    g_Arguments = nullptr;
    g_ArgumentCount = 0;
}

TEST_F(ScriptRun, ACallLendsNoMoreArgumentsThanItsFrameHolds) {
    ASSERT_TRUE(LoadScripts());
    ASSERT_TRUE(Script_Prepare());
    struct Case {
        const char* what;
        int32_t argc;
        int32_t frameCount;  // -1: no frame
        int wantArgc;
    } cases[] = {
        {"exact", 2, 2, 2}, {"count above the frame", 5, 2, 2}, {"count below the frame", 1, 2, 1},
        {"negative count", -3, 2, 0}, {"no frame", 4, -1, 0}, {"twenty on the heap", 20, 20, 20},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> values(20, Value_Real(3.0));
        ScriptArgumentFrame frame{c.frameCount, values.data()};
        DynValue result = Value_Undefined();
        ASSERT_TRUE(Script_Perform(0, nullptr, nullptr, c.argc, &result, c.frameCount < 0 ? nullptr : &frame)) << c.what;
        EXPECT_EQ(g_seen.argc, c.wantArgc) << c.what;
        EXPECT_EQ(g_seen.argumentCount, c.wantArgc) << c.what;
        EXPECT_EQ(g_seen.reals, std::vector<double>(size_t(c.wantArgc), 3.0)) << c.what;
    }
}

TEST_F(ScriptRun, NestedCallsRestoreTheOuterFrame) {
    ASSERT_TRUE(LoadScripts());
    ASSERT_TRUE(Script_Prepare());
    DynValue args[2] = {Value_Real(1.0), Value_Real(5.0)};
    ScriptArgumentFrame frame{2, args};
    DynValue result = Value_Undefined();
    ASSERT_TRUE(Script_Perform(2, nullptr, nullptr, 2, &result, &frame));
    EXPECT_EQ(g_seen.reals, std::vector<double>{7.0}) << "the inner script ran with its own argument";
    EXPECT_EQ(result.real, 205.0) << "the outer script sees its two arguments again after the inner call";
}

TEST_F(ScriptRun, WithoutAScriptNothingIsTouched) {
    ASSERT_TRUE(LoadScripts());
    ASSERT_TRUE(Script_Prepare());
    for (int32_t index : {-1, 1, 4, 100000}) {
        DynValue args[1] = {MakeString("kept")};
        ScriptArgumentFrame frame{1, args};
        DynValue result = Value_Real(5.0);
        EXPECT_FALSE(Script_Perform(index, nullptr, nullptr, 1, &result, &frame)) << index;
        EXPECT_EQ(result.real, 5.0);
        EXPECT_STREQ(Value_GetStringText(&args[0]), "kept") << "the caller still owns its arguments";
        Value_Release(&args[0]);
    }
}

TEST_F(ScriptRun, PreparingBindsEveryScriptAndRunsTheGlobalCodeInOrder) {
    ASSERT_TRUE(LoadScripts(0, {3, 1}));
    EXPECT_TRUE(Script_Prepare());
    EXPECT_EQ(g_globalRuns, (std::vector<std::string>{"second", "first as global"}));
}

TEST_F(ScriptRun, AScriptThatCannotBeBoundFailsThePreparation) {
    ASSERT_TRUE(LoadScripts(9, {1}));
    CapturedConsole game(g_GameConsole);
    int room = Run_NewRoom;
    EXPECT_FALSE(Script_Prepare());
    EXPECT_EQ(std::string(Error_LastText()).rfind("COMPILATION ERROR in Script: scr_last\n", 0), 0u) << Error_LastText();
    EXPECT_TRUE(g_FatalErrorShown);
    EXPECT_TRUE(g_globalRuns.empty()) << "no global code runs after the failure";
    g_FatalErrorShown = false;
    g_ErrorOccurred = false;
    Run_NewRoom = room;

    DynValue result = Value_Undefined();
    EXPECT_FALSE(Script_Perform(3, nullptr, nullptr, 0, &result, nullptr)) << "an unbound script runs nothing";
}

}  // namespace
