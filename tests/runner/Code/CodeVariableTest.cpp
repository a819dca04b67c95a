#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Code/Code_Variable.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

class CodeVariableTest : public testing::Test {
protected:
    void SetUp() override {
        Variable_BuiltIn_Init();
        m_version = g_BytecodeVersion;
    }
    void TearDown() override { g_BytecodeVersion = m_version; }

    int32_t m_version = 0;
};

TEST_F(CodeVariableTest, BuiltInNamesGiveTheirIds) {
    EXPECT_EQ(Code_Variable_Find("x"), 0);
    EXPECT_EQ(Code_Variable_Find("speed"), Variable_BuiltIn_Find("speed"));
    EXPECT_EQ(Code_Variable_FindName("x"), -1);
}

TEST_F(CodeVariableTest, NewNamesGetStableUserIds) {
    int32_t first = Code_Variable_Find("code_variable_first");
    EXPECT_GE(first, VARIABLE_ID_USER_BASE);
    EXPECT_EQ(Code_Variable_FindName("code_variable_not_yet"), -1);
    EXPECT_EQ(Code_Variable_Find("code_variable_second"), first + 1);
    EXPECT_EQ(Code_Variable_Find("code_variable_first"), first);
    EXPECT_EQ(Code_Variable_AddName("code_variable_second"), first + 1);
    EXPECT_EQ(Code_Variable_FindName("code_variable_second"), first + 1);
    // Names are case-sensitive: "X" is a user variable.
    int32_t upper = Code_Variable_Find("X");
    EXPECT_GE(upper, VARIABLE_ID_USER_BASE);
    EXPECT_EQ(Code_Variable_FindName("X"), upper);
    // Many names later the first keeps its id.
    int32_t many = Code_Variable_Find("code_variable_many_0");
    for (int i = 1; i < 300; ++i) Code_Variable_Find(("code_variable_many_" + std::to_string(i)).c_str());
    EXPECT_EQ(Code_Variable_Find("code_variable_many_299"), many + 299);
    EXPECT_EQ(Code_Variable_Find("code_variable_first"), first);
}

TEST_F(CodeVariableTest, VariNamesAreRecordedByKind) {
    ASSERT_TRUE(Code_Variable_Init(5, 3, 0));
    EXPECT_EQ(Code_Variable_SetName("speed", VARIABLE_KIND_BUILTIN, -6), Variable_BuiltIn_Find("speed"));
    EXPECT_EQ(Code_Variable_SetName("no_such_builtin", VARIABLE_KIND_BUILTIN, -6), -1);
    EXPECT_EQ(Code_Variable_SetName("vari_score", VARIABLE_KIND_GLOBAL, 4), 100004);
    EXPECT_EQ(Code_Variable_SetName("vari_hp", VARIABLE_KIND_INSTANCE, 2), 100002);
    EXPECT_EQ(Code_Variable_SetName("vari_local", VARIABLE_KIND_LOCAL, 7), 100007);
    // Indexes outside the arrays store nothing.
    EXPECT_EQ(Code_Variable_SetName("vari_far", VARIABLE_KIND_GLOBAL, 5), -1);
    EXPECT_EQ(Code_Variable_SetName("vari_far", VARIABLE_KIND_INSTANCE, -1), -1);

    EXPECT_EQ(Code_Variable_FindGlobalName("vari_score"), 4);
    EXPECT_EQ(Code_Variable_FindInstanceName("vari_hp"), 2);
    EXPECT_EQ(Code_Variable_FindGlobalName("vari_hp"), -1);
    EXPECT_EQ(Code_Variable_FindInstanceName("vari_local"), -1);
    EXPECT_EQ(Code_Variable_FindGlobalName("vari_far"), -1);

    // A later name at the same index replaces the first.
    EXPECT_EQ(Code_Variable_SetName("vari_hp2", VARIABLE_KIND_INSTANCE, 2), 100002);
    EXPECT_EQ(Code_Variable_FindInstanceName("vari_hp"), -1);
    EXPECT_EQ(Code_Variable_FindInstanceName("vari_hp2"), 2);

    // Shrinking drops the names beyond the new length.
    ASSERT_TRUE(Code_Variable_Init(4, 3, 0));
    EXPECT_EQ(Code_Variable_FindGlobalName("vari_score"), -1);
}

