#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "Background/Background_Main.h"
#include "IO/IO_Main.h"
#include "Room/Room_Main.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/TestWorld.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"
#include "host/gpu/Gpu.h"

namespace {

class GlobalVariableTest : public testing::Test {
protected:
    void SetUp() override {
        Variable_BuiltIn_Init();
        Run_ResetState();
        // A game without a game-speed timer: the room's speed is the pace.
        m_newFormat = g_GameHeader.newFormat;
        g_GameHeader.newFormat = false;
    }
    void TearDown() override {
        g_GameHeader.newFormat = m_newFormat;
        Variable_BuiltIn_Free();
        Run_FreeCaptions();
        Run_ResetState();
        g_ErrorOccurred = false;
        g_FatalErrorShown = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
    }

    static int32_t Id(const char* name) {
        int32_t id = Variable_BuiltIn_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    static bool Set(const char* name, DynValue value, int32_t index = ARRAY_INDEX_NONE) {
        bool done = Variable_BuiltIn_Set(Id(name), nullptr, index, &value);
        Value_Release(&value);
        return done;
    }
    static bool Set(const char* name, double value, int32_t index = ARRAY_INDEX_NONE) {
        return Set(name, Value_Real(value), index);
    }
    static double Get(const char* name, int32_t index = ARRAY_INDEX_NONE) {
        DynValue out = Value_Undefined();
        EXPECT_TRUE(Variable_BuiltIn_Get(Id(name), nullptr, index, &out)) << name;
        EXPECT_EQ(Value_Kind(&out), VALUE_REAL) << name;
        return out.real;
    }
    // Reads a string variable over a value that holds a string already, so
    // the getter must release what it replaces.
    static std::string Text(const char* name) {
        DynValue out = MakeString("previous");
        EXPECT_TRUE(Variable_BuiltIn_Get(Id(name), nullptr, ARRAY_INDEX_NONE, &out)) << name;
        EXPECT_EQ(Value_Kind(&out), VALUE_STRING) << name;
        const char* text = Value_GetStringText(&out);
        std::string copy = text ? text : "<null>";
        Value_Release(&out);
        return copy;
    }

private:
    bool m_newFormat = false;
};

// ---- background slots and views ----------------------------------------------------------------------

enum class Conversion { Single, Rounded, Flag };

struct SlotCase {
    const char* name;
    Conversion conversion;
    std::function<double(const CRoom&, int32_t)> field;
};

// Every settable variable of a background slot or a view: element 9, a
// negative element and no element all address element 0, and the value
// is converted as the family says.
TEST_F(GlobalVariableTest, SlotAndViewVariablesConvertAndAddressTheirElement) {
    TestWorld world;
    const SlotCase cases[] = {
        {"background_visible", Conversion::Flag, [](const CRoom& r, int32_t i) { return r.backgrounds[i].visible; }},
        {"background_foreground", Conversion::Flag,
         [](const CRoom& r, int32_t i) { return r.backgrounds[i].foreground; }},
        {"background_htiled", Conversion::Flag, [](const CRoom& r, int32_t i) { return r.backgrounds[i].htiled; }},
        {"background_vtiled", Conversion::Flag, [](const CRoom& r, int32_t i) { return r.backgrounds[i].vtiled; }},
        {"background_index", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.backgrounds[i].index; }},
        {"background_blend", Conversion::Rounded,
         [](const CRoom& r, int32_t i) { return double(int32_t(r.backgrounds[i].blend)); }},
        {"background_x", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].x; }},
        {"background_y", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].y; }},
        {"background_xscale", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].xscale; }},
        {"background_yscale", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].yscale; }},
        {"background_hspeed", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].hspeed; }},
        {"background_vspeed", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].vspeed; }},
        {"background_alpha", Conversion::Single, [](const CRoom& r, int32_t i) { return r.backgrounds[i].alpha; }},
        {"view_visible", Conversion::Flag, [](const CRoom& r, int32_t i) { return r.views[i].visible; }},
        {"view_xview", Conversion::Single, [](const CRoom& r, int32_t i) { return r.views[i].xview; }},
        {"view_yview", Conversion::Single, [](const CRoom& r, int32_t i) { return r.views[i].yview; }},
        {"view_wview", Conversion::Single, [](const CRoom& r, int32_t i) { return r.views[i].wview; }},
        {"view_hview", Conversion::Single, [](const CRoom& r, int32_t i) { return r.views[i].hview; }},
        {"view_angle", Conversion::Single, [](const CRoom& r, int32_t i) { return r.views[i].angle; }},
        {"view_xport", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].xport; }},
        {"view_yport", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].yport; }},
        {"view_wport", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].wport; }},
        {"view_hport", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].hport; }},
        {"view_hborder", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].hborder; }},
        {"view_vborder", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].vborder; }},
        {"view_hspeed", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].hspeed; }},
        {"view_vspeed", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].vspeed; }},
        {"view_object", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].object; }},
        {"view_surface_id", Conversion::Rounded,
         [](const CRoom& r, int32_t i) { return r.views[i].view_surface_id; }},
        {"view_camera", Conversion::Rounded, [](const CRoom& r, int32_t i) { return r.views[i].camera_id; }},
    };
    // {assigned, stored} per conversion.
    const std::pair<double, double> single[] = {{0.1, double(0.1f)}, {-2.5, -2.5}};
    const std::pair<double, double> rounded[] = {{3.7, 4}, {2.5, 2}, {3.5, 4}, {-1, -1}};
    const std::pair<double, double> flag[] = {{0.5, 0}, {0.51, 1}, {1.5, 1}, {-1, 0}};
    for (const SlotCase& c : cases) {
        const CRoom& room = *world.room;
        for (int32_t element : {9, -1, ARRAY_INDEX_NONE}) {
            ASSERT_TRUE(Set(c.name, 6, element)) << c.name << "[" << element << "]";
            EXPECT_EQ(c.field(room, 0), c.conversion == Conversion::Flag ? 1.0 : 6.0) << c.name << "[" << element << "]";
            EXPECT_EQ(Get(c.name, element), c.field(room, 0)) << c.name;
        }
        ASSERT_TRUE(Set(c.name, 0, 3)) << c.name;
        ASSERT_TRUE(Set(c.name, 1, 7)) << c.name;
        EXPECT_EQ(c.field(room, 3), 0.0) << c.name;
        EXPECT_EQ(c.field(room, 7), 1.0) << c.name;
        EXPECT_EQ(c.field(room, 0), c.conversion == Conversion::Flag ? 1.0 : 6.0) << c.name;

        using Pairs = std::span<const std::pair<double, double>>;
        Pairs pairs = c.conversion == Conversion::Single    ? Pairs(single)
                      : c.conversion == Conversion::Rounded ? Pairs(rounded)
                                                            : Pairs(flag);
        for (auto [assigned, stored] : pairs) {
            ASSERT_TRUE(Set(c.name, assigned, 2)) << c.name;
            EXPECT_EQ(c.field(room, 2), stored) << c.name << " = " << assigned;
        }
    }
    // A string converts like any other value.
    ASSERT_TRUE(Set("view_xport", MakeString("12.5"), 1));
    EXPECT_EQ(world.room->views[1].xport, 12);
}

