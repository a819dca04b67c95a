// Cameras in the drawing pass: the update script runs before the views,
// the begin and end scripts run around each view drawn through a camera,
// and plain views (the whole back buffer, views off, surface targets) go
// through the default camera when the rooms use cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawPassFixture.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_View.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_LoadState.h"
#include "runner/Object/EventGame.h"

namespace {

using namespace drawpass;

// What a script or event saw: its name, the event object, self's id and
// the active camera's id.
std::string Seen(const char* what, CInstance* self) {
    const CCamera* active = g_CameraManager.GetActive();
    return std::string(what) + " object=" + std::to_string(g_EventObject) +
           " self=" + std::to_string(self ? self->id : -1) + " active=" + std::to_string(active ? active->id : -1);
}

DynValue* UpdateScript(CInstance* self, CInstance*, DynValue* result, int, DynValue**) {
    EventGame::seen.push_back(Seen("update", self));
    return result;
}
DynValue* BeginScript(CInstance* self, CInstance*, DynValue* result, int, DynValue**) {
    EventGame::seen.push_back(Seen("begin", self));
    return result;
}
DynValue* EndScript(CInstance* self, CInstance*, DynValue* result, int, DynValue**) {
    EventGame::seen.push_back(Seen("end", self));
    return result;
}
// Destroys whichever camera is active.
DynValue* DestroyingScript(CInstance* self, CInstance*, DynValue* result, int, DynValue**) {
    EventGame::seen.push_back(Seen("destroy", self));
    if (const CCamera* active = g_CameraManager.GetActive()) g_CameraManager.DestroyCamera(active->id);
    return result;
}
// The default camera's view size while the room was drawn.
float g_drawnWidth = 0, g_drawnHeight = 0;

void DrawEvent(CInstance* self, CInstance*) {
    EventGame::seen.push_back(Seen("draw", self));
    if (const CCamera* fallback = g_CameraManager.GetCamera(g_DefaultCameraId)) {
        g_drawnWidth = fallback->viewWidth;
        g_drawnHeight = fallback->viewHeight;
    }
    ColourRect(16, 16, 20, 20, RED);
}

constexpr int32_t SCRIPT_UPDATE = 0, SCRIPT_BEGIN = 1, SCRIPT_END = 2, SCRIPT_DESTROY = 3;

class CameraScripts : public EventGame {
protected:
    static void TearDownTestSuite() { CloseDevice(); }
    void SetUp() override {
        EventGame::SetUp();
        OpenDevice();
        ASSERT_TRUE(gpu::DeviceExists());
        StartFrame();
        g_CameraManager.Clear();
        g_DefaultCameraId = -1;
    }
    void TearDown() override {
        EndFrame();
        g_GameHeader.newFormat = false;
        g_CameraManager.Clear();
        g_DefaultCameraId = -1;
        EventGame::TearDown();
    }

    // A game with the four scripts and one drawing object, a 64 x 48 blue
    // room and view 0 (16 x 12 at the origin, port the whole render size).
    void BootScripts() {
        const int32_t draw = Code("draw", DrawEvent);
        const int32_t update = m_link.AddScript("qvl_Script_cam_update", UpdateScript);
        const int32_t begin = m_link.AddScript("qvl_Script_cam_begin", BeginScript);
        const int32_t end = m_link.AddScript("qvl_Script_cam_end", EndScript);
        const int32_t destroy = m_link.AddScript("qvl_Script_cam_destroy", DestroyingScript);
        Boot({Object("oRect", {Event(EVENT_DRAW, 0, draw)})}, {},
             {container::ScriptDesc{"cam_update", update}, container::ScriptDesc{"cam_begin", begin},
              container::ScriptDesc{"cam_end", end}, container::ScriptDesc{"cam_destroy", destroy}});
        m_room->width = 64;
        m_room->height = 48;
        m_room->colour = ToBGR(BLUE);
        m_room->show_colour = 1;
        m_room->clear_display = 0;
        m_room->views_enabled = 1;
        RoomView& view = m_room->views[0];
        view.visible = 1;
        view.wview = 16;
        view.hview = 12;
        view.wport = 16;
        view.hport = 12;
        view.hspeed = view.vspeed = -1;
        view.object = -1;
        view.view_surface_id = -1;
        view.camera_id = -1;
        Add(0);
    }

    // A 16 x 12 camera looking at the red square at (16, 16).
    CCamera* SquareCamera() {
        CCamera* camera = g_CameraManager.CreateCamera();
        camera->viewX = 16;
        camera->viewY = 16;
        camera->viewWidth = 16;
        camera->viewHeight = 12;
        camera->Build2D(24, 22);
        m_room->views[0].camera_id = camera->id;
        return camera;
    }
};

TEST_F(CameraScripts, UpdateThenBeginDrawEndRunWithTheCameraAsEventObject) {
    BootScripts();
    // The game's room start made the instance the scripts run as.
    const CInstance* runner = g_CameraManager.ScriptInstance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->id, 0);
    EXPECT_EQ(runner->object_index, -1);
    CCamera* camera = SquareCamera();
    camera->updateScript = SCRIPT_UPDATE;
    camera->beginScript = SCRIPT_BEGIN;
    camera->endScript = SCRIPT_END;
    g_EventObject = -5;
    GR_Draw_Screen();

