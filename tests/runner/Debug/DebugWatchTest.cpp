// The debugger commands that run or walk byte code: watch expressions linked
// and evaluated, the call stack of the break state, and the profiler marks
// around script and built-in calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Buffer/Buffer_Types.h"
#include "Debug/Debug_Link.h"
#include "DebugPackets.h"
#include "Debug/Debug_Snapshot.h"
#include "Debug/Debug_Value.h"
#include "Debug/Debug_Watch.h"
#include "Profiler/Profiler.h"
#include "runner/Code/VMFixture.h"
#include "runner/Object/TestWorld.h"

namespace {

using vmasm::Assembler;
using vmasm::USER;



std::vector<uint8_t> Send(const std::vector<uint8_t>& packet) {
    std::vector<uint8_t> reply;
    ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply);
    return reply;
}

void Probe42(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 42.0); }

class DebugWatchTest : public VMFixture {
protected:
    void SetUp() override { Debug_ResetState(); }
    void TearDown() override { Debug_ResetState(); }

    // One watch item: the code with no fix-ups but the ones given.
    struct Watch {
        std::vector<uint8_t> code;
        std::vector<std::pair<std::string, uint32_t>> functions;
        std::vector<std::string> strings;
        std::vector<uint32_t> stringOperands;
    };
    static void Put(DebugRequest& p, uint32_t token, const Watch& w) {
        p.U32(token).Text("expr").Bytes(w.code);
        p.U32(0);  // variable names
        p.U32(uint32_t(w.functions.size()));
        for (const auto& f : w.functions) p.Text(f.first).U32(1).U32(f.second);
        p.U32(uint32_t(w.strings.size()));
        for (const std::string& s : w.strings) p.Text(s);
        p.U32(uint32_t(w.stringOperands.size()));
        for (uint32_t offset : w.stringOperands) p.U32(offset);
    }
};

TEST_F(DebugWatchTest, WatchesAreLinkedByNameAndEvaluated) {
    Builtin("debug_watch_probe", Probe42);
    Assembler constant;
    constant.PushD(2.5), constant.Ret(VM_TYPE_DOUBLE);
    // The call's operand is the function id the link writes.
    Assembler call;
    call.Call(0x7FFF, 0), call.Ret(VM_TYPE_VALUE);
    // The debugger writes the string operand after an empty word: the link
    // turns that word into the push of a debugger string.
    Assembler text;
    text.Raw(0), text.Operand(uint32_t(1)), text.Conv(VM_TYPE_STRING, VM_TYPE_VALUE), text.Ret(VM_TYPE_VALUE);
    Assembler missing;
    missing.Call(0x7FFF, 0), missing.Ret(VM_TYPE_VALUE);

    DebugRequest p(10);
    p.U32(4);
    Put(p, 11, {constant.Bytes(), {}, {}, {}});
    Put(p, 12, {call.Bytes(), {{"debug_watch_probe", 0}}, {}, {}});
    Put(p, 13, {text.Bytes(), {}, {"first", "second"}, {4}});
    Put(p, 14, {missing.Bytes(), {{"no_such_function_anywhere", 0}}, {}, {}});
    std::vector<uint8_t> reply = Send(p.Done());
    DebugReply r{reply, 8};
    EXPECT_EQ(r.U32(), 10u);
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), 11u);
    EXPECT_EQ(r.U32(), uint32_t(VALUE_REAL));
    EXPECT_EQ(r.F64(), 2.5);
    EXPECT_EQ(r.U32(), 12u);
    EXPECT_EQ(r.U32(), uint32_t(VALUE_REAL));
    EXPECT_EQ(r.F64(), 42.0);
    EXPECT_EQ(r.U32(), 13u);
    EXPECT_EQ(r.U32() & 0x0FFFFFFFu, uint32_t(VALUE_STRING));
    EXPECT_EQ(r.Text(), "second");
    EXPECT_EQ(r.U32(), 14u);
    EXPECT_EQ(r.U32() & 0x0FFFFFFFu, uint32_t(VALUE_STRING));
    EXPECT_EQ(r.Text(), DEBUG_WATCH_FAILED) << "an unknown function makes the run fail";
    EXPECT_EQ(r.at, reply.size());
    EXPECT_FALSE(g_ErrorCapture) << "the error capture is put back";
}

