// Byte code in the container: the variable and function ids written into
// the operands, the opcode rewrite of old byte code, names nothing resolves,
// and a second load that must start again from pristine bytes.
#include <algorithm>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "LoadTestFixture.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Error.h"

namespace {

using namespace container;

void TestBuiltin(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(w >> (8 * i)));
    return bytes;
}

constexpr uint32_t OPERAND_KIND = 0xA0000000;

class LoadByteCodeTest : public LoadTest {
protected:
    // One entry of three instructions with operands: a variable read at
    // the first and third, a function call at the second.
    std::vector<uint8_t> Game(int version, std::vector<VariableDesc> variables, std::vector<FunctionDesc> functions) {
        ContainerWriter writer;
        HeaderDesc header;
        header.bytecodeVersion = uint8_t(version);
        WriteGame(writer, header);
        std::vector<size_t> starts =
            WriteCode(writer, {{"gml_Script_test", Words({0x45050000, OPERAND_KIND, 0x4A050000, 0, 0x45050000, OPERAND_KIND})}},
                      version);
        m_code = starts[0];
        for (VariableDesc& v : variables)
            for (size_t& at : v.occurrences) at += m_code;
        for (FunctionDesc& f : functions)
            for (size_t& at : f.occurrences) at += m_code;
        WriteVariables(writer, {4, 2, 0}, variables, version);
        WriteFunctions(writer, functions, {{"gml_Script_test", {"a", "b"}}}, version);
        return writer.Build();
    }
    // Operand word n of the loaded byte code.
    uint32_t Operand(int n) const {
        const uint8_t* data = Runner_GameData();
        size_t code = 0;
        for (size_t at = IFF_Form::FIRST_CHUNK;; at += 8 + IFF_ReadU32(data + at + 4))
            if (IFF_ReadU32(data + at) == IFF_TAG_CODE) {
                code = at + 8;
                break;
            }
        return IFF_ReadU32(data + code + m_code + 8 * size_t(n) + 4);
    }

    size_t m_code = 0;
};

TEST_F(LoadByteCodeTest, VariableAndFunctionIdsAreWrittenIntoTheOperands) {
    Code_Function_Add("test_builtin", TestBuiltin, 0, false);
    int32_t function = -1;
    ASSERT_TRUE(Code_Function_Find("test_builtin", &function));
    std::vector<uint8_t> bytes = Game(15, {{"score", VARIABLE_KIND_GLOBAL, 3, {0, 16}}}, {{"test_builtin", {8}}});

    ASSERT_TRUE(Load(bytes)) << Log();
    uint32_t id = uint32_t(VARIABLE_ID_USER_BASE + 3);
    EXPECT_EQ(Operand(0), OPERAND_KIND | id);
    EXPECT_EQ(Operand(2), OPERAND_KIND | id);
    EXPECT_EQ(Operand(1), uint32_t(function));
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_test", VARIABLE_KIND_LOCAL, VARIABLE_ID_USER_BASE + 1), "b");

    // A restart walks the same bytes again: it must begin from pristine
    // ones, or the patched ids would be followed as chain links.
    GetResolution();
    ASSERT_TRUE(LoadGameData()) << Log();
    EXPECT_EQ(Operand(0), OPERAND_KIND | id);
    EXPECT_EQ(Operand(2), OPERAND_KIND | id);
    EXPECT_EQ(Operand(1), uint32_t(function));
}

TEST_F(LoadByteCodeTest, FreeingTheDataEmptiesTheCodeTableAndItsStringList) {
    ASSERT_TRUE(Load(Game(15, {}, {}))) << Log();
    ASSERT_EQ(g_VMCodeTableCount, 1);
    EXPECT_STREQ(VM_CodeTable_Name(0), "gml_Script_test");
    EXPECT_NE(g_VMStringText, nullptr);
    // Both name texts of the data: a debugger asking for the game's
    // structure after the data went would read freed memory.
    Runner_FreeGameData();
    EXPECT_EQ(g_VMCodeTableCount, 0);
    EXPECT_EQ(g_VMStringText, nullptr);
}

