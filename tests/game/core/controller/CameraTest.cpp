// The camera following the player, frozen after a room start, placed by a
// door, released by its alarms; the object camera's box; the event cameras
// freezing the player and handing the view back.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

class CameraGame : public InputGame {
protected:
    // The camera follows the player's body; its step is not needed.
    void PrepareGame() override {
        InputGame::PrepareGame();
        controllertest::PlayerAsBody(h);
    }
    void SetUp() override {
        InputGame::SetUp();
        player = h.Create("oCharacter", 100, 200);
        const struct {
            rt::IVar v;
            double value;
        } start[] = {{iv::xVel, 0}, {iv::yVel, 0}, {iv::SUPERJUMP, 30}, {iv::JUMPING, 15}, {iv::state, 10},
                     {iv::vjump, 0}};
        for (const auto& s : start) Put(player, s.v, s.value);
        camera = h.Create("oCamera", 100, 200);
    }
    double Cam(rt::IVar v) { return Num(Get(camera, v)); }
    double CamX() { return Num(Get(camera, bv::x)); }

    int32_t player = -4;
    int32_t camera = -4;
};

TEST_F(CameraGame, ANewCameraSitsOnThePlayerAndStandsStillAfterARoomStart) {
    EXPECT_EQ(Cam(iv::targety), 188);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(camera, bv::y)), 184) << "16 above the player";
    qvl_Object_oCamera_Other_4(h.Instance(camera), h.Instance(camera));
    Put(player, bv::x, 150);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(CamX(), 100) << "the step after a room start";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(CamX(), 150);
}

TEST_F(CameraGame, TheCameraStandsStillInTheTransitionRoom) {
    SetGlobal(gv::transitiontype, 0);
    bi::room_goto(Ctx(control), 17);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(h.CurrentRoom(), 17);
    ASSERT_NE(h.Instance(camera), nullptr) << "the camera is persistent";
    Put(player, bv::x, 260);
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_EQ(CamX(), 100);
}

TEST_F(CameraGame, ADoorPutsTheCameraAtItsStartWithDivisorsFour) {
    SetGlobal(gv::transitiontype, 1);
    SetGlobal(gv::camstartx, 300);
    SetGlobal(gv::camstarty, 400);
    Put(camera, iv::lockx, 1);
    Put(camera, iv::focus, 1);
    qvl_Object_oCamera_Other_4(h.Instance(camera), h.Instance(camera));
    EXPECT_EQ(CamX(), 300);
    EXPECT_EQ(Num(Get(camera, bv::y)), 400);
    EXPECT_EQ(Cam(iv::ratiox), 4);
    EXPECT_EQ(Cam(iv::ratioy), 4);
    EXPECT_EQ(Cam(iv::lockx), 0);
    EXPECT_EQ(Cam(iv::focus), 0);
    EXPECT_EQ(Cam(iv::d), 1);
}

TEST_F(CameraGame, AReleaseEasesOutFromSmoothoutDownToFour) {
    Put(camera, iv::focus, 1);
    Put(camera, iv::lockx, 1);
    Put(camera, iv::snapx, 0);
    Put(camera, iv::targetx, 600);
    Put(camera, iv::focustime, 40);
    Ctx(camera)[bv::alarm][2] = 1;
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Cam(iv::lockx), 0);
    EXPECT_EQ(Cam(iv::ratiox), 29) << "30 from the release, 1 less in the same step";
    ASSERT_EQ(h.Step(25), 25);
    EXPECT_EQ(Cam(iv::ratiox), 4);
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_EQ(Cam(iv::ratiox), 4) << "never below 4";
    Put(camera, iv::ratiox, 20);
    Put(player, iv::xVel, -4.5);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Cam(iv::ratiox), 4) << "a fast player cuts it at once";
}

TEST_F(CameraGame, TheObjectCameraHoldsOnlyStrictlyInsideItsBox) {
    const int32_t boss = h.Create("oSolid1", 400, 200);
    const int32_t holder = h.Create("oObjectCamera", 400, 200);
    Put(holder, iv::target_obj, boss);
    for (auto away : {std::pair{280.0, 0.0}, std::pair{0.0, 180.0}}) {
        Put(player, bv::x, 400 - away.first);
        Put(player, bv::y, 200 - away.second);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Cam(iv::lockx), 0) << "exactly at the box's edge: " << away.first << "," << away.second;
    }
    Put(player, bv::y, 200);
    Put(player, bv::x, 121);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(holder, bv::x)), 260.5);
    EXPECT_EQ(Cam(iv::lockx), 1);
    EXPECT_EQ(Cam(iv::targetx), 260.5);
    EXPECT_EQ(Cam(iv::smoothout), 40);
    EXPECT_EQ(Num(Get(camera, bv::alarm, 0)), 2);
    EXPECT_EQ(Cam(iv::focus), 1);
    Put(player, bv::y, 20);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Cam(iv::lockx), 0) << "180 above: released two steps later";
    EXPECT_EQ(Cam(iv::ratiox), 39);
}

TEST_F(CameraGame, AnEventCameraTurnsASuperJumpIntoAJumpAndHandsTheViewBack) {
    rt::ScriptFake stop(scr::sfx_stop, Record<scr::sfx_stop>);
    SetGlobal(gv::enablecontrol, 1);
    Put(player, iv::state, 30);
    Put(player, iv::xVel, 3);
    Put(player, iv::yVel, -6);
    Put(player, iv::kJump, 1);
    const int32_t look = h.Create("oEventCamera", 100, 100);
    EXPECT_EQ(Num(Get(player, iv::state)), 15);
    EXPECT_EQ(Num(Get(player, iv::vjump)), 1);
    EXPECT_EQ(Num(Get(player, iv::xVel)), 0);
    EXPECT_EQ(Num(Get(player, iv::yVel)), 0);
    EXPECT_EQ(Num(Get(player, iv::kJump)), 0);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args, (std::vector<std::string>{"23"}));
    EXPECT_EQ(h.InstancesOf("oScreenFlash2").size(), 1u);

    Put(look, iv::targetx, 200);
    Put(look, iv::targety, 100);
    Put(look, iv::ratio, 4);
    Ctx(look)[bv::view_object][0] = look;
    Ctx(look)[bv::alarm][0] = 2;
    Put(player, iv::xVel, 2);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(look, bv::x)), 125);
    EXPECT_EQ(Num(Get(player, iv::xVel)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(control, bv::view_object, 0)), 428);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    EXPECT_EQ(h.InstancesOf("oScreenFlash2").size(), 2u);
}

TEST_F(CameraGame, TheSecondEventCameraGlidesBackToThePlayerBeforeHandingOver) {
    const int32_t look = h.Create("oEventCamera2", 100, 100);
    EXPECT_EQ(Num(Get(look, iv::followplayer)), 60);
    EXPECT_EQ(Num(Get(player, iv::state)), 10) << "only a super jump changes";
    Put(look, iv::followplayer, 3);
    Put(look, iv::targetx, 100);
    Put(look, iv::targety, 100);
    Put(look, iv::ratio, 2);
    Ctx(look)[bv::alarm][0] = 1;
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(look, iv::ratio)), 8);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    Put(player, bv::x, 180);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(look, bv::x)), 110) << "an eighth of the way to the player";
    EXPECT_EQ(Num(Get(look, iv::targety)), 188);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_TRUE(h.InstancesOf("oEventCamera2").empty() || h.InstancesOf("oEventCamera2")[0]->marked);
}

}  // namespace
