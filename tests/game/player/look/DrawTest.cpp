// The player's drawing: the layers of the draw event by condition, and the
// surface that a lost one is made again from.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/player/look/LookGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace looktest;
using namespace playertest;

// The surface copies of one draw event: x, y, colour and alpha of each.
std::vector<std::vector<double>>& Copied() {
    static std::vector<std::vector<double>> copies;
    return copies;
}

DynValue* RecordCopy(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    std::vector<double> copy;
    for (int i = 0; i < argc; ++i) copy.push_back(Num(rt::Val(*args[i])));
    Copied().push_back(copy);
    return result;
}

class LookDraw : public LookGame {
protected:
    // Colour and alpha of each copy.
    std::vector<std::vector<double>> Copies(int32_t p) {
        Copied().clear();
        {
            rt::ScriptFake copy(scr::draw_character_from_surface, RecordCopy);
            Run(p, scr::characterDrawEvent);
        }
        std::vector<std::vector<double>> copies;
        for (const auto& call : Copied()) copies.push_back({call[2], call[3]});
        return copies;
    }
};

TEST_F(LookDraw, WithoutAConditionThePlayerIsCopiedOncePlainly) {
    const int32_t p = Player();
    Put(p, iv::fxtimer, 5);
    EXPECT_EQ(Copies(p), (std::vector<std::vector<double>>{{16777215, 1}}));
    EXPECT_EQ(Copied()[0][0], 100);
    EXPECT_EQ(Copied()[0][1], 160);
}

TEST_F(LookDraw, TheHurtFlashPulsesWithTheEffectTimer) {
    const int32_t p = Player();
    Put(p, iv::invincible, 3);
    Put(p, iv::fxtimer, 5);
    const auto hurt = Copies(p);
    ASSERT_EQ(hurt.size(), 3u);
    EXPECT_EQ(hurt[1], (std::vector<double>{16711680, 1}));
    EXPECT_EQ(hurt[2][0], 16777215);
    EXPECT_NEAR(hurt[2][1], -0.2, 1e-12);
    Put(p, iv::invincible, 0);
    Put(p, iv::burning, 0.9);
    EXPECT_EQ(Copies(p).size(), 1u) << "a burning below 1 is no flash";
}

TEST_F(LookDraw, TheSpeedFlashAndTheParasiteGlowByTheTimer) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::SJEND));
    Put(p, iv::statetime, 9);
    Put(p, iv::xGlow, 1);
    Put(p, iv::fxtimer, 0);
    const auto flash = Copies(p);
    ASSERT_EQ(flash.size(), 4u);
    EXPECT_EQ(flash[1][0], 32768);
    EXPECT_NEAR(flash[1][1], 1.1, 1e-12);
    EXPECT_EQ(flash[2], (std::vector<double>{65535, 0}));
    EXPECT_EQ(flash[3][0], 4235519);
    EXPECT_NEAR(flash[3][1], 0.8, 1e-12);
    Put(p, iv::statetime, 10);
    Put(p, iv::xGlow, 5);
    EXPECT_EQ(Copies(p).size(), 1u);
}

// The display-less harness makes no surfaces: the recorder answers for them.
TEST_F(LookDraw, ACopyPutsTheBodyOriginAtThePlace) {
    const int32_t p = Player();
    Put(p, iv::surf, 7);
    gametest::DrawRecorder draws({"surface_exists", "draw_surface_ext"});
    draws.Answer("surface_exists", 1);
    Run(p, scr::draw_character_from_surface, 100, 160, 255, 0.5);
    const auto copies = draws.Calls("draw_surface_ext");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].args, (std::vector<std::string>{"7", "68", "106", "1", "1", "0", "255", "0.5"}));
}

TEST_F(LookDraw, ALostSurfaceIsMadeAgainAndTheCopyDrawsNothing) {
    const int32_t p = Player();
    Put(p, iv::surf, 7);
    Put(p, iv::armmsl, 0);
    Put(p, iv::mirror, -1);
    Put(p, iv::asprx, 5);
    gametest::DrawRecorder draws({"surface_exists", "surface_free", "surface_create", "surface_set_target",
                                  "draw_clear_alpha", "draw_sprite_ext", "surface_reset_target", "draw_surface_ext"});
    draws.Answer("surface_exists", {0, 1});
    draws.Answer("surface_create", 9);
    Run(p, scr::draw_character_from_surface, 100, 160, 16777215, 1);
    EXPECT_TRUE(draws.Calls("draw_surface_ext").empty());
    EXPECT_EQ(draws.Calls("surface_free")[0].args, (std::vector<std::string>{"7"}));
    EXPECT_EQ(draws.Calls("surface_create")[0].args, (std::vector<std::string>{"64", "64"}));
    EXPECT_EQ(V(p, iv::surf), 9);
    EXPECT_EQ(draws.Calls("surface_set_target")[0].args, (std::vector<std::string>{"9"}));
    EXPECT_EQ(draws.Calls("draw_clear_alpha")[0].args, (std::vector<std::string>{"16711680", "0"}));
    const auto sprites = draws.Calls("draw_sprite_ext");
    ASSERT_EQ(sprites.size(), 2u) << "no missile arm without armmsl 1";
    EXPECT_EQ(sprites[0].args[2], "32");
    EXPECT_EQ(sprites[0].args[3], "54");
    EXPECT_EQ(sprites[0].args[1], "-1") << "the drawing instance's own frame";
    EXPECT_EQ(sprites[1].args[2], "37") << "the arm's offset is added as stored";
    EXPECT_EQ(sprites[1].args[4], "-1");
    EXPECT_EQ(draws.Calls("surface_reset_target").size(), 1u);
}

TEST_F(LookDraw, TheEndOfTheStepMirrorsALeftFacingPlayerAndGodModeRefills) {
    const int32_t p = Player();
    Put(p, iv::facing, Get(p, iv::LEFT));
    SetGlobal(gv::godmode, 1);
    SetGlobal(gv::maxmissiles, 30);
    SetGlobal(gv::missiles, 2);
    SetGlobal(gv::maxhealth, 299);
    SetGlobal(gv::playerhealth, 5);
    Step();
    EXPECT_EQ(V(p, iv::mirror), -1);
    EXPECT_EQ(Num(Global(gv::missiles)), 30);
    EXPECT_EQ(Num(Global(gv::playerhealth)), 299);
}

}  // namespace
