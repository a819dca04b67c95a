// The start-up registration of every built-in group.
//
// Sizes of the lists: 2,375 built-ins for game data of major version 1 run
// without Steam (this game), 2,342 for the new format, 21 fewer under Steam;
// 2,432 rows in all counting both formats (2,313 in the registry tables, 108
// maths and 11 INI built-ins), plus the 47 camera built-ins registered
// before the groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <unistd.h>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Function/Function_File_Ini.h"
#include "Function/Function_Math.h"
#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"

namespace {

constexpr RegistrationFlags THIS_GAME{};
constexpr RegistrationFlags NEW_FORMAT{.newFormat = true};
constexpr RegistrationFlags UNDER_STEAM{.steam = true};

struct Entry {
    std::string name;
    BuiltinFunction function = nullptr;
    int argumentCount = 0;
    bool flag = false;
};

Entry EntryAt(int id) {
    const char* name = "";
    Entry e;
    Code_Function_GetInfo(id, &name, &e.function, &e.argumentCount, &e.flag);
    e.name = name;
    return e;
}

int32_t IdOf(const char* name) {
    int32_t id = -1;
    Code_Function_Find(name, &id);
    return id;
}

class Registration : public testing::Test {
protected:
    void Register(const RegistrationFlags& flags) {
        Code_Function_Free();
        CapturedConsole console(g_RunnerConsole);
        InitQVLFunctions(flags);
        m_announced = console.text;
    }
    void TearDown() override { Code_Function_Free(); }

