#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/Code_With.h"
#include "Code/VM_Lines.h"
#include "Object/Instance.h"
#include "Variable/Variable_Access.h"
#include "runner/Code/VMFixture.h"
#include "runner/Object/TestWorld.h"

using namespace vmasm;

namespace {

constexpr int32_t L0 = USER + 0;
constexpr int32_t L1 = USER + 1;

double Real(const DynValue& v) { return v.real; }

// local0 = 0; for (local1 = 0; local1 < n; ++local1) local0 += local1; return local0
Assembler SumLoop(int16_t n) {
    Assembler a;
    int32_t top = a.Label(), done = a.Label();
    a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L0);
    a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L1);
    a.Bind(top);
    a.PushLocal(L1), a.PushI(n), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.BF(done);
    a.PushLocal(L0), a.PushLocal(L1), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L0);
    a.PushLocal(L1), a.PushI(1), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32), a.Pop(TARGET_LOCAL, L1);
    a.B(top);
    a.Bind(done);
    a.PushLocal(L0), a.Ret(VM_TYPE_VALUE);
    return a;
}

std::vector<std::string> g_traceNames;
std::vector<int32_t> g_visited;
std::vector<int32_t> g_others;

void RecordTrace(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    g_traceNames.clear();
    for (StackTraceFrame* f = StackTraceHead; f; f = f->previous) g_traceNames.push_back(f->name);
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i].real;
    Value_SetReal(result, sum);
}

void RecordSelf(DynValue*, CInstance* self, CInstance* other, int, DynValue*) {
    g_visited.push_back(self ? self->id : -1);
    g_others.push_back(other ? other->id : -1);
}

void FailingBuiltin(DynValue*, CInstance*, CInstance*, int, DynValue*) { VMError("it failed"); }

std::vector<std::string> g_names;

void RecordName(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    VMExecContext* context = g_VMCurrentContext;
    g_names.push_back(context && context->Name() ? context->Name() : "");
    Value_SetReal(result, 0.0);
}

}  // namespace

class VMInterpreterTest : public VMFixture {};

TEST_F(VMInterpreterTest, LocalLoopsComputeAndEmptyCodeLeavesTheResult) {
    DynValue r = Run(SumLoop(100));
    EXPECT_EQ(Value_Kind(&r), VALUE_REAL);
    EXPECT_EQ(Real(r), 4950.0);

    Assembler empty;
    DynValue untouched;
    Value_SetReal(&untouched, 7.0);
    std::unique_ptr<VMBuffer> buffer(empty.Build());
    VM_ExecBuffer(buffer.get(), "empty", nullptr, nullptr, &untouched, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(untouched.real, 7.0);
}

// The debugger's interpreter hands out a time slice every 20,000
// instructions: the sum loop runs about 130,000 of them.
TEST_F(VMInterpreterTest, TheDebuggersInterpreterCallsTheTimeSliceEvery20000Instructions) {
    static int slices = 0;
    slices = 0;
    g_VMTimeSlice = [] { ++slices; };
    g_VMSliceInstructions = 0;
    g_VMDebuggerActive = true;
    DynValue r = Run(SumLoop(10000));
    EXPECT_EQ(Real(r), 49995000.0);
    EXPECT_EQ(slices, 6);

    g_VMDebuggerActive = false;
    Value_Release(&r);
    r = Run(SumLoop(10000));
    EXPECT_EQ(slices, 6) << "the plain interpreter has no slices";
    g_VMTimeSlice = nullptr;
}

TEST_F(VMInterpreterTest, SelfOtherGlobalAndObjectTargetsReadAndWrite) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* self = world.Add(kind);
    CInstance* other = world.Add(kind);
    Assembler a;
    a.PushD(1.5), a.Pop(TARGET_SELF, USER + 3, VM_TYPE_DOUBLE);
    a.PushD(2.0), a.Pop(TARGET_OTHER, USER + 3, VM_TYPE_DOUBLE);
    a.PushD(4.0), a.Pop(TARGET_GLOBAL, USER + 2, VM_TYPE_DOUBLE);
    a.PushI(8), a.PopToInstance(other->id, USER + 4, VM_TYPE_INT32);
    a.PushD(0.25), a.Pop(int16_t(kind), USER + 5, VM_TYPE_DOUBLE);  // every instance of the object
    a.PushVar(TARGET_SELF, USER + 3), a.PushVar(TARGET_OTHER, USER + 3), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    a.PushGlobal(USER + 2), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    a.PushFromInstance(other->id, USER + 4), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    a.PushVar(int16_t(kind), USER + 5), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    a.Ret(VM_TYPE_VALUE);
    DynValue r = Run(a, self, other);
    EXPECT_EQ(Real(r), 15.75);
    DynValue stored = Value_Undefined();
    ASSERT_TRUE(Variable_GetById(other, USER + 4, ARRAY_INDEX_NONE, &stored));
    EXPECT_EQ(stored.real, 8.0);
    for (CInstance* each : {self, other}) {
        ASSERT_TRUE(Variable_GetById(each, USER + 5, ARRAY_INDEX_NONE, &stored));
        EXPECT_EQ(stored.real, 0.25);
    }
}

