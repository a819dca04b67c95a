// Firing through the player's own step: the controller's Fire flag copied by
// the intake, the pose and cannon tip chosen by the look, then the firing
// control, the motion pass and the countdowns of the same step.
#include <gtest/gtest.h>

#include "game/player/weapons/fire/FireGame.h"

namespace {

using namespace firetest;

class FireStep : public FireGame {
protected:
    // A player standing still on a floor, facing and aiming right.
    int32_t Standing() {
        const int32_t p = Shooter();
        Step();
        return p;
    }
    // One step with Fire held since `held` steps (1: pressed in this step).
    void HoldStep(int held) {
        Control(iv::kFire, 1);
        Control(iv::kFirePushedSteps, held - 1);
        Step();
    }
    void ReleaseStep(int held) {
        Control(iv::kFire, 0);
        Control(iv::kFirePushedSteps, held);
        Step();
    }
    // The cannon tip after the step, where this step's shots left from.
    double TipX(int32_t p) { return V(p, bv::x) + V(p, iv::aspr2x); }
    double TipY(int32_t p) { return V(p, bv::y) + V(p, iv::aspr2y); }
    std::string Sprite(int32_t id) { return NameOf(Get(id, bv::sprite_index)); }
};

// Standing, charge beam owned, no upgrades, Fire held from step 1.
TEST_F(FireStep, APressShotThenAFullChargeReleasedInStepSixtySeven) {
    SetGlobal(gv::cbeam, 1);
    const int32_t p = Standing();
    HoldStep(1);
    ASSERT_EQ(Count("oMflash"), 1u);
    std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(Sprite(beams[0]), "sBeam");
    EXPECT_FLOAT_EQ(V(beams[0], bv::speed), 6.4);
    EXPECT_EQ(V(beams[0], iv::damage), 5);
    EXPECT_EQ(V(p, iv::nofire), 4) << "5 from the shot, less this step's countdown";
    EXPECT_FLOAT_EQ(V(beams[0], bv::x) - 6.4, TipX(p) - 4);
    EXPECT_EQ(Played("PlaySoundMono", snd::sndFireBeam), 1u);
    Clear("oBeam");
    for (int held = 2; held <= 16; ++held) HoldStep(held);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
    HoldStep(17);
    EXPECT_NEAR(V(p, iv::chargebeam), 0.02, 1e-12);
    EXPECT_EQ(Count("oChargeBeamSpark1"), 1u);
    for (int held = 18; held <= 65; ++held) HoldStep(held);
    EXPECT_LT(V(p, iv::chargebeam), 1);
    HoldStep(66);
    EXPECT_NEAR(V(p, iv::chargebeam), 1, 1e-10);
    EXPECT_EQ(Count("oBeam"), 0u) << "one shot per press";
    ReleaseStep(66);
    beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(Sprite(beams[0]), "sBeam2");
    EXPECT_FLOAT_EQ(V(beams[0], bv::speed), 12);
    EXPECT_EQ(V(beams[0], iv::damage), 15);
    EXPECT_FLOAT_EQ(V(beams[0], bv::x) - 12, TipX(p)) << "4 pixels ahead of an uncharged shot";
    EXPECT_EQ(Played("PlaySoundMono", snd::sndFireBeamC), 1u);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
    EXPECT_EQ(V(p, iv::damage), 15);
}

TEST_F(FireStep, AChargeReleasedAfterFortyStepsIsAnOrdinaryShot) {
    SetGlobal(gv::cbeam, 1);
    const int32_t p = Standing();
    for (int held = 1; held <= 40; ++held) HoldStep(held);
    EXPECT_GT(V(p, iv::chargebeam), 0);
    Clear("oBeam");
    ReleaseStep(40);
    const std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(Sprite(beams[0]), "sBeam");
    EXPECT_FLOAT_EQ(V(beams[0], bv::speed), 6.4);
    EXPECT_EQ(V(beams[0], iv::damage), 5);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
}

TEST_F(FireStep, TheKirvexBeamAloneFiresThreeProjectilesToTheRight) {
    Upgrades(0, 0, 0, 1);
    const int32_t p = Standing();
    HoldStep(1);
    const std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(V(beams[n], iv::beamid), double(n));
        EXPECT_EQ(V(beams[n], iv::damage), 4);
        EXPECT_EQ(V(beams[n], iv::maindir), 0);
    }
    EXPECT_EQ(V(p, iv::nofire), 6) << "7 from the shot, less this step's countdown";
    EXPECT_EQ(V(p, iv::damage), 22.5);
}

TEST_F(FireStep, AllFourUpgradesMakeTheDamageOfThePlayer) {
    Upgrades(1, 1, 1, 1);
    const int32_t p = Standing();
    EXPECT_EQ(V(p, iv::damage), 75.9375);
}

// Rolled up with the bomb: nothing in the press's first step, the bomb in
// its second, above the player.
TEST_F(FireStep, ABombLeavesInTheSecondStepOfAPressInBallForm) {
    SetGlobal(gv::morphball, 1);
    SetGlobal(gv::bomb, 1);
    const int32_t p = Standing();
    Put(p, iv::state, Get(p, iv::BALL));
    Step();
    HoldStep(1);
    EXPECT_EQ(Count("oBomb"), 0u);
    HoldStep(2);
    const std::vector<int32_t> bombs = All("oBomb");
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(V(bombs[0], bv::x), V(p, bv::x));
    EXPECT_EQ(V(bombs[0], bv::y), V(p, bv::y) - 5);
    EXPECT_EQ(Played("sfx_play", snd::sndBombSet), 1u);
}

TEST_F(FireStep, TheLastPowerBombInTheToggleStyleDeselectsIt) {
    SetGlobal(gv::morphball, 1);
    SetGlobal(gv::opmslstyle, 1);
    SetGlobal(gv::maxmissiles, 5);
    SetGlobal(gv::maxpbombs, 1);
    SetGlobal(gv::pbombs, 1);
    const int32_t p = Standing();
    Put(p, iv::state, Get(p, iv::BALL));
    SetGlobal(gv::currentweapon, 3);
    Step();
    HoldStep(1);
    HoldStep(2);
    const std::vector<int32_t> laid = All("oPBomb");
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(V(laid[0], bv::x), V(p, bv::x));
    EXPECT_EQ(V(laid[0], bv::y), V(p, bv::y) - 5);
    EXPECT_EQ(Num(Global(gv::pbombs)), 0);
    EXPECT_EQ(Num(Global(gv::currentweapon)), 0);
}

// A full charge still held when the player rolls up bursts in that step.
TEST_F(FireStep, AFullChargeThatReachesTheBallFormBecomesAChargeBomb) {
    SetGlobal(gv::cbeam, 1);
    SetGlobal(gv::bomb, 1);
    SetGlobal(gv::morphball, 1);
    const int32_t p = Standing();
    for (int held = 1; held <= 66; ++held) HoldStep(held);
    Put(p, iv::state, Get(p, iv::BALL));
    HoldStep(67);
    const std::vector<int32_t> bursts = All("oChargeBomb");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(V(bursts[0], bv::x), V(p, bv::x));
    EXPECT_EQ(V(bursts[0], bv::y), V(p, bv::y) - 5);
    EXPECT_EQ(V(p, iv::chargebeam), 0);
}

}  // namespace
