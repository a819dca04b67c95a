#include <gtest/gtest.h>

#include <vector>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Object/Object_Table.h"
#include "Room/Room_Class.h"
#include "runner/Object/TestWorld.h"
#include "support/Values.h"

namespace {

using Ids = std::vector<int32_t>;

TEST(ObjectTable, AddedObjectsAreNamedAndFoundByIndexAndName) {
    TestWorld world;
    EXPECT_EQ(world.AddObject(), 0);
    EXPECT_EQ(world.AddObject(), 1);
    EXPECT_EQ(Object_Count(), 2);
    EXPECT_STREQ(Object_GetName(1), "__newobject1");
    EXPECT_STREQ(Object_GetName(2), "<undefined>");
    EXPECT_STREQ(Object_GetName(-1), "<undefined>");
    EXPECT_EQ(Object_Find("__newobject1"), 1);
    EXPECT_EQ(Object_Find("__NEWOBJECT1"), -1);
    EXPECT_TRUE(Object_Exists(0));
    EXPECT_FALSE(Object_Exists(2));

    Object_FindByIndex(0)->SetName("");
    EXPECT_STREQ(Object_GetName(0), "");
}

TEST(ObjectTable, TableOrderRunsThroughTheBuckets) {
    TestWorld world;
    for (int i = 0; i < 514; ++i) world.AddObject();
    ObjectHashIterator it;
    std::vector<int32_t> order;
    while (CObject* object = it.Next()) order.push_back(object->index);
    ASSERT_EQ(order.size(), 514u);
    EXPECT_EQ((Ids{order[0], order[1], order[2], order[3], order[4]}), (Ids{0, 512, 1, 513, 2}));
    Object_FindByIndex(512)->SetName("twin");
    Object_FindByIndex(1)->SetName("twin");
    EXPECT_EQ(Object_Find("twin"), 512);
}

TEST(ObjectParents, DescentFollowsTheParentIndexes) {
    TestWorld world;
    int32_t root = world.AddObject();
    int32_t middle = world.AddObject(root);
    int32_t leaf = world.AddObject(middle);
    int32_t orphan = world.AddObject(-100);
    CObject* leafObject = Object_FindByIndex(leaf);
    EXPECT_TRUE(leafObject->IsDescendantOf(middle));
    EXPECT_TRUE(leafObject->IsDescendantOf(root));
    EXPECT_FALSE(leafObject->IsDescendantOf(leaf));
    EXPECT_FALSE(Object_FindByIndex(root)->IsDescendantOf(leaf));
    EXPECT_EQ(Object_FindByIndex(orphan)->parent, nullptr);
    EXPECT_FALSE(Object_FindByIndex(orphan)->IsDescendantOf(-100));

    // A parent cycle made at run time ends the walks instead of hanging them.
    Object_FindByIndex(root)->SetParent(leaf);
    EXPECT_FALSE(leafObject->IsDescendantOf(orphan));
    CInstance* instance = world.Add(leaf);
    EXPECT_EQ(Object_FindByIndex(root)->all_instances.count, 1);
    world.room->RemoveInstance(instance);
}

TEST(ObjectParents, LinkParentsPointsObjectsAtParentsMadeLater) {
    TestWorld world;
    int32_t child = world.AddObject();
    Object_FindByIndex(child)->SetParent(1);  // no object 1 yet
    EXPECT_EQ(Object_FindByIndex(child)->parent, nullptr);
    int32_t parent = world.AddObject();
    Object_LinkParents();
    EXPECT_EQ(Object_FindByIndex(child)->parent, Object_FindByIndex(parent));
}

TEST(InstanceLists, InstancesJoinTheirObjectAndEveryAncestor) {
    TestWorld world;
    int32_t root = world.AddObject();
    int32_t child = world.AddObject(root);
    int32_t other = world.AddObject();
    CInstance* a = world.Add(root);
    CInstance* b = world.Add(child);
    CInstance* c = world.Add(other);

    CObject* rootObject = Object_FindByIndex(root);
    EXPECT_EQ(TestWorld::Ids(rootObject->own_instances), TestWorld::Ids({a}));
    EXPECT_EQ(TestWorld::Ids(rootObject->all_instances), TestWorld::Ids({a, b}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(child)->all_instances), TestWorld::Ids({b}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(other)->all_instances), TestWorld::Ids({c}));

    world.room->RemoveInstance(b);
    EXPECT_EQ(TestWorld::Ids(rootObject->all_instances), TestWorld::Ids({a}));
    EXPECT_EQ(Object_FindByIndex(child)->all_instances.count, 0);
}

TEST(Instances, ConstructionRegistersAndDestructionForgets) {
    TestWorld world;
    int32_t kind = world.AddObject(-1, 7);
    int32_t before = g_GlobalObjectTable.count;
    auto* instance = new CInstance(3.0f, 4.0f, 123456, kind, true);
    EXPECT_EQ(instance->is_instance, 1u);
    EXPECT_EQ(instance->slot_count, TestWorld::SLOT_COUNT);
    EXPECT_EQ(instance->default_kind, VALUE_UNSET);
    EXPECT_EQ(instance->slots, nullptr);
    ASSERT_GE(instance->table_index, 0);
    EXPECT_EQ(g_GlobalObjectTable.items[instance->table_index], instance);
    EXPECT_EQ(g_GlobalObjectTable.count, before + 1);
    EXPECT_EQ(instance->object, Object_FindByIndex(kind));
    EXPECT_EQ(instance->depth, 7.0f);
    EXPECT_EQ(Object_FindByIndex(kind)->own_instances.count, 1);

    ZqObjectBase_Free(instance);  // deleted as an instance
    EXPECT_EQ(g_GlobalObjectTable.count, before);
    EXPECT_EQ(Object_FindByIndex(kind)->own_instances.count, 0);
}

TEST(Instances, ObjectIndexMinusOneIsStoredAsZero) {
    TestWorld world;
    CInstance instance(0.0f, 0.0f, 100500, -1, true);
    EXPECT_EQ(instance.object_index, 0);
    EXPECT_EQ(instance.object, nullptr);
}

TEST(Instances, ChangingTheObjectMovesTheInstanceBetweenLists) {
    TestWorld world;
    int32_t first = world.AddObject();
    int32_t second = world.AddObject(-1, -3);
    CInstance* instance = world.Add(first);
    instance->SetObjectIndex(second, true);
    EXPECT_EQ(Object_FindByIndex(first)->all_instances.count, 0);
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(second)->all_instances), TestWorld::Ids({instance}));
    EXPECT_EQ(instance->depth, -3.0f);

    instance->SetObjectIndex(99, true);  // names no object: no object record
    EXPECT_EQ(instance->object_index, 99);
    EXPECT_EQ(instance->object, nullptr);
    EXPECT_EQ(Object_FindByIndex(second)->all_instances.count, 0);
}

