// The built-in variables of the current room: its size, caption, speed and
// persistence, its eight background slots and its eight views. Without a
// current room every one of them refuses (false) and changes nothing.
#include <cstring>

#include "Background/Background_Main.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_BuiltIn_Routines.h"

namespace builtin {

namespace {

constexpr const char* TAG = "Files/Variable/Variable_BuiltIn";

// The frame loop runs at the game speed rather than the room's in the new
// format.
bool GameSpeedMode() { return g_GameHeader.newFormat; }

RoomBackground* Slot(int32_t arrayIndex) {
    return Run_CurrentRoom ? &Run_CurrentRoom->backgrounds[Element(arrayIndex, ROOM_BACKGROUND_COUNT)] : nullptr;
}

RoomView* View(int32_t arrayIndex) {
    return Run_CurrentRoom ? &Run_CurrentRoom->views[Element(arrayIndex, ROOM_VIEW_COUNT)] : nullptr;
}

template <typename Record, typename Field>
bool GetOf(Record* record, DynValue* out, Field Record::*field) {
    if (!record) return false;
    Result(out, double(record->*field));
    return true;
}

template <typename Record>
bool SetSingleOf(Record* record, DynValue* value, float Record::*field) {
    if (!record) return false;
    record->*field = Single(value);
    return true;
}

template <typename Record>
bool SetRoundedOf(Record* record, DynValue* value, int32_t Record::*field) {
    if (!record) return false;
    record->*field = Rounded(value);
    return true;
}

template <typename Record>
bool SetFlagOf(Record* record, DynValue* value, uint8_t Record::*field) {
    if (!record) return false;
    record->*field = RoundedFlag(value) ? 1 : 0;
    return true;
}

// Colours keep all 32 bits: through 64 bits, so a top bit survives.
template <typename Record>
bool SetColourOf(Record* record, DynValue* value, uint32_t Record::*field) {
    if (!record) return false;
    record->*field = uint32_t(Real_ToInt64(RoundHalfEven(Real(value))));
    return true;
}

}  // namespace

// ---- the room ---------------------------------------------------------------------------------------

bool Get_room_width(CInstance*, int32_t, DynValue* out) { return GetOf(Run_CurrentRoom, out, &CRoom::width); }
bool Set_room_width(CInstance*, int32_t, DynValue* v) { return SetRoundedOf(Run_CurrentRoom, v, &CRoom::width); }
bool Get_room_height(CInstance*, int32_t, DynValue* out) { return GetOf(Run_CurrentRoom, out, &CRoom::height); }
bool Set_room_height(CInstance*, int32_t, DynValue* v) { return SetRoundedOf(Run_CurrentRoom, v, &CRoom::height); }
bool Get_room_persistent(CInstance*, int32_t, DynValue* out) {
    return GetOf(Run_CurrentRoom, out, &CRoom::persistent);
}
bool Set_room_persistent(CInstance*, int32_t, DynValue* v) {
    return SetFlagOf(Run_CurrentRoom, v, &CRoom::persistent);
}

bool Get_room_caption(CInstance*, int32_t, DynValue* out) {
    if (!Run_CurrentRoom) return false;
    Value_SetString(out, Run_CurrentRoom->caption ? Run_CurrentRoom->caption : "");
    return true;
}
// A string replaces the caption with a copy of its text; any other value
// leaves the room without one.
bool Set_room_caption(CInstance*, int32_t, DynValue* value) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return false;
    char* copy = nullptr;
    const char* text = Value_Kind(value) == VALUE_STRING ? Value_GetStringText(value) : nullptr;
    if (text) {
        size_t n = std::strlen(text) + 1;
        copy = static_cast<char*>(MemoryManager_Alloc(n, TAG, __LINE__, false));
        std::memcpy(copy, text, n);
    }
    MemoryManager_Free(room->caption);
    room->caption = copy;
    return true;
}

bool Get_room_speed(CInstance*, int32_t, DynValue* out) {
    if (GameSpeedMode()) {
        Result(out, g_GameSpeedTiming.GetFPS());
        return true;
    }
    return GetOf(Run_CurrentRoom, out, &CRoom::speed);
}
// A speed that rounds to 1 but truncates to 0 (0.5 < value < 1) is kept at
// 1: the frame loop divides a second by the room speed.
bool Set_room_speed(CInstance*, int32_t, DynValue* value) {
    double speed = Real(value);
    if (RoundHalfEven(speed) <= 0.0) {
        ReportRuntimeError("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    if (GameSpeedMode()) {
        g_GameSpeedTiming.SetFPS(speed);
        return true;
    }
    if (!Run_CurrentRoom) return false;
    int32_t truncated = Real_ToInt32(speed);
    Run_CurrentRoom->speed = truncated < 1 ? 1 : truncated;
    return true;
}

// ---- background slots ----------------------------------------------------------------------------

bool Get_background_color(CInstance*, int32_t, DynValue* out) { return GetOf(Run_CurrentRoom, out, &CRoom::colour); }
bool Set_background_color(CInstance*, int32_t, DynValue* v) { return SetColourOf(Run_CurrentRoom, v, &CRoom::colour); }
bool Get_background_showcolor(CInstance*, int32_t, DynValue* out) {
    return GetOf(Run_CurrentRoom, out, &CRoom::show_colour);
}
bool Set_background_showcolor(CInstance*, int32_t, DynValue* v) {
    return SetFlagOf(Run_CurrentRoom, v, &CRoom::show_colour);
}

bool Get_background_visible(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::visible); }
bool Set_background_visible(CInstance*, int32_t i, DynValue* v) { return SetFlagOf(Slot(i), v, &RoomBackground::visible); }
bool Get_background_foreground(CInstance*, int32_t i, DynValue* out) {
    return GetOf(Slot(i), out, &RoomBackground::foreground);
}
bool Set_background_foreground(CInstance*, int32_t i, DynValue* v) {
    return SetFlagOf(Slot(i), v, &RoomBackground::foreground);
}
bool Get_background_htiled(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::htiled); }
bool Set_background_htiled(CInstance*, int32_t i, DynValue* v) { return SetFlagOf(Slot(i), v, &RoomBackground::htiled); }
bool Get_background_vtiled(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::vtiled); }
bool Set_background_vtiled(CInstance*, int32_t i, DynValue* v) { return SetFlagOf(Slot(i), v, &RoomBackground::vtiled); }
bool Get_background_index(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::index); }

