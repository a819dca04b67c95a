// The death sequences with their blasts, drops and sounds, the explosion
// scripts, and pickups: collecting, resting on whole pixels, fading, and the
// big creatures' scatter.
#include <gtest/gtest.h>

#include "Base/Common_Random.h"
#include "game/enemies/common/EnemyGame.h"

namespace {

using namespace enemytest;

class Deaths : public EnemyGame {
protected:
    void SetUp() override {
        EnemyGame::SetUp();
    }
    void TearDown() override {
        Random_SetSeed(saved);
        EnemyGame::TearDown();
    }
    struct Blast {
        float x, y;
        double speed, scale;
    };
    std::vector<Blast> Blasts() {
        std::vector<Blast> out;
        for (CInstance* i : h.InstancesOf("oFXAnimSpark"))
            out.push_back({i->x, i->y, Num(Get(i->id, bv::image_speed)), Num(Get(i->id, bv::image_xscale))});
        return out;
    }
    uint32_t saved = Random_GetSeed();
};

TEST_F(Deaths, TheFirstDeathDropsBeforeItsBlastAndCountsOneKill) {
    const int32_t e = Enemy(100, 100);
    Put(e, iv::deathsound, snd::sndRobotExpl);
    fakes.emplace_back(scr::spawn_rnd_pickup, Record<scr::spawn_rnd_pickup>);
    Run(e, scr::enemy_death);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"spawn_rnd_pickup(100)",
                                                 "PlaySoundMono(" + Sound(snd::sndRobotExpl) + ")"}));
    const auto blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].x, 100);
    EXPECT_EQ(blasts[0].speed, 0.5);
    EXPECT_EQ(Num(Get(h.InstancesOf("oFXAnimSpark")[0]->id, bv::sprite_index)), spr::sExpl1.id);
}

TEST_F(Deaths, TheSecondDeathScattersFiveBlastsDrawingYBeforeX) {
    const int32_t e = Enemy(100, 100);
    Random_SetSeed(11);
    Run(e, scr::enemy_death2);
    Random_SetSeed(11);
    const auto blasts = Blasts();
    ASSERT_EQ(blasts.size(), 6u);
    for (size_t n = 1; n < 6; ++n) {
        const double dy = Random_Real(40), dx = Random_Real(40), speed = Random_Real(0.4);
        EXPECT_EQ(blasts[n].x, float(100 - 20 + dx)) << n;
        EXPECT_EQ(blasts[n].y, float(100 - 20 + dy)) << n;
        EXPECT_FLOAT_EQ(blasts[n].speed, float(speed + 0.4)) << n;
    }
    EXPECT_EQ(Num(Global(gv::kills)), 1);
}

TEST_F(Deaths, TheThirdDeathBurstsInFourRingsAndSwapsTheCommonSounds) {
    const struct {
        const rt::Asset* deathsound;
        const rt::Asset* played;
    } sounds[] = {{&snd::sndEDeath1, &snd::sndEDeath3}, {&snd::sndEDeath2, &snd::sndEDeath3},
                  {&snd::sndRobotExpl, &snd::sndRobotExpl}};
    for (const auto& k : sounds) {
        FakeCalls().clear();
        for (CInstance* i : h.InstancesOf("oFXAnimSpark")) bi::instance_destroy(Ctx(i->id));
        ASSERT_EQ(h.Step(1), 1);
        const int32_t e = Enemy(100, 100);
        Put(e, iv::deathsound, *k.deathsound);
        Run(e, scr::enemy_death3);
        EXPECT_EQ(Calls().back(), "PlaySoundMono(" + Sound(*k.played) + ")");
        const auto blasts = Blasts();
        ASSERT_EQ(blasts.size(), 17u);
        EXPECT_EQ(blasts[0].scale, 1);
        const double rings[4][2] = {{10, 0.9}, {20, 0.7}, {30, 0.5}, {40, 0.4}};
        const int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int r = 0; r < 4; ++r) {
            for (int q = 0; q < 4; ++q) {
                const Blast& b = blasts[size_t(1 + r * 4 + q)];
                EXPECT_EQ(b.x, float(100 + corners[q][0] * rings[r][0]));
                EXPECT_EQ(b.y, float(100 + corners[q][1] * rings[r][0]));
                EXPECT_FLOAT_EQ(b.speed, float(rings[r][1]));
                EXPECT_FLOAT_EQ(b.scale, 0.7f);
            }
        }
    }
    EXPECT_EQ(Num(Global(gv::kills)), 3);
}

