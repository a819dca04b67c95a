#include <cstdio>
#include <vector>

#include "Variable/Variable_CRC32.h"
#include "runner/Support/DsFixture.h"

namespace {

class DsMap : public DsFixture {
protected:
    // Keys in iteration order, "|"-separated.
    static std::string Keys(const CDS_Map& map) {
        std::string out;
        for (CDS_MapElement* e = map.FindFirst(); e; e = map.Next(e)) out += (out.empty() ? "" : "|") + Show(&e->key);
        return out;
    }

    std::string Find(const CDS_Map& map, DynValue key) {
        CDS_MapElement* e = map.Find(&key);
        return e ? Show(&e->value) : "null";
    }
};

TEST_F(DsMap, KeyHashByKind) {
    DynValue one = R(1), text = S("abc"), undefined = Value_Undefined();
    double d = 1.0;
    EXPECT_EQ(DsMap_KeyHash(&one), CRC32_Bytes(&d, 8));
    EXPECT_EQ(DsMap_KeyHash(&text), CRC32_String("abc"));
    EXPECT_EQ(DsMap_KeyHash(&undefined), 0u);
    DynValue i32 = MakeInt32(1), i64 = MakeInt64(1), b = MakeBool(1);
    EXPECT_EQ(DsMap_KeyHash(&i32), DsMap_KeyHash(&one));
    EXPECT_EQ(DsMap_KeyHash(&i64), DsMap_KeyHash(&one));
    EXPECT_EQ(DsMap_KeyHash(&b), DsMap_KeyHash(&one));
    DynValue textOne = S("1");
    EXPECT_NE(DsMap_KeyHash(&textOne), DsMap_KeyHash(&one));
    // The complement of the published CRC-32 of "123456789" (0xCBF43926).
    DynValue check = S("123456789");
    EXPECT_EQ(DsMap_KeyHash(&check), ~0xCBF43926u);
}

TEST_F(DsMap, AddKeepsTheFirstValueAndKeysCompareByValue) {
    CDS_Map map;
    DynValue x = S("x"), one = R(1), two = R(2), a = S("a");
    EXPECT_TRUE(map.Add(&x, &one));
    EXPECT_FALSE(map.Add(&x, &two));
    EXPECT_EQ(map.Size(), 1);
    EXPECT_EQ(Find(map, x), "r:1");

    EXPECT_TRUE(map.Add(&one, &a));
    EXPECT_EQ(Find(map, MakeBool(1)), "s:a");
    EXPECT_EQ(Find(map, S("1")), "null");
    // Equal within the precision but hashed apart: a different key.
    EXPECT_EQ(Find(map, R(1.000000005)), "null");
    EXPECT_TRUE(map.Exists(&one));
}

// Two texts with the same CRC share a bucket and a full hash: each keeps
// its own value through every keyed operation.
TEST_F(DsMap, HashCollisionsNeverReachAnotherKey) {
    DynValue first = S("k97872"), second = S("k15860000");
    ASSERT_EQ(DsMap_KeyHash(&first), DsMap_KeyHash(&second));
    CDS_Map map;
    DynValue one = R(1), two = R(2), three = R(3);
    map.Add(&first, &one);
    map.Set(&second, &two, nullptr);
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(Find(map, first), "r:1");
    EXPECT_EQ(Find(map, second), "r:2");
    EXPECT_TRUE(map.Replace(&second, &three));
    EXPECT_EQ(Find(map, first), "r:1");
    EXPECT_TRUE(map.Delete(&second));
    EXPECT_EQ(Find(map, first), "r:1");
    EXPECT_FALSE(map.Delete(&second));
    EXPECT_EQ(map.Size(), 1);
}

TEST_F(DsMap, SetHandsOutThePreviousOrTheNewValue) {
    CDS_Map map;
    DynValue key = S("k"), one = R(1), two = S("two"), previous = Value_Undefined();
    map.Set(&key, &one, &previous);
    EXPECT_EQ(Show(&previous), "r:1");
    map.Set(&key, &two, &previous);
    EXPECT_EQ(Show(&previous), "r:1");
    EXPECT_EQ(Find(map, key), "s:two");
    EXPECT_FALSE(map.Replace(&one, &one));  // added
    EXPECT_EQ(map.Size(), 2);
    Value_Release(&previous);
}

TEST_F(DsMap, IterationRunsByBucketThenInsertionOrder) {
    // Keys 0..n as reals land in buckets by their CRC; the walk must visit
    // buckets in ascending order and, inside one, the order of insertion.
    CDS_Map map;
    for (int i = 0; i < 3000; ++i) {
        DynValue k = R(i);
        map.Add(&k, &k);
    }
    uint32_t lastBucket = 0;
    double lastInBucket = -1;
    int seen = 0;
    for (CDS_MapElement* e = map.FindFirst(); e; e = map.Next(e), ++seen) {
        uint32_t bucket = e->hash & 0xFFF;
        ASSERT_GE(bucket, lastBucket);
        if (bucket == lastBucket) {
            ASSERT_GT(e->key.real, lastInBucket);
        }
        lastBucket = bucket;
        lastInBucket = e->key.real;
    }
    EXPECT_EQ(seen, 3000);

    // Previous walks the same order backwards, from FindLast.
    int back = 0;
    for (CDS_MapElement* e = map.FindLast(); e; e = map.Previous(e)) ++back;
    EXPECT_EQ(back, 3000);
}

TEST_F(DsMap, FindNextAndPreviousAtTheEnds) {
    CDS_Map map;
    EXPECT_EQ(map.FindFirst(), nullptr);
    EXPECT_EQ(map.FindLast(), nullptr);
    DynValue a = S("a"), b = S("b"), c = S("c"), v = R(0);
    for (DynValue* k : {&a, &b, &c}) map.Add(k, &v);
    std::string forward;
    for (CDS_MapElement* e = map.FindFirst(); e; e = map.FindNext(&e->key)) forward += Text(&e->key);
    std::string backward;
    for (CDS_MapElement* e = map.FindLast(); e; e = map.FindPrevious(&e->key)) backward += Text(&e->key);
    EXPECT_EQ(forward.size(), 3u);
    EXPECT_EQ(std::string(backward.rbegin(), backward.rend()), forward);
    DynValue missing = S("zz");
    EXPECT_EQ(map.FindNext(&missing), nullptr);
    EXPECT_EQ(map.FindPrevious(&missing), nullptr);
}

// A numeric key finds its neighbours through any key equal within the
// precision, the first such key in iteration order.
TEST_F(DsMap, FindNextComparesNumericKeysWithinThePrecision) {
    CDS_Map map;
    DynValue one = R(1), two = R(2), v = R(0);
    map.Add(&one, &v);
    map.Add(&two, &v);
    DynValue near = R(1.000000005);
    CDS_MapElement* afterOne = map.FindNext(&one);
    EXPECT_EQ(map.FindNext(&near), afterOne);
    EXPECT_EQ(map.FindPrevious(&near), map.FindPrevious(&one));
}

TEST_F(DsMap, DuplicateKeysFromInsertFindTheFirst) {
    CDS_Map map;
    DynValue a = S("a"), one = R(1), two = R(2);
    map.Insert(&a, &one);
    map.Insert(&a, &two);
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(Find(map, a), "r:1");
    EXPECT_EQ(map.FindNext(&a), map.FindLast());
    map.Delete(&a);
    EXPECT_EQ(Find(map, a), "r:2");
}

TEST_F(DsMap, SmallBucketCountsKeepOrderAndFindEverything) {
    for (int32_t buckets : {1, 3, 16, 0, -5}) {
        CDS_Map map(buckets);
        for (int i = 0; i < 200; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "key%d", i);
            EXPECT_TRUE(map.AddEntry(name, i, nullptr));
        }
        EXPECT_EQ(map.Size(), 200);
        for (int i = 0; i < 200; i += 7) {
            char name[16];
            std::snprintf(name, sizeof name, "key%d", i);
            DynValue expected = R(i);
            EXPECT_EQ(Find(map, S(name)), Show(&expected)) << buckets;
        }
        int walked = 0;
        for (CDS_MapElement* e = map.FindFirst(); e; e = map.Next(e)) ++walked;
        EXPECT_EQ(walked, 200);
    }
}