TEST_F(CodeVariableTest, InitRefusesImpossibleCounts) {
    ASSERT_TRUE(Code_Variable_Init(2, 2, 0));
    Code_Variable_SetName("vari_kept", VARIABLE_KIND_GLOBAL, 1);
    for (auto [globals, instances] : {std::pair{-1, 2}, std::pair{2, -5}, std::pair{CODE_VARIABLE_NAME_LIMIT, 2},
                                      std::pair{2, 0x7FFFFFFF}}) {
        EXPECT_FALSE(Code_Variable_Init(globals, instances, 0)) << globals << " " << instances;
    }
    EXPECT_EQ(Code_Variable_FindGlobalName("vari_kept"), 1);
}

TEST_F(CodeVariableTest, NamesByIdFollowTheByteCodeVersion) {
    ASSERT_TRUE(Code_Variable_Init(3, 2, 0));
    Code_Variable_SetName("by_id_global", VARIABLE_KIND_GLOBAL, 1);
    Code_Variable_SetName("by_id_instance", VARIABLE_KIND_INSTANCE, 1);
    int32_t single = Code_Variable_Find("by_id_single");

    g_BytecodeVersion = 15;
    const struct {
        int32_t kind;
        int32_t id;
        const char* name;
    } cases[] = {
        {VARIABLE_KIND_GLOBAL, 100001, "by_id_global"},
        {VARIABLE_KIND_GLOBAL, 100003, "<unknown variable>"},
        {VARIABLE_KIND_GLOBAL, 100000, "<unknown variable>"},  // an empty entry
        {VARIABLE_KIND_INSTANCE, 100001, "by_id_instance"},
        {-9, 100001, "by_id_instance"},
        {-11, 100001, "by_id_instance"},
        {100001, 100001, "by_id_instance"},
        {VARIABLE_KIND_INSTANCE, 100002, "<unknown variable>"},
        {-3, 100001, "<unknown variable>"},
        {VARIABLE_KIND_LOCAL, 100001, "<unknown variable>"},
        {VARIABLE_KIND_INSTANCE, 0, "x"},
        {VARIABLE_KIND_GLOBAL, 9, "speed"},
        {VARIABLE_KIND_GLOBAL, -2, "<unknown built-in variable>"},
    };
    for (const auto& c : cases) EXPECT_STREQ(Code_Variable_GetName("gml_Script_none", c.kind, c.id), c.name) << c.kind << " " << c.id;

    g_BytecodeVersion = 14;
    EXPECT_STREQ(Code_Variable_GetName(nullptr, VARIABLE_KIND_GLOBAL, single), "by_id_single");
    EXPECT_STREQ(Code_Variable_GetName(nullptr, -3, single), "by_id_single");
    EXPECT_STREQ(Code_Variable_GetName(nullptr, VARIABLE_KIND_INSTANCE, 199999), "<unknown variable>");
}

TEST_F(CodeVariableTest, SlotNamesOfTheGlobalInstanceAreGlobalNames) {
    ASSERT_TRUE(Code_Variable_Init(2, 2, 0));
    Code_Variable_SetName("slot_name_a", VARIABLE_KIND_GLOBAL, 0);
    Code_Variable_SetName("slot_name_a", VARIABLE_KIND_INSTANCE, 1);

    ZqObjectBase* previous = GlobalInstance;
    bool layer = g_ObjectLayerEnabled;
    g_ObjectLayerEnabled = false;
    ZqObjectBase* global = ZqObjectBase_Allocate(2, VALUE_UNDEFINED, true);
    ZqObjectBase* other = ZqObjectBase_Allocate(2, VALUE_UNDEFINED, true);
    GlobalInstance = global;

    EXPECT_EQ(Code_Variable_FindSlotByName(global, "slot_name_a"), 0);
    EXPECT_EQ(Code_Variable_FindSlotByName(other, "slot_name_a"), 1);
    EXPECT_EQ(Code_Variable_FindSlotByName(global, "slot_name_none"), -1);
    g_ObjectLayerEnabled = true;
    EXPECT_EQ(Code_Variable_FindSlotByName(global, "slot_name_a"), 1);

    g_ObjectLayerEnabled = layer;
    GlobalInstance = previous;
    ZqObjectBase_Free(global);
    ZqObjectBase_Free(other);
}

