// The draw-type events of the frame. Drawing itself (sprites, tiles,
// backgrounds, views on the screen) belongs to the renderer; this pass only
// runs the events, in the order the frame draws them.
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_Step.h"

namespace {

constexpr int32_t DRAW_NORMAL = 0;
constexpr int32_t DRAW_GUI = 64;
constexpr int32_t DRAW_BEGIN = 72;
constexpr int32_t DRAW_END = 73;
constexpr int32_t DRAW_GUI_BEGIN = 74;
constexpr int32_t DRAW_GUI_END = 75;
constexpr int32_t DRAW_PRE = 76;
constexpr int32_t DRAW_POST = 77;

// The per-event lists hold only the ordinary Draw event, so the others are
// looked for among the objects: far fewer than the instances in a big room.
bool AnyObjectHas(int32_t number) {
    ObjectHashIterator objects;
    for (const CObject* object = objects.Next(); object; object = objects.Next())
        if (object->HasEvent(EVENT_DRAW, number)) return true;
    return false;
}

// The event for every drawable instance whose object has it, from the
// deepest to the nearest.
void DrawEventAll(int32_t number) {
    if (!Run_CurrentRoom || !AnyObjectHas(number)) return;
    CInstance* previous = nullptr;
    for (CInstance* instance = Run_CurrentRoom->active.last; instance; instance = previous) {
        previous = instance->prev;
        if (instance->marked || instance->deactivated || !instance->visible || !instance->object) continue;
        if (instance->object->HasEvent(EVENT_DRAW, number))
            Instance_PerformEvent(instance, instance, EVENT_DRAW, number);
    }
}

void DrawView() {
    DrawEventAll(DRAW_BEGIN);
    DrawEventAll(DRAW_NORMAL);
    DrawEventAll(DRAW_END);
}

}  // namespace

void HandleDrawEvents() {
    DrawEventAll(DRAW_PRE);
    const CRoom* room = Run_CurrentRoom;
    if (room && room->views_enabled) {
        for (int32_t v = 0; v < ROOM_VIEW_COUNT; ++v)
            if (room->views[v].visible) DrawView();
    } else {
        DrawView();
    }
    DrawEventAll(DRAW_POST);
    DrawEventAll(DRAW_GUI_BEGIN);
    DrawEventAll(DRAW_GUI);
    DrawEventAll(DRAW_GUI_END);
}
