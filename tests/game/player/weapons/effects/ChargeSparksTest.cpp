// The charge glow and its particles: their colours, where the glow sits,
// how the particles gather and end, the glow's frames, and the pull a full
// charge has on the enemies' drops.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/effects/PlayerEffectsGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace playereffectstest;

class ChargeSparks : public PlayerEffectsGame {
protected:
    // A still player at (100, 160) charging, its cannon tip at (110, 140),
    // aiming right: the glow sits at (112, 140). No beam upgrades, as in a
    // new game.
    int32_t Charging(double charge) {
        for (const rt::GVar beam : {gv::wbeam, gv::pbeam, gv::ibeam, gv::sbeam}) SetGlobal(beam, 0);
        HoldStill();
        const int32_t p = Player(100, 160);
        Put(p, iv::chargebeam, charge);
        Put(p, iv::aspr2x, 10);
        Put(p, iv::aspr2y, -20);
        Put(p, iv::aimdirection, 0);
        return p;
    }
    void DestroyAll(const char* object) {
        for (int32_t id : Ids(object)) bi::instance_destroy(Ctx(id));
    }
};

// The flags are tested wave, plasma, ice: the one tested last wins; the
// Kirvex beam has no sprites of its own.
TEST_F(ChargeSparks, GlowAndParticlesTakeTheColourOfTheUpgradeTestedLast) {
    const int32_t p = Charging(0.5);
    const struct {
        double w, pl, i, s;
        const rt::Asset *charging, *full, *particle;
    } cases[] = {
        {0, 0, 0, 0, &spr::sChargeBeamSpark1, &spr::sChargeBeamSpark1B, &spr::sChargeBeamSpark2},
        {0, 0, 0, 1, &spr::sChargeBeamSpark1, &spr::sChargeBeamSpark1B, &spr::sChargeBeamSpark2},
        {1, 0, 0, 0, &spr::sChargeWBeamSpark1, &spr::sChargeWBeamSpark1B, &spr::sChargeWBeamSpark2},
        {0, 1, 0, 0, &spr::sChargePBeamSpark1, &spr::sChargePBeamSpark1B, &spr::sChargePBeamSpark2},
        {1, 1, 0, 0, &spr::sChargePBeamSpark1, &spr::sChargePBeamSpark1B, &spr::sChargePBeamSpark2},
        {1, 0, 1, 0, &spr::sChargeIBeamSpark1, &spr::sChargeIBeamSpark1B, &spr::sChargeIBeamSpark2},
        {1, 1, 1, 1, &spr::sChargeIBeamSpark1, &spr::sChargeIBeamSpark1B, &spr::sChargeIBeamSpark2},
        {0.5, 0, 0, 0, &spr::sChargeBeamSpark1, &spr::sChargeBeamSpark1B, &spr::sChargeBeamSpark2},
    };
    for (const auto& k : cases) {
        SetGlobal(gv::wbeam, k.w);
        SetGlobal(gv::pbeam, k.pl);
        SetGlobal(gv::ibeam, k.i);
        SetGlobal(gv::sbeam, k.s);
        Put(p, iv::chargebeam, 0.5);
        const int32_t glow = Make("oChargeBeamSpark1", 112, 140);
        EXPECT_EQ(V(glow, bv::sprite_index), Index(*k.charging)) << k.w << k.pl << k.i << k.s;
        EXPECT_EQ(V(glow, bv::image_speed), 0.5);
        const int32_t particle = Make("oChargeBeamSpark2", 132, 140);
        Step();
        EXPECT_EQ(V(particle, bv::sprite_index), Index(*k.particle)) << k.w << k.pl << k.i << k.s;
        Put(p, iv::chargebeam, 1);
        Step();
        EXPECT_EQ(V(glow, bv::sprite_index), Index(*k.full)) << k.w << k.pl << k.i << k.s;
        DestroyAll("oChargeBeamSpark1");
        DestroyAll("oChargeBeamSpark2");
    }
}

