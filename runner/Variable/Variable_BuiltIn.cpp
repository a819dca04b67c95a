#include "Variable/Variable_BuiltIn.h"

#include <cstring>

#include "Code/Code_Link.h"
#include "Code/ValueArray.h"
#include "Debug/Debug_Overlay.h"
#include "Function/Function_Window.h"
#include "Object/Instance.h"
#include "Physics/Physics_Variables.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_BuiltIn_OS.h"
#include "Variable/Variable_BuiltIn_Routines.h"

BuiltinVariableEntry g_BuiltinVariables[BUILTIN_VARIABLE_CAPACITY];
int32_t g_BuiltinVariableCount = 0;
BuiltinVariableEntry* g_CurrentBuiltinVariable = nullptr;

int32_t g_ArgumentCount = 0;
DynValue* g_Arguments = nullptr;

uint32_t g_GameDebugFlag = 0;

namespace {

constexpr const char* TAG = "Files/Variable/Variable_BuiltIn";
constexpr const char* UNKNOWN_BUILTIN = "<unknown built-in variable>";
// The largest number of arguments a script sees by name (argument0 to argument15).
constexpr int32_t NAMED_ARGUMENTS = 16;

}  // namespace

bool Variable_NotYetBuilt(CInstance*, int32_t, DynValue*) {
    const char* name = g_CurrentBuiltinVariable && g_CurrentBuiltinVariable->name ? g_CurrentBuiltinVariable->name
                                                                                    : UNKNOWN_BUILTIN;
    VMError("Built-in variable %s is not yet built", name);
    return false;
}

namespace {

// ---- mouse through the views ----------------------------------------------

bool GetMouseX(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, double(GR_Window_Views_Mouse_X(0)));
    return true;
}

bool GetMouseY(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, double(GR_Window_Views_Mouse_Y(0)));
    return true;
}

// ---- script arguments ------------------------------------------------------

bool GetArgumentCount(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, double(g_ArgumentCount));
    return true;
}

template <int32_t N>
bool GetArgumentN(CInstance*, int32_t arrayIndex, DynValue* out) {
    if (g_ArgumentCount > N && g_Arguments)
        Variable_ReadSlot(out, &g_Arguments[N], arrayIndex);
    else
        Value_Release(out);
    return true;
}

bool GetArgument(CInstance*, int32_t arrayIndex, DynValue* out) {
    if (arrayIndex < 0 || arrayIndex >= g_ArgumentCount || !g_Arguments) {
        ReportRuntimeError("illegal access of argument, argument is not provided to script", true);
        Value_Release(out);
        return true;
    }
    Value_Assign(out, &g_Arguments[arrayIndex]);
    return true;
}

// The arguments live in an array of exactly g_ArgumentCount values: a write
// to an argument the script was not given is refused, never made past it.
bool SetArgument(CInstance*, int32_t arrayIndex, DynValue* value) {
    int32_t n = arrayIndex >= 0 && arrayIndex < NAMED_ARGUMENTS ? arrayIndex : 0;
    if (n >= g_ArgumentCount || !g_Arguments) return false;
    Variable_WriteSlot(&g_Arguments[n], value, ARRAY_INDEX_NONE);
    return true;
}

template <int32_t N>
bool SetArgumentN(CInstance*, int32_t arrayIndex, DynValue* value) {
    if (N >= g_ArgumentCount || !g_Arguments) return false;
    Variable_WriteSlot(&g_Arguments[N], value, arrayIndex);
    return true;
}

// ---- values that read like constants ---------------------------------------

bool GetDebugMode(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, (g_GameDebugFlag & 1) == 0 ? 1.0 : 0.0);
    return true;
}

void SetPointer(DynValue* out, void* pointer) {
    Value_Release(out);
    out->ptr = pointer;
    out->kind = VALUE_PTR;
}

bool GetPointerInvalid(CInstance*, int32_t, DynValue* out) {
    SetPointer(out, reinterpret_cast<void*>(~uintptr_t(0)));
    return true;
}

