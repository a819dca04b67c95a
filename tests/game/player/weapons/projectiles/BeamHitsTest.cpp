// What beam projectiles do to what they touch, and what their hit, their
// deflection, their alarms and their drawing leave behind.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/projectiles/ProjectilesGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace projectilestest;
using gametest::DrawRecorder;

class BeamHits : public ProjectilesGame {
protected:
    // The hit bursts and deflection sparks of the room.
    std::vector<int32_t> Bursts() const {
        std::vector<int32_t> ids;
        for (CInstance* i : h.InstancesOf("oFXAnimSparkItem")) ids.push_back(i->id);
        return ids;
    }
    double Sprite(int32_t id) { return Num(Get(id, bv::sprite_index)); }
    void ClearRoom() {
        for (const char* object : {"oBeam", "oFXAnimSpark", "oFadeLight32", "oDestroyedBlock", "oSolid", "oBomb",
                                   "oBomb2", "oMAlpha", "oMAlphaShell", "oBeamTrail"})
            for (CInstance* i : h.InstancesOf(object)) bi::instance_destroy(Ctx(i->id));
        FakeCalls().clear();
    }
};

// A wave beam breaks every block and sets off every bomb along its path; any
// other beam ends on the first with its hit burst and light.
TEST_F(BeamHits, BlocksBreakAndBombsGoOffUnderEveryProjectileButOnlyAWaveFliesOn) {
    const struct {
        const char* object;
        bool bomb;
    } targets[] = {{"oBlockShoot", false}, {"oBlockShootChain", false}, {"oBlockSand", false}, {"oBomb", true},
                   {"oBomb2", true}};
    for (const auto& [target, bomb] : targets) {
        for (const bool wave : {false, true}) {
            SCOPED_TRACE(std::string(target) + (wave ? ", wave" : ""));
            const int32_t t = Make(target, 100, 96, &spr::sBlockShoot);
            const int32_t beam = Beam(108, 100, {.maindir = 0, .wave = wave});
            Step();
            if (bomb) {
                EXPECT_EQ(BombsSetOff(), std::vector<int32_t>{t});
            } else {
                EXPECT_FALSE(Alive(t));
            }
            EXPECT_EQ(Alive(beam), wave);
            const std::vector<int32_t> bursts = Bursts();
            ASSERT_EQ(bursts.size(), wave ? 0u : 1u);
            if (!wave) {
                EXPECT_EQ(X(bursts[0]), 108);
                EXPECT_EQ(Sprite(bursts[0]), Index(spr::sBeamExpl));
                EXPECT_EQ(Count("oFadeLight32"), 1u);
            }
            BombsSetOff().clear();
            ClearRoom();
        }
    }
}

TEST_F(BeamHits, AWaveProjectileBreaksARowOfBlocksAndFliesOn) {
    std::vector<int32_t> row;
    for (int k = 0; k < 4; ++k) row.push_back(Make("oBlockShoot", 120 + 16 * k, 96));
    const int32_t wave = Beam(110, 100, {.maindir = 0, .wave = true, .speed = 9});
    Step(8);
    for (const int32_t block : row) EXPECT_FALSE(Alive(block));
    EXPECT_TRUE(Alive(wave));
    EXPECT_TRUE(Bursts().empty());
}

TEST_F(BeamHits, ASolidStopsAProjectileAndShowsAHiddenBombBlockThatStays) {
    for (const bool wave : {false, true}) {
        SCOPED_TRACE(wave ? "wave" : "plain");
        const int32_t hidden = Make("oBlockBomb", 100, 96);
        ASSERT_EQ(Num(Get(hidden, bv::visible)), 0);
        const int32_t beam = Beam(108, 100, {.maindir = 0, .wave = wave});
        Step();
        EXPECT_TRUE(Alive(hidden));
        EXPECT_EQ(Num(Get(hidden, bv::visible)), 1);
        EXPECT_EQ(Alive(beam), wave);
        EXPECT_EQ(Bursts().size(), wave ? 0u : 1u);
        ClearRoom();
    }
    const int32_t wall = Make("oSolid1", 100, 96);
    const int32_t beam = Beam(108, 100, {.maindir = 0});
    Step();
    EXPECT_FALSE(Alive(beam));
    EXPECT_TRUE(Alive(wall));
    EXPECT_EQ(Num(Get(wall, bv::visible)), 0) << "only a bomb block is shown";
}