TEST_F(DsMap, DeleteKeepsNestedStructuresClearDestroysThem) {
    int32_t listId = g_DsListTable.Allocate();
    g_DsListTable.objects[listId] = new CDS_List();
    int32_t mapId = g_DsMapTable.Allocate();
    g_DsMapTable.objects[mapId] = new CDS_Map();
    CDS_Map* map = g_DsMapTable.Find(mapId);
    DynValue key = S("list"), nested = R(listId);
    nested.kind = VALUE_MARK_LIST;
    map->Add(&key, &nested);
    map->Delete(&key);
    EXPECT_NE(g_DsListTable.Find(listId), nullptr);
    map->Add(&key, &nested);
    // The map owning itself is left alone while it clears.
    DynValue self = R(mapId), selfKey = S("self");
    self.kind = VALUE_MARK_MAP;
    map->Add(&selfKey, &self);
    map->Clear();
    EXPECT_EQ(g_DsListTable.Find(listId), nullptr);
    EXPECT_EQ(g_DsMapTable.Find(mapId), map);
    EXPECT_TRUE(map->Empty());
}

TEST_F(DsMap, CopyRepeatsOrderAndSharesValues) {
    CDS_Map source, target;
    DynValue shared = S("shared"), old = S("old");
    for (int i = 0; i < 50; ++i) {
        DynValue k = R(i);
        source.Add(&k, &shared);
    }
    target.Add(&old, &old);
    target.Copy(&source);
    EXPECT_EQ(Keys(target), Keys(source));
    EXPECT_EQ(Find(target, old), "null");
    EXPECT_EQ(shared.str->refCount, 1 + 100);
    target.Copy(&target);
    EXPECT_EQ(target.Size(), 50);
}

