// The getters and setters behind the built-in variable table, by family,
// and the conversions their assignments share. Only the table's registration
// lists and the tests name them directly.
#pragma once

#include <cmath>
#include <cstdint>

#include "Code/Value.h"

class CInstance;

namespace builtin {

// ---- conversions of an assigned value ----------------------------------------------

inline double Real(DynValue* v) { return Value_GetReal(v); }
inline float Single(DynValue* v) { return float(Value_GetReal(v)); }
// To the nearest integer, halves to even (the default rounding mode).
inline double RoundHalfEven(double d) { return std::nearbyint(d); }
inline int32_t Rounded(DynValue* v) { return Real_ToInt32(RoundHalfEven(Value_GetReal(v))); }
inline int32_t SingleRounded(DynValue* v) { return Real_ToInt32(RoundHalfEven(double(Single(v)))); }
// The flags set by "rounded, true when above 0.5".
inline bool RoundedFlag(DynValue* v) { return RoundHalfEven(Value_GetReal(v)) > 0.5; }

// A number result: the kind and payload, with an earlier payload released
// and the flags word kept.
inline void Result(DynValue* out, double d) {
    if (Value_NeedsRelease(out)) Value_Free(out);
    out->real = d;
    out->kind = VALUE_REAL;
}

// The element index of the slot and view families and of alarm: outside
// 0 .. count - 1, or none, it addresses element 0.
inline int32_t Element(int32_t arrayIndex, int32_t count) {
    return arrayIndex >= 0 && arrayIndex < count ? arrayIndex : 0;
}

// ---- instance: motion and position --------------------------------------------------

bool Get_x(CInstance*, int32_t, DynValue*);
bool Set_x(CInstance*, int32_t, DynValue*);
bool Get_y(CInstance*, int32_t, DynValue*);
bool Set_y(CInstance*, int32_t, DynValue*);
bool Get_xprevious(CInstance*, int32_t, DynValue*);
bool Set_xprevious(CInstance*, int32_t, DynValue*);
bool Get_yprevious(CInstance*, int32_t, DynValue*);
bool Set_yprevious(CInstance*, int32_t, DynValue*);
bool Get_xstart(CInstance*, int32_t, DynValue*);
bool Set_xstart(CInstance*, int32_t, DynValue*);
bool Get_ystart(CInstance*, int32_t, DynValue*);
bool Set_ystart(CInstance*, int32_t, DynValue*);
bool Get_hspeed(CInstance*, int32_t, DynValue*);
bool Set_hspeed(CInstance*, int32_t, DynValue*);
bool Get_vspeed(CInstance*, int32_t, DynValue*);
bool Set_vspeed(CInstance*, int32_t, DynValue*);
bool Get_direction(CInstance*, int32_t, DynValue*);
bool Set_direction(CInstance*, int32_t, DynValue*);
bool Get_speed(CInstance*, int32_t, DynValue*);
bool Set_speed(CInstance*, int32_t, DynValue*);
bool Get_friction(CInstance*, int32_t, DynValue*);
bool Set_friction(CInstance*, int32_t, DynValue*);
bool Get_gravity(CInstance*, int32_t, DynValue*);
bool Set_gravity(CInstance*, int32_t, DynValue*);
bool Get_gravity_direction(CInstance*, int32_t, DynValue*);
bool Set_gravity_direction(CInstance*, int32_t, DynValue*);

// ---- instance: identity, flags, depth, alarms, bounding box ---------------------------

bool Get_object_index(CInstance*, int32_t, DynValue*);
bool Get_id(CInstance*, int32_t, DynValue*);
bool Get_alarm(CInstance*, int32_t, DynValue*);
bool Set_alarm(CInstance*, int32_t, DynValue*);
bool Get_solid(CInstance*, int32_t, DynValue*);
bool Set_solid(CInstance*, int32_t, DynValue*);
bool Get_visible(CInstance*, int32_t, DynValue*);
bool Set_visible(CInstance*, int32_t, DynValue*);
bool Get_persistent(CInstance*, int32_t, DynValue*);
bool Set_persistent(CInstance*, int32_t, DynValue*);
bool Get_depth(CInstance*, int32_t, DynValue*);
bool Set_depth(CInstance*, int32_t, DynValue*);
bool Get_layer(CInstance*, int32_t, DynValue*);
bool Set_layer(CInstance*, int32_t, DynValue*);
bool Get_bbox_left(CInstance*, int32_t, DynValue*);
bool Get_bbox_right(CInstance*, int32_t, DynValue*);
bool Get_bbox_top(CInstance*, int32_t, DynValue*);
bool Get_bbox_bottom(CInstance*, int32_t, DynValue*);

// ---- instance: sprite and image --------------------------------------------------------

bool Get_sprite_index(CInstance*, int32_t, DynValue*);
bool Set_sprite_index(CInstance*, int32_t, DynValue*);
bool Get_image_index(CInstance*, int32_t, DynValue*);
bool Set_image_index(CInstance*, int32_t, DynValue*);
bool Get_image_single(CInstance*, int32_t, DynValue*);
bool Set_image_single(CInstance*, int32_t, DynValue*);
bool Get_image_number(CInstance*, int32_t, DynValue*);
bool Get_sprite_width(CInstance*, int32_t, DynValue*);
bool Get_sprite_height(CInstance*, int32_t, DynValue*);
bool Get_sprite_xoffset(CInstance*, int32_t, DynValue*);
bool Get_sprite_yoffset(CInstance*, int32_t, DynValue*);
bool Get_image_xscale(CInstance*, int32_t, DynValue*);
bool Set_image_xscale(CInstance*, int32_t, DynValue*);
bool Get_image_yscale(CInstance*, int32_t, DynValue*);
bool Set_image_yscale(CInstance*, int32_t, DynValue*);
bool Get_image_angle(CInstance*, int32_t, DynValue*);
bool Set_image_angle(CInstance*, int32_t, DynValue*);
bool Get_image_alpha(CInstance*, int32_t, DynValue*);
bool Set_image_alpha(CInstance*, int32_t, DynValue*);
bool Get_image_blend(CInstance*, int32_t, DynValue*);
bool Set_image_blend(CInstance*, int32_t, DynValue*);
bool Get_image_speed(CInstance*, int32_t, DynValue*);
bool Set_image_speed(CInstance*, int32_t, DynValue*);
bool Get_mask_index(CInstance*, int32_t, DynValue*);
bool Set_mask_index(CInstance*, int32_t, DynValue*);

// ---- instance: paths and time lines ----------------------------------------------------

bool Get_path_index(CInstance*, int32_t, DynValue*);
bool Get_path_position(CInstance*, int32_t, DynValue*);
bool Set_path_position(CInstance*, int32_t, DynValue*);
bool Get_path_positionprevious(CInstance*, int32_t, DynValue*);
bool Set_path_positionprevious(CInstance*, int32_t, DynValue*);
bool Get_path_speed(CInstance*, int32_t, DynValue*);
bool Set_path_speed(CInstance*, int32_t, DynValue*);
bool Get_path_scale(CInstance*, int32_t, DynValue*);
bool Set_path_scale(CInstance*, int32_t, DynValue*);
bool Get_path_orientation(CInstance*, int32_t, DynValue*);
bool Set_path_orientation(CInstance*, int32_t, DynValue*);
bool Get_path_endaction(CInstance*, int32_t, DynValue*);
bool Set_path_endaction(CInstance*, int32_t, DynValue*);
bool Get_timeline_index(CInstance*, int32_t, DynValue*);
bool Set_timeline_index(CInstance*, int32_t, DynValue*);
bool Get_timeline_position(CInstance*, int32_t, DynValue*);
bool Set_timeline_position(CInstance*, int32_t, DynValue*);
bool Get_timeline_speed(CInstance*, int32_t, DynValue*);
bool Set_timeline_speed(CInstance*, int32_t, DynValue*);
bool Get_timeline_running(CInstance*, int32_t, DynValue*);
bool Set_timeline_running(CInstance*, int32_t, DynValue*);
bool Get_timeline_loop(CInstance*, int32_t, DynValue*);
bool Set_timeline_loop(CInstance*, int32_t, DynValue*);

// ---- runner-wide values of the instance group ------------------------------------------

bool Get_async_load(CInstance*, int32_t, DynValue*);
bool Get_display_aa(CInstance*, int32_t, DynValue*);
bool Get_delta_time(CInstance*, int32_t, DynValue*);
bool Get_webgl_enabled(CInstance*, int32_t, DynValue*);

// ---- game state: script, room change, score, display, names, directories, events, errors, clock ----

bool Get_argument_relative(CInstance*, int32_t, DynValue*);
bool Get_secure_mode(CInstance*, int32_t, DynValue*);
bool Get_room(CInstance*, int32_t, DynValue*);
bool Set_room(CInstance*, int32_t, DynValue*);
bool Get_room_first(CInstance*, int32_t, DynValue*);
bool Get_room_last(CInstance*, int32_t, DynValue*);
bool Get_transition_kind(CInstance*, int32_t, DynValue*);
bool Set_transition_kind(CInstance*, int32_t, DynValue*);
bool Get_transition_steps(CInstance*, int32_t, DynValue*);
bool Set_transition_steps(CInstance*, int32_t, DynValue*);
bool Get_score(CInstance*, int32_t, DynValue*);
bool Set_score(CInstance*, int32_t, DynValue*);
bool Get_lives(CInstance*, int32_t, DynValue*);
bool Set_lives(CInstance*, int32_t, DynValue*);
bool Get_health(CInstance*, int32_t, DynValue*);
bool Set_health(CInstance*, int32_t, DynValue*);
bool Get_show_score(CInstance*, int32_t, DynValue*);
bool Set_show_score(CInstance*, int32_t, DynValue*);
bool Get_show_lives(CInstance*, int32_t, DynValue*);
bool Set_show_lives(CInstance*, int32_t, DynValue*);
bool Get_show_health(CInstance*, int32_t, DynValue*);
bool Set_show_health(CInstance*, int32_t, DynValue*);
bool Get_caption_score(CInstance*, int32_t, DynValue*);
bool Set_caption_score(CInstance*, int32_t, DynValue*);
bool Get_caption_lives(CInstance*, int32_t, DynValue*);
bool Set_caption_lives(CInstance*, int32_t, DynValue*);
bool Get_caption_health(CInstance*, int32_t, DynValue*);
bool Set_caption_health(CInstance*, int32_t, DynValue*);
bool Get_cursor_sprite(CInstance*, int32_t, DynValue*);
bool Set_cursor_sprite(CInstance*, int32_t, DynValue*);
bool Get_game_id(CInstance*, int32_t, DynValue*);
bool Get_game_guid(CInstance*, int32_t, DynValue*);
bool Get_game_display_name(CInstance*, int32_t, DynValue*);
bool Get_game_project_name(CInstance*, int32_t, DynValue*);
bool Get_game_save_id(CInstance*, int32_t, DynValue*);
bool Get_working_directory(CInstance*, int32_t, DynValue*);
bool Get_temp_directory(CInstance*, int32_t, DynValue*);
bool Get_program_directory(CInstance*, int32_t, DynValue*);
bool Get_instance_count(CInstance*, int32_t, DynValue*);
bool Get_event_type(CInstance*, int32_t, DynValue*);
bool Get_event_number(CInstance*, int32_t, DynValue*);
bool Get_event_object(CInstance*, int32_t, DynValue*);
bool Get_event_action(CInstance*, int32_t, DynValue*);
bool Get_error_occurred(CInstance*, int32_t, DynValue*);
bool Set_error_occurred(CInstance*, int32_t, DynValue*);
bool Get_error_last(CInstance*, int32_t, DynValue*);
bool Set_error_last(CInstance*, int32_t, DynValue*);
bool Get_fps(CInstance*, int32_t, DynValue*);
bool Get_current_time(CInstance*, int32_t, DynValue*);
bool Get_current_year(CInstance*, int32_t, DynValue*);
bool Get_current_month(CInstance*, int32_t, DynValue*);
bool Get_current_day(CInstance*, int32_t, DynValue*);
bool Get_current_weekday(CInstance*, int32_t, DynValue*);
bool Get_current_hour(CInstance*, int32_t, DynValue*);
bool Get_current_minute(CInstance*, int32_t, DynValue*);
bool Get_current_second(CInstance*, int32_t, DynValue*);

// ---- the current room: size, caption, speed, background slots, views --------------------

bool Get_room_width(CInstance*, int32_t, DynValue*);
bool Set_room_width(CInstance*, int32_t, DynValue*);
bool Get_room_height(CInstance*, int32_t, DynValue*);
bool Set_room_height(CInstance*, int32_t, DynValue*);
bool Get_room_persistent(CInstance*, int32_t, DynValue*);
bool Set_room_persistent(CInstance*, int32_t, DynValue*);
bool Get_room_caption(CInstance*, int32_t, DynValue*);
bool Set_room_caption(CInstance*, int32_t, DynValue*);
bool Get_room_speed(CInstance*, int32_t, DynValue*);
bool Set_room_speed(CInstance*, int32_t, DynValue*);
bool Get_background_color(CInstance*, int32_t, DynValue*);
bool Set_background_color(CInstance*, int32_t, DynValue*);
bool Get_background_showcolor(CInstance*, int32_t, DynValue*);
bool Set_background_showcolor(CInstance*, int32_t, DynValue*);
bool Get_background_visible(CInstance*, int32_t, DynValue*);
bool Set_background_visible(CInstance*, int32_t, DynValue*);
bool Get_background_foreground(CInstance*, int32_t, DynValue*);
bool Set_background_foreground(CInstance*, int32_t, DynValue*);
bool Get_background_htiled(CInstance*, int32_t, DynValue*);
bool Set_background_htiled(CInstance*, int32_t, DynValue*);
bool Get_background_vtiled(CInstance*, int32_t, DynValue*);
bool Set_background_vtiled(CInstance*, int32_t, DynValue*);
bool Get_background_index(CInstance*, int32_t, DynValue*);
bool Get_background_width(CInstance*, int32_t, DynValue*);
bool Get_background_height(CInstance*, int32_t, DynValue*);
bool Set_background_index(CInstance*, int32_t, DynValue*);
bool Get_background_blend(CInstance*, int32_t, DynValue*);
bool Set_background_blend(CInstance*, int32_t, DynValue*);
bool Get_background_x(CInstance*, int32_t, DynValue*);
bool Set_background_x(CInstance*, int32_t, DynValue*);
bool Get_background_y(CInstance*, int32_t, DynValue*);
bool Set_background_y(CInstance*, int32_t, DynValue*);
bool Get_background_xscale(CInstance*, int32_t, DynValue*);
bool Set_background_xscale(CInstance*, int32_t, DynValue*);
bool Get_background_yscale(CInstance*, int32_t, DynValue*);
bool Set_background_yscale(CInstance*, int32_t, DynValue*);
bool Get_background_hspeed(CInstance*, int32_t, DynValue*);
bool Set_background_hspeed(CInstance*, int32_t, DynValue*);
bool Get_background_vspeed(CInstance*, int32_t, DynValue*);
bool Set_background_vspeed(CInstance*, int32_t, DynValue*);
bool Get_background_alpha(CInstance*, int32_t, DynValue*);
bool Set_background_alpha(CInstance*, int32_t, DynValue*);
bool Get_view_enabled(CInstance*, int32_t, DynValue*);
bool Set_view_enabled(CInstance*, int32_t, DynValue*);
bool Get_view_visible(CInstance*, int32_t, DynValue*);
bool Set_view_visible(CInstance*, int32_t, DynValue*);
bool Get_view_xview(CInstance*, int32_t, DynValue*);
bool Set_view_xview(CInstance*, int32_t, DynValue*);
bool Get_view_yview(CInstance*, int32_t, DynValue*);
bool Set_view_yview(CInstance*, int32_t, DynValue*);
bool Get_view_wview(CInstance*, int32_t, DynValue*);
bool Set_view_wview(CInstance*, int32_t, DynValue*);
bool Get_view_hview(CInstance*, int32_t, DynValue*);
bool Set_view_hview(CInstance*, int32_t, DynValue*);
bool Get_view_angle(CInstance*, int32_t, DynValue*);
bool Set_view_angle(CInstance*, int32_t, DynValue*);
bool Get_view_xport(CInstance*, int32_t, DynValue*);
bool Set_view_xport(CInstance*, int32_t, DynValue*);
bool Get_view_yport(CInstance*, int32_t, DynValue*);
bool Set_view_yport(CInstance*, int32_t, DynValue*);
bool Get_view_wport(CInstance*, int32_t, DynValue*);
bool Set_view_wport(CInstance*, int32_t, DynValue*);
bool Get_view_hport(CInstance*, int32_t, DynValue*);
bool Set_view_hport(CInstance*, int32_t, DynValue*);
bool Get_view_hborder(CInstance*, int32_t, DynValue*);
bool Set_view_hborder(CInstance*, int32_t, DynValue*);
bool Get_view_vborder(CInstance*, int32_t, DynValue*);
bool Set_view_vborder(CInstance*, int32_t, DynValue*);
bool Get_view_hspeed(CInstance*, int32_t, DynValue*);
bool Set_view_hspeed(CInstance*, int32_t, DynValue*);
bool Get_view_vspeed(CInstance*, int32_t, DynValue*);
bool Set_view_vspeed(CInstance*, int32_t, DynValue*);
bool Get_view_object(CInstance*, int32_t, DynValue*);
bool Set_view_object(CInstance*, int32_t, DynValue*);
bool Get_view_surface_id(CInstance*, int32_t, DynValue*);
bool Set_view_surface_id(CInstance*, int32_t, DynValue*);
// The drawing pass's view and application surface (Variable_BuiltIn_View.cpp).
bool Get_view_current(CInstance*, int32_t, DynValue*);
bool Get_application_surface(CInstance*, int32_t, DynValue*);
bool Get_view_camera(CInstance*, int32_t, DynValue*);
bool Set_view_camera(CInstance*, int32_t, DynValue*);

// ---- keyboard and mouse -----------------------------------------------------------------

bool Get_mouse_button(CInstance*, int32_t, DynValue*);
bool Set_mouse_button(CInstance*, int32_t, DynValue*);
bool Get_mouse_lastbutton(CInstance*, int32_t, DynValue*);
bool Set_mouse_lastbutton(CInstance*, int32_t, DynValue*);
bool Get_keyboard_key(CInstance*, int32_t, DynValue*);
bool Set_keyboard_key(CInstance*, int32_t, DynValue*);
bool Get_keyboard_lastkey(CInstance*, int32_t, DynValue*);
bool Set_keyboard_lastkey(CInstance*, int32_t, DynValue*);
bool Get_keyboard_lastchar(CInstance*, int32_t, DynValue*);
bool Set_keyboard_lastchar(CInstance*, int32_t, DynValue*);
bool Get_keyboard_string(CInstance*, int32_t, DynValue*);
bool Set_keyboard_string(CInstance*, int32_t, DynValue*);

}  // namespace builtin
