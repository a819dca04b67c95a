// Ledges: the grab and the hang, the climbs over (chosen with jump, with up
// held, or automatically from the ground) and their fixed path.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

class Ledge : public PlayerGame {
protected:
    // A wall whose face is column 208 and whose top is row 128, and a player
    // falling towards it with right held, its origin `below` pixels under
    // the top.
    int32_t Falling(double below) {
        SetGlobal(gv::powergrip, 1);
        Wall(208, 128, 6);
        const int32_t p = NewPlayer(201, 128 + below);
        Put(p, iv::juststarted, 0);
        Put(p, iv::state, Get(p, iv::JUMPING));
        Put(p, iv::statetime, 10);
        Put(p, iv::vjump, 1);
        Put(p, iv::yVel, 1);
        Put(p, iv::facing, Get(p, iv::RIGHT));
        Hold(p, iv::kRight, iv::kRightPushedSteps, 10);
        return p;
    }
};

TEST_F(Ledge, AFallingCharacterCatchesAWallTopWithinReach) {
    const struct {
        double below;
        bool caught;
    } cases[] = {{25, false}, {26, true}, {29, true}, {31, true}, {32, false}};
    for (const auto& k : cases) {
        FakeCalls().clear();
        const int32_t p = Falling(k.below);
        Step();
        EXPECT_EQ(StateIs(p, iv::GRIP), k.caught) << k.below;
        if (k.caught) {
            EXPECT_EQ(V(p, bv::x), 208 - 7) << k.below;
            EXPECT_EQ(V(p, bv::y), 128 + 27) << k.below;
            EXPECT_EQ(Played("sfx_play", snd::sndGrab), 1u);
            EXPECT_EQ(V(p, iv::yVel), 0);
        }
        for (const char* left : {"oSolid", "oCharacter", "oCamera"})
            for (CInstance* i : h.InstancesOf(left)) bi::instance_destroy(Ctx(i->id));
    }
}

TEST_F(Ledge, JumpHeldASecondStepTowardsTheWallClimbsOntoTheLedge) {
    const int32_t p = Falling(28);
    Step();
    ASSERT_TRUE(StateIs(p, iv::GRIP));
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::GRIP)) << "the first step of the press does nothing";
    Hold(p, iv::kJump, iv::kJumpPushedSteps, 1);
    Step();
    EXPECT_TRUE(StateIs(p, iv::CLIMBING));
    EXPECT_EQ(Played("sfx_play", snd::sndPullUp), 1u);
    Release(p, iv::kJump, iv::kJumpPushedSteps);
    Release(p, iv::kRight, iv::kRightPushedSteps);
    for (int step = 1; step < 14; ++step) {
        Step();
        ASSERT_TRUE(StateIs(p, iv::CLIMBING)) << step;
        EXPECT_EQ(V(p, iv::canbehit), 0);
    }
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, bv::x), 208 + 6);
    EXPECT_EQ(V(p, bv::y), 128);
    EXPECT_EQ(V(p, iv::canbehit), 1);
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING)) << "it stands on the ledge top";
    EXPECT_EQ(V(p, bv::y), 128);
}

TEST_F(Ledge, UpHeldClimbsOnceBothCountsPassThirty) {
    const int32_t p = Falling(28);
    Hold(p, iv::kUp, iv::kUpPushedSteps, 5);
    Step();
    ASSERT_TRUE(StateIs(p, iv::GRIP));
    Release(p, iv::kRight, iv::kRightPushedSteps);
    for (int step = 1; step <= 30; ++step) {
        Step();
        ASSERT_TRUE(StateIs(p, iv::GRIP)) << step;
    }
    Step();
    EXPECT_TRUE(StateIs(p, iv::CLIMBING));
}

TEST_F(Ledge, ALedgeThatGoesDropsTheHangingCharacter) {
    const int32_t p = Falling(28);
    Step();
    ASSERT_TRUE(StateIs(p, iv::GRIP));
    for (CInstance* solid : h.InstancesOf("oSolid")) bi::instance_destroy(Ctx(solid->id));
    Step();
    EXPECT_TRUE(StateIs(p, iv::JUMPING));
    EXPECT_EQ(V(p, iv::vjump), 1);
}

// The automatic climb of a low ledge starts in the on-foot phase and is
// already a climb for the climbing phase of the same step: no take-off.
TEST_F(PlayerGame, ALowLedgeIsClimbedInTheStepJumpIsPressed) {
    SetGlobal(gv::powergrip, 1);
    SetGlobal(gv::opautoclimb, 1);
    const int32_t p = StandingPlayer(201, 160);
    Solid(208, 144);
    Hold(p, iv::kRight, iv::kRightPushedSteps, 3);
    Hold(p, iv::kJump, iv::kJumpPushedSteps);
    Step();
    EXPECT_TRUE(StateIs(p, iv::CLIMBING));
    EXPECT_EQ(V(p, iv::canbehit), 0);
    EXPECT_EQ(V(p, iv::statetime), 5);
    EXPECT_EQ(h.InstancesOf("oJTrail").size(), 0u);
    EXPECT_EQ(Played("sfx_play", snd::sndJump), 0u);
    EXPECT_EQ(Played("sfx_play", snd::sndPullUp), 1u);
    Release(p, iv::kJump, iv::kJumpPushedSteps);
    Release(p, iv::kRight, iv::kRightPushedSteps);
    for (int statetime = 5; statetime < 14; ++statetime) {
        Step();
        ASSERT_TRUE(StateIs(p, iv::CLIMBING)) << statetime;
    }
    Step();
    EXPECT_TRUE(StateIs(p, iv::STANDING)) << "the climb ends at statetime 14";
}

}  // namespace
