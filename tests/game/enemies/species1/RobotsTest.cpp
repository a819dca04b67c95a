// The hopping Crantel and the flying Sorrit: their timing, their parts and
// plates, the copies they leave, and the Sorrit's dying fall.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

// Run directly by a test, as the runner runs it.
void qvl_Object_oCrantel_Collision_440(CInstance* self, CInstance* other);

namespace {

using namespace speciestest;

class Robots : public SpeciesGame {
protected:
    // A Crantel standing on a floor of solids (its box ends 14 px below it).
    int32_t Crantel() {
        for (double x = vx + 48; x < vx + 176; x += 16) Solid(x, vy + 200);
        return h.Create("oCrantel", vx + 100, vy + 186);
    }
    std::vector<int32_t> DebrisOf(const rt::Asset& sprite) {
        std::vector<int32_t> out;
        for (int32_t d : Living("oDebris"))
            if (Num(Get(d, bv::sprite_index)) == sprite.id) out.push_back(d);
        return out;
    }
    std::vector<int32_t> Blasts() {
        std::vector<int32_t> out;
        for (int32_t s : Living("oFXAnimSpark"))
            if (Num(Get(s, bv::sprite_index)) == spr::sExpl1.id) out.push_back(s);
        return out;
    }
};

TEST_F(Robots, ACrantelHopsEvery60StepsFromStep61) {
    Crantel();
    Steady(vx + 140, vy + 186);
    std::vector<int> hops;
    for (int step = 1; step <= 181; ++step) {
        const size_t before = CallsOf("sfx_play").size();
        Steps(1);
        if (CallsOf("sfx_play").size() > before) hops.push_back(step);
    }
    EXPECT_EQ(hops, (std::vector<int>{61, 121, 181}));
    EXPECT_EQ(CallsOf("sfx_play").front(), "sfx_play(" + Sound(snd::sndCrantelJump) + ")");
}

// The hop by the player's height: lower by more than 20 a low hop, higher a
// high one, exactly 20 none (it lands again in the same step).
TEST_F(Robots, ACrantelsHopFollowsThePlayersHeightAndSide) {
    const struct {
        double dx, dy, yVel, xVel, claws;
    } cases[] = {{40, 21, -2.75, 2, 34}, {-40, 19, -4.75, -2, 34}, {40, 20, 0, 0, -30}};
    for (const auto& k : cases) {
        const int32_t c = Crantel();
        const int32_t p = Steady(vx + 100 + k.dx, vy + 186 + k.dy);
        Steps(61);
        EXPECT_DOUBLE_EQ(Num(Get(c, iv::yVel)), k.yVel) << k.dy;
        EXPECT_EQ(Num(Get(c, iv::xVel)), k.xVel) << k.dy;
        EXPECT_EQ(Num(Get(c, iv::clawangle)), k.claws) << k.dy;
        bi::instance_destroy(Ctx(c));
        bi::instance_destroy(Ctx(p));
        player = -4;
        for (int32_t s : Living("oSolid1")) bi::instance_destroy(Ctx(s));
        Steps(1);
    }
}

TEST_F(Robots, ACrantelsClawsCloseTwoAStepAndOpenToMinus30OnLanding) {
    const int32_t c = Crantel();
    Steady(vx + 140, vy + 180);
    Steps(61);
    std::vector<double> claws;
    double landed = 1;
    for (int n = 0; n < 40 && landed != -30; ++n) {
        claws.push_back(Num(Get(c, iv::clawangle)));
        Steps(1);
        landed = Num(Get(c, iv::clawangle));
    }
    ASSERT_GE(claws.size(), 3u);
    EXPECT_EQ(claws[0], 34);
    EXPECT_EQ(claws[1], 32);
    EXPECT_EQ(landed, -30);
    EXPECT_EQ(Num(Get(c, iv::xVel)), 0);
}

TEST_F(Robots, AMissilePushesACrantelOnlyInTheAirAndOnlyAlongItsFlight) {
    const struct {
        double yVel, direction, push;
    } cases[] = {{0, 45, 0}, {-2, 45, 1.8}, {-2, 225, -1.8}, {-2, 90, 0}, {-2, 30, 0}};
    for (const auto& k : cases) {
        const int32_t c = h.Create("oCrantel", vx + 100, vy + 100);
        Put(c, iv::yVel, k.yVel);
        Put(c, iv::xVel, 0);
        const int32_t m = Hitter("oMissile", vx + 100, vy + 100, 1);
        Put(m, bv::direction, k.direction);
        Put(m, bv::speed, 0);
        qvl_Object_oCrantel_Collision_440(h.Instance(c), h.Instance(m));
        EXPECT_DOUBLE_EQ(Num(Get(c, iv::xVel)), k.push) << k.yVel << " " << k.direction;
        bi::instance_destroy(Ctx(c));
        bi::instance_destroy(Ctx(m));
        Steps(1);
    }
}

TEST_F(Robots, AFrozenCrantelKeepsItsClawsAtTheirAngles) {
    Steady(vx + 160, vy + 100);
    const int32_t c = h.Create("oCrantel", vx + 100, vy + 100);
    Put(c, iv::clawangle, 32);  // closes to 30 in the step
    Put(c, iv::myhealth, 41);
    Beam(vx + 100, vy + 100, 2, 0, 1);
    Steps(1);
    ASSERT_EQ(Count("oEnemyFrozen"), 1u);
    const int32_t f = Newest("oEnemyFrozen");
    EXPECT_EQ(Num(Get(f, bv::sprite_index)), spr::sCrantelFangFrozen.id);
    EXPECT_EQ(Num(Get(f, iv::spr0yoff)), 8);
    EXPECT_EQ(Num(Get(f, iv::spr1)), spr::sCrantelFrozen.id);
    EXPECT_EQ(Num(Get(f, iv::spr2xoff)), 9);
    EXPECT_EQ(Num(Get(f, iv::spr2xs)), -1);
    EXPECT_EQ(Num(Get(f, iv::spr2a)), 330);
    EXPECT_EQ(Num(Get(f, iv::spr3xoff)), -9);
    EXPECT_EQ(Num(Get(f, iv::spr3a)), 30);
}

TEST_F(Robots, ABatteryPulseLeavesALowerBodyAndTwoMirroredClaws24PixelsApart) {
    Steady(vx + 160, vy + 100);
    h.Create("oCrantel", vx + 100, vy + 100);
    Hitter("oBatteryExpl", vx + 100, vy + 100, 0);
    Steps(1);
    const int32_t d = Newest("oEnemyDisabled");
    ASSERT_GE(d, 0);
    EXPECT_EQ(Num(Get(d, iv::collisionBoundsOffsetBottomY)), 4);
    const std::vector<int32_t> claws = DebrisOf(spr::sCrantelClawDisabled);
    ASSERT_EQ(claws.size(), 2u);
    EXPECT_EQ(Num(Get(claws[1], bv::xstart)) - Num(Get(claws[0], bv::xstart)), 24);
    EXPECT_EQ(Num(Get(claws[1], bv::image_xscale)), -1);
    EXPECT_EQ(Num(Get(claws[0], bv::depth)), -4);
}

TEST_F(Robots, AHitFrom65To35ThrowsBothPlatesInOneStep) {
    Steady(vx + 100, vy + 80);
    const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
    Put(s, iv::myhealth, 65);
    Put(s, iv::prevhealth, 65);
    Hitter("oMissile", vx + 100, vy + 100, 30);
    Steps(1);
    EXPECT_EQ(Num(Get(s, iv::myhealth)), 35);
    EXPECT_EQ(DebrisOf(spr::sSorritArmor1).size(), 1u);
    EXPECT_EQ(DebrisOf(spr::sSorritArmor2).size(), 1u);
    const std::vector<int32_t> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(Num(Get(blasts[0], bv::ystart)), Y(s) - 8);
    EXPECT_EQ(Num(Get(blasts[1], bv::xstart)), X(s) + 8);
    EXPECT_GE(Count("oDebris"), 18u);
    EXPECT_LE(Count("oDebris"), 19u) << "eight pieces and a plate each, and maybe one for the hit";
}

// Beaten, it hops, falls under 0.1 and bursts on ground, after 240 steps or
// 240 px below the view's top.
TEST_F(Robots, ABeatenSorritFallsAndBurstsOnGroundInTimeOrBelowTheView) {
    Steady(vx + 100, vy + 80);
    const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
    Put(s, iv::myhealth, 5);
    Put(s, iv::prevhealth, 5);
    Put(s, iv::xVel, 3);
    Beam(vx + 100, vy + 100, 10, 0, 0);
    Steps(1);
    ASSERT_EQ(Num(Get(s, iv::state)), 100);
    EXPECT_EQ(Num(Get(s, iv::yVel)), -2);
    EXPECT_EQ(Num(Get(s, bv::alarm, 3)), 1) << "the sparks begin";
    Steps(1);
    EXPECT_DOUBLE_EQ(Num(Get(s, iv::yVel)), -1.9) << "the hop and one step of gravity";
    EXPECT_EQ(Num(Get(s, iv::canbehit)), 0);
    EXPECT_EQ(Num(Get(s, bv::alarm, 0)), 0);
    const struct {
        const char* why;
        double y, statetime;
        bool floor;
    } cases[] = {{"time", 100, 240, false}, {"view", 241, 0, false}, {"ground", 100, 0, true}};
    for (const auto& k : cases) {
        const int32_t d = h.Create("oSorrit", vx + 200, vy + 100);
        Put(d, iv::state, 100);
        Ctx(d)[bv::alarm][0] = 0;  // held, as the dying state holds it
        Put(d, iv::statetime, k.statetime);
        Put(d, bv::y, vy + k.y);
        if (k.floor) Solid(vx + 190, vy + 114);
        const size_t debris = Count("oDebris");
        Steps(1);
        EXPECT_FALSE(Alive(d)) << k.why;
        EXPECT_GE(Count("oDebris"), debris + 20) << k.why;
    }
}

TEST_F(Robots, ASorritLungesEvery50StepsAndTurnsOverFourSteps) {
    const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
    Steady(vx + 40, vy + 100);
    Steps(1);
    EXPECT_EQ(Num(Get(s, iv::turning)), 4) << "set to 5 by the lunge, one counted off";
    EXPECT_EQ(Num(Get(s, iv::facing)), 1);
    Steps(2);
    EXPECT_EQ(Num(Get(s, iv::facing)), 1);
    Steps(1);
    EXPECT_EQ(Num(Get(s, iv::facing)), -1) << "reversed in the fourth step";
    EXPECT_EQ(Num(Get(s, bv::alarm, 0)), 47);
}

TEST_F(Robots, LavaBurnsASorritAPointAStep) {
    SetGlobal(gv::watertype, 1);
    SetGlobal(gv::waterlevel, 50);
    Steady(vx + 100, vy + 120);
    const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
    Steps(3);
    EXPECT_EQ(Num(Get(s, iv::myhealth)), 97) << "in from the first step";
    EXPECT_EQ(Num(Get(s, iv::flashing)), 1) << "set again after the parent's countdown";
    SetGlobal(gv::watertype, 0);
}

TEST_F(Robots, ABatteryPulseThrowsOffThePlatesASorritStillWears) {
    const struct {
        double health;
        size_t first, second;
    } cases[] = {{60, 0, 1}, {70, 1, 1}, {40, 0, 0}};
    Steady(vx + 100, vy + 60);
    for (const auto& k : cases) {
        const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
        Put(s, iv::myhealth, k.health);
        const int32_t pulse = Hitter("oBatteryExpl", vx + 100, vy + 100, 0);
        Steps(1);
        EXPECT_FALSE(Alive(s)) << k.health;
        EXPECT_EQ(DebrisOf(spr::sSorritArmor1).size(), k.first) << k.health;
        EXPECT_EQ(DebrisOf(spr::sSorritArmor2).size(), k.second) << k.health;
        bi::instance_destroy(Ctx(pulse));
        for (int32_t d : Living("oDebris")) bi::instance_destroy(Ctx(d));
        for (int32_t d : Living("oEnemyDisabled")) bi::instance_destroy(Ctx(d));
        Steps(1);
    }
}

TEST_F(Robots, AnIceHitFrom45To35FreezesASorritAndItsSecondPlateFliesOnce) {
    Steady(vx + 100, vy + 60);
    const int32_t s = h.Create("oSorrit", vx + 100, vy + 100);
    Put(s, iv::myhealth, 45);
    Put(s, iv::prevhealth, 45);
    Beam(vx + 100, vy + 100, 10, 0, 1);
    Steps(1);
    EXPECT_FALSE(Alive(s));
    ASSERT_EQ(Count("oEnemyFrozen"), 1u);
    EXPECT_EQ(Num(Get(Newest("oEnemyFrozen"), bv::sprite_index)), spr::sSorritFrozen.id);
    EXPECT_EQ(DebrisOf(spr::sSorritArmor2).size(), 1u);
}

}  // namespace
