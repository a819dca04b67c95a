#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "Profiler/Profiler.h"
#include "game/runtime/RuntimeWorld.h"
#include "runtime/Calls.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"

namespace {

using rt::Ctx;
using rt::Val;

constexpr rt::IVar HP{3};
constexpr rt::IVar SEEN{4};

// ---- functions written in the layer -----------------------------------------------------

int32_t g_markedLine;
int32_t g_lineSeenByScript;
const StackTraceFrame* g_frameSeenByScript;

DynValue* qvl_Script_rt_add(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Ctx c{self, other, "qvl_Script_rt_add", result, argc, args};
    MARK(c); g_markedLine = __LINE__;
    g_frameSeenByScript = StackTraceHead;
    g_lineSeenByScript = StackTraceHead->previous ? StackTraceHead->previous->line : -1;
    if (c.argc() < 2) return c.ret(Val(c.arg(0)).undefined() && Val(c.arg(1)).undefined() ? "none" : "one");
    return c.ret(c.arg(0) + c.arg(1));
}

DynValue* qvl_Script_rt_fail(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Ctx c{self, other, "qvl_Script_rt_fail", result, argc, args};
    c.line(12);
    Val oops = c.arg(0) + 1.0;
    return c.ret(oops);
}

rt::Script g_add{"rt_add", -1};
rt::Script g_fail{"rt_fail", -1};
rt::Script g_unbuilt{"rt_unbuilt", -1};

void qvl_Object_oRt_Step_0(CInstance* self, CInstance* other) {
    Ctx c{self, other, "qvl_Object_oRt_Step_0"};
    c.line(3);
    c[HP] = g_add(c, 2, 5);
    c.line(4);
    g_fail(c, "text");
}

// Leaves a with-loop by return, from the second instance visited.
void qvl_Object_oRt_Other_10(CInstance* self, CInstance* other) {
    Ctx c{self, other, "qvl_Object_oRt_Other_10"};
    int passes = 0;
    WITH(c, rt::ALL) {
        MARK(c); c[SEEN] = 1;
        if (++passes == 2) return;
    }
}

// ---- tests --------------------------------------------------------------------------------

class FunctionsTest : public ::testing::Test {
protected:
    FunctionsTest() : kind(w.world.AddObject()) {
        g_add.codeId = w.link.AddScript("qvl_Script_rt_add", qvl_Script_rt_add);
        g_fail.codeId = w.link.AddScript("qvl_Script_rt_fail", qvl_Script_rt_fail);
        g_unbuilt.codeId = w.link.AddScript("qvl_Script_rt_unbuilt", nullptr);
        w.Load();
        rt::Script_ResetNotBuiltLog();
        self = w.world.Add(kind);
        other = w.world.Add(kind);
    }

    RuntimeWorld w;
    int32_t kind;
    CInstance* self;
    CInstance* other;
};

TEST_F(FunctionsTest, ScriptsTakeArgumentsReturnResultsAndChainFrames) {
    ASSERT_EQ(StackTraceHead, nullptr);
    {
        Ctx c{self, other, "qvl_Object_oRt_Step_0"};
        c.line(40);
        Val sum = g_add(c, 2, Val(5.5));
        EXPECT_EQ(sum.real(), 7.5);
        EXPECT_EQ(g_lineSeenByScript, 40);
        EXPECT_STREQ(g_frameSeenByScript->name, "qvl_Script_rt_add");
        EXPECT_EQ(g_frameSeenByScript->line, g_markedLine);
        EXPECT_EQ(StackTraceHead, &c.frame);

        EXPECT_STREQ(g_add(c).text(), "none");
        EXPECT_STREQ(g_add(c, 1).text(), "one");
        c[HP] = 10;
        EXPECT_EQ(g_add(c, c[HP], c[HP]).real(), 20.0);
    }
    EXPECT_EQ(StackTraceHead, nullptr);
}

// While the profiler runs, each compiled script call is a mark of its code.
TEST_F(FunctionsTest, ProfilingMarksCompiledScriptCallsByTheirCode) {
    Profiler::Init(nullptr, 0.0);
    const uint32_t key = Profiler_NodeKey(PROFILE_KIND_CODE, g_add.codeId);
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        Profiler::SetEnabled(enabled);
        Profiler::BeginFrame();
        {
            Ctx c{self, other, "qvl_Object_oRt_Step_0"};
            EXPECT_EQ(g_add(c, 1, 2).real(), 3.0);
            EXPECT_EQ(g_add(c, 3, 4).real(), 7.0);
        }
        EXPECT_TRUE(Profiler::State().marks.empty()) << "every call closed its mark";
        Profiler::EndFrame();
        uint64_t calls = 0;
        for (const ProfilerNode& node : Profiler::State().nodes)
            if (node.key == key) calls += node.calls;
        EXPECT_EQ(calls, enabled ? 2u : 0u);
    }
    Profiler::Free();
    g_ProfilingActive = false;
}

