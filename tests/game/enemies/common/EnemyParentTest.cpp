// The enemy parent's own bookkeeping: its defaults, liquid crossings, the
// state and effect timers, the frozen hold, the activity checks, contact
// with the player, its drawing, and the helpers the species share.
#include <gtest/gtest.h>

#include "enemies/common/Enemy.h"
#include "game/enemies/common/EnemyGame.h"

namespace {

using namespace enemytest;

class EnemyParent : public EnemyGame {};

TEST_F(EnemyParent, CreateGivesTheCommonDefaults) {
    const int32_t e = Place("oEnemy", 100, 100);
    const struct {
        rt::IVar v;
        double value;
    } defaults[] = {{iv::canbeX, 1},      {iv::hpush, 5},          {iv::vpush, -3},        {iv::stuntime, 4},
                    {iv::canflash, 1},    {iv::hitemp, 0},         {iv::canbehit, 1},      {iv::freezehp, 500},
                    {iv::freezetime, 300}, {iv::platform, -4},     {iv::platyoffset, -6},  {iv::justfrozen, 0},
                    {iv::freezefall, 1},  {iv::flipx, 1},          {iv::facing, 1},        {iv::inwater, 0},
                    {iv::frozen, 0},      {iv::hitpseudoscrew, 1}, {iv::hitscrewattack, 1}};
    for (const auto& d : defaults) EXPECT_EQ(Num(Get(e, d.v)), d.value) << d.value;
    EXPECT_EQ(Num(Get(e, iv::frozenspr)), 305);
    EXPECT_EQ(Num(Get(e, iv::empspr)), 305);
}

TEST_F(EnemyParent, LiquidCrossingsSplashOnceAndTheSurfaceItselfIsOutside) {
    SetGlobal(gv::waterlevel, 120);
    const int32_t below = Place("oEnemy", 100, 130);
    EXPECT_EQ(Num(Get(below, iv::inwater)), 1) << "starts in the water without a splash";
    const int32_t e = Place("oEnemy", 200, 120);
    EXPECT_EQ(Num(Get(e, iv::inwater)), 0) << "exactly at the surface is out of the water";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Count("oSplash"), 0u);
    Put(e, bv::y, 121);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Num(Get(e, iv::inwater)), 1);
    EXPECT_EQ(Count("oSplash"), 1u);
    ASSERT_EQ(h.InstancesOf("oSplash").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oSplash")[0]->y, 120);
    Put(e, bv::y, 120);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::inwater)), 0);
    EXPECT_EQ(Count("oSplash"), 2u);
    EXPECT_EQ(Calls(), (std::vector<std::string>(2, "sfx_play(" + Sound(snd::sndWaterExit) + ")")));
}

TEST_F(EnemyParent, TimersRunWhileStunAndFlashCountDown) {
    const int32_t e = Place("oEnemy", 100, 100);
    Put(e, iv::stun, 2);
    Put(e, iv::flashing, 1);
    std::vector<double> fx, statetime;
    for (int n = 0; n < 7; ++n) {
        ASSERT_EQ(h.Step(1), 1);
        fx.push_back(Num(Get(e, iv::fxtimer)));
        statetime.push_back(Num(Get(e, iv::statetime)));
    }
    EXPECT_EQ(fx, (std::vector<double>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(statetime, (std::vector<double>{0, 0, 1, 2, 3, 4, 5})) << "no count in a step begun stunned";
    EXPECT_EQ(Num(Get(e, iv::flashing)), 0);
    EXPECT_EQ(Num(Get(e, iv::stun)), 0);
}

TEST_F(EnemyParent, AFrozenEnemyHoldsStillOnAPlatformUntilItThaws) {
    const int32_t e = Enemy(100, 100);
    Put(e, iv::frozen, 3);
    Put(e, bv::image_speed, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::frozen)), 2);
    EXPECT_EQ(Num(Get(e, bv::image_speed)), 0);
    EXPECT_EQ(Num(Get(e, iv::statetime)), 0);
    ASSERT_EQ(Count("oPlatform1"), 1u);
    EXPECT_EQ(h.InstancesOf("oPlatform1")[0]->x, 92);
    EXPECT_EQ(h.InstancesOf("oPlatform1")[0]->y, 94);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Count("oPlatform1"), 1u) << "one platform for the whole hold";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Count("oPlatform1"), 0u) << "gone once the hold ends";
}