TEST_F(DebugWatchTest, WatchFixupsOutsideTheCodeAndTruncatedWatchesChangeNothing) {
    Assembler constant;
    constant.PushD(1.0), constant.Ret(VM_TYPE_DOUBLE);
    // Offsets past the code's end are skipped; the watch still runs.
    DebugRequest far(10);
    far.U32(1);
    Put(far, 5, {constant.Bytes(), {{"debug_watch_probe", 4096}}, {}, {0, 1u << 30}});
    std::vector<uint8_t> reply = Send(far.Done());
    DebugReply r{reply, 16};
    EXPECT_EQ(r.U32(), 5u);
    EXPECT_EQ(r.U32(), uint32_t(VALUE_REAL));
    EXPECT_EQ(r.F64(), 1.0);

    // A code length beyond the packet: no reply at all.
    DebugRequest cut(10);
    cut.U32(1).U32(5).Text("expr").U32(1000);
    EXPECT_TRUE(Send(cut.Done()).empty());
    // Code the interpreter cannot walk is not run.
    DebugRequest odd(10);
    odd.U32(1);
    Put(odd, 6, {{1, 2, 3}, {}, {}, {}});
    reply = Send(odd.Done());
    DebugReply o{reply, 16};
    EXPECT_EQ(o.U32(), 6u);
    EXPECT_EQ(o.U32() & 0x0FFFFFFFu, uint32_t(VALUE_STRING));
    EXPECT_EQ(o.Text(), DEBUG_WATCH_FAILED);
}

// The break state taken inside a built-in called by script 1, which script 0
// called with two arguments.
std::vector<uint8_t> g_breakState;
void TakeBreakState(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Buffer_Standard b(256, buffer_grow, 1);
    Debug_WriteFullUpdate(&b, DEBUG_FLAG_CALL_STACK | DEBUG_FLAG_LOCALS);
    g_breakState.assign(b.GetData(), b.GetData() + b.GetPosition());
}

TEST_F(DebugWatchTest, CallStackListsCallersInnermostFirstWithTheirArguments) {
    int32_t take = Builtin("debug_take_break_state", TakeBreakState);
    Assembler outer;  // script 0: calls script 1 (7, "x")
    outer.PushD(7.0), outer.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    outer.PushD(8.0), outer.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    outer.Call(USER + 1, 2), outer.Ret(VM_TYPE_VALUE);
    Assembler inner;  // script 1: calls the built-in
    inner.Call(take, 0), inner.Ret(VM_TYPE_VALUE);
    Scripts({&outer, &inner});
    g_breakState.clear();
    DynValue first = Value_Undefined();
    Value_SetReal(&first, 3.0);
    std::vector<DynValue> args = {first};
    DynValue result = Value_Undefined();
    VM_ExecBuffer(VM_CodeTable_Get(0), "scr_0", nullptr, nullptr, &result, nullptr, 1, args.data(), nullptr);
    Value_Release(&result);
    ASSERT_FALSE(g_breakState.empty());

    DebugReply r{g_breakState};
    EXPECT_EQ(r.U64(), uint64_t(reinterpret_cast<uintptr_t>(VM_CodeTable_Get(1)->code))) << "the running code";
    r.U32();  // program counter
    EXPECT_EQ(r.U32(), 0u) << "no self";
    EXPECT_EQ(r.U32(), 0u) << "no other";
    EXPECT_EQ(r.U32(), 0u) << "no local is set";
    EXPECT_EQ(r.U32(), 0u) << "self built-ins not asked for";
    ASSERT_EQ(r.U32(), 2u) << "the running call's arguments";
    std::vector<double> pushed;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.U32(), uint32_t(VALUE_REAL));
        pushed.push_back(r.F64());
    }
    EXPECT_EQ(pushed, (std::vector<double>{8.0, 7.0})) << "argument0 is the value pushed last";
    ASSERT_EQ(r.U32(), 1u) << "one caller: script 0";
    EXPECT_EQ(r.U64(), uint64_t(reinterpret_cast<uintptr_t>(VM_CodeTable_Get(0)->code)));
    EXPECT_GT(r.U32(), 0u) << "the return offset lies after the call";
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 1u) << "the caller's own arguments";
    EXPECT_EQ(r.U32(), uint32_t(VALUE_REAL));
    EXPECT_EQ(r.F64(), 3.0);
}

