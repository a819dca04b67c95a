// The speed boost's build-up, the super jump's wind-up, flight and impact.
#include <gtest/gtest.h>

#include "game/player/movement/StatesGame.h"

namespace {

using namespace playertest;

TEST_F(StatesGame, ALongCleanRunWindsUpAndSwitchesTheBoostOn) {
    SetGlobal(gv::speedbooster, 1);
    const int32_t p = StandingPlayer(100, 160);
    Floor(180, 160, 300);
    int windUp = -1;
    for (int step = 0; step < 200 && windUp < 0; ++step) {
        const bool ready = V(p, iv::speedboost_steps) > 75;
        EXPECT_EQ(V(p, iv::dash), 0) << step;
        Hold(p, iv::kRight, iv::kRightPushedSteps, step);
        Step();
        if (ready) windUp = step;
    }
    ASSERT_GE(windUp, 0);
    EXPECT_EQ(V(p, iv::dash), 2) << "1, and one running step counted";
    for (int step = 1; step <= 29; ++step) {
        EXPECT_EQ(V(p, iv::speedboost), 0) << step;
        Hold(p, iv::kRight, iv::kRightPushedSteps, windUp + step);
        Put(p, iv::charge, 50);
        Step();
    }
    EXPECT_EQ(V(p, iv::speedboost), 1);
    EXPECT_EQ(V(p, iv::charge), 0);
    EXPECT_EQ(Played("sfx_play", snd::sndSBStart), 1u);
    EXPECT_EQ(Num(Get(p, bv::alarm, 2)), 30);
    Hold(p, iv::kRight, iv::kRightPushedSteps, windUp + 30);
    Step();
    EXPECT_EQ(Played("sfx_play", snd::sndSBStart), 1u) << "a boost already on is not started again";
}

TEST_F(StatesGame, ARunSpoiledByWalkingTurningOrSlowingWaterStartsNoWindUp) {
    SetGlobal(gv::speedbooster, 1);
    const struct {
        rt::IVar spoiler;
        double suit;
        bool winds;
    } cases[] = {{iv::walking, 0, false}, {iv::turning, 0, false}, {iv::inwater, 0, false},
                 {iv::waterfall, 0, false}, {iv::inwater, 2, true},  {iv::speedmultiplier, 0, true}};
    for (const auto& k : cases) {
        const int32_t p = StandingPlayer(100, 160);
        SetGlobal(gv::currentsuit, k.suit);
        Put(p, iv::state, Get(p, iv::RUNNING));
        Put(p, iv::xVel, 3);
        Hold(p, iv::kRight, iv::kRightPushedSteps, 90);
        Put(p, iv::speedboost_steps, 76);
        Put(p, k.spoiler, 1);
        Step();
        EXPECT_EQ(V(p, iv::dash) > 0, k.winds) << k.spoiler.slot << " " << k.suit;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheWindUpRisesEightPixelsOrEighteenWhenJumpIsHeldAtSix) {
    for (const bool held : {false, true}) {
        const int32_t p = StandingPlayer(100 + 300 * held, 160);
        Put(p, iv::charge, 100);
        Hold(p, iv::kJump, iv::kJumpPushedSteps);
        Step();
        ASSERT_TRUE(StateIs(p, iv::SJSTART));
        EXPECT_EQ(V(p, iv::charge), 0);
        EXPECT_EQ(Played("sfx_play", snd::sndSJStart), 1u + held);
        for (int t = 1; t <= 17; ++t) {
            Put(p, iv::kJump, held && t == 6 ? 1 : 0);
            Put(p, iv::kJumpPushedSteps, t);
            Step();
            if (t == 6) EXPECT_EQ(V(p, bv::y), 152) << held;
            if (t == 16) EXPECT_EQ(V(p, bv::y), held ? 142 : 152);
        }
        Step();
        EXPECT_TRUE(StateIs(p, iv::SUPERJUMP)) << held;
        EXPECT_EQ(Played("sfx_loop", snd::sndSJLoop), 1u + held);
        EXPECT_EQ(V(p, iv::yVel), 0) << "the flight's first step sets no speed";
        Step();
        EXPECT_EQ(V(p, iv::sjdir), 0);
        EXPECT_EQ(V(p, iv::yVel), -8);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheDirectionPressedLastDuringTheWindUpIsLaunched) {
    const struct {
        double right, left, up, aim, facingRight, sjdir;
    } cases[] = {
        {1, 0, 0, 0, 1, 1}, {1, 0, 1, 0, 1, 3}, {0, 0, 0, 1, 1, 3}, {0, 1, 0, 0, 1, 2},
        {0, 1, 0, 1, 0, 4}, {0, 0, 0, 1, 0, 4}, {1, 1, 0, 0, 1, 2}, {0, 0, 1, 0, 1, 0},
    };
    for (const auto& k : cases) {
        const int32_t p = PlayerIn(iv::SJSTART, 100, 100);
        Put(p, iv::statetime, 1);
        Put(p, iv::sjdir, 4);
        Put(p, iv::facing, Get(p, k.facingRight ? iv::RIGHT : iv::LEFT));
        for (const auto& [key, value] : {std::pair{iv::kRight, k.right}, {iv::kLeft, k.left}, {iv::kUp, k.up},
                                         {iv::kAim, k.aim}})
            Put(p, key, value);
        Step();
        EXPECT_EQ(V(p, iv::sjdir), k.sjdir) << k.right << k.left << k.up << k.aim << k.facingRight;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AFlightIntoACeilingShakesTheScreenAndDropsIntoAJump) {
    const int32_t p = PlayerIn(iv::SUPERJUMP, 100, 160);
    Floor(48, 160, 8);
    Floor(48, 96, 8);
    Put(p, iv::statetime, 1);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    const int flown = StepUntil([&] { return StateIs(p, iv::SJEND); }, 10);
    ASSERT_GT(flown, 0);
    EXPECT_EQ(V(p, bv::y), 112 + 27);
    EXPECT_EQ(h.InstancesOf("oQuake").size(), 1u);
    const int32_t quake = int32_t(Num(Get(p, iv::quake)));
    EXPECT_EQ(V(quake, iv::delay), 0);
    EXPECT_EQ(V(quake, iv::duration), 20);
    EXPECT_EQ(V(quake, iv::intensity), 2);
    EXPECT_EQ(Played("sfx_stop", snd::sndSJLoop), 1u);
    EXPECT_EQ(Played("sfx_play", snd::sndSMissileExpl), 1u);
    Hold(p, iv::kLeft, iv::kLeftPushedSteps, 10);
    for (int t = 1; t < 40; ++t) {
        Step();
        EXPECT_EQ(V(p, iv::xVel), 0);
        EXPECT_EQ(V(p, iv::yVel), 0);
    }
    EXPECT_EQ(Num(Get(p, iv::quake)), quake) << "one impact";
    EXPECT_EQ(Played("sfx_play", snd::sndSMissileExpl), 1u) << "one impact";
    Step();
    EXPECT_TRUE(StateIs(p, iv::JUMPING));
    EXPECT_EQ(V(p, iv::statetime), 21) << "20, one step old";
    EXPECT_EQ(V(p, iv::vjump), 1);
    EXPECT_TRUE(V(p, iv::facing) == V(p, iv::LEFT)) << "left held turns it";
    EXPECT_EQ(V(p, iv::aimdirection), 1);
}

TEST_F(StatesGame, TheImpactsPosesFollowTheSuitAndTheFacing) {
    const struct {
        double suit, statetime;
        bool right;
        const rt::Asset* pose;
    } cases[] = {{0, 10, true, &spr::sJumpRight},      {1, 10, true, &spr::sVJumpRight},
                 {2, 10, false, &spr::sGJumpLeft},     {0, 28, false, &spr::sSJumpStartL},
                 {1, 28, true, &spr::sVSJumpStart},    {3, 10, true, &spr::sMapPlayer}};
    for (const auto& k : cases) {
        SetGlobal(gv::currentsuit, k.suit);
        const int32_t p = PlayerIn(iv::SJEND, 100, 100);
        Put(p, iv::statetime, k.statetime);
        Put(p, iv::facing, Get(p, k.right ? iv::RIGHT : iv::LEFT));
        Step();
        EXPECT_EQ(V(p, bv::sprite_index), Index(*k.pose)) << k.suit << " " << k.statetime << k.right;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, ABallImpactOnTheWallCrawlDropsAtOnce) {
    for (const double sball : {0.0, 1.0}) {
        const int32_t p = PlayerIn(iv::SUPERJUMP, 100, 160);
        Floor(48, 96, 8);
        Put(p, iv::sjball, 1);
        Put(p, iv::sball, sball);
        Put(p, bv::y, 112 + 13);
        Run(p, scr::setCollisionBounds, -6, -13, 6, 0);
        Step();
        EXPECT_EQ(h.InstancesOf("oQuake").size(), 1u + sball);
        EXPECT_EQ(StateIs(p, iv::AIRBALL), sball == 1) << sball;
        EXPECT_EQ(V(p, iv::sjball), sball == 1 ? 0 : 1);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AFlightMeetingASlopeRunsOutWithTheBoostOrBrakes) {
    for (const bool held : {true, false}) {
        const double x = 100 + 300 * held;
        const int32_t p = PlayerIn(iv::SUPERJUMP, x, 160);
        Floor(x - 48, 160, 4);
        Place("oSlope1Normal", x + 4, 144);
        Put(p, iv::statetime, 3);
        Put(p, iv::sjdir, 1);
        Put(p, iv::facing, Get(p, iv::RIGHT));
        Put(p, iv::xVel, 9);
        Put(p, iv::kRight, held ? 1 : 0);
        Step();
        if (!held) {
            EXPECT_TRUE(StateIs(p, iv::BRAKING));
            EXPECT_EQ(V(p, iv::dash), 0);
            EXPECT_EQ(Played("sfx_play", snd::sndBrake), 1u);
            continue;
        }
        EXPECT_TRUE(StateIs(p, iv::RUNNING));
        EXPECT_DOUBLE_EQ(V(p, iv::xVel), 7.4);
        EXPECT_EQ(V(p, iv::dash), 30) << "29, and the running step counted";
        EXPECT_EQ(V(p, iv::shinespark), 3) << "4, one step old";
        EXPECT_EQ(Played("sfx_play", snd::sndSBStart), 0u);
        Step();
        EXPECT_EQ(V(p, iv::speedboost), 1);
        EXPECT_EQ(Played("sfx_play", snd::sndSBStart), 1u);
        bi::instance_destroy(Ctx(p));
    }
}

// A box that misses the slope the run-out test found would nudge the
// character left for ever.
TEST_F(StatesGame, TheLeftNudgeOntoASlopeIsBounded) {
    const int32_t p = PlayerIn(iv::SUPERJUMP, 200, 160);
    Place("oSlope1Normal", 180, 156);
    Run(p, scr::setCollisionBounds, -6, -27, 6, -8);
    Put(p, iv::statetime, 3);
    Put(p, iv::sjdir, 2);
    Put(p, iv::facing, Get(p, iv::LEFT));
    Step();
    EXPECT_FALSE(StateIs(p, iv::SUPERJUMP)) << "braked, then fell";
    EXPECT_LE(V(p, bv::x), 200 - 16);
}

}  // namespace