TEST_F(VMInterpreterTest, ReadingUnsetVariablesReportsThem) {
    struct Case {
        void (*emit)(Assembler&);
        const char* text;
    } cases[] = {
        {[](Assembler& a) { a.PushLocal(L1); }, "local variable"},
        {[](Assembler& a) { a.PushGlobal(USER + 5); }, "global variable"},
        {[](Assembler& a) { a.PushVar(TARGET_NOONE, USER + 1); }, "Unable to find any instance for object index '-4'"},
        {[](Assembler& a) { a.PushBuiltin(100000 - 1); }, "DoPushBuiltin :: variable index is out of range 99999"},
    };
    for (const Case& c : cases) {
        ErrorCapture capture;
        VM_ClearLastError();
        Assembler a;
        c.emit(a);
        a.Ret(VM_TYPE_VALUE);
        Run(a);
        EXPECT_TRUE(capture.Raised()) << c.text;
        EXPECT_NE(std::string(VM_LastErrorText()).find(c.text), std::string::npos) << VM_LastErrorText();
    }
    // Named by the tables of newer byte code, which name nothing here: the
    // older versions' single list lives as long as the process, and other
    // tests add names to it.
    const int32_t version = g_BytecodeVersion;
    g_BytecodeVersion = BYTECODE_VERSION_VARI_NAMES;
    ErrorCapture capture;
    Assembler a;
    a.PushLocal(L1), a.Ret(VM_TYPE_VALUE);
    Run(a);
    EXPECT_STREQ(VM_LastErrorText(), "local variable <unknown variable>(100001, -2147483648) not set before reading it.");
    g_BytecodeVersion = version;
}

// Scripts with locals of their own and scripts without any return by
// different routes: both are run.
TEST_F(VMInterpreterTest, ScriptsTakeArgumentsAndReturnEveryWay) {
    for (int32_t localCount : {8, 0}) {
        SCOPED_TRACE(localCount);
        ResetScripts();
        int32_t arg0 = BuiltinVariable("argument0");
        int32_t arg1 = BuiltinVariable("argument1");
        ASSERT_GE(arg1, 0);
        Assembler add;  // return argument0 + argument1
        add.PushBuiltin(arg0), add.PushBuiltin(arg1), add.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), add.Ret(VM_TYPE_VALUE);
        Assembler falls;  // runs off its end
        falls.PushI(3), falls.Popz(VM_TYPE_INT32);
        Assembler exits;
        exits.Exit(), exits.PushI(9), exits.Ret(VM_TYPE_INT32);
        Assembler undefinedResult;
        undefinedResult.Ret(VM_TYPE_ERROR);
        Scripts({&add, &falls, &exits, &undefinedResult}, localCount);

        Assembler main;
        // Arguments go first-lowest: the last one is pushed first.
        main.PushD(30.0), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), main.PushD(12.0), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
        main.Call(USER + 0, 2), main.Pop(TARGET_LOCAL, L0);
        main.Call(USER + 1, 0), main.Pop(TARGET_LOCAL, L1);
        main.PushLocal(L0), main.PushLocal(L1), main.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), main.Pop(TARGET_LOCAL, L0);
        main.Call(USER + 2, 0), main.PushLocal(L0), main.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), main.Pop(TARGET_LOCAL, L0);
        // script_execute(3) gives undefined: store it in local 1 and return local 0.
        main.PushI(3), main.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), main.Call(FUNCTION_ID_SCRIPT_EXECUTE, 1);
        main.Pop(TARGET_LOCAL, L1);
        main.PushLocal(L1), main.Conv(VM_TYPE_VALUE, VM_TYPE_BOOL), main.Popz(VM_TYPE_BOOL);
        main.PushLocal(L0), main.Ret(VM_TYPE_VALUE);
        DynValue r = Run(main);
        EXPECT_EQ(Real(r), 42.0);
        EXPECT_EQ(g_ArgumentCount, 0);
    }
}

TEST_F(VMInterpreterTest, RecursionGrowsTheStackAndKeepsEveryValue) {
    int32_t arg0 = BuiltinVariable("argument0");
    // f(n) = n <= 0 ? 0 : n + f(n - 1), with a string value held across the call
    Assembler g;
    int32_t again = g.Label(), bad = g.Label();
    g.PushBuiltin(arg0), g.PushI(0), g.Set(2, VM_TYPE_VALUE, VM_TYPE_INT32), g.BF(again);
    g.PushI(0), g.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), g.Ret(VM_TYPE_VALUE);
    g.Bind(again);
    g.PushL(1234567890123LL);
    g.PushBuiltin(arg0), g.PushI(1), g.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), g.Call(USER + 0, 1);
    g.Pop(TARGET_LOCAL, L0);
    g.PushL(1234567890123LL), g.Set(3, VM_TYPE_INT64, VM_TYPE_INT64), g.BF(bad);
    g.PushLocal(L0), g.PushBuiltin(arg0), g.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), g.Ret(VM_TYPE_VALUE);
    g.Bind(bad);
    g.PushD(-1e9), g.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), g.Ret(VM_TYPE_VALUE);
    Scripts({&g});
    Assembler main;
    main.PushD(2000.0), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), main.Call(USER + 0, 1), main.Ret(VM_TYPE_VALUE);
    DynValue r = Run(main);
    EXPECT_EQ(Real(r), 2000.0 * 2001.0 / 2.0);
}

