// Moving solids and the player: the sub-pixel rhythm far from the player,
// the carry that a wall stops while the solid slides on, the push, the
// falling block's whole pixels, and the ladder's grace timer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

class MovingSolids : public LookGame {
protected:
    // A moving solid at (x, y), 16 x 16, with its velocity.
    int32_t Mover(double x, double y, double xVel, double yVel = 0, bool viscid = false) {
        const int32_t m = Place("oMovingSolid", x, y, &spr::sSolid);
        for (rt::IVar v : {iv::xAcc, iv::yAcc, iv::time}) Put(m, v, 0);
        Put(m, iv::xVel, xVel);
        Put(m, iv::yVel, yVel);
        if (viscid) Put(m, iv::viscidTop, 1);
        return m;
    }
    void Check(int32_t p) { Run(p, scr::chStepMovingCheck); }
};

TEST_F(MovingSolids, AFarSolidGainsItsFractionOfAPixelOnEveryOtherStep) {
    const int32_t p = Player(100, 160);
    const int32_t m = Mover(400, 40, 0.5);
    std::vector<double> moved;
    for (int step = 1; step <= 4; ++step) {
        const double before = X(m);
        Check(p);
        moved.push_back(X(m) - before);
        EXPECT_EQ(V(m, iv::time), step);
        EXPECT_EQ(V(m, iv::mstXPrev), before);
    }
    EXPECT_EQ(moved, (std::vector<double>{0, 1, 0, 1})) << "a pixel on the steps whose time is even";
}

TEST_F(MovingSolids, SpeedsBelowATenthSnapToRestAfterTheAccelerationActs) {
    const int32_t p = Player(100, 160);
    const int32_t m = Mover(400, 40, 0.05);
    Put(m, iv::yAcc, 0.05);
    Check(p);
    EXPECT_EQ(V(m, iv::xVel), 0);
    EXPECT_EQ(V(m, iv::yVel), 0);
    EXPECT_EQ(V(m, iv::yAcc), 0);
    EXPECT_EQ(X(m), 400);
}

TEST_F(MovingSolids, ACarriedPlayerStopsAtAWallWhileItsPlatformSlidesOn) {
    const int32_t p = Player(100, 200);
    Solid(106, 152);
    Solid(106, 168);
    Solid(106, 184);
    const int32_t m = Mover(92, 200, 2, 0, true);
    Check(p);
    EXPECT_EQ(X(p), 100) << "the wall holds the rider";
    EXPECT_EQ(X(m), 94) << "the platform slides on under it";
    EXPECT_EQ(V(p, iv::viscidMovementOk), 1);
    bi::instance_destroy(Ctx(p));
    const int32_t free = Player(300, 200);
    const int32_t carrier = Mover(292, 200, 2, 0, true);
    Check(free);
    EXPECT_EQ(X(free), 302) << "a free rider is carried";
    EXPECT_EQ(X(carrier), 294);
    EXPECT_EQ(V(free, iv::viscidMovementOk), 0);
}

TEST_F(MovingSolids, ASolidWithoutViscidTopReadsItAsZero) {
    const int32_t p = Player(300, 200);
    const int32_t m = Place("oMovingSolid", 292, 200, &spr::sSolid);
    for (rt::IVar v : {iv::xAcc, iv::yAcc, iv::time, iv::yVel}) Put(m, v, 0);
    Put(m, iv::xVel, 2);
    const size_t before = h.GameConsole().size();
    Check(p);
    EXPECT_EQ(X(p), 300) << "not carried";
    EXPECT_EQ(X(m), 294);
    EXPECT_EQ(h.GameConsole().size(), before) << "nothing reported: " << h.GameConsole().substr(before);
}

TEST_F(MovingSolids, AFallingBlockMovesWholePixelsUntilItHasFallenItsSpeed) {
    const int32_t p = Player(100, 160);
    const int32_t block = Place("oMoveableSolid", 400, 0);
    Put(block, iv::yVel, 0);
    std::vector<double> moved;
    for (int step = 0; step < 6; ++step) {
        const double before = Y(block);
        Check(p);
        moved.push_back(Y(block) - before);
    }
    EXPECT_EQ(moved, (std::vector<double>{1, 1, 2, 2, 2, 3}));
}

TEST_F(MovingSolids, TheLadderTimerHoldsTenWhileClimbingAndCountsDownAfter) {
    const int32_t p = Player(100, 160);
    Put(p, iv::state, Get(p, iv::CLIMBING));
    Put(p, iv::ladderTimer, 0);
    Check(p);
    EXPECT_EQ(V(p, iv::ladderTimer), 10);
    Put(p, iv::state, Get(p, iv::STANDING));
    Check(p);
    Check(p);
    EXPECT_EQ(V(p, iv::ladderTimer), 8);
}

}  // namespace
