// The enemy parent under the player's weapons: the hit, its flash and stun,
// deflection, the rate of lasting explosions, kills counted once, freezing
// into an ice block, and the battery pulse.
#include <gtest/gtest.h>

#include "game/enemies/common/EnemyGame.h"

namespace {

using namespace enemytest;

class EnemyHits : public EnemyGame {};

TEST_F(EnemyHits, ABeamHitTakesHalfUpInHardDifficultyStunsFlashesAndEnds) {
    SetGlobal(gv::difficulty, 2);
    const int32_t e = Enemy(100, 100);
    Put(e, iv::fxtimer, 3);
    const int32_t beam = Beam(100, 100, 5, 0, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 7);
    EXPECT_EQ(Num(Get(e, iv::stun)), 4);
    EXPECT_EQ(Num(Get(e, iv::flashing)), 5);
    EXPECT_EQ(Num(Get(e, iv::fxtimer)), 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"PlaySoundMono(" + Sound(snd::sndRobotExpl) + ")"});
    EXPECT_FALSE(Alive(beam)) << "an ordinary shot ends on the enemy";

    const int32_t plasma = Beam(100, 100, 1, 1, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 6) << "damage 1 takes 1 in hard difficulty";
    EXPECT_TRUE(Alive(plasma)) << "a plasma shot flies on";
}

TEST_F(EnemyHits, ShotsThatCannotHurtAreDeflectedOrPassThrough) {
    const struct {
        double hitbeam, canbehit, pbeam;
        bool shotEnds;
    } cases[] = {{0, 1, 0, true}, {0, 1, 1, false}, {1, 0, 0, false}};
    for (const auto& k : cases) {
        const int32_t e = Enemy(100, 100);
        Put(e, iv::hitbeam, k.hitbeam);
        Put(e, iv::canbehit, k.canbehit);
        const int32_t beam = Beam(100, 100, 5, k.pbeam, 0);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(e, iv::myhealth)), 10) << k.hitbeam << k.canbehit;
        EXPECT_EQ(Alive(beam), !k.shotEnds) << k.hitbeam << k.canbehit << k.pbeam;
        bi::instance_destroy(Ctx(e));
        if (Alive(beam)) bi::instance_destroy(Ctx(beam));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(EnemyHits, ALastingBombBlastHitsOnceEachStunInSteps1_5And9) {
    const int32_t e = Enemy(100, 100, 100);
    Hitter("oBombExpl", 100, 100, 1);
    std::vector<int> hits;
    for (int step = 1; step <= 12; ++step) {
        const double before = Num(Get(e, iv::myhealth));
        ASSERT_EQ(h.Step(1), 1) << h.GameConsole() << h.Exited() << ::testing::PrintToString(h.MessageBoxes());
        if (Num(Get(e, iv::myhealth)) < before) hits.push_back(step);
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 5, 9}));
}

// A hit kill and the death sequence count one kill between them.
TEST_F(EnemyHits, AKillingHitSetsTheDyingStateAndTheDeathCountsNoSecondKill) {
    const int32_t e = Enemy(100, 100, 3);
    const int32_t missile = Hitter("oMissile", 100, 100, 20);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::state)), 100);
    EXPECT_EQ(Num(Get(e, iv::statetime)), 0);
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    bi::instance_destroy(Ctx(missile));
    Hitter("oMissileExpl", 100, 100, 5);
    ASSERT_EQ(h.Step(5), 5);
    EXPECT_EQ(Num(Global(gv::kills)), 1) << "a second killing hit counts nothing";
    Run(e, scr::enemy_death);
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    EXPECT_FALSE(Alive(e));
}

TEST_F(EnemyHits, WithoutHitsABombStillGoesOffAndTheDashStillKills) {
    const int32_t e = Enemy(100, 100);
    Put(e, iv::canbehit, 0);
    Put(e, iv::deathsound, snd::sndEDeath2);
    Hitter("oMissileExpl", 100, 100, 5);
    Hitter("oBomb2", 100, 100, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 10);
    Hitter("oSpeedBoost", 100, 100, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    EXPECT_EQ(Count("oFXAnimSpark"), 17u);
    EXPECT_EQ(Calls().back(), "PlaySoundMono(" + Sound(snd::sndEDeath3) + ")");
}

TEST_F(EnemyHits, TheSpinAttackKillsOnlyWhereItsFlagIsSet) {
    for (double flag : {0.0, 1.0}) {
        const int32_t e = Enemy(100, 100);
        Put(e, iv::hitscrewattack, flag);
        Put(e, iv::canbehit, 0);
        const int32_t box = Hitter("oScrewAttack", 100, 100, 0);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Alive(e), flag == 0) << flag;
        if (Alive(e)) bi::instance_destroy(Ctx(e));
        bi::instance_destroy(Ctx(box));
        ASSERT_EQ(h.Step(1), 1) << h.GameConsole();
    }
}

