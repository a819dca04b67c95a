// The three damage scripts: what a hit costs by suit, bypass and difficulty;
// when a hit lands; the reactions they throw the player into; the bubbles in
// a liquid; the death six steps after the energy runs out; and an enemy's
// contact reaching the ordinary hit.
#include <gtest/gtest.h>

#include <set>

#include "game/player/weapons/damage/DamageGame.h"

namespace {

using namespace damagetest;

class DamagePlayer : public DamageGame {};

TEST_F(DamagePlayer, AnOrdinaryHitThrowsThePlayerBackAndOnlyOnce) {
    SetGlobal(gv::currentsuit, 1);
    const int32_t p = Target();
    const int32_t enemy = Attacker(100, 40);
    Hit(scr::damage_player, enemy, p, 5, 3, -2, 0, 0);
    EXPECT_EQ(Health(), 96);
    EXPECT_TRUE(StateIs(p, iv::HURT));
    EXPECT_EQ(V(p, iv::xVel), -3) << "an attacker at the player's x throws it to the left";
    EXPECT_EQ(V(p, iv::yVel), -2);
    EXPECT_EQ(V(p, iv::invincible), 60);
    EXPECT_EQ(V(p, iv::statetime), 0);
    EXPECT_EQ(V(p, iv::canturn), 0);
    EXPECT_EQ(V(p, bv::image_index), 0);
    EXPECT_EQ(Played("sfx_play", snd::sndHurt), 1u);
    EXPECT_EQ(Calls("ctrl_vibrate"), std::vector<std::string>{"ctrl_vibrate(0.5,0.5,10)"});
    Step();
    FakeCalls().clear();
    const double yVel = V(p, iv::yVel), invincible = V(p, iv::invincible);
    Hit(scr::damage_player, enemy, p, 5, 3, -2, 0, 0);
    EXPECT_EQ(Health(), 96);
    EXPECT_EQ(V(p, iv::yVel), yVel);
    EXPECT_EQ(V(p, iv::invincible), invincible);
    EXPECT_TRUE(FakeCalls().empty()) << "no sound, no vibration";
}

TEST_F(DamagePlayer, TheRecoilPointsAwayFromTheAttacker) {
    const int32_t p = Target(100, 160);
    const struct {
        double attackerX, xVel;
    } cases[] = {{140, -4}, {100, -4}, {99.5, 4}, {20, 4}};
    for (const auto& k : cases) {
        Open(p);
        Hit(scr::damage_player, Attacker(k.attackerX, 40), p, 1, 4, -1, 0, 0);
        EXPECT_EQ(V(p, iv::xVel), k.xVel) << k.attackerX;
    }
}

// The cost of a hit of 5 by suit, bypass flag and multiplier, the same for
// all three scripts.
TEST_F(DamagePlayer, AHitCostsBySuitBypassAndMultiplier) {
    const struct {
        double suit, heatSuitOwned, bypass, mult, cost;
    } cases[] = {
        {0, 0, 0, 1, 5},  {0, 1, 0, 2, 10}, {0, 0, 0, 4, 20}, {1, 0, 0, 1, 3},  {1, 0, 0, 2, 6},
        {2, 0, 0, 1, 3},  {2, 0, 0, 2, 6},  {2, 1, 0, 1, 2},  {2, 1, 0, 2, 4},  {1, 0, 1, 1, 5},
        {2, 1, 1, 2, 10}, {1, 0, 2, 1, 3},  {2, 1, -1, 1, 2}, {2, 1, 0.5, 4, 8},
    };
    const rt::Script* scripts[] = {&scr::damage_player, &scr::damage_player_push, &scr::damage_player_knockdown};
    const int32_t p = Target();
    const int32_t enemy = Attacker(140, 40);
    for (const auto& k : cases) {
        SetGlobal(gv::currentsuit, k.suit);
        SetGlobal(gv::item, 5, k.heatSuitOwned);
        Put(control, iv::mod_diffmult, k.mult);
        for (const rt::Script* script : scripts) {
            Open(p);
            Hit(*script, enemy, p, 5, 1, 90, k.bypass, 3);
            EXPECT_EQ(99 - Health(), k.cost)
                << script->name << " suit " << k.suit << " heat " << k.heatSuitOwned << " bypass " << k.bypass
                << " x" << k.mult;
        }
    }
}

// A multiplier applies after the rounding, so it can leave a fraction.
TEST_F(DamagePlayer, TheSuitRoundsUpBeforeTheMultiplier) {
    SetGlobal(gv::currentsuit, 2);
    SetGlobal(gv::item, 5, 1);
    Put(control, iv::mod_diffmult, 1.5);
    const int32_t p = Target();
    Hit(scr::damage_player, Attacker(140, 40), p, 7, 1, -1, 0, 0);
    EXPECT_DOUBLE_EQ(Health(), 99 - 3);
    Open(p);
    Hit(scr::damage_player, Attacker(140, 40), p, 7, 1, -1, 1, 0);
    EXPECT_DOUBLE_EQ(Health(), 99 - 10.5);
}

TEST_F(DamagePlayer, AnOrdinaryHitLandsOnlyOnAnOpenPlayer) {
    const struct {
        const char* name;
        double health, invincible, statetime, canbehit;
        bool hurt;
        double again;
        bool lands;
    } cases[] = {
        {"open", 99, 0, 10, 1, false, 0, true},
        {"no energy left", 0, 0, 10, 1, false, 0, false},
        {"energy below 0", -2, 0, 10, 1, false, 0, false},
        {"invincible", 99, 1, 10, 1, false, 0, false},
        {"hurt", 99, 0, 10, 1, true, 0, false},
        {"not to be hit", 99, 0, 10, 0.5, false, 0, false},
        {"again, hurt and invincible", 99, 40, 3, 1, true, 1, true},
        {"again too soon", 99, 40, 2, 1, true, 1, false},
        {"again, not to be hit", 99, 0, 3, 0, true, 1, false},
        {"again flag other than 1", 99, 40, 3, 1, true, 2, false},
    };
    const int32_t p = Target();
    const int32_t enemy = Attacker(140, 40);
    for (const auto& k : cases) {
        Open(p);
        SetGlobal(gv::playerhealth, k.health);
        Put(p, iv::invincible, k.invincible);
        Put(p, iv::statetime, k.statetime);
        Put(p, iv::canbehit, k.canbehit);
        if (k.hurt) Put(p, iv::state, Get(p, iv::HURT));
        Put(p, iv::yVel, 0);
        Hit(scr::damage_player, enemy, p, 4, 2, -3, 0, k.again);
        EXPECT_EQ(Health(), k.lands ? k.health - 4 : k.health) << k.name;
        EXPECT_EQ(V(p, iv::yVel), k.lands ? -3 : 0) << k.name;
        EXPECT_EQ(V(p, iv::invincible), k.lands ? 60 : k.invincible) << k.name;
        EXPECT_EQ(Played("sfx_play", snd::sndHurt), k.lands ? 1u : 0u) << k.name;
        EXPECT_EQ(CallsOf("ctrl_vibrate").size(), k.lands ? 1u : 0u) << k.name;
        EXPECT_FALSE(StateIs(p, iv::DEFEATED)) << k.name << ": a spent player is not defeated again";
    }
}

// The ball keeps its form through the hit: the hurt state rolls it on as a
// ball, and a ball's throw holds its horizontal course for a while.
TEST_F(DamagePlayer, ABallIsHurtAsABall) {
    const struct {
        rt::IVar state;
        double sjball;
        bool ball;
    } cases[] = {
        {iv::BALL, 0, true},     {iv::AIRBALL, 0, true},    {iv::SPIDERBALL, 0, true},
        {iv::JUMPING, 1, true},  {iv::STANDING, 0, false},  {iv::SUPERJUMP, 0, false},
    };
    const int32_t p = Target();
    const int32_t enemy = Attacker(140, 40);
    for (const auto& k : cases) {
        Open(p);
        Put(p, iv::state, Get(p, k.state));
        Put(p, iv::sjball, k.sjball);
        Put(p, iv::sball, 1);
        Put(p, iv::fixedx, 0);
        Hit(scr::damage_player, enemy, p, 1, 2, -3, 0, 0);
        EXPECT_TRUE(StateIs(p, iv::HURT));
        EXPECT_EQ(V(p, iv::sjball), k.ball ? 1 : 0);
        EXPECT_EQ(V(p, iv::fixedx), k.ball ? 12 : 0);
        EXPECT_EQ(V(p, iv::sball), k.ball ? 0 : 1);
    }
}

// The push and the knock-down turn the player against the push and throw it
// along the push; a direction other than 1 or -1 neither turns nor throws.
TEST_F(DamagePlayer, APushOrKnockDownThrowsThePlayerTheWayTheAttackerSays) {
    const struct {
        const rt::Script* script;
        double state;
    } scripts[] = {{&scr::damage_player_push, 41}, {&scr::damage_player_knockdown, 39}};
    const struct {
        double direction, xVel;
        rt::IVar facing;
    } pushes[] = {{1, 3.5, iv::LEFT}, {-1, -3.5, iv::RIGHT}, {0, 0.25, iv::RIGHT}};
    const int32_t p = Target();
    const int32_t boss = Attacker(20, 40);
    for (const auto& s : scripts) {
        for (const auto& k : pushes) {
            Open(p);
            Put(p, iv::facing, Get(p, iv::RIGHT));
            Put(p, iv::xVel, 0.25);
            Put(p, iv::yVel, 1.5);
            Put(p, iv::canturn, 1);
            Put(p, iv::invincible, 30);
            Hit(*s.script, boss, p, 2, k.direction, 90, 0, 3.5);
            EXPECT_EQ(V(p, iv::state), s.state) << s.script->name << " " << k.direction;
            EXPECT_EQ(V(p, iv::xVel), k.xVel) << s.script->name << " " << k.direction;
            EXPECT_TRUE(V(p, iv::facing) == V(p, k.facing)) << s.script->name << " " << k.direction;
            EXPECT_EQ(V(p, iv::yVel), 1.5) << "kept";
            EXPECT_EQ(V(p, iv::canturn), 1) << "kept";
            EXPECT_EQ(V(p, iv::sjball), 0);
            EXPECT_EQ(V(p, iv::invincible), 90) << "the attacker's time, though the player was invincible";
            EXPECT_EQ(V(p, iv::statetime), 0);
            EXPECT_EQ(Health(), 97);
            EXPECT_EQ(Played("sfx_play", snd::sndHurt), 1u);
            EXPECT_EQ(Calls("ctrl_vibrate"), std::vector<std::string>{"ctrl_vibrate(1,1,15)"});
        }
    }
}

TEST_F(DamagePlayer, APushOrKnockDownOfABallHurtsItAwayFromTheAttacker) {
    const struct {
        rt::IVar state;
        double sjball, attackerX;
        bool ball;
        double xVel;
    } cases[] = {
        {iv::BALL, 0, 140, true, -2.2},     {iv::AIRBALL, 0, 20, true, 2.2},
        {iv::SPIDERBALL, 0, 100, true, -2.2}, {iv::SJSTART, 1, 20, true, 2.2},
        {iv::SUPERJUMP, 1, 140, true, -2.2}, {iv::SJEND, 1, 140, true, -2.2},
        {iv::SUPERJUMP, 0, 140, false, -2.2}, {iv::JUMPING, 1, 140, false, -2.2},
    };
    const int32_t p = Target();
    for (const rt::Script* script : {&scr::damage_player_push, &scr::damage_player_knockdown}) {
        for (const auto& k : cases) {
            Open(p);
            Put(p, iv::state, Get(p, k.state));
            Put(p, iv::sjball, k.sjball);
            Put(p, iv::sball, 1);
            Put(p, iv::canturn, 1);
            Put(p, iv::yVel, 0);
            Hit(*script, Attacker(k.attackerX, 40), p, 2, -1, 90, 0, 2.2);
            const std::string what = std::string(script->name) + " " + std::to_string(k.state.slot);
            if (k.ball) {
                EXPECT_TRUE(StateIs(p, iv::HURT)) << what;
                EXPECT_EQ(V(p, iv::sjball), 1) << what;
                EXPECT_EQ(V(p, iv::fixedx), 8) << what;
                EXPECT_EQ(V(p, iv::sball), 0) << what;
                EXPECT_EQ(V(p, iv::canturn), 0) << what;
                EXPECT_EQ(V(p, iv::xVel), k.xVel) << what;
                EXPECT_EQ(V(p, iv::yVel), -3) << what;
            } else {
                EXPECT_FALSE(StateIs(p, iv::HURT)) << what;
                EXPECT_EQ(V(p, iv::sjball), 0) << what;
                EXPECT_EQ(V(p, iv::xVel), -2.2) << what << ": thrown as the attacker says";
            }
            EXPECT_EQ(V(p, iv::invincible), 90) << what;
        }
    }
}

TEST_F(DamagePlayer, APushOrKnockDownIsRefusedInItsOwnStateWhileWallJumpingOrUnhittable) {
    const struct {
        const rt::Script* script;
        double state, walljumping, canbehit;
        bool lands;
    } cases[] = {
        {&scr::damage_player_push, 41, 0, 1, false},     {&scr::damage_player_push, 39, 0, 1, true},
        {&scr::damage_player_knockdown, 39, 0, 1, false}, {&scr::damage_player_knockdown, 41, 0, 1, true},
        {&scr::damage_player_push, 10, 1, 1, false},     {&scr::damage_player_knockdown, 10, 1, 1, false},
        {&scr::damage_player_push, 10, 0, 0, false},     {&scr::damage_player_knockdown, 10, 0, 0, false},
    };
    const int32_t p = Target();
    const int32_t boss = Attacker(140, 40);
    for (const auto& k : cases) {
        Open(p);
        Put(p, iv::state, k.state);
        Put(p, iv::walljumping, k.walljumping);
        Put(p, iv::canbehit, k.canbehit);
        Hit(*k.script, boss, p, 2, 1, 90, 0, 3.5);
        EXPECT_EQ(Health(), k.lands ? 97 : 99) << k.script->name << " " << k.state;
        EXPECT_EQ(Played("sfx_play", snd::sndHurt), k.lands ? 1u : 0u) << k.script->name << " " << k.state;
    }
}

// Run from anything but its contact with the player, a push or knock-down
// leaves everyone alone.
TEST_F(DamagePlayer, APushOrKnockDownFromOutsideThePlayersContactDoesNothing) {
    const int32_t p = Target();
    const int32_t boss = Attacker(140, 40);
    const int32_t bystander = Attacker(300, 40);
    for (const rt::Script* script : {&scr::damage_player_push, &scr::damage_player_knockdown}) {
        for (const int32_t other : {boss, bystander}) {
            Open(p);
            Put(other, iv::invincible, 7);
            Hit(*script, boss, other, 2, 1, 90, 0, 3.5);
            EXPECT_EQ(Health(), 99) << script->name;
            EXPECT_TRUE(StateIs(p, iv::STANDING)) << script->name;
            EXPECT_EQ(V(other, iv::invincible), 7) << script->name;
            EXPECT_TRUE(FakeCalls().empty()) << script->name;
        }
    }
}

// God mode spares the energy of the bosses' pushes only; the ordinary hit
// still costs it, and a hit larger than the energy defeats the player.
TEST_F(DamagePlayer, GodModeSparesOnlyThePushesEnergy) {
    SetGlobal(gv::godmode, 1);
    const int32_t p = Target();
    const int32_t enemy = Attacker(140, 40);
    for (const rt::Script* script : {&scr::damage_player_push, &scr::damage_player_knockdown}) {
        Open(p);
        Hit(*script, enemy, p, 30, 1, 90, 0, 3.5);
        EXPECT_EQ(Health(), 99) << script->name;
        EXPECT_EQ(V(p, iv::invincible), 90) << script->name;
        EXPECT_EQ(Played("sfx_play", snd::sndHurt), 1u) << script->name;
    }
    Open(p);
    Hit(scr::damage_player, enemy, p, 30, 1, -1, 0, 0);
    EXPECT_EQ(Health(), 69);
    Open(p);
    Hit(scr::damage_player, enemy, p, 150, 1, -1, 0, 0);
    EXPECT_TRUE(StateIs(p, iv::DEFEATED));
}

// A hit that spends the energy exactly defeats the player; the controller's
// death sequence follows six steps later.
TEST_F(DamagePlayer, AHitToExactlyNothingDefeatsThePlayerAndTheDeathFollowsSixStepsLater) {
    SetGlobal(gv::currentsuit, 1);
    const int32_t p = Target();
    const struct {
        const rt::Script* script;
        double damage;
    } cases[] = {{&scr::damage_player, 6}, {&scr::damage_player_push, 6}, {&scr::damage_player_knockdown, 5}};
    for (const auto& k : cases) {
        Open(p);
        SetGlobal(gv::playerhealth, 3);
        Hit(*k.script, Attacker(140, 40), p, k.damage, 1, 90, 0, 3.5);
        EXPECT_EQ(Health(), 0) << k.script->name;
        EXPECT_TRUE(StateIs(p, iv::DEFEATED)) << k.script->name;
        EXPECT_EQ(Num(Get(p, bv::alarm, 0)), 6) << k.script->name;
        const int deaths = Deaths();
        for (int step = 1; step <= 6; ++step) {
            Step();
            EXPECT_EQ(Deaths() - deaths, step == 6 ? 1 : 0) << k.script->name << " step " << step;
        }
    }
}

TEST_F(DamagePlayer, AHitInALiquidSendsUpThreeToFiveBubbles) {
    const int32_t p = Target(100, 160);
    const int32_t enemy = Attacker(140, 40);
    std::set<size_t> counts;
    const auto noBubbles = [&] {
        Open(p);
        for (CInstance* bubble : h.InstancesOf("oLBubble")) bi::instance_destroy(Ctx(bubble->id));
        Step();
        Open(p);
    };
    for (int hit = 0; hit < 24; ++hit) {
        noBubbles();
        const rt::Script& script = hit % 2 ? scr::damage_player : scr::damage_player_push;
        Put(p, iv::inwater, 1);
        Hit(script, enemy, p, 1, 1, 90, 0, 1);
        const std::vector<CInstance*> bubbles = h.InstancesOf("oLBubble");
        counts.insert(bubbles.size());
        ASSERT_GE(bubbles.size(), 3u);
        ASSERT_LE(bubbles.size(), 5u);
        EXPECT_EQ(Num(Get(p, iv::bubble)), bubbles.back()->id);
        for (CInstance* bubble : bubbles) {
            const int32_t b = bubble->id;
            EXPECT_EQ(V(b, bv::x), 100);
            EXPECT_GT(V(b, bv::y), 160 - 26 - 1e-4);
            EXPECT_LE(V(b, bv::y), 160 - 6);
            EXPECT_GT(V(b, bv::hspeed), -1);
            EXPECT_LE(V(b, bv::hspeed), 1);
            EXPECT_GT(V(b, bv::vspeed), -1.1);
            EXPECT_LE(V(b, bv::vspeed), -0.1);
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5}));
    noBubbles();
    Hit(scr::damage_player, enemy, p, 1, 1, 90, 0, 0);
    EXPECT_TRUE(h.InstancesOf("oLBubble").empty()) << "out of the liquid";
}

// An enemy's contact with the player, in the game's collision pass, is an
// ordinary hit.
TEST_F(DamagePlayer, AnEnemyTouchingThePlayerHurtsIt) {
    SetGlobal(gv::currentsuit, 0);
    SetGlobal(gv::screwattack, 0);
    const int32_t p = Target(100, 160);
    const int32_t enemy = Place("oEnemy", 104, 150, &spr::sBramwick);
    Put(enemy, iv::damage, 7);
    Put(enemy, iv::hpush, 5);
    Put(enemy, iv::vpush, -3);
    Put(enemy, iv::state, 1);
    Step();
    EXPECT_EQ(Health(), 92);
    EXPECT_TRUE(StateIs(p, iv::HURT));
    EXPECT_EQ(V(p, iv::invincible), 60) << "the collision pass comes after the player's step";
    EXPECT_EQ(Played("sfx_play", snd::sndHurt), 1u);
}

}  // namespace
