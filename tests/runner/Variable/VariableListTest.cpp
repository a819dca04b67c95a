#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Code/ValueArray.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_CRC32.h"
#include "Variable/Variable_List.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"
#include "support/MemoryBuffer.h"
#include "support/Values.h"

namespace {

TEST(CRC32, StringsAndBytes) {
    EXPECT_EQ(CRC32_String("abc"), 0xCADBBE3Du);
    EXPECT_EQ(CRC32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes("abc", 3), 0xCADBBE3Du);
    // The bytes form goes past a NUL that would end a text.
    EXPECT_NE(CRC32_Bytes("a\0c", 3), CRC32_String("a"));
}

TEST(StringWithInt, AppendsAndCutsLongTexts) {
    EXPECT_STREQ(String_WithInt("Creating instance for non-existing object: ", -7),
                 "Creating instance for non-existing object: -7");
    std::string longText(2000, 'a');
    EXPECT_EQ(std::string(String_WithInt(longText.c_str(), 5)).size(), 511u);
}

class VariableListTest : public testing::Test {
protected:
    void TearDown() override { g_VariableMissingIsError = false; }
    CVariableList list;
};

TEST_F(VariableListTest, NamesWithEqualHashAreToldApartByText) {
    // A known pair of texts with the same CRC-32.
    ASSERT_EQ(CRC32_String("plumless"), CRC32_String("buckeroo"));
    VariableListNode* a = CVariableList::NewNode("plumless");
    VariableListNode* b = CVariableList::NewNode("buckeroo");
    a->value = Value_Real(1);
    b->value = Value_Real(2);
    list.Insert(a);
    list.Insert(b);
    EXPECT_EQ(list.Find("plumless"), a);
    EXPECT_EQ(list.Find("buckeroo"), b);
    EXPECT_EQ(list.Find("plumles"), nullptr);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(VariableListTest, RemovingAnyNodeOfABucketKeepsTheOthers) {
    // Ids 1, 65 and 129 share bucket 1.
    for (int removed : {1, 65, 129}) {
        list.Clear();
        for (int id : {1, 65, 129}) {
            DynValue v = Value_Real(id);
            list.SetById(id, ARRAY_INDEX_NONE, &v);
        }
        list.Remove(list.FindById(removed));
        EXPECT_EQ(list.Count(), 2);
        for (int id : {1, 65, 129}) {
            EXPECT_EQ(list.HasId(id), id != removed) << "removed " << removed << ", looking for " << id;
        }
    }
}

TEST_F(VariableListTest, RemoveIgnoresANodeOfAnotherList) {
    CVariableList other;
    DynValue v = Value_Real(3);
    other.SetById(7, ARRAY_INDEX_NONE, &v);
    list.SetById(7, ARRAY_INDEX_NONE, &v);
    list.Remove(other.FindById(7));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(other.Count(), 1);
}

TEST_F(VariableListTest, ReleasedNodesAreReused) {
    VariableListNode* node = CVariableList::NewNode("reused");
    list.Insert(node);
    list.Remove(node);
    VariableListNode* again = CVariableList::NewIdNode(100004);
    EXPECT_EQ(again, node);
    EXPECT_EQ(Value_Kind(&again->key), VALUE_INT32);
    EXPECT_EQ(again->key.i32, 100004);
    EXPECT_EQ(again->hash, 100004u & 63);
    EXPECT_EQ(again->value.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(again->value.real, 0.0);
    list.Insert(again);
}

TEST_F(VariableListTest, IdsAreNotMatchedAgainstOtherKeyKinds) {
    DynValue key = Value_Real(5);
    VariableListNode* node = CVariableList::NewValueNode(&key);
    list.Insert(node);
    EXPECT_EQ(list.FindById(0), nullptr);
    EXPECT_EQ(list.FindById(5), nullptr);
}

TEST_F(VariableListTest, ValueKeysCompareWithinTheEpsilon) {
    DynValue three = Value_Real(3.0);
    DynValue name = MakeString("name");
    DynValue one = Value_Real(1);
    list.Insert(CVariableList::NewValueNodeWith(&three, &one));
    list.Insert(CVariableList::NewValueNode(&name));

    DynValue nearThree = Value_Real(3.0 + 1e-12);
    DynValue four = Value_Real(4.0);
    DynValue sameName = MakeString("name");
    VariableListNode* found = list.FindByKeyValue(&nearThree);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value.real, 1.0);
    EXPECT_EQ(list.FindByKeyValue(&four), nullptr);
    EXPECT_NE(list.FindByKeyValue(&sameName), nullptr);
    // A string key is found by name too: it holds a copy of the text.
    EXPECT_NE(list.Find("name"), nullptr);
    Value_Release(&name);
    Value_Release(&sameName);
}

TEST_F(VariableListTest, MissingIdReadsByTheOption) {
    DynValue out = MakeString("old");
    g_VariableNotFound = true;
    EXPECT_TRUE(list.GetById(100001, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_REAL);
    EXPECT_EQ(out.real, 0.0);
    EXPECT_FALSE(g_VariableNotFound);

    g_VariableMissingIsError = true;
    EXPECT_FALSE(list.GetById(100001, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 12345678.9);
}

TEST_F(VariableListTest, ElementsAreWrittenAndReadById) {
    DynValue v = Value_Real(9);
    list.SetById(100002, 3, &v);
    DynValue out = Value_Undefined();
    EXPECT_TRUE(list.GetById(100002, 3, &out));
    EXPECT_EQ(out.real, 9.0);
    EXPECT_TRUE(list.GetById(100002, 0, &out));
    EXPECT_EQ(list.Count(), 1);
    Value_Release(&out);
}

TEST_F(VariableListTest, CopiesDoNotShareChanges) {
    DynValue text = MakeString("source");
    DynValue element = Value_Real(1);
    list.SetById(100001, ARRAY_INDEX_NONE, &text);
    list.SetById(100002, 0, &element);

    CVariableList copy;
    DynValue stale = Value_Real(5);
    copy.SetById(100009, ARRAY_INDEX_NONE, &stale);
    copy.CopyFrom(list);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_FALSE(copy.HasId(100009));

    DynValue changed = MakeString("copy");
    DynValue two = Value_Real(2);
    copy.SetById(100001, ARRAY_INDEX_NONE, &changed);
    copy.SetById(100002, 0, &two);

    EXPECT_STREQ(Value_GetStringText(&list.FindById(100001)->value), "source");
    EXPECT_STREQ(Value_GetStringText(&copy.FindById(100001)->value), "copy");
    DynValue out = Value_Undefined();
    list.GetById(100002, 0, &out);
    EXPECT_EQ(out.real, 1.0);
    copy.GetById(100002, 0, &out);
    EXPECT_EQ(out.real, 2.0);

    copy.CopyFrom(copy);
    EXPECT_EQ(copy.Count(), 2);
    Value_Release(&text);
    Value_Release(&changed);
}

// ---- saved lists -----------------------------------------------------------

class SavedListTest : public VariableListTest {
protected:
    void SetUp() override {
        m_version = g_BytecodeVersion;
        g_BytecodeVersion = 0;
        m_hp = Code_Variable_AddName("saved_list_hp");
        m_name = Code_Variable_AddName("saved_list_name");
        m_grid = Code_Variable_AddName("saved_list_grid");
    }
    void TearDown() override {
        g_BytecodeVersion = m_version;
        VariableListTest::TearDown();
    }

    void Fill() {
        DynValue hp = Value_Real(42.5);
        DynValue name = MakeString("hero");
        DynValue cell = Value_Real(7);
        list.SetById(m_hp, ARRAY_INDEX_NONE, &hp);
        list.SetById(m_name, ARRAY_INDEX_NONE, &name);
        list.SetById(m_grid, 32001, &cell);
        Value_Release(&name);
    }

    // Bytes of a saved list: count, then (name, real value) pairs.
    static std::vector<uint8_t> Saved(int32_t count, const std::vector<std::pair<std::string, double>>& entries) {
        MemoryBuffer buffer;
        DynValue n = Value_Real(count);
        buffer.Write(buffer_s32, &n);
        for (const auto& [name, value] : entries) {
            buffer.WriteString(name.c_str());
            DynValue kind = Value_Real(VALUE_REAL);
            DynValue real = Value_Real(value);
            buffer.Write(buffer_s32, &kind);
            buffer.Write(buffer_f64, &real);
        }
        return buffer.Bytes();
    }

    int32_t m_version = 0;
    int32_t m_hp = 0;
    int32_t m_name = 0;
    int32_t m_grid = 0;
};

TEST_F(SavedListTest, SavesAndLoadsBack) {
    Fill();
    MemoryBuffer buffer;
    ASSERT_TRUE(list.Save(&buffer));

    CVariableList loaded;
    DynValue stale = Value_Real(1);
    loaded.SetById(m_hp + 100, ARRAY_INDEX_NONE, &stale);
    buffer.Seek(0, 0);
    ErrorCapture errors;
    ASSERT_TRUE(loaded.Load(&buffer));
    EXPECT_FALSE(errors.Raised());

    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_FALSE(loaded.HasId(m_hp + 100));
    DynValue out = Value_Undefined();
    ASSERT_TRUE(loaded.GetById(m_hp, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 42.5);
    ASSERT_TRUE(loaded.GetById(m_name, ARRAY_INDEX_NONE, &out));
    EXPECT_STREQ(Value_GetStringText(&out), "hero");
    ASSERT_TRUE(loaded.GetById(m_grid, 32001, &out));
    EXPECT_EQ(out.real, 7.0);
    // Loaded nodes keep the whole id as their hash.
    EXPECT_EQ(loaded.FindById(m_hp)->hash, uint32_t(m_hp));
    Value_Release(&out);
}

TEST_F(SavedListTest, SaveReportsAFullBuffer) {
    Fill();
    for (int32_t room : {0, 4, 20}) {
        MemoryBuffer buffer;
        buffer.SetRoomLimit(room);
        EXPECT_FALSE(list.Save(&buffer)) << room;
    }
}

TEST_F(SavedListTest, NameKeysAreSavedUnderTheirText) {
    VariableListNode* node = CVariableList::NewNode("saved_list_name");
    node->value = Value_Real(8);
    list.Insert(node);
    MemoryBuffer buffer;
    ASSERT_TRUE(list.Save(&buffer));
    buffer.Seek(0, 0);
    CVariableList loaded;
    ASSERT_TRUE(loaded.Load(&buffer));
    DynValue out = Value_Undefined();
    ASSERT_TRUE(loaded.GetById(m_name, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 8.0);
}

TEST_F(SavedListTest, CountOfZeroOrLessLoadsAnEmptyList) {
    for (int32_t count : {0, -3}) {
        Fill();
        MemoryBuffer buffer(Saved(count, {{"saved_list_hp", 1}}));
        ErrorCapture errors;
        EXPECT_TRUE(list.Load(&buffer));
        EXPECT_FALSE(errors.Raised());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(buffer.GetPosition(), 4) << "count " << count;
    }
}

TEST_F(SavedListTest, UnknownNameIsSkippedWithAWarning) {
    MemoryBuffer buffer(Saved(3, {{"saved_list_hp", 1}, {"saved_list_never_named", 2}, {"saved_list_name", 3}}));
    CapturedConsole console(g_RunnerConsole);
    ErrorCapture errors;
    EXPECT_TRUE(list.Load(&buffer));
    EXPECT_FALSE(errors.Raised());
    EXPECT_EQ(console.text, "WARNING: Load game failed to find variable \"saved_list_never_named\"\n");
    EXPECT_EQ(list.Count(), 2);
    DynValue out = Value_Undefined();
    list.GetById(m_name, ARRAY_INDEX_NONE, &out);
    EXPECT_EQ(out.real, 3.0);
    EXPECT_EQ(Code_Variable_FindName("saved_list_never_named"), -1);
}

TEST_F(SavedListTest, DamagedSaveIsReportedAndNothingPastItIsLoaded) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expectedCount;
    };
    std::vector<uint8_t> truncated = Saved(2, {{"saved_list_hp", 1}, {"saved_list_name", 2}});
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"empty buffer", {}, 0},
        {"count beyond the data", Saved(1000000, {{"saved_list_hp", 1}}), 0},
        {"value cut short", truncated, 1},
    };
    for (const Case& c : cases) {
        Fill();
        MemoryBuffer buffer(c.bytes);
        ErrorCapture errors;
        EXPECT_FALSE(list.Load(&buffer)) << c.what;
        EXPECT_TRUE(errors.Raised()) << c.what;
        EXPECT_EQ(list.Count(), c.expectedCount) << c.what;
    }
}

}  // namespace
