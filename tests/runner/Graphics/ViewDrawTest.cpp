// The drawing pass over whole frames: views that follow an instance and
// scale their ports onto the render size, the order of the draw-type
// events, the application surface, and a frame that leaves a surface target
// set.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DrawPassFixture.h"
#include "Function/Function_Window.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_View.h"
#include "Room/Room_Class.h"
#include "support/CapturedConsole.h"
#include "runner/Object/EventGame.h"

namespace {

using namespace drawpass;

class ViewDrawing : public EventGame {
protected:
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        EventGame::SetUp();
        OpenDevice();
        ASSERT_TRUE(gpu::DeviceExists());
        StartFrame();
    }
    void TearDown() override {
        EndFrame();
        EventGame::TearDown();
    }

    void Shape(int32_t width, int32_t height, uint32_t colourArgb) {
        m_room->width = width;
        m_room->height = height;
        m_room->colour = ToBGR(colourArgb);
        m_room->show_colour = 1;
        m_room->clear_display = 0;
    }

    static RoomView View(float x, float y, float w, float h, int32_t port[4]) {
        RoomView view{};
        view.visible = 1;
        view.xview = x;
        view.yview = y;
        view.wview = w;
        view.hview = h;
        view.xport = port[0];
        view.yport = port[1];
        view.wport = port[2];
        view.hport = port[3];
        view.hspeed = view.vspeed = -1;
        view.object = -1;
        view.view_surface_id = -1;
        view.camera_id = -1;
        return view;
    }
};

