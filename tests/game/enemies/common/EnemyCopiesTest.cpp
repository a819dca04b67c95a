// The frozen and disabled copies: falling, bouncing, shattering on a hard
// landing, on time or under a weapon, sparkling, drawing their pieces; the
// disabled body settling short of the floor; enemy shots and the remover.
#include <gtest/gtest.h>

#include "game/enemies/common/EnemyGame.h"

namespace {

using namespace enemytest;

class EnemyCopies : public EnemyGame {
protected:
    // A frozen copy at rest at (x, y) with the look of the test enemy.
    int32_t Frozen(double x, double y, double falling = 1) {
        const int32_t f = Place("oEnemyFrozen", x, y, &spr::sBramwick);
        Put(f, iv::falling, falling);
        Put(f, iv::canbeX, 0);
        return f;
    }
    // Steps until the copy is gone or `most` steps have run: the steps run,
    // and the fall speed it had before each step.
    int StepsToEnd(int32_t id, int most, std::vector<double>* speeds = nullptr) {
        for (int n = 1; n <= most; ++n) {
            if (speeds) speeds->push_back(Num(Get(id, iv::yVel)));
            EXPECT_EQ(h.Step(1), 1);
            if (!Alive(id)) return n;
        }
        return most + 1;
    }
};

TEST_F(EnemyCopies, ABlockFallingTenStepsOrFewerBouncesAndOneFallingLongerShatters) {
    // The floor's top row at 200; the block's box ends `gap` pixels above it.
    const struct {
        double gap;
        bool shatters;
    } cases[] = {{3, false}, {5, false}, {60, true}};
    for (const auto& k : cases) {
        FakeCalls().clear();
        for (CInstance* s : h.InstancesOf("oIceShard")) bi::instance_destroy(Ctx(s->id));
        const int32_t floor1 = Solid(80, 200), floor2 = Solid(96, 200), floor3 = Solid(112, 200);
        const int32_t f = Frozen(100, 200 - 8 - k.gap);
        std::vector<double> speeds;
        const int end = StepsToEnd(f, 60, &speeds);
        if (k.shatters) {
            ASSERT_LE(end, 60) << k.gap;
            EXPECT_GT(speeds.back(), 1) << "a hard landing";
            EXPECT_EQ(Count("oIceShard"), 8u);
            for (CInstance* s : h.InstancesOf("oIceShard")) EXPECT_EQ(s->xstart, 100);
            EXPECT_NE(std::find(Calls().begin(), Calls().end(), "PlaySoundMono(" + Sound(snd::sndIceShatter) + ")"),
                      Calls().end());
        } else {
            EXPECT_EQ(end, 61) << k.gap << ": bounced and came to rest";
            EXPECT_EQ(Num(Get(f, iv::yVel)), 0);
            EXPECT_EQ(Count("oIceShard"), 0u);
            bi::instance_destroy(Ctx(f));
        }
        for (int32_t s : {floor1, floor2, floor3}) bi::instance_destroy(Ctx(s));
        ASSERT_EQ(h.Step(1), 1);
    }
    EXPECT_EQ(Num(Global(gv::kills)), 0);
}

TEST_F(EnemyCopies, TheFallSpeedAtLandingDecidesBetweenBounceAndShatter) {
    // Ten steps of fall at 0.1 a step give 1.0, which bounces; eleven give
    // the first speed above 1.
    for (const auto& [speed, shatters] : std::vector<std::pair<double, bool>>{{1.0, false}, {1.1, true}}) {
        const int32_t f = Frozen(300, 300);
        Put(f, iv::yVel, speed);
        const int32_t floor1 = Solid(292, 309);  // the second row under the box
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Alive(f), !shatters) << speed;
        if (Alive(f)) {
            EXPECT_NEAR(Num(Get(f, iv::yVel)), -0.4, 1e-9);
            bi::instance_destroy(Ctx(f));
        }
        bi::instance_destroy(Ctx(floor1));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(EnemyCopies, AHangingBlockSparklesAndShattersInItsHundredAndFiftyFirstStep) {
    const int32_t f = Frozen(100, 100, 0);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(Count("oFXAnimSpark"), 1u) << "the first sparkle in the step after it was made";
    const CInstance* spark = h.InstancesOf("oFXAnimSpark")[0];
    EXPECT_EQ(Num(Get(spark->id, bv::sprite_index)), spr::sIBeamFXA.id);
    EXPECT_EQ(Num(Get(spark->id, bv::depth)), -20);
    EXPECT_NEAR(spark->x, 100, 16);
    EXPECT_EQ(StepsToEnd(f, 150), 150) << "150 Step events after the first";
    EXPECT_EQ(h.Instance(f) ? h.Instance(f)->y : 100.0f, 100.0f);
}

TEST_F(EnemyCopies, MissilesAndExplosionsShatterTheBlockButBeamsAndDashesPassThrough) {
    const struct {
        const char* hitter;
        bool shatters;
    } cases[] = {{"oBeam", false},       {"oSpeedBoost", false}, {"oScrewAttack", false}, {"oMissile", true},
                 {"oMissileExpl", true}, {"oBombExpl", true},    {"oPBombExpl", true}};
    for (const auto& k : cases) {
        const int32_t f = Frozen(100, 100, 0);
        const int32_t w = Hitter(k.hitter, 100, 100, 5);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Alive(f), !k.shatters) << k.hitter;
        for (int32_t id : {f, w})
            if (Alive(id)) bi::instance_destroy(Ctx(id));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(EnemyCopies, AFrozenQueenShotDropsThreeTimesAndReleasesNoParasite) {
    fakes.emplace_back(scr::spawn_rnd_pickup_at, Record<scr::spawn_rnd_pickup_at>);
    fakes.emplace_back(scr::spawn_rnd_pickup, Record<scr::spawn_rnd_pickup>);
    const int32_t f = Frozen(100, 100, 0);
    Put(f, iv::canbeX, 1);
    Put(f, bv::sprite_index, spr::sQueenProjFrozen);
    bi::event_user(Ctx(f), 0);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"spawn_rnd_pickup_at(92,96,100)", "spawn_rnd_pickup_at(108,96,100)",
                                        "spawn_rnd_pickup_at(100,92,100)", "spawn_rnd_pickup(100)"}));
    EXPECT_FALSE(Alive(f));
}

