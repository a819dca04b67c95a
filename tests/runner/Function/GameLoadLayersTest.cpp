// Loading a saved game of a game whose rooms have layers: the loaded room
// gets its layers back, placed instances return to the layer that names
// them and the others to layers of their depth.
#include <gtest/gtest.h>

#include <vector>

#include "../Layer/LayeredRoomGame.h"
#include "Buffer/Buffer_Manager.h"
#include "Function/Function_GameSave.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"
#include "support/RunnerHarness.h"

namespace {

class GameLoadLayers : public testing::Test {
protected:
    void TearDown() override {
        GameLoad_Reset();
        Buffer_FreeAll();
        m_harness.End();
        Layer_SetRoomLayerMode(false);
    }
    RunnerHarness m_harness;
    TestLink m_link;
};

TEST_F(GameLoadLayers, TheLoadedRoomGetsItsLayersAndItsInstancesGoBackOnThem) {
    m_harness.Boot(LayeredRoomGame(), m_link);
    ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
    ASSERT_TRUE(RoomLayerMode);
    const int32_t save = Buffer_Create(1024, buffer_grow, 1);
    ASSERT_TRUE(GameSave_ToBuffer(save));
    Buffer_Get(save)->Seek(0, 0);
    ASSERT_TRUE(GameLoad_FromBuffer(save));
    ASSERT_TRUE(GameLoad_ProcessQueued());

    CRoom* live = Run_CurrentRoom;
    ASSERT_NE(live, nullptr);
    CLayer* ground = Layer_FindById(live, 6);
    ASSERT_NE(ground, nullptr) << "the tile map layer is back";
    ASSERT_NE(ground->elements.head, nullptr);
    EXPECT_TRUE(ground->elements.head->active);

    CInstance* front = Instance_FindById(100100);
    CInstance* back = Instance_FindById(100101);
    ASSERT_TRUE(front && back);
    EXPECT_TRUE(front->on_layer);
    EXPECT_EQ(front->layer_id, 4) << "the instance layer that names it";
    const CLayer* dynamic = Layer_FindById(live, back->layer_id);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 10);
    // Each instance is on exactly one element.
    int32_t elements = 0;
    for (CLayer* layer = Layer_RoomData(live)->head; layer; layer = layer->next)
        for (CLayerElement* e = layer->elements.head; e; e = e->next)
            if (e->kind == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(e)->instance) ++elements;
    EXPECT_EQ(elements, 2);
    m_harness.Step(1);
    EXPECT_TRUE(m_harness.Running());
}

}  // namespace