TEST_F(DsMap, AddEntryAndCreateDsMap) {
    int32_t id = CreateDsMap(2, "status", 0.0, static_cast<const char*>(nullptr), "result", 0.0, "ok");
    CDS_Map* map = DsMap_Find(id);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 2);
    EXPECT_EQ(Find(*map, S("status")), "r:0");
    EXPECT_EQ(Find(*map, S("result")), "s:ok");
    EXPECT_EQ(map->BucketMask(), 0xFFF);
    EXPECT_EQ(DsMap_Find(id + 1), nullptr);
}

// Many keys, removed in an order unrelated to insertion: every survivor
// stays reachable and every removed key is gone (the index's removals keep
// each probe chain intact).
TEST_F(DsMap, ManyAddsAndDeletesStayConsistent) {
    CDS_Map map;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%d", i);
        map.AddEntry(name, i, nullptr);
    }
    for (int i = 0; i < n; i += 3) {
        char name[16];
        std::snprintf(name, sizeof name, "k%d", (i * 7919) % n);
        DynValue key = S(name);
        map.Delete(&key);
    }
    int present = 0;
    for (int i = 0; i < n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%d", i);
        DynValue key = MakeString(name);
        CDS_MapElement* e = map.Find(&key);
        if (e) {
            ++present;
            ASSERT_EQ(e->value.real, i);
        }
        Value_Release(&key);
    }
    EXPECT_EQ(present, map.Size());
    int walked = 0;
    for (CDS_MapElement* e = map.FindFirst(); e; e = map.Next(e)) ++walked;
    EXPECT_EQ(walked, map.Size());
}

}  // namespace
