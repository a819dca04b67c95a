// Knock-backs and the recovery flip, the holds of the creatures and the
// queen, and the movers.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/player/movement/StatesGame.h"

namespace {

using namespace playertest;


class KnockDownGame : public StatesGame {
protected:
    int32_t Thrown(double x) {
        Floor(x - 48, 300, 12);
        const int32_t p = PlayerIn(iv::KNOCKBACK1, x, 200);
        Put(p, iv::facing, Get(p, iv::LEFT));
        return p;
    }
};

TEST_F(KnockDownGame, AKnockDownThrowsAwayAndLandsLyingWithDust) {
    const int32_t p = Thrown(100);
    Step();
    EXPECT_EQ(V(p, iv::xVel), 2) << "away from the facing";
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), -4 + 0.3);
    for (int t = 1; t < 30; ++t) {
        EXPECT_EQ(V(p, iv::canbehit), 0) << t;
        Step();
    }
    Step();
    EXPECT_EQ(V(p, iv::canbehit), 1) << "again at statetime 30";
    const int more = StepUntil([&] { return StateIs(p, iv::KNOCKBACK1_LAND); }, 100);
    ASSERT_GT(more, 0);
    EXPECT_EQ(Played("sfx_play", snd::sndKnockdown), 1u);
    EXPECT_EQ(V(p, bv::y), 300);
    EXPECT_EQ(h.InstancesOf("oFXAnimSpark").size(), 2u) << "two puffs out of water";
    EXPECT_DOUBLE_EQ(V(p, iv::xVel), 2 * 0.7);
}

TEST_F(KnockDownGame, AJumpJustBeforeTheLandingRecoversWithAFlip) {
    int landing = -1;
    {
        const int32_t p = Thrown(100);
        landing = StepUntil([&] { return StateIs(p, iv::KNOCKBACK1_LAND); }, 200);
        bi::instance_destroy(Ctx(p));
    }
    ASSERT_GT(landing, 10);
    for (int early = 0; early <= 7; ++early) {
        const int32_t p = Thrown(300 + 200 * early);
        for (int step = 1; step <= landing; ++step) {
            const bool press = step == landing - early;
            Put(p, iv::kJump, press ? 1 : 0);
            Put(p, iv::kJumpPushedSteps, 0);
            Step();
        }
        Put(p, iv::kJump, 0);
        ASSERT_TRUE(StateIs(p, iv::KNOCKBACK1_LAND)) << early;
        FakeCalls().clear();
        for (int t = 1; t <= 6; ++t) Step();
        EXPECT_EQ(StateIs(p, iv::RECOVER), early <= 5) << early;
        if (early > 5) {
            Step();
            EXPECT_TRUE(StateIs(p, iv::KNOCKBACK1_LAND)) << "it lies";
            // A pose of four frames, so the runner's animation reaches frame 3.5.
            Put(p, bv::sprite_index, spr::sMapMarker);
            Put(p, bv::image_index, 1);
            const int rest = StepUntil([&] { return StateIs(p, iv::STANDING); }, 100);
            EXPECT_EQ(rest, 60) << "up at statetime 67: frame 1 at 0.4 a frame from statetime 60 passes 3.5";
            bi::instance_destroy(Ctx(p));
            continue;
        }
        EXPECT_EQ(Played("sfx_play", snd::sndJump), 1u);
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), -2 + 0.25);
        // The sprite selection plays the flip backwards to its first frame.
        Put(p, bv::image_index, 0.5);
        Step();
        EXPECT_TRUE(StateIs(p, iv::JUMPING));
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), -0.8);
        EXPECT_EQ(V(p, iv::vjump), 1);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(KnockDownGame, APushLandsOnItsFeetWithTheFloorsSound) {
    const int32_t p = PlayerIn(iv::KNOCKBACK2, 100, 200);
    Floor(-100, 300, 16);
    Put(p, iv::xVel, -3);
    Step();
    EXPECT_EQ(V(p, iv::xVel), -3) << "as the damage set it";
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), -4 + 0.3);
    ASSERT_GT(StepUntil([&] { return StateIs(p, iv::KNOCKBACK2_LAND); }, 100), 0);
    EXPECT_EQ(CallsOf("PlayLandingSound").size(), 1u);
    EXPECT_EQ(StepUntil([&] { return StateIs(p, iv::STANDING); }, 100), 25) << "standing at statetime 25";
}

TEST_F(StatesGame, TheOmegaSwatFliesAtOneAndAHalfTimesItsSpeedAndLandingDoublesIt) {
    const int32_t omega = Place("oMOmega", 400, 100);
    Put(omega, iv::xVel, 2);
    const int32_t p = PlayerIn(iv::GRABBEDOMEGA, 100, 250);
    Floor(52, 300, 12);
    Step();
    EXPECT_EQ(V(p, iv::xVel), 3);
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), -0.3 + 0.3);
    EXPECT_EQ(V(p, iv::canbehit), 0);
    ASSERT_GT(StepUntil([&] { return StateIs(p, iv::KNOCKBACK1_LAND); }, 100), 0);
    EXPECT_EQ(V(p, iv::xVel), 6);
    EXPECT_EQ(Played("sfx_play", snd::sndKnockdown), 1u);
}

