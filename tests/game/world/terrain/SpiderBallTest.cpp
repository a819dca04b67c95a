// The ball's wall crawl with a ball box (-6, -13, 6, 0): columns x - 6 to
// x + 5, rows y - 13 to y - 1.
#include <gtest/gtest.h>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

class SpiderBall : public TerrainGame {
protected:
    int32_t Ball(double x, double y) {
        const int32_t b = Engine("oCharacter", x, y, -6, -13, 6, 0);
        Put(b, iv::BALL, 23);
        Put(b, iv::AIRBALL, 24);
        Put(b, iv::SPIDERBALL, 27);
        Put(b, iv::state, 27);
        Put(b, iv::sball, 1);
        Put(b, iv::sbmove, 0);
        Hold(b, 0, 0, 0, 0);
        return b;
    }
    void Hold(int32_t b, double right, double left, double up, double down) {
        Put(b, iv::kRight, right);
        Put(b, iv::kLeft, left);
        Put(b, iv::kUp, up);
        Put(b, iv::kDown, down);
    }
    void Crawl(int32_t b) { Run(b, scr::chStepSpiderBall); }
    // A row of solids from column x0 over `count` blocks, top row y.
    void Row(double x0, double y, int count) {
        for (int i = 0; i < count; ++i) Solid(x0 + 16 * i, y);
    }
    double Case(int32_t b) { return Num(Get(b, iv::sbstate)); }
};

TEST_F(SpiderBall, RollsAlongAFloorWhileAControlIsHeld) {
    const int32_t b = Ball(100, 200);
    Row(64, 200, 6);
    Hold(b, 1, 0, 0, 0);
    for (int step = 1; step <= 3; ++step) {
        Crawl(b);
        EXPECT_EQ(Case(b), 1);
        EXPECT_EQ(X(b), 100 + step);
    }
    EXPECT_EQ(Y(b), 200);
    Hold(b, 0, 0, 0, 0);
    Crawl(b);
    EXPECT_EQ(X(b), 103);
    EXPECT_EQ(Num(Get(b, iv::sbmove)), 0);
    Put(b, iv::xVel, 2);
    Hold(b, 0, 1, 0, 0);
    Crawl(b);
    EXPECT_EQ(X(b), 102);
    EXPECT_EQ(Num(Get(b, iv::xVel)), 0) << "speeds are held at zero while crawling";
}

TEST_F(SpiderBall, ClimbsTheWallAtTheEndOfTheFloor) {
    const int32_t b = Ball(100, 200);
    Row(64, 200, 6);
    for (double y = 184; y >= 120; y -= 16) Solid(106, y);  // leftmost column rb
    Hold(b, 1, 0, 0, 0);
    Crawl(b);
    EXPECT_EQ(Case(b), 5);
    EXPECT_EQ(Y(b), 199);
    for (int step = 2; step <= 5; ++step) {
        Crawl(b);
        EXPECT_EQ(Case(b), 2);
        EXPECT_EQ(Y(b), 200 - step);
    }
    EXPECT_EQ(X(b), 100);
}

TEST_F(SpiderBall, AControlThatMeansNothingOnAWallDoesNothing) {
    const int32_t b = Ball(100, 150);
    Solid(106, 130);
    Hold(b, 1, 0, 0, 0);
    Crawl(b);
    EXPECT_EQ(Case(b), 2);
    EXPECT_EQ(X(b), 100);
    EXPECT_EQ(Y(b), 150);
    Hold(b, 0, 0, 0, 1);
    Crawl(b);
    EXPECT_EQ(Y(b), 151) << "down on a right wall";
}

TEST_F(SpiderBall, LosingContactDropsTheBallAndTheNextContactCatchesIt) {
    const int32_t b = Ball(100, 200);
    Hold(b, 1, 0, 0, 0);
    Crawl(b);
    EXPECT_EQ(Case(b), 0);
    EXPECT_EQ(Num(Get(b, iv::state)), 24);
    EXPECT_EQ(Num(Get(b, iv::sball)), 1);
    EXPECT_EQ(X(b), 100);
    Crawl(b);
    EXPECT_EQ(Num(Get(b, iv::state)), 24) << "still nothing to catch";
    Place("oPlatform1", 90, 200, &spr::sSolid);
    Crawl(b);
    EXPECT_EQ(Num(Get(b, iv::state)), 24) << "a one-way platform does not catch a falling ball";
    Row(64, 200, 4);
    Crawl(b);
    EXPECT_EQ(Num(Get(b, iv::state)), 27);
    EXPECT_EQ(X(b), 100) << "the catch moves nothing";
}

TEST_F(SpiderBall, ACrawlingBallCountsAOneWayPlatformAsFloor) {
    const int32_t b = Ball(100, 200);
    Place("oPlatform1", 90, 200, &spr::sSolid);
    Hold(b, 0, 1, 0, 0);
    Crawl(b);
    EXPECT_EQ(Case(b), 1);
    EXPECT_EQ(X(b), 99);
}

TEST_F(SpiderBall, AnEmbeddedBallIsPushedOutBeforeItIsClassified) {
    const int32_t b = Ball(100, 200);
    Row(64, 199, 6);  // the floor's top row is the box's bottom row
    Crawl(b);
    EXPECT_EQ(Y(b), 199);
    EXPECT_EQ(Case(b), 1);
}

TEST_F(SpiderBall, SeveralContactsKeepTheLastMatch) {
    // Solids beside, above and below the box, by the sides they touch.
    const struct {
        bool left, right, above, below;
        double expected;
    } cases[] = {
        {true, true, false, false, 4}, {false, false, true, true, 3}, {true, true, true, true, 8},
        {true, false, true, false, 7}, {false, true, true, false, 6}, {true, false, false, true, 8},
        {false, false, true, false, 3}, {true, false, false, false, 4},
    };
    for (const auto& k : cases) {
        const int32_t b = Ball(100, 200);
        std::vector<int32_t> made{b};
        if (k.left) made.push_back(Solid(78, 190));   // rightmost column lb - 1
        if (k.right) made.push_back(Solid(106, 190));  // leftmost column rb
        if (k.above) made.push_back(Solid(92, 171));   // bottom row tb - 1
        if (k.below) made.push_back(Solid(92, 200));   // top row bb
        Crawl(b);
        EXPECT_EQ(Case(b), k.expected) << k.left << k.right << k.above << k.below;
        for (int32_t id : made) bi::instance_destroy(Ctx(id));
    }
}

TEST_F(SpiderBall, OuterCornersCarryTheBallRoundABlock) {
    // A block whose top right corner is just below and left of the ball:
    // only the lower-left probe (x - 7, y + 1) finds it.
    const int32_t b = Ball(100, 200);
    Solid(78, 201);
    Hold(b, 1, 0, 0, 0);
    Crawl(b);
    EXPECT_EQ(Case(b), 9);
    EXPECT_EQ(Y(b), 201) << "down round the corner";
    EXPECT_EQ(X(b), 100);
}

}  // namespace
