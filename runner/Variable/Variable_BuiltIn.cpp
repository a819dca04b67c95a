#include "Variable/Variable_BuiltIn.h"

#include <cstring>

#include "Code/Code_Link.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_Access.h"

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

// Stands in for every getter and setter whose family is not built yet, so
// the table's names, ids and read-only marks are right from the start.
bool NotYetBuilt(CInstance*, int32_t, DynValue*) {
    const char* name = g_CurrentBuiltinVariable && g_CurrentBuiltinVariable->name ? g_CurrentBuiltinVariable->name
                                                                                    : UNKNOWN_BUILTIN;
    VMError("Built-in variable %s is not yet built", name);
    return false;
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
    {"x", NotYetBuilt, NotYetBuilt},
    {"y", NotYetBuilt, NotYetBuilt},
    {"xprevious", NotYetBuilt, NotYetBuilt},
    {"yprevious", NotYetBuilt, NotYetBuilt},
    {"xstart", NotYetBuilt, NotYetBuilt},
    {"ystart", NotYetBuilt, NotYetBuilt},
    {"hspeed", NotYetBuilt, NotYetBuilt},
    {"vspeed", NotYetBuilt, NotYetBuilt},
    {"direction", NotYetBuilt, NotYetBuilt},
    {"speed", NotYetBuilt, NotYetBuilt},
    {"friction", NotYetBuilt, NotYetBuilt},
    {"gravity", NotYetBuilt, NotYetBuilt},
    {"gravity_direction", NotYetBuilt, NotYetBuilt},
    {"object_index", NotYetBuilt, nullptr},
    {"id", NotYetBuilt, nullptr},
    {"alarm", NotYetBuilt, NotYetBuilt},
    {"solid", NotYetBuilt, NotYetBuilt},
    {"visible", NotYetBuilt, NotYetBuilt},
    {"persistent", NotYetBuilt, NotYetBuilt},
    {"depth", NotYetBuilt, NotYetBuilt},
    {"bbox_left", NotYetBuilt, nullptr},
    {"bbox_right", NotYetBuilt, nullptr},
    {"bbox_top", NotYetBuilt, nullptr},
    {"bbox_bottom", NotYetBuilt, nullptr},
    {"sprite_index", NotYetBuilt, NotYetBuilt},
    {"image_index", NotYetBuilt, NotYetBuilt},
    {"image_single", NotYetBuilt, NotYetBuilt},
    {"image_number", NotYetBuilt, nullptr},
    {"sprite_width", NotYetBuilt, nullptr},
    {"sprite_height", NotYetBuilt, nullptr},
    {"sprite_xoffset", NotYetBuilt, nullptr},
    {"sprite_yoffset", NotYetBuilt, nullptr},
    {"image_xscale", NotYetBuilt, NotYetBuilt},
    {"image_yscale", NotYetBuilt, NotYetBuilt},
    {"image_angle", NotYetBuilt, NotYetBuilt},
    {"image_alpha", NotYetBuilt, NotYetBuilt},
    {"image_blend", NotYetBuilt, NotYetBuilt},
    {"image_speed", NotYetBuilt, NotYetBuilt},
    {"mask_index", NotYetBuilt, NotYetBuilt},
    {"path_index", NotYetBuilt, nullptr},
    {"path_position", NotYetBuilt, NotYetBuilt},
    {"path_positionprevious", NotYetBuilt, NotYetBuilt},
    {"path_speed", NotYetBuilt, NotYetBuilt},
    {"path_scale", NotYetBuilt, NotYetBuilt},
    {"path_orientation", NotYetBuilt, NotYetBuilt},
    {"path_endaction", NotYetBuilt, NotYetBuilt},
    {"timeline_index", NotYetBuilt, NotYetBuilt},
    {"timeline_position", NotYetBuilt, NotYetBuilt},
    {"timeline_speed", NotYetBuilt, NotYetBuilt},
    {"timeline_running", NotYetBuilt, NotYetBuilt},
    {"timeline_loop", NotYetBuilt, NotYetBuilt},
    {"async_load", NotYetBuilt, nullptr},
    {"phy_rotation", NotYetBuilt, NotYetBuilt},
    {"phy_position_x", NotYetBuilt, NotYetBuilt},
    {"phy_position_y", NotYetBuilt, NotYetBuilt},
    {"phy_angular_velocity", NotYetBuilt, NotYetBuilt},
    {"phy_linear_velocity_x", NotYetBuilt, NotYetBuilt},
    {"phy_linear_velocity_y", NotYetBuilt, NotYetBuilt},
    {"phy_speed_x", NotYetBuilt, NotYetBuilt},
    {"phy_speed_y", NotYetBuilt, NotYetBuilt},
    {"phy_angular_damping", NotYetBuilt, NotYetBuilt},
    {"phy_linear_damping", NotYetBuilt, NotYetBuilt},
    {"phy_bullet", NotYetBuilt, NotYetBuilt},
    {"phy_fixed_rotation", NotYetBuilt, NotYetBuilt},
    {"phy_active", NotYetBuilt, NotYetBuilt},
    {"phy_mass", NotYetBuilt, nullptr},
    {"phy_inertia", NotYetBuilt, nullptr},
    {"phy_com_x", NotYetBuilt, nullptr},
    {"phy_com_y", NotYetBuilt, nullptr},
    {"phy_speed", NotYetBuilt, nullptr},
    {"phy_dynamic", NotYetBuilt, nullptr},
    {"phy_kinematic", NotYetBuilt, nullptr},
    {"phy_sleeping", NotYetBuilt, nullptr},
    {"phy_position_xprevious", NotYetBuilt, nullptr},
    {"phy_position_yprevious", NotYetBuilt, nullptr},
    {"phy_collision_points", NotYetBuilt, nullptr},
    {"phy_collision_x", NotYetBuilt, nullptr},
    {"phy_collision_y", NotYetBuilt, nullptr},
    {"phy_col_normal_x", NotYetBuilt, nullptr},
    {"phy_col_normal_y", NotYetBuilt, nullptr},
    {"display_aa", NotYetBuilt, nullptr},
    {"delta_time", NotYetBuilt, nullptr},
    {"webgl_enabled", NotYetBuilt, nullptr},
    {"layer", NotYetBuilt, NotYetBuilt},
};

