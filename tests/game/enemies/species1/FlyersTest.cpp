// The circling Zolgath and the spawned Fenrik with its spawner.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class Flyers : public SpeciesGame {};

TEST_F(Flyers, AZolgathClosesAnEightySixPixelCircleEvery180Steps) {
    const double x0 = vx + 200, y0 = vy + 120;
    const int32_t z = h.Create("oZolgath", x0, y0);
    Put(z, iv::facing, 1);
    Put(z, bv::direction, 90);
    Put(z, iv::rotspeed, 2);
    Put(z, iv::myspeed, 1.5);
    double left = x0, right = x0;
    for (int n = 0; n < 180; ++n) {
        Steps(1);
        left = std::min(left, X(z));
        right = std::max(right, X(z));
    }
    EXPECT_NEAR(X(z), x0, 0.05);
    EXPECT_NEAR(Y(z), y0, 0.05);
    EXPECT_NEAR(right - left, 86, 1);
    EXPECT_NEAR((left + right) / 2, x0 - 43, 1);
}

TEST_F(Flyers, AZolgathWithTheDefaultsHangsStillAndAStunnedOneStops) {
    const int32_t still = h.Create("oZolgath", vx + 100, vy + 100);
    const int32_t z = h.Create("oZolgath", vx + 200, vy + 100);
    Put(z, iv::rotspeed, 2);
    Put(z, iv::myspeed, 1.5);
    Put(z, bv::direction, 90);
    Steps(10);
    EXPECT_EQ(X(still), vx + 100);
    EXPECT_EQ(Y(still), vy + 100);
    Put(z, iv::stun, 3);
    const double x = X(z), y = Y(z);
    Steps(2);
    EXPECT_EQ(X(z), x);
    EXPECT_EQ(Y(z), y);
    EXPECT_FLOAT_EQ(Num(Get(z, bv::image_speed)), 0.3f);
}

TEST_F(Flyers, TheRandomizedFreezeThresholdOfAZolgathIsTwo) {
    Put(control, iv::mod_randomgamebool, 1);
    SetGlobal(gv::wbeam, 1);
    SetGlobal(gv::sbeam, 1);
    const int32_t z = h.Create("oZolgath", vx + 100, vy + 100);
    EXPECT_EQ(Num(Get(z, iv::freezehp)), 2);
}

// The spawner's band is strict at both ends.
TEST_F(Flyers, TheSpawnerReleasesOnlyStrictlyInsideItsBand) {
    const struct {
        double gap;
        size_t released;
    } cases[] = {{32, 0}, {33, 1}, {179, 1}, {180, 0}};
    for (const auto& k : cases) {
        const int32_t s = h.Create("oFenrikSpawner", vx + 40, vy + 100);
        // The spawner's box is its sprite's; the player's is 16 wide from x - 8.
        const int32_t p = Steady(vx + 300, vy + 100);
        const double toLeft = X(p) - Num(Get(p, bv::bbox_left));
        px = Num(Get(s, bv::bbox_right)) + k.gap + toLeft;
        Put(p, bv::x, px);
        ASSERT_EQ(Num(bi::distance_to_object(Ctx(s), obj::oCharacter)), k.gap);
        Steps(1);
        EXPECT_EQ(Count("oFenrik"), k.released) << k.gap;
        bi::instance_destroy(Ctx(s));
        bi::instance_destroy(Ctx(p));
        for (int32_t f : Living("oFenrik")) bi::instance_destroy(Ctx(f));
        player = -4;
        Steps(1);
    }
}

TEST_F(Flyers, TheSpawnerWaits100StepsAfterAReleaseAndStopsAtThreeFenriks) {
    const int32_t s = h.Create("oFenrikSpawner", vx + 40, vy + 200);
    Steady(vx + 120, vy + 200);
    std::vector<int> releases;
    size_t count = 0;
    for (int step = 1; step <= 400; ++step) {
        Steps(1);
        // Held where they were made, out of the rise and the crossing.
        for (int32_t f : Living("oFenrik")) {
            Put(f, iv::state, 3);
            Put(f, bv::speed, 0);
        }
        if (Count("oFenrik") > count) releases.push_back(step);
        count = Count("oFenrik");
    }
    EXPECT_EQ(releases, (std::vector<int>{1, 101, 201})) << "then it waits 30 at a time for ever";
    EXPECT_LE(Num(Get(s, bv::alarm, 0)), 30);
}

TEST_F(Flyers, AFenrikFacesThePlayersSideAndAtThePlayersXFacesLeft) {
    Steady(vx + 100, vy + 200);
    const struct {
        double x, facing;
    } cases[] = {{99, 1}, {100, -1}, {101, -1}};
    for (const auto& k : cases) {
        const int32_t f = h.Create("oFenrik", vx + k.x, vy + 100);
        EXPECT_EQ(Num(Get(f, iv::facing)), k.facing) << k.x;
        bi::instance_destroy(Ctx(f));
    }
}

TEST_F(Flyers, AFenrikRisesUntil30PixelsAboveThePlayerThenCrosses) {
    Steady(vx + 100, vy + 200);
    const int32_t high = h.Create("oFenrik", vx + 150, vy + 170);
    Steps(1);
    EXPECT_EQ(Num(Get(high, iv::state)), 2) << "30 px above: crosses at once";
    EXPECT_EQ(Y(high), vy + 170);
    EXPECT_EQ(X(high), vx + 147.5);
    const int32_t low = h.Create("oFenrik", vx + 50, vy + 190);
    Steps(1);
    EXPECT_EQ(Y(low), vy + 188);
    EXPECT_EQ(Num(Get(low, iv::state)), 1);
}

TEST_F(Flyers, AFenrikLeavingTheRoomIsRemovedWithoutAKill) {
    Steady(vx + 100, vy + 200);
    const int32_t f = h.Create("oFenrik", vx + 150, vy + 100);
    Put(f, bv::x, -40);
    Steps(2);
    EXPECT_FALSE(Alive(f));
    EXPECT_EQ(Num(Global(gv::kills)), 0);
    EXPECT_EQ(Count("oFXAnimSpark"), 0u);
}

}  // namespace