TEST(InstanceIds, RunTimeIdsCountUpAndAreFoundInTheMap) {
    TestWorld world;
    int32_t kind = world.AddObject();
    SetLastInstanceID(149550);
    CInstance* a = world.Add(kind);
    CInstance* b = world.Add(kind);
    EXPECT_EQ(a->id, 149551);
    EXPECT_EQ(b->id, 149552);
    EXPECT_EQ(Instance_FindById(149551), a);
    EXPECT_EQ(Instance_FindById(149552), b);
    EXPECT_EQ(Instance_FindById(149552 + 512), nullptr);  // same bucket, other id
    EXPECT_EQ(Instance_FindById(-149551), nullptr);
    EXPECT_EQ(InstanceHash_Count(), 2);

    world.room->RemoveInstance(a);
    EXPECT_EQ(Instance_FindById(149551), nullptr);
    EXPECT_FALSE(InstanceHash_Remove(149551));
    EXPECT_EQ(InstanceHash_Count(), 1);
}

TEST(InstanceLists, AddUniqueKeepsOneEntryPerInstance) {
    TestWorld world;
    int32_t kind = world.AddObject();
    std::vector<CInstance*> made;
    for (int i = 0; i < 40; ++i) made.push_back(world.Add(kind));
    for (CInstance* i : made) DepthChangedList.AddUnique(i);
    EXPECT_EQ(DepthChangedList.AddUnique(made[3]), 3);
    EXPECT_EQ(DepthChangedList.count, 40);
    EXPECT_EQ(DepthChangedList.capacity, 64);
    DepthChangedList.Remove(made[3]);
    EXPECT_EQ(DepthChangedList.count, 39);
    EXPECT_EQ(DepthChangedList.items[3], made[4]);
}