bool GetPointerNull(CInstance*, int32_t, DynValue* out) {
    SetPointer(out, nullptr);
    return true;
}

bool GetUndefined(CInstance*, int32_t, DynValue* out) {
    Value_Release(out);
    return true;
}

bool GetNull(CInstance*, int32_t, DynValue* out) {
    Value_Release(out);
    out->kind = VALUE_NULL;
    return true;
}

// The n-th instance of the room's active list, counting every instance in it.
bool Get_instance_id(CInstance*, int32_t arrayIndex, DynValue* out) {
    constexpr double NOONE = -4.0;
    const CRoom* room = Run_CurrentRoom;
    if (!room || arrayIndex < 0 || arrayIndex >= room->active.count) {
        Value_SetReal(out, NOONE);
        return true;
    }
    CInstance* instance = room->active.first;
    for (int32_t i = 0; i < arrayIndex && instance; ++i) instance = instance->next;
    Value_SetReal(out, instance ? double(instance->id) : NOONE);
    return true;
}

// ---- registration lists ----------------------------------------------------

struct Registration {
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
};

const Registration INSTANCE_VARIABLES[] = {
    {"x", builtin::Get_x, builtin::Set_x},
    {"y", builtin::Get_y, builtin::Set_y},
    {"xprevious", builtin::Get_xprevious, builtin::Set_xprevious},
    {"yprevious", builtin::Get_yprevious, builtin::Set_yprevious},
    {"xstart", builtin::Get_xstart, builtin::Set_xstart},
    {"ystart", builtin::Get_ystart, builtin::Set_ystart},
    {"hspeed", builtin::Get_hspeed, builtin::Set_hspeed},
    {"vspeed", builtin::Get_vspeed, builtin::Set_vspeed},
    {"direction", builtin::Get_direction, builtin::Set_direction},
    {"speed", builtin::Get_speed, builtin::Set_speed},
    {"friction", builtin::Get_friction, builtin::Set_friction},
    {"gravity", builtin::Get_gravity, builtin::Set_gravity},
    {"gravity_direction", builtin::Get_gravity_direction, builtin::Set_gravity_direction},
    {"object_index", builtin::Get_object_index, nullptr},
    {"id", builtin::Get_id, nullptr},
    {"alarm", builtin::Get_alarm, builtin::Set_alarm},
    {"solid", builtin::Get_solid, builtin::Set_solid},
    {"visible", builtin::Get_visible, builtin::Set_visible},
    {"persistent", builtin::Get_persistent, builtin::Set_persistent},
    {"depth", builtin::Get_depth, builtin::Set_depth},
    {"bbox_left", builtin::Get_bbox_left, nullptr},
    {"bbox_right", builtin::Get_bbox_right, nullptr},
    {"bbox_top", builtin::Get_bbox_top, nullptr},
    {"bbox_bottom", builtin::Get_bbox_bottom, nullptr},
    {"sprite_index", builtin::Get_sprite_index, builtin::Set_sprite_index},
    {"image_index", builtin::Get_image_index, builtin::Set_image_index},
    {"image_single", builtin::Get_image_single, builtin::Set_image_single},
    {"image_number", builtin::Get_image_number, nullptr},
    {"sprite_width", builtin::Get_sprite_width, nullptr},
    {"sprite_height", builtin::Get_sprite_height, nullptr},
    {"sprite_xoffset", builtin::Get_sprite_xoffset, nullptr},
    {"sprite_yoffset", builtin::Get_sprite_yoffset, nullptr},
    {"image_xscale", builtin::Get_image_xscale, builtin::Set_image_xscale},
    {"image_yscale", builtin::Get_image_yscale, builtin::Set_image_yscale},
    {"image_angle", builtin::Get_image_angle, builtin::Set_image_angle},
    {"image_alpha", builtin::Get_image_alpha, builtin::Set_image_alpha},
    {"image_blend", builtin::Get_image_blend, builtin::Set_image_blend},
    {"image_speed", builtin::Get_image_speed, builtin::Set_image_speed},
    {"mask_index", builtin::Get_mask_index, builtin::Set_mask_index},
    {"path_index", builtin::Get_path_index, nullptr},
    {"path_position", builtin::Get_path_position, builtin::Set_path_position},
    {"path_positionprevious", builtin::Get_path_positionprevious, builtin::Set_path_positionprevious},
    {"path_speed", builtin::Get_path_speed, builtin::Set_path_speed},
    {"path_scale", builtin::Get_path_scale, builtin::Set_path_scale},
    {"path_orientation", builtin::Get_path_orientation, builtin::Set_path_orientation},
    {"path_endaction", builtin::Get_path_endaction, builtin::Set_path_endaction},
    {"timeline_index", builtin::Get_timeline_index, builtin::Set_timeline_index},
    {"timeline_position", builtin::Get_timeline_position, builtin::Set_timeline_position},
    {"timeline_speed", builtin::Get_timeline_speed, builtin::Set_timeline_speed},
    {"timeline_running", builtin::Get_timeline_running, builtin::Set_timeline_running},
    {"timeline_loop", builtin::Get_timeline_loop, builtin::Set_timeline_loop},
    {"async_load", builtin::Get_async_load, nullptr},
    {"phy_rotation", builtin::Get_phy_rotation, builtin::Set_phy_rotation},
    {"phy_position_x", builtin::Get_phy_position_x, builtin::Set_phy_position_x},
    {"phy_position_y", builtin::Get_phy_position_y, builtin::Set_phy_position_y},
    {"phy_angular_velocity", builtin::Get_phy_angular_velocity, builtin::Set_phy_angular_velocity},
    {"phy_linear_velocity_x", builtin::Get_phy_linear_velocity_x, builtin::Set_phy_linear_velocity_x},
    {"phy_linear_velocity_y", builtin::Get_phy_linear_velocity_y, builtin::Set_phy_linear_velocity_y},
    {"phy_speed_x", builtin::Get_phy_speed_x, builtin::Set_phy_speed_x},
    {"phy_speed_y", builtin::Get_phy_speed_y, builtin::Set_phy_speed_y},
    {"phy_angular_damping", builtin::Get_phy_angular_damping, builtin::Set_phy_angular_damping},
    {"phy_linear_damping", builtin::Get_phy_linear_damping, builtin::Set_phy_linear_damping},
    {"phy_bullet", builtin::Get_phy_bullet, builtin::Set_phy_bullet},
    {"phy_fixed_rotation", builtin::Get_phy_fixed_rotation, builtin::Set_phy_fixed_rotation},
    {"phy_active", builtin::Get_phy_active, builtin::Set_phy_active},
    {"phy_mass", builtin::Get_phy_mass, nullptr},
    {"phy_inertia", builtin::Get_phy_inertia, nullptr},
    {"phy_com_x", builtin::Get_phy_com_x, nullptr},
    {"phy_com_y", builtin::Get_phy_com_y, nullptr},
    {"phy_speed", builtin::Get_phy_speed, nullptr},
    {"phy_dynamic", builtin::Get_phy_dynamic, nullptr},
    {"phy_kinematic", builtin::Get_phy_kinematic, nullptr},
    {"phy_sleeping", builtin::Get_phy_sleeping, nullptr},
    {"phy_position_xprevious", builtin::Get_phy_position_xprevious, nullptr},
    {"phy_position_yprevious", builtin::Get_phy_position_yprevious, nullptr},
    {"phy_collision_points", builtin::Get_phy_collision_points, nullptr},
    {"phy_collision_x", builtin::Get_phy_collision_x, nullptr},
    {"phy_collision_y", builtin::Get_phy_collision_y, nullptr},
    {"phy_col_normal_x", builtin::Get_phy_col_normal_x, nullptr},
    {"phy_col_normal_y", builtin::Get_phy_col_normal_y, nullptr},
    {"display_aa", builtin::Get_display_aa, nullptr},
    {"delta_time", builtin::Get_delta_time, nullptr},
    {"webgl_enabled", builtin::Get_webgl_enabled, nullptr},
    {"layer", builtin::Get_layer, builtin::Set_layer},
};

