// The wall turret's cycle by difficulty, its fireball, and the effects of
// its hits, death and disabling.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

// Run directly by a test, as the runner runs it.
void qvl_Object_oPyrrak_Other_4(CInstance* self, CInstance* other);

namespace {

using namespace speciestest;

class Pyrrak : public SpeciesGame {
protected:
    int32_t Turret(double facing, double timer) {
        const int32_t p = h.Create("oPyrrak", vx + 160, vy + 120);
        Put(p, iv::facing, facing);
        Put(p, iv::timer, timer);
        return p;
    }
    // The steps, counted from creation, in which a new fireball appears.
    std::vector<int> ShotSteps(int steps) {
        std::set<int32_t> seen;
        std::vector<int> shots;
        for (int step = 1; step <= steps; ++step) {
            Steps(1);
            for (int32_t b : Living("oPyrrakProj"))
                if (seen.insert(b).second) shots.push_back(step);
        }
        return shots;
    }
};

// An alarm armed from a lower-numbered alarm is counted down in the same
// pass, so the fire comes one step before its delay is out, and so does the
// close; the reopening, armed from a higher alarm, takes its full wait.
TEST_F(Pyrrak, TheCycleFollowsTheDifficulty) {
    const struct {
        double difficulty;
        int open, fire, close, reopen;
        double speed;
    } cases[] = {{0, 90, 30, 30, 135, 3}, {1, 60, 20, 20, 90, 4}, {2, 60, 10, 10, 45, 5}};
    for (const auto& k : cases) {
        SetGlobal(gv::difficulty, k.difficulty);
        const int32_t p = Turret(1, 90);
        std::vector<int> opened;
        std::set<int32_t> seen;
        std::vector<int> shots;
        const int cycle = (k.fire - 1) + (k.close - 1) + k.reopen;
        for (int step = 1; step <= k.open + cycle + k.fire - 1; ++step) {
            const double before = Num(Get(p, iv::state));
            Steps(1);
            if (before == 1 && Num(Get(p, iv::state)) == 2) opened.push_back(step);
            for (int32_t b : Living("oPyrrakProj"))
                if (seen.insert(b).second) {
                    shots.push_back(step);
                    EXPECT_EQ(Num(Get(b, bv::hspeed)), k.speed);
                    EXPECT_EQ(Num(Get(b, iv::damage)), 3);
                }
        }
        EXPECT_EQ(opened, (std::vector<int>{k.open, k.open + cycle})) << k.difficulty;
        EXPECT_EQ(shots, (std::vector<int>{k.open + k.fire - 1, k.open + cycle + k.fire - 1})) << k.difficulty;
        bi::instance_destroy(Ctx(p));
        for (int32_t b : Living("oPyrrakProj")) bi::instance_destroy(Ctx(b));
        Steps(1);
        FakeCalls().clear();
    }
}

TEST_F(Pyrrak, TheFireballLeavesEightPixelsOutAndFourUpOrTwoUpFacingLeft) {
    const struct {
        double facing, dy, angle;
    } cases[] = {{1, -4, 0}, {-1, -2, 180}};
    for (const auto& k : cases) {
        const int32_t p = Turret(k.facing, 60);
        Steps(1);
        Ctx(p)[bv::alarm][1] = 1;
        Steps(1);
        const int32_t ball = Newest("oPyrrakProj");
        ASSERT_GE(ball, 0);
        EXPECT_EQ(Num(Get(ball, bv::xstart)), vx + 160 + 8 * k.facing);
        EXPECT_EQ(Num(Get(ball, bv::ystart)), vy + 120 + k.dy);
        EXPECT_EQ(Num(Get(ball, bv::image_angle)), k.angle);
        EXPECT_EQ(CallsOf("PlaySoundMono"), std::vector<std::string>{"PlaySoundMono(" + Sound(snd::sndFireball) + ")"});
        bi::instance_destroy(Ctx(p));
        bi::instance_destroy(Ctx(ball));
        Steps(1);
        FakeCalls().clear();
    }
}

// Firing tests only activity and freezing: a stunned turret fires, one out
// of view does not, and its cycle goes on all the same.
TEST_F(Pyrrak, AStunnedTurretFiresAnInactiveOneDoesNotButItsCycleGoesOn) {
    const int32_t stunned = Turret(1, 90);
    Steps(78);
    Put(stunned, iv::stun, 4);
    Steps(1);
    EXPECT_EQ(Count("oPyrrakProj"), 1u);
    bi::instance_destroy(Ctx(stunned));
    for (int32_t b : Living("oPyrrakProj")) bi::instance_destroy(Ctx(b));

    const int32_t away = h.Create("oPyrrak", vx + 600, vy + 120);
    Put(away, iv::timer, 90);
    std::vector<int> changes;
    double state = Num(Get(away, iv::state));
    for (int step = 1; step <= 190; ++step) {
        Steps(1);
        if (Num(Get(away, iv::state)) != state) changes.push_back(step);
        state = Num(Get(away, iv::state));
    }
    EXPECT_EQ(Count("oPyrrakProj"), 0u);
    EXPECT_EQ(changes, (std::vector<int>{60, 98, 188})) << "open, close and reopen as if it had fired";
}

TEST_F(Pyrrak, TheFrameOpensAndClosesByHalvesOnlyWhileFree) {
    const int32_t p = Turret(1, 90);
    Steps(59);
    std::vector<double> frames;
    for (int n = 0; n < 7; ++n) {
        Steps(1);
        frames.push_back(Num(Get(p, bv::image_index)));
    }
    EXPECT_EQ(frames, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3}));
}

