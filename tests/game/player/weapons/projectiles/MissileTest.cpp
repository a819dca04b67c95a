// The missile launch and the shell: what a launch spends and selects next,
// where the shell starts, how it flies, what it passes, and how it explodes
// or glances off. Speeds and directions are single-precision fields.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/projectiles/ProjectilesGame.h"

namespace {

using namespace projectilestest;

class Missiles : public ProjectilesGame {
protected:
    // The player at (100, 100) with the arm point 10 pixels right of it,
    // holding these stocks with this kind selected.
    int32_t Armed(double weapon, double missiles, double smissiles) {
        const int32_t p = Player(100, 100);
        Put(p, iv::aspr2x, 10);
        SetGlobal(gv::currentweapon, weapon);
        SetGlobal(gv::missiles, missiles);
        SetGlobal(gv::smissiles, smissiles);
        return p;
    }
    int32_t Launch(int32_t player, double dir) {
        Run(player, scr::shoot_missile, dir);
        return Newest("oMissile");
    }
    double Sprite(int32_t id) { return Num(Get(id, bv::sprite_index)); }
    void ClearRoom() {
        for (const char* object : {"oMissile", "oMissileTrail", "oMissileFlame", "oMissileExpl", "oCharacter",
                                   "oFXAnimSpark", "oRMissile", "oLight", "oQuake", "oSolid", "oMAlpha",
                                   "oMAlphaShell", "oLBubble", "oDestroyedBlock"})
            for (CInstance* i : h.InstancesOf(object)) bi::instance_destroy(Ctx(i->id));
        FakeCalls().clear();
    }
};

TEST_F(Missiles, ALaunchSpendsTheSelectedKindAndFallsBackWhenAStockRunsOut) {
    const struct {
        const char* name;
        double weapon, missiles, smissiles;
        bool fires, super;
        double missilesAfter, smissilesAfter, weaponAfter;
    } cases[] = {
        {"missile", 1, 3, 2, true, false, 2, 2, 1},
        {"last super missile, no missiles", 2, 0, 1, true, true, 0, 0, 0},
        {"super missile", 2, 3, 2, true, true, 3, 1, 2},
        {"no super missiles left", 2, 3, 0, false, false, 3, 0, 1},
        {"no missiles left", 1, 0, 3, false, false, 0, 3, 0},
        {"last missile, supers held", 1, 1, 3, true, false, 0, 3, 0},
        {"power bombs selected", 3, 3, 3, false, false, 3, 3, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int32_t p = Armed(k.weapon, k.missiles, k.smissiles);
        Run(p, scr::shoot_missile, 0);
        EXPECT_EQ(Num(Global(gv::missiles)), k.missilesAfter);
        EXPECT_EQ(Num(Global(gv::smissiles)), k.smissilesAfter);
        EXPECT_EQ(Num(Global(gv::currentweapon)), k.weaponAfter);
        ASSERT_EQ(Count("oMissile"), k.fires ? 1u : 0u);
        EXPECT_EQ(Count("oMissileTrail"), k.fires ? 1u : 0u);
        if (!k.fires) {
            EXPECT_EQ(Var(p, iv::nofire), 0);
            EXPECT_TRUE(FakeCalls().empty());
            ClearRoom();
            continue;
        }
        const int32_t shell = Newest("oMissile");
        EXPECT_EQ(Var(shell, iv::damage), k.super ? 100 : 20);
        EXPECT_EQ(Var(shell, iv::smissile), k.super ? 1 : 0);
        EXPECT_EQ(Sprite(shell), Index(k.super ? spr::sSMissile : spr::sMissile));
        EXPECT_EQ(Var(p, iv::nofire), k.super ? 20 : 10);
        EXPECT_NEAR(Num(Get(shell, bv::speed)), 6.4, 1e-5);
        for (const rt::IVar flag : {iv::pbeam, iv::ibeam, iv::wbeam, iv::sbeam}) EXPECT_EQ(Var(shell, flag), 0);
        const int32_t trail = Var(shell, iv::trail);
        EXPECT_EQ(Sprite(trail), Index(k.super ? spr::sSMissileTrail1 : spr::sMissileTrail1));
        EXPECT_NEAR(Var(trail, iv::fadein_speed), k.super ? 0.1 : 0.04, 1e-9);
        EXPECT_EQ(CallsOf("sfx_play"), (std::vector<std::vector<std::string>>{{Text(snd::sndFireMissile)}}));
        EXPECT_EQ(CallsOf("PlaySoundMono").size(), k.super ? 1u : 0u);
        if (k.super) EXPECT_EQ(CallsOf("PlaySoundMono")[0], std::vector<std::string>{Text(snd::sndFlyby)});
        ClearRoom();
    }
}

TEST_F(Missiles, TheShellStartsAtTheArmPointNudgedByItsAim) {
    const struct {
        double dir;
        bool gripping, facingLeft;
        double dx, dy;
    } cases[] = {
        {0, false, false, 0, 0},   {180, false, false, 0, -1}, {180, true, false, 0, 0}, {90, false, false, 0, 0},
        {90, false, true, 1, 0},   {270, false, false, 0, 4},  {45, false, false, 2, -2}, {135, false, false, -2, -2},
        {225, false, false, -2, 2}, {315, false, false, 2, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dir);
        const int32_t p = Armed(1, 5, 0);
        Put(p, iv::aspr2y, -20);
        if (k.gripping) Put(p, iv::state, 25);
        if (k.facingLeft) Put(p, iv::facing, 18);
        const int32_t shell = Launch(p, k.dir);
        EXPECT_EQ(X(shell), 110 + k.dx);
        EXPECT_EQ(Y(shell), 80 + k.dy);
        EXPECT_EQ(Dir(shell), k.dir);
        EXPECT_EQ(Num(Get(shell, bv::image_angle)), k.dir);
        EXPECT_EQ(Var(shell, iv::startx), 110);
        EXPECT_EQ(Var(shell, iv::starty), 80);
        const int32_t trail = Var(shell, iv::trail);
        EXPECT_EQ(X(trail), X(shell));
        EXPECT_EQ(Y(trail), Y(shell));
        EXPECT_EQ(Dir(trail), k.dir);
        ClearRoom();
    }
}

// A shell ends here and leaves a smoke puff halfway back to the arm, with its
// flame, when alarm 1 fires before its first step.
TEST_F(Missiles, OneStepAfterLaunchASmokePuffAndTheFlameAppear) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super ? "super" : "missile");
        const int32_t p = super ? Armed(2, 0, 5) : Armed(1, 5, 0);
        const int32_t shell = Launch(p, 45);
        EXPECT_EQ(Var(shell, iv::flame), rt::NOONE);
        Step();
        const int32_t puff = Newest("oFXAnimSpark");
        ASSERT_NE(puff, rt::NOONE);
        EXPECT_EQ(Num(Get(puff, bv::sprite_index)), Index(super ? spr::sExplSmoke : spr::sExplSmoke2));
        EXPECT_EQ(X(puff), 111);
        EXPECT_EQ(Y(puff), 99);
        const int32_t flame = Var(shell, iv::flame);
        ASSERT_TRUE(Alive(flame));
        EXPECT_EQ(Num(Get(flame, bv::image_angle)), 45);
        EXPECT_EQ(Sprite(flame), Index(super ? spr::sSMissileFlame : spr::sMissileFlame));
        EXPECT_EQ(X(flame), 112) << "moved to the shell before the shell moved";
        EXPECT_EQ(Y(flame), 98);
        Step();
        EXPECT_NEAR(X(flame), X(shell) - Num(Get(shell, bv::hspeed)), 1e-4);
        EXPECT_NEAR(X(Var(shell, iv::trail)), X(flame), 1e-9);
        ClearRoom();
    }
}

