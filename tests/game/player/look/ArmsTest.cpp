// The aiming arm and the missile arm by pose, facing, aim and frame; the
// muzzle point that a shot leaves from.
#include <gtest/gtest.h>

#include <string>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

struct Pose {
    rt::IVar state, facing;
    double aim, frame;
    rt::IVar flag;  // a pose flag set to `value`
    double value;
};

class LookArms : public LookGame {
protected:
    int32_t Posed(const Pose& pose) {
        const int32_t p = Player();
        Put(p, iv::state, Get(p, pose.state));
        Put(p, iv::facing, Get(p, pose.facing));
        Put(p, iv::aimdirection, pose.aim);
        Put(p, pose.flag, pose.value);
        Select(p);
        // The body's frame as the animation left it.
        Put(p, bv::image_index, pose.frame);
        Select(p);
        return p;
    }
};

TEST_F(LookArms, TheMissileArmSitsAtItsRowsPoint) {
    const struct {
        Pose pose;
        const char* sprite;
        double x, y, angle;
    } cases[] = {
        {{iv::STANDING, iv::RIGHT, 0, 0, iv::armmsl, 1}, "sArmMslR", 14, -27, 0},
        {{iv::STANDING, iv::LEFT, 1, 0, iv::landing, 1}, "sArmMslR", -12, -13, 0},
        {{iv::JUMPING, iv::RIGHT, 7, 0, iv::vjump, 1}, "sArmMslR", 3, -7, -90},
        {{iv::JUMPING, iv::LEFT, 7, 0, iv::vjump, 1}, "sArmMslR", -4, -7, 90},
        {{iv::SJSTART, iv::RIGHT, 0, 2.9, iv::sjball, 0}, "sBlank", 1, -15, 0},
        {{iv::SJSTART, iv::RIGHT, 0, 3, iv::sjball, 0}, "sBlank", 1, -12, 0},
        {{iv::RUNNING, iv::LEFT, 5, 3.5, iv::walking, 0}, "sArmMslUR", -12, -20, 90},
        {{iv::RUNNING, iv::LEFT, 6, 2.5, iv::walking, 1}, "sArmMslR", -4, -41, 270},
        {{iv::STANDING, iv::RIGHT, 0, 1.2, iv::turning, 1}, "sBlank", 6, -28, 0},
        {{iv::GRIP, iv::RIGHT, 2, 0, iv::turning, 0}, "sBlank", 0, 0, 0},
        {{iv::GRIP, iv::LEFT, 1, 0, iv::turning, 0}, "sArmMslL3", 4, -4, 90},
        {{iv::GRIP, iv::LEFT, 5, 0, iv::turning, 1}, "sArmMslUL", 11, -10, -200},
        {{iv::BRAKING, iv::LEFT, 0, 0.3, iv::sjball, 0}, "sBlank", -2, -14, -90},
        {{iv::JUMPING, iv::LEFT, 0, 1.5, iv::walljumping, 1}, "sBlank", 5, -10, 0},
        {{iv::SUPERJUMP, iv::LEFT, 0, 2.5, iv::sjdir, 4}, "sBlank", 1, -17, 0},
        {{iv::SUPERJUMP, iv::RIGHT, 0, 2.5, iv::sjdir, 4}, "sBlank", 0, 0, 0},
        {{iv::GRABBEDQUEEN, iv::LEFT, 1, 2, iv::sjball, 0}, "sArmMslR", -17, -25, 0},
        {{iv::DUCKING, iv::RIGHT, 0, 0, iv::morphing, 1}, "sBlank", 0, 0, 0},
    };
    for (const auto& k : cases) {
        const int32_t p = Posed(k.pose);
        const std::string what = std::string(k.sprite) + " " + std::to_string(V(p, iv::state));
        EXPECT_EQ(SpriteName(p, iv::aspr2), k.sprite) << what;
        EXPECT_EQ(V(p, iv::aspr2x), k.x) << what;
        EXPECT_EQ(V(p, iv::aspr2y), k.y) << what;
        EXPECT_EQ(V(p, iv::aspr2a), k.angle) << what;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookArms, ClimbingFollowsTheStepsNotTheFrame) {
    const struct {
        rt::IVar facing;
        double statetime;
        const char* sprite;
        double x, y;
    } cases[] = {
        {iv::RIGHT, 3, "sArmMslUR", 2, -11}, {iv::RIGHT, 14, "sBlank", 0, 0}, {iv::LEFT, 0, "sArmMslL3", 4, -6},
        {iv::LEFT, 2, "sBlank", 0, 0},       {iv::LEFT, 13, "sArmMslUR", -7, -3},
    };
    for (const auto& k : cases) {
        const int32_t p = Posed({iv::CLIMBING, k.facing, 0, 0, iv::statetime, k.statetime});
        EXPECT_EQ(SpriteName(p, iv::aspr2), k.sprite) << k.statetime;
        EXPECT_EQ(V(p, iv::aspr2x), k.x) << k.statetime;
        EXPECT_EQ(V(p, iv::aspr2y), k.y) << k.statetime;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookArms, TheAimingArmFollowsDuckingTurningLandingAndTheVerticalJump) {
    const struct {
        Pose pose;
        const char* sprite;
        double x, y;
    } cases[] = {
        {{iv::DUCKING, iv::LEFT, 5, 0, iv::turning, 0}, "sAimDLcr", 0, -12},
        {{iv::DUCKING, iv::RIGHT, 1, 0, iv::turning, 0}, "sBlank", 0, 0},
        {{iv::STANDING, iv::LEFT, 4, 0, iv::turning, 1}, "sTAimDL", 0, -23},
        {{iv::STANDING, iv::RIGHT, 0, 1.4, iv::landing, 1}, "sAimRst", -2, -17},
        {{iv::STANDING, iv::RIGHT, 0, 0.9, iv::landing, 1}, "sAimR", 0, -12},
        {{iv::STANDING, iv::LEFT, 5, 1, iv::landing, 1}, "sAimDL", 1, -16},
        {{iv::JUMPING, iv::LEFT, 6, 0, iv::vjump, 1}, "sAimUpL", 0, -23},
        {{iv::JUMPING, iv::RIGHT, 7, 0, iv::vjump, 1}, "sBlank", 0, 0},
        {{iv::RUNNING, iv::RIGHT, 0, 0, iv::landing, 1}, "sBlank", 0, 0},
    };
    for (const auto& k : cases) {
        const int32_t p = Posed(k.pose);
        EXPECT_EQ(SpriteName(p, iv::aspr1), k.sprite) << k.sprite;
        EXPECT_EQ(V(p, iv::asprx), k.x) << k.sprite;
        EXPECT_EQ(V(p, iv::aspry), k.y) << k.sprite;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookArms, TheArmTripleFollowsTheSuit) {
    SetGlobal(gv::currentsuit, 2);
    const int32_t p = Posed({iv::DUCKING, iv::RIGHT, 6, 0, iv::turning, 0});
    EXPECT_EQ(SpriteName(p, iv::aspr1), "sGAimUpR");
    EXPECT_EQ(V(p, iv::aspry), -13);
}

}  // namespace