// ---- local names -----------------------------------------------------------

class LocalNamesTest : public CodeVariableTest {
protected:
    // A FORM holding texts; each text's offset is where it starts.
    uint32_t Text(const char* text) {
        uint32_t offset = uint32_t(form.size());
        form.insert(form.end(), text, text + std::strlen(text) + 1);
        return offset;
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) block.push_back(uint8_t(v >> (8 * i)));
    }
    bool Load() { return Code_LoadLocalNames(block.data(), block.size(), form.data(), form.size()); }

    void SetUp() override {
        CodeVariableTest::SetUp();
        g_BytecodeVersion = 15;
        form.assign(8, 0);  // offset 0 names nothing
        uint32_t script = Text("gml_Script_walk");
        uint32_t a = Text("step");
        uint32_t b = Text("distance");
        uint32_t other = Text("gml_Object_o_Step_0");
        U32(2);
        U32(2), U32(script);
        U32(0), U32(a);
        U32(1), U32(b);
        U32(1), U32(other);
        U32(0), U32(0);
    }

    std::vector<uint8_t> form;
    std::vector<uint8_t> block;
};

TEST_F(LocalNamesTest, LocalNamesAreFoundByCodeName) {
    ASSERT_TRUE(Load());
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_walk", VARIABLE_KIND_LOCAL, 100000), "step");
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_walk", -12, 100001), "distance");
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_walk", VARIABLE_KIND_LOCAL, 100002), "<unknown variable>");
    // A local without a name, and code names without an entry.
    EXPECT_STREQ(Code_Variable_GetName("gml_Object_o_Step_0", VARIABLE_KIND_LOCAL, 100000), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_run", VARIABLE_KIND_LOCAL, 100000), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_GetName(nullptr, VARIABLE_KIND_LOCAL, 100000), "<unknown variable>");

    // The debugger walks the table entry by entry.
    ASSERT_EQ(Code_LocalNameEntries(), 2);
    EXPECT_STREQ(Code_LocalNameCode(0), "gml_Script_walk");
    ASSERT_EQ(Code_LocalNameCount(0), 2);
    EXPECT_STREQ(Code_LocalName(0, 1), "distance");
    EXPECT_EQ(Code_LocalName(1, 0), nullptr) << "a local without a name";
    EXPECT_EQ(Code_LocalName(0, 2), nullptr);
    EXPECT_EQ(Code_LocalNameCode(2), nullptr);
}

TEST_F(LocalNamesTest, DamagedBlocksKeepThePreviousTable) {
    ASSERT_TRUE(Load());
    const std::vector<uint8_t> good = block;
    struct Case {
        const char* what;
        size_t at;      // byte of the block to replace, or SIZE_MAX to cut the block there
        uint32_t value;
    };
    const Case cases[] = {
        {"entry count too large", 0, 3},
        {"local count too large", 4, 0x40000000},
        {"code name outside the FORM", 8, 4096},
        {"local name outside the FORM", 16, 0xFFFFFFFF},
        {"block cut inside an entry", SIZE_MAX, 30},
    };
    for (const Case& c : cases) {
        block = good;
        if (c.at == SIZE_MAX) {
            block.resize(c.value);
        } else {
            for (int i = 0; i < 4; ++i) block[c.at + i] = uint8_t(c.value >> (8 * i));
        }
        EXPECT_FALSE(Load()) << c.what;
        EXPECT_STREQ(Code_Variable_GetName("gml_Script_walk", VARIABLE_KIND_LOCAL, 100001), "distance") << c.what;
    }

    // A name running to the end of the FORM without its NUL.
    block = good;
    form.pop_back();
    EXPECT_FALSE(Load());
    EXPECT_FALSE(Code_LoadLocalNames(nullptr, 0, form.data(), form.size()));
}

TEST_F(LocalNamesTest, ANewTableReplacesTheOld) {
    ASSERT_TRUE(Load());
    block.clear();
    U32(1);
    U32(1), U32(Text("gml_Script_jump"));
    U32(0), U32(Text("height"));
    ASSERT_TRUE(Load());
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_jump", VARIABLE_KIND_LOCAL, 100000), "height");
    EXPECT_STREQ(Code_Variable_GetName("gml_Script_walk", VARIABLE_KIND_LOCAL, 100000), "<unknown variable>");
}

}  // namespace