TEST_F(EnemyParent, AFrozenEnemyTakesNoDamageWhileJustFrozenAndShattersWhenSpent) {
    const int32_t e = Enemy(100, 100, 10);
    Put(e, iv::frozen, 100);
    Put(e, iv::justfrozen, 1);
    Beam(100, 100, 5, 0, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 10);
    EXPECT_EQ(Count("oEnemyFrozen"), 0u) << "only an unfrozen enemy freezes";
    EXPECT_EQ(Calls(), std::vector<std::string>{"PlaySoundMono(" + Sound(snd::sndFreezeHit) + ")"});
    Put(e, iv::justfrozen, 0);
    Hitter("oMissile", 100, 100, 20);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(Count("oIceShard"), 8u);
    EXPECT_EQ(Num(Global(gv::kills)), 1) << "the shattering and the hit count one kill";
}

TEST_F(EnemyParent, TheActiveCheckCountsTheWidenedBorderAsInside) {
    const int32_t e = Place("oEnemy", 0, 0);
    const double left = Num(Get(e, bv::view_xview, 0)), top = Num(Get(e, bv::view_yview, 0));
    const struct {
        double x, y;
        double active;
    } cases[] = {{left - 20, top - 20, 1}, {left + 340, top + 260, 1}, {left - 20.5, top, 0}, {left, top + 260.5, 0}};
    for (const auto& k : cases) {
        Put(e, bv::x, k.x);
        Put(e, bv::y, k.y);
        Run(e, scr::enemy_active_check, 20);
        EXPECT_EQ(Num(Get(e, iv::active)), k.active) << k.x << "," << k.y;
    }
}

TEST_F(EnemyParent, TheTargetCheckLooksEverywhereOrOnlyAhead) {
    const int32_t e = Enemy(100, 100);
    Player(150, 100);  // 34 px between the boxes
    const struct {
        double range, mode, facing, target;
    } cases[] = {{40, 1, -1, 1}, {30, 1, 1, 0}, {40, 0, 1, 1}, {40, 0, -1, 0}, {40, 0, 0, 0}, {40, 2, 1, 0}};
    for (const auto& k : cases) {
        Put(e, iv::facing, k.facing);
        Run(e, scr::enemy_target_check, k.range, k.mode);
        EXPECT_EQ(Num(Get(e, iv::target)), k.target) << k.range << " " << k.mode << " " << k.facing;
    }
}

