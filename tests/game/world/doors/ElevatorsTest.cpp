// Elevators: the in-room ride between two stops (its wait, speed, arrival
// and rest), the clamped last step, and the inter-room platform's launch,
// solid, hiding and removal.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"

namespace {

using namespace doorstest;

class Elevators : public DoorsGame {
protected:
    const char* BootRoom() const override { return "rm_a4b11"; }
    void PrepareGame() override {
        DoorsGame::PrepareGame();
        h.AddGameLines("room rm_a4b11 227 size=320x2400 speed=60\n");
    }
    void SetUp() override {
        DoorsGame::SetUp();
        control = Controller();
        Put(control, iv::kUp, 0);
        Put(control, iv::kDown, 0);
    }
    // The elevator of rm_a4b11 at its top stop, as its placement makes it.
    int32_t Elevator(double top = 192, double bottom = 2048) {
        const int32_t id = Place("oElevator", 160, top);
        Put(id, iv::target_top, top);
        Put(id, iv::target_bottom, bottom);
        return id;
    }
    int32_t Standing(double y) {
        const int32_t id = Player(160, y);
        Put(id, iv::state, 10);
        return id;
    }
    double State(int32_t id) { return Num(Get(id, iv::state)); }
    int32_t control = -1;
};

TEST_F(Elevators, ARideWaitsTwentyStepsMovesTwoPixelsAStepAndRestsSixtyStepsAtTheOtherStop) {
    const int32_t elevator = Elevator();
    const int32_t player = Standing(192);
    Put(control, iv::kUp, 1);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Num(Get(elevator, iv::elev_dir)), 0) << "at the top stop only down rides";
    EXPECT_EQ(State(player), 10);
    Put(control, iv::kUp, 0);
    Put(control, iv::kDown, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 44);
    EXPECT_EQ(Num(Get(player, iv::canrun)), 0);
    ASSERT_EQ(h.Step(19), 19);
    EXPECT_EQ(Y(elevator), 192);
    EXPECT_EQ(CallsOf("sfx_loop").size(), 0u);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Calls("sfx_loop", snd::sndElevatorLoop), 1u) << "statetime 20";
    EXPECT_EQ(Y(elevator), 192) << "still for 20 steps";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Y(elevator), 194);
    EXPECT_EQ(Y(player), 194);
    EXPECT_EQ(Y(Num(Get(elevator, iv::mysolid))), 194);
    ASSERT_EQ(h.Step(926), 926);
    EXPECT_EQ(Y(elevator), 2046);
    EXPECT_EQ(State(player), 44);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Y(elevator), 2048) << "928 moving steps";
    EXPECT_EQ(State(player), 33);
    EXPECT_EQ(Calls("sfx_stop", snd::sndElevatorLoop), 1u);
    EXPECT_EQ(Num(Get(elevator, iv::elev_dir)), 1) << "the next ride goes up";
    EXPECT_EQ(Num(Get(elevator, iv::targety)), 192);

    Put(player, iv::state, 10);
    Put(player, bv::sprite_index, PROBE);  // the front-facing sprite's box is a placeholder's
    Put(control, iv::kDown, 0);
    Put(control, iv::kUp, 1);
    ASSERT_EQ(h.Step(59), 59);
    EXPECT_EQ(State(player), 10) << "refused for the arrival step and the 59 after it";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 44) << "accepted again 60 steps after the arrival";
}

TEST_F(Elevators, StopsAnOddDistanceApartAreReachedByAShortLastStep) {
    const int32_t elevator = Elevator(1101, 1374);
    const int32_t player = Standing(1101);
    Put(control, iv::kDown, 1);
    ASSERT_EQ(h.Step(1 + 20 + 136), 157);
    EXPECT_EQ(Y(elevator), 1373);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Y(elevator), 1374);
    EXPECT_EQ(State(player), 33) << "arrived, the player released";
}

TEST_F(Elevators, APlayerInTheLowerHalfFindsTheElevatorAtTheBottomStop) {
    const int32_t elevator = Elevator(192, 2048);
    Standing(2048);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Y(elevator), 2048);
    EXPECT_EQ(Num(Get(elevator, iv::elev_dir)), 1);
    EXPECT_EQ(Y(Num(Get(elevator, iv::mysolid))), 2048);
}

TEST_F(Elevators, TheInterRoomPlatformLaunchesThePlayerWithItsDestination) {
    const int32_t player = Standing(192);
    const int32_t elevator = Place("oWDElevator", 160, 192);
    Put(elevator, iv::target_room, 375);
    Put(elevator, iv::target_x, 2400);
    Put(elevator, iv::target_y, 1152);
    Put(elevator, iv::elev_dir, 1);
    Put(elevator, bv::image_alpha, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_GE(Num(Get(elevator, iv::mysolid)), 100000) << "a player level with it gets a solid";
    Put(control, iv::kUp, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(State(player), 51);
    EXPECT_EQ(Num(Get(player, iv::elevator_target_room)), 375);
    EXPECT_EQ(Num(Get(player, iv::elevator_target_x)), 2400);
    EXPECT_EQ(Num(Get(player, iv::elevator_target_y)), 1152);
    ASSERT_EQ(h.Step(20), 20);
    EXPECT_EQ(Num(Get(player, iv::yVel)), -1);
    EXPECT_EQ(Calls("sfx_loop", snd::sndElevatorLoop), 1u);
    ASSERT_EQ(h.Step(18), 18);
    EXPECT_NEAR(Num(Get(elevator, bv::image_alpha)), 1, 1e-5) << "faded in over 40 steps";

    const int32_t solid = Num(Get(elevator, iv::mysolid));
    bi::event_user(Ctx(elevator), 0);
    EXPECT_EQ(Num(Get(elevator, bv::visible)), 0);
    EXPECT_FALSE(Alive(solid));
    bi::event_user(Ctx(elevator), 1);
    EXPECT_EQ(Num(Get(elevator, bv::visible)), 1);
    EXPECT_TRUE(Alive(Num(Get(elevator, iv::mysolid))));
}

TEST_F(Elevators, APlayerBelowThatDoesNotRideRemovesTheElevatorUnlessItIsTheShaftBottom) {
    Standing(300);
    const int32_t upper = Place("oWDElevator", 160, 192);
    const int32_t bottom = Place("oWDElevator", 260, 192);
    Put(bottom, iv::bottom, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(upper));
    EXPECT_TRUE(Alive(bottom));
    EXPECT_EQ(Num(Get(bottom, iv::mysolid)), -4);
}

TEST_F(Elevators, APlayerArrivingOnARideFindsThePlatformHidden) {
    const int32_t player = Player(160, 100);
    Put(player, iv::state, 51);
    const int32_t elevator = Place("oWDElevator", 160, 192);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(elevator, bv::visible)), 0);
    EXPECT_TRUE(Alive(Num(Get(elevator, iv::mysolid)))) << "hidden, yet holding a solid";
}

}  // namespace
