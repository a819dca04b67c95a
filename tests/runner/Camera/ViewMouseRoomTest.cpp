// The views refresh their mouse records each frame, and window positions
// reach the room through the topmost screen view that holds them.
#include <gtest/gtest.h>

#include <cstdint>

#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_View.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/IO_Main.h"
#include "Room/Room_Class.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

RoomView MakeView(float x, float y, float w, float h, int32_t px, int32_t py, int32_t pw, int32_t ph) {
    RoomView view{};
    view.visible = 1;
    view.xview = x;
    view.yview = y;
    view.wview = w;
    view.hview = h;
    view.xport = px;
    view.yport = py;
    view.wport = pw;
    view.hport = ph;
    view.hspeed = view.vspeed = -1;
    view.object = -1;
    view.view_surface_id = -1;
    view.camera_id = -1;
    return view;
}

class ViewMouseRoom : public testing::Test {
protected:
    void SetUp() override {
        m_sizes = g_DeviceSizes;
        m_keepAspect = GR_KeepAspect;
        m_scaleX = GR_PortScaleX;
        m_scaleY = GR_PortScaleY;
        g_DeviceSizes.backBufferWidth = g_DeviceSizes.renderWidth = g_DeviceSizes.clientWidth = 640;
        g_DeviceSizes.backBufferHeight = g_DeviceSizes.renderHeight = g_DeviceSizes.clientHeight = 480;
        GR_KeepAspect = false;
        GR_Views_ResetMouseMaps();
        m_room = new CRoom();
        m_room->width = 1000;
        m_room->height = 1000;
        m_room->views_enabled = true;
        for (RoomView& view : m_room->views) view = RoomView{};
        // View 0 fills the window at twice the size; view 1 is a small
        // inset in the bottom-right corner, drawn over it.
        m_room->views[0] = MakeView(0, 0, 320, 240, 0, 0, 640, 480);
        m_room->views[1] = MakeView(500, 500, 100, 100, 400, 300, 200, 150);
        Run_CurrentRoom = m_room;
    }
    void TearDown() override {
        Run_CurrentRoom = nullptr;
        delete m_room;
        GR_Views_ResetMouseMaps();
        g_DeviceSizes = m_sizes;
        GR_KeepAspect = m_keepAspect;
        GR_PortScaleX = m_scaleX;
        GR_PortScaleY = m_scaleY;
        g_IOStep.deviceMouseX[0] = g_IOStep.deviceMouseY[0] = 0;
    }

    CRoom* m_room = nullptr;
    DeviceSizes m_sizes{};
    bool m_keepAspect = false;
    float m_scaleX = 1, m_scaleY = 1;
};

TEST_F(ViewMouseRoom, UpdateRefreshesTheRecordsOfVisibleViewsOnly) {
    GR_Views_SetMouseMap(2, 1, 2, 3, 4, 5, 6, 7, 8, 0, -1, -1);  // stale from an earlier frame
    m_room->views[1].angle = 30;
    m_room->views[1].view_surface_id = 4;
    GR_Views_Update();
    const ViewMouseMap& inset = g_ViewMouseMaps[1];
    ASSERT_TRUE(inset.active);
    EXPECT_EQ(inset.portX, 400);
    EXPECT_EQ(inset.portY, 300);
    EXPECT_EQ(inset.portWidth, 200);
    EXPECT_EQ(inset.portHeight, 150);
    EXPECT_EQ(inset.viewX, 500);
    EXPECT_EQ(inset.viewWidth, 100);
    EXPECT_EQ(inset.angle, 30);
    EXPECT_EQ(inset.surfaceId, 4);
    EXPECT_EQ(inset.camera, -1);
    EXPECT_TRUE(g_ViewMouseMaps[0].active);
    EXPECT_FALSE(g_ViewMouseMaps[2].active);
    EXPECT_FLOAT_EQ(GR_PortScaleX, 1.0f);

    // A view that is hidden loses its record at the next update.
    m_room->views[1].visible = 0;
    GR_Views_Update();
    EXPECT_FALSE(g_ViewMouseMaps[1].active);
    EXPECT_TRUE(g_ViewMouseMaps[0].active);

    // With views off every record goes.
    m_room->views_enabled = false;
    GR_Views_Update();
    for (int32_t index = 0; index < ROOM_VIEW_COUNT; ++index) EXPECT_FALSE(g_ViewMouseMaps[index].active) << index;
}

