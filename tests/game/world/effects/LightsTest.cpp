// Light sources fade and end on their own schedules; the light engine fades
// its darkness out and survives a light map that the device dropped.
#include <gtest/gtest.h>

#include "game/support/DrawRecorder.h"
#include "game/world/effects/EffectsGame.h"
#include "world/effects/SurfaceOwners.h"

namespace {

using namespace effectstest;
using gametest::DrawRecorder;

using Lights = EffectsGame;

// The alpha is a single-precision field: a hundred steps of 0.01 from 1 leave
// 6.6e-7 (fifty from 0.5 leave 1.8e-7), above the comparison tolerance, so
// the light and the engine end one step after their last decrement.
TEST_F(Lights, FadingLightsEndOnTheirOwnSchedules) {
    const int32_t fixed = Make("oLight64");
    Put(fixed, iv::fadeout, 1);
    EXPECT_EQ(StepsUntilGone(fixed, 200), 102);

    const int32_t flash = Make("oFadeLight32");
    Put(flash, iv::fadespeed, 0.1);
    Ctx(flash)[bv::alarm][0] = 5;
    EXPECT_EQ(Num(Get(flash, bv::image_xscale)), 0.5);
    EXPECT_EQ(StepsUntilGone(flash, 30), 14);

    const int32_t engine = Make("oLightEngine");
    Put(engine, bv::image_alpha, 0.5);
    bi::event_user(Ctx(engine), 2);
    EXPECT_EQ(StepsUntilGone(engine, 200), 52);
}

TEST_F(Lights, KindsTakeTheirSizesAndOnlyTheFixedOnesHeedFadeout) {
    const struct {
        const char* object;
        double scale;
        bool fades;
    } cases[] = {{"oLight64", 1, true},      {"oLight32", 0.5, true},    {"oLight16", 0.25, true},
                 {"oLight64Red", 1, true},   {"oLight64Blue", 1, true},  {"oFlashlight64", 1, false},
                 {"oFadeLight64", 1, false}, {"oFadeLight32", 0.5, false}};
    for (const auto& k : cases) {
        const int32_t light = Make(k.object, 100, 100);
        EXPECT_EQ(Num(Get(light, bv::sprite_index)), Num(rt::Val(spr::sLight0))) << k.object;
        EXPECT_EQ(Num(Get(light, bv::image_xscale)), k.scale) << k.object;
        EXPECT_EQ(Num(Get(light, bv::image_yscale)), k.scale) << k.object;
        Put(light, iv::fadeout, 1);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(light, bv::image_alpha)) < 1, k.fades) << k.object;
        Destroy(light);
    }
}

TEST_F(Lights, ThePlayersLightFollowsThePlayerAndStaysWithoutOne) {
    const int32_t light = Make("oFlashlight64", 30, 40);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(light, bv::x)), 30) << "no player: it keeps its place";
    const int32_t player = Make("oCharacter", 200, 160);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(light, bv::x)), Num(Get(player, bv::x)));
    EXPECT_EQ(Num(Get(light, bv::y)), Num(Get(player, bv::y)) - 12);
    Destroy(player);
}

TEST_F(Lights, TheLightPassGreysEachSourceByItsAlphaAndDrawsFourQuarters) {
    DrawRecorder draws({"surface_create", "surface_exists", "surface_set_target", "surface_reset_target",
                        "draw_sprite_ext", "draw_surface_ext"});
    draws.Answer("surface_create", 7);
    draws.Answer("surface_exists", 1);
    draws.Answer("surface_set_target", 1);
    draws.Answer("surface_reset_target", 1);
    draws.Answer("draw_surface_ext", 1);
    const int32_t engine = Make("oLightEngine");
    Put(engine, bv::image_alpha, 0.9);
    const int32_t light = Make("oLight32", 150, 120);
    Put(light, bv::image_alpha, 0.5);
    Put(light, bv::image_blend, 0x0000FF);
    draws.Clear();
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(light, bv::image_blend)), 0x7F7F7F) << "grey 127, the red replaced";
    const auto sprites = draws.Calls("draw_sprite_ext");
    ASSERT_GE(sprites.size(), 4u);
    const char* scales[4][2] = {{"0.5", "0.5"}, {"-0.5", "0.5"}, {"0.5", "-0.5"}, {"-0.5", "-0.5"}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(sprites[n].args[4], scales[n][0]);
        EXPECT_EQ(sprites[n].args[5], scales[n][1]);
        EXPECT_EQ(sprites[n].args[7], "8355711");
    }
    const auto laid = draws.Calls("draw_surface_ext");
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0].args[0], "7");
    EXPECT_EQ(laid[0].args[6], "15066597") << "the darkness grey 229";
}

