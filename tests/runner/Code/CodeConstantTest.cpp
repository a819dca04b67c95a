#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Constant.h"
#include "Main/Main_Dialogs.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Options.h"
#include "runner/Object/TestWorld.h"
#include "support/Values.h"

namespace {

std::vector<std::string> g_boxes;

class ConstantTest : public testing::Test {
protected:
    void SetUp() override {
        Code_Constant_Free();
        g_boxes.clear();
        m_previousBox = g_ShowMessageBox;
        g_ShowMessageBox = [](const char* text) { g_boxes.emplace_back(text); };
    }
    void TearDown() override {
        g_ShowMessageBox = m_previousBox;
        Code_Constant_Free();
        g_GameOptions.constantCount = 0;
        g_GameOptions.constantNames = nullptr;
        g_GameOptions.constantValues = nullptr;
    }

    static double Found(const char* name) {
        const DynValue* value = Code_Constant_Find(name);
        EXPECT_NE(value, nullptr) << name;
        if (!value) return -12345;
        EXPECT_EQ(Value_Kind(value), VALUE_REAL) << name;
        return value->real;
    }

    // The game's constants as the options chunk hands them over.
    static void GameConstants(std::vector<const char*>& names) {
        g_GameOptions.constantCount = int32_t(names.size());
        g_GameOptions.constantNames = const_cast<char**>(names.data());
        g_GameOptions.constantValues = nullptr;
    }

    MessageBoxFunction m_previousBox = nullptr;
};

TEST_F(ConstantTest, BuiltInConstantsAreFoundIgnoringCase) {
    Code_Constant_AddBuiltins();
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"self", -1},
        {"noone", -4},
        {"local", -7},
        {"pi", 3.1415927410125732},
        {"c_red", 255},
        {"c_silver", 12632256},
        {"c_orange", 4235519},
        {"bm_inv_dest_colour", 10},
        {"VK_LEFT", 37},
        {"vk_return", 13},
        {"vk_f12", 123},
        {"vk_numpad9", 105},
        {"vk_ralt", 165},
        {"MB_RIGHT", 2},
        {"gp_face1", 32769},
        {"gp_axisrv", 32788},
        {"ev_joystick1_button8", 28},
        {"ev_joystick2_button1", 36},
        {"ev_user15", 25},
        {"ev_no_more_lives", 6},
        {"ev_gui", 64},
        {"fa_archive", 32},
        {"cr_size_all", -22},
        {"pt_shape_snow", 13},
        {"ps_change_motion", 2},
        {"ef_snow", 11},
        {"phy_joint_angle", 8},
        {"phy_joint_motor_speed", 7},
        {"audio_3d", 2},
        {"ugc_query_RankedByTextSearch", 11},
        {"ugc_sortorder_ForModeration", 6},
        {"ugc_list_Followed", 8},
        {"ugc_match_ControllerBindings", 11},
        {"timezone_utc", 1},
        {"dll_stdcall", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.name), c.value) << c.name;
    EXPECT_NE(Found("pi"), 3.141592653589793);
    // Only the name ending in "colour" names that blend factor.
    EXPECT_EQ(Code_Constant_Find("bm_inv_dest_color"), nullptr);
    EXPECT_EQ(Code_Constant_Find("vk_nothing"), nullptr);
    EXPECT_EQ(Code_Constant_Find(nullptr), nullptr);
    // fa_left and fa_readonly share a prefix, not a value.
    EXPECT_EQ(Found("fa_left"), 0.0);
    EXPECT_EQ(Found("fa_readonly"), 1.0);
}

TEST_F(ConstantTest, CallingConventionsAreWithheldUnderSteam) {
    bool steam = g_CommandLine.steam;
    g_CommandLine.steam = true;
    Code_Constant_AddBuiltins();
    g_CommandLine.steam = steam;
    EXPECT_EQ(Code_Constant_Find("dll_cdecl"), nullptr);
    EXPECT_EQ(Code_Constant_Find("dll_stdcall"), nullptr);
    EXPECT_EQ(Found("ty_string"), 1.0);
    EXPECT_EQ(Found("timezone_local"), 0.0);
    int32_t withheld = Code_Constant_Count();
    Code_Constant_Free();
    EXPECT_EQ(Code_Constant_Count(), 0);
    Code_Constant_AddBuiltins();
    EXPECT_EQ(Code_Constant_Count(), withheld + 2);
}

TEST_F(ConstantTest, TheNewestDefinitionWins) {
    Code_Constant_AddReal("speed_limit", 1);
    Code_Constant_AddReal("SPEED_LIMIT", 2);
    EXPECT_EQ(Found("speed_limit"), 2.0);
    DynValue result = Value_Undefined();
    ASSERT_TRUE(Code_ResolveAssetOrConstant("speed_limit", &result));
    EXPECT_EQ(result.real, 1.0);
    EXPECT_EQ(Code_Constant_Count(), 2);
}

TEST_F(ConstantTest, ValuesAreCopiedByKind) {
    DynValue text = MakeString("shared");
    Code_Constant_Add("greeting", &text);
    EXPECT_EQ(text.str->refCount, 2);
    DynValue undefined = Value_Undefined();
    undefined.i64 = 77;
    Code_Constant_Add("nothing", &undefined);
    DynValue wide = MakeInt64(int64_t(1) << 40);
    Code_Constant_Add("wide", &wide);
    for (int i = 0; i < 20; ++i) Code_Constant_AddReal("filler", i);

    EXPECT_EQ(Code_Constant_Find("greeting")->str, text.str);
    EXPECT_EQ(Value_Kind(Code_Constant_Find("nothing")), VALUE_UNDEFINED);
    EXPECT_EQ(Code_Constant_Find("nothing")->i64, 0);
    EXPECT_EQ(Code_Constant_Find("wide")->i64, int64_t(1) << 40);

    DynValue result = MakeString("replaced");
    ASSERT_TRUE(Code_ResolveAssetOrConstant("greeting", &result));
    EXPECT_EQ(result.str, text.str);
    EXPECT_EQ(text.str->refCount, 3);
    Value_Release(&result);
    Code_Constant_Free();
    EXPECT_EQ(text.str->refCount, 1);
    Value_Release(&text);
}

