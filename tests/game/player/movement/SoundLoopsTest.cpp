// The looping sounds follow what the character does: each starts where its
// cause asks for it and stops in the step its cause ends.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/player/movement/StatesGame.h"

namespace {

using namespace playertest;

TEST_F(StatesGame, EachLoopStopsInTheStepItsCauseEnds) {
    const int32_t control = Controller(1);
    const struct {
        const rt::Asset* sound;
        rt::IVar cause;
        double value;
        bool plays;
    } cases[] = {
        {&snd::sndSBLoop, iv::dash, 0, false},           {&snd::sndSBLoop, iv::dash, 30, true},
        {&snd::sndSBStart, iv::dash, 0, false},          {&snd::sndSBChargeLoop, iv::charge, 0, false},
        {&snd::sndSBChargeLoop, iv::charge, 100, true},  {&snd::sndSBallLoop, iv::sball, 0, false},
        {&snd::sndLavaLoop, iv::burning, 0, false},      {&snd::sndPlantLoop, iv::plantdrainfx, 0, false},
        {&snd::sndDrainLoop, iv::queen_drainfx, 0, false}, {&snd::sndDrainLoop, iv::monster_drain, 2, true},
    };
    Put(control, iv::hpalarm, 0);
    for (const auto& k : cases) {
        const int32_t p = PlayerIn(iv::STANDING, 100, 160);
        Floor(52, 160, 8);
        Put(p, iv::xVel, 1);
        AlreadyPlaying(*k.sound);
        Put(p, k.cause, k.value);
        Run(p, scr::characterStepEvent);
        EXPECT_EQ(Sounding(*k.sound), k.plays) << Index(*k.sound) << " " << k.cause.slot << " " << k.value;
        StopSounds();
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheBeamChargeSoundsFollowItsLevel) {
    const struct {
        double charge;
        size_t played, looped;
        bool charging, full;
    } cases[] = {{0.02, 1, 0, true, true}, {0.5, 0, 0, true, true}, {0.98, 0, 1, false, true},
                 {1, 0, 0, true, true},    {0, 0, 0, false, false}};
    // The firing control would release or cancel the charge before the
    // sounds look at it; here the charge stays as the case puts it.
    rt::ScriptFake firing(scr::chStepFire, controllertest::Record<scr::chStepFire>);
    for (const auto& k : cases) {
        const int32_t p = PlayerIn(iv::STANDING, 100, 160);
        Floor(52, 160, 8);
        AlreadyPlaying(snd::sndCharge);
        AlreadyPlaying(snd::sndChargeLoop);
        FakeCalls().clear();
        Put(p, iv::chargebeam, k.charge);
        Run(p, scr::characterStepEvent);
        EXPECT_EQ(Played("sfx_play", snd::sndCharge), k.played) << k.charge;
        EXPECT_EQ(Played("LoopSoundMono", snd::sndChargeLoop), k.looped) << k.charge;
        EXPECT_EQ(Sounding(snd::sndCharge), k.charging) << k.charge;
        EXPECT_EQ(Sounding(snd::sndChargeLoop), k.full) << k.charge;
        StopSounds();
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheLowEnergyAlarmFollowsTheControllerAndItsOption) {
    const int32_t control = Controller(1);
    const int32_t p = PlayerIn(iv::STANDING, 100, 160);
    Floor(52, 160, 8);
    Put(control, iv::hpalarm, 1);
    Put(control, iv::mod_lowhealthwarning, 1);
    Step();
    Step();
    EXPECT_EQ(Played("LoopSoundMono", snd::sndLowEnergyAlertLoop), 1u) << "started once";
    Put(control, iv::mod_lowhealthwarning, 0);
    Step();
    EXPECT_FALSE(Sounding(snd::sndLowEnergyAlertLoop)) << "the option turned off stops it at once";
    EXPECT_TRUE(StateIs(p, iv::STANDING));
}

TEST_F(StatesGame, ASpinJumpLoopsItsSoundFromItsTenthStepUntilItEnds) {
    const int32_t p = PlayerIn(iv::JUMPING, 100, 100);
    Put(p, iv::vjump, 0);
    Put(p, iv::statetime, 9);
    Put(p, iv::spinjump_sound, snd::sndSpinJump);
    Step();
    EXPECT_FALSE(Sounding(snd::sndSpinJump)) << "a short hop stays silent";
    Step();
    EXPECT_TRUE(Sounding(snd::sndSpinJump));
    Put(p, iv::vjump, 1);
    Step();
    EXPECT_FALSE(Sounding(snd::sndSpinJump));
}

TEST_F(StatesGame, ASuperJumpStartingInTheLiquidReleasesTenBubbles) {
    const int32_t p = PlayerIn(iv::SUPERJUMP, 100, 200);
    SetGlobal(gv::waterlevel, 100);
    Put(p, iv::inwater, 1);
    Put(p, iv::fxtimer, 3);
    Run(p, scr::characterStepEvent);
    const std::vector<CInstance*> bubbles = h.InstancesOf("oLBubble");
    ASSERT_EQ(bubbles.size(), 10u);
    for (const CInstance* bubble : bubbles) {
        EXPECT_EQ(Num(Get(bubble->id, bv::direction)), 90) << "straight up";
        EXPECT_NEAR(Num(Get(bubble->id, bv::x)), 100, 8);
    }
}

TEST_F(StatesGame, UnderTheSurfaceASpinningAttackTrailsAndABrakeLeavesBubbles) {
    SetGlobal(gv::screwattack, 1);
    for (const bool braking : {false, true}) {
        const double x = 100 + 300 * braking;
        const int32_t p = PlayerIn(braking ? iv::BRAKING : iv::JUMPING, x, 200);
        if (braking) Floor(x - 48, 200, 6);
        SetGlobal(gv::waterlevel, 100);
        Put(p, iv::inwater, 1);
        Put(p, iv::vjump, 0);
        Put(p, iv::statetime, 20);
        Put(p, iv::fxtimer, 0);
        // Only the bubbles of this step count: the player's own steps before
        // it may have left others in the water.
        std::set<int32_t> earlier;
        for (const CInstance* bubble : h.InstancesOf("oLBubble")) earlier.insert(bubble->id);
        Run(p, scr::characterStepEvent);
        int marked = 0;
        std::vector<CInstance*> bubbles;
        for (CInstance* bubble : h.InstancesOf("oLBubble"))
            if (earlier.count(bubble->id) == 0) bubbles.push_back(bubble);
        ASSERT_FALSE(bubbles.empty());
        for (const CInstance* bubble : bubbles) {
            // A loose bubble, which the water may shed in any step, rises
            // from the head; it fades on its own clock.
            if (Num(Get(bubble->id, bv::y)) == V(p, bv::y) - 32) continue;
            const double alarm = Num(Get(bubble->id, bv::alarm, 0));
            ++marked;
            EXPECT_GE(alarm, 60);
            EXPECT_LE(alarm, braking ? 120 : 180);  // alarms round to whole steps
            EXPECT_EQ(Num(Get(bubble->id, bv::speed)), braking ? 0 : 0.5) << braking;
            if (braking) EXPECT_EQ(Num(Get(bubble->id, bv::y)), V(p, bv::y));
        }
        EXPECT_EQ(marked, 1) << braking;
        for (CInstance* bubble : h.InstancesOf("oLBubble")) bi::instance_destroy(Ctx(bubble->id));
        bi::instance_destroy(Ctx(p));
    }
}

}  // namespace
