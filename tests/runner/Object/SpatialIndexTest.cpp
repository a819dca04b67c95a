#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Object/RTree.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Options.h"
#include "runner/Object/TestWorld.h"

namespace {

// Instances without a sprite: each box is the single pixel of its position.
class SpatialIndex : public testing::Test {
protected:
    void SetUp() override {
        g_GameOptions.spatialIndex = true;
        world = new TestWorld();
        object = world->AddObject();
    }
    void TearDown() override {
        delete world;
        SpatialIndex_Destroy();
        g_GameOptions.spatialIndex = false;
    }

    CInstance* Place(float x, float y) {
        CInstance* instance = world->room->AddInstance(x, y, object);
        Instance_AddToSpatialIndex(instance);
        return instance;
    }

    static std::vector<int32_t> Found(RTreeRect rect) {
        std::vector<int32_t> ids;
        if (RTree* tree = SpatialIndex_Get())
            tree->Search(
                rect,
                [](void* data, void* user) {
                    static_cast<std::vector<int32_t>*>(user)->push_back(static_cast<CInstance*>(data)->id);
                    return true;
                },
                &ids);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static std::vector<int32_t> Queued() {
        std::vector<int32_t> ids;
        std::vector<CInstance*> taken;
        while (CInstance* instance = CollisionCheckQueue_Front()) {
            ids.push_back(instance->id);
            taken.push_back(instance);
            CollisionCheckQueue_Unlink(instance);
        }
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) Instance_QueueCollisionCheck(*it);
        return ids;
    }

    TestWorld* world = nullptr;
    int32_t object = 0;
};

// Outside spatial mode the tree still narrows the queries, but the
// collision pass walks its pairs and nothing waits for it.
TEST_F(SpatialIndex, OutsideSpatialModeTheTreeIsKeptWithoutTheCollisionQueue) {
    g_GameOptions.spatialIndex = false;
    CInstance* instance = Place(5, 5);
    instance->SetPosition(50, 50);
    Instance_FlushSpatialUpdates();
    EXPECT_EQ(Found({50, 50, 50, 50}), std::vector<int32_t>{instance->id});
    EXPECT_EQ(Found({5, 5, 5, 5}), std::vector<int32_t>{});
    SpatialIndex_Rebuild();
    EXPECT_EQ(Found({50, 50, 50, 50}), std::vector<int32_t>{instance->id});
    EXPECT_EQ(CollisionCheckQueue_Front(), nullptr);
}

TEST_F(SpatialIndex, MovesReachTheTreeWhenTheUpdatesAreFlushed) {
    CInstance* a = Place(5, 5);
    CInstance* b = Place(20, 5);
    EXPECT_EQ(Found({0, 0, 100, 100}), (std::vector<int32_t>{a->id, b->id}));
    // New instances wait for the collision pass, newest first.
    EXPECT_EQ(Queued(), (std::vector<int32_t>{b->id, a->id}));

    a->SetPosition(60, 60);
    EXPECT_EQ(Found({60, 60, 60, 60}), std::vector<int32_t>{});
    EXPECT_EQ(Queued(), (std::vector<int32_t>{a->id, b->id}));
    Instance_FlushSpatialUpdates();
    EXPECT_EQ(Found({60, 60, 60, 60}), std::vector<int32_t>{a->id});
    EXPECT_EQ(Found({5, 5, 5, 5}), std::vector<int32_t>{});
}

TEST_F(SpatialIndex, AnInstanceWhoseEntryIsStaleIsStillRemovedWhenFreed) {
    std::vector<CInstance*> instances;
    for (int i = 0; i < 12; ++i) instances.push_back(Place(float(i * 10), 0));
    CInstance* moved = instances[3];
    // Its box changes without the tree hearing of it.
    moved->x = 500;
    moved->ComputeBoundingBox(false);
    world->room->RemoveInstance(moved);
    EXPECT_EQ(Found({-1000, -1000, 1000, 1000}).size(), 11u);
    EXPECT_EQ(Found({30, 0, 30, 0}), std::vector<int32_t>{});
}

TEST_F(SpatialIndex, AnObjectWithoutTheCollisionsFlagIsNotEnteredAgain) {
    CInstance* instance = Place(5, 5);
    Object_FindByIndex(object)->flags &= ~OBJECT_FLAG_COLLISIONS;
    instance->SetPosition(40, 40);
    Instance_FlushSpatialUpdates();
    // The entry it had stays until the instance goes.
    EXPECT_EQ(Found({5, 5, 5, 5}), std::vector<int32_t>{instance->id});
    EXPECT_EQ(Found({40, 40, 40, 40}), std::vector<int32_t>{});
    world->room->RemoveInstance(instance);
    EXPECT_EQ(Found({-100, -100, 100, 100}), std::vector<int32_t>{});
}

TEST_F(SpatialIndex, ARebuildHoldsTheLiveActiveInstances) {
    CInstance* a = Place(5, 5);
    CInstance* b = Place(6, 6);
    CInstance* c = Place(7, 7);
    b->marked = 1;
    c->SetPosition(70, 70);
    SpatialIndex_Rebuild();
    EXPECT_EQ(Found({0, 0, 100, 100}), (std::vector<int32_t>{a->id, c->id}));
    EXPECT_EQ(Found({70, 70, 70, 70}), std::vector<int32_t>{c->id});
}

TEST_F(SpatialIndex, ASpriteChangeDirtiesTheBoxesOfItsInstancesInEveryMode) {
    g_GameOptions.spatialIndex = false;
    CInstance* shown = world->room->AddInstance(0, 0, object);
    CInstance* other = world->room->AddInstance(0, 0, object);
    shown->sprite_index = 3;
    shown->bbox_dirty = 0;
    other->bbox_dirty = 0;
    Instances_RefreshSpriteUsers(3);
    EXPECT_EQ(shown->bbox_dirty, 1);
    EXPECT_EQ(other->bbox_dirty, 0);
    EXPECT_EQ(CollisionCheckQueue_Front(), nullptr);
}

}  // namespace
