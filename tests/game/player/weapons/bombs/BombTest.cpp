// The lying bomb's fuse and detonation, its explosion's life, and the
// flying bomb's bounce and its three ends.
#include <gtest/gtest.h>

#include "game/player/weapons/bombs/BombsGame.h"

namespace {

using namespace bombstest;

class Bombs : public BombsGame {};

TEST_F(Bombs, ALaidBombBlinksFasterAndGoesOffAfter32Steps) {
    const int32_t player = Ball(200, 300);
    const int32_t bomb = Lay("oBomb", player);
    EXPECT_EQ(X(bomb), 200);
    EXPECT_EQ(Y(bomb), 295);
    EXPECT_EQ(Num(Get(bomb, bv::image_speed)), 0.25);
    for (int step = 1; step <= 31; ++step) {
        Steps(1);
        ASSERT_TRUE(Alive(bomb)) << step;
        EXPECT_EQ(Num(Get(bomb, bv::image_speed)), step < 8 ? 0.25 : step < 16 ? 0.5 : 0.75) << step;
    }
    EXPECT_EQ(Count("oBombExpl"), 0u);
    Steps(1);
    EXPECT_FALSE(Alive(bomb)) << "step 32";
    const std::vector<int32_t> blasts = Ids("oBombExpl");
    ASSERT_EQ(blasts.size(), 1u);
    const int32_t blast = blasts[0];
    EXPECT_EQ(X(blast), 200);
    EXPECT_EQ(Y(blast), 295);
    EXPECT_EQ(Num(Get(blast, iv::damage)), 6);
    for (rt::IVar flag : {iv::pbeam, iv::ibeam, iv::wbeam, iv::sbeam}) EXPECT_EQ(Num(Get(blast, flag)), 0);
    EXPECT_EQ(Num(Get(blast, bv::image_index)), 0);
    const std::vector<int32_t> lights = Ids("oFadeLight32");
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(X(lights[0]), 200);
    EXPECT_EQ(Y(lights[0]), 295);
    EXPECT_EQ(Num(Get(lights[0], iv::fadespeed)), 0.1);
    EXPECT_EQ(Num(Get(lights[0], bv::alarm, 0)), 10);
    EXPECT_EQ(Sounds("PlaySoundMono"), std::vector<std::string>{Index(snd::sndBombExpl)});
    EXPECT_EQ(Count("oLBubble"), 0u) << "the room has no liquid";

    // One frame a step: the player is thrown only by the second.
    Steps(1);
    EXPECT_EQ(Num(Get(blast, bv::image_index)), 1) << "step 33";
    Steps(12);
    EXPECT_TRUE(Alive(blast)) << "step 45";
    Steps(1);
    EXPECT_FALSE(Alive(blast)) << "step 46: 14 frames shown";
}

TEST_F(Bombs, BombsGoOffEachAtTheEndOfItsOwnFuse) {
    const int32_t first = Place("oBomb", 100, 100);
    Steps(10);
    const int32_t second = Place("oBomb", 106, 100);
    Steps(22);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second)) << "inside the first one's explosion";
    Steps(9);
    EXPECT_TRUE(Alive(second));
    Steps(1);
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(Sounds("PlaySoundMono").size(), 2u);
}

TEST_F(Bombs, AMissileBlastSetsBombsOffAtOnceButNotAPowerBomb) {
    const struct {
        const char* object;
        bool goesOff;
    } cases[] = {{"oBomb", true}, {"oBomb2", true}, {"oPBomb", false}};
    double x = 100;
    std::vector<int32_t> bombs;
    for (const auto& k : cases) {
        bombs.push_back(Place(k.object, x, 100));
        Place("oMissileExpl", x, 100, &spr::sBombExpl);
        x += 100;
    }
    Steps(1);
    for (size_t i = 0; i < bombs.size(); ++i) EXPECT_EQ(Alive(bombs[i]), !cases[i].goesOff) << cases[i].object;
    EXPECT_EQ(Count("oBombExpl"), 2u);
    for (CInstance* missileBlast : h.InstancesOf("oMissileExpl")) bi::instance_destroy(Ctx(missileBlast->id));
    Steps(58);
    EXPECT_TRUE(Alive(bombs[2]));
    Steps(1);
    EXPECT_FALSE(Alive(bombs[2])) << "the power bomb blasts at step 60 regardless";
}