TEST_F(GlobalVariableTest, RoomSettingsConvertAsAssigned) {
    TestWorld world;
    CRoom& room = *world.room;
    const struct {
        const char* name;
        double assigned;
        double reads;
    } cases[] = {
        {"room_width", 100.5, 100}, {"room_height", 41.5, 42},   {"room_persistent", 1.5, 1},
        {"room_persistent", 0.5, 0}, {"background_color", 255.5, 256}, {"background_colour", 16711680, 16711680},
        {"background_showcolor", 0.6, 1}, {"background_showcolour", 0.4, 0}, {"view_enabled", 2, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Set(c.name, c.assigned)) << c.name;
        EXPECT_EQ(Get(c.name), c.reads) << c.name << " = " << c.assigned;
    }
    EXPECT_EQ(room.width, 100);
    EXPECT_EQ(room.colour, 16711680u);
    EXPECT_EQ(room.show_colour, 0);
}

TEST_F(GlobalVariableTest, RoomVariablesWithoutARoomRefuse) {
    for (const char* name : {"room_width", "room_caption", "background_x", "background_width", "view_xport",
                             "view_enabled"}) {
        DynValue out = Value_Real(5);
        EXPECT_FALSE(Variable_BuiltIn_Get(Id(name), nullptr, 2, &out)) << name;
        EXPECT_EQ(out.real, 5.0) << name;
        EXPECT_FALSE(Variable_BuiltIn_Set(Id(name), nullptr, 2, &out)) << name;
    }
}