TEST_F(ViewDrawing, AViewFollowsItsInstanceWithinBordersAtItsSpeedAndInsideTheRoom) {
    Boot({Object("oTarget", {})});
    CInstance* target = Add(0);
    struct Case {
        const char* what;
        float ix, iy;
        int32_t border, speed;
        float startX, startY;
        int32_t roomWidth;
        float wantX, wantY;
    } cases[] = {
        {"border of half the view centres", 500, 400, 50, -1, 0, 0, 1000, 450, 360},
        {"left and top borders", 55, 60, 10, -1, 50, 50, 1000, 45, 50},
        {"right and bottom borders", 145, 125, 10, -1, 50, 50, 1000, 55, 55},
        {"position rounded down first", 55.9f, 60.9f, 10, -1, 50, 50, 1000, 45, 50},
        {"speed limits each step", 500, 400, 50, 3, 0, 0, 1000, 3, 3},
        {"speed 0 never moves", 500, 400, 50, 0, 0, 0, 1000, 0, 0},
        {"clamped to the room", 990, 5, 50, -1, 0, 0, 1000, 900, 0},
        {"a room narrower than the view", 30, 40, 50, -1, 0, 0, 60, -40, 0},
    };
    int32_t port[4] = {0, 0, 100, 80};
    for (const Case& c : cases) {
        target->x = c.ix;
        target->y = c.iy;
        target->bbox_dirty = 1;
        m_room->width = c.roomWidth;
        m_room->height = 1000;
        RoomView view = View(c.startX, c.startY, 100, 80, port);
        view.hborder = view.vborder = c.border;
        view.hspeed = view.vspeed = c.speed;
        view.object = 0;
        GR_View_Follow(&view, m_room);
        EXPECT_FLOAT_EQ(view.xview, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(view.yview, c.wantY) << c.what;
    }
}

TEST_F(ViewDrawing, AViewFollowsAnInstanceIdButNotAMarkedInstance) {
    Boot({Object("oTarget", {})});
    CInstance* first = Add(0, 500, 400);
    int32_t port[4] = {0, 0, 100, 80};
    RoomView view = View(0, 0, 100, 80, port);
    view.hborder = view.vborder = 50;
    m_room->width = m_room->height = 1000;
    view.object = first->id;
    GR_View_Follow(&view, m_room);
    EXPECT_FLOAT_EQ(view.xview, 450);

    first->marked = 1;
    CInstance* second = Add(0, 700, 400);
    view.object = 0;  // the object: its first live instance
    GR_View_Follow(&view, m_room);
    EXPECT_FLOAT_EQ(view.xview, second->x - 50);
    view.object = first->id;
    GR_View_Follow(&view, m_room);
    EXPECT_FLOAT_EQ(view.xview, 650) << "a marked instance is no target";
}

TEST_F(ViewDrawing, AViewWithACameraMovesTheCameraInsteadOfItself) {
    Boot({Object("oTarget", {})});
    CInstance* target = Add(0, 500, 400);
    m_room->width = m_room->height = 1000;
    m_room->views_enabled = 1;
    int32_t port[4] = {0, 0, 100, 80};
    m_room->views[0] = View(0, 0, 100, 80, port);
    m_room->views[0].object = target->id;
    g_CameraManager.Clear();
    CCamera* follower = g_CameraManager.CreateCamera();
    follower->viewWidth = 100;
    follower->viewHeight = 80;
    follower->borderX = follower->borderY = 50;
    follower->speedX = follower->speedY = -1;
    follower->target = target->id;
    m_room->views[0].camera_id = follower->id;
    GR_Views_Update();
    EXPECT_FLOAT_EQ(follower->viewX, 450);
    EXPECT_FLOAT_EQ(follower->viewY, 360);
    EXPECT_FLOAT_EQ(m_room->views[0].xview, 0) << "the room's own record stays";
    // The matrices were rebuilt round the new rectangle's centre.
    Vec3 centre = Matrix_TransformPoint(&follower->viewProjection, 500, 400, 0);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_EQ(g_ViewMouseMaps[0].camera, float(follower->id));

    // Without a target a changed rectangle is rebuilt; an update script
    // leaves the camera to its script.
    struct Case {
        const char* what;
        int32_t script;
        float wantCentreX;
    } cases[] = {{"rebuilt", -1, 0.0f}, {"left to the script", 7, 1.0f}};
    for (const Case& c : cases) {
        CCamera* camera = g_CameraManager.CreateCamera();
        camera->viewWidth = 200;
        camera->viewHeight = 100;
        camera->Rebuild();
        camera->viewX = 100;
        camera->viewY = 50;
        camera->rectangleChanged = true;
        camera->updateScript = c.script;
        m_room->views[0].camera_id = camera->id;
        GR_Views_Update();
        Vec3 moved = Matrix_TransformPoint(&camera->viewProjection, 200, 100, 0);
        EXPECT_NEAR(moved.x, c.wantCentreX, 1e-4) << c.what;
    }
    g_CameraManager.Clear();
}

TEST_F(ViewDrawing, TheRenderSizeFitsTheRoomOrTheFarthestVisiblePort) {
    Boot({Object("oNone", {})});
    Shape(40, 30, BLACK);
    GR_Window_SizeToRoom();
    EXPECT_EQ(g_DeviceSizes.renderWidth, 40);
    EXPECT_EQ(g_DeviceSizes.renderHeight, 30);

    m_room->views_enabled = 1;
    int32_t near[4] = {0, 0, 20, 4}, far[4] = {10, 2, 16, 4}, hidden[4] = {0, 0, 500, 500};
    m_room->views[0] = View(0, 0, 20, 4, near);
    m_room->views[3] = View(0, 0, 16, 4, far);
    m_room->views[5] = View(0, 0, 500, 500, hidden);
    m_room->views[5].visible = 0;
    GR_Window_SizeToRoom();
    EXPECT_EQ(g_DeviceSizes.renderWidth, 26);
    EXPECT_EQ(g_DeviceSizes.renderHeight, 8) << "at least 8";
}

void DrawRoomRect(CInstance*, CInstance*) { ColourRect(16, 16, 20, 20, RED); }

TEST_F(ViewDrawing, PortsAreScaledOntoTheRenderSize) {
    Boot({Object("oRect", {Event(EVENT_DRAW, 0, Code("rect", DrawRoomRect))})});
    Shape(64, 48, BLUE);
    Add(0);
    m_room->views_enabled = 1;
    // A 16 x 12 port is the whole 32 x 24 render size: the view is doubled.
    int32_t port[4] = {0, 0, 16, 12};
    m_room->views[0] = View(16, 16, 16, 12, port);
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(0, 0), RED);
    EXPECT_EQ(Pixel(7, 7), RED);
    EXPECT_EQ(Pixel(8, 8), BLUE);
    EXPECT_EQ(Pixel(31, 23), BLUE);
}