// Two scripts over one code: each call reports its own script's name, and
// each return gives the caller's back, in reports and errors alike.
TEST_F(VMInterpreterTest, ScriptNamesFollowCallsAndReturnsOverSharedCode) {
    int32_t record = Builtin("vm_test_record_name", RecordName);
    int32_t arg0 = BuiltinVariable("argument0");
    for (int32_t localCount : {0, 8}) {
        SCOPED_TRACE(localCount);
        ResetScripts();
        g_names.clear();
        // record(); if (argument0 > 0) scr_1(argument0 - 1); record(); return 0
        Assembler shared;
        int32_t done = shared.Label();
        shared.Call(record, 0), shared.Popz(VM_TYPE_VALUE);
        shared.PushBuiltin(arg0), shared.PushI(0), shared.Set(6, VM_TYPE_VALUE, VM_TYPE_INT32), shared.BF(done);
        shared.PushBuiltin(arg0), shared.PushI(1), shared.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32);
        shared.Call(USER + 1, 1), shared.Popz(VM_TYPE_VALUE);
        shared.Bind(done);
        shared.Call(record, 0), shared.Popz(VM_TYPE_VALUE);
        shared.PushI(0), shared.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), shared.Ret(VM_TYPE_VALUE);
        Assembler unused;
        unused.PushI(0), unused.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), unused.Ret(VM_TYPE_VALUE);
        Scripts({&shared, &unused}, localCount, {0, 0});
        Assembler main;
        main.PushD(2.0), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), main.Call(USER + 0, 1), main.Popz(VM_TYPE_VALUE);
        main.Call(record, 0), main.Popz(VM_TYPE_VALUE);
        main.PushI(5), main.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), main.Ret(VM_TYPE_VALUE);
        DynValue r = Run(main);
        EXPECT_EQ(Real(r), 5.0);
        EXPECT_EQ(g_names, (std::vector<std::string>{"scr_0", "scr_1", "scr_1", "scr_1", "scr_1", "scr_0", "test"}));
    }

    struct Case {
        bool inCallee;
        const char* where;
    } cases[] = {{true, "in scr_0"}, {false, "in test"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ResetScripts();
        Assembler callee;
        if (c.inCallee) callee.Raw(0x01000000u);  // no instruction
        callee.PushI(1), callee.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), callee.Ret(VM_TYPE_VALUE);
        Scripts({&callee}, 0);
        Assembler main;
        main.Call(USER + 0, 0), main.Popz(VM_TYPE_VALUE);
        if (!c.inCallee) main.Raw(0x01000000u);
        main.PushI(2), main.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), main.Ret(VM_TYPE_VALUE);
        ErrorCapture capture;
        VM_ClearLastError();
        Run(main);
        EXPECT_TRUE(capture.Raised());
        EXPECT_NE(std::string(VM_LastErrorText()).find(c.where), std::string::npos) << VM_LastErrorText();
    }
}

namespace {

std::vector<std::string> g_positions;

void RecordPosition(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    const char* name = nullptr;
    int32_t line = 0;
    g_positions.push_back(VM_StackPosition(0, &name, &line) ? std::string(name) + ":" + std::to_string(line) : "none");
    Value_SetReal(result, 0.0);
}

}  // namespace

// A call site keeps what its script call found, and must let go of it when
// the scripts are loaded again, when a script is bound to other code, when
// its code gets a new buffer, and when the line table or source text of the
// code changes.
TEST_F(VMInterpreterTest, ScriptCallSitesFollowTheScriptsAndTheirCode) {
    int32_t record = Builtin("vm_test_record_position", RecordPosition);
    // position(); return k
    auto returning = [&](int16_t k) {
        Assembler a;
        a.Call(record, 0), a.Popz(VM_TYPE_VALUE);
        a.PushI(k), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Ret(VM_TYPE_VALUE);
        return a;
    };
    Assembler one = returning(1), two = returning(2);
    // One main buffer for every run, so its call site lives through the changes.
    Assembler main;
    main.Call(USER + 0, 0), main.Ret(VM_TYPE_VALUE);
    std::unique_ptr<VMBuffer> code(main.Build());
    auto run = [&] {
        DynValue result = Value_Undefined();
        VM_ExecBuffer(code.get(), "test", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        return Real(result);
    };
    auto lines = [](int32_t position) {
        VMLineEntry entry{0, position};
        return new VMBuffer(reinterpret_cast<const uint8_t*>(&entry), 8, 0);
    };

    Scripts({&one, &two});
    EXPECT_EQ(run(), 1.0);
    EXPECT_EQ(run(), 1.0);
    for (int round = 0; round < 3; ++round) {
        ResetScripts();
        Scripts({&two, &one});
        EXPECT_EQ(run(), 2.0) << "reloaded, round " << round;
        ResetScripts();
        Scripts({&one, &two});
        EXPECT_EQ(run(), 1.0) << "reloaded back, round " << round;
    }
    ResetScripts();
    Scripts({&one, &two}, 8, {1, 0});
    EXPECT_EQ(run(), 2.0) << "script 0 bound to code 1";

    // The same script and code object over a new buffer: the old one, and
    // what the call site found in it, are gone.
    ResetScripts();
    Scripts({&one});
    EXPECT_EQ(run(), 1.0);
    m_codeBytes.push_back(two.Bytes());
    VM_CodeTable_Set(0, new VMBuffer(m_codeBytes.back().data(), int32_t(m_codeBytes.back().size()), 8), nullptr);
    Script_Get(0)->GetCode()->byteCode = nullptr;
    EXPECT_EQ(run(), 2.0) << "a new buffer for the code";

    ResetScripts();
    Scripts({&one});
    g_positions.clear();
    run();
    VM_CodeTable_SetLines(0, lines(3));
    Script_Get(0)->GetCode()->text = "ab\ncd";
    run();
    Script_Get(0)->GetCode()->text = "abcde\nf";
    run();
    VM_CodeTable_SetLines(0, lines(6));
    run();
    EXPECT_EQ(g_positions, (std::vector<std::string>{"scr_0:-1", "scr_0:2", "scr_0:1", "scr_0:2"}));
}

// The instruction after a call, when it is the next call's argument or the
// sum of two results, starts straight from the return: every kind of result
// and every way back gives what the instructions give one by one.
TEST_F(VMInterpreterTest, InstructionsAfterAReturnGiveWhatTheyGiveAlone) {
    int32_t arg0 = BuiltinVariable("argument0");
    struct Case {
        const char* what;
        bool throughLocal;  // the script returns its argument from a local, else straight
        bool text;          // the argument is a string
        const char* expected;
    } cases[] = {
        {"reals, returned straight", false, false, "41"},
        {"reals, returned from a local", true, false, "41"},
        {"strings, returned straight", false, true, "abab"},
        {"strings, returned from a local", true, true, "abab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScripts();
        Assembler identity;  // return argument0
        if (c.throughLocal)
            identity.PushBuiltin(arg0), identity.Pop(TARGET_LOCAL, L0), identity.PushLocal(L0);
        else
            identity.PushBuiltin(arg0);
        identity.Ret(VM_TYPE_VALUE);
        Scripts({&identity});
        // scr_0(argument0) + scr_0(argument0 [+ 1 for reals])
        Assembler main;
        main.PushBuiltin(arg0), main.Call(USER + 0, 1);
        main.PushBuiltin(arg0);
        if (!c.text) main.PushI(1), main.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32);
        main.Call(USER + 0, 1);
        main.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), main.Ret(VM_TYPE_VALUE);
        DynValue argument = Value_Undefined();
        if (c.text) Value_SetString(&argument, "ab");
        else Value_SetReal(&argument, 20.0);
        DynValue r = Run(main, nullptr, nullptr, {argument});
        if (c.text) {
            ASSERT_EQ(Value_Kind(&r), uint32_t(VALUE_STRING));
            EXPECT_STREQ(Value_GetStringText(&r), c.expected);
        } else {
            EXPECT_EQ(Real(r), std::atof(c.expected));
        }
        EXPECT_EQ(g_ArgumentCount, 0);
        Value_Release(&r);
        Value_Release(&argument);
    }
}