TEST_F(StatesGame, TheGammaCarriesDrainsAndLetsGoOnceItStopsHolding) {
    Controller(2);
    SetGlobal(gv::playerhealth, 99);
    SetGlobal(gv::mod_grabbedgammaPS, 0.5);
    const int32_t gamma = Place("oMGamma", 300, 100);
    for (const auto& [v, value] : {std::pair{iv::legba1x, 5.0}, {iv::legba2x, 2.0}, {iv::legba1y, 3.0},
                                   {iv::legba2y, 1.25}, {iv::facing, 1.0}, {iv::state, 9.0}})
        Put(gamma, v, value);
    const int32_t p = PlayerIn(iv::GRABBEDGAMMA, 150, 150);
    Step();
    EXPECT_EQ(V(p, bv::x), 300 + 5 + 2 + 8);
    EXPECT_EQ(V(p, bv::y), 100 + 3 + 1 + 24) << "128.25 rounded";
    EXPECT_EQ(Num(Global(gv::playerhealth)), 98);
    EXPECT_EQ(CallsOf("sfx_stop_loops").size(), 1u);
    EXPECT_TRUE(Sounding(snd::sndMGammaElecLoop));
    // Killed while holding: no grab point is left to follow.
    bi::instance_destroy(Ctx(gamma));
    Step();
    EXPECT_TRUE(StateIs(p, iv::GRABBEDGAMMA)) << "statetime 1 is not above 1";
    EXPECT_EQ(V(p, bv::x), 315);
    Step();
    EXPECT_TRUE(StateIs(p, iv::KNOCKBACK1));
    EXPECT_EQ(V(p, iv::statetime), 0) << "-1, so the throw begins next step";
    EXPECT_TRUE(V(p, iv::facing) == V(p, iv::RIGHT));
    EXPECT_FALSE(Sounding(snd::sndMGammaElecLoop));
    EXPECT_EQ(Num(Global(gv::playerhealth)), 96);
}

TEST_F(StatesGame, TheGammaDrainsBySuitAndHandsAnEmptyPlayerToTheDeath) {
    Controller(2);
    SetGlobal(gv::mod_grabbedgammaPS, 3);
    SetGlobal(gv::mod_grabbedgammaVS, 2);
    SetGlobal(gv::mod_grabbedgammaGS, 1);
    const struct {
        double suit, heatSuit, drained;
    } cases[] = {{0, 0, 6}, {1, 0, 4}, {2, 0, 4}, {2, 1, 2}, {3, 1, 0}};
    for (const auto& k : cases) {
        SetGlobal(gv::currentsuit, k.suit);
        SetGlobal(gv::item, 5, k.heatSuit);
        SetGlobal(gv::playerhealth, k.drained);
        const int32_t p = PlayerIn(iv::GRABBEDGAMMA, 100, 100);
        const int deaths = Deaths();
        Step();
        EXPECT_EQ(Num(Global(gv::playerhealth)), 0) << k.suit << k.heatSuit;
        EXPECT_EQ(Deaths(), deaths + 1) << "energy exactly 0 is death";
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheStatueThrowsAfterThreeHundredSteps) {
    const int32_t p = PlayerIn(iv::GRABBED, 100, 100);
    Put(p, iv::facing, Get(p, iv::LEFT));
    Put(p, iv::statetime, 300);
    Put(p, iv::xVel, 4);
    Step();
    EXPECT_TRUE(StateIs(p, iv::GRABBED));
    EXPECT_EQ(V(p, iv::xVel), 0);
    Step();
    EXPECT_TRUE(StateIs(p, iv::KNOCKBACK1));
    Step();
    EXPECT_EQ(V(p, iv::xVel), 2) << "away from its facing";
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), -4 + 0.3);
}

