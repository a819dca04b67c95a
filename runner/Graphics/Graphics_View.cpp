#include "Graphics/Graphics_View.h"

#include <cmath>

#include "Function/Function_Window.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_LoadState.h"

namespace {

constexpr int32_t INSTANCE_ID_BASE = 100000;

bool Live(const CInstance* instance) { return instance && !instance->marked && !instance->deactivated; }

CInstance* FollowedInstance(int32_t target) {
    if (target < 0) return nullptr;
    if (target >= INSTANCE_ID_BASE) {
        CInstance* instance = Instance_FindById(target);
        return Live(instance) ? instance : nullptr;
    }
    const CObject* object = Object_FindByIndex(target);
    if (!object) return nullptr;
    for (const ObjectInstanceNode* node = object->all_instances.head; node; node = node->next)
        if (Live(node->instance)) return node->instance;
    return nullptr;
}

// One axis of the follow: the view's start `at` and size, the instance's
// position, the border and speed, and the room's size.
float FollowAxis(float at, float size, int32_t position, float border, float speed, int32_t roomSize) {
    float wanted = at;
    if (2.0f * border < size) {
        if (float(position) - border < at)
            wanted = float(position) - border;
        else if (float(position) + border > at + size)
            wanted = float(position) + border - size;
    } else {
        wanted = float(position) - size / 2.0f;
    }
    if (wanted < 0.0f) wanted = 0.0f;
    if (wanted + size > float(roomSize)) wanted = float(roomSize) - size;
    if (speed >= 0.0f && std::fabs(wanted - at) > speed) wanted = wanted > at ? at + speed : at - speed;
    return wanted;
}

void DrawSlots(const ViewBounds& rect, bool foregrounds, float depth) {
    GR_Set_Depth(depth);
    GR_Draw_Backgrounds(rect, foregrounds);
}

}  // namespace

bool GR_View_FollowTarget(int32_t target, float* x, float* y, float width, float height, float borderX, float borderY,
                          float speedX, float speedY, const CRoom* room) {
    CInstance* instance = FollowedInstance(target);
    if (!instance || !room) return false;
    instance->RefreshBoundingBox();
    const int32_t ix = int32_t(std::floor(instance->x));
    const int32_t iy = int32_t(std::floor(instance->y));
    *x = FollowAxis(*x, width, ix, borderX, speedX, room->width);
    *y = FollowAxis(*y, height, iy, borderY, speedY, room->height);
    return true;
}

void GR_View_Follow(RoomView* view, const CRoom* room) {
    GR_View_FollowTarget(view->object, &view->xview, &view->yview, view->wview, view->hview, float(view->hborder),
                         float(view->vborder), float(view->hspeed), float(view->vspeed), room);
}

void GR_Camera_Update(CCamera* camera, const CRoom* room) {
    if (!camera) return;
    // A camera with an update script is moved by the script alone.
    if (camera->updateScript != -1) {
        camera->RunScript(camera->updateScript);
        return;
    }
    if (camera->target != -1) {
        if (GR_View_FollowTarget(camera->target, &camera->viewX, &camera->viewY, camera->viewWidth,
                                 camera->viewHeight, camera->borderX, camera->borderY, camera->speedX, camera->speedY,
                                 room))
            camera->Rebuild();
        return;
    }
    if (camera->rectangleChanged) camera->Rebuild();
}

void GR_Views_Update() {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    if (!room->views_enabled) {
        for (int32_t index = 0; index < ROOM_VIEW_COUNT; ++index) GR_Views_ClearMouseMap(index);
        return;
    }
    for (RoomView& view : room->views) {
        if (!view.visible) continue;
        if (CCamera* camera = view.camera_id >= 0 ? g_CameraManager.GetCamera(view.camera_id) : nullptr)
            GR_Camera_Update(camera, room);
        else
            GR_View_Follow(&view, room);
    }
    // The mouse records follow the views as they are drawn this frame, so
    // mouse positions read next step map through what the player saw.
    float minX = 999999.0f, minY = 999999.0f, maxX = -999999.0f, maxY = -999999.0f;
    for (int32_t index = 0; index < ROOM_VIEW_COUNT; ++index) {
        GR_Views_ClearMouseMap(index);
        const RoomView& view = room->views[index];
        if (!view.visible) continue;
        GR_Views_SetMouseMap(index, float(view.xport), float(view.yport), float(view.wport), float(view.hport),
                             view.xview, view.yview, view.wview, view.hview, view.angle, float(view.view_surface_id),
                             float(view.camera_id));
        minX = std::fmin(minX, float(view.xport));
        minY = std::fmin(minY, float(view.yport));
        maxX = std::fmax(maxX, float(view.xport + view.wport));
        maxY = std::fmax(maxY, float(view.yport + view.hport));
    }
    if (maxX > minX) GR_PortScaleX = float(g_DeviceSizes.renderWidth) / (maxX - minX);
    if (maxY > minY) GR_PortScaleY = float(g_DeviceSizes.renderHeight) / (maxY - minY);
}

void GR_Draw_View(const ViewBounds& visible) {
    const CRoom* room = Run_CurrentRoom;
    if (!room) return;
    // The caller usually passes the global itself, which the draw events
    // may rewrite.
    const ViewBounds rect = visible;
    GR_ViewBounds = rect;
    GR_D3D_InvalidateWorldBounds();
    uint32_t flags = GR_3DMode || g_GameHeader.newFormat ? 2u : 0u;
    uint32_t colour = 0;
    if (room->show_colour) {
        flags |= 1u;
        colour = room->colour | 0xFF000000u;
    }
    if (flags) GR_D3D_Clear(colour, 1.0f, 0, flags | 2u | 4u);
    GR_Draw_Event_All(rect, EVENT_DRAW, DRAW_EVENT_BEGIN);
    // A room with layers holds all its content in them: the background
    // slots and the depth merge are the legacy room's.
    if (Layer_Count(room) > 0) {
        Layer_DrawRoom(Run_CurrentRoom);
        GR_Batch_Flush();
    } else {
        DrawSlots(rect, false, 12000.0f);
        if (room->tile_count > 0 || room->active.count == 0)
            GR_Draw_ByDepth(rect);
        else
            GR_Draw_InstancesOnly();
        DrawSlots(rect, true, -12000.0f);
        GR_Set_Depth(-13000.0f);
    }
    GR_Draw_Event_All(rect, EVENT_DRAW, DRAW_EVENT_END);
}
