// Standing, running, the idle pose, crouching, braking and the velocity
// step's bounds, on the exact speeds of the step.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

TEST_F(PlayerGame, TheIdlePoseStandsOnceADirectionIsChosenAndLetGo) {
    const int32_t p = NewPlayer(100, 160);
    Floor(80, 160, 3);
    Put(p, iv::kRight, 1);
    Step();
    EXPECT_TRUE(StateIs(p, iv::IDLE)) << "the start's wait ignores the keys";
    EXPECT_EQ(V(p, iv::facing), 0);
    EXPECT_EQ(V(p, iv::canbehit), 0);
    Put(p, iv::juststarted, 0);
    Step();
    EXPECT_TRUE(StateIs(p, iv::IDLE));
    EXPECT_EQ(V(p, iv::facing), V(p, iv::RIGHT));
    EXPECT_EQ(V(p, iv::canbehit), 1);
    Put(p, iv::kRight, 0);
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, iv::canrun), 1);
    EXPECT_EQ(V(p, iv::statetime), 1);
    const double played = Num(Global(gv::gametime));
    EXPECT_EQ(played, 1) << "play time runs from the first step out of the idle pose";
}

TEST_F(PlayerGame, ARunAcceleratesToItsSteadySpeed) {
    const int32_t p = StandingPlayer(100, 160);
    Floor(180, 160, 12);
    Hold(p, iv::kRight, iv::kRightPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::RUNNING));
    EXPECT_EQ(V(p, iv::statetime), 1) << "the switch set it to 0";
    double expected = 6.7 * 0.3;
    EXPECT_EQ(V(p, iv::xVel), expected);
    EXPECT_EQ(V(p, iv::xVel), 2.01);
    for (int step = 1; step <= 30; ++step) {
        Hold(p, iv::kRight, iv::kRightPushedSteps, step);
        Step();
        expected = (expected + (step <= 5 ? 6.7 / 8 : 6.7)) * 0.3;
        ASSERT_DOUBLE_EQ(V(p, iv::xVel), expected) << step;
    }
    EXPECT_NEAR(V(p, iv::xVel), 6.7 * 0.3 / 0.7, 1e-9);
    Release(p, iv::kRight, iv::kRightPushedSteps);
    for (const double left : {2.871 * 0.3, 2.871 * 0.09, 0.0}) {
        Step();
        EXPECT_NEAR(V(p, iv::xVel), left, 1e-3);
        EXPECT_TRUE(StateIs(p, iv::RUNNING));
    }
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING)) << "a run without speed stands";
}

// The velocity step's bounds on a ball in the air, whose friction keeps all
// speed while a mover pushes it.
TEST_F(PlayerGame, AccelerationIsBoundedAndCrawlingSpeedsSnapToRest) {
    const struct {
        double xVel, xAcc, after;
    } cases[] = {{0.099, 0, 0}, {-0.099, 0, 0}, {0.1, 0, 0.1}, {0, 12, 9}, {0, -12, -9}, {14, 9, 15}};
    for (const auto& k : cases) {
        const int32_t p = NewPlayer(100, 100);
        Put(p, iv::state, Get(p, iv::AIRBALL));
        Put(p, iv::cmmorph, 1);
        // A mover that only lifts keeps the push (and so the friction) on.
        SetGlobal(gv::moverobj, 1);
        const int32_t mover = Place("oMoverUp", 92, 90, &spr::sSolid);
        Put(p, iv::xVel, k.xVel);
        Put(p, iv::xAcc, k.xAcc);
        Step();
        EXPECT_EQ(V(p, iv::xVel), k.after) << k.xVel << " + " << k.xAcc;
        EXPECT_EQ(V(p, iv::xAcc), 0);
        bi::instance_destroy(Ctx(p));
        bi::instance_destroy(Ctx(mover));
    }
}

TEST_F(PlayerGame, DownCrouchesAndUpStandsWithTheUpwardAimHeldOff) {
    const int32_t p = StandingPlayer(100, 160);
    Hold(p, iv::kDown, iv::kDownPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::DUCKING));
    EXPECT_EQ(Played("sfx_play", snd::sndCrouch), 1u);
    EXPECT_EQ(V(p, bv::mask_index), Index(spr::sMask3));
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetTopY), -27) << "a crouch keeps the tall box";
    Release(p, iv::kDown, iv::kDownPushedSteps);
    Hold(p, iv::kUp, iv::kUpPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, iv::noaimup), 4);
    Hold(p, iv::kUp, iv::kUpPushedSteps, 1);
    Step();
    EXPECT_NE(V(p, iv::aimdirection), 6) << "the held press does not aim up at once";
}

TEST_F(PlayerGame, ABrakeHeldDownStoresTheSuperJumpCharge) {
    const int32_t p = StandingPlayer(100, 160);
    Put(p, iv::state, Get(p, iv::BRAKING));
    Put(p, iv::statetime, 3);
    Hold(p, iv::kDown, iv::kDownPushedSteps, 4);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BRAKING)) << "only after the third step of the brake";
    Step();
    EXPECT_TRUE(StateIs(p, iv::DUCKING));
    EXPECT_EQ(V(p, iv::charge), 239);
    EXPECT_EQ(Played("sfx_loop", snd::sndSBChargeLoop), 1u);
    const std::vector<CInstance*> flashes = h.InstancesOf("oFXAnimSpark");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(V(flashes[0]->id, bv::sprite_index), Index(spr::sSBChargeFX));
    EXPECT_EQ(V(flashes[0]->id, bv::depth), -150);
}

TEST_F(PlayerGame, TheRollButtonRollsUpAndUnrollsWhereThereIsRoom) {
    const int32_t p = StandingPlayer(100, 160);
    SetGlobal(gv::morphball, 1);
    Hold(p, iv::kMorph, iv::kMorphPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BALL));
    EXPECT_EQ(Played("sfx_play", snd::sndMorph), 1u);
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetTopY), -11);
    EXPECT_EQ(V(p, bv::mask_index), Index(spr::sMask4));
    Release(p, iv::kMorph, iv::kMorphPushedSteps);
    Put(p, iv::morphing, 0);
    for (int i = 0; i < 8; ++i) Step();
    Hold(p, iv::kMorph, iv::kMorphPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::BALL)) << "ten steps refuse the change back";
    Step();
    EXPECT_TRUE(StateIs(p, iv::DUCKING));
    EXPECT_EQ(Played("sfx_play", snd::sndUnMorph), 1u);
    EXPECT_EQ(V(p, iv::aimdirection), 0);
}

}  // namespace