const Registration GLOBAL_VARIABLES[] = {
    {"argument_relative", builtin::Get_argument_relative, nullptr},
    {"argument", GetArgument, SetArgument},
    {"argument0", GetArgumentN<0>, SetArgumentN<0>},
    {"argument1", GetArgumentN<1>, SetArgumentN<1>},
    {"argument2", GetArgumentN<2>, SetArgumentN<2>},
    {"argument3", GetArgumentN<3>, SetArgumentN<3>},
    {"argument4", GetArgumentN<4>, SetArgumentN<4>},
    {"argument5", GetArgumentN<5>, SetArgumentN<5>},
    {"argument6", GetArgumentN<6>, SetArgumentN<6>},
    {"argument7", GetArgumentN<7>, SetArgumentN<7>},
    {"argument8", GetArgumentN<8>, SetArgumentN<8>},
    {"argument9", GetArgumentN<9>, SetArgumentN<9>},
    {"argument10", GetArgumentN<10>, SetArgumentN<10>},
    {"argument11", GetArgumentN<11>, SetArgumentN<11>},
    {"argument12", GetArgumentN<12>, SetArgumentN<12>},
    {"argument13", GetArgumentN<13>, SetArgumentN<13>},
    {"argument14", GetArgumentN<14>, SetArgumentN<14>},
    {"argument15", GetArgumentN<15>, SetArgumentN<15>},
    {"argument_count", GetArgumentCount, nullptr},
    {"debug_mode", GetDebugMode, nullptr},
    {"pointer_invalid", GetPointerInvalid, nullptr},
    {"pointer_null", GetPointerNull, nullptr},
    {"undefined", GetUndefined, nullptr},
    {"null", GetNull, nullptr},
    {"room", builtin::Get_room, builtin::Set_room},
    {"room_first", builtin::Get_room_first, nullptr},
    {"room_last", builtin::Get_room_last, nullptr},
    {"transition_kind", builtin::Get_transition_kind, builtin::Set_transition_kind},
    {"transition_steps", builtin::Get_transition_steps, builtin::Set_transition_steps},
    {"score", builtin::Get_score, builtin::Set_score},
    {"lives", builtin::Get_lives, builtin::Set_lives},
    {"health", builtin::Get_health, builtin::Set_health},
    {"game_id", builtin::Get_game_id, nullptr},
    {"game_guid", builtin::Get_game_guid, nullptr},
    {"game_display_name", builtin::Get_game_display_name, nullptr},
    {"game_project_name", builtin::Get_game_project_name, nullptr},
    {"game_save_id", builtin::Get_game_save_id, nullptr},
    {"working_directory", builtin::Get_working_directory, nullptr},
    {"temp_directory", builtin::Get_temp_directory, nullptr},
    {"program_directory", builtin::Get_program_directory, nullptr},
    {"instance_count", builtin::Get_instance_count, nullptr},
    {"instance_id", Get_instance_id, nullptr},
    {"room_width", builtin::Get_room_width, builtin::Set_room_width},
    {"room_height", builtin::Get_room_height, builtin::Set_room_height},
    {"room_caption", builtin::Get_room_caption, builtin::Set_room_caption},
    {"room_speed", builtin::Get_room_speed, builtin::Set_room_speed},
    {"room_persistent", builtin::Get_room_persistent, builtin::Set_room_persistent},
    {"background_color", builtin::Get_background_color, builtin::Set_background_color},
    {"background_showcolor", builtin::Get_background_showcolor, builtin::Set_background_showcolor},
    {"background_colour", builtin::Get_background_color, builtin::Set_background_color},
    {"background_showcolour", builtin::Get_background_showcolor, builtin::Set_background_showcolor},
    {"background_visible", builtin::Get_background_visible, builtin::Set_background_visible},
    {"background_foreground", builtin::Get_background_foreground, builtin::Set_background_foreground},
    {"background_index", builtin::Get_background_index, builtin::Set_background_index},
    {"background_x", builtin::Get_background_x, builtin::Set_background_x},
    {"background_y", builtin::Get_background_y, builtin::Set_background_y},
    {"background_width", builtin::Get_background_width, nullptr},
    {"background_height", builtin::Get_background_height, nullptr},
    {"background_htiled", builtin::Get_background_htiled, builtin::Set_background_htiled},
    {"background_vtiled", builtin::Get_background_vtiled, builtin::Set_background_vtiled},
    {"background_xscale", builtin::Get_background_xscale, builtin::Set_background_xscale},
    {"background_yscale", builtin::Get_background_yscale, builtin::Set_background_yscale},
    {"background_hspeed", builtin::Get_background_hspeed, builtin::Set_background_hspeed},
    {"background_vspeed", builtin::Get_background_vspeed, builtin::Set_background_vspeed},
    {"background_blend", builtin::Get_background_blend, builtin::Set_background_blend},
    {"background_alpha", builtin::Get_background_alpha, builtin::Set_background_alpha},
    {"view_enabled", builtin::Get_view_enabled, builtin::Set_view_enabled},
    {"view_current", builtin::Get_view_current, nullptr},
    {"view_visible", builtin::Get_view_visible, builtin::Set_view_visible},
    {"view_xview", builtin::Get_view_xview, builtin::Set_view_xview},
    {"view_yview", builtin::Get_view_yview, builtin::Set_view_yview},
    {"view_wview", builtin::Get_view_wview, builtin::Set_view_wview},
    {"view_hview", builtin::Get_view_hview, builtin::Set_view_hview},
    {"view_xport", builtin::Get_view_xport, builtin::Set_view_xport},
    {"view_yport", builtin::Get_view_yport, builtin::Set_view_yport},
    {"view_wport", builtin::Get_view_wport, builtin::Set_view_wport},
    {"view_hport", builtin::Get_view_hport, builtin::Set_view_hport},
    {"view_angle", builtin::Get_view_angle, builtin::Set_view_angle},
    {"view_hborder", builtin::Get_view_hborder, builtin::Set_view_hborder},
    {"view_vborder", builtin::Get_view_vborder, builtin::Set_view_vborder},
    {"view_hspeed", builtin::Get_view_hspeed, builtin::Set_view_hspeed},
    {"view_vspeed", builtin::Get_view_vspeed, builtin::Set_view_vspeed},
    {"view_object", builtin::Get_view_object, builtin::Set_view_object},
    {"view_surface_id", builtin::Get_view_surface_id, builtin::Set_view_surface_id},
    {"view_camera", builtin::Get_view_camera, builtin::Set_view_camera},
    {"mouse_x", GetMouseX, nullptr},
    {"mouse_y", GetMouseY, nullptr},
    {"mouse_button", builtin::Get_mouse_button, builtin::Set_mouse_button},
    {"mouse_lastbutton", builtin::Get_mouse_lastbutton, builtin::Set_mouse_lastbutton},
    {"keyboard_key", builtin::Get_keyboard_key, builtin::Set_keyboard_key},
    {"keyboard_lastkey", builtin::Get_keyboard_lastkey, builtin::Set_keyboard_lastkey},
    {"keyboard_lastchar", builtin::Get_keyboard_lastchar, builtin::Set_keyboard_lastchar},
    {"keyboard_string", builtin::Get_keyboard_string, builtin::Set_keyboard_string},
    {"cursor_sprite", builtin::Get_cursor_sprite, builtin::Set_cursor_sprite},
    {"show_score", builtin::Get_show_score, builtin::Set_show_score},
    {"show_lives", builtin::Get_show_lives, builtin::Set_show_lives},
    {"show_health", builtin::Get_show_health, builtin::Set_show_health},
    {"caption_score", builtin::Get_caption_score, builtin::Set_caption_score},
    {"caption_lives", builtin::Get_caption_lives, builtin::Set_caption_lives},
    {"caption_health", builtin::Get_caption_health, builtin::Set_caption_health},
    {"fps", builtin::Get_fps, nullptr},
    {"fps_real", Get_fps_real, nullptr},
    {"current_time", builtin::Get_current_time, nullptr},
    {"current_year", builtin::Get_current_year, nullptr},
    {"current_month", builtin::Get_current_month, nullptr},
    {"current_day", builtin::Get_current_day, nullptr},
    {"current_weekday", builtin::Get_current_weekday, nullptr},
    {"current_hour", builtin::Get_current_hour, nullptr},
    {"current_minute", builtin::Get_current_minute, nullptr},
    {"current_second", builtin::Get_current_second, nullptr},
    {"event_type", builtin::Get_event_type, nullptr},
    {"event_number", builtin::Get_event_number, nullptr},
    {"event_object", builtin::Get_event_object, nullptr},
    {"event_action", builtin::Get_event_action, nullptr},
    {"secure_mode", builtin::Get_secure_mode, nullptr},
    {"error_occurred", builtin::Get_error_occurred, builtin::Set_error_occurred},
    {"error_last", builtin::Get_error_last, builtin::Set_error_last},
    {"application_surface", builtin::Get_application_surface, nullptr},
};

