// The lava walker's cycle, its shots, what hurts it, and its own drawing.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class Vantok : public SpeciesGame {};

TEST_F(Vantok, WalksFiresAndCoolsAShotEveryThirdFiringStep) {
    const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
    std::vector<std::pair<int, double>> changes;
    std::set<int32_t> seen;
    std::vector<int> shots;
    double state = 1;
    for (int step = 1; step <= 331; ++step) {
        Steps(1);
        if (Num(Get(v, iv::state)) != state) changes.emplace_back(step, Num(Get(v, iv::state)));
        state = Num(Get(v, iv::state));
        for (int32_t s : Living("oVantokLava"))
            if (seen.insert(s).second) {
                shots.push_back(step);
                EXPECT_EQ(Num(Get(s, bv::xstart)), X(v) + 9);
                EXPECT_EQ(Num(Get(s, bv::ystart)), Y(v) + 20);
                EXPECT_EQ(Num(Get(s, bv::vspeed)), 4);
                EXPECT_EQ(Num(Get(s, iv::damage)), 18);
                EXPECT_EQ(Num(Get(s, iv::hpush)), 8);
            }
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, double>>{{120, 2}, {300, 3}, {330, 1}}));
    ASSERT_EQ(shots.size(), 60u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 3);
    EXPECT_GE(shots.front(), 120);
    EXPECT_LT(shots.back(), 300);
}

TEST_F(Vantok, WalksAPixelAStepAndTurnsOnlyAtAWallAhead) {
    const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
    Solid(vx + 116, vy + 48);  // its left edge 16 px ahead
    Steps(1);
    EXPECT_EQ(Num(Get(v, iv::facing)), -1);
    EXPECT_EQ(X(v), vx + 99);
    const int32_t w = h.Create("oVantok", vx + 200, vy + 60);
    Solid(vx + 168, vy + 48);  // behind it, 16 px to the left of its right edge
    Put(w, bv::x, vx + 200);
    Steps(1);
    EXPECT_EQ(Num(Get(w, iv::facing)), 1);
}

TEST_F(Vantok, OnlyPowerBombsAndTheSpinAttackHurtItAndIceNeverFreezesIt) {
    const struct {
        const char* weapon;
        double ibeam;
        bool hurts;
    } cases[] = {{"oBeam", 0, false}, {"oMissile", 0, false}, {"oMissileExpl", 0, false},
                 {"oBombExpl", 0, false}, {"oPBombExpl", 0, true}, {"oBeam", 1, false}};
    for (const auto& k : cases) {
        const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
        const int32_t w = Hitter(k.weapon, vx + 100, vy + 60, 10);
        Put(w, iv::ibeam, k.ibeam);
        Put(w, iv::dohit, 1);
        Put(w, iv::pbeam, 0);
        Steps(1);
        EXPECT_EQ(Num(Get(v, iv::myhealth)) < 200, k.hurts) << k.weapon;
        EXPECT_EQ(Count("oEnemyFrozen"), 0u) << k.weapon;
        bi::instance_destroy(Ctx(v));
        if (Alive(w)) bi::instance_destroy(Ctx(w));
        Steps(1);
    }
    const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
    const int32_t spinner = Steady(vx + 100, vy + 60);
    Put(spinner, iv::chargebeam, 1);
    Put(spinner, iv::state, 15);
    Put(spinner, iv::vjump, 0);
    Steps(1);
    EXPECT_EQ(Num(Get(v, iv::myhealth)), 200) << "the charged spin jump does nothing";
}

TEST_F(Vantok, DiesWithTwentyDebrisAndItsRobotSounds) {
    const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
    Put(v, iv::myhealth, 5);
    Hitter("oPBombExpl", vx + 100, vy + 60, 10);
    Steps(2);
    EXPECT_FALSE(Alive(v));
    EXPECT_GE(Count("oDebris"), 20u);
    EXPECT_EQ(CallsOf("PlaySoundMono").front(), "PlaySoundMono(" + Sound(snd::sndRobotHit4) + ")");
}

TEST_F(Vantok, TheLavaShotEndsInASplashWhereverItEnds) {
    const int32_t shot = h.Create("oVantokLava", vx + 100, vy + 60);
    Solid(vx + 92, vy + 70);
    for (int n = 0; n < 3 && Alive(shot); ++n) Steps(1);
    EXPECT_FALSE(Alive(shot));
    const int32_t splash = Newest("oFXAnimSpark");
    ASSERT_GE(splash, 0);
    EXPECT_EQ(Num(Get(splash, bv::sprite_index)), spr::sVantokLava2.id);
}

// The cannon is drawn faded in while it fires and not at all while the body
// flashes.
TEST_F(Vantok, DrawsTheCannonOnlyWhileNotFlashing) {
    const int32_t v = h.Create("oVantok", vx + 100, vy + 60);
    Put(v, iv::calpha, 0.5);
    Steps(1);
    Put(v, iv::flashing, 3);
    Steps(1);
    EXPECT_EQ(Num(Get(v, iv::myspr)), spr::sVantok.id);
    EXPECT_EQ(Num(Get(v, bv::image_xscale)), 1) << "never mirrored";
}

}  // namespace