TEST_F(EnemyCopies, EachPieceIsPlacedByItsOffsetTurnedWithTheBody) {
    const int32_t f = Frozen(100, 100, 0);
    Put(f, bv::image_angle, 90);
    Put(f, iv::spr1, spr::sBramwickEyes);
    Put(f, iv::spr1xoff, 8);
    Put(f, iv::spr0yoff, -6);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(f, iv::spr1len)), 8);
    EXPECT_EQ(Num(Get(f, iv::spr1dir)), 90);
    EXPECT_EQ(Num(Get(f, iv::spr0len)), 6);
    EXPECT_EQ(Num(Get(f, iv::spr0dir)), 180);
    EXPECT_EQ(Num(Get(f, iv::spr2len)), 0) << "an absent part is placed all the same";
}

TEST_F(EnemyCopies, ADisabledBodyBouncesAtAFifthOfItsSpeedAndRestsShortOfTheFloor) {
    for (double x = 80; x <= 112; x += 16) Solid(x, 200);
    const int32_t d = Place("oEnemyDisabled", 100, 150, &spr::sBramwick);
    std::vector<double> bounces;
    double last = 0;
    for (int n = 0; n < 200; ++n) {
        ASSERT_EQ(h.Step(1), 1);
        const double v = Num(Get(d, iv::yVel));
        if (v < 0 && last >= 0) bounces.push_back(v);
        last = v;
    }
    ASSERT_FALSE(bounces.empty());
    EXPECT_EQ(Num(Get(d, iv::yVel)), 0);
    const double bottom = Num(Get(d, bv::y)) + 8;
    EXPECT_GE(bottom, 196) << "within the probe's 5 pixels";
    EXPECT_LE(bottom, 200);
    EXPECT_TRUE(Alive(d)) << "it has no end of its own";
}

TEST_F(EnemyCopies, ADisabledBodyIgnoresLiquidAndWeapons) {
    SetGlobal(gv::waterlevel, 50);
    const int32_t d = Place("oEnemyDisabled", 100, 100, &spr::sBramwick);
    Hitter("oMissile", 100, 100, 20);
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_TRUE(Alive(d));
    EXPECT_NEAR(Num(Get(d, iv::yVel)), 0.3, 1e-9) << "it sinks as in air";
}

TEST_F(EnemyCopies, ShotsEndOnSolidsAndHurtThePlayerWithoutEnding) {
    const int32_t solid = Solid(200, 200);
    const int32_t shot = Place("oGrellopSpit", 204, 204, &spr::sBramwick);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(shot)) << "a shot made inside a solid ends in the first collision pass";
    bi::instance_destroy(Ctx(solid));
    const int32_t flying = Place("oEnemyProjectile", 100, 100, &spr::sBramwick);
    Put(flying, iv::damage, 9);
    Put(flying, iv::hpush, 2);
    Put(flying, iv::vpush, -1);
    Player(100, 100);
    FakeCalls().clear();
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"damage_player(9,2,-1,0,0)"});
    EXPECT_TRUE(Alive(flying));
}

TEST_F(EnemyCopies, TheRemoverTakesAnEnemyWithoutADeath) {
    const int32_t e = Enemy(100, 100);
    Place("oEnemyRemover", 100, 100, &spr::sBramwick);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(Num(Global(gv::kills)), 0);
    EXPECT_EQ(Count("oFXAnimSpark"), 0u);
}

}  // namespace
