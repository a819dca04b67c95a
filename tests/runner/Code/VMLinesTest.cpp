// The disassembly's line format, line tables with "#line" directives, and
// single-stepping by source line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Code/VM_Handlers.h"
#include "Code/VM_Lines.h"
#include "Main/Main_Exit.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "runner/Code/VMFixture.h"
#include "support/CapturedConsole.h"

using namespace vmasm;

namespace {

std::unique_ptr<VMBuffer> LineTable(std::initializer_list<VMLineEntry> entries) {
    std::vector<VMLineEntry> list(entries);
    return std::make_unique<VMBuffer>(reinterpret_cast<const uint8_t*>(list.data()), int32_t(8 * list.size()), 0);
}

std::string Disassembled(const Assembler& a, int32_t offset = 0) {
    std::vector<uint8_t> bytes = a.Bytes();
    CapturedConsole console(g_RunnerConsole);
    VM_DisassembleOne("code", bytes.data(), int32_t(bytes.size()), offset, g_RunnerConsole);
    return console.text;
}

std::vector<std::string> g_strings;
const char* TestString(uint32_t index) { return index < g_strings.size() ? g_strings[index].c_str() : nullptr; }

void Nothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

// The columns: offset, bytes from column 11, the name from 36, the operand
// from 46.
std::string Line(int32_t offset, const std::string& hex, const std::string& mnemonic, const std::string& operand) {
    char head[16];
    std::snprintf(head, sizeof head, "%08x : ", unsigned(offset));
    std::string line = head + hex;
    line.resize(std::max<size_t>(line.size(), 36), ' ');
    line += mnemonic;
    line.resize(std::max<size_t>(line.size(), 46), ' ');
    return line + operand + "\n";
}

}  // namespace

class VMLinesTest : public VMFixture {};

TEST_F(VMLinesTest, DisassemblyLinesHaveTheirColumns) {
    int32_t builtin = Builtin("vm_lines_builtin", Nothing);
    g_strings = {"zero", "one"};
    auto savedStrings = g_VMStringText;
    g_VMStringText = TestString;

    struct Case {
        const char* what;
        void (*emit)(Assembler&);
        int32_t offset;
        const char* hex;
        const char* mnemonic;
        const char* operand;
    } cases[] = {
        {"a double operand", [](Assembler& a) { a.PushD(1.5); }, 0, "000000c0000000000000f83f", "push.d", "1.500000"},
        {"a branch back",
         [](Assembler& a) {
             for (int i = 0; i < 8; ++i) a.Raw(0x84000000u);
             a.Raw(0xB67FFFFEu);
         },
         0x20, "feff7fb6", "b", "0x00000018"},
        {"two types and no operand", [](Assembler& a) { a.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_DOUBLE); }, 0, "0000500c",
         "add.d.v", ""},
        {"a script call", [](Assembler& a) { a.Call(USER + 5, 0); }, 0, "000002d9a5860100", "call.i", "100005"},
        {"a string", [](Assembler& a) { a.PushS(1); }, 0, "000006c001000000", "push.s", "\"one\""},
        {"an immediate", [](Assembler& a) { a.PushE(-3); }, 0, "fdff0fc0", "push.e", "-3"},
        {"a boolean", [](Assembler& a) { a.PushB(true); }, 0, "000004c001000000", "push.b", "true"},
        {"an unnamed variable reference",
         [](Assembler& a) { a.Op(0xC0, VM_TYPE_VALUE), a.Operand(uint32_t(USER)); }, 0, "000005c0a0860100", "push.v",
         "$unknown$"},
        {"a with-block", [](Assembler& a) { a.Raw(0xBA000003u); }, 0, "030000ba", "pushenv", "0x0000000c"},
        {"an unknown byte", [](Assembler& a) { a.Raw(0x01000000u); }, 0, "00000001", "unknown.d.d", ""},
    };
    for (const Case& c : cases) {
        Assembler a;
        c.emit(a);
        EXPECT_EQ(Disassembled(a, c.offset), Line(c.offset, c.hex, c.mnemonic, c.operand)) << c.what;
    }
    Assembler call;
    call.Call(builtin, 2);
    EXPECT_EQ(Disassembled(call).substr(36), "call.i    vm_lines_builtin\n");
    g_VMStringText = savedStrings;

    // A whole code object: one line per instruction, operands skipped.
    Assembler program;
    program.PushD(2.0), program.PushI(1), program.Ret(VM_TYPE_DOUBLE);
    std::unique_ptr<VMBuffer> buffer(program.Build());
    CapturedConsole console(g_RunnerConsole);
    VM_Disassemble("code", buffer.get(), g_RunnerConsole);
    EXPECT_EQ(std::count(console.text.begin(), console.text.end(), '\n'), 3);
    EXPECT_NE(console.text.find("00000010 : 0000009c"), std::string::npos) << console.text;
}