TEST_F(DebugWatchTest, ProfilerMarksBuiltinCallsOnlyWhileProfiling) {
    int32_t probe = Builtin("debug_watch_probe", Probe42);
    Assembler calls;
    calls.Call(probe, 0), calls.Popz(VM_TYPE_VALUE), calls.Call(probe, 0), calls.Ret(VM_TYPE_VALUE);
    Profiler::Init(nullptr, 0.0);
    const uint32_t key = Profiler_NodeKey(PROFILE_KIND_BUILTIN, probe);
    auto callsOf = [key] {
        uint64_t n = 0;
        for (const ProfilerNode& node : Profiler::State().nodes)
            if (node.key == key) n += node.calls;
        return n;
    };
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        Profiler::SetEnabled(enabled);
        Profiler::BeginFrame();
        EXPECT_EQ(g_ProfilingActive, enabled);
        DynValue r = Run(calls);
        Value_Release(&r);
        DynValue direct = Value_Undefined();
        Builtin_CallById(nullptr, nullptr, &direct, 0, probe, nullptr);
        Value_Release(&direct);
        Profiler::EndFrame();
        EXPECT_EQ(callsOf(), enabled ? 3u : 0u);
        EXPECT_TRUE(Profiler::State().marks.empty()) << "every mark was closed";
    }
    Profiler::Free();
    g_ProfilingActive = false;
}

}  // namespace

namespace {

// Byte-code calls of scripts get a mark of their code, closed by the return
// whichever way it goes; the built-in the script calls nests under it.
TEST_F(DebugWatchTest, ProfilerMarksScriptCallsOfTheInterpreter) {
    int32_t probe = Builtin("debug_watch_probe", Probe42);
    Assembler outer;  // script 0: calls script 1 twice
    outer.Call(USER + 1, 0), outer.Popz(VM_TYPE_VALUE), outer.Call(USER + 1, 0), outer.Ret(VM_TYPE_VALUE);
    Assembler inner;  // script 1: calls the built-in
    inner.Call(probe, 0), inner.Ret(VM_TYPE_VALUE);
    for (int32_t localCount : {0, 8}) {  // a quick return and one that frees its locals
        SCOPED_TRACE(localCount);
        ResetScripts();
        Scripts({&outer, &inner}, localCount);
        Profiler::Init(nullptr, 0.0);
        Profiler::SetEnabled(true);
        Profiler::BeginFrame();
        DynValue result = Value_Undefined();
        VM_ExecBuffer(VM_CodeTable_Get(0), "scr_0", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        Value_Release(&result);
        EXPECT_TRUE(Profiler::State().marks.empty()) << "every return closed its mark";
        Profiler::EndFrame();
        const std::vector<ProfilerNode>& nodes = Profiler::State().nodes;
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_EQ(nodes[1].key, Profiler_NodeKey(PROFILE_KIND_CODE, 1));
        EXPECT_EQ(nodes[1].calls, 2u);
        EXPECT_EQ(nodes[2].key, Profiler_NodeKey(PROFILE_KIND_BUILTIN, probe));
        EXPECT_EQ(nodes[1].firstChild, 2);
        EXPECT_EQ(nodes[2].calls, 2u);
        Profiler::Free();
    }
    g_ProfilingActive = false;
}

}  // namespace

namespace {

// A watch run at a break reads the broken code's self; with no break it
// runs on a scratch instance of its own.
DynValue g_watched;
std::vector<uint8_t> g_watchCode;
void EvaluateHere(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    VMBuffer code(g_watchCode.data(), int32_t(g_watchCode.size()), 4);
    Debug_EvaluateWatch(&code, &g_watched);
}

TEST_F(DebugWatchTest, WatchesRunOnTheSelfOfTheBreakLocation) {
    TestWorld world;
    CInstance* self = world.Add(world.AddObject());
    Assembler read;  // self.x + 1
    read.PushVar(-1, BuiltinVariable("x")), read.PushI(1), read.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32);
    read.Ret(VM_TYPE_VALUE);
    g_watchCode = read.Bytes();
    self->x = 41.0f;
    int32_t here = Builtin("debug_evaluate_here", EvaluateHere);
    Assembler breaks;
    breaks.Call(here, 0), breaks.Ret(VM_TYPE_VALUE);
    g_watched = Value_Undefined();
    DynValue r = Run(breaks, self, self);
    Value_Release(&r);
    EXPECT_EQ(Value_Kind(&g_watched), uint32_t(VALUE_REAL));
    EXPECT_EQ(g_watched.real, 42.0);

    // Without a break location the scratch instance stands at 0.
    DynValue outside = Value_Undefined();
    VMBuffer code(g_watchCode.data(), int32_t(g_watchCode.size()), 4);
    Debug_EvaluateWatch(&code, &outside);
    EXPECT_EQ(Value_Kind(&outside), uint32_t(VALUE_REAL));
    EXPECT_EQ(outside.real, 1.0);
    Value_Release(&g_watched);
}

}  // namespace
