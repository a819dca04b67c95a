// Firing through the player's own step: the controller's Fire flag copied by
// the intake, the pose and cannon tip chosen by the look, then the firing
// control, the motion pass and the countdowns of the same step.
#include <gtest/gtest.h>

#include <cmath>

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

TEST_F(FireStep, TheKirvexBeamAloneFiresThreeProjectilesToTheRightThatClose) {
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

    // The beams were made in the player's step; their own steps follow,
    // closing the side beams onto the aim.
    Control(iv::kFire, 0);
    const double upper[] = {20, 20, 20, 15, 10, 5, 0};
    for (int step = 0; step < 7; ++step) {
        Step();
        EXPECT_NEAR(V(beams[1], bv::direction), upper[step], 1e-4) << "step " << step + 1;
        EXPECT_EQ(V(beams[2], iv::maindir), 359.5) << "step " << step + 1;
    }
}

TEST_F(FireStep, AllFourUpgradesMakeTheDamageOfThePlayer) {
    Upgrades(1, 1, 1, 1);
    const int32_t p = Standing();
    EXPECT_EQ(V(p, iv::damage), 75.9375);
}

// Rolled up with the bomb: nothing in the press's first step, the bomb in
// its second, above the player; 32 steps later its blast breaks one block
// and uncovers another.
TEST_F(FireStep, ABombLeavesInTheSecondStepOfAPressInBallFormAndGoesOff) {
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

    const int32_t breaks = Place("oBlockBomb", V(p, bv::x) + 8, V(p, bv::y) - 16);
    const int32_t uncovers = Place("oBlockPBomb", V(p, bv::x) - 24, V(p, bv::y) - 16);
    Control(iv::kFire, 0);
    for (int step = 1; step < 32; ++step) Step();
    EXPECT_EQ(Count("oBombExpl"), 0u);
    Step();
    const std::vector<int32_t> blasts = All("oBombExpl");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(V(blasts[0], iv::damage), 6);
    EXPECT_EQ(Count("oFadeLight32"), 1u);
    EXPECT_EQ(Played("PlaySoundMono", snd::sndBombExpl), 1u);
    Step();
    EXPECT_EQ(h.Instance(breaks), nullptr);
    ASSERT_NE(h.Instance(uncovers), nullptr);
    EXPECT_TRUE(rt::set(Get(uncovers, bv::visible)));
    for (int step = 0; step < 14; ++step) Step();
    EXPECT_EQ(Count("oBombExpl"), 0u) << "gone with its 14 frames";
    EXPECT_NE(h.Instance(uncovers), nullptr) << "a power-bomb block stays";
}

// The power bomb blasts 60 steps after it is laid, in four quarters.
TEST_F(FireStep, TheLastPowerBombInTheToggleStyleDeselectsItAndBlasts) {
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

    Control(iv::kFire, 0);
    for (int step = 1; step < 60; ++step) Step();
    EXPECT_EQ(Count("oPBombExpl"), 0u);
    Step();
    const std::vector<int32_t> quarters = All("oPBombExpl");
    ASSERT_EQ(quarters.size(), 4u);
    for (size_t q = 0; q < quarters.size(); ++q) EXPECT_EQ(V(quarters[q], bv::image_angle), 90.0 * double(q));
    EXPECT_EQ(Count("oScreenFlash"), 4u);
    EXPECT_EQ(Played("sfx_play", snd::sndPBombExpl), 1u);
}

// A full charge still held when the player rolls up becomes a charge bomb
// in that step; letting Fire go bursts it into the upward fan.
TEST_F(FireStep, AFullChargeThatReachesTheBallFormBecomesAChargeBombAndBursts) {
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

    ReleaseStep(67);
    EXPECT_EQ(Count("oChargeBomb"), 0u);
    const std::vector<int32_t> bombs = All("oBomb2");
    ASSERT_EQ(bombs.size(), 5u);
    const double directions[] = {90, 70, 30, 110, 150}, alarms[] = {90, 80, 70, 80, 70};
    // Thrown in the step's own pass, they have already fallen once: the
    // throw shows in the horizontal speed, which the fall leaves alone.
    for (size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_NEAR(V(bombs[i], bv::hspeed), 1.09 * std::cos(directions[i] * M_PI / 180), 1e-5) << i;
        EXPECT_EQ(Alarm(bombs[i], 0), alarms[i]) << i;
    }
}

}  // namespace
