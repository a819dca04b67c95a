#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "Code/Code_Variable.h"
#include "Object/Object_Table.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_List.h"
#include "support/Values.h"

namespace {

// An object made with the instances' slot store: a slot map with kind unset.
struct MapObject {
    ZqObjectBase* object = ZqObjectBase_Allocate(100, VALUE_UNSET, false);
    ~MapObject() { delete object; }
};

TEST(SlotMap, SlotReferencesSurviveTheMapGrowing) {
    MapObject o;
    std::vector<DynValue*> first;
    for (int32_t n = 0; n < 8; ++n) {
        first.push_back(o.object->GetSlotRef(n));
        Value_SetReal(first.back(), n * 1.5);
    }
    DynValue* text = o.object->GetSlotRef(3);
    Value_SetString(text, "kept");

    for (int32_t n = 8; n < 10008; ++n) Value_SetReal(o.object->GetSlotRef(n), n);

    for (int32_t n = 0; n < 8; ++n) EXPECT_EQ(o.object->GetSlotRef(n), first[size_t(n)]) << n;
    EXPECT_STREQ(Value_GetStringText(first[3]), "kept");
    EXPECT_EQ(first[5]->real, 7.5);
    EXPECT_EQ(o.object->GetSlotRef(10007)->real, 10007.0);
    EXPECT_EQ(o.object->slot_map->count, 10008);
}

TEST(SlotMap, TheEighthSlotDoublesTheCapacityFirst) {
    MapObject o;
    for (int32_t n = 0; n < 7; ++n) o.object->GetSlotRef(n * 100);
    EXPECT_EQ(o.object->slot_map->capacity, 8);
    EXPECT_EQ(o.object->slot_map->threshold, 6);
    o.object->GetSlotRef(700);
    EXPECT_EQ(o.object->slot_map->capacity, 16);
    EXPECT_EQ(o.object->slot_map->count, 8);
}

TEST(SlotMap, KeysOfOneHomeBucketAreAllFound) {
    MapObject o;
    // Hashes 8 and 16 both fall into bucket 0 of the first 8 buckets.
    Value_SetReal(o.object->GetSlotRef(7), 7.0);
    Value_SetReal(o.object->GetSlotRef(15), 15.0);
    Value_SetReal(o.object->GetSlotRef(0), 0.5);
    EXPECT_EQ(SlotHashMap_Hash(0), 1u);
    EXPECT_EQ(o.object->slot_map->Find(7)->real, 7.0);
    EXPECT_EQ(o.object->slot_map->Find(15)->real, 15.0);
    EXPECT_EQ(o.object->slot_map->Find(0)->real, 0.5);
    EXPECT_EQ(o.object->slot_map->Find(23), nullptr);
}

TEST(SlotMap, ScatteredKeysAreFoundAndWalkedOnce) {
    MapObject o;
    std::mt19937 random(7);
    std::set<int32_t> keys;
    while (keys.size() < 3000) keys.insert(int32_t(random() % 2000000));
    for (int32_t key : keys) Value_SetReal(o.object->GetSlotRef(key), key);

    for (int32_t key : keys) ASSERT_EQ(o.object->slot_map->Find(key)->real, double(key)) << key;
    std::set<int32_t> walked;
    int32_t key = -1;
    for (int32_t n = 0; n < o.object->slot_map->count; ++n) {
        DynValue* value = o.object->slot_map->GetNth(n, &key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->real, double(key));
        walked.insert(key);
    }
    EXPECT_EQ(walked, keys);
    EXPECT_EQ(o.object->slot_map->GetNth(o.object->slot_map->count, &key), nullptr);
}

TEST(SlotMap, ReadingATakenSlotTakesNoNewValue) {
    MapObject o;
    o.object->GetSlotRef(12);
    uint32_t used = SlotValuePool_UsedCount();
    for (int i = 0; i < 100; ++i) o.object->GetSlotRef(12);
    EXPECT_EQ(SlotValuePool_UsedCount(), used);
}

TEST(SlotMap, NewSlotsTakeTheDefaultKind) {
    MapObject instanceLike;
    ZqObjectBase* plain = ZqObjectBase_Allocate(4, VALUE_UNDEFINED, false);
    EXPECT_EQ(Value_Kind(instanceLike.object->GetSlotRef(2)), VALUE_UNSET);
    EXPECT_EQ(Value_Kind(plain->GetSlotRef(2)), VALUE_UNDEFINED);
    EXPECT_EQ(plain->GetSlotRef(2)->flags, 0u);
    ZqObjectBase_Free(plain);
}

TEST(SlotMap, DestroyingAnObjectReleasesItsValuesAndRecords) {
    uint32_t used = SlotValuePool_UsedCount();
    DynValue shared = MakeString("shared");
    {
        MapObject o;
        for (int32_t n = 0; n < 50; ++n) Value_Assign(o.object->GetSlotRef(n), &shared);
        EXPECT_EQ(shared.str->refCount, 51);
        EXPECT_EQ(SlotValuePool_UsedCount(), used + 50);
    }
    EXPECT_EQ(shared.str->refCount, 1);
    EXPECT_EQ(SlotValuePool_UsedCount(), used);
    Value_Release(&shared);
}

TEST(ObjectPool, AReusedObjectGetsALargerFlatArrayAndUndefinedOldValues) {
    ZqObjectBase_EmptyPool();  // objects earlier tests freed would come first
    ZqObjectBase* first = ZqObjectBase_Allocate(2, VALUE_UNDEFINED, true);
    ASSERT_NE(first->slots, nullptr);
    EXPECT_EQ(Value_Kind(first->GetSlotRef(1)), VALUE_REAL);  // zero-filled
    DynValue text = MakeString("old");
    Value_Assign(first->GetSlotRef(0), &text);
    ZqObjectBase_Free(first);
    EXPECT_EQ(text.str->refCount, 1);
    EXPECT_EQ(first->table_index, -1);

    ZqObjectBase* reused = ZqObjectBase_Allocate(6, VALUE_UNDEFINED, true);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->slot_count, 6);
    EXPECT_EQ(reused->slot_capacity, 6);
    EXPECT_EQ(Value_Kind(reused->GetSlotRef(0)), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(reused->GetSlotRef(1)), VALUE_UNDEFINED);
    Value_SetReal(reused->GetSlotRef(5), 5.0);
    EXPECT_GE(reused->table_index, 0);
    ZqObjectBase_Free(reused);
    Value_Release(&text);
}

