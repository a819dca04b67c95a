// The movement trails: the dash trail's shimmering after-images, the ball's
// coloured glow along its path, the jump's fading after-images, when each
// ends, and the trails the look and the jump start make.
#include <gtest/gtest.h>

#include "game/player/weapons/effects/PlayerEffectsGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace playereffectstest;
using gametest::DrawCall;
using gametest::DrawRecorder;

class Trails : public PlayerEffectsGame {
protected:
    // A still player at (100, 160) in the state, with what the test puts.
    int32_t StillIn(rt::IVar state) {
        HoldStill();
        RecordCopies();
        const int32_t p = Player(100, 160);
        Put(p, iv::state, Get(p, state));
        return p;
    }
};

// The player moves 10 pixels right a step from x 100: the images stand at
// the places of 2, 4, 6 and 8 steps back (the creation point before that)
// and take the alphas of the step's phase, offset by 0.4, 0.3 and 0.15.
TEST_F(Trails, TheDashTrailsFourImagesShimmerThroughTheirAlphas) {
    const int32_t p = StillIn(iv::RUNNING);
    Put(p, iv::dash, 1);
    const int32_t trail = Make("oSBTrail", 100, 160);
    const struct {
        int step;
        double x[4];  // entries 7, 5, 3, 1
        double alpha[4];
    } frames[] = {
        {1, {100, 100, 100, 100}, {-0.2, 0.1, 0.45, 0.8}}, {2, {100, 100, 100, 100}, {0, 0.3, 0.65, 0.2}},
        {3, {100, 100, 100, 110}, {0.2, 0.5, 0.05, 0.4}},  {4, {100, 100, 100, 120}, {0.4, -0.1, 0.25, 0.6}},
        {5, {100, 100, 110, 130}, {-0.2, 0.1, 0.45, 0.8}}, {9, {110, 130, 150, 170}, {-0.2, 0.1, 0.45, 0.8}},
    };
    int stepped = 0;
    for (const auto& f : frames) {
        while (stepped < f.step) {
            ++stepped;
            Put(p, bv::x, 100 + 10 * stepped);
            Copies().clear();
            Step();
        }
        const std::vector<Copy> drawn = CopiesBy(trail);
        ASSERT_EQ(drawn.size(), 4u) << f.step;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn[i].x, f.x[i]) << f.step << " " << i;
            EXPECT_EQ(drawn[i].y, 160);
            EXPECT_EQ(drawn[i].colour, 16777215);
            EXPECT_NEAR(drawn[i].alpha, f.alpha[i], 1e-9) << f.step << " " << i;
        }
    }
}

// It outlasts the dash while the player brakes, holds a charge, winds up or
// flies the super jump.
TEST_F(Trails, TheDashTrailEndsWithTheDashUnlessThePlayerBrakesChargesOrSuperJumps) {
    const int32_t p = StillIn(iv::RUNNING);
    const struct {
        rt::IVar state;
        double dash, charge;
        bool stays;
    } cases[] = {{iv::RUNNING, 0, 0, false},   {iv::RUNNING, 1, 0, true},  {iv::STANDING, 0, 40, true},
                 {iv::BRAKING, 0, 0, true},    {iv::SJSTART, 0, 0, true},  {iv::SUPERJUMP, 0, 0, true},
                 {iv::SJEND, 0, 0, false},     {iv::JUMPING, 0, 0, false}};
    for (const auto& k : cases) {
        Put(p, iv::state, Get(p, k.state));
        Put(p, iv::dash, k.dash);
        Put(p, iv::charge, k.charge);
        const int32_t trail = Make("oSBTrail", 100, 160);
        Step();
        EXPECT_EQ(Alive(trail), k.stays) << k.state.slot << " " << k.dash << " " << k.charge;
        if (Alive(trail)) bi::instance_destroy(Ctx(trail));
    }
}

// The controller's colours as its creation sets them; the mode and the
// quorel suit set are taken as whole numbers where the game does so.
TEST_F(Trails, TheBallTrailTakesTheColourOfTheSuitTheModeAndTheSuitSet) {
    const int32_t p = StillIn(iv::BALL);
    const struct {
        double quorel, suitset, suit;
        int r, g, b;
    } cases[] = {
        {0, 0, 0, 255, 255, 0},   {0, 0, 1, 0, 255, 0},     {0, 0, 2, 0, 255, 255},   {0, 1, 1, 0, 255, 0},
        {1, 0, 0, 0, 160, 240},   {1, 0, 1, 237, 255, 135}, {1, 0, 2, 239, 183, 255}, {1.6, 0, 1, 237, 255, 135},
        {1, 1, 0, 0, 160, 240},   {1, 1, 1, 135, 255, 135}, {1, 1, 2, 239, 183, 255},
    };
    for (const auto& k : cases) {
        Control(iv::mod_quorel, k.quorel);
        Control(iv::vkt_quorelsuit, k.suitset);
        SetGlobal(gv::currentsuit, k.suit);
        const int32_t trail = Make("oMBTrail", 100, 160);
        Step();
        EXPECT_EQ(V(trail, bv::image_blend), k.r + k.g * 256 + k.b * 65536) << k.quorel << k.suitset << k.suit;
        bi::instance_destroy(Ctx(trail));
    }
    SetGlobal(gv::currentsuit, 3);
    const int32_t trail = Make("oMBTrail", 100, 160);
    Step();
    EXPECT_EQ(V(trail, bv::image_blend), 16777215) << "a suit outside the three keeps the colour";
    Put(p, iv::state, Get(p, iv::STANDING));
    Step();
    EXPECT_FALSE(Alive(trail)) << "it ends when the player unrolls";
}

