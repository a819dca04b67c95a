// Hazard drains and the death hand-off, the liquid's surface, footsteps and
// loops, and the set pieces that hold the character.
#include <gtest/gtest.h>

#include "game/player/movement/StatesGame.h"

namespace {

using namespace playertest;

TEST_F(StatesGame, LavaBurnsBySuitAndItsLoopStopsWithTheBurning) {
    Controller(2);
    SetGlobal(gv::mod_lavaburnVS, 0.5);
    SetGlobal(gv::watertype, 1);
    SetGlobal(gv::currentsuit, 1);
    const int32_t p = PlayerIn(iv::STANDING, 100, 160);
    Floor(52, 160, 8);
    SetGlobal(gv::waterlevel, 100);
    Put(p, iv::inwater, 1);
    for (int step = 1; step <= 3; ++step) {
        Step();
        EXPECT_EQ(Num(Global(gv::playerhealth)), 99 - step) << step;
    }
    EXPECT_EQ(Played("sfx_loop", snd::sndLavaLoop), 1u);
    EXPECT_TRUE(Sounding(snd::sndLavaLoop));
    SetGlobal(gv::currentsuit, 2);
    Step();
    EXPECT_EQ(Num(Global(gv::playerhealth)), 96);
    EXPECT_EQ(V(p, iv::burning), 0);
    EXPECT_FALSE(Sounding(snd::sndLavaLoop)) << "stopped in the same step";
}

TEST_F(StatesGame, AContactDrainLastsAsManyStepsAsItWasSetTo) {
    const struct {
        bool drifter;
        double suit, perStep;
    } cases[] = {{false, 0, 1.5}, {false, 1, 0.5}, {false, 2, 0}, {true, 0, 0.8}, {true, 2, 0.4}};
    Controller(2);
    SetGlobal(gv::mod_plaintdrainPS, 0.75);
    SetGlobal(gv::mod_plaintdrainVS, 0.25);
    for (const auto& k : cases) {
        const int32_t drifter = k.drifter ? Place("oWistrel", 500, 500) : -1;
        SetGlobal(gv::currentsuit, k.suit);
        SetGlobal(gv::playerhealth, 50);
        const int32_t p = PlayerIn(iv::STANDING, 100, 160);
        Floor(52, 160, 8);
        Put(p, iv::plantdrain, 2);
        for (int step = 1; step <= 3; ++step) {
            Step();
            EXPECT_NEAR(Num(Global(gv::playerhealth)), 50 - k.perStep * std::min(step, 2), 1e-9)
                << k.drifter << k.suit << step;
        }
        EXPECT_EQ(V(p, iv::plantdrainfx), 0);
        EXPECT_FALSE(Sounding(snd::sndPlantLoop));
        EXPECT_EQ(Played("sfx_loop", snd::sndPlantLoop), 1u);
        FakeCalls().clear();
        bi::instance_destroy(Ctx(p));
        if (k.drifter) bi::instance_destroy(Ctx(drifter));
    }
}

TEST_F(StatesGame, EveryDrainThatLeavesNoEnergyHandsOverToTheDeath) {
    const int32_t control = Controller(1);
    SetGlobal(gv::mod_vorlaksdrainPS, 0.5);
    const struct {
        double health, monster, queen, extreme;
        int deaths;
        double left;
    } cases[] = {{0.1, 0, 1, 0, 1, 0}, {0.5, 1, 0, 0, 1, 0}, {0.4, 1, 1, 0, 2, -0.2}, {2.1, 1, 0, 1, 0, 0.1},
                 {0.7, 1, 1, 0, 0, 0.1}};
    for (const auto& k : cases) {
        Put(control, iv::mod_vorlaksextreme, k.extreme);
        SetGlobal(gv::playerhealth, k.health);
        const int32_t p = PlayerIn(iv::STANDING, 100, 160);
        Floor(52, 160, 8);
        Put(p, iv::monster_drain, k.monster);
        Put(p, iv::queen_drain, k.queen);
        Put(p, iv::xVel, 2);
        const int deaths = Deaths();
        Step();
        EXPECT_NEAR(Num(Global(gv::playerhealth)), k.left, 1e-9) << k.health;
        EXPECT_EQ(Deaths() - deaths, k.deaths) << k.health;
        EXPECT_EQ(Played("sfx_loop", snd::sndDrainLoop), size_t(k.monster + k.queen)) << "one loop for each drain";
        FakeCalls().clear();
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AVorlakDrainTakesMostOfTheSpeedAndTheBoost) {
    Controller(1);
    SetGlobal(gv::mod_vorlaksdrainPS, 0.5);
    const int32_t p = PlayerIn(iv::KNOCKBACK2, 100, 100);
    Put(p, iv::statetime, 5);
    Put(p, iv::monster_drain, 2);
    Put(p, iv::dash, 30);
    Put(p, iv::speedboost, 1);
    Put(p, iv::xVel, 5);
    Run(p, scr::characterStepEvent);
    EXPECT_EQ(V(p, iv::dash), 0);
    EXPECT_EQ(V(p, iv::speedboost), 0);
    EXPECT_DOUBLE_EQ(V(p, iv::xVel), 5 * 0.7 * 0.4) << "the drain's friction, then 40 % kept";
    EXPECT_EQ(V(p, iv::monster_drain), 1);
}

TEST_F(StatesGame, FallingInSplashesSlowsAndSheds8To11Bubbles) {
    const struct {
        double yVel, suit;
        bool splash;
        double after;
    } cases[] = {{4, 0, true, 2}, {4, 2, true, 4}, {0.8, 0, false, 0.8}};
    double x = 100;
    for (const auto& k : cases) {
        x += 200;
        SetGlobal(gv::currentsuit, k.suit);
        const int32_t p = PlayerIn(iv::IDLE, x, 100);
        Put(p, iv::yVel, k.yVel);
        Put(p, iv::fxtimer, 3);
        SetGlobal(gv::waterlevel, 100);
        const size_t bubbles = h.InstancesOf("oLBubble").size();
        const size_t splashes = h.InstancesOf("oSplash").size();
        Run(p, scr::characterStepEvent);
        EXPECT_EQ(V(p, iv::inwater), 1);
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), k.after) << k.yVel << " " << k.suit;
        EXPECT_EQ(CallsOf("SetSpinJumpSound").size(), 2u) << "the intake's and the crossing's";
        EXPECT_EQ(Played("sfx_play", snd::sndWaterSplash), k.splash ? 1u : 0u);
        EXPECT_EQ(h.InstancesOf("oSplash").size() - splashes, k.splash ? 1u : 0u);
        const size_t made = h.InstancesOf("oLBubble").size() - bubbles;
        if (k.splash) {
            EXPECT_GE(made, 8u);
            EXPECT_LE(made, 11u);
            const CInstance* splash = h.InstancesOf("oSplash").back();
            EXPECT_EQ(Num(Get(splash->id, iv::bubbles)), 1);
            EXPECT_EQ(Num(Get(splash->id, bv::x)), x);
            EXPECT_EQ(Num(Get(splash->id, bv::y)), 100);
        } else {
            EXPECT_EQ(made, 0u);
        }
        FakeCalls().clear();
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, AtTheSurfaceTheCharacterIsOutOfTheLiquid) {
    const int32_t p = PlayerIn(iv::STANDING, 100, 160);
    Floor(52, 160, 8);
    SetGlobal(gv::waterlevel, 160);
    Put(p, iv::inwater, 1);
    Step();
    EXPECT_EQ(V(p, iv::inwater), 0);
    EXPECT_EQ(Played("sfx_play", snd::sndWaterExit), 0u) << "a slow exit makes no splash";
    EXPECT_EQ(CallsOf("SetSpinJumpSound").size(), 2u) << "the intake's and the crossing's";
}

TEST_F(StatesGame, FootstepsComeFiveStepsApartOnDryGroundAndTenInWater) {
    for (const bool wet : {false, true}) {
        const double x = 100 + 2000 * wet;
        const int32_t p = StandingPlayer(x, 160);
        Floor(x + 80, 160, 60);
        Put(p, iv::state, Get(p, iv::RUNNING));
        SetGlobal(gv::waterlevel, wet ? 100 : 0);
        FakeCalls().clear();
        std::vector<int> steps;
        for (int step = 0; step < 40; ++step) {
            Hold(p, iv::kRight, iv::kRightPushedSteps, 10 + step);
            // The frame is the test's: the look's running speed would move it on.
            Put(p, bv::image_index, 4.5);
            Put(p, bv::image_speed, 0);
            const size_t before = CallsOf("PlayFootstep").size();
            Step();
            if (CallsOf("PlayFootstep").size() > before) steps.push_back(step);
        }
        ASSERT_GE(steps.size(), 3u) << wet;
        for (size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], wet ? 10 : 5) << wet;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(StatesGame, TheEscapeExplosionPutsTheCharacterDownAndItGetsUpAfterSixHundredSteps) {
    const int32_t p = PlayerIn(iv::A4EXPL, 300, 100);
    Floor(0, 192, 30);
    Put(p, iv::statetime, 180);
    Put(p, iv::facing, Get(p, iv::LEFT));
    Step();
    EXPECT_EQ(V(p, bv::x), 128);
    EXPECT_EQ(V(p, bv::y), 192);
    EXPECT_TRUE(V(p, iv::facing) == V(p, iv::RIGHT));
    for (int t = 181; t <= 186; ++t) Step();
    EXPECT_EQ(h.InstancesOf("oFXAnimSpark").size(), 1u) << "one puff in six steps";
    const CInstance* puff = h.InstancesOf("oFXAnimSpark").back();
    EXPECT_EQ(Num(Get(puff->id, bv::depth)), -10);
    // A pose of four frames, so the runner's animation keeps frame 3.6.
    Put(p, bv::sprite_index, spr::sMapMarker);
    Put(p, bv::image_speed, 0);
    Put(p, iv::statetime, 600);
    Put(p, bv::image_index, 3.6);
    Step();
    EXPECT_TRUE(StateIs(p, iv::A4EXPL)) << "600 is not above 600";
    EXPECT_EQ(V(p, bv::image_speed), 0);
    Put(p, bv::image_index, 3.6);
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(Played("mus_change", snd::musArea4B), 1u);
}

TEST_F(StatesGame, TheWaterJetLiftsTheBallAlongTheCeilingAndLetsItGo) {
    const int32_t p = PlayerIn(iv::WATERJET, 100, 200);
    Floor(0, 100, 20);
    Step();
    EXPECT_EQ(V(p, bv::sprite_index), Index(spr::sMorphBall));
    EXPECT_EQ(V(p, bv::image_index), 4);
    Put(p, iv::statetime, 120);
    Step();
    EXPECT_EQ(h.InstancesOf("oA2WaterSpawner").size(), 1u);
    EXPECT_EQ(Num(Get(int32_t(V(p, iv::w)), bv::sprite_index)), Index(spr::sWaterSplash));
    EXPECT_EQ(Played("sfx_play", snd::sndA2WJStart), 1u);
    EXPECT_TRUE(Sounding(snd::sndA2WJLoop));
    EXPECT_EQ(StepUntil([&] { return V(p, bv::y) == 116 + 13; }, 30), 9) << "lifted, as a ball, to the ceiling";
    Put(p, iv::statetime, 141);
    Step();
    EXPECT_EQ(V(p, iv::xVel), 8) << "under the ceiling after 140";
    Put(p, iv::statetime, 500);
    Step();
    EXPECT_TRUE(StateIs(p, iv::AIRBALL));
}

}  // namespace