// A slot's size is its background's, read through the slot's index; an
// index that names no background reads 0. Neither can be written.
TEST_F(GlobalVariableTest, BackgroundSizeIsThatOfTheSlotsBackground) {
    TestWorld world;
    const int32_t first = Background_AddEmpty();
    const int32_t wide = Background_AddEmpty();
    Background_Get(wide)->CreateColour(24, 10, 0xFF0000, false);
    Background_Delete(first);
    const struct {
        double index;
        double width, height;
    } cases[] = {{double(wide), 24, 10}, {double(first), 0, 0}, {-1, 0, 0}, {double(wide + 1), 0, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Set("background_index", c.index, 3));
        EXPECT_EQ(Get("background_width", 3), c.width) << c.index;
        EXPECT_EQ(Get("background_height", 3), c.height) << c.index;
        EXPECT_EQ(Get("background_width", 2), 0.0) << "another slot shows nothing";
    }
    ASSERT_TRUE(Set("background_index", double(wide), 3));
    EXPECT_FALSE(Set("background_width", 50, 3));
    EXPECT_EQ(Get("background_width", 3), 24.0);
    Background_Free();
}

// Without a device no sample count is offered, and the variable is read-only.
TEST_F(GlobalVariableTest, DisplayAntialiasingWithoutADeviceIsZero) {
    ASSERT_FALSE(gpu::DeviceExists());
    EXPECT_EQ(Get("display_aa"), 0.0);
    EXPECT_FALSE(Set("display_aa", 4));
}

TEST_F(GlobalVariableTest, RoomCaptionTakesTextAndAnythingElseClearsIt) {
    TestWorld world;
    EXPECT_EQ(Text("room_caption"), "");
    ASSERT_TRUE(Set("room_caption", MakeString("Cave")));
    EXPECT_STREQ(world.room->caption, "Cave");
    EXPECT_EQ(Text("room_caption"), "Cave");
    ASSERT_TRUE(Set("room_caption", 3));
    EXPECT_EQ(world.room->caption, nullptr);
    EXPECT_EQ(Text("room_caption"), "");
}

// ---- room speed ---------------------------------------------------------------------------------------

TEST_F(GlobalVariableTest, RoomSpeedRefusesSpeedsThatRoundToZero) {
    TestWorld world;
    world.room->speed = 30;
    const struct {
        double assigned;
        bool accepted;
        int32_t speed;
    } cases[] = {
        {0.3, false, 30}, {0.5, false, 30}, {-4, false, 30}, {60.9, true, 60}, {0.7, true, 1}, {0.51, true, 1},
    };
    for (const auto& c : cases) {
        g_ErrorOccurred = false;
        CapturedConsole console(g_GameConsole);
        EXPECT_EQ(Set("room_speed", c.assigned), c.accepted) << c.assigned;
        EXPECT_EQ(world.room->speed, c.speed) << c.assigned;
        EXPECT_EQ(Get("room_speed"), double(c.speed)) << c.assigned;
        bool reported = console.text.find("Trying to set the room speed to a value <= 0.") != std::string::npos;
        EXPECT_EQ(reported, !c.accepted) << c.assigned;
        // Reported, not fatal: the game goes on.
        EXPECT_FALSE(g_FatalErrorShown);
        EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_NONE);
    }
}

