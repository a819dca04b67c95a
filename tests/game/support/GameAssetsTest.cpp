// Asset properties a manifest gives reach the booted game: through the
// runner's getters, in how sprites animate, tile sets and backgrounds draw,
// views follow and streamed tracks play, and in the game folder a test
// fills.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Variable/Variable_Access.h"
#include "game/support/GameHarness.h"
#include "support/Values.h"

namespace {

using gametest::GameHarness;

// A built-in called by name as compiled code calls it; its number.
double Call(const char* name, std::vector<DynValue> args, CInstance* self = nullptr) {
    return GameHarness::Real(GameHarness::CallBuiltin(name, std::move(args), self));
}

// A user variable of the instance, 0 while unset.
double Count(CInstance* self, int32_t slot) {
    DynValue value = Value_Undefined();
    Variable_GetById(self, VARIABLE_ID_USER_BASE + slot, ARRAY_INDEX_NONE, &value);
    const double count = GameHarness::Real(value);
    return std::isnan(count) ? 0.0 : count;
}

void SetCount(CInstance* self, int32_t slot, double count) {
    DynValue value = Value_Real(count);
    Variable_SetById(self, VARIABLE_ID_USER_BASE + slot, ARRAY_INDEX_NONE, &value);
}

// Counts animation ends in slot 1.
void AnimEnd(CInstance* self, CInstance*) { SetCount(self, 1, Count(self, 1) + 1); }

void AnimCreate(CInstance* self, CInstance*) { self->image_speed = 1.0f; }

constexpr int32_t ANIMATION_END = 7;

TEST(GameAssets, ASpriteOfEightFramesEndsItsAnimationInItsEighthStepAndWraps) {
    GameHarness h;
    const std::string manifest =
        "sprite sAnim 0 frames=8 size=16x16\n"
        "object oAnim 0 sprite=sAnim\n"
        "room rmA 0 size=320x240\n"
        "place rmA 100001 oAnim at=32,32\n"
        "event oAnim Create 0 " + std::to_string(h.Code("qvl_Object_oAnim_Create_0", AnimCreate)) + "\n" +
        "event oAnim Other " + std::to_string(ANIMATION_END) + " " +
        std::to_string(h.Code("qvl_Object_oAnim_Other_7", AnimEnd)) + "\n";
    ASSERT_TRUE(h.BootManifest(manifest));
    EXPECT_EQ(Call("sprite_get_number", {Value_Real(0)}), 8.0);
    h.Step(7);
    EXPECT_EQ(Count(h.Instance(100001), 1), 0.0) << "no end before the eighth step";
    EXPECT_EQ(GameHarness::Real(h.Builtin(100001, "image_index")), 7.0);
    h.Step(1);
    EXPECT_EQ(Count(h.Instance(100001), 1), 1.0);
    EXPECT_EQ(GameHarness::Real(h.Builtin(100001, "image_index")), 0.0);
}

// Every kind's properties, written by the writer, read back by the runner's
// own getters.
TEST(GameAssets, WhatTheManifestGivesComesBackThroughTheGetters) {
    GameHarness h;
    const std::string manifest =
        "sprite sHero 0 size=24x40 origin=12,39 bbox=2,4,21,39 frames=3 mask=ellipse separate=yes\n"
        "sprite sBox 1 mask=rect\n"
        "background bgSky 0 size=64x32\n"
        "background bgRock 1 size=48x16\n"
        "audiogroup audiogroup_music 1\n"
        "sound musA 0 kind=stream file=musA.ogg group=audiogroup_music volume=0.5 pitch=2\n"
        "sound sndB 1 kind=plain\n"
        "font fntA 0 face=DejaVuSans size=14 bold=yes italic=no first=32 last=90\n"
        "path pthA 0 points=0,0,100;64,0,50;64,32,100 smooth=yes closed=no precision=6\n"
        "object oHero 0 sprite=sHero\n"
        "room rmA 0 size=800x600 speed=50 colour=255,128,0 showcolour=no views=yes\n"
        "roombg rmA 1 bgSky visible=yes foreground=yes at=8,4 tile=x speed=-2,1\n"
        "roomview rmA 0 visible=yes view=10,20,320,240 port=0,0,640,480 border=64,48 speed=5,6 follow=oHero\n"
        "tile rmA 10000001 bgRock at=32,48 src=16,0,16,16 depth=1000\n"
        "place rmA 100001 oHero at=100,100\n";
    ASSERT_TRUE(h.BootManifest(manifest));
    h.Step(1);
    CInstance* hero = h.Instance(100001);
    ASSERT_NE(hero, nullptr);
    const struct {
        const char* function;
        std::vector<double> args;
        double expected;
    } calls[] = {
        {"sprite_get_number", {0}, 3},        {"sprite_get_width", {0}, 24},       {"sprite_get_height", {0}, 40},
        {"sprite_get_xoffset", {0}, 12},      {"sprite_get_yoffset", {0}, 39},     {"sprite_get_bbox_left", {0}, 2},
        {"sprite_get_bbox_top", {0}, 4},      {"sprite_get_bbox_right", {0}, 21},  {"sprite_get_bbox_bottom", {0}, 39},
        {"sprite_get_number", {1}, 1},        {"background_get_width", {0}, 64},   {"background_get_height", {0}, 32},
        {"background_get_width", {1}, 48},    {"background_get_height", {1}, 16},  {"font_get_size", {0}, 14},
        {"font_get_bold", {0}, 1},            {"font_get_italic", {0}, 0},         {"font_get_first", {0}, 32},
        {"font_get_last", {0}, 90},           {"path_get_number", {0}, 3},         {"path_get_point_x", {0, 1}, 64},
        {"path_get_point_y", {0, 2}, 32},     {"path_get_point_speed", {0, 1}, 50}, {"path_get_kind", {0}, 1},
        {"path_get_closed", {0}, 0},          {"path_get_precision", {0}, 6},      {"tile_get_x", {10000001}, 32},
        {"tile_get_y", {10000001}, 48},       {"tile_get_left", {10000001}, 16},   {"tile_get_top", {10000001}, 0},
        {"tile_get_width", {10000001}, 16},   {"tile_get_height", {10000001}, 16}, {"tile_get_depth", {10000001}, 1000},
        {"tile_get_background", {10000001}, 1}, {"audio_sound_get_gain", {0}, 0.5},
    };
    for (const auto& c : calls) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(Value_Real(a));
        EXPECT_DOUBLE_EQ(Call(c.function, std::move(args), hero), c.expected) << c.function;
    }
    EXPECT_EQ(GameHarness::Text(GameHarness::CallBuiltin("font_get_fontname", {Value_Real(0)}, hero)), "DejaVuSans");
    EXPECT_EQ(GameHarness::Text(GameHarness::CallBuiltin("audio_group_name", {Value_Real(1)}, hero)), "audiogroup_music");