// Ten additive glows, newest at half strength and each older one 0.05
// fainter, along the places of 1 to 10 steps back.
TEST_F(Trails, TheBallTrailDrawsTenFadingGlowsAlongThePath) {
    const int32_t p = StillIn(iv::AIRBALL);
    const int32_t trail = Make("oMBTrail", 100, 160);
    DrawRecorder draws({"draw_sprite_ext", "draw_set_blend_mode"});
    for (int step = 1; step <= 3; ++step) {
        Put(p, bv::x, 100 + 10 * step);
        draws.Clear();
        Step();
    }
    std::vector<DrawCall> mine;
    for (const DrawCall& call : draws.Calls())
        if (call.self == trail) mine.push_back(call);
    ASSERT_EQ(mine.size(), 30u);
    const double x[10] = {120, 110, 100, 100, 100, 100, 100, 100, 100, 100};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(mine[3 * i].args, std::vector<std::string>{"1"}) << i;
        const DrawCall& glow = mine[3 * i + 1];
        char sprite[32];
        std::snprintf(sprite, sizeof sprite, "%g", Index(spr::sBallTrail));
        EXPECT_EQ(glow.args[0], sprite);
        EXPECT_EQ(glow.args[1], "0");
        EXPECT_EQ(std::stod(glow.args[2]), x[i]) << i;
        EXPECT_EQ(glow.args[3], "160");
        EXPECT_EQ(glow.args[7], "65535") << "the power suit's yellow";
        EXPECT_NEAR(std::stod(glow.args[8]), (1 - 0.1 * i) * 0.5, 1e-9) << i;
        EXPECT_EQ(mine[3 * i + 2].args, std::vector<std::string>{"0"}) << i;
    }
}

// One more image a step behind the jump, each 0.11 of the newest's fainter,
// all fading with the trail, which ends on landing or once faded out.
TEST_F(Trails, AJumpTrailGrowsAnImageAStepAndFadesOut) {
    const int32_t p = StillIn(iv::JUMPING);
    const int32_t trail = Make("oJTrail", 100, 160);
    Put(p, bv::y, 150);
    Step();
    std::vector<Copy> drawn = CopiesBy(trail);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].y, 160);
    EXPECT_NEAR(drawn[0].alpha, 0.4 * 0.9, 1e-6);
    Put(p, bv::y, 140);
    Copies().clear();
    Step();
    drawn = CopiesBy(trail);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].y, 150);
    EXPECT_EQ(drawn[1].y, 160);
    EXPECT_NEAR(drawn[0].alpha, 0.4 * 0.8, 1e-6);
    EXPECT_NEAR(drawn[1].alpha, 0.89 * 0.4 * 0.8, 1e-6);
    EXPECT_EQ(StepsUntilGone(trail, 20), 9) << "ten fades and the step that finds none left";

    const int32_t landed = Make("oJTrail", 100, 140);
    Step();
    Put(p, iv::state, Get(p, iv::STANDING));
    Step();
    EXPECT_FALSE(Alive(landed));
}

// The look and the jump start make the trails: the dash trail drawn where
// it was made on its first frame, the ball trail once, a jump trail at
// every take-off.
TEST_F(Trails, TheRunningJumpingAndRollingPlayerMakesItsTrails) {
    RecordCopies();
    {
        const int32_t p = Dashing(100, 160);
        DashOn(p);
        const std::vector<int32_t> trails = Ids("oSBTrail");
        ASSERT_EQ(trails.size(), 1u);
        const std::vector<Copy> drawn = CopiesBy(trails[0]);
        ASSERT_EQ(drawn.size(), 4u);
        const double alphas[4] = {-0.2, 0.1, 0.45, 0.8};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn[i].x, V(trails[0], bv::x)) << "before its first Step, at the creation point";
            EXPECT_NEAR(drawn[i].alpha, alphas[i], 1e-9);
        }
        const double before = V(p, bv::x);
        DashOn(p);
        EXPECT_EQ(Ids("oSBTrail"), trails);
        ASSERT_GT(V(p, bv::x), before);
        EXPECT_EQ(V(trails[0], bv::x), V(p, bv::x)) << "it steps after the player and keeps level";
        EXPECT_EQ(Num(Get(trails[0], iv::trailx, 0)), before) << "entry 0: the place of the step before";
        bi::instance_destroy(Ctx(p));
    }
    {
        const int32_t p = Player(300, 160);
        Put(p, iv::state, Get(p, iv::BALL));
        Step();
        Step();
        const std::vector<int32_t> balls = Ids("oMBTrail");
        ASSERT_EQ(balls.size(), 1u);
        EXPECT_EQ(V(balls[0], bv::x), V(p, bv::x));
        bi::instance_destroy(Ctx(p));
    }
    const int32_t p = Player(500, 160);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    ASSERT_TRUE(StateIs(p, iv::JUMPING));
    const std::vector<int32_t> jumps = Ids("oJTrail");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(V(jumps[0], iv::images), 0) << "made in the player's step, before its own first";
}

}  // namespace
