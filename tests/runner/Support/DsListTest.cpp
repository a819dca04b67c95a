#include <vector>

#include "Base/Common_Random.h"
#include "runner/Support/DsFixture.h"

namespace {

class DsList : public DsFixture {
protected:
    // The elements shown one by one, "|"-separated.
    static std::string Dump(const CDS_List& list) {
        std::string out;
        for (int32_t i = 0; i < list.Size(); ++i) out += (i ? "|" : "") + Show(list.GetElement(i));
        return out;
    }

    static int32_t NewList() {
        int32_t id = g_DsListTable.Allocate();
        g_DsListTable.objects[id] = new CDS_List();
        return id;
    }
};

TEST_F(DsList, IdTableReusesTheLowestFreeSlot) {
    EXPECT_EQ(NewList(), 0);
    EXPECT_EQ(NewList(), 1);
    EXPECT_EQ(NewList(), 2);
    g_DsListTable.Destroy(1);
    EXPECT_EQ(g_DsListTable.Find(1), nullptr);
    EXPECT_EQ(NewList(), 1);
    for (int32_t id = 0; id < 3; ++id) g_DsListTable.Destroy(id);
    EXPECT_EQ(NewList(), 0);
    EXPECT_EQ(g_DsListTable.count, 3);
    EXPECT_EQ(g_DsListTable.Find(-1), nullptr);
    EXPECT_EQ(g_DsListTable.Find(3), nullptr);
}

TEST_F(DsList, GrowsBySixteenThenByAnEighth) {
    CDS_List list;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 170; ++i) {
        DynValue v = R(i);
        list.Add(&v);
        if (capacities.empty() || capacities.back() != list.m_Capacity) capacities.push_back(list.m_Capacity);
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162, 182}));
    EXPECT_EQ(list.GetElement(169)->real, 169.0);
}

TEST_F(DsList, SetPastTheEndShowsWhatTheStorageHolds) {
    CDS_List fresh;
    DynValue x = S("x");
    fresh.Set(5, &x, nullptr);
    EXPECT_EQ(Dump(fresh), "r:0|r:0|r:0|r:0|r:0|s:x");

    CDS_List cleared;
    for (int i = 0; i < 6; ++i) cleared.Add(&x);
    cleared.Clear();
    DynValue previous = Value_Undefined();
    cleared.Set(5, &x, &previous);
    EXPECT_EQ(Dump(cleared), "k:5|k:5|k:5|k:5|k:5|s:x");
    EXPECT_EQ(Value_Kind(&previous), VALUE_UNDEFINED);

    DynValue y = R(7);
    cleared.Set(5, &y, &previous);
    EXPECT_EQ(Show(&previous), "s:x");
    Value_Release(&previous);
    cleared.Set(-1, &y, nullptr);
    EXPECT_EQ(cleared.Size(), 6);
}

TEST_F(DsList, InsertDeleteAndReplaceKeepPositions) {
    CDS_List list;
    DynValue a = S("a"), b = S("b"), c = S("c");
    list.Insert(0, &a);
    list.Insert(1, &c);  // at count: appends
    list.Insert(1, &b);
    list.Insert(4, &a);  // past count: nothing
    list.Insert(-1, &a);
    EXPECT_EQ(Dump(list), "s:a|s:b|s:c");
    list.Replace(3, &a);
    list.Replace(2, &a);
    list.Delete(0);
    list.Delete(5);
    EXPECT_EQ(Dump(list), "s:b|s:a");
    EXPECT_EQ(Show(&list.m_Elements[2]), "r:0");  // the vacated slot
}

TEST_F(DsList, SortIsStableAscendingAndItsExactReverseDescending) {
    CDS_List list;
    DynValue values[] = {R(2), R(1.000000001), S("a"), R(1)};
    for (DynValue& v : values) list.Add(&v);
    list.Sort(true);
    EXPECT_EQ(Dump(list), "r:1.000000001|r:1|r:2|s:a");
    list.Sort(false);
    EXPECT_EQ(Dump(list), "s:a|r:2|r:1|r:1.000000001");
}