const Registration OS_VARIABLES[] = {
    {"os_type", builtin::Get_os_type, nullptr},
    {"os_device", builtin::Get_os_device, nullptr},
    {"os_version", builtin::Get_os_version, nullptr},
    {"os_browser", builtin::Get_os_browser, nullptr},
    {"browser_width", builtin::Get_browser_width, nullptr},
    {"browser_height", builtin::Get_browser_height, nullptr},
};

template <size_t N>
void Register(const Registration (&list)[N]) {
    for (const Registration& r : list) Variable_BuiltIn_Add(r.name, r.getter, r.setter);
}

// The names script objects see as accessor properties.
constexpr const char* SCRIPT_VISIBLE_NAMES[] = {
    "application_surface", "argument", "argument0", "argument1", "argument2", "argument3", "argument4", "argument5",
    "argument6", "argument7", "argument8", "argument9", "argument10", "argument11", "argument12", "argument13",
    "argument14", "argument15", "argument_count", "argument_relative", "async_load", "background_alpha",
    "background_blend", "background_color", "background_colour", "background_foreground", "background_height",
    "background_hspeed", "background_htiled", "background_index", "background_showcolor", "background_showcolour",
    "background_visible", "background_vspeed", "background_vtiled", "background_width", "background_x",
    "background_xscale", "background_y", "background_yscale", "browser_height", "browser_width", "caption_health",
    "caption_lives", "caption_score", "current_day", "current_hour", "current_minute", "current_month",
    "current_second", "current_time", "current_weekday", "current_year", "cursor_sprite", "debug_mode",
    "delta_time", "display_aa", "error_last", "error_occurred", "event_action", "event_number", "event_object",
    "event_type", "fps", "fps_real", "game_display_name", "game_id", "game_project_name", "game_save_id",
    "lumenforge_version", "health", "instance_count", "instance_id", "keyboard_key", "keyboard_lastchar",
    "keyboard_lastkey", "keyboard_string", "lives", "mouse_button", "mouse_lastbutton", "mouse_x", "mouse_y",
    "os_browser", "os_device", "os_type", "os_version", "pointer_invalid", "pointer_null", "program_directory",
    "room", "room_caption", "room_first", "room_height", "room_last", "room_persistent", "room_speed", "room_width",
    "score", "secure_mode", "show_health", "show_lives", "show_score", "temp_directory", "transition_color",
    "transition_kind", "transition_steps", "undefined", "view_angle", "view_current", "view_enabled",
    "view_hborder", "view_hport", "view_hspeed", "view_hview", "view_object", "view_surface_id", "view_camera",
    "view_vborder", "view_visible", "view_vspeed", "view_wport", "view_wview", "view_xport", "view_xview",
    "view_yport", "view_yview",
};

