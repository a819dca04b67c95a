// The camera markers: the player's rectangle, the limits that hold the
// camera on a target and the walls that stop it at a line.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"

void qvl_Object_oCameraWallR_Step_1(CInstance* self, CInstance* other);
void qvl_Object_oCameraWallR_Step_2(CInstance* self, CInstance* other);
void qvl_Object_oCameraWallL_Step_2(CInstance* self, CInstance* other);
void qvl_Object_oCameraWallD_Step_1(CInstance* self, CInstance* other);
void qvl_Object_oCameraWallD_Step_2(CInstance* self, CInstance* other);
void qvl_Object_oCameraLimit_Step_0(CInstance* self, CInstance* other);
void qvl_Object_oCameraLimitV_Step_0(CInstance* self, CInstance* other);

namespace {

using namespace controllertest;

class CameraMarkers : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        player = NewCharacter(420, 72);
        // The markers steer the camera the player's creation made.
        camera = h.InstancesOf("oCamera").back()->id;
        for (rt::IVar v : {iv::lockx, iv::locky, iv::targetx, iv::targety, iv::snapx, iv::snapy, iv::ratiox,
                           iv::ratioy, iv::focus, iv::focustime, iv::smoothin, iv::smoothout})
            Put(camera, v, 0);
    }
    int32_t Marker(const char* object, double x, double y, double areax, double areay) {
        const int32_t id = h.Create(object, x, y);
        Put(id, iv::areax, areax);
        Put(id, iv::areay, areay);
        return id;
    }
    void Run(void (*event)(CInstance*, CInstance*), int32_t marker) {
        event(h.Instance(marker), h.Instance(marker));
    }
    double Camera(rt::IVar v) { return Num(Get(camera, v)); }
    double CameraAlarm(int n) { return Num(Get(camera, bv::alarm, n)); }

    int32_t player = -4, camera = -4;
};

TEST_F(CameraMarkers, ALimitHoldsTheLockedAxisWhileThePlayerIsInside) {
    const int32_t limit = Marker("oCameraLimit", 100, 300, 320, -240);
    Put(limit, iv::locky, 200);
    Put(limit, iv::smoothin, 15);
    Put(limit, iv::smoothout, 15);
    Put(camera, bv::x, 50);
    Run(qvl_Object_oCameraLimit_Step_0, limit);
    EXPECT_EQ(Camera(iv::locky), 1);
    EXPECT_EQ(Camera(iv::targety), 200);
    EXPECT_EQ(Camera(iv::snapy), 0);
    EXPECT_EQ(CameraAlarm(3), 1);
    EXPECT_EQ(Camera(iv::smoothout), 37.5);
    EXPECT_EQ(Camera(iv::smoothin), 15);
    EXPECT_EQ(Camera(iv::focus), 1);
    EXPECT_EQ(Camera(iv::focustime), 1);
    EXPECT_EQ(Camera(iv::lockx), 0) << "lockx 0 leaves x free";
    EXPECT_EQ(Num(Get(camera, bv::x)), 50);
}

TEST_F(CameraMarkers, TheRectanglesEdgesBelongToIt) {
    const int32_t limit = Marker("oCameraLimit", 100, 300, 320, -240);
    Put(limit, iv::lockx, 64);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{420, 72, true}, {100, 312, true}, {420.5, 72, false}, {99.5, 100, false}, {200, 71.5, false},
                 {200, 312.5, false}};
    for (const auto& p : cases) {
        Put(camera, iv::lockx, 0);
        Put(player, bv::x, p.x);
        Put(player, bv::y, p.y);
        Run(qvl_Object_oCameraLimit_Step_0, limit);
        EXPECT_EQ(Camera(iv::lockx), p.inside ? 1 : 0) << p.x << ", " << p.y;
    }
}

TEST_F(CameraMarkers, ALimitRunsInTheGamesStep) {
    const int32_t limit = Marker("oCameraLimit", 100, 300, 320, -240);
    Put(limit, iv::lockx, 64);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Camera(iv::targetx), 64);
    EXPECT_EQ(CameraAlarm(2), 1);
}

