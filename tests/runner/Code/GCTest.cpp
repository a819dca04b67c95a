#include <gtest/gtest.h>

#include <functional>

#include "Code/Code_GC.h"
#include "Object/Object_Table.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Support/Support_Data_Structures.h"
#include "Variable/Variable_List.h"
#include "runner/Object/TestWorld.h"

namespace {

DynValue ObjectValue(ZqObjectBase* object) {
    DynValue v;
    v.obj = object;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    return v;
}

void Refer(ZqObjectBase* from, int32_t slot, ZqObjectBase* to) {
    DynValue* value = from->GetSlotRefDirect(slot);
    *value = ObjectValue(to);
}

// The layer switched on, a fresh global instance as the only root, no room
// and no data structures, over an object table of the test's own. Objects
// that other tests left behind stay out of sight: a collection here must
// neither free them nor follow what they hold, which may be long gone.
class GCTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_layer = g_ObjectLayerEnabled;
        m_global = GlobalInstance;
        m_room = Run_CurrentRoom;
        m_table = g_GlobalObjectTable;
        g_GlobalObjectTable = {nullptr, 0, 0, 0};
        Ds_DestroyAll();
        g_ObjectLayerEnabled = true;
        Run_CurrentRoom = nullptr;
        root = ZqObjectBase_Allocate(0, VALUE_UNSET, false);
        GlobalInstance = root;
    }

    void TearDown() override {
        Ds_DestroyAll();
        g_GCRoomLayerInstance = nullptr;
        g_GCCameraScriptObject = nullptr;
        GlobalInstance = m_global;
        Run_CurrentRoom = m_room;
        // Re-read the table on every step: freeing an object may free others.
        for (int32_t i = 0; i < g_GlobalObjectTable.capacity; ++i)
            if (ZqObjectBase* object = g_GlobalObjectTable.items[i]) ZqObjectBase_Free(object);
        MemoryManager_Free(g_GlobalObjectTable.items);
        g_GlobalObjectTable = m_table;
        g_ObjectLayerEnabled = m_layer;
    }

    struct Tracked {
        ZqObjectBase* object;
        int32_t index;
        bool Alive() const { return g_GlobalObjectTable.items[index] == object && object->table_index == index; }
    };

    static Tracked New() {
        ZqObjectBase* object = ZqObjectBase_Allocate(4, VALUE_UNSET, false);
        return {object, object->table_index};
    }

    ZqObjectBase* root = nullptr;

private:
    bool m_layer = false;
    ZqObjectBase* m_global = nullptr;
    CRoom* m_room = nullptr;
    GlobalObjectTable m_table{};
};

TEST_F(GCTest, DoesNothingWhileTheLayerIsOff) {
    g_ObjectLayerEnabled = false;
    Tracked lone = New();
    uint32_t count = g_GCCollectionCount;

    EXPECT_FALSE(VM_CollectGarbage(lone.object));
    EXPECT_FALSE(VM_CollectGarbage(nullptr));
    EXPECT_TRUE(lone.Alive());
    EXPECT_EQ(g_GCCollectionCount, count);
}

TEST_F(GCTest, FreesWhatNothingReachableHoldsAndKeepsTheRest) {
    Tracked a = New(), b = New();  // a <-> b, held by nothing else
    Refer(a.object, 0, b.object);
    Refer(b.object, 0, a.object);
    Tracked holder = New(), held = New();  // held only by an unreferenced object
    Refer(holder.object, 1, held.object);

    // Kept: the global instance -> kept1 (a slot) -> kept2 (a named property)
    // -> kept3 (an accessor value in a pair).
    Tracked kept1 = New(), kept2 = New(), pair = New(), kept3 = New();
    Refer(root, 0, kept1.object);
    DynValue* named = kept1.object->GetNamedRef("child");
    *named = ObjectValue(kept2.object);
    Refer(kept2.object, 0, pair.object);
    DynValue* getter = pair.object->GetSlotRefDirect(0);
    *getter = ObjectValue(kept3.object);
    getter->kind = VALUE_ACCESSOR;

    EXPECT_FALSE(VM_CollectGarbage(nullptr));

    for (const Tracked& t : {a, b, holder, held}) EXPECT_FALSE(t.Alive());
    for (const Tracked& t : {kept1, kept2, pair, kept3}) EXPECT_TRUE(t.Alive());
    EXPECT_NE(root->table_index, -1);
}

TEST_F(GCTest, QueryReportsWithoutFreeing) {
    Tracked lone = New(), kept = New();
    Refer(root, 0, kept.object);

    EXPECT_TRUE(VM_CollectGarbage(lone.object));
    EXPECT_FALSE(VM_CollectGarbage(kept.object));
    EXPECT_TRUE(lone.Alive());

    VM_CollectGarbage(nullptr);
    EXPECT_FALSE(lone.Alive());
    EXPECT_TRUE(kept.Alive());
}

// Gives the structure the lowest free id of its kind.
template <typename T>
T* Enter(DsIdTable<T>& table, T* structure) {
    int32_t id = table.Allocate();
    table.objects[id] = structure;
    return structure;
}

// One way of holding an object in a data structure of each kind.
struct Holding {
    const char* name;
    std::function<void(ZqObjectBase*)> hold;
};