TEST_F(EnemyHits, AnIceHitBelowTheThresholdFreezesIntoABlockThatTakesTheEnemysPlace) {
    const int32_t e = Enemy(100, 100, 10);
    Put(e, iv::freezehp, 8);
    Put(e, iv::facing, -1);
    Put(e, iv::frozenspr, spr::sBramwickEyes);
    Put(e, iv::timer, 17);
    Run(e, scr::makeActive);
    Run(e, scr::setCollisionBounds, -6, -10, 6, 0);
    Put(e, iv::xVel, 1.5);
    Put(e, iv::yVel, -2);
    Beam(100, 100, 3, 0, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    ASSERT_EQ(Count("oEnemyFrozen"), 1u);
    const CInstance* block = h.InstancesOf("oEnemyFrozen")[0];
    const int32_t f = block->id;
    EXPECT_EQ(block->x, 100);
    EXPECT_EQ(block->y, 100);
    EXPECT_EQ(Num(Get(f, bv::depth)), 10);
    EXPECT_EQ(Num(Get(f, bv::sprite_index)), spr::sBramwickEyes.id);
    EXPECT_EQ(block->mask_index, spr::sBramwickEyes.id);
    EXPECT_EQ(Num(Get(f, bv::image_xscale)), -1);
    EXPECT_EQ(Num(Get(f, iv::xSprite)), spr::sBramwick.id);
    EXPECT_EQ(Num(Get(f, iv::xLastEnemy)), h.ObjectIndex("oEnemy"));
    EXPECT_EQ(Num(Get(f, iv::timer)), 17);
    EXPECT_EQ(Num(Get(f, iv::falling)), 1);
    EXPECT_EQ(Num(Get(f, iv::xVel)), 1.5);
    EXPECT_EQ(Num(Get(f, iv::collisionBoundsOffsetRightX)), 4) << "every bound 2 less, the right one too";
    EXPECT_EQ(Num(Get(f, iv::collisionBoundsOffsetBottomY)), -2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sfx_play(" + Sound(snd::sndFreezeHit) + ")",
                                                 "PlaySoundMono(" + Sound(snd::sndRobotExpl) + ")"}));
}

TEST_F(EnemyHits, AnIceHitAtOrAboveTheThresholdOrOnAnEnemyThatCannotFreezeOnlyHurts) {
    const struct {
        double freezehp, canfreeze;
    } cases[] = {{7, 1}, {500, 0}};
    for (const auto& k : cases) {
        const int32_t e = Enemy(100, 100, 10);
        Put(e, iv::freezehp, k.freezehp);
        Put(e, iv::canfreeze, k.canfreeze);
        Beam(100, 100, 3, 0, 1);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_TRUE(Alive(e)) << k.freezehp;
        EXPECT_EQ(Num(Get(e, iv::myhealth)), 7);
        EXPECT_EQ(Count("oEnemyFrozen"), 0u);
        bi::instance_destroy(Ctx(e));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(EnemyHits, ABatteryPulseDisablesOnlyAnEnemyThatTakesIt) {
    const int32_t spared = Enemy(100, 100);
    const int32_t pulse = Hitter("oBatteryExpl", 100, 100, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(Alive(spared));
    bi::instance_destroy(Ctx(spared));
    bi::instance_destroy(Ctx(pulse));
    ASSERT_EQ(h.Step(1), 1);

    const int32_t e = Enemy(100, 100);
    Put(e, iv::hitemp, 1);
    Put(e, iv::empspr, spr::sBramwickEyes);
    Put(e, bv::hspeed, 3);
    Hitter("oBatteryExpl", 100, 100, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    ASSERT_EQ(Count("oEnemyDisabled"), 1u);
    const int32_t d = h.InstancesOf("oEnemyDisabled")[0]->id;
    EXPECT_EQ(Num(Get(d, bv::sprite_index)), spr::sBramwickEyes.id);
    EXPECT_EQ(Num(Get(d, bv::depth)), 10);
    EXPECT_EQ(Num(Get(d, iv::xVel)), 1.5);
    EXPECT_EQ(Count("oDebris"), 6u);
    EXPECT_EQ(Count("oSparkParticle"), 10u);
    for (const CInstance* s : h.InstancesOf("oSparkParticle")) {
        EXPECT_EQ(Num(Get(s->id, iv::mycolor)), 16777215);
        EXPECT_GE(Num(Get(s->id, bv::speed)), 3);
    }
    EXPECT_EQ(Calls().back(), "sfx_play(" + Sound(snd::sndEMPHit) + ")");
}

}  // namespace