TEST_F(GlobalVariableTest, RoomSpeedInGameSpeedModeIsTheGameSpeed) {
    TestWorld world;
    world.room->speed = 30;
    g_GameHeader.newFormat = true;
    g_GameSpeedTiming.Reset();
    ASSERT_TRUE(Set("room_speed", 0.75));
    EXPECT_EQ(g_GameSpeedTiming.fps, 0.75);
    EXPECT_EQ(Get("room_speed"), 0.75);
    EXPECT_EQ(world.room->speed, 30);
    g_GameHeader.newFormat = false;
    g_GameSpeedTiming.Reset();
    g_GameSpeedTiming.fps = 0.0;
}

// ---- room change, transition, error flag: every kind goes through the conversion ---------------------

TEST_F(GlobalVariableTest, RoomAssignmentRequestsTheRoomWhateverTheNumberKind) {
    Room_Add();
    Room_Add();
    Room_Add();
    for (DynValue value : {Value_Real(1.4), MakeInt32(2), MakeInt64(1), MakeString("2"), MakeBool(1)}) {
        Run_NewRoom = ROOM_CHANGE_NONE;
        double expected = Value_GetReal(&value);
        ASSERT_TRUE(Set("room", value));
        EXPECT_EQ(Run_NewRoom, int(std::nearbyint(expected)));
    }
    Run_NewRoom = ROOM_CHANGE_NONE;
    RoomTable_Free();
}

TEST_F(GlobalVariableTest, TransitionKindIsReportedAndPutBack) {
    CapturedConsole console(g_RunnerConsole);
    for (DynValue value : {Value_Real(2), MakeInt32(3), MakeString("4")}) {
        ASSERT_TRUE(Set("transition_kind", value));
        EXPECT_EQ(Get("transition_kind"), 0.0);
    }
    const std::string line =
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n";
    EXPECT_EQ(console.text, line + line + line);
    ASSERT_TRUE(Set("transition_steps", 9));
    EXPECT_EQ(Get("transition_steps"), 0.0);
}

TEST_F(GlobalVariableTest, ErrorOccurredSetsFromAHalfWithoutRounding) {
    const struct {
        DynValue value;
        bool set;
    } cases[] = {
        {Value_Real(0.5), true}, {Value_Real(0.49), false}, {MakeInt32(1), true},
        {MakeInt64(1), true},    {MakeBool(1), true},       {Value_Real(-3), false},
    };
    for (const auto& c : cases) {
        g_ErrorOccurred = !c.set;
        DynValue value = c.value;
        ASSERT_TRUE(Set("error_occurred", value));
        EXPECT_EQ(g_ErrorOccurred, c.set);
        EXPECT_EQ(Get("error_occurred"), c.set ? 1.0 : 0.0);
    }
    ASSERT_TRUE(Set("error_occurred", MakeString("0.75")));
    EXPECT_TRUE(g_ErrorOccurred);
}

// ---- score, lives, health ------------------------------------------------------------------------------

TEST_F(GlobalVariableTest, ScoreLivesAndHealthKeepTheirOwnRounding) {
    const struct {
        const char* name;
        double assigned;
        double reads;
    } cases[] = {
        {"score", 2.5, 2},        {"score", 3.5, 4},         {"lives", 1.5, 2},
        {"health", 0.25, 0.25},   {"cursor_sprite", 4.5, 4}, {"show_score", 0.5, 0},
        {"show_lives", 0.51, 1},  {"show_health", 3, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Set(c.name, c.assigned)) << c.name;
        EXPECT_EQ(Get(c.name), c.reads) << c.name << " = " << c.assigned;
    }
}

// ---- texts ---------------------------------------------------------------------------------------------

TEST_F(GlobalVariableTest, TextVariablesWithoutTextReadEmpty) {
    Variable_FreeProgramDirectory();  // no game was started here
    EXPECT_EQ(Text("caption_health"), "Health: ");
    Run_FreeCaptions();
    ASSERT_EQ(g_RunGame.captionScore, nullptr);
    for (const char* name : {"caption_score", "caption_lives", "caption_health"}) EXPECT_EQ(Text(name), "") << name;
    EXPECT_EQ(Text("game_guid"), "");
    EXPECT_EQ(Text("working_directory"), "");
    for (const char* name : {"error_last", "game_project_name", "game_display_name", "game_save_id",
                             "program_directory", "temp_directory", "keyboard_string"})
        Text(name);
}