TEST(Instances, ANewInstanceTakesItsObjectsDefaultsAndTheFixedOnes) {
    TestWorld world;
    int32_t kind = world.AddObject(-1, 4);
    CObject* object = Object_FindByIndex(kind);
    object->flags = OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT;
    object->mask_index = 6;
    g_InstancePassCounter = 77;
    CInstance instance(3.0f, 4.0f, 100300, kind, false);
    EXPECT_EQ(instance.solid, 1);
    EXPECT_EQ(instance.visible, 0);
    EXPECT_EQ(instance.persistent, 1);
    EXPECT_EQ(instance.mask_index, 6);
    EXPECT_EQ(instance.depth, 4.0f);
    EXPECT_EQ(instance.sprite_index, -1);
    EXPECT_EQ(instance.creation_stamp, 77u);
    EXPECT_EQ(instance.bbox_dirty, 1);
    EXPECT_EQ(instance.xprevious, 3.0f);
    EXPECT_EQ(instance.ystart, 4.0f);
    EXPECT_EQ(instance.gravity_direction, 270.0f);
    EXPECT_EQ(instance.image_blend, 0xFFFFFFu);
    EXPECT_EQ(instance.mouse_over, 2);
    EXPECT_EQ(instance.collision_mark, -1);
    EXPECT_EQ(instance.timeline_speed, 1.0f);
    EXPECT_EQ(instance.GetAlarm(11), -1);
    EXPECT_NE(instance.spatial_link.owner, nullptr);  // its box waits for the spatial index
    EXPECT_EQ(instance.collision_link.owner, nullptr);
    EXPECT_EQ(object->own_instances.count, 0);  // not added to the object
}

TEST(Instances, SettersMarkTheBoxDirtyOnlyWhenTheValueChanges) {
    TestWorld world;
    CInstance* instance = world.Add(world.AddObject());
    struct Case {
        const char* what;
        void (*set)(CInstance*, float);
        bool changes;
    };
    const Case cases[] = {
        {"same mask", [](CInstance* i, float) { i->SetMaskIndex(i->mask_index); }, false},
        {"new mask", [](CInstance* i, float) { i->SetMaskIndex(i->mask_index + 1); }, true},
        {"same x scale", [](CInstance* i, float) { i->SetImageXScale(i->image_xscale); }, false},
        {"new y scale", [](CInstance* i, float v) { i->SetImageYScale(v); }, true},
        {"same angle", [](CInstance* i, float) { i->SetImageAngle(i->image_angle); }, false},
        {"same position", [](CInstance* i, float) { i->SetPosition(i->x, i->y); }, false},
        {"new y", [](CInstance* i, float v) { i->SetPosition(i->x, v); }, true},
    };
    for (const Case& c : cases) {
        instance->bbox_dirty = 0;
        c.set(instance, 9.5f);
        EXPECT_EQ(instance->bbox_dirty, c.changes ? 1 : 0) << c.what;
    }
    instance->SetAlarm(12, 5);
    EXPECT_EQ(instance->GetAlarm(12), -1);
    instance->SetPathPosition(1.5f);
    EXPECT_EQ(instance->path_position, 1.0f);
    instance->SetPathPositionPrevious(-0.5f);
    EXPECT_EQ(instance->path_positionprevious, 0.0f);
}