void ClearEntries() {
    for (BuiltinVariableEntry& entry : g_BuiltinVariables) {
        MemoryManager_Free(entry.name);
        entry = BuiltinVariableEntry{};
    }
    g_BuiltinVariableCount = 0;
}

BuiltinVariableEntry* EntryOf(int32_t id) {
    return id >= 0 && id < g_BuiltinVariableCount ? &g_BuiltinVariables[id] : nullptr;
}

}  // namespace

// ---- the table -------------------------------------------------------------

void Variable_BuiltIn_Init() {
    ClearEntries();
    InitInstanceVariables();
    InitGlobalVariables();
}

void InitInstanceVariables() { Register(INSTANCE_VARIABLES); }

void InitGlobalVariables() {
    Register(GLOBAL_VARIABLES);
    InitOSVariables();
}

void InitOSVariables() { Register(OS_VARIABLES); }

void Variable_BuiltIn_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter) {
    if (g_BuiltinVariableCount >= BUILTIN_VARIABLE_CAPACITY) {
        g_RunnerConsole->Output("INTERNAL ERROR: Adding too many variables\n");
        return;
    }
    BuiltinVariableEntry& entry = g_BuiltinVariables[g_BuiltinVariableCount++];
    MemoryManager_Free(entry.name);
    entry.name = nullptr;
    if (name) {
        size_t length = std::strlen(name) + 1;
        entry.name = static_cast<char*>(MemoryManager_Alloc(length, TAG, __LINE__, false));
        std::memcpy(entry.name, name, length);
    }
    entry.getter = getter;
    entry.setter = setter;
    entry.canSet = setter ? 1 : 0;
}