    const std::string id = std::to_string(camera->id);
    const std::vector<std::string> expected = {
        "update object=" + id + " self=0 active=-1",
        "begin object=" + id + " self=0 active=" + id,
        "draw object=0 self=" + std::to_string(m_room->active.first->id) + " active=" + id,
        "end object=" + id + " self=0 active=" + id,
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(g_EventObject, -5) << "the event object is restored";
    EXPECT_EQ(g_CameraManager.GetActive(), nullptr) << "no camera is active after the views";
    // The camera with the update script was not moved by the pass itself.
    EXPECT_EQ(Pixel(0, 0), RED);
    EXPECT_EQ(Pixel(8, 8), BLUE);
    g_CameraManager.DeleteScriptInstance();
}

TEST_F(CameraScripts, WithoutTheScriptInstanceNoScriptRuns) {
    BootScripts();
    g_CameraManager.DeleteScriptInstance();
    CCamera* camera = SquareCamera();
    camera->updateScript = SCRIPT_UPDATE;
    camera->beginScript = SCRIPT_BEGIN;
    camera->endScript = SCRIPT_END;
    GR_Draw_Screen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("draw", 0), 0u);
    EXPECT_EQ(Pixel(0, 0), RED) << "the view is still drawn through the camera";
}

TEST_F(CameraScripts, ABeginScriptThatDestroysItsCameraLeavesNoActiveCamera) {
    BootScripts();
    g_CameraManager.EnsureScriptInstance();
    CCamera* camera = SquareCamera();
    const int32_t id = camera->id;
    camera->beginScript = SCRIPT_DESTROY;
    camera->endScript = SCRIPT_END;
    GR_Draw_Screen();
    EXPECT_EQ(g_CameraManager.GetCamera(id), nullptr);
    EXPECT_EQ(g_CameraManager.GetActive(), nullptr);
    ASSERT_EQ(seen.size(), 2u) << "the end script of a destroyed camera does not run";
    EXPECT_EQ(seen[0].rfind("destroy", 0), 0u);
    EXPECT_EQ(seen[1].rfind("draw", 0), 0u);
    g_CameraManager.DeleteScriptInstance();
}

TEST_F(CameraScripts, ThePlainViewsGoThroughTheDefaultCameraWhenRoomsUseCameras) {
    BootScripts();
    g_GameHeader.newFormat = true;
    GR_Camera_InitDefault();
    const CCamera* fallback = g_CameraManager.GetCamera(g_DefaultCameraId);
    ASSERT_NE(fallback, nullptr);

    // Views off: the whole room at the render size, through the default camera.
    m_room->views_enabled = 0;
    g_drawnWidth = g_drawnHeight = 0;
    GR_Draw_Screen();
    EXPECT_FLOAT_EQ(g_drawnWidth, 64);
    EXPECT_FLOAT_EQ(g_drawnHeight, 48);
    EXPECT_EQ(Pixel(8, 8), RED) << "room (16, 16) lands at half scale";
    EXPECT_EQ(Pixel(0, 0), BLUE);

    // A surface target takes its own size through the camera and gives the
    // view before it back on reset.
    GR_SetPlainView(4, 6, 20, 10, 0);
    const int32_t surface = GR_Surface_Create(8, 4, -1);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(0, surface));
    EXPECT_EQ(g_CameraManager.GetActive(), fallback);
    EXPECT_FLOAT_EQ(fallback->viewWidth, 8);
    EXPECT_FLOAT_EQ(fallback->viewHeight, 4);
    EXPECT_FLOAT_EQ(GR_ViewRect.w, 8);
    GR_Surface_Reset_Target();
    EXPECT_FLOAT_EQ(fallback->viewX, 4);
    EXPECT_FLOAT_EQ(fallback->viewY, 6);
    EXPECT_FLOAT_EQ(fallback->viewWidth, 20);
    EXPECT_FLOAT_EQ(GR_ViewRect.h, 10);
    GR_Surface_Free(surface, true);
}

TEST_F(CameraScripts, WithoutADefaultCameraPlainViewsUseTheDeviceSetter) {
    BootScripts();
    g_GameHeader.newFormat = true;
    GR_SetPlainView(2, 3, 10, 8, 0);
    EXPECT_FLOAT_EQ(GR_ViewRect.x, 2);
    EXPECT_FLOAT_EQ(GR_ViewRect.w, 10);
    EXPECT_EQ(g_CameraManager.GetActive(), nullptr);
}

}  // namespace
