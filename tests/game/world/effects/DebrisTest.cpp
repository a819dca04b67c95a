// Debris reacts to the water surface and steps out of a wall it was born in;
// a spark's streak trails its last positions.
#include <gtest/gtest.h>

#include "game/world/effects/EffectsGame.h"

namespace {

using namespace effectstest;

using Debris = EffectsGame;

TEST_F(Debris, APieceSplashesInAndOutAndSlowsOnlyOnTheWayIn) {
    SetGlobal(gv::waterlevel, 150);
    const int32_t water = Make("oWater", 0, 150);
    Put(water, iv::wave, 0);
    const int32_t piece = Make("oDebris", 100, 140);
    EXPECT_EQ(Num(Get(piece, iv::inwater)), 0);
    Put(piece, bv::gravity, 0);
    Put(piece, bv::direction, 270);
    Put(piece, bv::speed, 4);
    Put(piece, bv::y, 160);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(piece, iv::inwater)), 1);
    EXPECT_EQ(Count("oSmallSplash"), 1u);
    EXPECT_FLOAT_EQ(Num(Get(piece, bv::gravity)), 0.1f);
    const double sinking = Num(Get(piece, bv::speed));
    EXPECT_LT(sinking, 3) << "halved on the way in, then pulled by its gravity";
    Put(piece, bv::gravity, 0);
    Put(piece, bv::speed, 4);
    Put(piece, bv::y, 120);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(piece, iv::inwater)), 0);
    EXPECT_EQ(Count("oSmallSplash"), 2u);
    EXPECT_FLOAT_EQ(Num(Get(piece, bv::gravity)), 0.2f);
}

TEST_F(Debris, WithoutWaterAPieceNeverSplashes) {
    SetGlobal(gv::waterlevel, 150);
    SetGlobal(gv::watertype, 1);
    const int32_t piece = Make("oDebris", 100, 200);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(piece, iv::inwater)), 0);
    EXPECT_EQ(Count("oSmallSplash"), 0u);
    EXPECT_FLOAT_EQ(Num(Get(piece, bv::gravity)), 0.2f);
}

TEST_F(Debris, APieceBornInAWallStepsTenPixelsOutOnce) {
    const struct {
        double x, y;     // where the piece is born, inside the 16x16 solid at (100, 100)
        double nx, ny;   // where the nudge puts it
    } cases[] = {{102, 108, 92, 108}, {113, 108, 123, 108}};
    for (const auto& k : cases) {
        const int32_t wall = Make("oSolid1", 100, 100);
        const int32_t piece = Make("oDebris", k.x, k.y);
        EXPECT_EQ(Num(Get(piece, bv::x)), k.nx) << k.x;
        EXPECT_EQ(Num(Get(piece, bv::y)), k.ny) << k.x;
        Destroy(piece);
        Destroy(wall);
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(Debris, ASparksStreakTrailsItsLastPositions) {
    const int32_t spark = Make("oSparkParticle", 100, 100);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Num(Get(spark, iv::tposx, k)), 100);
    EXPECT_EQ(Num(Get(spark, iv::mycolor)), 65535);
    Put(spark, bv::gravity, 0);
    Put(spark, bv::hspeed, 2);
    Put(spark, bv::vspeed, 0);
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_EQ(Num(Get(spark, bv::x)), 106);
    EXPECT_EQ(Num(Get(spark, iv::tposx, 0)), 104) << "before this step's move";
    EXPECT_EQ(Num(Get(spark, iv::tposx, 1)), 102);
    EXPECT_EQ(Num(Get(spark, iv::tposx, 2)), 100);
    EXPECT_EQ(Num(Get(spark, iv::tposx, 4)), 100);
}

}  // namespace
