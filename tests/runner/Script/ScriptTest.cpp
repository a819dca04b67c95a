#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Script/Script_Class.h"
#include "Script/Script_Find.h"
#include "Script/Script_Main.h"
#include "support/Values.h"

class CInstance;

namespace {

// A FORM container built field by field: strings as a 4-byte length and the
// NUL-terminated text (offsets name the text), SCPT records and the chunk.
class FormBuilder {
public:
    FormBuilder() { Word(0x4D524F46); }  // "FORM", so no offset of interest is 0

    uint32_t Word(uint32_t w) {
        uint32_t at = Size();
        for (int i = 0; i < 4; ++i) m_bytes.push_back(uint8_t(w >> (8 * i)));
        return at;
    }
    uint32_t String(const char* text) {
        Word(uint32_t(std::strlen(text)));
        uint32_t at = Size();
        m_bytes.insert(m_bytes.end(), text, text + std::strlen(text) + 1);
        return at;
    }
    uint32_t Record(uint32_t nameOffset, uint32_t code) {
        uint32_t at = Word(nameOffset);
        Word(code);
        return at;
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    uint32_t Size() const { return uint32_t(m_bytes.size()); }

private:
    std::vector<uint8_t> m_bytes;
};

// The SCPT chunk data: the count, then the record offsets.
std::vector<uint8_t> Chunk(const std::vector<uint32_t>& recordOffsets) {
    std::vector<uint8_t> chunk;
    auto word = [&chunk](uint32_t w) {
        for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(w >> (8 * i)));
    };
    word(uint32_t(recordOffsets.size()));
    for (uint32_t offset : recordOffsets) word(offset);
    return chunk;
}

// The compiled game of the test: two scripts and one object event.
int g_eventRuns = 0;
CInstance* g_eventSelf = nullptr;

DynValue* ScrMove(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    Value_SetReal(result, argc > 0 ? Value_GetReal(args[0]) * 2.0 : -1.0);
    return result;
}
DynValue* ScrHit(CInstance*, CInstance*, DynValue* result, int, DynValue**) {
    Value_SetReal(result, 99.0);
    return result;
}
void PlayerStep(CInstance* self, CInstance*) {
    ++g_eventRuns;
    g_eventSelf = self;
}
void TestBuiltin(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

CompiledCodeEntry g_codeTable[] = {
    {"qvl_Script_scr_move", reinterpret_cast<void*>(&ScrMove)},
    {"qvl_Object_oPlayer_Step_0", reinterpret_cast<void*>(&PlayerStep)},
    {"qvl_Script_scr_hit", reinterpret_cast<void*>(&ScrHit)},
};

class ScriptFixture : public testing::Test {
protected:
    void SetUp() override {
        m_savedLink = g_CompiledGameLink;
        m_savedCompiled = g_GameIsCompiled;
        m_savedByteCode = g_GameHasByteCode;
        m_savedVersion = g_BytecodeVersion;
        // Game data older than the variable name lists: a variable it does
        // not name is no reason to stop.
        g_BytecodeVersion = 0;
        m_link.codeCount = 3;
        m_link.codeTable = g_codeTable;
        g_CompiledGameLink = &m_link;
        g_GameIsCompiled = true;
        g_GameHasByteCode = false;
    }
    void TearDown() override {
        Script_FreeAll();
        g_CompiledGameLink = m_savedLink;
        g_GameIsCompiled = m_savedCompiled;
        g_GameHasByteCode = m_savedByteCode;
        g_BytecodeVersion = m_savedVersion;
    }

    // Scripts scr_move (code 0), an empty slot and scr_hit (code 2).
    bool LoadGameScripts() {
        uint32_t move = m_form.Record(m_form.String("scr_move"), 0);
        uint32_t hit = m_form.Record(m_form.String("scr_hit"), 2);
        return Load(Chunk({move, 0, hit}));
    }
    // The chunk as read from the container, less `cut` bytes at its end.
    bool Load(const std::vector<uint8_t>& chunk, size_t cut = 0) {
        auto& form = m_form.Bytes();
        return Script_Load(chunk.data(), chunk.size() - cut, form.data(), form.size());
    }

    FormBuilder m_form;
    CompiledGameLink m_link{};

private:
    CompiledGameLink* m_savedLink = nullptr;
    bool m_savedCompiled = true;
    bool m_savedByteCode = false;
    int32_t m_savedVersion = 0;
};

using ScriptTable = ScriptFixture;
using CompiledLink = ScriptFixture;

TEST_F(ScriptTable, LoadsSlotsFromTheChunkAndLeavesEmptyOnesEmpty) {
    ASSERT_TRUE(LoadGameScripts());
    EXPECT_EQ(Script_Count(), 3);
    ASSERT_NE(Script_Get(0), nullptr);
    EXPECT_STREQ(Script_Get(0)->GetName(), "scr_move");
    EXPECT_EQ(Script_Get(0)->GetCodeIndex(), 0);
    EXPECT_EQ(Script_Get(1), nullptr);
    EXPECT_FALSE(Script_Exists(1));
    EXPECT_STREQ(Script_GetName(1), "<undefined>");
    EXPECT_STREQ(Script_GetName(2), "scr_hit");
    EXPECT_EQ(Script_Get(3), nullptr);
    EXPECT_EQ(Script_Get(-1), nullptr);
    EXPECT_STREQ(Script_GetName(3), "<undefined>");

    EXPECT_EQ(Script_Find("scr_hit"), 2);
    EXPECT_EQ(Script_Find("scr_move"), 0);
    EXPECT_EQ(Script_Find("scr_mov"), -1);
    EXPECT_EQ(Script_Find(nullptr), -1);

    Script_FreeAll();
    EXPECT_EQ(Script_Count(), 0);
    EXPECT_EQ(Script_Find("scr_hit"), -1);
}

TEST_F(ScriptTable, OfTwoScriptsWithOneNameTheLaterIsFound) {
    uint32_t name = m_form.String("scr_twice");
    ASSERT_TRUE(Load(Chunk({m_form.Record(name, 0), m_form.Record(name, 2)})));
    EXPECT_EQ(Script_Find("scr_twice"), 1);
}

TEST_F(ScriptTable, CompiledScriptsFindTheirCodeTableEntryAndHaveNoCodeObject) {
    ASSERT_TRUE(LoadGameScripts());
    CScript* hit = Script_Get(2);
    ASSERT_TRUE(hit->Prepare());
    EXPECT_EQ(hit->GetCompiledEntry(), &g_codeTable[2]);
    EXPECT_EQ(hit->GetCode(), nullptr);
    EXPECT_STREQ(hit->GetText(), "") << "a script in code mode has no source text";

    DynValue result = Value_Undefined();
    reinterpret_cast<CompiledScriptFunction>(hit->GetCompiledEntry()->function)(nullptr, nullptr, &result, 0, nullptr);
    EXPECT_EQ(result.real, 99.0);
}

TEST_F(ScriptTable, AScriptWhoseIndexIsOutsideTheCodeTableCannotRun) {
    ASSERT_TRUE(Load(Chunk({m_form.Record(m_form.String("scr_lost"), 3)})));
    EXPECT_FALSE(Script_Get(0)->Prepare());
    EXPECT_EQ(Script_Get(0)->GetCompiledEntry(), nullptr);
}

TEST_F(ScriptTable, ByteCodeScriptsGetACodeObjectThatReloadingFrees) {
    g_GameIsCompiled = false;
    g_GameHasByteCode = true;
    uint32_t record = m_form.Record(m_form.String("scr_bytes"), 1);
    ASSERT_TRUE(Load(Chunk({record})));
    CScript* script = Script_Get(0);
    ASSERT_TRUE(script->Prepare());
    ASSERT_NE(script->GetCode(), nullptr);
    EXPECT_EQ(script->GetCode()->index, 1);
    ASSERT_TRUE(script->Prepare()) << "preparing again replaces the code object";

    // Reading a record again frees the old code object (the sanitizer build
    // sees a leak otherwise).
    auto& bytes = m_form.Bytes();
    ASSERT_TRUE(script->LoadFromChunk(bytes.data(), bytes.size(), record));
    EXPECT_EQ(script->GetCode(), nullptr);
}

TEST_F(ScriptTable, TextModeScriptsKeepACopyOfTheirSourceAndCannotBePrepared) {
    g_GameIsCompiled = false;
    uint32_t text = m_form.String("return argument0 + 1;");
    ASSERT_TRUE(Load(Chunk({m_form.Record(m_form.String("scr_text"), text)})));
    m_form.Bytes()[text] = 'X';  // the script holds its own copy
    EXPECT_STREQ(Script_Get(0)->GetText(), "return argument0 + 1;");
    EXPECT_EQ(Script_Get(0)->GetCodeIndex(), -1);
    EXPECT_FALSE(Script_Get(0)->Prepare());
}

TEST_F(ScriptTable, CorruptChunksLoadNothing) {
    uint32_t good = m_form.Record(m_form.String("scr_ok"), 0);
    uint32_t farName = m_form.Record(0x7FFFFFF0u, 0);
    // The record names the text that follows it, the last of the data,
    // which then loses its terminator.
    uint32_t unterminatedName = m_form.Record(m_form.Size() + 8 + 4, 0);
    ASSERT_EQ(m_form.String("scr_last"), unterminatedName + 12);
    m_form.Bytes().pop_back();
    uint32_t noRecordRoom = m_form.Size() - 4;

    struct Case {
        const char* what;
        std::vector<uint32_t> offsets;
        size_t cut;
    } cases[] = {
        {"count beyond the chunk", {good, good}, 4},
        {"no count at all", {}, 4},
        {"record running past the end", {good, noRecordRoom}, 0},
        {"record offset far away", {0xFFFFFFF0u}, 0},
        {"name offset past the end", {farName}, 0},
        {"name without terminator", {unterminatedName}, 0},
    };
    ASSERT_TRUE(Load(Chunk({good})));
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(Chunk(c.offsets), c.cut)) << c.what;
        EXPECT_EQ(Script_Count(), 0) << c.what;
        EXPECT_EQ(Script_Find("scr_ok"), -1) << c.what;
    }
}