TEST_F(BeamHits, ProjectilesPassTheBlobSolidsAndTheElderAndLeaveTheAlphaToItself) {
    for (const char* passed : {"oBlobSolid", "oElderBramwick", "oMAlpha"}) {
        SCOPED_TRACE(passed);
        Make(passed, 100, 96, &spr::sBlockShoot);
        const int32_t beam = Beam(108, 100, {.maindir = 0});
        Step();
        EXPECT_TRUE(Alive(beam));
        EXPECT_TRUE(Bursts().empty());
        ClearRoom();
    }
}

TEST_F(BeamHits, TheShedShellDeflectsEvenAWaveProjectile) {
    Make("oMAlphaShell", 100, 96, &spr::sBlockShoot);
    const int32_t beam = Beam(108, 100, {.maindir = 0, .wave = true});
    Step();
    EXPECT_FALSE(Alive(beam));
    const std::vector<int32_t> sparks = Bursts();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(Sprite(sparks[0]), Index(spr::sReflectSpark));
    EXPECT_EQ(Num(Get(sparks[0], bv::image_speed)), 0.5);
    EXPECT_EQ(Num(Get(sparks[0], bv::depth)), -1000);
    const std::vector<std::vector<std::string>> deflect{{Text(snd::sndDeflect)}};
    EXPECT_EQ(CallsOf("sfx_stop"), deflect);
    EXPECT_EQ(CallsOf("sfx_play"), deflect);
    ASSERT_GE(FakeCalls().size(), 2u);
    EXPECT_EQ(FakeCalls()[0].script, "sfx_stop") << "one deflection sound at a time";
    const int32_t light = Newest("oFadeLight32");
    ASSERT_NE(light, rt::NOONE);
    EXPECT_NEAR(Var(light, iv::fadespeed), 0.1, 1e-9);
    EXPECT_EQ(Num(Get(light, bv::alarm, 0)), 2);
}

TEST_F(BeamHits, TheHitBurstShowsTheStrongestKind) {
    const struct {
        const char* name;
        BeamShot shot;
        const rt::Asset* sprite;
    } cases[] = {
        {"plain", {}, &spr::sBeamExpl},
        {"charged", {.charged = true}, &spr::sBeamExpl2},
        {"wave over the charge", {.charged = true, .wave = true}, &spr::sWBeamExpl},
        {"plasma over wave", {.wave = true, .plasma = true}, &spr::sPBeamExpl},
        {"ice over plasma", {.charged = true, .ice = true, .wave = true, .plasma = true}, &spr::sIBeamExpl},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int32_t beam = Beam(120, 80, k.shot);
        bi::event_user(Ctx(beam), 0);
        const int32_t burst = Var(beam, iv::expl);
        EXPECT_EQ(Sprite(burst), Index(*k.sprite));
        EXPECT_EQ(Num(Get(burst, bv::depth)), -1000);
        EXPECT_EQ(Var(burst, iv::additive), 0);
        EXPECT_EQ(X(burst), 120);
        EXPECT_EQ(Y(burst), 80);
        const int32_t light = Var(beam, iv::light);
        EXPECT_NEAR(Var(light, iv::fadespeed), 0.1, 1e-9);
        EXPECT_EQ(Num(Get(light, bv::alarm, 0)), 5);
        EXPECT_EQ(Bursts().size(), k.shot.ice ? 4u : 1u) << "three ice shards";
        EXPECT_TRUE(Alive(beam)) << "the caller ends it";
        ClearRoom();
    }
}

