// Bubbles die above the surface line and off view when the machine is slow;
// sparks end with their animation, trails with their alpha, and ice shards
// are capped at 60.
#include <gtest/gtest.h>

#include "game/world/effects/EffectsGame.h"

namespace {

using namespace effectstest;

class Bubbles : public EffectsGame {
protected:
    void SetUp() override {
        EffectsGame::SetUp();
        SetGlobal(gv::waterlevel, 200);
        SetGlobal(gv::wateroffset, 0);
    }
    void TearDown() override {
        h.SetFpsReal(gametest::GameHarness::DEFAULT_FPS_REAL);
        SetGlobal(gv::waterlevel, 0);
        EffectsGame::TearDown();
    }
};

TEST_F(Bubbles, ABubbleLivesOnlyBelowTheSurfaceLine) {
    const int32_t above = h.Create("oLBubble", 100, 205);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(above)) << "destroyed by its own Create";

    for (int n = 0; n < 20; ++n) {
        const int32_t b = Make("oLBubble", 100, 300);
        const double alarm = Num(Get(b, bv::alarm, 0));
        EXPECT_TRUE(alarm >= 120 && alarm <= 620) << alarm;
        EXPECT_FLOAT_EQ(Num(Get(b, bv::image_alpha)), 0.8f);
        EXPECT_EQ(Num(Get(b, bv::direction)), 90);
        EXPECT_EQ(Num(Get(b, iv::ulvane)), 0);
        Destroy(b);
    }
}

TEST_F(Bubbles, AnOffViewBubbleHidesAndGoesOnlyWhenTheMachineIsSlow) {
    const int32_t b = Make("oLBubble", 100, 220);
    Ctx(b)[bv::view_enabled] = 1;
    Ctx(b)[bv::view_visible][0] = 1;
    Ctx(b)[bv::view_xview][0] = 1000;
    h.SetFpsReal(1000);
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_TRUE(Alive(b));
    EXPECT_EQ(Num(Get(b, bv::visible)), 0);
    h.SetFpsReal(59);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(b));
}

TEST_F(Bubbles, ABubbleRisesFasterEachStepAndFadesBelowTheSurface) {
    const int32_t b = Make("oLBubble", 100, 240);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(b, bv::vspeed)), -0.02, 1e-9);
    EXPECT_EQ(Num(Get(b, iv::fadeout)), 0);
    Put(b, bv::y, 209);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(b, iv::fadeout)), 1) << "within 10 pixels of the surface";
    EXPECT_EQ(StepsUntilGone(b, 20), 8);
}

TEST_F(Bubbles, AWakeBubbleSlowsWithoutRising) {
    const int32_t b = Make("oLBubble", 100, 220);
    Put(b, iv::ulvane, 1);
    Put(b, bv::direction, 0);
    Put(b, bv::speed, 2);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(b, bv::speed)), 1.9, 1e-6);
    EXPECT_EQ(Num(Get(b, bv::y)), 220);
}

class Sparks : public EffectsGame {};

TEST_F(Sparks, ASparkEndsWithItsAnimationAndATrailWithItsAlpha) {
    const int32_t spark = Make("oFXAnimSpark", 100, 100);
    Put(spark, bv::image_speed, 0.5);
    ASSERT_EQ(h.Step(7), 7);
    EXPECT_TRUE(Alive(spark));
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(spark));

    const int32_t faded = Make("oFXTrail", 100, 100);
    Put(faded, bv::image_alpha, 0);
    Put(faded, iv::fadespeed, 0.1);
    EXPECT_EQ(StepsUntilGone(faded, 5), 1);

    // The alpha is a single-precision field: 0.4 less 0.4 leaves 6e-9, above
    // the comparison tolerance, so one more step passes before the end.
    const int32_t trail = Make("oFXTrail", 100, 100);
    Put(trail, bv::image_alpha, 0.4);
    Put(trail, iv::fadespeed, 0.4);
    EXPECT_EQ(StepsUntilGone(trail, 5), 3);

    const int32_t beam = Make("oBeamTrail", 100, 100);
    Put(beam, bv::image_alpha, 0.4);
    EXPECT_EQ(StepsUntilGone(beam, 10), 6);
}

TEST_F(Sparks, ABeamTrailIsCarriedOnlyAlongThePlayersRun) {
    const int32_t player = Make("oCharacter", 160, 160);
    Put(player, iv::xVel, 2);
    Put(player, iv::yVel, 0);
    const struct {
        double direction, dx;
    } cases[] = {{0, 2}, {45, 2}, {359.5, 2}, {90, 0}, {225, 0}};
    for (const auto& k : cases) {
        const int32_t trail = Make("oBeamTrail", 100, 100);
        Put(trail, bv::image_alpha, 0.4);
        Put(trail, bv::direction, k.direction);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(trail, bv::x)), 100 + k.dx) << k.direction;
        Destroy(trail);
    }
    Destroy(player);
}

TEST_F(Sparks, ASixtyFirstIceShardGoesInItsOwnCreate) {
    for (int n = 0; n < 60; ++n) Make("oIceShard", 100 + n, 100);
    ASSERT_EQ(Count("oIceShard"), 60u);
    const int32_t extra = h.Create("oIceShard", 50, 50);
    EXPECT_TRUE(!Alive(extra) || h.Instance(extra)->marked) << "destroyed";
    ASSERT_EQ(h.Step(3), 3) << h.GameConsole();
    EXPECT_EQ(Count("oIceShard"), 60u);
}

TEST_F(Sparks, DebrisFadesOutAfterItsFlightAndEnds) {
    const int32_t d = Make("oDebris", 100, 100);
    const double frame = Num(Get(d, bv::image_index));
    EXPECT_TRUE(frame >= 0 && frame <= 5 && frame == int(frame)) << frame;
    const double flight = Num(Get(d, bv::alarm, 0));
    EXPECT_TRUE(flight >= 40 && flight <= 70) << flight;
    const double dir = Num(Get(d, bv::direction));
    EXPECT_TRUE(dir > 0 && dir <= 180) << dir;
    Ctx(d)[bv::alarm][0] = 1;
    EXPECT_EQ(StepsUntilGone(d, 20), 11);
}

}  // namespace
