// The body sprite, frame and speed by state and suit: standing and its idle
// animation, the suit triple in the quorel mode, running and walking, the
// jumps and the fall, the balls, grip and super jump, hurt to recovery, and
// the slow-down in liquid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

class LookSelection : public LookGame {
protected:
    int32_t InState(rt::IVar state, rt::IVar facing = iv::RIGHT) {
        const int32_t p = Player();
        Put(p, iv::state, Get(p, state));
        Put(p, iv::facing, Get(p, facing));
        return p;
    }
    std::string Body(int32_t p) { return SpriteName(p, bv::sprite_index); }
    double Speed(int32_t p) { return V(p, bv::image_speed); }
    double Frame(int32_t p) { return V(p, bv::image_index); }
};

TEST_F(LookSelection, TheIdleAnimationPlaysItsTableAndEndsWithANewDelay) {
    const int32_t p = InState(iv::STANDING);
    SetGlobal(gv::currentsuit, 0);
    Put(p, iv::timetoidle, 300);
    Put(p, iv::idle, 300);
    Select(p);
    EXPECT_EQ(Body(p), "sStandRight") << "the choice's step still stands";
    const double chosen = V(p, iv::idleanim);
    EXPECT_TRUE(chosen == 0 || chosen == 1);
    Put(p, iv::idleanim, 0);
    Put(p, iv::idle, 310);
    Select(p);
    EXPECT_EQ(Body(p), "sIdleRight");
    EXPECT_EQ(Frame(p), 0);
    EXPECT_EQ(Speed(p), 0);
    Put(p, iv::idle, 311);
    Select(p);
    EXPECT_EQ(Frame(p), 1);
    Put(p, iv::idle, 591);
    Select(p);
    EXPECT_EQ(V(p, iv::idle), 0);
    const double next = V(p, iv::timetoidle);
    EXPECT_EQ(next, std::floor(next));
    EXPECT_GE(next, 300);
    EXPECT_LE(next, 599);
    EXPECT_EQ(Frame(p), 1) << "the last row's frame stays for the step of the reset";
}

TEST_F(LookSelection, FacingLeftAnimationAWaitsSixtyStepsNext) {
    const int32_t p = InState(iv::STANDING, iv::LEFT);
    Put(p, iv::timetoidle, 300);
    Put(p, iv::idleanim, 0);
    Put(p, iv::idle, 591);
    Select(p);
    EXPECT_EQ(V(p, iv::timetoidle), 60);
    EXPECT_EQ(Body(p), "sIdleLeft");
}