TEST_F(CameraMarkers, AVerticalLimitLocksEvenAtZeroAndRestsInClassicMode) {
    const int32_t limit = Marker("oCameraLimitV", 100, 300, 320, -240);
    Put(limit, iv::locky, 0);
    Put(limit, iv::smoothin, 20);
    Put(limit, iv::smoothout, 40);
    SetGlobal(gv::classicmode, 1);
    Run(qvl_Object_oCameraLimitV_Step_0, limit);
    EXPECT_EQ(Camera(iv::locky), 0);
    SetGlobal(gv::classicmode, 0);
    Run(qvl_Object_oCameraLimitV_Step_0, limit);
    EXPECT_EQ(Camera(iv::locky), 1);
    EXPECT_EQ(Camera(iv::targety), 0);
    EXPECT_EQ(Camera(iv::smoothin), 40);
    EXPECT_EQ(Camera(iv::smoothout), 100);
    EXPECT_EQ(CameraAlarm(3), 2);
}

TEST_F(CameraMarkers, ARightWallPutsACameraThatCrossedItBackOnTheLine) {
    const int32_t wall = Marker("oCameraWallR", 640, 300, 320, -240);
    Put(player, bv::x, 700);
    Put(wall, iv::first_step, 0);
    Put(camera, bv::x, 650);
    Put(camera, bv::xprevious, 630);
    Run(qvl_Object_oCameraWallR_Step_2, wall);
    EXPECT_EQ(Num(Get(camera, bv::x)), 640);
    EXPECT_EQ(Camera(iv::lockx), 1);
    EXPECT_EQ(Camera(iv::targetx), 640);
    EXPECT_EQ(Camera(iv::ratiox), 2);
    EXPECT_EQ(CameraAlarm(2), 2);
    EXPECT_EQ(Camera(iv::smoothout), 15);
    EXPECT_EQ(Camera(iv::smoothin), 15);
    EXPECT_EQ(Camera(iv::focustime), 1);
    // A camera already beyond the line eases back instead.
    Put(camera, bv::x, 660);
    Put(camera, bv::xprevious, 660);
    Run(qvl_Object_oCameraWallR_Step_2, wall);
    EXPECT_EQ(Num(Get(camera, bv::x)), 660);
    EXPECT_EQ(Camera(iv::focustime), 2);
}

TEST_F(CameraMarkers, TheFirstStepPassRunsOnceAndARightWallCountsFromOne) {
    const int32_t wall = Marker("oCameraWallR", 400, 300, 320, -240);
    EXPECT_EQ(Num(Get(wall, iv::first_step)), 1);
    Put(camera, bv::x, 410);
    Put(camera, bv::xprevious, 390);
    Run(qvl_Object_oCameraWallR_Step_1, wall);
    EXPECT_EQ(Num(Get(camera, bv::x)), 400);
    EXPECT_EQ(Camera(iv::focustime), 2) << "starts at 1, then counts this step";
    EXPECT_EQ(Num(Get(wall, iv::first_step)), 0);
    Put(camera, bv::x, 410);
    Run(qvl_Object_oCameraWallR_Step_1, wall);
    EXPECT_EQ(Num(Get(camera, bv::x)), 410) << "Begin Step does nothing after the first";
}

TEST_F(CameraMarkers, LeftAndDownWallsHoldTheirLines) {
    const int32_t left = Marker("oCameraWallL", 100, 300, 320, -240);
    Put(left, iv::first_step, 0);
    Put(camera, bv::x, 410);
    Put(camera, bv::xprevious, 430);
    Run(qvl_Object_oCameraWallL_Step_2, left);
    EXPECT_EQ(Num(Get(camera, bv::x)), 420) << "the rectangle's right edge";

    const int32_t down = Marker("oCameraWallD", 100, 300, 320, -240);
    Put(down, iv::first_step, 0);
    Put(camera, bv::y, 70);
    Put(camera, bv::yprevious, 50);
    Run(qvl_Object_oCameraWallD_Step_2, down);
    EXPECT_EQ(Num(Get(camera, bv::y)), 60) << "the rectangle's top edge";
    EXPECT_EQ(Camera(iv::locky), 1);
    EXPECT_EQ(Camera(iv::ratioy), 2);
    EXPECT_EQ(CameraAlarm(3), 2);
    // The first step snaps a camera that started below the line.
    const int32_t fresh = Marker("oCameraWallD", 100, 300, 320, -240);
    Put(camera, bv::y, 90);
    Put(camera, bv::yprevious, 90);
    Run(qvl_Object_oCameraWallD_Step_1, fresh);
    EXPECT_EQ(Num(Get(camera, bv::y)), 60);
}

}  // namespace