// Emitters of other kinds: each draws its light where and when its row says.
TEST_F(Lights, EmittersLightOnlyWhenTheirConditionHolds) {
    DrawRecorder draws({"surface_create", "surface_exists", "surface_set_target", "surface_reset_target",
                        "draw_sprite_ext", "draw_background_ext", "draw_surface_ext"});
    draws.Answer("surface_create", 7);
    for (const char* name : {"surface_exists", "surface_set_target", "surface_reset_target", "draw_surface_ext"})
        draws.Answer(name, 1);
    Make("oLightEngine");
    const int32_t lamp = Make("oA3LabLight", 60, 50);
    Put(lamp, bv::image_speed, 0);
    Put(lamp, bv::image_index, 1);
    const int32_t blast = Make("oFXAnimSpark", 80, 90);
    Put(blast, bv::sprite_index, spr::sExpl1);
    Put(blast, bv::image_speed, 0);
    const int32_t jump = Make("oFXAnimSpark", 10, 10);
    Put(jump, bv::image_speed, 0);
    const int32_t acid = Make("oGenesisAcid", 200, 100);
    // The sparks' own Draw events draw their sprites too.
    auto lights = [&draws] {
        std::vector<gametest::DrawCall> calls;
        for (const auto& call : draws.Calls("draw_sprite_ext"))
            if (call.args[0] == std::to_string(int(Num(rt::Val(spr::sLight0))))) calls.push_back(call);
        return calls;
    };
    draws.Clear();
    ASSERT_EQ(h.Step(1), 1);
    auto sprites = lights();
    ASSERT_EQ(sprites.size(), 8u) << "the blast and the acid; not the lamp off its first frame, nor the jump spark";
    EXPECT_EQ((std::vector<std::string>{sprites[0].args[2], sprites[0].args[3], sprites[0].args[4], sprites[0].args[7]}),
              (std::vector<std::string>{"80", "90", "0.5", "16777215"}))
        << "the first explosion frame shines white";
    EXPECT_EQ((std::vector<std::string>{sprites[4].args[2], sprites[4].args[3], sprites[4].args[4], sprites[4].args[7]}),
              (std::vector<std::string>{"200", "100", "0.25", "65280"}));
    Put(lamp, bv::image_index, 0);
    Put(blast, bv::sprite_index, spr::sExpl2);
    Put(blast, bv::image_index, 11);
    const int32_t red = Make("oA8RedLightFX", 500, 500);
    Put(red, bv::image_blend, 0x0000FF);
    Put(red, bv::image_alpha, 0.5);
    draws.Clear();
    ASSERT_EQ(h.Step(1), 1);
    sprites = lights();
    ASSERT_EQ(sprites.size(), 12u);
    EXPECT_EQ(sprites[0].args[4], "1.4") << "the lamp on its first frame";
    EXPECT_EQ(sprites[4].args[7], "2302755") << "the last explosion frame at grey 35";
    const auto tint = draws.Calls("draw_background_ext");
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ((std::vector<std::string>{tint[0].args[1], tint[0].args[2], tint[0].args[3], tint[0].args[6],
                                        tint[0].args[7]}),
              (std::vector<std::string>{"0", "0", "20", "255", "0.5"}))
        << "over the whole map from its own corner";
}

// The device may drop the map between two frames: the End Step makes it again
// and redraws it, silently.
TEST_F(Lights, ALostLightMapIsMadeAgainByTheEndStep) {
    DrawRecorder draws({"surface_create", "surface_exists", "surface_set_target", "surface_reset_target",
                        "draw_surface_ext", "surface_free"});
    draws.Answer("surface_create", std::vector<double>{7, 8});
    draws.Answer("surface_set_target", 1);
    draws.Answer("surface_reset_target", 1);
    draws.Answer("draw_surface_ext", 1);
    draws.Answer("surface_free", 0);
    // Step, End Step and Draw each ask once a frame: the map goes before the
    // second frame's Step.
    draws.Answer("surface_exists", std::vector<double>{1, 1, 1, 0, 0, 1});
    const int32_t engine = Make("oLightEngine");
    EXPECT_EQ(Num(Get(engine, iv::surf)), 7);
    const size_t consoleBefore = h.GameConsoleLines().size();
    ASSERT_EQ(h.Step(1), 1);
    draws.Clear();
    ASSERT_EQ(h.Step(1), 1);
    const auto made = draws.Calls("surface_create");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].args, (std::vector<std::string>{"512", "256"}));
    EXPECT_EQ(Num(Get(engine, iv::surf)), 8);
    EXPECT_EQ(draws.Calls("surface_set_target").size(), 2u) << "the new map is cleared and redrawn";
    EXPECT_EQ(draws.Calls("draw_surface_ext").size(), 1u) << "and laid over the view that frame";
    EXPECT_EQ(h.GameConsoleLines().size(), consoleBefore);
    Destroy(engine);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(draws.Calls("surface_free").back().args, std::vector<std::string>{"8"});
}

// Leaving a room deletes its instances without their Destroy event: the light
// map and the filter's frame copy go with them.
TEST_F(Lights, LeavingADarkWaterRoomReleasesItsSurfaces) {
    const int32_t here = h.CurrentRoom();
    const int32_t there = h.RoomIndex("rm_a0h02a");
    ASSERT_GE(there, 0);
    for (int n = 0; n < 50; ++n) {
        Make("oLightEngine");
        Make("oWaterFXV2", 0, 200);
        EXPECT_EQ(effects::SurfaceOwners_Count(), 2);
        DynValue target{};
        target.kind = VALUE_REAL;
        target.real = n % 2 ? here : there;
        gametest::GameHarness::Real(gametest::GameHarness::CallBuiltin("room_goto", {target}));
        ASSERT_EQ(h.Step(1), 1);
        ASSERT_EQ(h.CurrentRoom(), n % 2 ? here : there);
        EXPECT_EQ(effects::SurfaceOwners_Count(), 0) << "visit " << n;
    }
}

}  // namespace