TEST_F(LookSelection, TheSuitTripleChoosesBySuitAndQuorelMode) {
    const struct {
        double suit, quorel, landing;
        const char* sprite;
        double speed;
    } cases[] = {
        {0, 0, 0, "sStandRight", 0.1},
        {1, 0, 0, "sVStandRight", 0.1},
        {2, 0, 0, "sGStandRight", 0.1},
        {0, 0, 1, "sLand", 0.5},
        {0, 1, 0, "sStandRight_quorel", 0.1},
        {1, 1, 0, "sStandRight_quorel_ostrel", 0.1},
        {2, 1, 0, "sStandRight_quorel_gravity", 0.1},
        {2, 1, 1, "sLand_quorel_gravity", 0.5},
    };
    for (const auto& k : cases) {
        const int32_t p = InState(iv::STANDING);
        SetGlobal(gv::currentsuit, k.suit);
        Control(iv::mod_quorel, k.quorel);
        Put(p, iv::landing, k.landing);
        Select(p);
        EXPECT_EQ(Body(p), k.sprite) << k.suit << " " << k.quorel;
        EXPECT_FLOAT_EQ(Speed(p), k.speed) << k.sprite;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookSelection, ASuitOutsideTheThreeKeepsTheSpriteButSetsTheSpeed) {
    const int32_t p = InState(iv::STANDING);
    Put(p, bv::sprite_index, spr::sCrouch);
    SetGlobal(gv::currentsuit, 3);
    Select(p);
    EXPECT_EQ(Body(p), "sCrouch");
    EXPECT_FLOAT_EQ(Speed(p), 0.1);
}

TEST_F(LookSelection, StatesShowTheirPoses) {
    const struct {
        rt::IVar state, facing;
        rt::IVar flag;
        double value;
        const char* sprite;
        double speed;
    } cases[] = {
        {iv::RUNNING, iv::RIGHT, iv::armmsl, 1, "sRunAimR", 0.5},
        {iv::RUNNING, iv::LEFT, iv::turning, 1, "sTurn", 0.5},
        {iv::DUCKING, iv::RIGHT, iv::unmorphing, 1, "sUnmorph", 0.8},
        {iv::JUMPING, iv::LEFT, iv::walljumping, 1, "sWalljumpL", 1},
        {iv::BALL, iv::RIGHT, iv::turning, 1, "sMorphBallTurn", 1},
        {iv::AIRBALL, iv::RIGHT, iv::morphing, 1, "sMorph", 0.8},
        {iv::GRIP, iv::RIGHT, iv::aimdirection, 2, "sGrip", 0.1},
        {iv::GRIP, iv::LEFT, iv::aimdirection, 7, "sGripAimDwnL", 0.1},
        {iv::BRAKING, iv::LEFT, iv::sjball, 1, "sAirMorphBall", 0},
        {iv::SUPERJUMP, iv::RIGHT, iv::sjdir, 3, "sSJumpR", 0.4},
        {iv::HURT, iv::LEFT, iv::sjball, 0, "sHurtL", 0.2},
        {iv::IDLE, iv::LEFT, iv::sjball, 0, "sFrontL", 0.5},
        {iv::RECOVER, iv::RIGHT, iv::sjball, 0, "sJumpRight", -0.5},
    };
    for (const auto& k : cases) {
        const int32_t p = InState(k.state, k.facing);
        Put(p, k.flag, k.value);
        Put(p, bv::image_speed, 7);
        Select(p);
        EXPECT_EQ(Body(p), k.sprite);
        EXPECT_FLOAT_EQ(Speed(p), k.speed) << k.sprite;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookSelection, FallingShowsTheRightFacingJumpFromTheThirdStep) {
    const int32_t p = InState(iv::FALLING, iv::LEFT);
    Put(p, bv::sprite_index, spr::sCrouch);
    Put(p, iv::statePrev, Get(p, iv::FALLING));
    Put(p, iv::statePrevPrev, Get(p, iv::JUMPING));
    Select(p);
    EXPECT_EQ(Body(p), "sCrouch");
    Put(p, iv::statePrevPrev, Get(p, iv::FALLING));
    Select(p);
    EXPECT_EQ(Body(p), "sJumpRight");
    EXPECT_FLOAT_EQ(Speed(p), 0.75);
}

TEST_F(LookSelection, WalkingBackwardsCountsDownAndWrapsAtMinusTen) {
    const int32_t p = InState(iv::RUNNING);
    Put(p, iv::walking, 1);
    Put(p, iv::xVel, -1);
    Put(p, bv::image_index, -10);
    Select(p);
    EXPECT_EQ(Body(p), "sWalkRight");
    EXPECT_FLOAT_EQ(Speed(p), -0.25);
    EXPECT_EQ(Frame(p), 0);
}

TEST_F(LookSelection, LiquidHalvesRunningButNotInTheGravitySuit) {
    for (const double suit : {0.0, 2.0}) {
        const int32_t p = InState(iv::RUNNING);
        SetGlobal(gv::currentsuit, suit);
        Put(p, iv::inwater, 1);
        Select(p);
        EXPECT_FLOAT_EQ(Speed(p), suit == 2 ? 0.5 : 0.25) << suit;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(LookSelection, TheHeldPlayerShowsTheHurtPosesSecondFrameFrozen) {
    const int32_t p = InState(iv::GRABBEDOMEGA, iv::LEFT);
    Put(p, bv::image_index, 2);
    Select(p);
    EXPECT_EQ(Body(p), "sHurtL");
    EXPECT_EQ(Frame(p), 1);
    EXPECT_EQ(Speed(p), 0);
}

TEST_F(LookSelection, ASpiderBallRollsWithTheSurfaceOnTheRightOfItsMotion) {
    const int32_t p = InState(iv::SPIDERBALL);
    Put(p, bv::mask_index, spr::sMask4);
    Put(p, bv::xprevious, 99);
    Put(p, bv::yprevious, 160);
    Select(p);
    EXPECT_EQ(Body(p), "sSpiderMorphBall");
    EXPECT_FLOAT_EQ(Speed(p), 0.3) << "a floor under a ball moving right";
    Put(p, iv::facing, Get(p, iv::LEFT));
    Select(p);
    EXPECT_FLOAT_EQ(Speed(p), -0.3);
}

}  // namespace
