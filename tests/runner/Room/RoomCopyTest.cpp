// Live rooms made from table rooms, persistent rooms and instances across
// room changes, the instance id map, and the table's copy operations.
#include <gtest/gtest.h>

#include <vector>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/RTree.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "runner/Object/TestWorld.h"

namespace {

class RoomCopy : public testing::Test {
protected:
    void TearDown() override { Room_Init(); }

    // A table room whose placed instances have the given objects and ids.
    static void Place(CRoom* table, int32_t objectIndex, int32_t id, float x = 0.0f, float y = 0.0f) {
        table->AddInstanceDef(x, y, objectIndex);
        table->instance_defs.items[table->instance_defs.count - 1].id = id;
    }

    static std::vector<int32_t> CreatedIds(const CRoom& room) {
        return std::vector<int32_t>(room.created_ids, room.created_ids + room.created_count);
    }

    // Room end as the game step does it: persistent instances leave as
    // copies, the room is released (persistent) or deleted.
    static std::vector<CInstance*> EndRoom(CRoom*& room) {
        std::vector<CInstance*> carried;
        for (CInstance* i = room->active.first; i; i = i->next) {
            if (i->marked || i->deactivated || !i->persistent) continue;
            auto* copy = new CInstance(i->x, i->y, i->id, i->object_index, false);
            copy->CopyFrom(i, false);
            carried.push_back(copy);
            Room_MarkForDeletion(i);
        }
        room->RemoveMarkedInstances();
        if (room->persistent) {
            room->ReleaseInstances();
        } else {
            delete room;
            room = nullptr;
        }
        return carried;
    }

    static bool InSpatialIndex(const CInstance* instance) {
        const RTree* tree = SpatialIndex_Get();
        if (!tree || !tree->Root()) return false;
        struct Look {
            const CInstance* wanted;
            bool seen;
        } look{instance, false};
        tree->Search(
            tree->Cover(),
            [](void* data, void* user) {
                auto* l = static_cast<Look*>(user);
                l->seen = l->seen || data == l->wanted;
                return true;
            },
            &look);
        return look.seen;
    }

    static void Carry(CRoom* room, std::vector<CInstance*>& carried) {
        for (CInstance* copy : carried) {
            room->PutCarriedInstance(copy);
            delete copy;
        }
        carried.clear();
    }

    TestWorld world;
};

TEST_F(RoomCopy, InstantiationCreatesThePlacedInstancesInRoomOrder) {
    const int32_t a = world.AddObject(-1, 0);
    const int32_t b = world.AddObject(-1, -5);
    CRoom table;
    table.MakeEmptyRecord();
    table.views_enabled = 1;
    Place(&table, a, 500, 10.0f, 20.0f);
    RoomInstanceDef& first = table.instance_defs.items[0];
    first.xscale = 2.0f;
    first.yscale = -1.0f;
    first.colour = 0x80FF0000;
    first.angle = 45.0f;
    Place(&table, -1, 501);
    Place(&table, b, 502);
    Place(&table, a, 503);
    table.AddTileDef(3, 16, 32, 8, 8, 100, 200, 50, 1.0f, 2.0f, 0x7F00FF00);

    CRoom* live = new CRoom();
    live->CopyFrom(&table, true);
    EXPECT_EQ(CreatedIds(*live), (std::vector<int32_t>{500, 502, 503}));
    EXPECT_EQ(TestWorld::Ids(live->active), (std::vector<int32_t>{502, 500, 503}));
    EXPECT_EQ(InstanceHash_Count(), 3);
    EXPECT_EQ(Instance_FindById(501), nullptr);
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(a)->all_instances), (std::vector<int32_t>{500, 503}));

    const CInstance* placed = Instance_FindById(500);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->x, 10.0f);
    EXPECT_EQ(placed->y, 20.0f);
    EXPECT_EQ(placed->image_xscale, 2.0f);
    EXPECT_EQ(placed->image_yscale, -1.0f);
    EXPECT_EQ(placed->image_blend, 0xFF0000u);
    EXPECT_FLOAT_EQ(placed->image_alpha, 128.0f / 255.0f);
    EXPECT_EQ(placed->image_angle, 45.0f);
    EXPECT_EQ(placed->create_done, 0);  // events are room start's

    ASSERT_EQ(live->tile_count, 1);
    const RoomTile& tile = live->tiles[0];
    EXPECT_EQ(tile.x, 100.0f);
    EXPECT_EQ(tile.depth, 50.0f);
    EXPECT_EQ(tile.background, 3);
    EXPECT_EQ(tile.blend, 0x00FF00u);
    EXPECT_FLOAT_EQ(tile.alpha, 127.0f / 255.0f);
    EXPECT_EQ(tile.visible, 1);
    EXPECT_EQ(live->views_enabled, 1);

    // The table room itself stays without instances and live tiles.
    EXPECT_EQ(table.active.count, 0);
    EXPECT_EQ(table.tile_count, 0);

    delete live;
    EXPECT_EQ(InstanceHash_Count(), 0);
    EXPECT_EQ(Object_FindByIndex(a)->all_instances.count, 0);
}

