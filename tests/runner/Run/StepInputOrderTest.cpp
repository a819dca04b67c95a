// Where the game step puts the mouse and the layer update: instance mouse
// events find the instance under the mouse through a scrolled view, a hidden
// window takes no clicks, and Begin Step already sees the layers moved.
#include <gtest/gtest.h>

#include <string>

#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/IO_Main.h"
#include "Layer/Layer_Main.h"
#include "Run/Run_Step.h"
#include "host/window/Window.h"
#include "runner/Object/SpriteEventGame.h"

namespace {

constexpr uint32_t LEFT_PRESSED = 4;

class MouseThroughView : public SpriteEventGame {
protected:
    void SetUp() override {
        SpriteEventGame::SetUp();
        m_sizes = g_DeviceSizes;
        m_keepAspect = GR_KeepAspect;
        g_DeviceSizes.backBufferWidth = g_DeviceSizes.renderWidth = g_DeviceSizes.clientWidth = 640;
        g_DeviceSizes.backBufferHeight = g_DeviceSizes.renderHeight = g_DeviceSizes.clientHeight = 480;
        GR_KeepAspect = false;
        IO_Clear();
        // The first input update of a process takes over the state as it is.
        IO_Update();
    }
    void TearDown() override {
        IO_Clear();
        GR_Views_ResetMouseMaps();
        g_DeviceSizes = m_sizes;
        GR_KeepAspect = m_keepAspect;
        g_IOStep.deviceMouseX[0] = g_IOStep.deviceMouseY[0] = 0;
        g_MouseRoom = MouseRoomPosition{0.0f, 0.0f, 0.0f, 0.0f};
        SpriteEventGame::TearDown();
    }

    // View 0 shows the room from (300, 200) at twice the size over the
    // whole 640 x 480 window.
    void ScrollViewZero() {
        m_room->width = m_room->height = 1000;
        m_room->views_enabled = true;
        RoomView& view = m_room->views[0];
        view.visible = 1;
        view.view_surface_id = -1;
        GR_Views_SetMouseMap(0, 0, 0, 640, 480, 300, 200, 320, 240, 0, -1, -1);
    }

    // A left click at a window position, as the step's input update sees it.
    static void ClickAt(int32_t x, int32_t y) {
        IO_OnMouseDown(1, x, y);
        IO_Update();
        g_IOStep.deviceMouseX[0] = x;
        g_IOStep.deviceMouseY[0] = y;
    }

    DeviceSizes m_sizes{};
    bool m_keepAspect = false;
};

TEST_F(MouseThroughView, InstanceEventsFindTheInstanceUnderTheMouseInTheRoom) {
    const int32_t note = Code("note", Log);
    BootWithSprites({Shown("button", {Event(EVENT_MOUSE, LEFT_PRESSED, note)})});
    ScrollViewZero();
    // The 16 x 16 box around (400, 260) lies at window (184..215, 104..135).
    CInstance* button = Add(0, 400, 260);
    ClickAt(200, 120);
    HandleMouse();
    EXPECT_EQ(g_MouseRoom.x, 400.0f);
    EXPECT_EQ(g_MouseRoom.y, 260.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{Describe(button, button)}));

    // Where the window position itself lies in the room nothing is hit.
    seen.clear();
    button->SetPosition(200, 120);
    IO_Clear();
    ClickAt(200, 120);
    HandleMouse();
    EXPECT_TRUE(seen.empty());
}

TEST_F(MouseThroughView, AHiddenWindowTakesNoClicks) {
    const int32_t note = Code("note", Log);
    BootWithSprites({Shown("button", {Event(EVENT_MOUSE, LEFT_PRESSED, note)})});
    ScrollViewZero();
    Add(0, 400, 260);
    // A window another suite left open is borrowed and shown again after.
    struct OwnWindow {
        bool made = !window::Exists() && window::Create("hidden", 64, 48, window::FLAG_HIDDEN, nullptr);
        ~OwnWindow() {
            window::Show();
            if (made) window::Destroy();
        }
    } own;
    ASSERT_TRUE(window::Exists());
    window::Hide();
    g_MouseRoom = MouseRoomPosition{7.0f, 8.0f, 0.0f, 0.0f};
    ClickAt(200, 120);
    HandleMouse();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(g_MouseRoom.x, 7.0f) << "the mouse is not followed either";

    window::Show();
    HandleMouse();
    EXPECT_EQ(seen.size(), 1u);
}

class LayerStepOrder : public EventGame {
protected:
    static inline float s_seenX = 0.0f;
    static void Watch(CInstance*, CInstance*) {
        CLayer* sky = Layer_FindByName(Run_CurrentRoom, "sky");
        s_seenX = sky ? sky->x : -1.0f;
    }
    void TearDown() override {
        Layer_SetRoomLayerMode(false);
        EventGame::TearDown();
    }
};

TEST_F(LayerStepOrder, BeginStepSeesTheLayersOfThisStep) {
    const int32_t watch = Code("watch", Watch);
    Boot({Object("watcher", {Event(EVENT_STEP, 1, watch)})});
    ObjectLists_Build();
    Layer_SetRoomLayerMode(true);
    Layer_Create(m_room, 0, "sky")->hspeed = 3.0f;
    Add(0);
    m_harness.Step(1);
    EXPECT_EQ(s_seenX, 3.0f);
    m_harness.Step(1);
    EXPECT_EQ(s_seenX, 6.0f);
}

}  // namespace