    const struct {
        const char* variable;
        int32_t index;
        double expected;
    } variables[] = {
        {"room_width", ARRAY_INDEX_NONE, 800}, {"room_height", ARRAY_INDEX_NONE, 600},
        {"room_speed", ARRAY_INDEX_NONE, 50},  {"background_colour", ARRAY_INDEX_NONE, 0x0080FF},
        {"background_showcolour", ARRAY_INDEX_NONE, 0},
        {"background_visible", 1, 1},          {"background_foreground", 1, 1},
        {"background_index", 1, 0},            {"background_htiled", 1, 1},
        {"background_vtiled", 1, 0},           {"background_hspeed", 1, -2},
        {"background_vspeed", 1, 1},           {"view_enabled", ARRAY_INDEX_NONE, 1},
        {"view_visible", 0, 1},                {"view_wview", 0, 320},
        {"view_hview", 0, 240},                {"view_wport", 0, 640},
        {"view_hport", 0, 480},                {"view_hborder", 0, 64},
        {"view_vborder", 0, 48},               {"view_hspeed", 0, 5},
        {"view_vspeed", 0, 6},                 {"view_object", 0, 0},
    };
    for (const auto& v : variables)
        EXPECT_DOUBLE_EQ(GameHarness::Real(h.Builtin(hero->id, v.variable, v.index)), v.expected) << v.variable;
}

// The colours of the frames and tiles are checked on the texture pages by
// the container writer's tests; here the runner moves the tile map on.
TEST(GameAssets, AnAnimatedTileSetShowsItsSecondFrameAfterItsFrameTime) {
    GameHarness h;
    const std::string manifest =
        "background tlSet 0 size=64x16 tile=16x16 count=4 frames=2 frametime=100000\n"
        "room rmA 0 size=320x240 speed=30\n"
        "tilelayer rmA 7 tlSet name=Shore depth=100 size=2x1 cells=1,1\n";
    ASSERT_TRUE(h.BootManifest(manifest, true));
    h.Step(1);
    const double map = Call("layer_tilemap_get_id", {Value_Real(7)});
    EXPECT_EQ(Call("layer_get_id", {MakeString("Shore")}), 7.0);
    ASSERT_GE(map, 0.0);
    EXPECT_EQ(Call("tilemap_get_frame", {Value_Real(map)}), 0.0);
    EXPECT_EQ(Call("background_get_width", {Value_Real(0)}), 64.0);
    EXPECT_EQ(Call("background_get_height", {Value_Real(0)}), 16.0);
    // The newer format steps at the game speed (60 a second): 100,000
    // microseconds are six steps.
    h.Step(4);
    EXPECT_EQ(Call("tilemap_get_frame", {Value_Real(map)}), 0.0);
    h.Step(4);
    EXPECT_EQ(Call("tilemap_get_frame", {Value_Real(map)}), 1.0);
}

