#include <gtest/gtest.h>

#include <string>

#include "IO/LoadSaveFOpen_Async.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_DS_Runner.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

namespace {

constexpr const char* MISSING = "Data structure with index does not exist.";

class DsRunnerTest : public testing::Test {
protected:
    // Ids that no structure has are part of what these tests check.
    void SetUp() override { Ds_DestroyAll(); }
    void TearDown() override { Ds_DestroyAll(); }

    // The error lines reported since the last call.
    int Errors(const char* message) {
        int count = 0;
        for (size_t at = errors.text.find(message); at != std::string::npos; at = errors.text.find(message, at + 1))
            ++count;
        errors.text.clear();
        return count;
    }

    static CDS_MapElement* Find(int32_t mapId, const char* key) {
        DynValue k = MakeString(key);
        CDS_MapElement* e = DsMap_Find(mapId)->Find(&k);
        Value_Release(&k);
        return e;
    }

    CapturedConsole errors{g_GameConsole};
};

}  // namespace

TEST_F(DsRunnerTest, MapFillersStoreTheirKindsAndKeepExistingKeys) {
    int32_t id = DsMap_CreateNew();
    DsMap_AddReal(id, "r", 1.5);
    DsMap_AddReal(id, "r", 2.5);
    DsMap_AddInt(id, "i", -3);
    DsMap_AddInt64(id, "big", int64_t(1) << 40);
    DsMap_AddString(id, "s", "text");
    EXPECT_EQ(Errors(MISSING), 0);

    EXPECT_EQ(Find(id, "r")->value.real, 1.5) << "the first value stays";
    EXPECT_EQ(Find(id, "i")->value.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(Find(id, "i")->value.real, -3.0);
    EXPECT_EQ(Find(id, "big")->value.kind, uint32_t(VALUE_INT64));
    EXPECT_EQ(Find(id, "big")->value.i64, int64_t(1) << 40);
    EXPECT_STREQ(Find(id, "s")->value.str->text, "text");
    EXPECT_EQ(DsMap_Find(id)->Size(), 4);

    EXPECT_FALSE(DsMap_ReplaceReal(id, "new", 4.0));
    EXPECT_TRUE(DsMap_ReplaceReal(id, "r", 9.0));
    EXPECT_EQ(Find(id, "r")->value.real, 9.0);
    EXPECT_TRUE(DsMap_ReplaceString(id, "new", "now a text"));
    EXPECT_STREQ(Find(id, "new")->value.str->text, "now a text");

    DsMap_ClearById(id);
    EXPECT_EQ(DsMap_Find(id)->Size(), 0);
}

TEST_F(DsRunnerTest, MissingMapsReportThroughTheBuiltIns) {
    DsMap_AddReal(5, "k", 1);
    DsMap_AddString(5, "k", "v");
    DsMap_ClearById(-1);
    EXPECT_FALSE(DsMap_ReplaceReal(5, "k", 1));
    DsList_ClearById(3);
    DsList_AddInt64(3, 7);
    EXPECT_EQ(Errors(MISSING), 6);

    // The direct adds are for maps the caller made; a missing one adds nothing.
    EXPECT_FALSE(DsMap_AddRealDirect(5, "k", 1));
    EXPECT_FALSE(DsMap_AddStringDirect(5, "k", "v"));
    EXPECT_EQ(Errors(MISSING), 0);
}

TEST_F(DsRunnerTest, DirectAddsTellWhetherThePairWasAdded) {
    int32_t id = DsMap_CreateNew();
    EXPECT_TRUE(DsMap_AddRealDirect(id, "a", 1));
    EXPECT_FALSE(DsMap_AddRealDirect(id, "a", 2));
    EXPECT_TRUE(DsMap_AddStringDirect(id, "b", "x"));
    EXPECT_FALSE(DsMap_AddStringDirect(id, "b", "y"));
    EXPECT_EQ(Find(id, "a")->value.real, 1.0);
    EXPECT_STREQ(Find(id, "b")->value.str->text, "x");
}

TEST_F(DsRunnerTest, NestedListsAndMapsAreMarkedAndOwned) {
    int32_t map = DsMap_CreateNew();
    int32_t list = DsList_CreateNew();
    DsMap_AddList(map, "items", list);
    EXPECT_EQ(Find(map, "items")->value.kind, uint32_t(VALUE_REAL | VALUE_MARK_LIST));

    DsMap_AddList(map, "ghost", 99);
    EXPECT_EQ(Errors("Invalid list index for value"), 1);
    EXPECT_EQ(Find(map, "ghost"), nullptr);

    int32_t inner = DsMap_CreateNew();
    DsList_AddMap(list, inner);
    CDS_List* l = g_DsListTable.Find(list);
    ASSERT_EQ(l->Size(), 1);
    EXPECT_EQ(l->GetElement(0)->kind, uint32_t(VALUE_REAL | VALUE_MARK_MAP));
    EXPECT_EQ(l->GetElement(0)->real, double(inner));

    DsList_AddInt64(list, 12);
    EXPECT_EQ(l->GetElement(1)->kind, uint32_t(VALUE_INT64));

    DsList_AddMap(77, inner);
    EXPECT_EQ(Errors(MISSING), 1) << "one report, and nothing marked";

    // The outer map owns the list, which owns the inner map.
    DsMap_ClearById(map);
    EXPECT_EQ(g_DsListTable.Find(list), nullptr);
    EXPECT_EQ(DsMap_Find(inner), nullptr);
}

TEST_F(DsRunnerTest, IdsAndTables) {
    EXPECT_EQ(DsStack_CreateNew(), 0);
    EXPECT_EQ(DsStack_CreateNew(), 1);
    EXPECT_EQ(DsGrid_CreateNew(3, 2), 0);
    int32_t count = -1;
    CDS_Stack** stacks = DsStack_GetTable(&count);
    EXPECT_EQ(count, 2);
    EXPECT_NE(stacks[1], nullptr);
    g_DsStackTable.Destroy(0);
    stacks = DsStack_GetTable(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stacks[0], nullptr);
    EXPECT_EQ(DsStack_CreateNew(), 0) << "the lowest free id";

    CDS_Grid** grids = DsGrid_GetTable(&count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(grids[0]->m_Width, 3);
    EXPECT_EQ(grids[0]->m_Height, 2);
    DsQueue_GetTable(&count);
    EXPECT_EQ(count, 0);
    DsPriority_GetTable(&count);
    EXPECT_EQ(count, 0);

    int32_t map = DsMap_CreateNew();
    int32_t reserved = DsMap_AllocId();
    EXPECT_EQ(reserved, map + 1);
    EXPECT_EQ(DsMap_Find(reserved), nullptr) << "the caller stores its map there";
    g_DsMapTable.objects[reserved] = new CDS_Map();
    EXPECT_EQ(DsList_AllocId(), 0);
}

TEST_F(DsRunnerTest, FinishedResultsQueueInOrderAndFreeTheirMaps) {
    ASSERT_EQ(g_pHttpHead, nullptr);
    int32_t first = DsMap_CreateNew();
    int32_t second = DsMap_CreateNew();
    int32_t counter = g_HttpRequestCount;
    HTTP_REQ_CONTEXT* a = CreateAsyncEventWithDsMap(first, 69);
    HTTP_REQ_CONTEXT* b = CreateAsyncEventWithDsMap(second, 75);
    EXPECT_EQ(g_pHttpHead, a);
    EXPECT_EQ(a->m_pNext, b);
    EXPECT_EQ(a->m_status, ASYNC_STATUS_COMPLETE);
    EXPECT_EQ(b->m_id, counter + 1);
    EXPECT_NE(DsMap_Find(a->m_headerMapId), nullptr);

    for (HTTP_REQ_CONTEXT* r : {a, b}) {
        int32_t mapId = -1;
        int event = r->m_process(r, r->m_userData, &mapId);
        EXPECT_EQ(mapId, r == a ? first : second);
        EXPECT_EQ(event, r == a ? 69 : 75);
        r->m_cleanup(r);
        EXPECT_EQ(DsMap_Find(mapId), nullptr);
        EXPECT_EQ(r->m_userData, nullptr);
    }
    g_pHttpHead = nullptr;
    int32_t headerMap = a->m_headerMapId;
    delete a;
    delete b;
    EXPECT_EQ(DsMap_Find(headerMap), nullptr);
}