TEST_F(VMLinesTest, LineEntriesCoverTheCodeUpToTheNextOne) {
    auto table = LineTable({{0, 0}, {8, 5}, {20, 9}});
    struct Case {
        int32_t offset;
        int32_t entry;  // −1: none
    } cases[] = {{0, 0}, {4, 0}, {8, 1}, {19, 1}, {20, 2}, {400, 2}};
    for (const Case& c : cases) {
        const VMLineEntry* e = Code_FindLineEntry(table.get(), c.offset);
        ASSERT_NE(e, nullptr) << c.offset;
        EXPECT_EQ(e - reinterpret_cast<const VMLineEntry*>(table->code), c.entry) << c.offset;
    }
    auto late = LineTable({{4, 0}});
    EXPECT_EQ(Code_FindLineEntry(late.get(), 0), nullptr);
    EXPECT_EQ(Code_FindLineEntry(nullptr, 0), nullptr);
}

TEST_F(VMLinesTest, SourceLinesAreCountedFromTheStartOrTheLastDirective) {
    struct Case {
        const char* source;
        int32_t position;
        int32_t line;
        const char* text;
        const char* name;  // the directive's, when one applies
    } cases[] = {
        {"a\nb\nc", 4, 3, "c", nullptr},
        {"a\nb\nc", 0, 1, "a", nullptr},
        {"a\r\nbb\r\nc", 4, 2, "bb", nullptr},
        {"a\nb\nc", 99, 3, "c", nullptr},  // past the end: the last character
        {"x\n#line foo 10\nfirst\nsecond", 16, 10, "first", "foo"},
        {"x\n#line foo 10\nfirst\nsecond", 22, 11, "second", "foo"},
        {"\xC3\xA9t\xC3\xA9\nnext", 4, 2, "next", nullptr},  // positions count characters for the text
    };
    for (const Case& c : cases) {
        VMLineEntry entry{0, c.position};
        char* name = nullptr;
        if (std::string(c.source).find('\xC3') == std::string::npos)
            EXPECT_EQ(Code_LineNumberForOffset(&entry, c.source, &name), c.line) << c.source << " @" << c.position;
        EXPECT_STREQ(Code_GetSourceLineText(&entry, c.source), c.text) << c.source << " @" << c.position;
        if (c.name) {
            EXPECT_STREQ(name, c.name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
        if (name) MemoryManager_Free(name);
    }
    EXPECT_EQ(Code_LineNumberForOffset(nullptr, "a", nullptr), -1);
    EXPECT_STREQ(Code_GetSourceLineText(nullptr, "a"), "<unknown source line>");
}

namespace {

struct Stop {
    std::string name;
    int32_t line;
    bool operator==(const Stop&) const = default;
};
std::vector<Stop> g_stops;

void RecordStop(VMExecContext* context) {
    g_stops.push_back({context->Name() ? context->Name() : "",
                       Code_LineNumberForOffset(Code_FindLineEntry(context->LineTable(), context->current),
                                                context->Source(), nullptr)});
}

// Starts a step of the mode in the first argument from the caller's
// position, as the debugger does when the game is paused there.
void StartStep(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    VMExecContext* c = g_VMCurrentContext;
    g_VMStepMode = int32_t(args[0].real);
    g_VMStepSource = c->Source();
    g_VMStepDepth = c->depth;
    g_VMStepLine = Code_LineNumberForOffset(Code_FindLineEntry(c->LineTable(), c->current), c->Source(), nullptr);
}

}  // namespace

TEST_F(VMLinesTest, SteppingStopsByModeAndLeavesTheCodeAlone) {
    int32_t step = Builtin("vm_lines_start_step", StartStep);
    const char* mainSource = "m1\nm2\nm3";
    const char* scriptSource = "s1\ns2";
    struct Case {
        const char* what;
        int32_t mode;
        bool fromScript;  // the step starts inside the called script
        Stop stop;
    } cases[] = {
        {"into: the called script's first line", 0, false, {"scr_0", 1}},
        {"over: the caller's next line", 1, false, {"main", 2}},
        {"out: back in the caller", 2, true, {"main", 2}},
        {"into, inside the script: its next line", 0, true, {"scr_0", 2}},
    };
    for (const Case& c : cases) {
        // scr_0: line 1 [start the step], line 2 return 0
        Assembler script;
        if (c.fromScript) {
            script.PushD(c.mode), script.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), script.Call(step, 1), script.Popz(VM_TYPE_VALUE);
        }
        script.PushI(1), script.Popz(VM_TYPE_INT32);
        int32_t scriptLine2 = script.Position();
        script.PushD(0.0), script.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), script.Ret(VM_TYPE_VALUE);
        Scripts({&script});
        VM_CodeTable_SetLines(0, LineTable({{0, 0}, {scriptLine2, 3}}).release());
        Script_Get(0)->GetCode()->text = scriptSource;

        // main: line 1 [start the step] call scr_0, line 2 drop its result, line 3 return
        Assembler main;
        if (!c.fromScript) {
            main.PushD(c.mode), main.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), main.Call(step, 1), main.Popz(VM_TYPE_VALUE);
        }
        main.Call(USER + 0, 0);
        int32_t line2 = main.Position();
        main.Popz(VM_TYPE_VALUE);
        int32_t line3 = main.Position();
        main.PushI(4), main.Ret(VM_TYPE_INT32);
        std::unique_ptr<VMBuffer> code(main.Build());
        std::vector<uint8_t> pristine(code->code, code->code + code->size);
        auto lines = LineTable({{0, 0}, {line2, 3}, {line3, 6}});

        g_VMDebuggerActive = true;
        g_VMPausedLoop = RecordStop;
        g_stops.clear();
        DynValue result = Value_Undefined();
        VM_ExecBuffer(code.get(), "main", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr, lines.get(),
                      mainSource);
        ASSERT_EQ(g_stops.size(), 1u) << c.what;
        EXPECT_EQ(g_stops[0].name, c.stop.name) << c.what;
        EXPECT_EQ(g_stops[0].line, c.stop.line) << c.what;
        EXPECT_EQ(g_VMStepMode, -1) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(code->code, code->code + code->size), pristine) << c.what;
        EXPECT_EQ(VM_Read<int32_t>(reinterpret_cast<const uint8_t*>(&result)), 4) << c.what << ": the run went on";
        Script_FreeAll();
        VM_CodeTable_Reset();
    }
}

