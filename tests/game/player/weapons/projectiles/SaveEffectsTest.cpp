// The save-station light: both effects fade in over 50 steps, hold until
// their alarm 180 steps after creation, fade out over 50 steps and go; the
// column grows up from where it was made and flickers every third step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/player/weapons/projectiles/ProjectilesGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace projectilestest;
using gametest::DrawRecorder;

class SaveEffects : public ProjectilesGame {};

// image_alpha and image_yscale are single-precision fields: fifty steps of
// 0.02 leave 0.99999964, below 1 by more than the comparison tolerance, so a
// 51st step takes them to 1.02 (drawn at full alpha), and fading out, from
// the alarm's step on, reaches 7e-9 after 51 steps, one more below 0, and the
// step after that ends the effect.
TEST_F(SaveEffects, BothFadeInHoldFadeOutAndGoWhereTheyWereMade) {
    for (const auto& [object, column] : {std::pair{"oSaveFX", true}, std::pair{"oSaveSparks", false}}) {
        SCOPED_TRACE(object);
        const int32_t fx = Make(object, 120, 160);
        const int32_t p = Player(120, 160, 3, 0);
        EXPECT_EQ(Num(Get(fx, bv::image_alpha)), 0);
        EXPECT_EQ(Num(Get(fx, bv::alarm, 0)), 180);
        if (column) EXPECT_EQ(Num(Get(fx, bv::image_yscale)), 0);
        if (!column) EXPECT_NEAR(Num(Get(fx, bv::image_speed)), 0.4, 1e-6);
        const auto expect = [&](int step, double alpha, double fadeout) {
            EXPECT_NEAR(Num(Get(fx, bv::image_alpha)), alpha, 1e-5) << "step " << step;
            EXPECT_NEAR(Num(Get(fx, bv::image_yscale)), column ? alpha : 1, 1e-5) << "step " << step;
            EXPECT_EQ(Var(fx, iv::fadeout), fadeout) << "step " << step;
        };
        const struct {
            int step;
            double alpha, fadeout;
        } checkpoints[] = {{25, 0.5, 0}, {50, 1, 0}, {51, 1.02, 0}, {179, 1.02, 0},
                           {180, 1, 1},  {181, 0.98, 1}, {230, 0, 1}, {231, -0.02, 1}};
        int at = 0;
        for (const auto& k : checkpoints) {
            Step(k.step - at);
            at = k.step;
            expect(k.step, k.alpha, k.fadeout);
        }
        EXPECT_TRUE(Alive(fx));
        EXPECT_EQ(X(fx), 120) << "it does not follow the player";
        EXPECT_EQ(Y(fx), 160);
        Step();
        EXPECT_FALSE(Alive(fx)) << "gone in the step after its alpha fell below 0";
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(SaveEffects, TheColumnIsDrawnNarrowerAndFlickersEveryThirdStep) {
    const int32_t column = Make("oSaveFX", 120, 160);
    const int32_t sparks = Make("oSaveSparks", 120, 160);
    Step(60);
    DrawRecorder draws({"draw_set_blend_mode", "draw_sprite_ext"});
    std::vector<std::string> alphas;
    for (int n = 0; n < 3; ++n) {
        draws.Clear();
        Step();
        for (const auto& [id, xscale] : {std::pair{column, "0.6"}, std::pair{sparks, "1"}}) {
            std::vector<gametest::DrawCall> own;
            for (const gametest::DrawCall& call : draws.Calls())
                if (call.self == id) own.push_back(call);
            ASSERT_EQ(own.size(), 3u);
            EXPECT_EQ(own[0].args, std::vector<std::string>{"1"});
            EXPECT_EQ(own[1].args[1], "-1");
            EXPECT_EQ(own[1].args[4], xscale);
            EXPECT_EQ(own[1].args[5], Fmt(Num(Get(id, bv::image_yscale))));
            EXPECT_EQ(own[1].args[6], "0");
            EXPECT_EQ(own[1].args[7], "-1");
            EXPECT_EQ(own[2].args, std::vector<std::string>{"0"});
            if (id == column) alphas.push_back(own[1].args[8]);
            if (id == sparks) EXPECT_EQ(own[1].args[8], Fmt(Num(Get(sparks, bv::image_alpha))));
        }
        const double timer = Var(column, iv::fxtimer);
        EXPECT_EQ(alphas.back(), Fmt(Num(Get(column, bv::image_alpha)) - 0.1 * timer));
    }
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas.size(), 3u);
    EXPECT_NE(alphas[0], alphas[1]);
    EXPECT_NE(alphas[1], alphas[2]);
}

}  // namespace