TEST_F(Bombs, ADetonationUnderTheSurfaceReleasesFourToSevenRisingBubbles) {
    const struct {
        double waterlevel, wateroffset, y;
        bool bubbles;
    } cases[] = {
        {0, 0, 300, false},     // a room without liquid
        {200, 4, 204, false},   // exactly at the surface
        {200, 4, 260, true},
        {200, 4, 206, false},   // made, but too near the surface to live
    };
    for (const auto& k : cases) {
        SetGlobal(gv::waterlevel, k.waterlevel);
        SetGlobal(gv::wateroffset, k.wateroffset);
        const int32_t bomb = Place("oBomb", 100, k.y);
        bi::event_user(Ctx(bomb), 0);
        EXPECT_FALSE(Alive(bomb));
        const std::vector<int32_t> bubbles = Ids("oLBubble");
        if (!k.bubbles) {
            EXPECT_TRUE(bubbles.empty()) << k.y;
            continue;
        }
        EXPECT_GE(bubbles.size(), 4u);
        EXPECT_LE(bubbles.size(), 7u);
        for (int32_t b : bubbles) {
            EXPECT_EQ(X(b), 100);
            EXPECT_EQ(Y(b), k.y);
            const double hspeed = Num(Get(b, bv::hspeed)), vspeed = Num(Get(b, bv::vspeed));
            EXPECT_GT(hspeed, -2);
            EXPECT_LE(hspeed, 2);
            EXPECT_GT(vspeed, -1.1);
            EXPECT_LE(vspeed, -0.1);
            bi::instance_destroy(Ctx(b));
        }
    }
    EXPECT_EQ(Sounds("PlaySoundMono").size(), 4u);
}

class FlyingBombs : public BombsGame {
protected:
    // A flying bomb as the burst leaves it.
    int32_t Throw(double x, double y, double speed, double direction, double gravity) {
        const int32_t id = Place("oBomb2", x, y);
        Put(id, bv::speed, speed);
        Put(id, bv::direction, direction);
        Put(id, bv::gravity, gravity);
        return id;
    }
};

TEST_F(FlyingBombs, FallUnderGravityAndBlinkAtHalfSpeed) {
    const int32_t bomb = Throw(100, 100, 0, 0, 0.2);
    EXPECT_EQ(Num(Get(bomb, bv::gravity_direction)), 270);
    EXPECT_EQ(Num(Get(bomb, bv::image_speed)), 0.5);
    Steps(2);
    EXPECT_NEAR(Y(bomb), 100.6, 1e-4);
    EXPECT_EQ(X(bomb), 100);
}

TEST_F(FlyingBombs, BounceOffASolidAtHalfTheirSpeed) {
    Place("oSolid1", 96, 96);
    const int32_t bomb = Throw(100, 90, 3, 270, 0);
    Steps(1);
    EXPECT_EQ(Y(bomb), 90) << "back where it was";
    EXPECT_NEAR(Num(Get(bomb, bv::vspeed)), -1.5, 1e-6);
    Steps(1);
    EXPECT_NEAR(Y(bomb), 88.5, 1e-4);
    EXPECT_NEAR(Num(Get(bomb, bv::speed)), 1.5, 1e-6) << "out of contact it keeps its speed";
}

TEST_F(FlyingBombs, LoseHalfTheirSpeedInEveryStepOfContact) {
    Place("oSolid1", 80, 80, &spr::sSolid2x2);
    const int32_t bomb = Throw(96, 96, 4, 0, 0);
    for (double expected : {2.0, 1.0, 0.5}) {
        Steps(1);
        EXPECT_NEAR(Num(Get(bomb, bv::speed)), expected, 1e-6);
    }
}

TEST_F(FlyingBombs, SettleIntoALyingBombThatGoesOff32StepsLater) {
    const int32_t bomb = Throw(100, 100, 0, 0, 0);
    Ctx(bomb)[bv::alarm][0] = 3;
    Steps(2);
    EXPECT_EQ(Count("oBomb"), 0u);
    Steps(1);
    EXPECT_FALSE(Alive(bomb));
    const std::vector<int32_t> lying = Ids("oBomb");
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(X(lying[0]), 100);
    EXPECT_EQ(Y(lying[0]), 100);
    EXPECT_EQ(Num(Get(lying[0], bv::image_speed)), 0.5) << "its middle pace at once";
    Steps(31);
    EXPECT_TRUE(Alive(lying[0]));
    Steps(1);
    EXPECT_FALSE(Alive(lying[0]));
    EXPECT_EQ(Count("oBombExpl"), 1u);
}

TEST_F(FlyingBombs, StopInTheAirThenGoOff) {
    const int32_t bomb = Throw(100, 100, 4, 200, 0.2);
    Ctx(bomb)[bv::alarm][1] = 9;
    Ctx(bomb)[bv::alarm][2] = 34;
    Steps(9);
    EXPECT_EQ(Num(Get(bomb, bv::speed)), 0);
    EXPECT_EQ(Num(Get(bomb, bv::gravity)), 0);
    const double x = X(bomb), y = Y(bomb);
    EXPECT_LT(x, 100);
    Steps(24);
    EXPECT_EQ(X(bomb), x);
    EXPECT_EQ(Y(bomb), y) << "it hangs";
    Steps(1);
    EXPECT_FALSE(Alive(bomb)) << "step 34";
    const std::vector<int32_t> blasts = Ids("oBombExpl");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(X(blasts[0]), x);
    EXPECT_EQ(Y(blasts[0]), y);
}

}  // namespace