TEST(ObjectPool, AFlatKindIsWrittenIntoEverySlot) {
    ZqObjectBase* object = ZqObjectBase_Allocate(3, VALUE_UNSET, true);
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(Value_Kind(object->GetSlotRef(n)), VALUE_UNSET);
    ZqObjectBase_Free(object);
}

TEST(ObjectPool, AReusedFlatObjectAllocatedWithoutFlatSlotsUsesAMap) {
    ZqObjectBase* first = ZqObjectBase_Allocate(2, VALUE_UNSET, true);
    ZqObjectBase_Free(first);
    ZqObjectBase* reused = ZqObjectBase_Allocate(50, VALUE_UNSET, false);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->slots, nullptr);
    Value_SetReal(reused->GetSlotRef(40), 1.0);
    EXPECT_EQ(reused->slot_map->count, 1);
    ZqObjectBase_Free(reused);
}

TEST(GlobalObjectTable, EntriesAreReusedAndTheTableGrows) {
    int32_t before = g_GlobalObjectTable.count;
    std::vector<ZqObjectBase*> objects;
    for (int i = 0; i < 300; ++i) objects.push_back(ZqObjectBase_Allocate(1, VALUE_UNSET, false));
    EXPECT_GE(g_GlobalObjectTable.capacity, before + 300);
    EXPECT_EQ(g_GlobalObjectTable.count, before + 300);
    std::set<int32_t> indexes;
    for (ZqObjectBase* o : objects) {
        ASSERT_GE(o->table_index, 0);
        EXPECT_EQ(g_GlobalObjectTable.items[o->table_index], o);
        indexes.insert(o->table_index);
    }
    EXPECT_EQ(indexes.size(), objects.size());

    int32_t freed = objects[10]->table_index;
    ZqObjectBase_Free(objects[10]);
    EXPECT_EQ(g_GlobalObjectTable.items[freed], nullptr);
    EXPECT_EQ(g_GlobalObjectTable.hint, freed);
    objects[10] = ZqObjectBase_Allocate(1, VALUE_UNSET, false);
    EXPECT_EQ(objects[10]->table_index, freed);

    for (ZqObjectBase* o : objects) ZqObjectBase_Free(o);
    EXPECT_EQ(g_GlobalObjectTable.count, before);
}

