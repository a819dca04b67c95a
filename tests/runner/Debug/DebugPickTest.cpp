// Picking an instance with the mouse while the debugger holds the game: a
// press selects the first live instance under the mouse, a press over
// nothing clears the selection, and holding or releasing changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "Debug/Debug_Link.h"
#include "Function/Function_Window.h"
#include "IO/IO_Main.h"
#include "Object/Instance.h"
#include "runner/Object/TestWorld.h"
#include "runner/Sprite/SpriteFixture.h"

namespace {

class DebugPick : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        Debug_ResetState();
        container::SpriteDesc box = Sprite("sBox", 1, {}, 8, 8);
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        ASSERT_TRUE(Load(Game({box}))) << Log();
        world = std::make_unique<TestWorld>();
        object = world->AddObject();
        m_saved = g_IOStep;
    }
    void TearDown() override {
        g_IOStep = m_saved;
        world.reset();
        Debug_ResetState();
        SpriteTest::TearDown();
    }
    CInstance* Place(float x, float y) {
        CInstance* instance = world->room->AddInstance(x, y, object);
        instance->SetSpriteIndex(0);
        return instance;
    }
    // The mouse at a window position, the first button held or not.
    static void Mouse(int32_t x, int32_t y, bool held) {
        g_IOStep.deviceMouseX[0] = x;
        g_IOStep.deviceMouseY[0] = y;
        g_IOStep.mouseHeld[0] = held ? 1 : 0;
    }

    std::unique_ptr<TestWorld> world;
    int32_t object = 0;
    IO_StepState m_saved{};
};

TEST_F(DebugPick, PressSelectsTheFirstLiveInstanceUnderTheMouse) {
    Mouse(40, 30, false);
    const float x = float(GR_Window_Views_Mouse_X(0)), y = float(GR_Window_Views_Mouse_Y(0));
    CInstance* marked = Place(x, y);
    marked->marked = 1;
    CInstance* far = Place(x + 500, y + 500);
    CInstance* under = Place(x, y);
    Debug_PickInstance();
    EXPECT_EQ(Debug_State().selectedInstance, -1) << "no press yet";

    Mouse(40, 30, true);
    Debug_PickInstance();
    EXPECT_EQ(Debug_State().selectedInstance, under->id) << "marked instances are passed over";
    under->marked = 1;
    Debug_PickInstance();
    EXPECT_EQ(Debug_State().selectedInstance, under->id) << "held: no new press";
    Mouse(40, 30, false);
    Debug_PickInstance();
    EXPECT_EQ(Debug_State().selectedInstance, under->id) << "a release keeps the selection";

    Mouse(40 + 250, 30 + 250, true);
    ASSERT_FALSE(far->CollisionPoint(float(GR_Window_Views_Mouse_X(0)), float(GR_Window_Views_Mouse_Y(0)), true));
    Debug_PickInstance();
    EXPECT_EQ(Debug_State().selectedInstance, -1) << "a press over nothing clears it";
}

}  // namespace
