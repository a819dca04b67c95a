// The end of the step's timers and the aim code; the hand-off to the
// controller's floor material, the sound scripts and the platform engine.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

TEST_F(PlayerGame, TheEndOfTheStepCyclesTimersAndPlayTime) {
    const int32_t p = StandingPlayer(100, 160);
    Put(p, iv::fxtimer, 0);
    Put(p, iv::speedmultiplier, 0.5);
    Put(p, iv::speedmultiresettimer, 3);
    SetGlobal(gv::gametime, 0);
    for (const double fx : {5, 4, 3}) {
        Step();
        EXPECT_EQ(V(p, iv::fxtimer), fx);
        EXPECT_EQ(V(p, iv::speedmultiplier), 0.5);
    }
    Step();
    EXPECT_EQ(V(p, iv::speedmultiplier), 1) << "after the fourth step end";
    EXPECT_EQ(Num(Global(gv::gametime)), 4);
    Put(p, iv::state, Get(p, iv::IDLE));
    Put(p, iv::facing, 0);
    Step();
    EXPECT_EQ(Num(Global(gv::gametime)), 4) << "the play time stands still in the idle pose";
}

TEST_F(PlayerGame, OneAimButtonAimsDiagonallyAndUpWins) {
    const int32_t p = StandingPlayer(100, 160);
    const struct {
        bool up, down;
        double aim;
    } cases[] = {{false, false, 2}, {false, true, 4}, {true, true, 2}, {false, true, 4}};
    Hold(p, iv::kAim, iv::kAimPushedSteps);
    for (const auto& k : cases) {
        Put(p, iv::kUp, k.up ? 1 : 0);
        Put(p, iv::kDown, k.down ? 1 : 0);
        Put(p, iv::kDownPushedSteps, 5);
        Step();
        EXPECT_EQ(V(p, iv::aimdirection), k.aim) << k.up << k.down;
        EXPECT_TRUE(StateIs(p, iv::STANDING));
    }
}

TEST_F(PlayerGame, DownInTheAirAimsStraightDownUntilLanding) {
    const int32_t p = NewPlayer(100, 140);
    Floor(80, 160, 3);
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::vjump, 1);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    Hold(p, iv::kDown, iv::kDownPushedSteps, 3);
    Step();
    EXPECT_EQ(V(p, iv::aimdirection), 7);
    Release(p, iv::kDown, iv::kDownPushedSteps);
    Step();
    EXPECT_EQ(V(p, iv::aimdirection), 7) << "a straight-down aim survives in the air";
    for (int i = 0; i < 20 && !StateIs(p, iv::STANDING); ++i) Step();
    ASSERT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, iv::aimdirection), 0);
}

TEST_F(PlayerGame, ALandingSoundsTheFloorsMaterial) {
    const int32_t p = NewPlayer(100, 150);
    Floor(80, 160, 3);
    for (CInstance* solid : h.InstancesOf("oSolid")) Put(solid->id, iv::material, 3);
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::vjump, 1);
    for (int i = 0; i < 20 && !StateIs(p, iv::STANDING); ++i) Step();
    ASSERT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, bv::y), 160);
    const std::vector<FakeCall> landings = CallsOf("PlayLandingSound");
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].args, std::vector<std::string>{"3"});
}

TEST_F(PlayerGame, AFallStopsOnAOneWayPlatform) {
    const int32_t p = NewPlayer(100, 150);
    Place("oPlatform1", 92, 160, &spr::sSolid);
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::vjump, 1);
    Put(p, iv::yVel, 3);
    for (int i = 0; i < 20 && !StateIs(p, iv::STANDING); ++i) Step();
    ASSERT_TRUE(StateIs(p, iv::STANDING));
    EXPECT_EQ(V(p, bv::y), 160);
    Step();
    EXPECT_EQ(V(p, bv::y), 160);
}

}  // namespace