// Calls that start their callee, and returns that start the caller's next
// instructions, without the run loop: every shape gives what the debugger's
// interpreter gives one instruction at a time, and the caller reads its own
// arguments again after each call.
TEST_F(VMInterpreterTest, ChainedCallsAndReturnsGiveWhatTheDebuggersInterpreterGives) {
    int32_t arg0 = BuiltinVariable("argument0");
    int32_t arg1 = BuiltinVariable("argument1");
    int32_t count = BuiltinVariable("argument_count");
    ASSERT_GE(count, 0);
    // if (argument0 < limit) return argument0; then scr_0(argument0 - 1) + scr_<second>(argument0 - k)
    auto recursion = [&](int16_t limit, int32_t second, int16_t k) {
        Assembler a;
        int32_t recurse = a.Label();
        a.PushBuiltin(arg0), a.PushI(limit), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.BF(recurse);
        a.PushBuiltin(arg0), a.Ret(VM_TYPE_VALUE);
        a.Bind(recurse);
        a.PushBuiltin(arg0), a.PushI(1), a.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), a.Call(USER + 0, 1);
        a.PushBuiltin(arg0), a.PushI(k), a.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), a.Call(USER + second, 1);
        a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), a.Ret(VM_TYPE_VALUE);
        return a;
    };
    Assembler identity;  // return argument0
    identity.PushBuiltin(arg0), identity.Ret(VM_TYPE_VALUE);
    Assembler empty;
    Assembler counts;  // scr_1(argument1) + argument_count + argument0
    counts.PushBuiltin(arg1), counts.Call(USER + 1, 1);
    counts.PushBuiltin(count), counts.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    counts.PushBuiltin(arg0), counts.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), counts.Ret(VM_TYPE_VALUE);
    Assembler fibonacci = recursion(2, 0, 2), triangle = recursion(1, 1, 0);

    struct Case {
        const char* what;
        std::vector<const Assembler*> scripts;
        std::vector<double> arguments;
        double expected;
    } cases[] = {
        {"fibonacci", {&fibonacci}, {18.0}, 2584.0},
        // Deep enough for the value stack to grow inside the chains.
        {"a triangle number through a second script", {&triangle, &identity}, {3000.0}, 3000.0 * 3001.0 / 2.0},
        {"an empty script", {&empty}, {}, 0.0},
        {"the caller's arguments after a call", {&counts, &identity}, {30.0, 12.0}, 12.0 + 2.0 + 30.0},
    };
    for (const Case& c : cases) {
        for (int32_t localCount : {0, 8}) {
            for (bool debugger : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (localCount ? ", with locals" : "") +
                             (debugger ? ", debugger's interpreter" : ""));
                ResetScripts();
                Scripts(c.scripts, localCount);
                Assembler main;  // return scr_0(arguments...)
                for (size_t i = c.arguments.size(); i-- > 0;)
                    main.PushD(c.arguments[i]), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
                main.Call(USER + 0, int(c.arguments.size())), main.Ret(VM_TYPE_VALUE);
                g_VMDebuggerActive = debugger;
                DynValue r = Run(main);
                g_VMDebuggerActive = false;
                EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_REAL));
                EXPECT_EQ(Real(r), c.expected);
                EXPECT_EQ(g_ArgumentCount, 0);
            }
        }
    }
}

// A script that calls itself without end stops at the depth limit with the
// overflow message, and the interpreter runs normally afterwards.
TEST_F(VMInterpreterTest, CallsPastTheDepthLimitStopWithTheOverflowMessage) {
    for (int32_t localCount : {0, 8}) {
        SCOPED_TRACE(localCount);
        ResetScripts();
        Assembler endless;
        endless.PushI(1), endless.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), endless.Call(USER + 0, 1);
        endless.Ret(VM_TYPE_VALUE);
        Scripts({&endless}, localCount);
        Assembler main;
        main.Call(USER + 0, 0), main.Ret(VM_TYPE_VALUE);
        {
            ErrorCapture capture;
            VM_ClearLastError();
            Run(main);
            EXPECT_TRUE(capture.Raised());
            EXPECT_NE(std::string(VM_LastErrorText()).find("Stack overflow..."), std::string::npos)
                << VM_LastErrorText();
        }
        EXPECT_EQ(g_ArgumentCount, 0);
        EXPECT_EQ(Real(Run(SumLoop(10))), 45.0);
    }
}

TEST_F(VMInterpreterTest, BuiltinsRunByIdWithTheirNameOnTheStackTrace) {
    int32_t id = Builtin("vm_test_record_trace", RecordTrace);
    Assembler a;
    a.PushD(2.0), a.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), a.PushD(5.0), a.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    a.Call(id, 2), a.Ret(VM_TYPE_VALUE);
    DynValue r = Run(a);
    EXPECT_EQ(Real(r), 7.0);
    ASSERT_FALSE(g_traceNames.empty());
    EXPECT_EQ(g_traceNames.front(), "vm_test_record_trace");
    EXPECT_EQ(StackTraceHead, nullptr);

    ErrorCapture capture;
    Assembler bad;
    bad.Call(Code_Function_Count() + 5, 0), bad.Ret(VM_TYPE_VALUE);
    Run(bad);
    EXPECT_TRUE(capture.Raised());
    EXPECT_NE(std::string(VM_LastErrorText()).find("non-existent function"), std::string::npos);
}