namespace {
int g_exitCode = 0;
}  // namespace

// An error in byte code names the failing line and the line of every call
// it is inside, innermost first.
TEST_F(VMLinesTest, ErrorReportsNameTheLinesOfTheByteCode) {
    // scr_0: line 1 push, line 2 a malformed "pop"
    Assembler script;
    script.PushI(1), script.Popz(VM_TYPE_INT32);
    const int32_t failing = script.Position();
    script.Op(0x45, VM_TYPE_INT64), script.PushI(0), script.Ret(VM_TYPE_INT32);
    Scripts({&script});
    VM_CodeTable_SetLines(0, LineTable({{0, 0}, {failing, 3}}).release());
    Script_Get(0)->GetCode()->text = "s1\ns2";

    // main: line 1 nothing, line 2 the call
    Assembler main;
    main.PushI(1), main.Popz(VM_TYPE_INT32);
    const int32_t call = main.Position();
    main.Call(USER + 0, 0), main.Ret(VM_TYPE_VALUE);
    std::unique_ptr<VMBuffer> code(main.Build());
    auto lines = LineTable({{0, 0}, {call, 3}});

    CapturedConsole console(g_GameConsole);
    Runner_SetExitHandler([](int code) { g_exitCode = code; });
    DynValue result = Value_Undefined();
    VM_ExecBuffer(code.get(), "main", nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr, lines.get(),
                  "m1\nm2");
    Runner_SetExitHandler(nullptr);
    Value_Release(&result);
    g_FatalErrorShown = false;
    g_ErrorOccurred = false;
    Run_NewRoom = ROOM_CHANGE_NONE;

    EXPECT_EQ(g_exitCode, -1);
    const size_t inner = console.text.find("called from - scr_0 (line 2)\n");
    const size_t outer = console.text.find("called from - main (line 2)\n");
    EXPECT_NE(inner, std::string::npos) << console.text;
    EXPECT_NE(outer, std::string::npos) << console.text;
    EXPECT_LT(inner, outer) << "innermost first";
}