TEST_F(DsList, FindIndexUsesThePrecision) {
    CDS_List list;
    DynValue values[] = {S("1"), R(1)};
    for (DynValue& v : values) list.Add(&v);
    DynValue probe = R(1.000000005);
    EXPECT_EQ(list.FindIndex(&probe), 1);
    DsPrecision = 0;
    EXPECT_EQ(list.FindIndex(&probe), -1);
    CDS_List empty;
    EXPECT_EQ(empty.FindIndex(&probe), -1);
}

TEST_F(DsList, ShuffleDrawsFromTheSharedGenerator) {
    auto shuffled = [&](uint32_t seed) {
        Random_SetSeed(seed);
        CDS_List list;
        for (int i = 0; i < 10; ++i) {
            DynValue v = R(i);
            list.Add(&v);
        }
        list.Shuffle();
        return Dump(list);
    };
    std::string first = shuffled(42);
    EXPECT_EQ(first, shuffled(42));
    EXPECT_NE(first, shuffled(43));

    // Ten elements draw 160 numbers, the next draw is the 161st.
    Random_SetSeed(42);
    for (int i = 0; i < 160; ++i) Random_Next();
    uint32_t expected = Random_Next();
    shuffled(42);
    EXPECT_EQ(Random_Next(), expected);
}

TEST_F(DsList, ClearDestroysMarkedNestedStructures) {
    int32_t mapId = g_DsMapTable.Allocate();
    g_DsMapTable.objects[mapId] = new CDS_Map();
    int32_t inner = NewList();
    int32_t outer = NewList();
    CDS_List* list = g_DsListTable.Find(outer);

    DynValue mapMark = R(mapId), listMark = R(inner), plain = R(mapId), text = S("0");
    mapMark.kind |= VALUE_MARK_MAP;
    listMark.kind |= VALUE_MARK_LIST;
    text.kind |= VALUE_MARK_MAP;  // a mark on a string does not count
    list->Add(&plain);
    list->Add(&text);
    list->Clear();
    EXPECT_NE(g_DsMapTable.Find(mapId), nullptr);

    list->Add(&mapMark);
    list->Add(&listMark);
    DynValue stale = R(99);
    stale.kind |= VALUE_MARK_LIST;
    list->Add(&stale);
    list->Clear();
    EXPECT_EQ(g_DsMapTable.Find(mapId), nullptr);
    EXPECT_EQ(g_DsListTable.Find(inner), nullptr);
    EXPECT_EQ(list->Size(), 0);
    text.kind = VALUE_STRING;
}

// Two lists that own each other, or a list that owns itself, are destroyed
// once each.
TEST_F(DsList, NestingCyclesAreDestroyedOnce) {
    int32_t a = NewList(), b = NewList();
    DynValue markA = R(a), markB = R(b);
    markA.kind |= VALUE_MARK_LIST;
    markB.kind |= VALUE_MARK_LIST;
    g_DsListTable.Find(a)->Add(&markB);
    g_DsListTable.Find(b)->Add(&markA);
    g_DsListTable.Find(a)->Add(&markA);
    g_DsListTable.Find(a)->Clear();
    EXPECT_EQ(g_DsListTable.Find(b), nullptr);
    ASSERT_NE(g_DsListTable.Find(a), nullptr);
    EXPECT_EQ(g_DsListTable.Find(a)->Size(), 0);

    int32_t c = NewList();
    g_DsListTable.Find(a)->Add(&markB);  // b's id was reused by c
    ASSERT_EQ(c, b);
    g_DsListTable.Find(c)->Add(&markA);
    g_DsListTable.Destroy(a);
    EXPECT_EQ(g_DsListTable.Find(a), nullptr);
    EXPECT_EQ(g_DsListTable.Find(c), nullptr);
}

TEST_F(DsList, CopySharesValuesAndReleasesWhatNoLongerFits) {
    CDS_List big, small, copy;
    DynValue s = S("shared");
    for (int i = 0; i < 40; ++i) big.Add(&s);
    small.Add(&s);
    copy.Copy(&big);
    EXPECT_EQ(copy.Size(), 40);
    EXPECT_EQ(s.str->refCount, 1 + 40 + 1 + 40);
    copy.Copy(&small);
    EXPECT_EQ(copy.Size(), 1);
    EXPECT_EQ(copy.m_Capacity, 16);
    EXPECT_EQ(s.str->refCount, 1 + 40 + 1 + 1);
    copy.Copy(nullptr);
    EXPECT_EQ(copy.Size(), 0);
}

}  // namespace