TEST_F(Missiles, ASuperMissileSpeedsUpWithoutLimitAndRidesWithThePlayer) {
    const int32_t p = Armed(2, 0, 5);
    const int32_t super = Launch(p, 90);
    for (int n = 1; n <= 5; ++n) {
        Step();
        EXPECT_NEAR(Num(Get(super, bv::speed)), 6.4 + 0.5 * n, 1e-5) << n;
    }
    ClearRoom();

    const struct {
        double dir, xVel, moved;
    } cases[] = {{0, 3, 9.4}, {0, -3, 6.4}, {180, -3, -9.4}, {45, 3, 3 + 6.4 * std::cos(M_PI / 4)}};
    for (const auto& k : cases) {
        const int32_t q = Armed(1, 5, 0);
        Put(q, bv::x, 60);
        Put(q, iv::xVel, k.xVel);
        const int32_t shell = Launch(q, k.dir);
        const double x0 = X(shell);
        Step();
        EXPECT_NEAR(X(shell) - x0, k.moved, 1e-4) << k.dir << " at " << k.xVel;
        ClearRoom();
    }
}

TEST_F(Missiles, AShellSplashesOnlyWhereItCrossesTheSurface) {
    SetGlobal(gv::waterlevel, 100);
    const int32_t p = Armed(1, 5, 0);
    Put(p, bv::y, 120);
    const int32_t shell = Launch(p, 90);
    EXPECT_EQ(Var(shell, iv::inwater), 1);
    EXPECT_EQ(Count("oSmallSplash"), 0u) << "none at launch below the surface";
    Step(4);
    EXPECT_EQ(Count("oSmallSplash"), 0u) << "its fourth step still saw it below, at 100.8";
    Step();
    ASSERT_EQ(Count("oSmallSplash"), 1u);
    EXPECT_EQ(Y(Newest("oSmallSplash")), 100);
    EXPECT_EQ(Var(shell, iv::inwater), 0);
    Step(3);
    EXPECT_EQ(Count("oSmallSplash"), 1u);
    SetGlobal(gv::waterlevel, 0);
}