TEST_F(RoomCopy, PersistentRoomsAndInstancesAcrossRoomChanges) {
    const int32_t plain = world.AddObject();
    const int32_t keeper = world.AddObject();
    Object_FindByIndex(keeper)->flags |= OBJECT_FLAG_PERSISTENT;
    CRoom tableA;
    tableA.MakeEmptyRecord();
    tableA.persistent = 1;
    Place(&tableA, plain, 10, 30.0f, 30.0f);
    Place(&tableA, keeper, 11);
    CRoom tableB;
    tableB.MakeEmptyRecord();
    Place(&tableB, plain, 20);

    CRoom* a = new CRoom();
    a->CopyFrom(&tableA, true);
    Instance_FindById(11)->x = 77.0f;
    CInstance* plainInA = Instance_FindById(10);

    // A to B: the persistent instance travels, A keeps its plain instance
    // out of the id map and the object lists.
    std::vector<CInstance*> carried = EndRoom(a);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(TestWorld::Ids(a->active), (std::vector<int32_t>{10}));
    EXPECT_EQ(InstanceHash_Count(), 0);
    EXPECT_EQ(Object_FindByIndex(plain)->all_instances.count, 0);
    CRoom* b = new CRoom();
    b->CopyFrom(&tableB, true);
    Carry(b, carried);
    CInstance* traveller = Instance_FindById(11);
    ASSERT_NE(traveller, nullptr);
    EXPECT_EQ(traveller->x, 77.0f);
    EXPECT_EQ(traveller->carried_over, 1);
    EXPECT_EQ(TestWorld::Ids(b->active), (std::vector<int32_t>{20, 11}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(keeper)->all_instances), (std::vector<int32_t>{11}));
    // The queries must not reach A's instance while B is the room.
    EXPECT_FALSE(InSpatialIndex(plainInA));

    // B back to A: B is not persistent and goes; A's plain instance is the
    // same one as before, and no placed instance is made again.
    traveller->x = 5.0f;
    carried = EndRoom(b);
    EXPECT_EQ(b, nullptr);
    a->RestoreInstances();
    Carry(a, carried);
    EXPECT_EQ(Instance_FindById(10), plainInA);
    EXPECT_EQ(Instance_FindById(11)->x, 5.0f);
    EXPECT_EQ(TestWorld::Ids(a->active), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(plain)->all_instances), (std::vector<int32_t>{10}));
    EXPECT_TRUE(InSpatialIndex(plainInA));
    EXPECT_EQ(InstanceHash_Count(), 2);
    delete a;
    EXPECT_EQ(InstanceHash_Count(), 0);
}

// A room copied while one of its instances was marked holds a marked copy;
// the room that receives it, or that copy when it becomes live again, must
// still take it out at its next removal.
TEST_F(RoomCopy, MarkedCopiesLeaveAtTheNextRemovalOfTheRoomTheyEnter) {
    const int32_t plain = world.AddObject();
    CRoom table;
    table.MakeEmptyRecord();
    Place(&table, plain, 30);
    Place(&table, plain, 31);
    CRoom* live = new CRoom();
    live->CopyFrom(&table, true);
    Room_MarkForDeletion(Instance_FindById(31));
    CRoom* duplicate = new CRoom();
    duplicate->CopyFrom(live, false);
    live->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(live->active), (std::vector<int32_t>{30}));

    CRoom* entered = new CRoom();
    entered->CopyFrom(duplicate, false);
    entered->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(entered->active), (std::vector<int32_t>{30}));

    duplicate->RestoreInstances();
    duplicate->RemoveMarkedInstances();
    EXPECT_EQ(TestWorld::Ids(duplicate->active), (std::vector<int32_t>{30}));
    delete entered;
    delete duplicate;
    delete live;
}