TEST_F(StatesGame, TheQueensHoldsEndAtHerStateHundredOrWhenSheIsGone) {
    const struct {
        rt::IVar held;
        bool queen;
        rt::IVar after;
        double drain;
    } cases[] = {
        {iv::GRABBEDQUEEN, true, iv::JUMPING, 1},      {iv::GRABBEDQUEEN, false, iv::JUMPING, 0},
        {iv::GRABBEDQUEENMORPH, true, iv::AIRBALL, 1}, {iv::GRABBEDQUEENMORPH, false, iv::AIRBALL, 0},
        {iv::GRABBEDQUEENBELLY, false, iv::AIRBALL, 0},
    };
    for (const auto& k : cases) {
        const int32_t queen = k.queen ? Place("oQueen", 400, 100) : -1;
        if (k.queen) Put(queen, iv::state, 100);
        const int32_t p = PlayerIn(k.held, 100.4, 100.6);
        Put(p, iv::statetime, 5);
        Put(p, iv::queen_drain, 1);
        Put(p, iv::aimlock, 1);
        Step();
        EXPECT_TRUE(StateIs(p, k.after)) << k.held.slot << k.queen;
        EXPECT_EQ(V(p, iv::queen_drain), k.drain) << k.held.slot << k.queen;
        EXPECT_EQ(V(p, iv::statetime), 1);
        if (StateIs(p, iv::JUMPING)) {
            EXPECT_EQ(V(p, iv::aimlock), 0);
            EXPECT_EQ(V(p, iv::vjump), 1);
        }
        bi::instance_destroy(Ctx(p));
        if (k.queen) bi::instance_destroy(Ctx(queen));
    }
}

TEST_F(StatesGame, HeldByTheQueenARollUpCountsFromStateTimeSixtyOne) {
    SetGlobal(gv::morphball, 1);
    Place("oQueen", 400, 100);
    for (const auto& [statetime, pushed, rolls] : {std::tuple{60, 0, false}, {61, 0, true}, {61, 3, false}}) {
        const int32_t p = PlayerIn(iv::GRABBEDQUEEN, 100, 100);
        Put(p, iv::statetime, statetime);
        Hold(p, iv::kDown, iv::kDownPushedSteps, pushed);
        Step();
        EXPECT_EQ(StateIs(p, iv::GRABBEDQUEENMORPH), rolls) << statetime << " " << pushed;
        EXPECT_TRUE(V(p, iv::facing) == V(p, iv::LEFT));
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AtTheBellyTheBallFollowsTheBellyPointWithALag) {
    const int32_t queen = Place("oQueen", 300, 100);
    Put(queen, iv::belly_x, 10);
    Put(queen, iv::belly_y, -20);
    const int32_t p = PlayerIn(iv::GRABBEDQUEENBELLY, 200, 100);
    Step();
    EXPECT_EQ(V(p, bv::hspeed), -1);
    EXPECT_FLOAT_EQ(V(p, bv::vspeed), -0.21) << "the runner keeps speeds in single precision";
    Put(p, iv::statetime, 61);
    Put(p, bv::x, 200);
    Put(p, bv::y, 100);
    Step();
    EXPECT_EQ(V(p, bv::hspeed), 0);
    EXPECT_FLOAT_EQ(V(p, bv::x), 310 + 0.01 * (200 - 310));
    EXPECT_FLOAT_EQ(V(p, bv::y), 80 + 0.01 * (100 - 80));
}

TEST_F(StatesGame, MoversThrowTheBallInTheirDirection) {
    const struct {
        std::vector<const char*> movers;
        double suit, dy;
        rt::IVar state;
        bool pushed, ball;
        double fixedx;
        bool left;
    } cases[] = {
        {{"oMoverLeft"}, 0, -10, iv::JUMPING, true, true, 20, true},
        {{"oMoverUp", "oMoverLeft"}, 0, -10, iv::AIRBALL, true, true, 20, true},
        {{"oMoverRight"}, 0, -10, iv::STANDING, true, true, 20, false},
        {{"oMoverLeft"}, 2, -10, iv::JUMPING, false, false, 0, false},
        {{"oMoverLeft"}, 0, -10, iv::CLIMBING, false, false, 0, false},
        {{"oMoverLeft"}, 0, -1, iv::JUMPING, false, false, 0, false},  // only below the line
    };
    double x = 100;
    for (const auto& k : cases) {
        x += 200;
        SetGlobal(gv::currentsuit, k.suit);
        std::vector<int32_t> placed;
        for (const char* mover : k.movers) placed.push_back(Place(mover, x - 8, 200 + k.dy, &spr::sSolid));
        const int32_t p = PlayerIn(k.state, x, 200);
        SetGlobal(gv::moverobj, 1);
        Put(p, iv::statetime, 7);
        Put(p, iv::facing, Get(p, iv::RIGHT));
        Step();
        EXPECT_EQ(V(p, iv::cmmorph), k.pushed ? 1 : 0) << x;
        EXPECT_EQ(StateIs(p, iv::AIRBALL), k.ball) << x;
        if (k.pushed) {
            EXPECT_EQ(V(p, iv::fixedx), k.fixedx - 1) << x;
            EXPECT_EQ(V(p, iv::facing) == V(p, iv::LEFT), k.left) << x;
            EXPECT_EQ(V(p, iv::statetime), StateIs(p, k.state) ? 8 : 1) << "a ball already in the air keeps its time";
        }
        bi::instance_destroy(Ctx(p));
        for (const int32_t mover : placed) bi::instance_destroy(Ctx(mover));
    }
}

}  // namespace