// Gone quietly: no blast, no sound; the trail glides on for 30 steps.
TEST_F(Missiles, AShellBeyondTheViewMarginIsRemovedWithoutABlast) {
    for (const double x : {368.0, 369.0}) {
        const int32_t p = Armed(1, 5, 0);
        Put(p, bv::x, x - 10);
        const int32_t shell = Launch(p, 180);
        ASSERT_EQ(X(shell), x);
        const int32_t trail = Var(shell, iv::trail);
        Step();
        const bool gone = x > 368;
        EXPECT_EQ(Alive(shell), !gone) << x;
        if (gone) {
            EXPECT_EQ(Count("oMissileFlame"), 0u);
            EXPECT_EQ(Count("oMissileExpl"), 0u);
            EXPECT_NEAR(Num(Get(trail, bv::speed)), 6.4, 1e-5);
            EXPECT_EQ(Num(Get(trail, bv::alarm, 0)), 30);
            EXPECT_TRUE(CallsOf("PlaySoundMono").empty());
        }
        ClearRoom();
    }
}

TEST_F(Missiles, WhatAShellTouchesDecidesWhetherItFliesOnExplodesOrGlancesOff) {
    enum Outcome { FLIES_ON, EXPLODES, GLANCES };
    const struct {
        const char* object;
        double canbehit;
        Outcome outcome;
        bool breaks;
    } cases[] = {
        {"oBlobSolid", 0, FLIES_ON, false},      {"oElderBramwick", 0, FLIES_ON, false},
        {"oMAlpha", 0, FLIES_ON, false},         {"oMAlpha", 1, EXPLODES, false},
        {"oMAlphaShell", 0, GLANCES, false},     {"oSolid1", 0, EXPLODES, false},
        {"oBlockMissile", 0, EXPLODES, true},    {"oBlockShoot", 0, EXPLODES, true},
        {"oBlockShootChain", 0, EXPLODES, true}, {"oBlockSand", 0, EXPLODES, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.object) + " canbehit " + std::to_string(int(k.canbehit)));
        const int32_t p = Armed(1, 5, 0);
        Put(p, bv::y, 200);
        const int32_t target = Make(k.object, 150, 92, &spr::sBlockShoot);
        Put(target, iv::canbehit, k.canbehit);
        const int32_t shell = Launch(p, 0);
        Put(shell, bv::y, 100);
        Put(shell, bv::x, 150);
        Step(2);
        EXPECT_EQ(Alive(shell), k.outcome == FLIES_ON);
        EXPECT_EQ(Count("oMissileExpl"), k.outcome == EXPLODES ? 1u : 0u);
        EXPECT_EQ(Count("oRMissile"), k.outcome == GLANCES ? 1u : 0u);
        EXPECT_EQ(Alive(target), !k.breaks);
        ClearRoom();
    }
}