TEST_F(ChargeSparks, TheGlowSitsAheadOfTheCannonTipAlongTheAim) {
    const int32_t p = Charging(0.5);
    const int32_t glow = Make("oChargeBeamSpark1", 0, 0);
    const double ahead[8][2] = {{2, 0}, {-2, 0}, {3, -3}, {-3, -3}, {3, 3}, {-3, 3}, {0, -2}, {0, 2}};
    for (int aim = 0; aim < 8; ++aim) {
        Put(p, iv::aimdirection, aim);
        Step();
        EXPECT_EQ(V(glow, bv::x), 110 + ahead[aim][0]) << aim;
        EXPECT_EQ(V(glow, bv::y), 140 + ahead[aim][1]) << aim;
    }
    Put(p, iv::chargebeam, 0);
    Step();
    EXPECT_FALSE(Alive(glow)) << "a lost charge ends it";
}

// One new particle a step, and none while four live.
TEST_F(ChargeSparks, TheGlowScattersOneParticleAStepUpToFour) {
    Charging(0.5);
    Make("oChargeBeamSpark1", 112, 140);
    Step();
    const std::vector<int32_t> first = Ids("oChargeBeamSpark2");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LE(std::abs(V(first[0], bv::x) - 112), 30);
    EXPECT_LE(std::abs(V(first[0], bv::y) - 140), 30);
    DestroyAll("oChargeBeamSpark2");
    for (const double dx : {-25, 25})
        for (const double dy : {-25, 25}) Make("oChargeBeamSpark2", 112 + dx, 140 + dy);
    Step();
    EXPECT_EQ(Count("oChargeBeamSpark2"), 4u);
}

// It fades in over ten steps while it shrinks from 1.4 to 0.5, rides along
// with the glow's own movement and closes a tenth of the gap each step.
TEST_F(ChargeSparks, AParticleFadesInShrinksAndClosesInOnTheGlow) {
    const int32_t p = Charging(0.5);
    const int32_t glow = Make("oChargeBeamSpark1", 112, 140);
    Step();
    DestroyAll("oChargeBeamSpark2");
    const int32_t particle = Make("oChargeBeamSpark2", 132, 130);
    EXPECT_EQ(V(particle, bv::image_alpha), 0);
    EXPECT_EQ(V(particle, iv::scale), 1);
    Step();
    EXPECT_FLOAT_EQ(V(particle, bv::image_alpha), 0.1);
    EXPECT_FLOAT_EQ(V(particle, iv::scale), 1.4);
    EXPECT_NEAR(V(particle, bv::x), 130, 1e-4);
    EXPECT_NEAR(V(particle, bv::y), 131, 1e-4);
    Put(p, bv::x, 105);
    Step();
    ASSERT_EQ(V(glow, bv::x), 117);
    EXPECT_NEAR(V(particle, bv::x), 117 + 18 * 0.9, 1e-4);
    EXPECT_NEAR(V(particle, bv::y), 140 - 9 * 0.9, 1e-4);
    ASSERT_EQ(h.Step(8), 8);
    EXPECT_NEAR(V(particle, bv::image_alpha), 1, 1e-6);
    EXPECT_NEAR(V(particle, iv::scale), 0.5, 1e-6);
    gametest::DrawRecorder draws({"draw_sprite_ext", "draw_set_blend_mode"});
    Step();
    std::vector<gametest::DrawCall> mine;
    for (const gametest::DrawCall& call : draws.Calls())
        if (call.self == particle) mine.push_back(call);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(mine[1].args[1], "-1");
    EXPECT_NEAR(std::stod(mine[1].args[4]), 0.5, 1e-6);
    EXPECT_NEAR(std::stod(mine[1].args[5]), 0.5, 1e-6);
    EXPECT_EQ(mine[1].args[6], "0");
    EXPECT_EQ(mine[1].args[7], "-1");
    EXPECT_EQ(mine[2].args, std::vector<std::string>{"0"});
}

TEST_F(ChargeSparks, AParticleGoesAtTheGlowWithoutItOrInASpin) {
    const int32_t p = Charging(0.5);
    enum Change { NONE, AT_GLOW, SPIN, STRAIGHT_JUMP, NO_GLOW, CHARGE_LOST };
    const struct {
        Change change;
        bool stays;
    } cases[] = {{NONE, true}, {AT_GLOW, false}, {SPIN, false}, {STRAIGHT_JUMP, true}, {NO_GLOW, false},
                 {CHARGE_LOST, false}};
    for (const auto& k : cases) {
        Put(p, iv::state, Get(p, iv::STANDING));
        Put(p, iv::chargebeam, 0.5);
        const int32_t glow = Make("oChargeBeamSpark1", 112, 140);
        const int32_t particle = Make("oChargeBeamSpark2", k.change == AT_GLOW ? 112 : 132, 140);
        if (k.change == SPIN || k.change == STRAIGHT_JUMP) {
            Put(p, iv::state, Get(p, iv::JUMPING));
            Put(p, iv::vjump, k.change == SPIN ? 0 : 1);
        }
        if (k.change == NO_GLOW) bi::instance_destroy(Ctx(glow));
        if (k.change == CHARGE_LOST) Put(p, iv::chargebeam, 0);
        Step();
        EXPECT_EQ(Alive(particle), k.stays) << k.change;
        DestroyAll("oChargeBeamSpark1");
        DestroyAll("oChargeBeamSpark2");
    }
}