TEST_F(LoadByteCodeTest, OldByteCodeIsRenumberedAndItsVariablesFoundByName) {
    std::vector<uint8_t> bytes = Game(14, {{"old_style_variable", 0, 0, {0, 16}}}, {});
    ASSERT_TRUE(Load(bytes)) << Log();
    int32_t id = Code_Variable_FindName("old_style_variable");
    ASSERT_GE(id, VARIABLE_ID_USER_BASE);
    // Below version 15 the chain takes 29 bits; the id still fills 28.
    EXPECT_EQ(Operand(0), OPERAND_KIND | uint32_t(id));
    EXPECT_EQ(Operand(2), OPERAND_KIND | uint32_t(id));

    // Old opcode 5 becomes 9 and 10 becomes 14; the operand flag stays.
    const uint8_t* data = Runner_GameData();
    size_t code = ChunkData(std::vector<uint8_t>(data, data + Runner_GameDataSize()), IFF_TAG_CODE);
    EXPECT_EQ(IFF_ReadU32(data + code + m_code), 0x49050000u);
    EXPECT_EQ(IFF_ReadU32(data + code + m_code + 8), 0x4E050000u);
}

TEST(VMRemapOpcodes, ComparisonsFoldIntoOneOpcodeWithTheirKind) {
    // An old comparison (opcode 18) with a 4-byte operand, a plain opcode 1,
    // and an instruction cut off by the end.
    std::vector<uint8_t> code = Words({0x52010000, 0xDEADBEEF, 0x01000000, 0x5F000000});
    code.resize(code.size() + 2);
    VM_RemapOpcodes(code.data(), code.size());
    EXPECT_EQ(IFF_ReadU32(code.data()), 0x55010200u);
    EXPECT_EQ(IFF_ReadU32(code.data() + 4), 0xDEADBEEFu);
    EXPECT_EQ(IFF_ReadU32(code.data() + 8), 0x05000000u);
}

struct UnresolvedCase {
    const char* name;
    bool returnGame;
    bool variable;
};

class LoadUnresolvedTest : public LoadByteCodeTest, public testing::WithParamInterface<UnresolvedCase> {
protected:
    // The fatal error would silence later error messages and the ended game
    // would end the next one.
    void TearDown() override {
        g_FatalErrorShown = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        LoadByteCodeTest::TearDown();
    }
};

TEST_P(LoadUnresolvedTest, ANameNothingResolvesEndsTheLoad) {
    const UnresolvedCase& c = GetParam();
    std::vector<VariableDesc> variables;
    std::vector<FunctionDesc> functions;
    if (c.variable)
        variables.push_back({"no_such_builtin", 0, VARIABLE_KIND_BUILTIN, {0}});
    else
        functions.push_back({"no_such_function", {8}});
    std::vector<uint8_t> bytes = Game(15, variables, functions);
    g_ReturnGameOnError = c.returnGame;
    g_FatalErrorShown = false;
    Run_NewRoom = ROOM_CHANGE_NONE;
    bool loaded = Load(bytes);
    g_ReturnGameOnError = false;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(s_exitCode, c.returnGame ? -1 : 1);
    EXPECT_EQ(Run_NewRoom, c.returnGame ? ROOM_CHANGE_END_GAME : ROOM_CHANGE_QUIT);
}

INSTANTIATE_TEST_SUITE_P(Names, LoadUnresolvedTest,
                         testing::Values(UnresolvedCase{"Variable", false, true},
                                         UnresolvedCase{"VariableReturningGame", true, true},
                                         UnresolvedCase{"Function", false, false},
                                         UnresolvedCase{"FunctionReturningGame", true, false}),
                         [](const testing::TestParamInfo<UnresolvedCase>& info) { return std::string(info.param.name); });

}  // namespace