TEST_F(BeamHits, IceShardsFlyUpAndAsideAndFall) {
    const int32_t beam = Beam(120, 80, {.ice = true});
    bi::event_user(Ctx(beam), 0);
    const int32_t burst = Var(beam, iv::expl);
    int shards = 0;
    for (const int32_t id : Bursts()) {
        if (id == burst) continue;
        ++shards;
        EXPECT_EQ(Sprite(id), Index(spr::sIBeamFX));
        const double vs = Num(Get(id, bv::vspeed)), hs = Num(Get(id, bv::hspeed));
        EXPECT_TRUE(vs > -3 && vs <= 0) << vs;
        EXPECT_TRUE(hs >= -3 && hs < 3) << hs;
        EXPECT_EQ(Num(Get(id, bv::gravity_direction)), 270);
        EXPECT_NEAR(Num(Get(id, bv::gravity)), 0.2, 1e-6);
        EXPECT_NEAR(Num(Get(id, bv::image_speed)), 0.3, 1e-6);
        EXPECT_EQ(Var(id, iv::additive), 1);
        EXPECT_EQ(Num(Get(id, bv::depth)), -1000);
    }
    EXPECT_EQ(shards, 3);
    EXPECT_EQ(Var(beam, iv::expl2), Bursts().back());
}

// Alarm 2 sets dohit again in the alarm pass of the second step, before
// that step's collisions.
TEST_F(BeamHits, AnUnchargedPlasmaProjectileMayHurtOnlyEveryOtherStep) {
    const int32_t plasma = Beam(120, 80, {.plasma = true});
    bi::event_user(Ctx(plasma), 0);
    EXPECT_EQ(Var(plasma, iv::dohit), 0);
    EXPECT_EQ(Num(Get(plasma, bv::alarm, 2)), 2);
    Step();
    EXPECT_EQ(Var(plasma, iv::dohit), 0);
    Step();
    EXPECT_EQ(Var(plasma, iv::dohit), 1);

    const int32_t charged = Beam(120, 80, {.charged = true, .plasma = true});
    bi::event_user(Ctx(charged), 0);
    EXPECT_EQ(Var(charged, iv::dohit), 1);
    EXPECT_EQ(Num(Get(charged, bv::alarm, 2)), -1);
}

TEST_F(BeamHits, AnIceProjectileShedsAFallingSparkleEveryThreeStepsOrSoWithKirvex) {
    const int32_t plain = Beam(120, 80, {});
    Ctx(plain)[bv::alarm][0] = 1;
    Step();
    EXPECT_EQ(Count("oFXAnimSpark"), 0u) << "no sparkle without ice";
    EXPECT_LE(Num(Get(plain, bv::alarm, 0)), 0) << "not set again";

    const int32_t ice = Beam(120, 80, {.ice = true});
    Ctx(ice)[bv::alarm][0] = 1;
    Step();
    EXPECT_EQ(Num(Get(ice, bv::alarm, 0)), 3);
    const int32_t spark = Var(ice, iv::spark);
    ASSERT_TRUE(Alive(spark));
    // It fell 0.2 in its first motion pass.
    const double dx = X(spark) - 120, dy = std::round(Y(spark) - 80 - 0.2);
    EXPECT_TRUE(dx >= -2 && dx <= 1 && dx == std::floor(dx)) << dx;
    EXPECT_TRUE(dy >= -2 && dy <= 1) << dy;
    EXPECT_NEAR(Y(spark), 80 + dy + 0.2, 1e-5);
    EXPECT_EQ(Sprite(spark), Index(spr::sIBeamFX));
    EXPECT_EQ(Num(Get(spark, bv::gravity_direction)), 270);
    EXPECT_NEAR(Num(Get(spark, bv::gravity)), 0.2, 1e-6);
    EXPECT_NEAR(Num(Get(spark, bv::image_speed)), 0.3, 1e-6);
    EXPECT_EQ(Var(spark, iv::additive), 1);

    for (int n = 0; n < 20; ++n) {
        const int32_t kirvex = Beam(120, 80, {.ice = true, .kirvex = true});
        Ctx(kirvex)[bv::alarm][0] = 1;
        Step();
        const double next = Num(Get(kirvex, bv::alarm, 0));
        EXPECT_TRUE(next >= 7 && next <= 22 && next == std::floor(next)) << next;
        bi::instance_destroy(Ctx(kirvex));
    }
}