TEST_F(VMInterpreterTest, FailingBuiltinIsNamedFirstInTheErrorReport) {
    int32_t id = Builtin("vm_test_failing", FailingBuiltin);
    Assembler a;
    a.Call(id, 0), a.Ret(VM_TYPE_VALUE);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to the game console
            Run(a);
        },
        ::testing::ExitedWithCode(1), "it failed\n#+\n-+\ncalled from - vm_test_failing\n");
}

TEST_F(VMInterpreterTest, WithFramesVisitAsTheCompiledForm) {
    TestWorld world;
    int32_t kind = world.AddObject();
    int32_t lone = world.AddObject();
    CInstance* caller = world.Add(lone);
    CInstance* a1 = world.Add(kind);
    CInstance* a2 = world.Add(kind);
    CInstance* a3 = world.Add(kind);
    int32_t record = Builtin("vm_test_record_self", RecordSelf);

    for (int32_t target : {kind, int32_t(TARGET_ALL), int32_t(TARGET_OTHER), int32_t(TARGET_NOONE), a2->id}) {
        // The compiled form's order for the same target.
        std::vector<int32_t> expected;
        {
            CInstance* self = caller;
            CInstance* other = a1;
            WithLoop loop(self, other, target);
            for (; loop.Running(); loop.Advance()) expected.push_back(self->id);
        }
        Assembler code;
        int32_t body = code.Label(), end = code.Label();
        code.PushInt(target), code.PushEnv(end);
        code.Bind(body);
        code.Call(record, 0), code.Popz(VM_TYPE_VALUE);
        code.Bind(end);
        code.PopEnv(body);
        code.Call(record, 0), code.Popz(VM_TYPE_VALUE);
        g_visited.clear();
        g_others.clear();
        Run(code, caller, a1);
        ASSERT_EQ(g_visited.size(), expected.size() + 1) << target;
        EXPECT_EQ(std::vector<int32_t>(g_visited.begin(), g_visited.end() - 1), expected) << target;
        EXPECT_EQ(g_visited.back(), caller->id) << "self restored after the loop";
        EXPECT_EQ(g_others.back(), a1->id) << "other restored after the loop";
        if (!expected.empty() && target != TARGET_OTHER) {
            EXPECT_EQ(g_others.front(), caller->id);
        }
    }
    (void)a3;

    ErrorCapture capture;
    Assembler global;
    int32_t end = global.Label();
    global.PushInt(TARGET_GLOBAL), global.PushEnv(end), global.Bind(end), global.PopEnv(end);
    Run(global, caller);
    EXPECT_TRUE(capture.Raised());
}

TEST_F(VMInterpreterTest, MalformedProgramsGetRuntimeErrorsNotWildJumps) {
    struct Case {
        const char* what;
        void (*emit)(Assembler&);
        const char* text;
    } cases[] = {
        {"branch past the end", [](Assembler& a) { a.Raw(0xB6000000u | 100); }, "Branch to an invalid position"},
        {"branch into an operand",
         [](Assembler& a) {
             a.PushD(1.0);
             a.Raw(0xB6000000u | 0x7FFFFF);  // one word back: the double's second half
         },
         "Branch to an invalid position"},
        {"unknown opcode", [](Assembler& a) { a.Raw(0x01000000u); }, "Unknown instruction"},
        {"pop of an empty stack", [](Assembler& a) { a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE); }, "Stack underflow"},
        {"missing script", [](Assembler& a) { a.Call(USER + 77, 0); }, "call to non-existent script"},
        {"truncated operand", [](Assembler& a) { a.Raw(0xC0000000u); }, "Malformed byte code"},
        {"popenv without pushenv", [](Assembler& a) { a.Raw(0xBBF00000u); }, "popenv without a with statement"},
        {"array index below 0", [](Assembler& a) { a.PushI(-1), a.Break(0xFFFF); }, "Array index must be +'ve"},
        {"array index too big", [](Assembler& a) { a.PushInt(32000), a.Break(0xFFFF); }, "Array index must be < 32000"},
    };
    for (const Case& c : cases) {
        ErrorCapture capture;
        VM_ClearLastError();
        Assembler a;
        c.emit(a);
        Run(a);
        EXPECT_TRUE(capture.Raised()) << c.what;
        EXPECT_NE(std::string(VM_LastErrorText()).find(c.text), std::string::npos) << c.what << ": " << VM_LastErrorText();
    }
    ErrorCapture capture;
    Assembler ok;
    ok.PushInt(31999), ok.Break(0xFFFF), ok.Popz(VM_TYPE_INT32);
    Run(ok);
    EXPECT_FALSE(capture.Raised());
}

TEST_F(VMInterpreterTest, BreakpointTableKeepsOneEntryPerAddressAndRefusesThe256th) {
    std::vector<uint32_t> words(300, 0x84000001u);
    auto* base = reinterpret_cast<uint8_t*>(words.data());
    VMBreakpoint_Add(base);
    VMBreakpoint_Add(base);
    int used = 0;
    for (const VMBreakpoint& b : g_VMBreakpoints) used += b.address != nullptr;
    EXPECT_EQ(used, 1);
    for (int i = 1; i < 300; ++i) VMBreakpoint_Add(base + 4 * i);
    used = 0;
    for (const VMBreakpoint& b : g_VMBreakpoints) used += b.address != nullptr;
    EXPECT_EQ(used, 255);
    VMBreakpoint_Remove(base + 4 * 299);  // never taken
    VMBreakpoint_Remove(base);
    EXPECT_EQ(g_VMBreakpoints[0].address, nullptr);
    VMBreakpoint_Reset();
}

