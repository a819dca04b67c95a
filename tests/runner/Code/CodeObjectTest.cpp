#include <gtest/gtest.h>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "support/Values.h"

class CInstance;

namespace {

struct Call {
    int count = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
};
Call g_calls[2];

void Event0(CInstance* self, CInstance* other) { g_calls[0] = {g_calls[0].count + 1, self, other}; }
void Event1(CInstance* self, CInstance* other) { g_calls[1] = {g_calls[1].count + 1, self, other}; }

CompiledCodeEntry g_codeTable[] = {
    {"qvl_Object_oTest_Create_0", reinterpret_cast<void*>(&Event0)},
    {"qvl_Object_oTest_Step_0", reinterpret_cast<void*>(&Event1)},
};

// A compiled game whose link record holds the two entries above.
class CodeObject : public testing::Test {
protected:
    void SetUp() override {
        m_link.codeCount = 2;
        m_link.codeTable = g_codeTable;
        m_savedLink = g_CompiledGameLink;
        m_savedCompiled = g_GameIsCompiled;
        g_CompiledGameLink = &m_link;
        g_GameIsCompiled = true;
        g_calls[0] = g_calls[1] = {};
    }
    void TearDown() override {
        g_CompiledGameLink = m_savedLink;
        g_GameIsCompiled = m_savedCompiled;
        g_CodeExecuteEnabled = true;
    }

    CompiledGameLink m_link{};
    CInstance* const m_self = reinterpret_cast<CInstance*>(0x1000);
    CInstance* const m_other = reinterpret_cast<CInstance*>(0x2000);

private:
    CompiledGameLink* m_savedLink = nullptr;
    bool m_savedCompiled = true;
};

TEST_F(CodeObject, BindsToItsCodeTableEntryAndRunsIt) {
    CCode code(1, true);
    EXPECT_EQ(code.kind, CODE_KIND_FLAGGED);
    EXPECT_EQ(code.active, 1);
    EXPECT_STREQ(code.name, "qvl_Object_oTest_Step_0");
    EXPECT_EQ(code.compiledEntry, &g_codeTable[1]);
    EXPECT_STREQ(code.text, "");
    EXPECT_EQ(code.byteCode, nullptr);

    g_ErrorMark = true;
    DynValue result = Value_Real(8.0);
    EXPECT_TRUE(Code_Execute(m_self, m_other, &code, &result, 0));
    EXPECT_EQ(g_calls[1].count, 1);
    EXPECT_EQ(g_calls[1].self, m_self);
    EXPECT_EQ(g_calls[1].other, m_other);
    EXPECT_EQ(g_calls[0].count, 0);
    EXPECT_FALSE(g_ErrorMark) << "the error mark is cleared before code runs";
    EXPECT_EQ(result.real, 8.0) << "compiled event code leaves the result alone";

    EXPECT_TRUE(Code_Execute_Report(m_other, m_self, &code, &result, 1));
    EXPECT_EQ(g_calls[1].count, 2);
    EXPECT_EQ(g_calls[1].self, m_other);
}

TEST_F(CodeObject, IndicesOutsideTheCodeTableBindNothing) {
    for (int32_t index : {-1, 2, 1000}) {
        CCode code(index, false);
        EXPECT_EQ(code.compiledEntry, nullptr) << index;
        EXPECT_EQ(code.name, nullptr) << index;
        EXPECT_TRUE(Code_Execute(m_self, m_other, &code, nullptr, 0));
    }
    EXPECT_EQ(g_calls[0].count + g_calls[1].count, 0);
}

TEST_F(CodeObject, NothingRunsWhenExecutionIsSwitchedOffOrTheKindIsNotRunnable) {
    CCode code(0, false);
    g_CodeExecuteEnabled = false;
    EXPECT_TRUE(Code_Execute(m_self, m_other, &code, nullptr, 0));
    g_CodeExecuteEnabled = true;
    code.kind = 0;
    EXPECT_TRUE(Code_Execute(m_self, m_other, &code, nullptr, 0));
    EXPECT_EQ(g_calls[0].count, 0);
}

TEST_F(CodeObject, AConstantObjectCopiesItsValueIntoTheResult) {
    CCode code(-1, false);
    code.kind = CODE_KIND_CONSTANT;
    code.value = MakeString("constant");
    DynValue result = MakeString("old");
    EXPECT_TRUE(Code_Execute(m_self, m_other, &code, &result, 0));
    EXPECT_STREQ(Value_GetStringText(&result), "constant");
    EXPECT_EQ(result.str, code.value.str) << "shared, not copied";
    EXPECT_EQ(code.value.str->refCount, 2);
    Value_Release(&result);
}

TEST_F(CodeObject, TheListHoldsObjectsWithAnIndexUntilTheyGo) {
    int32_t before = g_CodeListCount;
    auto* first = new CCode(0, false);
    auto* second = new CCode(1, false);
    auto* none = new CCode(-1, false);
    EXPECT_EQ(g_CodeListCount, before + 2);
    EXPECT_EQ(g_CodeListHead, second);
    EXPECT_EQ(second->next, first);

    delete none;
    EXPECT_EQ(g_CodeListCount, before + 2) << "an object that never joined does not lower the count";
    delete first;
    EXPECT_EQ(g_CodeListCount, before + 1);
    EXPECT_EQ(g_CodeListHead, second);
    EXPECT_NE(second->next, first);
    delete second;
    EXPECT_EQ(g_CodeListCount, before);
}

TEST_F(CodeObject, TheCodeTableStoresNullEntriesForNoIndex) {
    int32_t position = Code_AddEntry(0, false);
    int32_t empty = Code_Add(-1, false);
    int32_t flagged = Code_Add(1, true);
    EXPECT_EQ(empty, position + 1);
    EXPECT_EQ(flagged, position + 2);
    ASSERT_NE(Code_GetByIndex(position), nullptr);
    EXPECT_EQ(Code_GetByIndex(position)->compiledEntry, &g_codeTable[0]);
    EXPECT_EQ(Code_GetByIndex(empty), nullptr);
    EXPECT_EQ(Code_GetByIndex(flagged)->kind, CODE_KIND_FLAGGED);
    EXPECT_EQ(Code_GetByIndex(-1), nullptr);
    EXPECT_EQ(Code_GetByIndex(flagged + 1), nullptr);

    // A game with neither compiled code nor byte code gets null entries.
    g_GameIsCompiled = false;
    EXPECT_EQ(Code_GetByIndex(Code_Add(0, false)), nullptr);

    // Many more entries than the link's code count: the table keeps growing.
    g_GameIsCompiled = true;
    int32_t last = 0;
    for (int i = 0; i < 50; ++i) last = Code_Add(-1, false);
    EXPECT_EQ(last, flagged + 51);
    EXPECT_EQ(Code_GetByIndex(position)->compiledEntry, &g_codeTable[0]) << "entries survive growth";
}

}  // namespace