TEST_F(FunctionsTest, UnbuiltScriptsLogOnceAndGiveUndefined) {
    CapturedConsole console(g_GameConsole);
    Ctx c{self, other, "qvl_Object_oRt_Step_0"};
    EXPECT_TRUE(g_unbuilt(c, 1).undefined());
    EXPECT_TRUE(g_unbuilt(c).undefined());
    EXPECT_EQ(console.text, "script rt_unbuilt (code 2) is not built yet\n");

    // A fake stands in for the script while it lives.
    {
        rt::ScriptFake fake(g_unbuilt, [](CInstance*, CInstance*, DynValue* result, int argc, DynValue**) {
            Value_SetReal(result, argc * 10.0);
            return result;
        });
        EXPECT_EQ(g_unbuilt(c, 1, 2).real(), 20.0);
        rt::ScriptFake add(g_add, [](CInstance*, CInstance*, DynValue* result, int, DynValue**) { return result; });
        EXPECT_TRUE(g_add(c, 1, 2).undefined());
    }
    EXPECT_TRUE(g_unbuilt(c).undefined());
    EXPECT_EQ(g_add(c, 1, 2).real(), 3.0);
    EXPECT_EQ(console.text, "script rt_unbuilt (code 2) is not built yet\n");
}

TEST_F(FunctionsTest, WithLoopsRestoreSelfAndOtherOnBreakAndReturn) {
    CInstance* third = w.world.Add(kind);
    Ctx c{self, other, "qvl_Object_oRt_Step_0"};
    std::vector<int32_t> visited;
    WITH(c, Val(double(kind))) {
        visited.push_back(c.self->id);
        EXPECT_EQ(c.other, self);
        if (c.self == other) break;
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{third->id, other->id}));
    EXPECT_EQ(c.self, self);
    EXPECT_EQ(c.other, other);

    // Nested loops: the inner one's other is the outer one's instance.
    int pairs = 0;
    WITH(c, rt::ALL) {
        CInstance* outer = c.self;
        WITH(c, rt::ALL) {
            EXPECT_EQ(c.other, outer);
            ++pairs;
        }
        EXPECT_EQ(c.self, outer);
    }
    EXPECT_EQ(pairs, 9);
    WITH(c, rt::NOONE) { ADD_FAILURE() << "noone has no instances"; }

    qvl_Object_oRt_Other_10(self, other);
    EXPECT_EQ(StackTraceHead, &c.frame);
    EXPECT_EQ(g_WithList.count, 0);
    int marked = 0;
    for (CInstance* i : {self, other, third}) marked += Value_Kind(i->GetSlotRef(SEEN.slot)) == VALUE_REAL;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(c.self, self);
}

TEST_F(FunctionsTest, RepeatTakesItsCountOnce) {
    Ctx c{self, other, "qvl_Object_oRt_Step_0"};
    struct Case {
        Val count;
        int passes;
    };
    const Case cases[] = {{Val(3.0), 3}, {Val(3.7), 3}, {Val(0.0), 0}, {Val(-2.0), 0}, {Val(), 0}, {Val("2"), 2}};
    for (const Case& k : cases) {
        int passes = 0;
        REPEAT(k.count) { ++passes; }
        EXPECT_EQ(passes, k.passes);
    }
    c[HP] = 4;
    int passes = 0;
    REPEAT(c[HP]) {
        c[HP] += 1;
        ++passes;
    }
    EXPECT_EQ(passes, 4);
}

TEST_F(FunctionsTest, ErrorReportListsBothCompiledFunctionsWithTheirLines) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to the game console
            qvl_Object_oRt_Step_0(self, other);
        },
        testing::ExitedWithCode(1),
        "unable to add a number to string(.|\n)*"
        "called from - qvl_Script_rt_fail \\(line 12\\)\ncalled from - qvl_Object_oRt_Step_0 \\(line 4\\)\n");
}

}  // namespace
