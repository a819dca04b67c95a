// The stepping mover: whole pixels against terrain, the step counter's
// sub-pixel pattern, and the one-way platforms only the player lands on.
#include <gtest/gtest.h>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

TEST_F(TerrainGame, FractionalSpeedsFollowTheCounter) {
    const struct {
        double vx;
        std::vector<double> moves;
    } cases[] = {
        {-2.5, {-2, -3, -2, -3}},
        {0.75, {1, 1, 1, 1}},
        {0.3, {0, 0, 1, 0, 0, 1}},
        {0.25, {0, 0, 0, 1}},
        {3, {3, 3}},
    };
    for (const auto& k : cases) {
        const int32_t p = Player(100, 200);
        for (double move : k.moves) {
            const double before = X(p);
            Run(p, scr::moveTo, k.vx, 0);
            EXPECT_EQ(X(p) - before, move) << k.vx << " at time " << Num(Get(p, iv::time));
        }
        EXPECT_EQ(Y(p), 200);
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(TerrainGame, StillCallsOnlyAdvanceTheCounter) {
    const int32_t p = Player(100.5, 200);
    Run(p, scr::moveTo, 0, 0);
    EXPECT_EQ(Num(Get(p, iv::time)), 1);
    EXPECT_EQ(Num(Get(p, iv::xVelInteger)), 0);
    EXPECT_EQ(Num(Get(p, iv::yVelInteger)), 0);
    Run(p, scr::moveTo, 2, -1);
    EXPECT_EQ(X(p), 102.5) << "the fraction of the position stays";
    EXPECT_EQ(Y(p), 199);
    EXPECT_EQ(Num(Get(p, iv::mtXPrev)), 100.5);
    EXPECT_EQ(Num(Get(p, iv::xVelInteger)), 2);
    EXPECT_EQ(Num(Get(p, iv::yVelInteger)), -1);
}

TEST_F(TerrainGame, AxesStopAtTheFirstPixelWithTerrainAhead) {
    const int32_t p = Player(100, 200);
    Solid(108, 180);  // leftmost column rb + 2
    Run(p, scr::moveTo, 3, 0);
    EXPECT_EQ(X(p), 102);
    EXPECT_EQ(Num(Get(p, iv::xVelInteger)), 3) << "what it meant to move";
    Run(p, scr::moveTo, 3, 0);
    EXPECT_EQ(X(p), 102);

    Solid(90, 150);  // bottom row 165 = tb - 3 after the rise below
    Run(p, scr::moveTo, 0, -5);
    EXPECT_EQ(Y(p), 195);
    Run(p, scr::moveTo, 0, -5);
    EXPECT_EQ(Y(p), 193) << "stops under the ceiling";
    Run(p, scr::moveTo, -4, 5);
    EXPECT_EQ(X(p), 98) << "a diagonal move slides";
    EXPECT_EQ(Y(p), 198);
}

TEST_F(TerrainGame, OnlyThePlayerLandsOnOneWayPlatforms) {
    const int32_t p = Player(100, 200);
    const int32_t enemy = Engine("oEnemyDisabled", 200, 200, -6, -27, 6, 0);
    Place("oPlatform1", 90, 202, &spr::sSolid);   // top row bb + 2
    Place("oPlatform1", 190, 202, &spr::sSolid);
    Run(p, scr::moveTo, 0, 4);
    Run(enemy, scr::moveTo, 0, 4);
    EXPECT_EQ(Y(p), 202);
    EXPECT_EQ(Y(enemy), 204);
    Run(p, scr::moveTo, 0, -4);
    EXPECT_EQ(Y(p), 198) << "a platform never stops a rise";
}

TEST_F(TerrainGame, TheCounterWrapsWithinTheCall) {
    const int32_t p = Player(100, 200);
    Put(p, iv::time, 100000000);
    Run(p, scr::moveTo, 0.5, 0);
    EXPECT_EQ(Num(Get(p, iv::time)), 0);
    EXPECT_EQ(X(p), 101) << "0 mod 2 is 0: the extra pixel";
}

TEST_F(TerrainGame, TinyFractionsGetTheLongestPeriod) {
    const int32_t p = Player(100, 200);
    Run(p, scr::moveTo, 1e-12, 3 + 1e-11);
    EXPECT_EQ(X(p), 100);
    EXPECT_EQ(Y(p), 203);
    for (const std::string& line : h.GameConsoleLines()) EXPECT_EQ(line.find("round"), std::string::npos) << line;
}

class TransitionRoom : public TerrainGame {
protected:
    const char* BootRoom() const override { return "rm_transition"; }
};

TEST_F(TransitionRoom, NothingMovesDuringARoomChange) {
    ASSERT_EQ(h.CurrentRoom(), 17);
    const int32_t p = Player(100, 200);
    Put(p, iv::time, 5);
    Run(p, scr::moveTo, 3.5, -2);
    EXPECT_EQ(X(p), 100);
    EXPECT_EQ(Y(p), 200);
    EXPECT_EQ(Num(Get(p, iv::time)), 5);
    for (rt::IVar v : {iv::mtXPrev, iv::mtYPrev, iv::xVelFrac, iv::xVelInteger, iv::yVelInteger})
        EXPECT_EQ(Get(p, v).kind(), VALUE_UNSET) << v.slot;
}

}  // namespace