TEST_F(RoomCopy, CarriedInstanceTakesOverThePlacedInstanceOfItsId) {
    const int32_t keeper = world.AddObject(-1, 0);
    Object_FindByIndex(keeper)->flags |= OBJECT_FLAG_PERSISTENT;
    CRoom table;
    table.MakeEmptyRecord();
    Place(&table, keeper, 30, 1.0f, 1.0f);

    CRoom* room = new CRoom();
    room->CopyFrom(&table, true);
    Instance_FindById(30)->x = 40.0f;
    Instance_FindById(30)->depth = 9.0f;
    std::vector<CInstance*> carried = EndRoom(room);
    ASSERT_EQ(room, nullptr);

    // Re-entering the room places id 30 again; the carried state wins.
    room = new CRoom();
    room->CopyFrom(&table, true);
    CInstance* placed = Instance_FindById(30);
    Carry(room, carried);
    EXPECT_EQ(Instance_FindById(30), placed);
    EXPECT_EQ(placed->x, 40.0f);
    EXPECT_EQ(placed->sort_depth, 9.0f);
    EXPECT_EQ(placed->carried_over, 1);
    EXPECT_EQ(room->active.count, 1);
    EXPECT_EQ(InstanceHash_Count(), 1);
    EXPECT_EQ(Object_FindByIndex(keeper)->all_instances.count, 1);
    delete room;
}

TEST_F(RoomCopy, IdMapFindsAndForgetsByBucketChain) {
    const int32_t kind = world.AddObject();
    // 7, 519 and 1031 share a bucket of the 512.
    std::vector<CInstance*> made;
    for (int32_t id : {7, 519, 1031}) {
        auto* instance = new CInstance(0.0f, 0.0f, id, kind, true);
        ActiveList_Insert(&world.room->active, instance);
        InstanceHash_Add(id, instance);
        made.push_back(instance);
    }
    world.room->RemoveInstance(made[1]);
    EXPECT_EQ(Instance_FindById(7), made[0]);
    EXPECT_EQ(Instance_FindById(1031), made[2]);
    EXPECT_EQ(Instance_FindById(519), nullptr);
    EXPECT_EQ(Instance_FindById(-7), nullptr);
    EXPECT_FALSE(InstanceHash_Remove(519));
    EXPECT_EQ(InstanceHash_Count(), 2);
}

TEST_F(RoomCopy, InstancesSharingAnIdLeaveTheMapOneByOne) {
    const int32_t kind = world.AddObject();
    CInstance* first = world.Add(kind);
    auto* second = new CInstance(0.0f, 0.0f, first->id, kind, true);
    ActiveList_Insert(&world.room->active, second);
    InstanceHash_Add(second->id, second);
    const int32_t id = first->id;

    world.room->RemoveInstance(second);
    EXPECT_EQ(Instance_FindById(id), first);
    EXPECT_EQ(InstanceHash_Count(), 1);
    world.room->RemoveInstance(first);
    EXPECT_EQ(Instance_FindById(id), nullptr);
    EXPECT_EQ(InstanceHash_Count(), 0);
}

TEST_F(RoomCopy, DuplicateAndAssignCopyDefinitionsOnly) {
    const int32_t kind = world.AddObject();
    Room_Init();
    const int32_t source = Room_Add();
    Room_Get(source)->AddInstanceDef(3.9f, -2.5f, kind);
    const int32_t tileId = Room_Get(source)->AddTileDef(0, 0, 0, 16, 16, 0, 0, 10, 1.0f, 1.0f, 0xFFFFFFFF);
    EXPECT_EQ(tileId, LastTileID);

    const int32_t copy = Room_Duplicate(source);
    ASSERT_EQ(copy, 1);
    EXPECT_STREQ(Room_GetName(copy), "__newroom1");
    EXPECT_EQ(Room_Get(copy)->owns_defs, 1);
    Room_Get(source)->AddInstanceDef(0.0f, 0.0f, kind);
    Room_Get(source)->ClearTileDefs();
    ASSERT_EQ(Room_Get(copy)->instance_defs.count, 1);
    EXPECT_EQ(Room_Get(copy)->instance_defs.items[0].x, 3);
    EXPECT_EQ(Room_Get(copy)->instance_defs.items[0].y, -2);
    EXPECT_EQ(Room_Get(copy)->tile_defs.count, 1);

    EXPECT_TRUE(Room_Assign(copy, source));
    EXPECT_EQ(Room_Get(copy)->instance_defs.count, 2);
    EXPECT_EQ(Room_Get(copy)->tile_defs.count, 0);
    EXPECT_STREQ(Room_GetName(copy), "__newroom1");
    EXPECT_EQ(InstanceHash_Count(), 0);  // nothing enters the game being played

    EXPECT_TRUE(Room_Assign(source, source));
    EXPECT_EQ(Room_Get(source)->instance_defs.count, 2);
    EXPECT_FALSE(Room_Assign(copy, 7));
    EXPECT_FALSE(Room_Assign(-1, source));
    EXPECT_EQ(Room_Duplicate(9), -1);
}

}  // namespace
