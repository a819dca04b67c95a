// Room exits and the transition room: where a crossing is detected, what it
// records, and how long the transition room holds each kind of change.
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/doors/DoorsGame.h"

namespace {

using namespace doorstest;

class Exits : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        control = Controller();
        // The camera aims at the player when it is made, as the player's own
        // creation makes it.
        player = Player(0, 0);
        h.Create("oCamera", 0, 0);
        SetGlobal(gv::transitionx, 0);
        SetGlobal(gv::transitiony, 0);
        // Where the camera starts in the next room, as a crossing sets it.
        SetGlobal(gv::camstartx, 0);
        SetGlobal(gv::camstarty, 0);
    }
    // An exit leading to rm_a0h35 whose trigger puts the player at screen
    // (4, 120), as a right-hand exit does.
    int32_t Exit(double direction, double x, double y, bool leads = true) {
        const int32_t id = Place("oGotoRoom", x, y);
        Put(id, bv::direction, direction);
        Put(id, iv::height, 64);
        if (leads) Put(id, iv::targetroom, rt::Val(rm::rm_a0h35));
        Put(id, iv::targetx, 16);
        Put(id, iv::targety, 300);
        Put(id, iv::camstartx, 0);
        Put(id, iv::camstarty, 240);
        Put(id, iv::offsetx, 4);
        Put(id, iv::offsety, 120);
        return id;
    }
    void MovePlayer(double x, double y) {
        Put(player, bv::x, x);
        Put(player, bv::y, y);
    }
    // Steps until the room is no longer the transition room; how many ran.
    int StepsInTransition(int limit = 100) {
        for (int step = 1; step <= limit; ++step) {
            h.Step(1);
            if (h.CurrentRoom() != 17) return step;
        }
        return -1;
    }
    int32_t control = -1, player = -1;
};

TEST_F(Exits, TheCrossingTestsTheStripAlongTheExitThenItsLine) {
    struct Case {
        double direction, x, y, px, py;
        bool crosses;
    };
    const Case cases[] = {
        {0, 640, 200, 636.1, 180, true},  {0, 640, 200, 636, 180, false},   {0, 640, 200, 655.9, 180, true},
        {0, 640, 200, 656, 180, false},   {0, 640, 200, 638, 208, true},    {0, 640, 200, 638, 128, false},
        {0, 640, 200, 638, 128.1, true},  {180, 0, 200, 3.9, 180, true},    {180, 0, 200, 4, 180, false},
        {180, 0, 200, -15.9, 180, true},  {270, 100, 480, 100, 476.1, true}, {270, 100, 480, 164, 478, false},
        {270, 100, 480, 163.9, 495.9, true}, {270, 100, 480, 120, 476, false}, {90, 100, 0, 120, 3.9, true},
        {90, 100, 0, 120, 4, false},      {90, 100, 0, 99.9, 0, false},     {90, 100, 0, 120, -15.9, true},
    };
    for (const Case& k : cases) {
        SetGlobal(gv::transitiontype, 0);
        const int32_t exit = Exit(k.direction, k.x, k.y);
        MovePlayer(k.px, k.py);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(gv::transitiontype)) == 1, k.crosses)
            << "direction " << k.direction << " player at " << k.px << "," << k.py;
        if (Alive(exit)) bi::instance_destroy(Ctx(exit));
    }
}

TEST_F(Exits, ACrossingPlacesThePlayerAlongTheExitAndGlidesItThroughTheTransition) {
    const int32_t room = h.CurrentRoom();
    Exit(0, 640, 200);
    MovePlayer(636.1, 180);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), 17);
    EXPECT_EQ(Num(Global(gv::offsety)), -20);
    EXPECT_EQ(Num(Global(gv::offsetx)), 0);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 1);
    EXPECT_EQ(Num(Global(gv::transitionx)), 4);
    EXPECT_EQ(Num(Global(gv::transitiony)), 100);
    EXPECT_EQ(Num(Global(gv::camstartx)), 0);
    EXPECT_EQ(Num(Global(gv::camstarty)), 240);
    EXPECT_EQ(Num(Get(control, iv::mod_previous_room)), room);
    EXPECT_EQ(CallsOf("oControl Other 13").size(), 1u) << "the frame is captured";
    EXPECT_EQ(Num(Get(player, bv::visible)), 1) << "the transition shows the player again";

    ASSERT_EQ(h.Step(10), 10) << h.GameConsole();
    EXPECT_FLOAT_EQ(X(player), 636.1) << "the frame fades for 10 steps";
    ASSERT_EQ(h.Step(30), 30);
    EXPECT_EQ(h.CurrentRoom(), 17);
    EXPECT_NEAR(X(player), 4 + 632.1 * std::pow(0.9, 30), 1e-4);
    EXPECT_NEAR(Y(player), 100 + 80 * std::pow(0.9, 30), 1e-4);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_a0h35")) << "the 41st step leaves";
    EXPECT_EQ(Num(Global(gv::targetx)) + Num(Global(gv::offsetx)), 16);
    EXPECT_EQ(Num(Global(gv::targety)) + Num(Global(gv::offsety)), 280);
}

TEST_F(Exits, TheTransitionLastsByItsType) {
    const std::pair<int, int> kinds[] = {{0, 11}, {1, 41}, {3, 1}, {7, 1}};
    for (const auto& [type, steps] : kinds) {
        Run(control, scr::room_change, rt::Val(rm::rm_a0h02), type);
        ASSERT_EQ(h.Step(1), 1);
        ASSERT_EQ(h.CurrentRoom(), 17);
        EXPECT_EQ(StepsInTransition(), steps) << "type " << type;
        EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_a0h02"));
    }
}

TEST_F(Exits, WithoutAPlayerTheRoomExitTransitionStillWaitsForTheGlide) {
    bi::instance_destroy(Ctx(player));
    Run(control, scr::room_change, rt::Val(rm::rm_a0h02), 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(StepsInTransition(), 41);
}

TEST_F(Exits, AnExitWithoutATargetRoomDoesNothingAndSaysSoOnce) {
    Exit(0, 640, 200, false);
    SetGlobal(gv::transitiontype, 0);
    MovePlayer(636.1, 180);
    const int32_t room = h.CurrentRoom();
    ASSERT_EQ(h.Step(3), 3) << h.GameConsole();
    EXPECT_EQ(h.CurrentRoom(), room);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 0);
    int said = 0;
    for (const std::string& line : h.GameConsoleLines()) said += line.find("the exit has no targetroom") != std::string::npos;
    EXPECT_EQ(said, 1);
}

class ExitsOfTheFloodedRoom : public Exits {
protected:
    const char* BootRoom() const override { return "rm_a0h35"; }
};

TEST_F(ExitsOfTheFloodedRoom, LeavingItDrainsTheWater) {
    SetGlobal(gv::waterlevel, 300);
    Exit(0, 640, 200);
    MovePlayer(636.1, 180);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(h.CurrentRoom(), 17);
    EXPECT_EQ(Num(Global(gv::waterlevel)), 0);
}

}  // namespace