const Holding HOLDINGS[] = {
    {"map value",
     [](ZqObjectBase* o) {
         auto* map = Enter(g_DsMapTable, new CDS_Map(16));
         DynValue key = Value_Real(1.0), value = ObjectValue(o);
         map->Add(&key, &value);
     }},
    {"map key",
     [](ZqObjectBase* o) {
         auto* map = Enter(g_DsMapTable, new CDS_Map(16));
         DynValue key = ObjectValue(o), value = Value_Real(1.0);
         map->Add(&key, &value);
     }},
    {"list",
     [](ZqObjectBase* o) {
         auto* list = Enter(g_DsListTable, new CDS_List());
         DynValue value = ObjectValue(o);
         list->Add(&value);
     }},
    {"stack",
     [](ZqObjectBase* o) {
         auto* stack = Enter(g_DsStackTable, new CDS_Stack());
         DynValue value = ObjectValue(o);
         stack->Push(&value);
     }},
    {"queue",
     [](ZqObjectBase* o) {
         auto* queue = Enter(g_DsQueueTable, new CDS_Queue());
         DynValue filler = Value_Real(0.0), value = ObjectValue(o);
         queue->Enqueue(&filler);
         queue->Enqueue(&value);
     }},
    {"grid",
     [](ZqObjectBase* o) {
         auto* grid = Enter(g_DsGridTable, new CDS_Grid(3, 2));
         DynValue value = ObjectValue(o);
         grid->SetCell(2, 1, &value);
     }},
    {"priority value",
     [](ZqObjectBase* o) {
         auto* queue = Enter(g_DsPriorityTable, new CDS_Priority());
         DynValue value = ObjectValue(o), priority = Value_Real(3.0);
         queue->Add(&value, &priority);
     }},
    {"priority",
     [](ZqObjectBase* o) {
         auto* queue = Enter(g_DsPriorityTable, new CDS_Priority());
         DynValue value = Value_Real(3.0), priority = ObjectValue(o);
         queue->Add(&value, &priority);
     }},
};

// Data structures are roots whether or not a room is current: a collection
// between rooms or at the end of the game must not leave them holding freed
// objects.
TEST_F(GCTest, ObjectsHeldByDataStructuresSurvive) {
    TestWorld world;
    for (bool roomCurrent : {true, false}) {
        Run_CurrentRoom = roomCurrent ? world.room : nullptr;
        for (const Holding& holding : HOLDINGS) {
            SCOPED_TRACE(testing::Message() << holding.name << (roomCurrent ? " in a room" : " between rooms"));
            Tracked held = New();
            holding.hold(held.object);
            VM_CollectGarbage(nullptr);
            EXPECT_TRUE(held.Alive());
            EXPECT_FALSE(VM_CollectGarbage(held.object));
            Ds_DestroyAll();
            VM_CollectGarbage(nullptr);
            EXPECT_FALSE(held.Alive());
        }
    }
    Run_CurrentRoom = world.room;
}

TEST_F(GCTest, SkipsDestroyedDataStructures) {
    Tracked inDestroyed = New(), inLive = New();
    HOLDINGS[0].hold(inDestroyed.object);
    HOLDINGS[0].hold(inLive.object);
    g_DsMapTable.Destroy(0);

    VM_CollectGarbage(nullptr);
    EXPECT_FALSE(inDestroyed.Alive());
    EXPECT_TRUE(inLive.Alive());
}

TEST_F(GCTest, InstancesOfTheCurrentRoomAreRoots) {
    TestWorld world;
    int32_t kind = world.AddObject();
    CInstance* active = world.Add(kind);
    CInstance* asleep = world.Add(kind);
    world.Deactivate(asleep);
    world.FinishPass();
    ASSERT_EQ(world.room->deactivated.first, asleep);

    Tracked byActive = New(), byAsleep = New(), loose = New();
    Refer(active, 0, byActive.object);
    Refer(asleep, 0, byAsleep.object);

    VM_CollectGarbage(nullptr);
    EXPECT_TRUE(byActive.Alive());
    EXPECT_TRUE(byAsleep.Alive());
    EXPECT_FALSE(loose.Alive());
    EXPECT_NE(active->table_index, -1);
    EXPECT_NE(asleep->table_index, -1);
}

TEST_F(GCTest, SubsystemObjectsAreRootsWithOrWithoutARoom) {
    TestWorld world;
    for (bool roomCurrent : {true, false}) {
        SCOPED_TRACE(roomCurrent ? "in a room" : "between rooms");
        Run_CurrentRoom = roomCurrent ? world.room : nullptr;
        Tracked layer = New(), camera = New(), byCamera = New();
        Refer(camera.object, 0, byCamera.object);
        g_GCRoomLayerInstance = layer.object;
        g_GCCameraScriptObject = camera.object;

        VM_CollectGarbage(nullptr);
        for (const Tracked& t : {layer, camera, byCamera}) EXPECT_TRUE(t.Alive());

        g_GCRoomLayerInstance = nullptr;
        g_GCCameraScriptObject = nullptr;
        VM_CollectGarbage(nullptr);
        for (const Tracked& t : {layer, camera, byCamera}) EXPECT_FALSE(t.Alive());
    }
    Run_CurrentRoom = world.room;
}

}  // namespace