TEST_F(GlobalVariableTest, CaptionsAndLastErrorKeepStringsAndTheTextOfOtherValues) {
    for (const char* name : {"caption_score", "caption_lives", "caption_health", "error_last"}) {
        ASSERT_TRUE(Set(name, MakeString("Score: "))) << name;
        EXPECT_EQ(Text(name), "Score: ") << name;
        ASSERT_TRUE(Set(name, 5)) << name;
        EXPECT_EQ(Text(name), "5") << name;
    }
    // The kept error is shared, not copied.
    DynValue shared = MakeString("boom");
    ASSERT_TRUE(Variable_BuiltIn_Set(Id("error_last"), nullptr, ARRAY_INDEX_NONE, &shared));
    EXPECT_EQ(shared.str->refCount, 2);
    EXPECT_STREQ(Error_LastText(), "boom");
    Value_Release(&shared);
    EXPECT_STREQ(Error_LastText(), "boom");
}

TEST_F(GlobalVariableTest, WorkingDirectoryIsTheGameFileFolderOnce) {
    const struct {
        const char* path;
        const char* directory;
        bool logged;
    } cases[] = {
        {"C:/games/x/data.win", "C:/games/x/", true},
        {"C:\\games\\x\\data.win", "C:\\games\\x\\", true},
        {"data.win", "", false},
        {"C:/a\\b.win", "C:/", true},
        {"/data.win", "", false},
    };
    for (const auto& c : cases) {
        Variable_FreeProgramDirectory();
        CapturedConsole console(g_RunnerConsole);
        Variable_SetProgramDirectory(c.path);
        EXPECT_EQ(Text("working_directory"), c.directory) << c.path;
        const std::string rule(73, '#');
        EXPECT_EQ(console.text, c.logged ? rule + "\n####!!!!$$$$$$ pwd - " + c.directory + "\n" + rule + "\n" : "")
            << c.path;
        Variable_SetProgramDirectory("/other/place/game.win");
        EXPECT_EQ(Text("working_directory"), c.directory) << c.path;
    }
}

// ---- keyboard ------------------------------------------------------------------------------------------

TEST_F(GlobalVariableTest, KeyboardTextVariables) {
    IO_SetLastChar('q');
    ASSERT_TRUE(Set("keyboard_lastchar", MakeString("\xC3\xA9t\xC3\xA9")));
    EXPECT_EQ(IO_GetLastChar(), 0xC3);
    ASSERT_TRUE(Set("keyboard_lastchar", 65));
    ASSERT_TRUE(Set("keyboard_lastchar", MakeString("")));
    EXPECT_EQ(IO_GetLastChar(), 0xC3);
    IO_SetLastChar(0x20AC);
    EXPECT_EQ(Text("keyboard_lastchar"), "\xE2\x82\xAC");

    ASSERT_TRUE(Set("keyboard_string", MakeString("abc")));
    EXPECT_EQ(Text("keyboard_string"), "abc");
    ASSERT_TRUE(Set("keyboard_string", 12));
    EXPECT_EQ(Text("keyboard_string"), "");
    IO_Clear();
}

TEST_F(GlobalVariableTest, KeyAndMouseButtonVariablesRoundAndKeepTheirLimits) {
    const struct {
        const char* name;
        double assigned;
        double reads;
    } cases[] = {
        {"keyboard_key", 37.5, 38},   {"keyboard_key", 0, 0},        {"keyboard_lastkey", 65.4, 65},
        {"mouse_button", 2.5, 2},     {"mouse_button", 4, 2},        {"mouse_button", 3, 3},
        {"mouse_lastbutton", 1.4, 1}, {"mouse_lastbutton", 0, 1},    {"mouse_lastbutton", 2, 2},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Set(c.name, c.assigned)) << c.name;
        EXPECT_EQ(Get(c.name), c.reads) << c.name << " = " << c.assigned;
    }
    EXPECT_EQ(IO_MouseButton(0), 3);
    EXPECT_EQ(IO_GetLastMouseButton(0), 2);
    IO_Clear();
}

}  // namespace
