// The motion pass and the Other events of the room and view edges.
#include <cmath>

#include "Object/Instance.h"
#include "Physics/Physics_Room.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_Step.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr int32_t OTHER_OUTSIDE_ROOM = 0;
constexpr int32_t OTHER_INTERSECT_BOUNDARY = 1;
constexpr int32_t OTHER_END_OF_PATH = 8;
constexpr int32_t OTHER_OUTSIDE_VIEW_FIRST = 40;
constexpr int32_t OTHER_BOUNDARY_VIEW_FIRST = 50;

// What an instance occupies: its bounding box when its sprite or mask
// exists, else its position (a box of no size).
struct Extent {
    float left;
    float top;
    float right;
    float bottom;
};

Extent ExtentOf(CInstance* instance) {
    if (Sprite_Exists(instance->sprite_index) || Sprite_Exists(instance->mask_index)) {
        instance->RefreshBoundingBox();
        return Extent{float(instance->bbox_left), float(instance->bbox_top), float(instance->bbox_right),
                      float(instance->bbox_bottom)};
    }
    return Extent{instance->x, instance->y, instance->x, instance->y};
}

bool Overlaps(const Extent& e, const Extent& area) {
    return e.right >= area.left && e.left <= area.right && e.bottom >= area.top && e.top <= area.bottom;
}

bool Within(const Extent& e, const Extent& area) {
    return e.left >= area.left && e.right <= area.right && e.top >= area.top && e.bottom <= area.bottom;
}

// One Other event over its object list: raised for every instance that
// `raise` picks.
template <typename Raise>
void EdgePass(int32_t number, Raise raise) {
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_OTHER, number, stamp, [number, &raise](CInstance* instance) {
        if (raise(instance)) Instance_PerformEvent(instance, instance, EVENT_OTHER, number);
    });
}

Extent RoomArea(const CRoom* room) { return Extent{0.0f, 0.0f, float(room->width), float(room->height)}; }

// A view's room rectangle, each edge rounded to the nearest whole number.
Extent ViewArea(const RoomView& view) {
    return Extent{std::nearbyint(view.xview), std::nearbyint(view.yview), std::nearbyint(view.xview + view.wview),
                  std::nearbyint(view.yview + view.hview)};
}

}  // namespace

bool HandleMotion(bool anyOnPath) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return false;
    if (Physics_StepRoom(room, anyOnPath)) return true;
    const uint64_t stamp = Instance_TakePassStamp();
    CInstance* next = nullptr;
    for (CInstance* instance = room->active.first; instance; instance = next) {
        next = instance->next;
        if (next) Instance_PrefetchAhead(instance, next);
        instance->ApplyFrictionGravity();
        if (anyOnPath && instance->AdvancePath() && instance->creation_stamp <= stamp)
            Instance_PerformEvent(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
        instance->SetPosition(instance->x + instance->hspeed, instance->y + instance->vspeed);
    }
    return false;
}

void HandleOtherEvents() {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    EdgePass(OTHER_OUTSIDE_ROOM, [room](CInstance* instance) {
        if (Overlaps(ExtentOf(instance), RoomArea(room))) {
            instance->outside_room = 0;
            return false;
        }
        if (instance->outside_room) return false;
        instance->outside_room = 1;
        return true;
    });
    EdgePass(OTHER_INTERSECT_BOUNDARY,
             [room](CInstance* instance) { return !Within(ExtentOf(instance), RoomArea(room)); });
    if (!room->views_enabled) return;
    for (int32_t v = 0; v < ROOM_VIEW_COUNT; ++v) {
        if (!room->views[v].visible) continue;
        const Extent view = ViewArea(room->views[v]);
        EdgePass(OTHER_OUTSIDE_VIEW_FIRST + v, [&view](CInstance* instance) { return !Overlaps(ExtentOf(instance), view); });
    }
    for (int32_t v = 0; v < ROOM_VIEW_COUNT; ++v) {
        if (!room->views[v].visible) continue;
        const Extent view = ViewArea(room->views[v]);
        EdgePass(OTHER_BOUNDARY_VIEW_FIRST + v, [&view](CInstance* instance) { return !Within(ExtentOf(instance), view); });
    }
}
