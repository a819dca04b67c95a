// The release shot of a held charge and the forward nudge of a new shot.
#include <gtest/gtest.h>

#include "game/player/weapons/fire/FireGame.h"

namespace {

using namespace firetest;

class ChargeRelease : public FireGame {};

TEST_F(ChargeRelease, TheShotLeavesOnlyFromAFiringPoseOnceTheBodyIsStill) {
    struct Case {
        const char* what;
        rt::IVar state;
        bool left;
        int aim;
        rt::IVar flag;  // set to 1 when not `state`
        double vjump, imageIndex;
        size_t shots;
    };
    const Case cases[] = {
        {"standing", iv::STANDING, false, 0, iv::state, 0, 0, 1},
        {"running", iv::RUNNING, false, 1, iv::state, 0, 0, 1},
        {"ducking", iv::DUCKING, false, 7, iv::state, 0, 0, 1},
        {"straight jump", iv::JUMPING, false, 6, iv::state, 1, 0, 1},
        {"spin jump", iv::JUMPING, false, 6, iv::state, 0, 0, 0},
        {"queen's third frame", iv::GRABBEDQUEEN, false, 0, iv::state, 0, 2, 1},
        {"queen's second frame", iv::GRABBEDQUEEN, false, 0, iv::state, 0, 1, 0},
        {"grip right, aiming up", iv::GRIP, false, 6, iv::state, 0, 0, 1},
        {"grip right, into the wall", iv::GRIP, false, 0, iv::state, 0, 0, 0},
        {"grip left, into the wall", iv::GRIP, true, 1, iv::state, 0, 0, 0},
        {"grip left, aiming right", iv::GRIP, true, 0, iv::state, 0, 0, 1},
        {"turning", iv::STANDING, false, 0, iv::turning, 0, 0, 0},
        {"morphing", iv::STANDING, false, 0, iv::morphing, 0, 0, 0},
        {"unmorphing", iv::STANDING, false, 0, iv::unmorphing, 0, 0, 0},
        {"wall jump", iv::STANDING, false, 0, iv::walljumping, 0, 0, 0},
        {"ball", iv::BALL, false, 0, iv::state, 0, 0, 0},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        Clear("oBeam");
        for (rt::IVar v : {iv::turning, iv::morphing, iv::unmorphing, iv::walljumping}) Put(p, v, 0);
        if (k.flag.slot != iv::state.slot) Put(p, k.flag, 1);
        Put(p, iv::state, Get(p, k.state));
        Put(p, iv::facing, Get(p, k.left ? iv::LEFT : iv::RIGHT));
        Put(p, iv::aimdirection, k.aim);
        Put(p, iv::vjump, k.vjump);
        Put(p, bv::image_index, k.imageIndex);
        Put(p, iv::nofire, 0);
        Run(p, scr::charge_beam_fire);
        EXPECT_EQ(Count("oBeam"), k.shots) << k.what;
        EXPECT_EQ(V(p, iv::nofire), k.shots ? 5 : 0) << k.what;
    }
}

TEST_F(ChargeRelease, TheCooldownIsTheShotsOwnOrSixteenWhenNoAimMatches) {
    const int32_t p = Shooter();
    Upgrades(1, 1, 1, 1);
    Run(p, scr::charge_beam_fire);
    EXPECT_EQ(V(p, iv::nofire), 14);
    Clear("oBeam");
    Put(p, iv::nofire, 0);
    Put(p, iv::aimdirection, 8);
    Run(p, scr::charge_beam_fire);
    EXPECT_EQ(V(p, iv::nofire), 16);
    EXPECT_EQ(Count("oBeam"), 0u);
    Put(p, iv::aimdirection, 0);
    Run(p, scr::charge_beam_fire);
    EXPECT_EQ(V(p, iv::nofire), 16) << "a cooldown still running stops the shot";
    EXPECT_EQ(Count("oBeam"), 0u);
}

TEST_F(ChargeRelease, TheReleaseLeavesTheChargeToTheShot) {
    const int32_t p = Shooter();
    Put(p, iv::chargebeam, 1);
    Run(p, scr::charge_beam_fire);
    const std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(V(beams[0], iv::chargebeam), 1);
    EXPECT_EQ(V(beams[0], bv::speed), 12);
}

TEST_F(ChargeRelease, TheNudgeMovesAlongTheEightDirectionsOnly) {
    struct Case {
        double distance, direction, dx, dy;
    };
    const Case cases[] = {
        {8, 0, 8, 0},    {8, 180, -8, 0},  {8, 90, 0, -8},  {8, 270, 0, 8},  {8, 45, 4, -4},
        {5, 135, -2, -2}, {7, 315, 4, 4},  {6, 225, -3, 3}, {4, 30, 0, 0},   {4, 359.5, 0, 0},
    };
    for (const Case& k : cases) {
        const int32_t shot = h.Create("oBeam", 50, 60);
        Run(shot, scr::beam_offset, k.distance, k.direction);
        EXPECT_EQ(V(shot, bv::x), 50 + k.dx) << k.distance << " " << k.direction;
        EXPECT_EQ(V(shot, bv::y), 60 + k.dy) << k.distance << " " << k.direction;
    }
}

}  // namespace