TEST_F(ViewMouseRoom, WindowPositionsReachTheRoomThroughTheTopmostView) {
    struct Case {
        const char* what;
        bool viewsOn;
        int32_t insetSurface;
        float windowX, windowY;
        int32_t roomX, roomY;
    } cases[] = {
        {"outside the inset: the full view", true, -1, 10, 10, 5, 5},
        {"inside the inset: the inset wins", true, -1, 500, 375, 550, 550},
        {"inset top-left corner", true, -1, 400, 300, 500, 500},
        {"an inset drawn into a surface is passed over", true, 4, 500, 375, 250, 188},
        {"views off: scaled over the whole room", false, -1, 320, 240, 500, 500},
    };
    for (const Case& c : cases) {
        m_room->views_enabled = c.viewsOn;
        m_room->views[1].view_surface_id = c.insetSurface;
        GR_Views_ResetMouseMaps();
        GR_Views_Update();
        int32_t x = -1, y = -1;
        GR_Window_MapToRoom(c.windowX, c.windowY, &x, &y);
        EXPECT_EQ(x, c.roomX) << c.what;
        EXPECT_EQ(y, c.roomY) << c.what;
        g_IOStep.deviceMouseX[0] = int32_t(c.windowX);
        g_IOStep.deviceMouseY[0] = int32_t(c.windowY);
        EXPECT_EQ(GR_Window_Views_Mouse_X(0), c.roomX) << c.what;
        EXPECT_EQ(GR_Window_Views_Mouse_Y(0), c.roomY) << c.what;
        // Scripts read the same through mouse_x and mouse_y.
        const bool registered = Variable_BuiltIn_Find("mouse_x") >= 0;
        if (!registered) Variable_BuiltIn_Init();
        DynValue mx = Value_Undefined(), my = Value_Undefined();
        ASSERT_TRUE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("mouse_x"), nullptr, 0, &mx));
        ASSERT_TRUE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("mouse_y"), nullptr, 0, &my));
        EXPECT_EQ(mx.real, c.roomX) << c.what;
        EXPECT_EQ(my.real, c.roomY) << c.what;
        if (!registered) Variable_BuiltIn_Free();
    }
    EXPECT_EQ(GR_Window_Views_Mouse_X(IO_MOUSE_DEVICES), 0);
    EXPECT_EQ(GR_Window_Views_Mouse_Y(-1), 0);
}

TEST_F(ViewMouseRoom, OneViewMapsTheMouseOnItsOwn) {
    GR_Views_Update();
    g_IOStep.deviceMouseX[0] = 500;
    g_IOStep.deviceMouseY[0] = 375;
    // Through the full view even where the inset lies over it.
    EXPECT_EQ(GR_Window_View_Mouse_X(0), 250);
    EXPECT_EQ(GR_Window_View_Mouse_Y(0), 188);
    EXPECT_EQ(GR_Window_View_Mouse_X(1), 550);
    // A view with no record leaves the surface offsets (none here).
    EXPECT_EQ(GR_Window_View_Mouse_X(5), 0);
    EXPECT_EQ(GR_Window_View_Mouse_Y(40), 0);
}

TEST_F(ViewMouseRoom, AWindowScaledUpMapsBackToTheSurface) {
    // The window is twice the surface: positions halve before the view.
    g_DeviceSizes.clientWidth = g_DeviceSizes.backBufferWidth = 1280;
    g_DeviceSizes.clientHeight = g_DeviceSizes.backBufferHeight = 960;
    GR_Views_Update();
    int32_t x = -1, y = -1;
    GR_Window_MapToRoom(1000, 750, &x, &y);
    EXPECT_EQ(x, 550);
    EXPECT_EQ(y, 550);
}

}  // namespace