namespace {
int g_breaks = 0;
std::vector<int32_t> g_breakOffsets;
void CountBreak(VMExecContext* context) {
    ++g_breaks;
    g_breakOffsets.push_back(context->current);
}
}  // namespace

TEST_F(VMInterpreterTest, BreakpointsFireEveryTimeAndLeaveTheCodeUnchanged) {
    Assembler a = SumLoop(3);
    std::unique_ptr<VMBuffer> buffer(a.Build());
    std::vector<uint8_t> pristine(buffer->code, buffer->code + buffer->size);
    // The loop test's first word ("push.l" of local 1) runs four times.
    const int32_t loopTest = 32;
    ASSERT_EQ(buffer->code[loopTest + 3], 0xC1);
    g_VMDebuggerActive = true;
    g_VMPausedLoop = CountBreak;
    g_breaks = 0;
    VMBreakpoint_Add(buffer->code + loopTest);
    VM_SetBreakpoints();
    DynValue r = Value_Undefined();
    VM_ExecBuffer(buffer.get(), "loop", nullptr, nullptr, &r, nullptr, 0, nullptr, nullptr);
    VM_ClearBreakpoints();
    VMBreakpoint_Reset();
    EXPECT_EQ(r.real, 3.0);
    EXPECT_EQ(g_breaks, 4);
    EXPECT_EQ(std::vector<uint8_t>(buffer->code, buffer->code + buffer->size), pristine);
}

namespace {
void MakeText(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetString(result, "ab"); }
void MakeBig(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetInt64(result, 1LL << 40); }
}  // namespace

// The loop shapes the prepare step runs as one handler give what the single
// instructions give when the locals hold something other than reals.
TEST_F(VMInterpreterTest, FusedLocalSequencesFallBackForOtherKinds) {
    int32_t text = Builtin("vm_test_text", MakeText);
    int32_t big = Builtin("vm_test_big", MakeBig);
    struct Case {
        const char* what;
        int32_t make;  // the built-in that fills local 0
        uint32_t op;   // 0x0C or 0x0D, or 0x15 for a comparison (kind 4 "!=")
        uint32_t kind;
        double real;
        const char* string;
    } cases[] = {
        {"string locals join", text, 0x0C, VALUE_STRING, 0, "abab"},
        {"an int64 local stays int64", big, 0x0D, VALUE_INT64, double((1LL << 40) - (1LL << 40)), nullptr},
        {"a string compared with a number", text, 0x15, VALUE_REAL, 1, nullptr},
    };
    for (const Case& c : cases) {
        Assembler a;
        int32_t skip = a.Label();
        a.Call(c.make, 0), a.Pop(TARGET_LOCAL, L0);
        if (c.op == 0x15) {
            // local1 = 0; if (local0 != local0) ... with local1 = 1 when the test holds
            a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L1);
            a.PushLocal(L0), a.PushI(5), a.Set(4, VM_TYPE_VALUE, VM_TYPE_INT32), a.BF(skip);
            a.PushI(1), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L1);
            a.Bind(skip);
            a.PushLocal(L1), a.Ret(VM_TYPE_VALUE);
        } else {
            a.PushLocal(L0), a.PushLocal(L0), a.Binary(c.op, VM_TYPE_VALUE, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L1);
            a.Bind(skip);
            a.PushLocal(L1), a.Ret(VM_TYPE_VALUE);
        }
        ErrorCapture capture;
        DynValue r = Run(a);
        EXPECT_FALSE(capture.Raised()) << c.what << ": " << VM_LastErrorText();
        ASSERT_EQ(Value_Kind(&r), c.kind) << c.what;
        if (c.string) {
            EXPECT_STREQ(r.str->text, c.string) << c.what;
        } else if (c.kind == VALUE_INT64) {
            EXPECT_EQ(double(r.i64), c.real) << c.what;
        } else {
            EXPECT_EQ(r.real, c.real) << c.what;
        }
        Value_Release(&r);
    }

    // A jump into the middle of a sequence runs the rest of it on its own.
    Assembler middle;
    int32_t into = middle.Label(), over = middle.Label();
    middle.PushD(2.0), middle.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), middle.Pop(TARGET_LOCAL, L0);
    middle.PushD(10.0), middle.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);  // stands for the first push.l
    middle.B(into);
    middle.B(over);
    middle.PushLocal(L1);
    middle.Bind(into);
    middle.PushLocal(L0), middle.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_VALUE), middle.Pop(TARGET_LOCAL, L1);
    middle.Bind(over);
    middle.PushLocal(L1), middle.Ret(VM_TYPE_VALUE);
    DynValue r = Run(middle);
    EXPECT_EQ(r.real, 8.0);
}

namespace {

// What a run left: the result and the error it raised, if any.
struct Outcome {
    uint32_t kind;
    double real;
    std::string error;
};

}  // namespace

