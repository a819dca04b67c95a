// The Morvath and Tazzle patrols, the Gliddon's leap and glide, and the
// Plonku's patrol, aim and dash.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class Patrollers : public SpeciesGame {};

TEST_F(Patrollers, AMorvathWithTimerZeroTurnsOnceByTimer) {
    const int32_t m = h.Create("oMorvath", vx + 100, vy + 100);
    const double first = Num(Get(m, bv::alarm, 0));
    ASSERT_GE(first, 120);
    ASSERT_LT(first, 321);
    std::vector<double> facings;
    for (int n = 0; n < 700; ++n) {
        Steps(1);
        if (facings.empty() || facings.back() != Num(Get(m, iv::facing))) facings.push_back(Num(Get(m, iv::facing)));
    }
    EXPECT_EQ(facings, (std::vector<double>{1, -1}));
    EXPECT_EQ(Num(Get(m, bv::image_xscale)), 1) << "never mirrored";
}

TEST_F(Patrollers, AMorvathInAGapTurnsTwiceInAStepAndPressesRight) {
    const int32_t m = h.Create("oMorvath", vx + 100, vy + 100);
    Solid(vx + 105, vy + 90);
    Solid(vx + 79, vy + 90);
    Steps(1);
    EXPECT_EQ(Num(Get(m, iv::facing)), 1);
}

TEST_F(Patrollers, ATazzleDriftsTowardsThePlayersHeightOnlyWhileThePlayerIsAhead) {
    const struct {
        double facing, playerDx, playerDy, yVel;
    } cases[] = {{1, 60, 40, 0.1}, {1, 60, -40, -0.1}, {-1, 60, 40, 0}, {1, 60, 8, 0}, {1, 200, 40, 0}};
    for (const auto& k : cases) {
        const int32_t t = h.Create("oTazzle", vx + 100, vy + 100);
        Put(t, iv::facing, k.facing);
        Ctx(t)[bv::alarm][0] = 1000;
        Put(t, iv::yVel, 0);
        const int32_t p = Steady(vx + 100 + k.playerDx, vy + 100 + k.playerDy);
        Steps(1);
        EXPECT_DOUBLE_EQ(Num(Get(t, iv::yVel)), k.yVel) << k.facing << " " << k.playerDx << " " << k.playerDy;
        bi::instance_destroy(Ctx(t));
        bi::instance_destroy(Ctx(p));
        player = -4;
        Steps(1);
    }
}

