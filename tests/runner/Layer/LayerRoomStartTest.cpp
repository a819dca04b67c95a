// A newer-format game booted in the harness: the first room's layer records
// become the live room's layers, its placed instances are bound to the
// instance layer that names them or put on dynamic layers of their depth,
// and steps draw by layer.
#include <gtest/gtest.h>

#include <vector>

#include "LayeredRoomGame.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "support/RunnerHarness.h"

namespace {

class LayerRoomStart : public testing::Test {
protected:
    void TearDown() override {
        m_harness.End();
        Layer_SetRoomLayerMode(false);
    }
    RunnerHarness m_harness;
    TestLink m_link;
};

TEST_F(LayerRoomStart, PlacedInstancesAreBoundAndTheAssetKeepsItsOwnLayers) {
    m_harness.Boot(LayeredRoomGame(), m_link);
    ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
    ASSERT_TRUE(RoomLayerMode);
    CRoom* live = Run_CurrentRoom;
    ASSERT_NE(live, nullptr);
    CInstance* front = Instance_FindById(100100);
    CInstance* back = Instance_FindById(100101);
    ASSERT_TRUE(front && back);
    EXPECT_TRUE(front->on_layer);
    EXPECT_EQ(front->layer_id, 4);
    CLayer* dynamic = Layer_FindById(live, back->layer_id);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 10);
    EXPECT_GT(back->layer_id, 6) << "script-made ids follow the loaded ones";

    // The asset's copy of the map is its own.
    CRoom* asset = Room_Get(0);
    auto* assetMap = static_cast<CLayerTilemapElement*>(Layer_FindById(asset, 6)->elements.head);
    auto* liveMap = static_cast<CLayerTilemapElement*>(Layer_FindById(live, 6)->elements.head);
    liveMap->cells[0] = 77;
    EXPECT_EQ(assetMap->cells[0], 1u);
    EXPECT_FALSE(Layer_FindById(asset, 4)->elements.head->active);
    EXPECT_TRUE(Layer_FindById(live, 4)->elements.head->active);

    m_harness.Step(2);
    EXPECT_EQ(front->layer_id, 4);
}

}  // namespace
