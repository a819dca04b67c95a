#include "Graphics/Graphics_View.h"

#include <cmath>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"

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
float FollowAxis(float at, float size, int32_t position, int32_t border, int32_t speed, int32_t roomSize) {
    float wanted = at;
    if (2.0f * float(border) < size) {
        if (float(position - border) < at)
            wanted = float(position - border);
        else if (float(position + border) > at + size)
            wanted = float(position + border) - size;
    } else {
        wanted = float(position) - size / 2.0f;
    }
    if (wanted < 0.0f) wanted = 0.0f;
    if (wanted + size > float(roomSize)) wanted = float(roomSize) - size;
    if (speed >= 0 && std::fabs(wanted - at) > float(speed)) wanted = wanted > at ? at + float(speed) : at - float(speed);
    return wanted;
}

void DrawSlots(const ViewBounds& rect, bool foregrounds, float depth) {
    GR_Set_Depth(depth);
    GR_Draw_Backgrounds(rect, foregrounds);
}

}  // namespace

void GR_View_Follow(RoomView* view, const CRoom* room) {
    CInstance* target = FollowedInstance(view->object);
    if (!target) return;
    target->RefreshBoundingBox();
    const int32_t ix = int32_t(std::floor(target->x));
    const int32_t iy = int32_t(std::floor(target->y));
    view->xview = FollowAxis(view->xview, view->wview, ix, view->hborder, view->hspeed, room->width);
    view->yview = FollowAxis(view->yview, view->hview, iy, view->vborder, view->vspeed, room->height);
}

void GR_Views_Update() {
    CRoom* room = Run_CurrentRoom;
    if (!room || !room->views_enabled) return;
    float minX = 999999.0f, minY = 999999.0f, maxX = -999999.0f, maxY = -999999.0f;
    for (RoomView& view : room->views) {
        if (!view.visible) continue;
        GR_View_Follow(&view, room);
        minX = std::fmin(minX, float(view.xport));
        minY = std::fmin(minY, float(view.yport));
        maxX = std::fmax(maxX, float(view.xport + view.wport));
        maxY = std::fmax(maxY, float(view.yport + view.hport));
    }
    if (maxX > minX) GR_PortScaleX = float(g_DeviceSizes.renderWidth) / (maxX - minX);
    if (maxY > minY) GR_PortScaleY = float(g_DeviceSizes.renderHeight) / (maxY - minY);
}

void GR_Draw_View(const ViewBounds& rect) {
    const CRoom* room = Run_CurrentRoom;
    if (!room) return;
    GR_ViewBounds = rect;
    GR_D3D_InvalidateWorldBounds();
    uint32_t flags = GR_3DMode ? 2u : 0u;
    uint32_t colour = 0;
    if (room->show_colour) {
        flags |= 1u;
        colour = room->colour | 0xFF000000u;
    }
    if (flags) GR_D3D_Clear(colour, 1.0f, 0, flags | 2u | 4u);
    GR_Draw_Event_All(rect, EVENT_DRAW, DRAW_EVENT_BEGIN);
    DrawSlots(rect, false, 12000.0f);
    if (room->tile_count > 0 || room->active.count == 0)
        GR_Draw_ByDepth(rect);
    else
        GR_Draw_InstancesOnly();
    DrawSlots(rect, true, -12000.0f);
    GR_Set_Depth(-13000.0f);
    GR_Draw_Event_All(rect, EVENT_DRAW, DRAW_EVENT_END);
}