TEST_F(ConstantTest, AssetGetIndexComparesExactlyAndPrefersAssets) {
    Code_Constant_AddBuiltins();
    const struct {
        const char* name;
        bool found;
        double value;
    } cases[] = {
        {"c_red", true, 255}, {"C_RED", false, -1}, {"vk_left", true, 37}, {"unknown_thing", false, -1},
        {"", false, -1},
    };
    for (const auto& c : cases) {
        DynValue result = MakeString("held");
        EXPECT_EQ(Code_ResolveAssetOrConstant(c.name, &result), c.found) << c.name;
        EXPECT_EQ(Value_Kind(&result), VALUE_REAL) << c.name;
        EXPECT_EQ(result.real, c.value) << c.name;
    }

    // An object named like a constant is found as the object.
    TestWorld world;
    world.AddObject();
    int32_t object = world.AddObject();
    Code_Constant_AddReal("__newobject1", 900);
    DynValue args[1] = {MakeString("__newobject1")};
    DynValue result = Value_Undefined();
    F_AssetGetIndex(&result, nullptr, nullptr, 1, args);
    EXPECT_EQ(result.real, double(object));
    Value_Release(&args[0]);
    args[0] = MakeString("c_red");
    F_AssetGetIndex(&result, nullptr, nullptr, 1, args);
    EXPECT_EQ(result.real, 255.0);
    Value_Release(&args[0]);
}

// Rooms come after every other asset kind but before the constants.
TEST_F(ConstantTest, AssetGetIndexFindsRooms) {
    Room_Add();
    const int32_t room = Room_Add();
    const std::string name = Room_GetName(room);
    Code_Constant_AddReal(name.c_str(), 900);
    DynValue args[1] = {MakeString(name.c_str())};
    DynValue result = Value_Undefined();
    F_AssetGetIndex(&result, nullptr, nullptr, 1, args);
    EXPECT_EQ(result.real, double(room)) << name;
    Value_Release(&args[0]);
    RoomTable_Free();
}

TEST_F(ConstantTest, NameValidity) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"a", true},   {"_", true},      {"max_hp2", true}, {"Z9_", true}, {"", false},
        {"2fast", false}, {"max-hp", false}, {"has space", false}, {"\xC3\xA9t\xC3\xA9", false}, {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Constant_IsValidName(c.name), c.valid) << (c.name ? c.name : "null");
}

TEST_F(ConstantTest, GameConstantsStopAtTheFirstInvalidName) {
    std::vector<const char*> names = {"  first\t", "second", "3rd", "fourth"};
    GameConstants(names);
    EXPECT_FALSE(Code_Constant_Prepare());
    EXPECT_EQ(Found("first"), 0.0);
    EXPECT_EQ(Found("second"), 0.0);
    EXPECT_EQ(Code_Constant_Find("fourth"), nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Constant name 3rd  is not valid.");

    // An extension goes on after a refused name.
    EXPECT_FALSE(Code_Constant_Define(" bad-name ", "1"));
    EXPECT_EQ(g_boxes.back(), "Constant name bad-name  is not valid.");
    EXPECT_TRUE(Code_Constant_Define("after", "1"));
    EXPECT_EQ(Found("after"), 1.0);
}

TEST_F(ConstantTest, GameAndExtensionConstantsHoldTheValueOfTheirText) {
    struct Case {
        const char* text;
        const char* kind;  // "r" real, "s" string
        double real;
        const char* string;
    } cases[] = {
        {"42", "r", 42, nullptr},       {" -2.5e1 ", "r", -25, nullptr}, {"0.125", "r", 0.125, nullptr},
        {"hello", "s", 0, "hello"},     {"12abc", "s", 0, "12abc"},     {"", "s", 0, ""},
        {"\"quoted\"", "s", 0, "\"quoted\""}, {nullptr, "r", 0, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Code_Constant_Define("value", c.text));
        const DynValue* value = Code_Constant_Find("value");
        ASSERT_NE(value, nullptr);
        const char* what = c.text ? c.text : "null";
        if (*c.kind == 'r') {
            EXPECT_EQ(Value_Kind(value), VALUE_REAL) << what;
            EXPECT_EQ(value->real, c.real) << what;
        } else {
            ASSERT_EQ(Value_Kind(value), VALUE_STRING) << what;
            EXPECT_STREQ(Value_GetStringText(value), c.string) << what;
        }
    }

    std::vector<const char*> names = {"lives", "title"};
    std::vector<const char*> values = {"3", "Cave"};
    GameConstants(names);
    g_GameOptions.constantValues = const_cast<char**>(values.data());
    EXPECT_TRUE(Code_Constant_Prepare());
    EXPECT_EQ(Found("lives"), 3.0);
    DynValue title = Value_Real(-1);
    EXPECT_TRUE(Code_ResolveAssetOrConstant("title", &title));
    EXPECT_STREQ(Value_GetStringText(&title), "Cave");
    Value_Release(&title);
}

TEST_F(ConstantTest, NoGameConstantsPrepareFine) {
    std::vector<const char*> names;
    GameConstants(names);
    EXPECT_TRUE(Code_Constant_Prepare());
    EXPECT_EQ(Code_Constant_Count(), 0);
    EXPECT_TRUE(g_boxes.empty());
}

}  // namespace
