// Take-off, the held and high jumps, the spin, wall jumps and their bounded
// wall search, running off a ledge, the air ball's bounce and landings.
#include <gtest/gtest.h>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

constexpr double GRAVITY = 0.4 * 0.8;

TEST_F(PlayerGame, AStraightJumpRisesWhileHeldAndIsCutWhenLetGo) {
    for (const bool held : {true, false}) {
        const int32_t p = StandingPlayer(100 + 200 * held, 160);
        FakeCalls().clear();
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        EXPECT_TRUE(StateIs(p, iv::JUMPING));
        EXPECT_EQ(V(p, iv::vjump), 1);
        EXPECT_EQ(V(p, iv::yVel), -6.5);
        EXPECT_EQ(Played("sfx_play", snd::sndJump), 1u);
        EXPECT_EQ(h.InstancesOf("oJTrail").size(), 1u);
        if (held) {
            Hold(p, iv::kJump, iv::kJumpPushedSteps, 1);
        } else {
            Release(p, iv::kJump, iv::kJumpPushedSteps);
        }
        Step();
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), held ? -6.5 + GRAVITY : GRAVITY) << held;
        for (CInstance* trail : h.InstancesOf("oJTrail")) bi::instance_destroy(Ctx(trail->id));
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, TheHighJumpHoldsItsClimbForTwelveSteps) {
    SetGlobal(gv::hijump, 1);
    const int32_t p = StandingPlayer(100, 400);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::yVel), -13) << "the impulse and the hold in the take-off step";
    for (int step = 1; step <= 12; ++step) {
        Hold(p, iv::kJump, iv::kJumpPushedSteps, step);
        Step();
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), step <= 11 ? -6.5 + GRAVITY : -6.5 + 2 * GRAVITY) << step;
    }
}

TEST_F(PlayerGame, AJumpWithADirectionSpinsForward) {
    const int32_t p = StandingPlayer(100, 160);
    Floor(180, 160, 4);
    Hold(p, iv::kRight, iv::kRightPushedSteps, 6);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::vjump), 0);
    EXPECT_EQ(CallsOf("LoopSoundMono").size(), 1u);
    EXPECT_EQ(Played("sfx_play", snd::sndJump), 0u);
    for (int step = 1; step <= 3; ++step) {
        Hold(p, iv::kRight, iv::kRightPushedSteps, 6 + step);
        Hold(p, iv::kJump, iv::kJumpPushedSteps, step);
        Step();
        EXPECT_DOUBLE_EQ(V(p, iv::xVel), 2.3) << step;
    }
}

TEST_F(PlayerGame, RunningOffALedgeCarriesTheSpeedIntoAFall) {
    const int32_t p = StandingPlayer(100, 160);
    Put(p, bv::x, 200);
    Put(p, iv::state, Get(p, iv::RUNNING));
    Put(p, iv::xVel, 2);
    Step();
    EXPECT_TRUE(StateIs(p, iv::JUMPING));
    EXPECT_EQ(V(p, iv::vjump), 1);
    EXPECT_EQ(V(p, bv::y), 161);
    EXPECT_DOUBLE_EQ(V(p, iv::xVel), (1 + 2 / 1.2) * 0.85);
}

TEST_F(PlayerGame, ALongBallFallBouncesOnceThenLands) {
    const int32_t p = NewPlayer(100, 160);
    Floor(80, 160, 3);
    Run(p, scr::setCollisionBounds, -6, -13, 6, 0);
    Put(p, iv::state, Get(p, iv::AIRBALL));
    Put(p, iv::ballfall, 32);
    Step();
    EXPECT_TRUE(StateIs(p, iv::AIRBALL));
    EXPECT_EQ(V(p, iv::ballbounce), 7);
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), -1.7 + 0.3);
    EXPECT_EQ(Played("sfx_play", snd::sndBallBounce), 1u);
    EXPECT_EQ(h.InstancesOf("oFXAnimSpark").size(), 2u) << "two puffs of dust";
    for (int i = 0; i < 20 && !StateIs(p, iv::BALL); ++i) Step();
    EXPECT_TRUE(StateIs(p, iv::BALL)) << "the second landing is an ordinary one";
    EXPECT_EQ(Played("sfx_play", snd::sndBallBounce), 1u);
    EXPECT_EQ(Played("sfx_play", snd::sndCrouch), 1u);
}

TEST_F(PlayerGame, AWallJumpTurnsAwayAndHoldsTheCharacterAgainstTheWall) {
    const int32_t p = NewPlayer(100, 100);
    Wall(112, 48, 4);
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::statetime, 5);
    Put(p, iv::vjump, 1);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    Put(p, bv::x, 104);
    Hold(p, iv::kLeft, iv::kLeftPushedSteps, 2);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::walljumping), 1);
    EXPECT_EQ(V(p, iv::facing), V(p, iv::LEFT));
    EXPECT_EQ(V(p, iv::aimdirection), 1);
    EXPECT_EQ(V(p, iv::justwalljumped), 9);
    EXPECT_EQ(Played("sfx_play", snd::sndWallJump), 1u);
    EXPECT_EQ(Played("sfx_stop", snd::sndSpinJump), 1u);
    EXPECT_EQ(V(p, bv::x), 106) << "flush: the box's last column 111 touches the wall at 112";
    EXPECT_EQ(V(p, iv::xVel), 0);
    EXPECT_EQ(V(p, iv::yVel), 0);
    EXPECT_EQ(h.InstancesOf("oFXAnimSpark").size(), 2u);
}

// A wall held against that goes (a broken block, a moving solid) is looked
// for no further than 16 pixels, and the step ends.
TEST_F(PlayerGame, AVanishedWallIsNotSoughtForever) {
    const int32_t p = NewPlayer(200, 100);
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::walljumping, 1);
    Put(p, iv::justwalljumped, 5);
    Put(p, iv::facing, Get(p, iv::LEFT));
    Step();
    EXPECT_EQ(V(p, bv::x), 216);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    Step();
    EXPECT_EQ(V(p, bv::x), 200);
}

}  // namespace