TEST_F(ViewDrawing, AViewNamingACameraIsDrawnThroughIt) {
    Boot({Object("oRect", {Event(EVENT_DRAW, 0, Code("rect", DrawRoomRect))})});
    Shape(64, 48, BLUE);
    Add(0);
    m_room->views_enabled = 1;
    // The room record still shows the top-left corner; the camera looks at
    // the red square at (16, 16) instead.
    int32_t port[4] = {0, 0, 16, 12};
    m_room->views[0] = View(0, 0, 16, 12, port);
    g_CameraManager.Clear();
    CCamera* camera = g_CameraManager.CreateCamera();
    camera->viewX = 16;
    camera->viewY = 16;
    camera->viewWidth = 16;
    camera->viewHeight = 12;
    camera->Build2D(24, 22);
    m_room->views[0].camera_id = camera->id;
    GR_Draw_Screen();
    EXPECT_EQ(g_CameraManager.GetActive(), nullptr) << "the camera is active only while its view draws";
    EXPECT_EQ(Pixel(0, 0), RED);
    EXPECT_EQ(Pixel(7, 7), RED);
    EXPECT_EQ(Pixel(8, 8), BLUE);
    EXPECT_EQ(Pixel(31, 23), BLUE);
    g_CameraManager.Clear();
}

TEST_F(ViewDrawing, AViewWithASurfaceDrawsIntoItAndOneNamingNoSurfaceIntoItsPort) {
    Boot({Object("oNone", {})});
    Shape(32, 24, GREEN);
    m_room->views_enabled = 1;
    const int32_t surface = GR_Surface_Create(8, 6, -1);
    ASSERT_GE(surface, 0);
    int32_t left[4] = {0, 0, 16, 24}, right[4] = {16, 0, 16, 24};
    m_room->views[0] = View(0, 0, 8, 6, left);
    m_room->views[0].view_surface_id = surface;
    m_room->views[1] = View(0, 0, 32, 24, right);
    m_room->views[1].view_surface_id = surface + 7;  // names no surface
    GR_Draw_Screen();
    EXPECT_EQ(Pixel(20, 5), GREEN);
    EXPECT_NE(Pixel(5, 5), GREEN) << "the first view went into its surface";
    uint8_t bgra[4] = {};
    ASSERT_TRUE(GR_Surface_ReadRect(surface, 7, 5, 1, 1, bgra));
    EXPECT_EQ(bgra[1], 0xFF);
    EXPECT_EQ(bgra[0], 0);
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
}

std::vector<std::string> g_order;
void LogDraw(CInstance*, CInstance*) {
    char line[32];
    std::snprintf(line, sizeof line, "%d@%d", g_EventNumber, GR_CurrentView);
    g_order.push_back(line);
}

TEST_F(ViewDrawing, DrawEventsRunPreDrawPerViewPostDrawThenTheGuiLayer) {
    std::vector<container::ObjectEventDesc> events;
    for (int32_t number : {0, 64, 72, 73, 74, 75, 76, 77})
        events.push_back(Event(EVENT_DRAW, uint32_t(number), Code(("draw" + std::to_string(number)).c_str(), LogDraw)));
    Boot({Object("oAll", events)});
    Shape(32, 24, BLACK);
    Add(0);
    m_room->views_enabled = 1;
    int32_t port[4] = {0, 0, 16, 24};
    m_room->views[0] = View(0, 0, 16, 24, port);
    m_room->views[2] = View(16, 0, 16, 24, port);
    g_order.clear();
    GR_Draw_Screen();
    // The view loop leaves its last index current until the pass ends.
    EXPECT_EQ(g_order, (std::vector<std::string>{"76@0", "72@0", "0@0", "73@0", "72@2", "0@2", "73@2", "77@7", "74@7",
                                                 "64@7", "75@7"}));
    EXPECT_EQ(GR_CurrentView, 0);
}

void PreDrawBlue(CInstance*, CInstance*) { ColourRect(0, 0, 4, 4, BLUE); }