TEST_F(CompiledLink, LoadsAndResolvesItsReferences) {
    ASSERT_TRUE(LoadGameScripts());
    Code_Function_Add("r02c_link_builtin", &TestBuiltin, 0, false);
    int32_t builtinId = -1;
    ASSERT_TRUE(Code_Function_Find("r02c_link_builtin", &builtinId));

    CompiledVariableRef x{"x", -7}, speed{"r02c_link_speed", -7}, speedAgain{"r02c_link_speed", -7};
    CompiledVariableRef* variables[] = {&x, &speed, &speedAgain, nullptr};
    CompiledFunctionRef hit{"scr_hit", -7}, builtin{"r02c_link_builtin", -7}, unknown{"r02c_no_such_function", -7};
    CompiledFunctionRef* functions[] = {&hit, &builtin, &unknown, nullptr};
    m_link.variableRefs = variables;
    m_link.functionRefs = functions;

    Code_Link_Resolve(&m_link);

    EXPECT_EQ(x.id, Code_Variable_Find("x"));
    EXPECT_GE(speed.id, VARIABLE_ID_USER_BASE);
    EXPECT_EQ(speedAgain.id, speed.id);
    EXPECT_EQ(hit.id, FUNCTION_ID_SCRIPT_BASE + 2);
    EXPECT_EQ(builtin.id, builtinId);
    EXPECT_EQ(unknown.id, -1);

    // Scripts find their compiled entries; the event runs through a code object.
    for (int32_t i : {0, 2}) ASSERT_TRUE(Script_Get(i)->Prepare()) << i;
    DynValue argument = Value_Real(21.0);
    DynValue* args[] = {&argument};
    DynValue result = Value_Undefined();
    reinterpret_cast<CompiledScriptFunction>(Script_Get(0)->GetCompiledEntry()->function)(nullptr, nullptr, &result, 1,
                                                                                          args);
    EXPECT_EQ(result.real, 42.0);

    g_eventRuns = 0;
    CInstance* self = reinterpret_cast<CInstance*>(0x40);
    CCode* step = Code_GetByIndex(Code_Add(1, false));
    ASSERT_NE(step, nullptr);
    EXPECT_STREQ(step->name, "qvl_Object_oPlayer_Step_0");
    EXPECT_TRUE(Code_Execute(self, self, step, &result, 0));
    EXPECT_EQ(g_eventRuns, 1);
    EXPECT_EQ(g_eventSelf, self);
}

}  // namespace