TEST_F(Deaths, AShatteredBlockMakesBubblesOnlyWellUnderTheSurface) {
    const struct {
        double waterlevel, y;
        size_t minBubbles, maxBubbles;
    } cases[] = {{0, 100, 0, 0}, {120, 100, 0, 0}, {100, 92, 0, 0}, {100, 200, 8, 11}};
    for (const auto& k : cases) {
        for (CInstance* b : h.InstancesOf("oLBubble")) bi::instance_destroy(Ctx(b->id));
        ASSERT_EQ(h.Step(1), 1);
        SetGlobal(gv::waterlevel, k.waterlevel);
        const int32_t f = Place("oEnemyFrozen", 100, k.y);
        Run(f, scr::enemy_death_frozen);
        EXPECT_FALSE(Alive(f));
        // A bubble that lies too close to the surface is the effect's to remove.
        size_t moving = 0;
        for (CInstance* b : h.InstancesOf("oLBubble"))
            if (Num(Get(b->id, bv::vspeed)) <= 0 && Num(Get(b->id, bv::hspeed)) != 0) ++moving;
        EXPECT_GE(moving, k.minBubbles) << k.waterlevel << " " << k.y;
        EXPECT_LE(Count("oLBubble"), k.maxBubbles) << k.waterlevel << " " << k.y;
    }
    EXPECT_EQ(Num(Global(gv::kills)), 0);
    EXPECT_EQ(Calls().back(), "PlaySoundMono(" + Sound(snd::sndIceShatter) + ")");
}

TEST_F(Deaths, ExplosionScriptsSetSpriteSpeedAndDepthAndKeepTheSecondEffect) {
    const int32_t caller = Enemy(0, 0);
    const struct {
        const rt::Script* script;
        const rt::Asset* sprite;
        double speed, depth;
        bool returns;
    } cases[] = {{&scr::make_explosion1, &spr::sExpl1, 0.5, -1, true},
                 {&scr::make_explosion1big, &spr::sExpl1Big, 0.5, -1, true},
                 {&scr::make_explosion3, &spr::sExpl2, 0.5, -5, false},
                 {&scr::make_smoke_explosion, &spr::sExplSmoke, 0.5, -5, true},
                 {&scr::make_smoke_explosion2, &spr::sExplSmoke2, 0.5, -5, true},
                 {&scr::make_explosion2, &spr::sExplSmoke, 0.3, -1, false},
                 {&scr::make_explosion4, &spr::sShockwave, 1.0, -1, false}};
    for (const auto& k : cases) {
        const rt::Val made = Run(caller, *k.script, 40.5, 60.25);
        const std::vector<CInstance*> effects = h.InstancesOf("oFXAnimSpark");
        ASSERT_FALSE(effects.empty());
        const CInstance* last = effects.back();
        EXPECT_EQ(last->x, 40.5f);
        EXPECT_EQ(last->y, 60.25f);
        EXPECT_EQ(Num(Get(last->id, bv::sprite_index)), k.sprite->id);
        EXPECT_FLOAT_EQ(Num(Get(last->id, bv::image_speed)), k.speed);
        EXPECT_EQ(Num(Get(last->id, bv::depth)), k.depth);
        EXPECT_EQ(Num(Get(last->id, iv::additive)), 0);
        if (k.returns) EXPECT_EQ(Num(made), last->id);
        else EXPECT_TRUE(made.undefined());
        if (k.script == &scr::make_explosion4) {
            EXPECT_EQ(Num(Get(caller, iv::expl)), last->id);
            EXPECT_EQ(Num(Get(effects[effects.size() - 2]->id, bv::depth)), -2);
        }
    }
}

class Pickups : public EnemyGame {};