// A built-in variable (argument0 here) compared with or offset by a
// constant runs as one handler; the single instructions, as the debugging
// loop runs them, are the reference for every kind of argument.
TEST_F(VMInterpreterTest, FusedBuiltinSequencesMatchTheSingleInstructions) {
    int32_t arg0 = BuiltinVariable("argument0");
    ASSERT_GE(arg0, 0);
    auto constant = [](Assembler& a, bool wide, int32_t k) {
        if (wide) a.PushInt(k);
        else a.PushI(int16_t(k));
    };
    std::vector<std::pair<std::string, Assembler>> programs;
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        for (int variant = 0; variant < 4; ++variant) {
            bool wide = variant & 1, ifTrue = variant & 2;
            Assembler a;  // return argument0 <kind> 2 ? 1 : 0 (bt), or the reverse (bf)
            int32_t taken = a.Label();
            a.PushBuiltin(arg0);
            constant(a, wide, 2);
            a.Set(kind, VM_TYPE_VALUE, VM_TYPE_INT32);
            if (ifTrue) a.BT(taken);
            else a.BF(taken);
            a.PushI(0), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Ret(VM_TYPE_VALUE);
            a.Bind(taken);
            a.PushI(1), a.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), a.Ret(VM_TYPE_VALUE);
            programs.emplace_back("compare " + std::to_string(kind) + " variant " + std::to_string(variant), a);
        }
    }
    for (uint32_t op : {0x0Cu, 0x0Du}) {
        for (bool wide : {false, true}) {
            Assembler a;  // return (argument0 ± 70000 or 3) * 2
            a.PushBuiltin(arg0);
            constant(a, wide, wide ? 70000 : 3);
            a.Binary(op, VM_TYPE_VALUE, VM_TYPE_INT32);
            a.PushI(2), a.Binary(0x08, VM_TYPE_VALUE, VM_TYPE_INT32), a.Ret(VM_TYPE_VALUE);
            programs.emplace_back("arithmetic " + std::to_string(op) + (wide ? " wide" : ""), a);
        }
    }
    Assembler lone;  // return argument0 + argument0, each pushed on its own
    lone.PushBuiltin(arg0), lone.PushBuiltin(arg0), lone.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    lone.Ret(VM_TYPE_VALUE);
    programs.emplace_back("lone pushes", lone);
    Assembler identity;  // script 0: return argument0
    identity.PushBuiltin(arg0), identity.Ret(VM_TYPE_VALUE);
    Scripts({&identity});
    Assembler through;  // return script0(argument0) - 1
    through.PushBuiltin(arg0), through.Call(USER + 0, 1);
    through.PushI(1), through.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32), through.Ret(VM_TYPE_VALUE);
    programs.emplace_back("argument returned by a script", through);
    struct Argument {
        const char* what;
        DynValue value;
        bool given;
    } arguments[] = {
        {"below", Value_Real(1.0), true},
        {"equal", Value_Real(2.0), true},
        {"within epsilon", Value_Real(2.0 + 1e-9), true},
        {"above", Value_Real(3.5), true},
        {"int64", Value_Undefined(), true},
        {"string", Value_Undefined(), true},
        {"none", Value_Undefined(), false},
    };
    Value_SetInt64(&arguments[4].value, 5);
    Value_SetString(&arguments[5].value, "ab");
    auto runOnce = [&](const Assembler& program, const Argument& argument, bool plain) {
        g_VMDebuggerActive = plain;
        ErrorCapture capture;
        VM_ClearLastError();
        std::vector<DynValue> args;
        if (argument.given) {
            DynValue copy = Value_Undefined();
            Value_Assign(&copy, &argument.value);
            args.push_back(copy);
        }
        DynValue r = Run(program, nullptr, nullptr, args);
        for (DynValue& a : args) Value_Release(&a);
        Outcome o{Value_Kind(&r), Value_Kind(&r) == VALUE_REAL ? r.real : 0.0,
                  capture.Raised() ? std::string(VM_LastErrorText()) : std::string()};
        Value_Release(&r);
        g_VMDebuggerActive = false;
        return o;
    };
    for (const auto& [name, program] : programs) {
        for (const Argument& argument : arguments) {
            Outcome fused = runOnce(program, argument, false);
            Outcome plain = runOnce(program, argument, true);
            EXPECT_EQ(fused.kind, plain.kind) << name << ", " << argument.what;
            EXPECT_EQ(fused.real, plain.real) << name << ", " << argument.what;
            EXPECT_EQ(fused.error, plain.error) << name << ", " << argument.what;
        }
    }
    // The real cases really are computed (the reference is no empty run).
    EXPECT_EQ(runOnce(programs[programs.size() - 3].second, arguments[3], false).real, (3.5 - 70000) * 2);
    EXPECT_EQ(runOnce(programs[programs.size() - 2].second, arguments[3], false).real, 7.0);
    EXPECT_EQ(runOnce(programs.back().second, arguments[3], false).real, 2.5);
    for (Argument& argument : arguments) Value_Release(&argument.value);
}

// The sequences that a call or a test starts itself decline, when the
// argument they read is no real, as they do when the run loop starts them:
// the first instruction runs alone from the right position and the rest
// follow one by one, with what the debugger's interpreter gives.
TEST_F(VMInterpreterTest, SequencesStartedByCallsAndTestsDeclineAsTheRunLoopsDo) {
    int32_t arg0 = BuiltinVariable("argument0");
    int32_t arg1 = BuiltinVariable("argument1");
    ASSERT_GE(arg1, 0);
    // if (argument0 < 1) return argument1; return scr_0(argument0 - 1, argument1 - 1)
    // The test reads a real; the sequences it and the call start read argument1.
    Assembler countdown;
    int32_t recurse = countdown.Label();
    countdown.PushBuiltin(arg0), countdown.PushI(1), countdown.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32);
    countdown.BF(recurse);
    countdown.PushBuiltin(arg1), countdown.Ret(VM_TYPE_VALUE);
    countdown.Bind(recurse);
    countdown.PushBuiltin(arg1), countdown.PushI(1), countdown.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32);
    countdown.PushBuiltin(arg0), countdown.PushI(1), countdown.Binary(0x0D, VM_TYPE_VALUE, VM_TYPE_INT32);
    countdown.Call(USER + 0, 2), countdown.Ret(VM_TYPE_VALUE);
    Scripts({&countdown}, 0);
    Assembler main;  // return scr_0(argument0, argument1)
    main.PushBuiltin(arg1), main.PushBuiltin(arg0), main.Call(USER + 0, 2), main.Ret(VM_TYPE_VALUE);

    struct Argument {
        const char* what;
        DynValue value;
    } arguments[] = {
        {"real", Value_Real(20.0)},
        {"int64", Value_Undefined()},
        {"string", Value_Undefined()},
        {"undefined", Value_Undefined()},
    };
    Value_SetInt64(&arguments[1].value, 20);
    Value_SetString(&arguments[2].value, "ab");
    auto runOnce = [&](double count, const DynValue& argument, bool debugger) {
        g_VMDebuggerActive = debugger;
        ErrorCapture capture;
        VM_ClearLastError();
        DynValue copy = Value_Undefined();
        Value_Assign(&copy, &argument);
        DynValue r = Run(main, nullptr, nullptr, {Value_Real(count), copy});
        Value_Release(&copy);
        bool number = Value_Kind(&r) == VALUE_REAL || Value_Kind(&r) == VALUE_INT64;
        Outcome o{Value_Kind(&r), number ? Value_GetReal(&r) : 0.0,
                  capture.Raised() ? std::string(VM_LastErrorText()) : std::string()};
        Value_Release(&r);
        g_VMDebuggerActive = false;
        return o;
    };
    for (const Argument& argument : arguments) {
        for (double count : {0.0, 5.0}) {
            SCOPED_TRACE(std::string(argument.what) + (count > 0 ? ", after calls" : ", at once"));
            Outcome chained = runOnce(count, argument.value, false);
            Outcome reference = runOnce(count, argument.value, true);
            EXPECT_EQ(chained.kind, reference.kind);
            EXPECT_EQ(chained.real, reference.real);
            EXPECT_EQ(chained.error, reference.error);
            EXPECT_EQ(g_ArgumentCount, 0);
        }
    }
    // The numbers really are computed by both ways.
    EXPECT_EQ(runOnce(5.0, arguments[0].value, false).real, 15.0);
    EXPECT_EQ(runOnce(5.0, arguments[1].value, false).real, 15.0);
    EXPECT_EQ(runOnce(5.0, arguments[1].value, true).real, 15.0);
    for (Argument& argument : arguments) Value_Release(&argument.value);
}