TEST(ObjectMark, EveryReachableObjectIsMarkedOnceEvenInACycle) {
    ZqObjectBase* a = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    ZqObjectBase* b = ZqObjectBase_Allocate(2, VALUE_UNSET, true);
    ZqObjectBase* c = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    ZqObjectBase* unreached = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    auto link = [](DynValue* slot, ZqObjectBase* target, uint32_t kind) {
        slot->obj = target;
        slot->flags = 0;
        slot->kind = kind;
    };
    link(a->GetSlotRef(0), b, VALUE_OBJECT);
    link(b->GetSlotRef(1), c, VALUE_ACCESSOR);
    link(c->GetSlotRef(0), a, VALUE_OBJECT);

    ++g_GCCollectionCount;
    std::vector<uint8_t> marks(size_t(g_GlobalObjectTable.capacity), 0);
    a->MarkReachable(marks.data(), int32_t(marks.size()));
    EXPECT_EQ(marks[size_t(a->table_index)], 1);
    EXPECT_EQ(marks[size_t(b->table_index)], 1);
    EXPECT_EQ(marks[size_t(c->table_index)], 1);
    EXPECT_EQ(marks[size_t(unreached->table_index)], 0);
    EXPECT_EQ(c->gc_stamp, g_GCCollectionCount);

    // Already visited in this collection: nothing is marked again.
    marks.assign(marks.size(), 0);
    a->MarkReachable(marks.data(), int32_t(marks.size()));
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 0);

    for (ZqObjectBase* o : {a, b, c, unreached}) {
        Value_SetUndefined(o->GetSlotRef(0));
        Value_SetUndefined(o->GetSlotRef(1));
        ZqObjectBase_Free(o);
    }
}

TEST(NamedRef, AVariableNameWithASlotIsThatSlotAndOthersLiveInTheList) {
    ASSERT_TRUE(Code_Variable_Init(0, 4, 0));
    Code_Variable_SetName("named_ref_hp", VARIABLE_KIND_INSTANCE, 2);
    Code_Variable_SetName("named_ref_far", VARIABLE_KIND_INSTANCE, 3);
    ZqObjectBase* object = ZqObjectBase_Allocate(3, VALUE_UNSET, false);

    EXPECT_EQ(object->GetNamedRef("named_ref_hp"), object->GetSlotRef(2));
    DynValue* far = object->GetNamedRef("named_ref_far");  // slot 3 is beyond the count
    ASSERT_NE(object->named, nullptr);
    EXPECT_EQ(object->named->Count(), 1);
    EXPECT_EQ(object->GetNamedRef("named_ref_far"), far);
    DynValue* other = object->GetNamedRef("named_ref_unknown");
    EXPECT_NE(other, far);
    EXPECT_EQ(object->named->Count(), 2);
    ZqObjectBase_Free(object);
}

}  // namespace