TEST(Instances, AnObjectChangeMovesListsOnlyWhenItFinishes) {
    TestWorld world;
    int32_t first = world.AddObject(-1, 5);
    int32_t second = world.AddObject(-1, -5);
    CInstance* front = world.Add(first);
    CInstance* changing = world.Add(first);
    changing->ChangeObject(second);
    EXPECT_EQ(changing->object, Object_FindByIndex(second));
    EXPECT_EQ(changing->old_object, Object_FindByIndex(first));
    EXPECT_EQ(changing->depth, -5.0f);
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(first)->own_instances), TestWorld::Ids({front, changing}));
    EXPECT_EQ(Object_FindByIndex(second)->own_instances.count, 0);
    EXPECT_EQ(ObjectChangedList.count, 1);
    EXPECT_EQ(DepthChangedList.count, 1);

    changing->FinishObjectChange();
    EXPECT_EQ(changing->old_object, nullptr);
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(first)->own_instances), TestWorld::Ids({front}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(second)->own_instances), TestWorld::Ids({changing}));
    EXPECT_EQ(TestWorld::Ids(world.room->active), TestWorld::Ids({changing, front}));
    ObjectChangedList.Clear();
    DepthChangedList.Clear();
}

TEST(Instances, AnInstanceRemovedWhileItsObjectChangeWaitsLeavesNothingBehind) {
    TestWorld world;
    int32_t root = world.AddObject();
    int32_t first = world.AddObject(root);
    int32_t second = world.AddObject();
    CInstance* changing = world.Add(first);
    changing->ChangeObject(second);
    world.room->RemoveInstance(changing);
    EXPECT_EQ(Object_FindByIndex(first)->own_instances.count, 0);
    EXPECT_EQ(Object_FindByIndex(root)->all_instances.count, 0);
    EXPECT_EQ(ObjectChangedList.count, 0);
    EXPECT_EQ(DepthChangedList.count, 0);
}

TEST(Instances, CopyFromTakesTheStateButKeepsTheTargetsStampsAndPathStart) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* source = world.Add(kind);
    source->x = 12.0f;
    source->image_index = 2.5f;
    source->SetAlarm(4, 9);
    source->path_xstart = 33.0f;
    source->timeline_position = 7.0f;
    source->persistent = 1;
    source->marked = 1;
    source->layer_id = 3;
    DynValue text = MakeString("kept");
    Value_Assign(source->GetSlotRef(5), &text);
    Value_SetReal(source->GetSlotRef(2), 1.5);

    g_InstancePassCounter = 500;
    CInstance target(0.0f, 0.0f, 0, -1, false);
    target.create_done = 1;
    target.carried_over = 1;
    target.path_xstart = -1.0f;
    target.CopyFrom(source, true);

    EXPECT_EQ(target.id, source->id);
    EXPECT_EQ(target.x, 12.0f);
    EXPECT_EQ(target.image_index, 2.5f);
    EXPECT_EQ(target.GetAlarm(4), 9);
    EXPECT_EQ(target.timeline_position, 7.0f);
    EXPECT_EQ(target.persistent, 1);
    EXPECT_EQ(target.marked, 1);
    EXPECT_EQ(target.layer_id, 3);
    EXPECT_EQ(target.object, source->object);
    EXPECT_EQ(target.path_xstart, -1.0f);
    EXPECT_EQ(target.create_done, 1);
    EXPECT_EQ(target.carried_over, 0);
    EXPECT_EQ(target.creation_stamp, 500u);
    EXPECT_STREQ(Value_GetStringText(target.GetSlotRef(5)), "kept");
    EXPECT_EQ(target.GetSlotRef(2)->real, 1.5);
    EXPECT_EQ(target.GetSlotRef(5)->str, text.str);
    EXPECT_EQ(Object_FindByIndex(kind)->own_instances.count, 2);

    // The copy's values are its own: a write to one leaves the other.
    Value_SetReal(source->GetSlotRef(2), 4.0);
    EXPECT_EQ(target.GetSlotRef(2)->real, 1.5);
    Value_Release(&text);
}

}  // namespace