// The first firing comes at time 0 and leaves nothing; trails drift back at
// half speed, wave trails stand.
TEST_F(BeamHits, APlasmaProjectileLeavesTrailsFromItsSecondFiringOn) {
    const struct {
        const char* name;
        BeamShot shot;
        int period;
        double trailSpeed;
    } cases[] = {
        {"plasma", {.plasma = true, .speed = 4}, 2, -2},
        {"plasma kirvex", {.plasma = true, .kirvex = true, .speed = 4}, 3, -2},
        {"plasma wave", {.wave = true, .plasma = true, .speed = 4}, 2, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int32_t beam = Beam(40, 120, k.shot);
        Put(beam, bv::image_xscale, 2);
        Ctx(beam)[bv::alarm][1] = 1;
        Step();
        EXPECT_EQ(Count("oBeamTrail"), 0u);
        EXPECT_EQ(Num(Get(beam, bv::alarm, 1)), k.period);
        Step(k.period - 1);
        EXPECT_EQ(Count("oBeamTrail"), 0u);
        const double dir = Dir(beam), angle = Num(Get(beam, bv::image_angle));
        Step();
        ASSERT_EQ(Count("oBeamTrail"), 1u);
        const int32_t trail = Var(beam, iv::mytrail);
        EXPECT_EQ(Num(Get(trail, bv::image_single)), 0);
        EXPECT_NEAR(Num(Get(trail, bv::image_alpha)), 0.4 - 0.08, 1e-6) << "it faded once in its first step";
        EXPECT_NEAR(Num(Get(trail, bv::speed)), k.trailSpeed, 1e-6);
        EXPECT_NEAR(Num(Get(trail, bv::direction)), dir, 1e-4);
        EXPECT_NEAR(Num(Get(trail, bv::image_angle)), angle, 1e-4);
        EXPECT_EQ(Num(Get(trail, bv::image_xscale)), 2);
        EXPECT_EQ(Sprite(trail), Sprite(beam));
        ClearRoom();
    }
    const int32_t plain = Beam(40, 120, {.speed = 4});
    Ctx(plain)[bv::alarm][1] = 1;
    Step(4);
    EXPECT_EQ(Count("oBeamTrail"), 0u);
    EXPECT_LE(Num(Get(plain, bv::alarm, 1)), 0) << "not set again";
}

// The glow turns with the flight; the projectile keeps its aim.
TEST_F(BeamHits, TheGlowIsDrawnAdditivelyAlongTheFlightBeneathTheProjectile) {
    const int32_t beam = Beam(120, 80, {.maindir = 90, .wave = true});
    Put(beam, iv::fcolor, 255);
    Put(beam, iv::falpha, 0.75);
    Put(beam, iv::fxscale, 2);
    Put(beam, iv::fyscale, 3);
    DrawRecorder draws({"draw_set_blend_mode", "draw_sprite_ext"});
    Step();
    std::vector<gametest::DrawCall> own;
    for (const gametest::DrawCall& call : draws.Calls())
        if (call.self == beam) own.push_back(call);
    ASSERT_EQ(own.size(), 4u);
    const std::string flight = Fmt(Dir(beam));
    EXPECT_EQ(own[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(own[1].name, "draw_sprite_ext");
    EXPECT_EQ(own[1].args[0], Text(spr::sFlare1));
    EXPECT_EQ(own[1].args[1], "-1");
    EXPECT_EQ(own[1].args[4], "2");
    EXPECT_EQ(own[1].args[5], "3");
    EXPECT_EQ(own[1].args[6], flight);
    EXPECT_EQ(own[1].args[7], "255");
    EXPECT_EQ(own[1].args[8], "0.75");
    EXPECT_EQ(own[2].args, std::vector<std::string>{"0"});
    EXPECT_EQ(own[3].args[0], Text(spr::sBeam));
    EXPECT_EQ(own[3].args[6], "90");
}

}  // namespace
