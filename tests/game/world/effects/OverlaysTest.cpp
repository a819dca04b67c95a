// The overlays and drawing kinds: every one draws through a few frames without
// an error; the shades follow view 0; the pop-up text and the static noise
// fade and end; a spotlight lights only once the power is on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/support/DrawRecorder.h"
#include "game/world/effects/EffectsGame.h"

namespace {

using namespace effectstest;
using controllertest::Record;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

class Overlays : public EffectsGame {
protected:
    void SetUp() override {
        EffectsGame::SetUp();
        SetGlobal(gv::event, 200, 0);
        SetGlobal(gv::wave_height, 1);
        SetGlobal(gv::fontGUI2, fnt::fontGUI2Default);
    }
};

TEST_F(Overlays, EveryDrawingKindDrawsWithoutAnError) {
    rt::ScriptFake text(scr::draw_cool_text, Record<scr::draw_cool_text>);
    SetGlobal(gv::waterlevel, 120);
    SetGlobal(gv::event, 200, 1);
    const int32_t lava = Make("oLavaSurface", 0, 120);
    Put(lava, iv::wave, 0);
    const int32_t water = Make("oWater", 0, 120);
    Put(water, iv::wave, 0);
    const char* kinds[] = {"oLavaBGFX",         "oDrawLava",           "oWater2",
                           "oLiquidFilter",     "oWaterBackground",    "oSpotlight1",
                           "oFlashLight",       "oFlashLight2",        "oFXFog",
                           "oEMPNoise",         "oPopupText",          "oSparkParticle",
                           "oWhiteParticle",    "oRMissile",           "oScrUpperGreenShadow",
                           "oScrUpperRedShadow", "oScrUpperBGShadow",  "oScrLowerBGShadow",
                           "oSrcHorizontalBGShadow", "oScrLeftBGShadow", "oScrRightBGShadow",
                           "oScrVerticalBGShadow", "oBubble",          "oBubble2",
                           "oBubble3",          "oWaterWave",          "oFXAnimSparkItem"};
    for (const char* kind : kinds) Make(kind, 100, 160);
    for (CInstance* w : h.InstancesOf("oWaterWave")) Put(w->id, iv::var1, 0);
    ASSERT_EQ(h.Step(5), 5) << h.GameConsole();
    EXPECT_TRUE(h.GameConsoleLines().empty() || h.GameConsole().find("ERROR") == std::string::npos)
        << h.GameConsole();
    EXPECT_EQ(Num(Global(gv::waterlevel)), 120) << "a wave with no speed and no strength keeps the level";
}

TEST_F(Overlays, TheShadesAreAnchoredToTheViewCorner) {
    DrawRecorder draws({"draw_background_ext"});
    const struct {
        const char* kind;
        std::vector<Args> calls;  // x, y, x-scale, y-scale and alpha of each draw
    } cases[] = {
        {"oScrUpperGreenShadow", {{"40", "30", "20", "1", "1"}}},
        {"oScrUpperRedShadow", {{"40", "30", "20", "1", "1"}}},
        {"oScrUpperBGShadow", {{"40", "30", "20", "1", "0.5"}}},
        {"oScrLowerBGShadow", {{"40", "270", "20", "-1", "0.5"}}},
        {"oSrcHorizontalBGShadow", {{"40", "30", "20", "1", "0.5"}, {"40", "270", "20", "-1", "0.5"}}},
        {"oScrLeftBGShadow", {{"40", "30", "1", "20", "0.5"}}},
        {"oScrRightBGShadow", {{"360", "30", "-1", "20", "0.5"}}},
        {"oScrVerticalBGShadow", {{"40", "30", "1", "20", "0.5"}, {"360", "30", "-1", "20", "0.5"}}},
    };
    for (const auto& k : cases) {
        const int32_t shade = Make(k.kind, 900, 900);
        Put(shade, bv::image_alpha, 0.5);
        Ctx(shade)[bv::view_xview][0] = 40;
        Ctx(shade)[bv::view_yview][0] = 30;
        draws.Clear();
        ASSERT_EQ(h.Step(1), 1);
        const auto calls = draws.Calls("draw_background_ext");
        ASSERT_EQ(calls.size(), k.calls.size()) << k.kind;
        for (size_t n = 0; n < calls.size(); ++n) {
            const Args& a = calls[n].args;
            EXPECT_EQ((Args{a[1], a[2], a[3], a[4], a[7]}), k.calls[n]) << k.kind;
        }
        Destroy(shade);
    }
}

TEST_F(Overlays, ThePopUpTextFadesInHoldsAndFadesOut) {
    const int32_t popup = Make("oPopupText");
    Put(popup, iv::text, "Missile tank");
    ASSERT_EQ(h.Step(10), 10);
    EXPECT_NEAR(Num(Get(popup, bv::image_alpha)), 1, 1e-6);
    EXPECT_EQ(Num(Get(popup, bv::y)), Num(Get(popup, bv::view_yview, 0)) + 230);
    ASSERT_EQ(h.Step(90), 90);
    EXPECT_EQ(Num(Get(popup, iv::fadeout)), 1) << "from step 100";
    const int left = StepsUntilGone(popup, 40);
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 22);
}

TEST_F(Overlays, TheStaticNoiseCancelsTheChargeAndEndsInTenSteps) {
    const int32_t player = Make("oCharacter", 160, 120);
    Put(player, iv::chargebeam, 5);
    const int32_t noise = Make("oEMPNoise");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(player, iv::chargebeam)), 0);
    EXPECT_EQ(StepsUntilGone(noise, 20), 9) << "the tenth step in all";
    Destroy(player);
}

TEST_F(Overlays, ASpotlightDrawsItsTwoHalvesOnlyOnceThePowerIsOn) {
    DrawRecorder draws({"draw_sprite_ext"});
    const int32_t lamp = Make("oSpotlight1", 100, 40);
    EXPECT_FLOAT_EQ(Num(Get(lamp, bv::image_alpha)), 0.3f);
    const double wait = Num(Get(lamp, bv::alarm, 0));
    EXPECT_TRUE(wait >= 180 && wait <= 1380) << wait;
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_TRUE(draws.Calls("draw_sprite_ext").empty());
    SetGlobal(gv::event, 200, 1);
    ASSERT_EQ(h.Step(1), 1);
    const auto calls = draws.Calls("draw_sprite_ext");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[4], "1");
    EXPECT_EQ(calls[1].args[4], "-1");
}

}  // namespace