TEST_F(Pickups, TouchingOneRestoresUpToTheCapAndEndsIt) {
    const struct {
        const char* object;
        rt::GVar resource, cap;
        double before, capValue, after;
        const rt::Asset* sound;
    } cases[] = {{"oHPickup", gv::playerhealth, gv::maxhealth, 97, 99, 99, &snd::sndHPickup},
                 {"oHPickupBig", gv::playerhealth, gv::maxhealth, 50, 99, 70, &snd::sndHBigPickup},
                 {"oMPickup", gv::missiles, gv::maxmissiles, 0, 0, 0, &snd::sndMPickup},
                 {"oSMPickup", gv::smissiles, gv::maxsmissiles, 3, 10, 4, &snd::sndSMPickup},
                 {"oPBPickup", gv::pbombs, gv::maxpbombs, 5, 5, 5, &snd::sndPBPickup}};
    for (const auto& k : cases) {
        FakeCalls().clear();
        SetGlobal(k.resource, k.before);
        SetGlobal(k.cap, k.capValue);
        const int32_t pickup = h.Create(k.object, 100, 100);
        const int32_t p = Player(100, 100);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(k.resource)), k.after) << k.object;
        EXPECT_FALSE(Alive(pickup)) << k.object;
        EXPECT_EQ(Calls(), std::vector<std::string>{"PlaySoundMono(" + Sound(*k.sound) + ")"}) << k.object;
        bi::instance_destroy(Ctx(p));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(Pickups, APickupRestsOnWholePixelsThenFadesAndIsGoneInTheHundredAndFirstFadeStep) {
    const int32_t pickup = h.Create("oHPickup", 10.6, 20.2);
    EXPECT_EQ(h.Instance(pickup)->x, 11);
    EXPECT_EQ(h.Instance(pickup)->y, 20);
    EXPECT_FLOAT_EQ(Num(Get(pickup, bv::image_speed)), 0.2f);
    ASSERT_EQ(h.Step(599), 599);
    EXPECT_EQ(Num(Get(pickup, bv::image_alpha)), 1) << "whole until step 600";
    // Alarm 0 arms alarm 1 in the alarm pass that lowers it next, so the
    // fade begins in step 600 itself.
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FLOAT_EQ(Num(Get(pickup, bv::image_alpha)), 0.99f);
    ASSERT_EQ(h.Step(99), 99);
    ASSERT_TRUE(Alive(pickup)) << "the hundredth fade step leaves a trace above the epsilon";
    EXPECT_GT(Num(Get(pickup, bv::image_alpha)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(pickup));
}

TEST_F(Pickups, TheBigScatterAddsSuperMissilesByTheMissileCount) {
    const struct {
        double health, missiles, maxsmissiles;
        bool alpha;
        size_t big, m, sm;
    } cases[] = {{0, 0, 5, false, 0, 0, 1}, {2, 12, 5, false, 2, 12, 2}, {0, 4, 5, false, 0, 4, 1},
                 {0, 12, 0, false, 0, 12, 0}, {0, 12, 5, true, 0, 12, 0}};
    const int32_t caller = Enemy(0, 0);
    for (const auto& k : cases) {
        for (const char* o : {"oPickup", "oMAlpha"})
            for (CInstance* i : h.InstancesOf(o)) bi::instance_destroy(Ctx(i->id));
        ASSERT_EQ(h.Step(1), 1);
        SetGlobal(gv::maxsmissiles, k.maxsmissiles);
        if (k.alpha) h.Create("oMAlpha", 0, 0);
        Run(caller, scr::monster_spawn_powerups, 200, 100, k.health, k.missiles);
        EXPECT_EQ(Count("oHPickupBig"), k.big);
        EXPECT_EQ(Count("oMPickup"), k.m);
        EXPECT_EQ(Count("oSMPickup"), k.sm) << k.missiles << " " << k.alpha;
        for (CInstance* i : h.InstancesOf("oPickup")) {
            EXPECT_GE(i->x, 184);
            EXPECT_LE(i->x, 216);
            EXPECT_GE(i->y, 84);
            EXPECT_LE(i->y, 116);
        }
    }
}

}  // namespace