TEST_F(Patrollers, AGliddonLeapsAtANearPlayerAndRestsSixtyStepsAfterLanding) {
    for (double x = vx + 48; x < vx + 176; x += 16) Solid(x, vy + 200);
    const int32_t g = h.Create("oGliddon", vx + 100, vy + 200);
    Steady(vx + 150, vy + 200);
    Steps(1);
    EXPECT_EQ(Num(Get(g, iv::state)), 2);
    EXPECT_DOUBLE_EQ(Num(Get(g, iv::yVel)), -4.9);
    int landed = 0;
    for (int step = 2; step <= 400 && !landed; ++step) {
        Steps(1);
        if (Num(Get(g, iv::state)) == 1) landed = step;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(Num(Get(g, iv::canattack)), 0);
    Steps(59);
    EXPECT_EQ(Num(Get(g, iv::state)), 1) << "no leap before the 60 steps are out";
    Steps(2);
    EXPECT_EQ(Num(Get(g, iv::state)), 2);
}

TEST_F(Patrollers, AGliddonSwingsBetweenAboutMinusAndPlus3Point2) {
    const int32_t g = h.Create("oGliddon", vx + 100, vy + 60);
    Steady(vx + 100, vy + 300);
    Put(g, iv::state, 3);
    Put(g, bv::image_index, 0.5);
    double low = 0, high = 0;
    for (int n = 0; n < 120; ++n) {
        Steps(1);
        Put(g, bv::y, vy + 60);
        low = std::min(low, Num(Get(g, iv::xVel)));
        high = std::max(high, Num(Get(g, iv::xVel)));
    }
    EXPECT_NEAR(high, 3.2, 1e-9);
    EXPECT_NEAR(low, -3.2, 1e-9);
}

TEST_F(Patrollers, APlonkuOnHardAimsAtAPlayerAheadAndDashesAtThreeTimesItsSpeed) {
    SetGlobal(gv::difficulty, 2);
    const int32_t p = h.Create("oPlonku", vx + 100, vy + 100);
    Put(p, iv::facing, 1);
    Steady(vx + 200, vy + 150);
    Ctx(p)[bv::alarm][0] = 1000;
    Steps(1);
    Ctx(p)[bv::alarm][1] = 1;
    Steps(1);
    EXPECT_EQ(Num(Get(p, iv::state)), 3);
    Ctx(p)[bv::alarm][1] = 1000;
    for (int n = 0; n < 60 && Num(Get(p, iv::state)) == 3; ++n) Steps(1);
    EXPECT_EQ(Num(Get(p, iv::state)), 4);
    EXPECT_GT(Y(p), vy + 120);
    EXPECT_LT(Y(p), vy + 130);
    EXPECT_EQ(Num(Get(p, iv::xVel)), 3);
    EXPECT_EQ(CallsOf("sfx_play"), std::vector<std::string>{"sfx_play(" + Sound(snd::sndPlonkuDash) + ")"});
    Steps(10);
    EXPECT_GE(Count("oFXTrail"), 1u);
}

// Cut short by alarm 1 the aim dashes with no sound and no end timer.
TEST_F(Patrollers, AnAimCutShortByAlarm1DashesSilently) {
    SetGlobal(gv::difficulty, 2);
    const int32_t p = h.Create("oPlonku", vx + 100, vy + 100);
    Steady(vx + 200, vy + 300);
    Ctx(p)[bv::alarm][0] = 1000;
    Steps(1);
    Put(p, iv::target, 1);
    Put(p, iv::state, 3);
    Ctx(p)[bv::alarm][1] = 1;
    Ctx(p)[bv::alarm][2] = -1;
    Put(p, bv::y, vy + 100);
    Steps(1);
    EXPECT_EQ(Num(Get(p, iv::state)), 4);
    EXPECT_TRUE(CallsOf("sfx_play").empty());
    EXPECT_LT(Num(Get(p, bv::alarm, 2)), 0) << "no end timer";
}

TEST_F(Patrollers, AGliddonWithoutGlideLeapsTurnsAndFallsStraightBack) {
    const int32_t g = h.Create("oGliddon", vx + 100, vy + 150);
    Put(g, iv::noglide, 1);
    Steady(vx + 60, vy + 150);
    Steps(1);
    EXPECT_EQ(Num(Get(g, iv::state)), 2);
    Steps(1);
    EXPECT_EQ(Num(Get(g, iv::facing)), -1) << "turned towards the player while rising";
    for (int n = 0; n < 80; ++n) Steps(1);
    EXPECT_EQ(Num(Get(g, iv::state)), 3);
    EXPECT_EQ(Num(Get(g, iv::xVel)), 0);
    EXPECT_EQ(X(g), vx + 100);
}

TEST_F(Patrollers, APlonkuNeverAimsBelowHardDifficulty) {
    const int32_t p = h.Create("oPlonku", vx + 100, vy + 100);
    Steady(vx + 200, vy + 150);
    Ctx(p)[bv::alarm][0] = 1000;
    Steps(1);
    Ctx(p)[bv::alarm][1] = 1;
    Steps(1);
    EXPECT_EQ(Num(Get(p, iv::target)), 1);
    EXPECT_EQ(Num(Get(p, iv::state)), 1);
}

TEST_F(Patrollers, APlonkuTurnsAtAWallForOnePassOfItsTurnSprite) {
    const int32_t p = h.Create("oPlonku", vx + 100, vy + 100);
    Ctx(p)[bv::alarm][0] = 1000;
    Solid(vx + 105, vy + 90);
    Steps(1);
    EXPECT_EQ(Num(Get(p, iv::state)), 2);
    EXPECT_EQ(Num(Get(p, iv::facing)), -1);
    EXPECT_DOUBLE_EQ(Num(Get(p, iv::xVel)), 0.7);
    EXPECT_EQ(Num(Get(p, bv::sprite_index)), spr::sPlonkuTurn.id);
    int back = 0;
    for (int step = 2; step <= 20 && !back; ++step) {
        Steps(1);
        if (Num(Get(p, iv::state)) == 1) back = step;
    }
    EXPECT_EQ(back, 11);
}

}  // namespace

namespace {

using namespace speciestest;

class LavaRoom : public SpeciesGame {
protected:
    const char* BootRoom() const override { return "rm_a0h08"; }
};

// Only with lava present, and the Tazzle only deep down; neither changes back.
TEST_F(LavaRoom, GliddonsAndDeepTazzlesTakeTheirLavaLooksAtTheEndOfTheStep) {
    const int32_t g = h.Create("oGliddon", vx + 100, vy + 100);
    const int32_t high = h.Create("oTazzle", vx + 100, 500);
    const int32_t deep = h.Create("oTazzle", vx + 100, 501);
    Steps(1);
    EXPECT_EQ(Num(Get(g, bv::sprite_index)), spr::sGliddon.id) << "no lava yet";
    // A still surface, as a room's liquid set-up without a wave leaves it.
    const int32_t lava = h.Create("oLavaSurface", 0, 0);
    for (const rt::IVar v : {iv::wave, iv::wspeed, iv::wheight}) Put(lava, v, 0);
    Steps(1);
    EXPECT_EQ(Num(Get(g, bv::sprite_index)), spr::sGliddon_lava.id);
    EXPECT_EQ(Num(Get(high, bv::sprite_index)), spr::sTazzle.id);
    EXPECT_EQ(Num(Get(deep, bv::sprite_index)), spr::sTazzle_lava.id);
    bi::instance_destroy(Ctx(lava));
    Put(deep, bv::y, 400);
    Steps(1);
    EXPECT_EQ(Num(Get(deep, bv::sprite_index)), spr::sTazzle_lava.id);
}

}  // namespace