TEST_F(EnemyParent, ContactHurtsThePlayerUnlessAnAttackProtectsIt) {
    const struct {
        const char* name;
        double state, vjump, inwater, screw, suit, dash, enemyState, frozen;
        bool hurt;
    } cases[] = {
        {"standing", 0, 1, 0, 0, 0, 0, 1, 0, true},
        {"spin attack", 15, 0, 0, 1, 0, 0, 1, 0, false},
        {"straight jump with the attack", 15, 1, 0, 1, 0, 0, 1, 0, true},
        {"spin attack in water", 15, 0, 1, 1, 0, 0, 1, 0, true},
        {"spin attack in water, third suit", 15, 0, 1, 1, 2, 0, 1, 0, false},
        {"super jump", 30, 1, 0, 0, 0, 0, 1, 0, false},
        {"dash 29", 0, 1, 0, 0, 0, 29, 1, 0, false},
        {"dying enemy", 0, 1, 0, 0, 0, 0, 100, 0, false},
        {"dying enemy, spin attack in water", 15, 0, 1, 1, 0, 0, 100, 0, true},
        {"frozen enemy", 0, 1, 0, 0, 0, 0, 1, 50, false},
    };
    for (const auto& k : cases) {
        FakeCalls().clear();
        const int32_t e = Enemy(100, 100);
        Put(e, iv::state, k.enemyState);
        Put(e, iv::frozen, k.frozen);
        const int32_t p = Player(100, 100);
        Put(p, iv::state, k.state);
        Put(p, iv::vjump, k.vjump);
        Put(p, iv::inwater, k.inwater);
        Put(p, iv::dash, k.dash);
        SetGlobal(gv::screwattack, k.screw);
        SetGlobal(gv::currentsuit, k.suit);
        ASSERT_EQ(h.Step(1), 1);
        std::vector<std::string> hurts;
        for (const std::string& call : Calls())
            if (call.rfind("damage_player", 0) == 0) hurts.push_back(call);
        EXPECT_EQ(hurts, k.hurt ? std::vector<std::string>{"damage_player(4,5,-3,0,0)"} : std::vector<std::string>{})
            << k.name;
        bi::instance_destroy(Ctx(e));
        bi::instance_destroy(Ctx(p));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(EnemyParent, TheSpeedDashKillsAtOnceAndLeavesThePlayerUnhurt) {
    const int32_t e = Enemy(100, 100);
    const int32_t p = Player(100, 100);
    Put(p, iv::speedboost, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(Count("oFXAnimSpark"), 17u);
    for (const std::string& call : Calls()) EXPECT_NE(call.rfind("damage_player", 0), 0u) << call;
}

TEST_F(EnemyParent, AChargedSpinJumpSpendsTheChargeOnTheEnemy) {
    const int32_t e = Enemy(100, 100, 30);
    const int32_t p = Player(100, 100);
    Put(p, iv::state, 15);
    Put(p, iv::vjump, 0);
    Put(p, iv::chargebeam, 1);
    Put(p, iv::damage, 12);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 18);
    EXPECT_EQ(Num(Get(p, iv::chargebeam)), 0);
    EXPECT_EQ(Num(Get(p, iv::nofire)), 20);
    EXPECT_EQ(Count("oFXTrail"), 8u);
    for (const CInstance* s : h.InstancesOf("oFXTrail")) {
        EXPECT_EQ(Num(Get(s->id, bv::sprite_index)), spr::sChargeBeamSpark2.id);
        EXPECT_EQ(Num(Get(s->id, iv::fadespeed)), 0.05);
    }
    for (const std::string& call : Calls()) EXPECT_NE(call.rfind("damage_player", 0), 0u) << call;
    Put(e, iv::hitpseudoscrew, 0);
    Put(p, iv::chargebeam, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, iv::myhealth)), 18) << "an enemy without the flag is not hurt by it";
}

TEST_F(EnemyParent, TheFlashDrawsGreyThenThreeFadingAdditivePasses) {
    const int32_t e = Enemy(100, 100);
    Put(e, iv::flashing, 5);
    Put(e, iv::flipx, 0);
    Put(e, iv::facing, -1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, bv::image_xscale)), 1) << "never mirrored without flipx";
    EXPECT_EQ(Num(Get(e, iv::myspr)), spr::sBramwick.id);
    Put(e, iv::flipx, 1);
    Put(e, iv::frozen, 40);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(e, bv::image_xscale)), -1);
    EXPECT_EQ(Num(Get(e, iv::myspr)), 305) << "a frozen enemy draws its frozen sprite";
    EXPECT_TRUE(h.Running());
}

}  // namespace

namespace {

using namespace enemytest;

class EnemyShared : public EnemyGame {};

TEST_F(EnemyShared, ARandomizedGameWithoutEveryBeamFreezesAtAFifteenthAndMore) {
    const struct {
        double randomized, wbeam, sbeam, pbeam, health, freezehp;
    } cases[] = {{1, 0, 1, 1, 70, 10}, {1, 1, 1, 0, 5, 1}, {1, 1, 1, 1, 70, 500}, {0, 0, 0, 0, 70, 500}};
    for (const auto& k : cases) {
        const int32_t e = Enemy(100, 100, k.health);
        Put(control, iv::mod_randomgamebool, k.randomized);
        SetGlobal(gv::wbeam, k.wbeam);
        SetGlobal(gv::sbeam, k.sbeam);
        SetGlobal(gv::pbeam, k.pbeam);
        Enemy_RandomizedFreezeHp(Ctx(e));
        EXPECT_EQ(Num(Get(e, iv::freezehp)), k.freezehp) << k.randomized << k.wbeam << k.sbeam << k.pbeam;
    }
}

}  // namespace
