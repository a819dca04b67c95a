// How beam projectiles fly: the Kirvex spread closing onto the aim, the
// wave, the ride with the player, the splash at the liquid surface and the
// end beyond the view. Directions and speeds are single-precision fields,
// compared within 1e-4.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/projectiles/ProjectilesGame.h"

namespace {

using namespace projectilestest;

class BeamFlight : public ProjectilesGame {};

// The three projectiles of one Kirvex shot, made in the order the beam-shot
// script makes them.
struct KirvexCase {
    const char* name;
    double maindir;
    bool charged;
    std::vector<double> upper, lower;  // directions at the end of steps 1, 2, ...
    double lowerMaindir;               // side projectile 2's aim from its first step on
    double lowerRise;                  // how much higher than its mirror image it starts
};

TEST_F(BeamFlight, KirvexSideProjectilesOpenAndCloseOntoTheAim) {
    const KirvexCase cases[] = {
        {"uncharged right", 0, false, {20, 20, 20, 15, 10, 5, 0}, {340, 339.5, 339.5, 344.5, 349.5, 0, 0}, 359.5, 0},
        {"charged right", 0, true, {20, 20, 10, 0, 0, 0}, {340, 339.5, 349.5, 359.5, 359.5, 0}, 359.5, 1},
        {"uncharged up-right", 45, false, {65, 65, 65, 60, 55, 50, 45}, {25, 25, 25, 30, 35, 40, 45}, 45, 0},
    };
    for (const KirvexCase& k : cases) {
        SCOPED_TRACE(k.name);
        int32_t ids[3];
        for (int b = 0; b < 3; ++b)
            ids[b] = Beam(100, 100,
                          {.maindir = k.maindir, .beamid = b, .charged = k.charged, .kirvex = true,
                           .speed = k.charged ? 12.0 : 6.4});
        for (size_t step = 0; step < k.upper.size(); ++step) {
            Step();
            EXPECT_NEAR(Dir(ids[1]), k.upper[step], 1e-4) << "step " << step + 1;
            EXPECT_NEAR(Dir(ids[2]), k.lower[step], 1e-4) << "step " << step + 1;
            EXPECT_NEAR(Dir(ids[0]), k.maindir, 1e-4) << "step " << step + 1;
            EXPECT_EQ(Var(ids[2], iv::maindir), k.lowerMaindir) << "step " << step + 1;
            if (step == 0 && k.maindir == 0)
                EXPECT_NEAR(Y(ids[1]) + Y(ids[2]), 200 - k.lowerRise, 1e-3) << "mirror images but for the rise";
        }
        EXPECT_NEAR(Var(ids[1], iv::time), 0.4 * double(k.upper.size()), 1e-4);
        for (int32_t id : ids) bi::instance_destroy(Ctx(id));
    }
}

TEST_F(BeamFlight, AWaveProjectileWeavesAboutTheAimWhileItsSpriteKeepsIt) {
    for (const int sense : {1, 0}) {
        const int32_t id = Beam(100, 100, {.maindir = 90, .wave = true, .wbeamdir = sense});
        for (int step = 1; step <= 3; ++step) {
            Step();
            const double swing = 25 * std::cos(double(step));
            EXPECT_NEAR(Dir(id), sense == 1 ? 90 + swing : 90 - swing, 1e-4) << step;
            EXPECT_EQ(Num(Get(id, bv::image_angle)), 90);
            EXPECT_EQ(Var(id, iv::w_arc), 25);
        }
        bi::instance_destroy(Ctx(id));
    }
    const int32_t plasma = Beam(100, 100, {.maindir = 0, .charged = true, .wave = true, .plasma = true});
    Step();
    EXPECT_EQ(Var(plasma, iv::w_arc), 30);
    EXPECT_NEAR(Num(Get(plasma, bv::image_angle)), 30 * std::cos(1.0), 1e-4) << "plasma turns the sprite along";
}

TEST_F(BeamFlight, AWaveKirvexShotSpreadsSixtyDegreesAndDrivesItsMiddleProjectile) {
    int32_t ids[3];
    for (int b = 0; b < 3; ++b)
        ids[b] = Beam(100, 100, {.maindir = 0, .beamid = b, .wave = true, .kirvex = true, .speed = 1});
    Step();
    EXPECT_NEAR(Num(Get(ids[0], bv::speed)), 6.7, 1e-4);
    EXPECT_NEAR(Dir(ids[1]), 60 * std::cos(0.4), 1e-4);
    EXPECT_NEAR(Dir(ids[2]), 360 - 60 * std::cos(0.4), 1e-4);
    EXPECT_EQ(Var(ids[0], iv::w_arc), 40);
}

// Shots aimed the way the player moves ride along; straight up never does.
TEST_F(BeamFlight, AProjectileRidesWithThePlayerOnlyTheWayItFlies) {
    const struct {
        double maindir, xVel, yVel, dx, dy;
    } cases[] = {
        {0, 3, 0, 3, 0},      {359.5, 3, 0, 3, 0}, {45, 3, 0, 3, 0},   {315, 3, 0, 3, 0},  {0, -3, 0, 0, 0},
        {180, -3, 0, -3, 0},  {135, -3, 0, -3, 0}, {225, -3, 0, -3, 0}, {180, 3, 0, 0, 0}, {270, 0, 2, 0, 2},
        {270, 0, -2, 0, 0},   {90, 3, -2, 0, 0},
    };
    const int32_t p = Player(50, 50);
    for (const auto& k : cases) {
        Put(p, iv::xVel, k.xVel);
        Put(p, iv::yVel, k.yVel);
        const int32_t id = Beam(100, 100, {.maindir = k.maindir});
        Step();
        EXPECT_EQ(X(id), 100 + k.dx) << k.maindir << " at " << k.xVel << "," << k.yVel;
        EXPECT_EQ(Y(id), 100 + k.dy) << k.maindir << " at " << k.xVel << "," << k.yVel;
        bi::instance_destroy(Ctx(id));
    }
    bi::instance_destroy(Ctx(p));
    const int32_t alone = Beam(100, 100, {.maindir = 0});
    Step();
    EXPECT_EQ(X(alone), 100) << "without a player nothing carries it";
}

TEST_F(BeamFlight, AProjectileSplashesEachTimeItCrossesTheSurface) {
    const int32_t dry = Beam(100, 100, {.maindir = 270, .speed = 10});
    Step(3);
    EXPECT_EQ(Count("oSmallSplash"), 0u) << "a room without liquid";
    bi::instance_destroy(Ctx(dry));

    SetGlobal(gv::waterlevel, 150);
    const int32_t rising = Beam(100, 160, {.maindir = 90, .speed = 4});
    EXPECT_EQ(Var(rising, iv::inwater), 1);
    Step(3);
    EXPECT_EQ(Count("oSmallSplash"), 0u) << "its third step still saw it below, at 152";
    Step();
    ASSERT_EQ(Count("oSmallSplash"), 1u);
    const int32_t splash = Newest("oSmallSplash");
    EXPECT_EQ(X(splash), 100);
    EXPECT_EQ(Var(rising, iv::inwater), 0);
    Step(2);
    EXPECT_EQ(Count("oSmallSplash"), 1u);
    bi::instance_destroy(Ctx(rising));

    const int32_t sinking = Beam(100, 148, {.maindir = 270, .speed = 4});
    EXPECT_EQ(Var(sinking, iv::inwater), 0) << "exactly at the surface is above it";
    Step(2);
    EXPECT_EQ(Count("oSmallSplash"), 2u);
    EXPECT_EQ(Var(sinking, iv::inwater), 1);
    SetGlobal(gv::waterlevel, 0);
}

TEST_F(BeamFlight, AProjectileEndsMoreThanFortyEightPixelsOutsideTheView) {
    const struct {
        double x, y;
        bool stays;
    } cases[] = {
        {-48, 100, true}, {-49, 100, false}, {368, 100, true}, {369, 100, false},
        {100, -48, true}, {100, -49, false}, {100, 288, true}, {100, 289, false},
    };
    for (const auto& k : cases) {
        const int32_t id = Beam(k.x, k.y, {.maindir = 90});
        Step();
        EXPECT_EQ(Alive(id), k.stays) << k.x << "," << k.y;
        if (Alive(id)) bi::instance_destroy(Ctx(id));
    }
}

}  // namespace
