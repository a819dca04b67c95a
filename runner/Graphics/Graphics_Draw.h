// The room's content inside one view, back to front: background slots,
// instances and tiles merged by depth, foregrounds; and the passes that run
// one draw-type event for every instance.
#pragma once

#include <cstdint>

#include "Graphics_API/Graphics_API_Device.h"

class CInstance;

// Draw-type event numbers (event type 8).
constexpr int32_t DRAW_EVENT_NORMAL = 0;
constexpr int32_t DRAW_EVENT_GUI = 64;
constexpr int32_t DRAW_EVENT_BEGIN = 72;
constexpr int32_t DRAW_EVENT_END = 73;
constexpr int32_t DRAW_EVENT_GUI_BEGIN = 74;
constexpr int32_t DRAW_EVENT_GUI_END = 75;
constexpr int32_t DRAW_EVENT_PRE = 76;
constexpr int32_t DRAW_EVENT_POST = 77;

// The instance whose sprite is being drawn for it (none otherwise).
extern CInstance* GR_DrawingInstance;

// Its Draw event, or else its sprite; `floorFrame` picks how the image
// index becomes a frame on the plain path (rounded down, or truncated).
void GR_Draw_Instance(CInstance* instance, bool floorFrame);
// Whether an instance takes part in drawing at all.
bool GR_Draw_IsDrawable(const CInstance* instance);

// Instances, tiles and automatically drawn particle systems of the current
// room merged by depth; at equal depth the instance goes first (below the
// tile), and a particle system after both.
void GR_Draw_ByDepth(const ViewBounds& rect);
// The active list from the deepest instance to the nearest, with the
// automatically drawn particle systems among them by depth.
void GR_Draw_InstancesOnly();

// The event for every drawable instance whose object has it.
void GR_Draw_Event_All(const ViewBounds& rect, int32_t type, int32_t number);
// The same, clearing the target to the window colour just before the first
// instance that has the event when `clearFirst`; true when it cleared.
bool GR_Draw_PreDraw_Event(const ViewBounds& rect, int32_t type, int32_t number, bool clearFirst);

// Clears the target to the window colour with an alpha of 0.
void GR_Draw_ClearToWindowColour();

// The room's visible background slots (or its foregrounds) over the rectangle.
void GR_Draw_Backgrounds(const ViewBounds& rect, bool foregrounds);