int32_t Variable_BuiltIn_Find(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < g_BuiltinVariableCount; ++i) {
        const char* entryName = g_BuiltinVariables[i].name;
        if (entryName && std::strcmp(entryName, name) == 0) return i;
    }
    return -1;
}

const char* Variable_BuiltIn_Name(int32_t id) {
    BuiltinVariableEntry* entry = EntryOf(id);
    return entry && entry->name ? entry->name : UNKNOWN_BUILTIN;
}

void Variable_BuiltIn_Free() {
    ClearEntries();
    Variable_FreeGlobalFlags();
    Variable_FreeProgramDirectory();
}

bool Variable_BuiltIn_Get(int32_t id, CInstance* self, int32_t arrayIndex, DynValue* out) {
    BuiltinVariableEntry* entry = EntryOf(id);
    if (!entry || !entry->getter) return false;
    BuiltinVariableEntry* previous = g_CurrentBuiltinVariable;
    g_CurrentBuiltinVariable = entry;
    bool result = entry->getter(self, arrayIndex, out);
    g_CurrentBuiltinVariable = previous;
    return result;
}

bool Variable_BuiltIn_Set(int32_t id, CInstance* self, int32_t arrayIndex, DynValue* value) {
    BuiltinVariableEntry* entry = EntryOf(id);
    if (!entry || !entry->setter) return false;
    BuiltinVariableEntry* previous = g_CurrentBuiltinVariable;
    g_CurrentBuiltinVariable = entry;
    bool result = entry->setter(self, arrayIndex, value);
    g_CurrentBuiltinVariable = previous;
    return result;
}

bool IsBuiltinVariableName(const char* name) {
    if (!name) return false;
    for (const char* visible : SCRIPT_VISIBLE_NAMES) {
        if (std::strcmp(visible, name) == 0) return true;
    }
    return false;
}