// The charging glow plays its 14 frames once (28 steps at half speed) and
// then cycles frames 12 and 13; the full glow loops over its two.
TEST_F(ChargeSparks, TheChargingGlowPlaysOnceThenCyclesItsLastTwoFrames) {
    const int32_t p = Charging(0.5);
    const int32_t glow = Make("oChargeBeamSpark1", 112, 140);
    ASSERT_EQ(h.Step(27), 27);
    EXPECT_EQ(V(glow, bv::image_index), 13.5);
    const double frames[] = {12, 12.5, 13, 13.5, 12};
    for (const double frame : frames) {
        Step();
        EXPECT_EQ(V(glow, bv::image_index), frame);
    }
    Put(p, iv::chargebeam, 1);
    Step();
    EXPECT_EQ(V(glow, bv::sprite_index), Index(spr::sChargeBeamSpark1B));
    for (int step = 0; step < 8; ++step) {
        EXPECT_LT(V(glow, bv::image_index), 2) << step;
        Step();
    }
    EXPECT_EQ(V(glow, bv::sprite_index), Index(spr::sChargeBeamSpark1B));
}

// The drops' boxes are 8 x 8 about their place; the full glow's is
// 26 x 26 about (112, 140); the point they are drawn to is (100, 140).
TEST_F(ChargeSparks, AFullChargePullsTheDropsNearTheGlowTowardThePlayer) {
    const int32_t p = Charging(1);
    Make("oChargeBeamSpark1", 112, 140);
    Step();
    DestroyAll("oChargeBeamSpark2");
    const struct {
        double x, y;
        double toX, toY;
    } cases[] = {
        {260, 140, 260, 140},         // 132 from the glow: out of reach
        {225, 140, 224, 140},         // 121 from the point: 1 a step
        {180, 140, 180 - 120.0 / 76, 140},
        {130, 140, 127, 140},         // 26 from the point: 3 a step
    };
    std::vector<int32_t> drops;
    for (const auto& k : cases) drops.push_back(Make("oHPickup", k.x, k.y));
    const int32_t diagonal = Make("oMPickup", 160, 100);
    const int32_t parasite = Make("oHXPickup", 160, 180);
    Put(parasite, bv::sprite_index, spr::sHPickup);
    const double box = [&] {
        DynValue x{}, y{};
        x.kind = y.kind = VALUE_REAL;
        x.real = 100;
        y.real = 140;
        return gametest::GameHarness::Real(
            gametest::GameHarness::CallBuiltin("distance_to_point", {x, y}, h.Instance(diagonal)));
    }();
    Step();
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_NEAR(V(drops[i], bv::x), cases[i].toX, 1e-4) << cases[i].x;
        EXPECT_NEAR(V(drops[i], bv::y), cases[i].toY, 1e-4) << cases[i].x;
    }
    // The direction is taken again after the move across.
    const double speed = 120 / box;
    const double across = std::atan2(-(140.0 - 100), 100.0 - 160);
    const double x = 160 + speed * std::cos(across);
    const double down = std::atan2(-(140.0 - 100), 100.0 - x);
    EXPECT_NEAR(V(diagonal, bv::x), x, 1e-3);
    EXPECT_NEAR(V(diagonal, bv::y), 100 - speed * std::sin(down), 1e-3);
    EXPECT_EQ(V(parasite, bv::x), 160) << "the parasite pickups are not drawn";
    EXPECT_EQ(V(parasite, bv::y), 180);

    Put(p, iv::chargebeam, 0.98);
    Step();
    EXPECT_NEAR(V(drops[3], bv::x), 127, 1e-4) << "only a full charge draws";
}

}  // namespace