TEST_F(Missiles, AMissileExplodesSmallAndASuperMissileShakesTheScreen) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super ? "super" : "missile");
        const int32_t p = super ? Armed(2, 0, 5) : Armed(1, 5, 0);
        const int32_t shell = Launch(p, 0);
        Step();
        const int32_t trail = Var(shell, iv::trail);
        const double speed = Num(Get(shell, bv::speed));
        FakeCalls().clear();
        bi::event_user(Ctx(shell), 0);
        EXPECT_FALSE(Alive(shell));
        EXPECT_EQ(Count("oMissileFlame"), 0u);
        const int32_t blast = Newest("oMissileExpl");
        ASSERT_NE(blast, rt::NOONE);
        EXPECT_EQ(X(blast), X(shell));
        EXPECT_EQ(Var(blast, iv::damage), super ? 25 : 5);
        EXPECT_EQ(Var(blast, iv::smissile), super ? 1 : 0);
        EXPECT_NEAR(Num(Get(blast, bv::image_xscale)), super ? 1 : 0.6, 1e-6);
        EXPECT_NEAR(Num(Get(blast, bv::image_yscale)), super ? 1 : 0.6, 1e-6);
        EXPECT_NEAR(Num(Get(trail, bv::speed)), speed, 1e-6);
        EXPECT_EQ(Num(Get(trail, bv::alarm, 0)), 2);
        const int32_t light = Var(shell, iv::light);
        EXPECT_EQ(Num(Get(light, bv::object_index)), Index(super ? obj::oFadeLight64 : obj::oFadeLight32));
        EXPECT_NEAR(Var(light, iv::fadespeed), 0.1, 1e-9);
        EXPECT_EQ(Num(Get(light, bv::alarm, 0)), 10);
        using Calls = std::vector<std::vector<std::string>>;
        EXPECT_EQ(CallsOf("PlaySoundMono"), (Calls{{Text(super ? snd::sndSMissileExpl : snd::sndMissileExpl)}}));
        EXPECT_EQ(CallsOf("sfx_stop"), super ? (Calls{{Text(snd::sndFlyby)}}) : Calls{});
        EXPECT_EQ(CallsOf("ctrl_vibrate"), super ? (Calls{{"0", "0", "20"}}) : Calls{});
        EXPECT_EQ(Count("oQuake"), super ? 1u : 0u);
        if (super) {
            const int32_t quake = Var(shell, iv::quake);
            EXPECT_EQ(Var(quake, iv::delay), 0);
            EXPECT_EQ(Var(quake, iv::duration), 10);
            EXPECT_EQ(Var(quake, iv::intensity), 2);
        }
        EXPECT_EQ(Count("oLBubble"), 0u) << "dry";
        ClearRoom();
    }
}

TEST_F(Missiles, AnExplosionUnderLiquidReleasesFourToSevenBubbles) {
    SetGlobal(gv::waterlevel, 50);
    for (int n = 0; n < 8; ++n) {
        const int32_t p = Armed(1, 5, 0);
        const int32_t shell = Launch(p, 0);
        ASSERT_EQ(Var(shell, iv::inwater), 1);
        bi::event_user(Ctx(shell), 0);
        const std::vector<CInstance*> bubbles = h.InstancesOf("oLBubble");
        EXPECT_TRUE(bubbles.size() >= 4 && bubbles.size() <= 7) << bubbles.size();
        for (CInstance* b : bubbles) {
            const double hs = Num(Get(b->id, bv::hspeed)), vs = Num(Get(b->id, bv::vspeed));
            EXPECT_TRUE(hs > -2 - 1e-6 && hs <= 2 + 1e-6) << hs;
            EXPECT_TRUE(vs > -1.1 - 1e-6 && vs <= -0.1 + 1e-6) << vs;
        }
        ClearRoom();
    }
    SetGlobal(gv::waterlevel, 0);
}