const Registration GLOBAL_VARIABLES[] = {
    {"argument_relative", NotYetBuilt, nullptr},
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
    {"room", NotYetBuilt, NotYetBuilt},
    {"room_first", NotYetBuilt, nullptr},
    {"room_last", NotYetBuilt, nullptr},
    {"transition_kind", NotYetBuilt, NotYetBuilt},
    {"transition_steps", NotYetBuilt, NotYetBuilt},
    {"score", NotYetBuilt, NotYetBuilt},
    {"lives", NotYetBuilt, NotYetBuilt},
    {"health", NotYetBuilt, NotYetBuilt},
    {"game_id", NotYetBuilt, nullptr},
    {"game_guid", NotYetBuilt, nullptr},
    {"game_display_name", NotYetBuilt, nullptr},
    {"game_project_name", NotYetBuilt, nullptr},
    {"game_save_id", NotYetBuilt, nullptr},
    {"working_directory", NotYetBuilt, nullptr},
    {"temp_directory", NotYetBuilt, nullptr},
    {"program_directory", NotYetBuilt, nullptr},
    {"instance_count", NotYetBuilt, nullptr},
    {"instance_id", Get_instance_id, nullptr},
    {"room_width", NotYetBuilt, NotYetBuilt},
    {"room_height", NotYetBuilt, NotYetBuilt},
    {"room_caption", NotYetBuilt, NotYetBuilt},
    {"room_speed", NotYetBuilt, NotYetBuilt},
    {"room_persistent", NotYetBuilt, NotYetBuilt},
    {"background_color", NotYetBuilt, NotYetBuilt},
    {"background_showcolor", NotYetBuilt, NotYetBuilt},
    {"background_colour", NotYetBuilt, NotYetBuilt},
    {"background_showcolour", NotYetBuilt, NotYetBuilt},
    {"background_visible", NotYetBuilt, NotYetBuilt},
    {"background_foreground", NotYetBuilt, NotYetBuilt},
    {"background_index", NotYetBuilt, NotYetBuilt},
    {"background_x", NotYetBuilt, NotYetBuilt},
    {"background_y", NotYetBuilt, NotYetBuilt},
    {"background_width", NotYetBuilt, nullptr},
    {"background_height", NotYetBuilt, nullptr},
    {"background_htiled", NotYetBuilt, NotYetBuilt},
    {"background_vtiled", NotYetBuilt, NotYetBuilt},
    {"background_xscale", NotYetBuilt, NotYetBuilt},
    {"background_yscale", NotYetBuilt, NotYetBuilt},
    {"background_hspeed", NotYetBuilt, NotYetBuilt},
    {"background_vspeed", NotYetBuilt, NotYetBuilt},
    {"background_blend", NotYetBuilt, NotYetBuilt},
    {"background_alpha", NotYetBuilt, NotYetBuilt},
    {"view_enabled", NotYetBuilt, NotYetBuilt},
    {"view_current", NotYetBuilt, nullptr},
    {"view_visible", NotYetBuilt, NotYetBuilt},
    {"view_xview", NotYetBuilt, NotYetBuilt},
    {"view_yview", NotYetBuilt, NotYetBuilt},
    {"view_wview", NotYetBuilt, NotYetBuilt},
    {"view_hview", NotYetBuilt, NotYetBuilt},
    {"view_xport", NotYetBuilt, NotYetBuilt},
    {"view_yport", NotYetBuilt, NotYetBuilt},
    {"view_wport", NotYetBuilt, NotYetBuilt},
    {"view_hport", NotYetBuilt, NotYetBuilt},
    {"view_angle", NotYetBuilt, NotYetBuilt},
    {"view_hborder", NotYetBuilt, NotYetBuilt},
    {"view_vborder", NotYetBuilt, NotYetBuilt},
    {"view_hspeed", NotYetBuilt, NotYetBuilt},
    {"view_vspeed", NotYetBuilt, NotYetBuilt},
    {"view_object", NotYetBuilt, NotYetBuilt},
    {"view_surface_id", NotYetBuilt, NotYetBuilt},
    {"view_camera", NotYetBuilt, NotYetBuilt},
    {"mouse_x", NotYetBuilt, nullptr},
    {"mouse_y", NotYetBuilt, nullptr},
    {"mouse_button", NotYetBuilt, NotYetBuilt},
    {"mouse_lastbutton", NotYetBuilt, NotYetBuilt},
    {"keyboard_key", NotYetBuilt, NotYetBuilt},
    {"keyboard_lastkey", NotYetBuilt, NotYetBuilt},
    {"keyboard_lastchar", NotYetBuilt, NotYetBuilt},
    {"keyboard_string", NotYetBuilt, NotYetBuilt},
    {"cursor_sprite", NotYetBuilt, NotYetBuilt},
    {"show_score", NotYetBuilt, NotYetBuilt},
    {"show_lives", NotYetBuilt, NotYetBuilt},
    {"show_health", NotYetBuilt, NotYetBuilt},
    {"caption_score", NotYetBuilt, NotYetBuilt},
    {"caption_lives", NotYetBuilt, NotYetBuilt},
    {"caption_health", NotYetBuilt, NotYetBuilt},
    {"fps", NotYetBuilt, nullptr},
    {"fps_real", NotYetBuilt, nullptr},
    {"current_time", NotYetBuilt, nullptr},
    {"current_year", NotYetBuilt, nullptr},
    {"current_month", NotYetBuilt, nullptr},
    {"current_day", NotYetBuilt, nullptr},
    {"current_weekday", NotYetBuilt, nullptr},
    {"current_hour", NotYetBuilt, nullptr},
    {"current_minute", NotYetBuilt, nullptr},
    {"current_second", NotYetBuilt, nullptr},
    {"event_type", NotYetBuilt, nullptr},
    {"event_number", NotYetBuilt, nullptr},
    {"event_object", NotYetBuilt, nullptr},
    {"event_action", NotYetBuilt, nullptr},
    {"secure_mode", NotYetBuilt, nullptr},
    {"error_occurred", NotYetBuilt, NotYetBuilt},
    {"error_last", NotYetBuilt, NotYetBuilt},
    {"application_surface", NotYetBuilt, nullptr},
};

const Registration OS_VARIABLES[] = {
    {"os_type", NotYetBuilt, nullptr},
    {"os_device", NotYetBuilt, nullptr},
    {"os_version", NotYetBuilt, nullptr},
    {"os_browser", NotYetBuilt, nullptr},
    {"browser_width", NotYetBuilt, nullptr},
    {"browser_height", NotYetBuilt, nullptr},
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
