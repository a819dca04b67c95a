// What the upgrades and options add to the movement: the mid-air jump, the
// stored super-jump charge, the ball jump, the wall crawl's switch, the
// automatic roll-up, the classic-mode late jump; and the spin lock.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

constexpr double GRAVITY = 0.4 * 0.8;

TEST_F(PlayerGame, TheMidAirJumpNeedsAFastFall) {
    SetGlobal(gv::spacejump, 1);
    for (const auto& [yVel, jumps] : {std::pair{3.0, true}, {2.0, false}}) {
        const int32_t p = NewPlayer(100, 100);
        Put(p, iv::state, Get(p, iv::JUMPING));
        Put(p, iv::vjump, 0);
        Put(p, iv::jumpfwd, 1);
        Put(p, iv::facing, Get(p, iv::RIGHT));
        Put(p, iv::statetime, 10);
        Put(p, iv::yVel, yVel);
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), (jumps ? -6.5 : yVel) + GRAVITY) << yVel;
        EXPECT_EQ(V(p, iv::statetime), jumps ? 1 : 11) << yVel;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, AStoredChargeTurnsAStillJumpIntoASuperJump) {
    for (const bool direction : {false, true}) {
        const int32_t p = StandingPlayer(100 + 200 * direction, 160);
        Put(p, iv::charge, 100);
        Put(p, iv::kRight, direction ? 1 : 0);
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        EXPECT_EQ(StateIs(p, iv::SJSTART), !direction);
        EXPECT_EQ(StateIs(p, iv::JUMPING), direction) << "a direction gives the normal take-off";
        EXPECT_EQ(V(p, iv::charge), direction ? 99 : 0) << "the wind-up spends the charge";
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, TheBallJumpsWithTheItemsItHas) {
    SetGlobal(gv::jumpball, 1);
    const struct {
        double hijump, drain, yVel;
    } cases[] = {{0, 0, -6.5 * 0.86}, {1, 0, -6.5}, {0, 1, -1 * 0.95}};  // a drain also damps the rise
    for (const auto& k : cases) {
        const int32_t p = StandingPlayer(100, 160);
        SetGlobal(gv::hijump, k.hijump);
        Put(p, iv::state, Get(p, iv::BALL));
        Put(p, iv::monster_drain, k.drain);
        Run(p, scr::setCollisionBounds, -6, -11, 6, 0);
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        EXPECT_TRUE(StateIs(p, iv::AIRBALL));
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), k.yVel) << k.hijump << " " << k.drain;
        EXPECT_EQ(Played("sfx_play", snd::sndBallBounce), 1u);
        FakeCalls().clear();
        for (CInstance* i : h.InstancesOf("oSolid")) bi::instance_destroy(Ctx(i->id));
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, TheWallCrawlSwitchesOnAndWaterCancelsIt) {
    SetGlobal(gv::spiderball, 1);
    const int32_t p = StandingPlayer(100, 160);
    Put(p, iv::state, Get(p, iv::BALL));
    Put(p, iv::statetime, 1);
    Run(p, scr::setCollisionBounds, -6, -11, 6, 0);
    Hold(p, iv::kAim, iv::kAimPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BALL)) << "not before its second step in the ball";
    Step();
    EXPECT_TRUE(StateIs(p, iv::SPIDERBALL));
    EXPECT_EQ(V(p, iv::sball), 1);
    EXPECT_EQ(Played("sfx_play", snd::sndSBallStart), 1u);
    EXPECT_EQ(Played("sfx_loop", snd::sndSBallLoop), 1u);
    Release(p, iv::kAim, iv::kAimPushedSteps);
    Put(p, iv::inwater, 1);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BALL));
    EXPECT_EQ(V(p, iv::sball), 1) << "the cancel leaves the cling switched on";
    EXPECT_EQ(Played("sfx_stop", snd::sndSBallLoop), 1u);
}

TEST_F(PlayerGame, DuckingBeforeATunnelRollsUpAndInTheOpenStandsIntoARun) {
    SetGlobal(gv::morphball, 1);
    SetGlobal(gv::opautomorph, 1);
    const int32_t p = StandingPlayer(100, 160);
    Solid(80, 130);  // covers (x - 7, y - 22), leaves (x - 7, y - 8) free
    Put(p, iv::state, Get(p, iv::DUCKING));
    Put(p, iv::statetime, 3);
    Hold(p, iv::kLeft, iv::kLeftPushedSteps, 3);
    Hold(p, iv::kDown, iv::kDownPushedSteps, 3);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BALL));
    EXPECT_EQ(V(p, iv::facing), V(p, iv::LEFT));
    EXPECT_EQ(Played("sfx_play", snd::sndMorph), 1u);

    const int32_t q = StandingPlayer(400, 160);
    Put(q, iv::state, Get(q, iv::DUCKING));
    Put(q, iv::statetime, 11);
    Hold(q, iv::kRight, iv::kRightPushedSteps, 10);
    Step();
    EXPECT_TRUE(StateIs(q, iv::DUCKING)) << "the key must be held more than 10 steps";
    Hold(q, iv::kRight, iv::kRightPushedSteps, 11);
    Step();
    EXPECT_TRUE(StateIs(q, iv::STANDING)) << "it runs without speed, so the same step stands it";
    Hold(q, iv::kRight, iv::kRightPushedSteps, 12);
    Step();
    EXPECT_TRUE(StateIs(q, iv::RUNNING));
}

TEST_F(PlayerGame, ClassicModeGrantsOneLateJumpAfterUnrolling) {
    for (const double classic : {1.0, 0.0}) {
        SetGlobal(gv::classicmode, classic);
        const int32_t p = NewPlayer(100, 100);
        Put(p, iv::state, Get(p, iv::JUMPING));
        Put(p, iv::vjump, 1);
        Put(p, iv::cmhurt, 5);
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), classic ? -7 + GRAVITY : GRAVITY) << classic;
        EXPECT_EQ(V(p, iv::cmhurt), classic ? 0 : 4) << classic;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, UpHeldFromTheStartOfASpinKeepsItSpinning) {
    const int32_t p = StandingPlayer(100, 400);
    Hold(p, iv::kRight, iv::kRightPushedSteps, 8);
    Hold(p, iv::kUp, iv::kUpPushedSteps, 8);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::vjump), 0);
    EXPECT_EQ(V(p, iv::lockspinjump), 1);
    Put(p, iv::kRight, 0);
    for (int step = 1; step <= 6; ++step) {
        Hold(p, iv::kJump, iv::kJumpPushedSteps, step);
        Step();
    }
    EXPECT_EQ(V(p, iv::vjump), 0) << "the lock keeps up from ending the spin";
    Release(p, iv::kUp, iv::kUpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::lockspinjump), 0);
    EXPECT_EQ(V(p, iv::aimdirection), 0);
    Hold(p, iv::kUp, iv::kUpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::vjump), 1) << "a fresh up after the fourth step turns the spin straight";
    EXPECT_EQ(V(p, iv::novjump), 9);
}

}  // namespace