void HeroStep(CInstance* self, CInstance*) { self->SetPosition(self->x + 40.0f, self->y + 10.0f); }

TEST(GameAssets, AViewKeepsTheObjectItFollowsInsideItsBordersAndASlotScrolls) {
    GameHarness h;
    const std::string manifest =
        "object oHero 0\n"
        "background bgSky 0 size=32x32\n"
        "room rmA 0 size=2000x1000 views=yes\n"
        "roombg rmA 1 bgSky speed=3,-1\n"
        "roomview rmA 0 visible=yes view=0,0,320,240 port=0,0,320,240 border=100,80 follow=oHero\n"
        "place rmA 100001 oHero at=160,120\n"
        "event oHero Step 0 " + std::to_string(h.Code("qvl_Object_oHero_Step_0", HeroStep)) + "\n";
    ASSERT_TRUE(h.BootManifest(manifest));
    h.Step(20);
    CInstance* hero = h.Instance(100001);
    ASSERT_NE(hero, nullptr);
    const double x = hero->x, y = hero->y;
    ASSERT_GT(x, 320.0) << "the hero has left the first screen";
    const double left = GameHarness::Real(h.Builtin(hero->id, "view_xview", 0));
    const double top = GameHarness::Real(h.Builtin(hero->id, "view_yview", 0));
    EXPECT_GE(x - left, 100.0);
    EXPECT_GE(left + 320 - x, 100.0);
    EXPECT_GE(y - top, 80.0);
    EXPECT_GE(top + 240 - y, 80.0);
    EXPECT_EQ(GameHarness::Real(h.Builtin(hero->id, "background_x", 1)), 3.0 * 20);
    EXPECT_EQ(GameHarness::Real(h.Builtin(hero->id, "background_y", 1)), -1.0 * 20);
}

TEST(GameAssets, AStreamedTrackPlaysFromTheGameFolderAndAMissingOneIsReported) {
    GameHarness h;
    h.PutOggTrack("musArea.ogg");
    ASSERT_TRUE(h.BootManifest("sound musArea 0 file=musArea.ogg\nsound musGone 1 file=musGone.ogg\nroom rmA 0\n"));
    h.Step(1);
    ASSERT_GE(Call("audio_play_sound", {Value_Real(0), Value_Real(0), Value_Real(0)}), 0.0);
    EXPECT_EQ(Call("audio_is_playing", {Value_Real(0)}), 1.0);
    Call("audio_play_sound", {Value_Real(1), Value_Real(0), Value_Real(0)});
    h.Step(1);
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(Call("audio_is_playing", {Value_Real(1)}), 0.0);
    EXPECT_NE(h.Runner().RunnerConsole().find("musGone.ogg"), std::string::npos) << h.Runner().RunnerConsole();
}

TEST(GameAssets, TheGameFolderHoldsTheScenariosFilesTakesTheSavesAndGoesWithTheHarness) {
    std::string folder;
    {
        GameHarness h;
        folder = h.GameFolder();
        h.PutFile("lang/english.txt", "hello\n");
        ASSERT_TRUE(h.BootManifest("room rmA 0\n"));
        h.Step(1);
        const auto text = [&](const char* name, std::vector<DynValue> args) {
            return GameHarness::Text(GameHarness::CallBuiltin(name, std::move(args)));
        };
        EXPECT_EQ(Call("file_exists", {MakeString("lang/english.txt")}), 1.0);
        const double in = Call("file_text_open_read", {MakeString("lang/english.txt")});
        EXPECT_EQ(text("file_text_read_string", {Value_Real(in)}), "hello");
        Call("file_text_close", {Value_Real(in)});
        const double out = Call("file_text_open_write", {MakeString("save.txt")});
        Call("file_text_write_string", {Value_Real(out), MakeString("kept")});
        Call("file_text_close", {Value_Real(out)});
        EXPECT_TRUE(std::filesystem::exists(folder + "save.txt")) << "the save folder is the game folder";
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