TEST_F(Missiles, AGlancingShellDropsItsPieceWithASparkAndTheDeflectionSound) {
    const struct {
        double dir;
        bool super;
        double pieceVspeed;
    } cases[] = {{0, false, -2}, {180, true, -2}, {90, false, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dir);
        const int32_t p = k.super ? Armed(2, 0, 5) : Armed(1, 5, 0);
        const int32_t shell = Launch(p, k.dir);
        Step();
        const int32_t trail = Var(shell, iv::trail);
        FakeCalls().clear();
        bi::event_user(Ctx(shell), 1);
        EXPECT_FALSE(Alive(shell));
        EXPECT_EQ(Count("oMissileFlame"), 0u);
        EXPECT_EQ(Count("oMissileExpl"), 0u);
        const int32_t spark = Var(shell, iv::rspark);
        EXPECT_EQ(Sprite(spark), Index(spr::sReflectSpark));
        EXPECT_EQ(Num(Get(spark, bv::image_speed)), 0.5);
        EXPECT_EQ(Num(Get(spark, bv::depth)), -120);
        const int32_t piece = Var(shell, iv::rmsl);
        EXPECT_EQ(Sprite(piece), Index(k.super ? spr::sSMissile : spr::sMissile));
        EXPECT_NEAR(Num(Get(piece, bv::vspeed)), k.pieceVspeed, 1e-5);
        if (k.dir != 90) {
            const double back = std::fmod(k.dir + 180, 360);
            const double hs = Num(Get(piece, bv::hspeed));
            const double spread = 2 * (1 - std::cos(M_PI / 18)) + 1e-5;  // 10 degrees either way
            EXPECT_NEAR(std::fabs(hs), 2 * std::fabs(std::cos(back * M_PI / 180)), spread);
            EXPECT_EQ(hs > 0, k.dir == 180) << "it pops back against its flight";
        }
        using Calls = std::vector<std::vector<std::string>>;
        EXPECT_EQ(CallsOf("sfx_stop"), (Calls{{Text(snd::sndDeflect)}}));
        EXPECT_EQ(CallsOf("sfx_play"), (Calls{{Text(snd::sndDeflect)}}));
        EXPECT_EQ(Num(Get(trail, bv::alarm, 0)), 2);
        const int32_t light = Var(shell, iv::light);
        EXPECT_EQ(Num(Get(light, bv::alarm, 0)), 2);
        ClearRoom();
    }
}

// The last super missile, fired right into a super-missile block, breaks it
// with its blast; a missile's smaller, weaker blast leaves such a block.
TEST_F(Missiles, OnlyASuperMissilesBlastBreaksASuperMissileBlock) {
    for (const bool super : {true, false}) {
        SCOPED_TRACE(super ? "super missile" : "missile");
        const int32_t p = super ? Armed(2, 0, 1) : Armed(1, 1, 0);
        const int32_t block = Make("oBlockSMissile", 150, 92);
        const int32_t shell = Launch(p, 0);
        EXPECT_EQ(Var(shell, iv::damage), super ? 100 : 20);
        EXPECT_EQ(Var(p, iv::nofire), super ? 20 : 10);
        EXPECT_EQ(Num(Global(gv::currentweapon)), 0) << "2 falls back to 1, then 1 to 0";
        int steps = 0;
        while (Alive(shell) && steps < 10) {
            Step();
            ++steps;
        }
        ASSERT_FALSE(Alive(shell));
        const int32_t blast = Newest("oMissileExpl");
        ASSERT_NE(blast, rt::NOONE);
        EXPECT_EQ(Var(blast, iv::damage), super ? 25 : 5);
        Step();
        EXPECT_EQ(Alive(block), !super);
        ClearRoom();
    }
}

TEST_F(Missiles, TheDevelopersDebugModeStartsShellsAtTheGammaCreature) {
    Make("oMGamma", 200, 50);
    Put(control, iv::debug, 1);
    const int32_t p = Armed(1, 5, 0);
    const int32_t shell = Launch(p, 270);
    EXPECT_EQ(X(shell), 200);
    EXPECT_EQ(Y(shell), 70) << "16 lower, then the launch's own 4";
    EXPECT_EQ(Var(shell, iv::startx), 110) << "the puff still starts from the arm";
    Put(control, iv::debug, 0);
}

}  // namespace