    std::string m_announced;
};

TEST_F(Registration, AnnouncesEveryGroupOnOneLine) {
    Register(THIS_GAME);
    EXPECT_EQ(m_announced,
              "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle..Misc..DS..Sound.."
              "Physics..Gamepad..Buffers..Networking..Shaders..InitPushFunctions...Pellux..Fini\n");
}

// Each group's first built-in lands where the sizes of the groups before it
// put it; a group that gained or lost a row shifts every id after it.
TEST_F(Registration, GroupsFollowOneAnotherInOrder) {
    Register(THIS_GAME);
    ASSERT_EQ(Code_Function_Count(), 2375);

    struct Anchor {
        const char* name;
        int32_t id;
    };
    const Anchor anchors[] = {
        {"move_random", 0},
        {"is_bool", 94},
        {"angle_difference", 201},
        {"display_get_width", 202},
        {"action_path_old", 492},
        {"file_bin_open", 628},
        {"ini_open", 684},
        {"ini_section_delete", 694},
        {"http_get", 695},
        {"sprite_name", 701},
        {"show_message", 896},
        {"d3d_start", 1004},
        {"matrix_get", 1091},
        {"part_type_create", 1105},
        {"event_inherited", 1166},
        {"ds_set_precision", 1268},
        {"sound_play", 1398},
        {"physics_world_create", 1533},
        {"gamepad_is_supported", 1631},
        {"buffer_create", 1649},
        {"vertex_create_buffer", 1684},
        {"network_create_socket", 1706},
        {"shader_set", 1721},
        {"vertex_format_begin", 1736},
        {"steam_activate_overlay", 1746},
        {"push_local_notification", 1828},
        {"achievement_available", 1832},
        {"$ERROR", 2175},
        {"@@ForInIteratorDelete@@", 2197},
        {"win8_livetile_tile_notification", 2198},
        {"layer_get_id", 2231},
        {"layer_tile_get_visible", 2374},
    };
    for (const Anchor& a : anchors) EXPECT_EQ(IdOf(a.name), a.id) << a.name;
}

TEST_F(Registration, RowsKeepTheirCountsAndFlags) {
    Register(THIS_GAME);
    struct Row {
        const char* name;
        int argumentCount;
        bool flag;
    };
    const Row rows[] = {
        {"instance_create", 3, false},
        {"point_in_triangle", 8, true},
        {"mp_grid_to_ds_grid", 2, true},
        {"clamp", 3, true},
        {"min", -1, false},
        {"draw_healthbar", 11, false},
        {"draw_sprite_general", 16, true},
        {"surface_reset_target", 0, true},
        {"action_webpage", 1, true},
        {"action_inherited", 0, false},
        {"ini_open", 1, false},
        {"script_execute", -1, false},
        {"object_set_parent", 2, true},
        {"room_set_view", 16, true},
        {"F_GPIO_Set_Function", 2, false},
        {"d3d_model_vertex_normal_texture_colour", 11, true},
        {"draw_enable_alphablend", 1, false},
        {"draw_flush", 0, false},
        {"external_define", -1, true},
        {"external_call8", 9, true},
        {"game_get_speed", 2, true},
        {"ds_list_add", -1, true},
        {"ds_map_secure_save_buffer", 2, true},
        {"audio_play_sound_at", 9, true},
        {"audio_group_set_gain", 3, false},
        {"physics_joint_friction_create", 7, false},
        {"physics_test_overlap", 4, true},
        {"gamepad_set_colour", 2, true},
        {"buffer_get_surface", 5, true},
        {"steam_ugc_create_query_user_ex", 7, false},
        {"Pellux_MouseCheckButton", 2, false},
        {"qvl_release_mode", 1, true},
        {"xboxone_fire_event", -1, true},
        {"@@try_hook@@", 2, true},
        {"win8_secondarytile_pin", 8, false},
        {"layer_tile_create", 8, true},
    };
    for (const Row& r : rows) {
        Entry e = EntryAt(IdOf(r.name));
        EXPECT_EQ(e.name, r.name);
        EXPECT_EQ(e.argumentCount, r.argumentCount) << r.name;
        EXPECT_EQ(e.flag, r.flag) << r.name;
    }
}

TEST_F(Registration, DataFormatAndSteamChooseTheConditionalRows) {
    struct Case {
        const char* label;
        RegistrationFlags flags;
        int count;
        const char* registered[4];
        const char* left_out[4];
    };
    const Case cases[] = {
        {"major version 1",
         THIS_GAME,
         2375,
         {"instance_create", "object_get_depth", "d3d_model_floor", "external_define"},
         {"room_get_camera", "matrix_stack_push", "gpu_set_fog", "draw_light_get"}},
        {"major version 2",
         NEW_FORMAT,
         2342,
         {"room_get_camera", "matrix_stack_is_empty", "gpu_set_state", "draw_get_lighting"},
         {"instance_create", "object_set_depth", "d3d_start", "Pellux_EnableAlphaBlend"}},
        {"under Steam",
         UNDER_STEAM,
         2354,
         {"instance_create", "window_handle", "show_debug_message", "steam_initialised"},
         {"external_define", "external_define8", "external_call", "external_free"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Register(c.flags);
        EXPECT_EQ(Code_Function_Count(), c.count);
        for (const char* name : c.registered) EXPECT_GE(IdOf(name), 0) << name;
        for (const char* name : c.left_out) EXPECT_EQ(IdOf(name), -1) << name;
    }
    // Leaving rows out moves the later ids, not the earlier ones.
    Register(NEW_FORMAT);
    EXPECT_EQ(IdOf("move_random"), 0);
    EXPECT_EQ(IdOf("is_bool"), 93);
}

TEST_F(Registration, NoNameIsRegisteredTwice) {
    for (const RegistrationFlags& flags : {THIS_GAME, NEW_FORMAT}) {
        Register(flags);
        std::set<std::string> seen;
        for (int id = 0; id < Code_Function_Count(); ++id) {
            std::string name = EntryAt(id).name;
            EXPECT_TRUE(seen.insert(name).second) << name;
        }
    }
}

TEST_F(Registration, BuiltFamiliesKeepTheirRoutines) {
    Register(THIS_GAME);
    EXPECT_EQ(EntryAt(IdOf("is_bool")).function, F_IsBool);
    EXPECT_EQ(EntryAt(IdOf("angle_difference")).function, F_AngleDifference);
    EXPECT_EQ(EntryAt(IdOf("ini_open")).function, F_IniOpen);
    EXPECT_EQ(EntryAt(IdOf("ini_section_delete")).function, F_IniSectionDelete);
}

// Families land one by one, so the test calls whichever built-in is still
// waiting for its routine.
TEST_F(Registration, CallingABuiltinNotYetBuiltIsAnErrorNamingIt) {
    Register(THIS_GAME);
    int32_t id = 0;
    while (id < Code_Function_Count() && EntryAt(id).function != Function_NotYetBuilt) ++id;
    ASSERT_LT(id, Code_Function_Count());
    const std::string message = EntryAt(id).name + ": not implemented in this runner";

    DynValue x = Value_Real(3.0);
    DynValue* args[] = {&x, &x, &x, &x};
    DynValue result = Value_Real(1.0);
    {
        ErrorCapture capture;
        Builtin_CallById(nullptr, nullptr, &result, 4, id, args);
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(result.kind, VALUE_UNDEFINED);
    }
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Builtin_CallById(nullptr, nullptr, &result, 4, id, args);
        },
        testing::ExitedWithCode(1), message);
}

TEST_F(Registration, CameraBuiltinsComeBeforeTheGroups) {
    Code_Function_Free();
    InitCameraFunctions();
    ASSERT_EQ(Code_Function_Count(), 47);
    EXPECT_EQ(EntryAt(0).name, "camera_create");
    EXPECT_EQ(EntryAt(1).argumentCount, 4);
    EXPECT_EQ(EntryAt(46).name, "view_set_surface_id");
    for (int id = 0; id < 47; ++id) EXPECT_TRUE(EntryAt(id).flag) << EntryAt(id).name;

    CapturedConsole console(g_RunnerConsole);
    InitQVLFunctions(THIS_GAME);
    EXPECT_EQ(IdOf("move_random"), 47);
    EXPECT_EQ(Code_Function_Count(), 47 + 2375);
}

}  // namespace
