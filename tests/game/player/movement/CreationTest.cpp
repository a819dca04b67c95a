// The player's creation: its named states, starting values, collision box,
// camera and the globals it resets; the 300 steps without control.
#include <gtest/gtest.h>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

TEST_F(PlayerGame, CreationWaitsInIdleWithItsBoxAndCamera) {
    SetGlobal(gv::mapposx, 9);
    SetGlobal(gv::enablecontrol, 1);
    const int32_t p = NewPlayer(200, 150);
    for (const rt::IVar v : {iv::state, iv::statePrev, iv::statePrevPrev}) EXPECT_EQ(V(p, v), 33);
    EXPECT_EQ(V(p, iv::facing), 0);
    EXPECT_EQ(V(p, iv::juststarted), 30);
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetLeftX), -6);
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetTopY), -27);
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetRightX), 6);
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetBottomY), 0);
    EXPECT_EQ(Num(Get(p, bv::alarm, 3)), 300);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    EXPECT_EQ(Num(Global(gv::mapposx)), 3);
    EXPECT_EQ(Num(Global(gv::mapposy)), 3);
    EXPECT_EQ(Num(Global(gv::camstartx)), 200);
    EXPECT_EQ(Num(Global(gv::targety)), 150);
    const std::vector<CInstance*> cameras = h.InstancesOf("oCamera");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(Num(Get(cameras[0]->id, bv::x)), 200);
    EXPECT_EQ(Num(Get(cameras[0]->id, bv::y)), 150);
    EXPECT_EQ(V(p, iv::runAcc), 6.7);
    EXPECT_EQ(V(p, iv::gravityIntensity), 0.4);
    EXPECT_EQ(V(p, iv::jumpTime), 60);
    EXPECT_EQ(V(p, iv::spinjump_sound), 4);
    EXPECT_EQ(V(p, iv::aspr1), 66);
    EXPECT_EQ(V(p, iv::empspark), -4);
    EXPECT_EQ(V(p, iv::platform_engine_active), 1);
}

// The numbers other objects write into the player's state.
TEST_F(PlayerGame, TheNamedStatesHoldTheirNumbers) {
    const int32_t p = NewPlayer(100, 100);
    const struct {
        rt::IVar name;
        double value;
    } named[] = {
        {iv::STANDING, 10}, {iv::RUNNING, 11},     {iv::DUCKING, 12},      {iv::JUMPING, 15},
        {iv::LEFT, 18},     {iv::RIGHT, 19},       {iv::IN_AIR, 21},       {iv::BALL, 23},
        {iv::GRIP, 25},     {iv::CLIMBING, 26},    {iv::BRAKING, 28},      {iv::HURT, 32},
        {iv::IDLE, 33},     {iv::KNOCKBACK2_LAND, 42}, {iv::GRABBED, 49},  {iv::GRABBEDQUEENBELLY, 55},
        {iv::LOCKEDBALL, 60}, {iv::DEFEATED, 100},
    };
    for (const auto& n : named) EXPECT_EQ(V(p, n.name), n.value) << n.value;
}

TEST_F(PlayerGame, ControlComesBackThreeHundredStepsLater) {
    const int32_t p = NewPlayer(100, 100);
    Put(p, iv::kRight, 1);
    Put(p, iv::kJumpPushedSteps, 7);
    for (int i = 0; i < 299; ++i) Step();
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    EXPECT_EQ(V(p, iv::kRight), 1) << "without control nothing copies the flags";
    EXPECT_EQ(V(p, iv::kJumpPushedSteps), 7);
    Step();
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
}

}  // namespace