// Branches that end a fused sequence and lead nowhere are refused as the
// single branch instruction refuses them, in a loop as on the first pass.
TEST_F(VMInterpreterTest, FusedSequencesRefuseBranchesToNoInstruction) {
    int32_t arg0 = BuiltinVariable("argument0");
    struct Case {
        const char* what;
        void (*emit)(Assembler&, int32_t arg0);
    } cases[] = {
        {"local compare, past the end",
         [](Assembler& a, int32_t) { a.PushLocal(L0), a.PushI(5), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.Raw(0xB7000000u | 100); }},
        {"local compare, into an operand",
         [](Assembler& a, int32_t) {
             a.PushLocal(L0), a.PushI(5), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32);
             a.Raw(0xB7000000u | 0x7FFFFD);  // three words back: the operand of the push.l
         }},
        {"local increment, branch past the end",
         [](Assembler& a, int32_t) {
             a.PushLocal(L0), a.PushI(1), a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32), a.Pop(TARGET_LOCAL, L0);
             a.Raw(0xB6000000u | 100);
         }},
        {"argument compare, past the end",
         [](Assembler& a, int32_t arg) { a.PushBuiltin(arg), a.PushI(5), a.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), a.Raw(0xB7000000u | 100); }},
    };
    for (const Case& c : cases) {
        Assembler a;
        a.PushD(1.0), a.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), a.Pop(TARGET_LOCAL, L0);
        c.emit(a, arg0);
        a.PushLocal(L0), a.Ret(VM_TYPE_VALUE);
        ErrorCapture capture;
        VM_ClearLastError();
        DynValue r = Run(a, nullptr, nullptr, {Value_Real(1.0)});
        Value_Release(&r);
        EXPECT_TRUE(capture.Raised()) << c.what;
        EXPECT_NE(std::string(VM_LastErrorText()).find("Branch to an invalid position"), std::string::npos)
            << c.what << ": " << VM_LastErrorText();
    }
}

// A loop made only of fused sequences runs in one handler call; the sum and
// the local's kind are those of the loop run instruction by instruction,
// and a local that stops being a real mid-loop hands over to the single
// instructions.
TEST_F(VMInterpreterTest, ChainedLoopSequencesMatchTheSingleInstructions) {
    int32_t text = Builtin("vm_test_chain_text", MakeText);
    Assembler loop = SumLoop(1000);
    // local0 = 0; local1 = 0; while (local1 < 10) { local1 += 1; if local1 == 5, local0 = "ab" } ...
    Assembler switching;
    int32_t top = switching.Label(), done = switching.Label(), keep = switching.Label();
    switching.PushI(0), switching.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), switching.Pop(TARGET_LOCAL, L0);
    switching.PushI(0), switching.Conv(VM_TYPE_INT32, VM_TYPE_VALUE), switching.Pop(TARGET_LOCAL, L1);
    switching.Bind(top);
    switching.PushLocal(L1), switching.PushI(10), switching.Set(1, VM_TYPE_VALUE, VM_TYPE_INT32), switching.BF(done);
    switching.PushLocal(L1), switching.PushI(5), switching.Set(4, VM_TYPE_VALUE, VM_TYPE_INT32), switching.BT(keep);
    switching.Call(text, 0), switching.Pop(TARGET_LOCAL, L0);
    switching.Bind(keep);
    switching.PushLocal(L0), switching.PushLocal(L0), switching.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE);
    switching.Pop(TARGET_LOCAL, L0);
    switching.PushLocal(L1), switching.PushI(1), switching.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_INT32);
    switching.Pop(TARGET_LOCAL, L1);
    switching.B(top);
    switching.Bind(done);
    switching.PushLocal(L0), switching.Ret(VM_TYPE_VALUE);
    for (const Assembler* program : {&loop, &switching}) {
        DynValue fused = Run(*program);
        g_VMDebuggerActive = true;
        DynValue plain = Run(*program);
        g_VMDebuggerActive = false;
        ASSERT_EQ(Value_Kind(&fused), Value_Kind(&plain));
        if (Value_Kind(&fused) == VALUE_STRING) EXPECT_STREQ(fused.str->text, plain.str->text);
        else EXPECT_EQ(fused.real, plain.real);
        Value_Release(&fused);
        Value_Release(&plain);
    }
}