TEST_F(ViewDrawing, ClearingTheDisplayHappensBeforeTheFirstPreDrawOrElseBeforePostDraw) {
    Boot({Object("oPre", {Event(EVENT_DRAW, 76, Code("pre", PreDrawBlue))})});
    Shape(16, 24, GREEN);
    const uint32_t windowColour = GR_Window_Get_Colour();
    GR_Window_Set_Colour(ToBGR(RED));
    // The window colour clears with an alpha of 0.
    constexpr uint32_t CLEARED = RED & 0xFFFFFFu;
    // A 16 x 24 picture kept in its aspect leaves bars left and right.
    GR_KeepAspect = true;
    struct Case {
        const char* what;
        bool clearDisplay, withInstance;
        uint32_t corner, bar;
    } cases[] = {
        {"cleared, then the Pre-Draw drawing", true, true, BLUE, CLEARED},
        {"no Pre-Draw ran: cleared before Post-Draw", true, false, CLEARED, CLEARED},
        {"nothing cleared", false, false, BLACK, BLACK},
    };
    for (const Case& c : cases) {
        GR_D3D_Clear(BLACK, 1.0f, 0, 1);
        m_room->clear_display = c.clearDisplay;
        m_room->ClearActive();
        if (c.withInstance) Add(0);
        g_DeviceSizes.renderWidth = 16;
        g_DeviceSizes.renderHeight = 24;
        GR_Draw_Screen();
        EXPECT_EQ(Pixel(1, 1), c.corner) << c.what;
        EXPECT_EQ(Pixel(1, 20), c.bar) << c.what;
        EXPECT_EQ(Pixel(12, 12), GREEN) << c.what;
        GR_Surface_Free(g_AppSurface.id, true);
    }
    GR_KeepAspect = false;
    GR_Window_Set_Colour(windowColour);
}

int32_t g_leftSet = -1;
void SetTargetAndForget(CInstance*, CInstance*) {
    if (g_leftSet >= 0) GR_Surface_Set_Target_Ext(0, g_leftSet);
    g_leftSet = -1;
}

TEST_F(ViewDrawing, AFrameThatLeavesATargetSetSkipsTheApplicationSurfaceAndTheGui) {
    Boot({Object("oLeaves", {Event(EVENT_DRAW, 0, Code("leave", SetTargetAndForget)),
                             Event(EVENT_DRAW, 64, Code("gui", LogDraw))})});
    Shape(32, 24, GREEN);
    Add(0);
    g_leftSet = GR_Surface_Create(4, 4, -1);
    ASSERT_GE(g_leftSet, 0);
    g_order.clear();
    CapturedConsole console{g_GameConsole};
    GR_Draw_Screen();
    EXPECT_EQ(console.text, "ERROR!!! :: Unbalanced surface stack. You MUST use surface_reset_target() for each set.\n");
    EXPECT_TRUE(g_order.empty()) << "no GUI events";
    EXPECT_EQ(Pixel(5, 5), BLACK) << "the application surface was not drawn";
    EXPECT_EQ(GR_Surface_StackDepth(), 0);

    console.text.clear();
    GR_Draw_Screen();
    EXPECT_EQ(console.text, "");
    EXPECT_EQ(g_order, (std::vector<std::string>{"64@0"}));
    EXPECT_EQ(Pixel(5, 5), GREEN);
}

TEST_F(ViewDrawing, TheApplicationSurfaceKeepsItsSizeWhileDisabledAndFollowsAResize) {
    Boot({Object("oNone", {})});
    Shape(16, 12, GREEN);
    g_DeviceSizes.renderWidth = 16;
    g_DeviceSizes.renderHeight = 12;
    GR_Draw_Screen();
    const int32_t first = g_AppSurface.id;
    ASSERT_TRUE(GR_Surface_Exists(first));
    EXPECT_EQ(GR_Surface_Get_Width(first), 16);
    EXPECT_EQ(Pixel(31, 23), GREEN) << "stretched over the back buffer";

    GR_AppSurface_Enable(false);
    GR_Draw_Screen();
    EXPECT_FALSE(GR_Surface_Exists(first));
    EXPECT_EQ(g_AppSurface.id, SURFACE_NONE);
    EXPECT_EQ(g_DeviceSizes.renderWidth, W);

    GR_AppSurface_Enable(true);
    GR_Draw_Screen();
    ASSERT_TRUE(GR_AppSurface_InUse());
    EXPECT_EQ(GR_Surface_Get_Width(g_AppSurface.id), 16);
    EXPECT_EQ(GR_Surface_Get_Height(g_AppSurface.id), 12);

    GR_AppSurface_RequestResize(20, 10);
    GR_Draw_Screen();
    EXPECT_EQ(g_DeviceSizes.renderWidth, 20);
    EXPECT_EQ(GR_Surface_Get_Height(g_AppSurface.id), 10);
    EXPECT_FALSE(g_AppSurface.resizePending);
}

}  // namespace