namespace {

// The size of the background a slot shows; 0 when its index names none.
bool GetSlotSize(int32_t arrayIndex, DynValue* out, int32_t (CBackground::*size)() const) {
    const RoomBackground* slot = Slot(arrayIndex);
    if (!slot) return false;
    Result(out, Background_Exists(slot->index) ? double((Background_Get(slot->index)->*size)()) : 0.0);
    return true;
}

}  // namespace

bool Get_background_width(CInstance*, int32_t i, DynValue* out) { return GetSlotSize(i, out, &CBackground::GetWidth); }
bool Get_background_height(CInstance*, int32_t i, DynValue* out) {
    return GetSlotSize(i, out, &CBackground::GetHeight);
}
bool Set_background_index(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(Slot(i), v, &RoomBackground::index); }

// The blend colour reads as a signed 32-bit number.
bool Get_background_blend(CInstance*, int32_t i, DynValue* out) {
    RoomBackground* slot = Slot(i);
    if (!slot) return false;
    Result(out, double(int32_t(slot->blend)));
    return true;
}
bool Set_background_blend(CInstance*, int32_t i, DynValue* v) { return SetColourOf(Slot(i), v, &RoomBackground::blend); }

bool Get_background_x(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::x); }
bool Set_background_x(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::x); }
bool Get_background_y(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::y); }
bool Set_background_y(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::y); }
bool Get_background_xscale(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::xscale); }
bool Set_background_xscale(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::xscale); }
bool Get_background_yscale(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::yscale); }
bool Set_background_yscale(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::yscale); }
bool Get_background_hspeed(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::hspeed); }
bool Set_background_hspeed(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::hspeed); }
bool Get_background_vspeed(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::vspeed); }
bool Set_background_vspeed(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::vspeed); }
bool Get_background_alpha(CInstance*, int32_t i, DynValue* out) { return GetOf(Slot(i), out, &RoomBackground::alpha); }
bool Set_background_alpha(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(Slot(i), v, &RoomBackground::alpha); }

// ---- views -----------------------------------------------------------------------------------------

bool Get_view_enabled(CInstance*, int32_t, DynValue* out) { return GetOf(Run_CurrentRoom, out, &CRoom::views_enabled); }
bool Set_view_enabled(CInstance*, int32_t, DynValue* v) { return SetFlagOf(Run_CurrentRoom, v, &CRoom::views_enabled); }
bool Get_view_visible(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::visible); }
bool Set_view_visible(CInstance*, int32_t i, DynValue* v) { return SetFlagOf(View(i), v, &RoomView::visible); }

bool Get_view_xview(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::xview); }
bool Set_view_xview(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(View(i), v, &RoomView::xview); }
bool Get_view_yview(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::yview); }
bool Set_view_yview(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(View(i), v, &RoomView::yview); }
bool Get_view_wview(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::wview); }
bool Set_view_wview(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(View(i), v, &RoomView::wview); }
bool Get_view_hview(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::hview); }
bool Set_view_hview(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(View(i), v, &RoomView::hview); }
bool Get_view_angle(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::angle); }
bool Set_view_angle(CInstance*, int32_t i, DynValue* v) { return SetSingleOf(View(i), v, &RoomView::angle); }

bool Get_view_xport(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::xport); }
bool Set_view_xport(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::xport); }
bool Get_view_yport(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::yport); }
bool Set_view_yport(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::yport); }
bool Get_view_wport(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::wport); }
bool Set_view_wport(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::wport); }
bool Get_view_hport(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::hport); }
bool Set_view_hport(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::hport); }
bool Get_view_hborder(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::hborder); }
bool Set_view_hborder(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::hborder); }
bool Get_view_vborder(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::vborder); }
bool Set_view_vborder(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::vborder); }
bool Get_view_hspeed(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::hspeed); }
bool Set_view_hspeed(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::hspeed); }
bool Get_view_vspeed(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::vspeed); }
bool Set_view_vspeed(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::vspeed); }
bool Get_view_object(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::object); }
bool Set_view_object(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::object); }
bool Get_view_surface_id(CInstance*, int32_t i, DynValue* out) {
    return GetOf(View(i), out, &RoomView::view_surface_id);
}
bool Set_view_surface_id(CInstance*, int32_t i, DynValue* v) {
    return SetRoundedOf(View(i), v, &RoomView::view_surface_id);
}
bool Get_view_camera(CInstance*, int32_t i, DynValue* out) { return GetOf(View(i), out, &RoomView::camera_id); }
bool Set_view_camera(CInstance*, int32_t i, DynValue* v) { return SetRoundedOf(View(i), v, &RoomView::camera_id); }

}  // namespace builtin