TEST_F(Pyrrak, DeathLeavesAWreckFacingItsWayAndTwentyDebris) {
    const int32_t p = Turret(-1, 90);
    Hitter("oMissile", vx + 160, vy + 120, 20);
    Steps(2);
    EXPECT_FALSE(Alive(p));
    int32_t wreck = -4;
    for (int32_t s : Living("oFXAnimSpark"))
        if (Num(Get(s, bv::sprite_index)) == spr::sPyrrakDestr.id) wreck = s;
    ASSERT_GE(wreck, 0);
    EXPECT_EQ(Num(Get(wreck, bv::image_xscale)), -1);
    EXPECT_EQ(Num(Get(wreck, bv::image_speed)), 0);
    EXPECT_EQ(Num(Get(wreck, bv::depth)), 1);
    EXPECT_GE(Count("oDebris"), 20u);
}

TEST_F(Pyrrak, ABatteryPulseLeavesTheDisabledTurretOnTheWall) {
    Turret(1, 90);
    Hitter("oBatteryExpl", vx + 160, vy + 120, 0);
    Steps(1);
    ASSERT_EQ(Count("oEnemyDisabled"), 1u);
    const int32_t d = Newest("oEnemyDisabled");
    EXPECT_EQ(Num(Get(d, iv::falling)), 0);
    EXPECT_EQ(Num(Get(d, bv::sprite_index)), spr::sPyrrakDisabled.id);
}

TEST_F(Pyrrak, RoomStartOnlyTurnsTheSprite) {
    const int32_t p = Turret(-1, 90);
    Put(p, iv::inwater, 5);
    qvl_Object_oPyrrak_Other_4(h.Instance(p), h.Instance(p));
    EXPECT_EQ(Num(Get(p, bv::image_xscale)), -1);
    EXPECT_EQ(Num(Get(p, iv::inwater)), 5) << "the parent's water test does not run";
}

TEST_F(Pyrrak, TheFireballEndsInAnImpactOnLeavingTheRoomOrOnThePlayer) {
    const int32_t ball = h.Create("oPyrrakProj", vx + 100, vy + 100);
    Put(ball, bv::hspeed, -5);
    Put(ball, bv::x, -30);
    Steps(1);
    EXPECT_FALSE(Alive(ball));
    const int32_t impact = Newest("oFXAnimSpark");
    ASSERT_GE(impact, 0);
    EXPECT_EQ(Num(Get(impact, bv::sprite_index)), spr::sProjImpact1.id);
    EXPECT_EQ(Num(Get(impact, bv::depth)), -1);

    const int32_t hit = h.Create("oPyrrakProj", vx + 100, vy + 100);
    Steady(vx + 100, vy + 100);
    Steps(1);
    EXPECT_FALSE(Alive(hit));
    EXPECT_EQ(CallsOf("damage_player"), std::vector<std::string>{"damage_player(3,5,-3,0,0)"});
}

}  // namespace
