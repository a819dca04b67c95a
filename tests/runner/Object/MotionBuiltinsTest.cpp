#include <gtest/gtest.h>

#include <string>

#include "Object/Instance_MotionPlanning.h"
#include "runner/Object/MotionWorld.h"
#include "support/ErrorCapture.h"

namespace {

class MotionBuiltins : public MotionWorld {};

TEST_F(MotionBuiltins, ContactStepsUntilTheNextPixelWouldMeet) {
    CInstance* wall = Place(oWall, 50, 0);
    CInstance* thing = Place(oThing, 80, 0);
    struct Case {
        const char* what;
        const char* name;
        float startX;
        double direction, maxdist;
        float x;
    } cases[] = {
        {"up to the wall", "move_contact_solid", 0, 0, 0, 34},
        {"a limit", "move_contact_solid", 0, 0, 10, 10},
        {"the limit is rounded", "move_contact_solid", 0, 0, 10.6, 11},
        {"inside the wall nothing moves", "move_contact_solid", 45, 180, 0, 45},
        {"away from everything: 1000 pixels", "move_contact_solid", 0, 180, -1, -1000},
        {"solids only: through the thing", "move_contact_solid", 100, 180, 0, 66},
        {"everything: stops at the thing", "move_contact_all", 130, 180, 0, 96},
        {"move_contact: free, so contact", "move_contact", 0, 0, 0, 34},
        {"move_contact: stuck, so outside", "move_contact", 45, 180, 0, 34},
    };
    for (const Case& c : cases) {
        Put(mover, c.startX, 0);
        if (std::string(c.name) == "move_contact")
            Move(c.name, {c.direction});
        else
            Move(c.name, {c.direction, c.maxdist});
        // A step left is (-1, 8.7e-8): pi in single precision is not quite pi.
        EXPECT_NEAR(mover->x, c.x, 1e-3) << c.what;
        EXPECT_NEAR(mover->y, 0, 1e-3) << c.what;
    }
    EXPECT_FLOAT_EQ(wall->x, 50);
    EXPECT_FLOAT_EQ(thing->x, 80);
}

TEST_F(MotionBuiltins, OutsideStepsWhileTheInstanceMeets) {
    Place(oWall, 50, 0);
    Place(oThing, 20, 40);
    struct Case {
        const char* what;
        const char* name;
        float x, y;
        double direction, maxdist;
        float endX, endY;
    } cases[] = {
        {"out to the left", "move_outside_solid", 45, 0, 180, -1, 34, 0},
        {"within the limit", "move_outside_solid", 45, 0, 180, 3, 42, 0},
        {"a free place does not move", "move_outside_solid", 0, 0, 180, -1, 0, 0},
        {"solids only ignore things", "move_outside_solid", 25, 40, 270, -1, 25, 40},
        {"everything: out of the thing, downwards", "move_outside_all", 25, 40, 270, -1, 25, 56},
    };
    for (const Case& c : cases) {
        Put(mover, c.x, c.y);
        Move(c.name, {c.direction, c.maxdist});
        EXPECT_NEAR(mover->x, c.endX, 1e-3) << c.what;
        EXPECT_NEAR(mover->y, c.endY, 1e-3) << c.what;
    }
}

TEST_F(MotionBuiltins, SimpleBounceReversesTheBlockedAxes) {
    struct Case {
        const char* what;
        float wallX, wallY;
        float hspeed, vspeed;
        float endH, endV;
    } cases[] = {
        {"a floor reverses only vspeed", 40, 68, 2, 3, 2, -3},
        {"a wall reverses only hspeed", 68, 50, 3, 2, -3, 2},
        {"an outer corner reverses both", 67, 67, 3, 3, -3, -3},
        {"open space changes nothing", 150, 0, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        CInstance* wall = Place(oWall, c.wallX, c.wallY);
        Put(mover, 50, 50);
        mover->SetHSpeed(c.hspeed);
        mover->SetVSpeed(c.vspeed);
        Move("move_bounce_solid", {0});
        EXPECT_FLOAT_EQ(mover->hspeed, c.endH) << c.what;
        EXPECT_FLOAT_EQ(mover->vspeed, c.endV) << c.what;
        wall->marked = 1;
    }
}

TEST_F(MotionBuiltins, BounceFromInsideGoesBackToThePreviousPlace) {
    Place(oWall, 60, 50);
    Put(mover, 40, 50);
    mover->SetPosition(48, 50);
    mover->SetHSpeed(8);
    Move("move_bounce", {0});
    EXPECT_FLOAT_EQ(mover->x, 40);
    EXPECT_FLOAT_EQ(mover->hspeed, -8);

    Place(oThing, 150, 50);
    Put(mover, 130, 50);
    mover->SetHSpeed(8);
    Move("move_bounce_solid", {0});
    EXPECT_FLOAT_EQ(mover->hspeed, 8) << "things are not solid";
    Move("move_bounce_all", {0});
    EXPECT_FLOAT_EQ(mover->hspeed, -8);
}

TEST_F(MotionBuiltins, AdvancedBounceMirrorsAroundTheFreeDirections) {
    Put(mover, 100, 50);
    mover->SetDirection(37);
    mover->SetSpeed(4);
    Move("move_bounce_solid", {1});
    EXPECT_FLOAT_EQ(mover->direction, 37) << "nothing around: unchanged";
    EXPECT_FLOAT_EQ(mover->speed, 4);

    Place(oWall, 50, 0);
    Put(mover, 32, 0);
    mover->SetDirection(0);
    mover->SetSpeed(4);
    Move("move_bounce_solid", {1});
    EXPECT_NEAR(mover->direction, 180, 1e-3) << "head-on into a wall turns back";
    EXPECT_FLOAT_EQ(mover->speed, 4);
}

TEST_F(MotionBuiltins, WrapMovesAcrossTheRoomByItsSizeAndTheMargin) {
    struct Case {
        bool hor, vert;
        double margin;
        float x, y, endX, endY;
    } cases[] = {
        {true, false, 0, -1, -1, ROOM_W - 1, -1},
        {true, false, 0, ROOM_W + 1, 5, 1, 5},
        {true, false, 10, -5, 5, -5, 5},
        {true, false, 10, -11, 5, ROOM_W + 9, 5},
        {false, true, 0, -1, ROOM_H + 2, -1, 2},
        {true, true, 0, -3, -4, ROOM_W - 3, ROOM_H - 4},
        {false, false, 0, -3, -4, -3, -4},
    };
    for (const Case& c : cases) {
        Put(mover, c.x, c.y);
        Move("move_wrap", {double(c.hor), double(c.vert), c.margin});
        EXPECT_FLOAT_EQ(mover->x, c.endX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(mover->y, c.endY) << c.x << "," << c.y;
    }
}

// The wrap action goes by the direction of motion and the sprite's scaled
// size (16 pixels here), so the instance reappears just outside the far edge.
TEST_F(MotionBuiltins, TheWrapActionFollowsTheMotionAndTheSpriteSize) {
    struct Case {
        float hspeed, vspeed, x, y, endX, endY;
    } cases[] = {
        {-2, 0, -1, 5, ROOM_W + 15, 5},
        {2, 0, -1, 5, -1, 5},
        {2, 0, ROOM_W, 5, -16, 5},
        {0, 3, 5, ROOM_H + 4, 5, -12},
        {0, -3, 5, -20, 5, ROOM_H - 4},
    };
    for (const Case& c : cases) {
        Put(mover, c.x, c.y);
        mover->SetHSpeed(c.hspeed);
        mover->SetVSpeed(c.vspeed);
        Motion_Wrap(mover, true, true);
        EXPECT_FLOAT_EQ(mover->x, c.endX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(mover->y, c.endY) << c.x << "," << c.y;
    }
}

TEST_F(MotionBuiltins, SnappingRoundsHalvesToEven) {
    struct Case {
        float x, y;
        double h, v;
        float endX, endY;
        double snappedBefore;
    } cases[] = {
        {8, 24, 16, 16, 0, 32, 0},
        {40, 7, 16, 0, 32, 7, 0},
        {33, 7, 0, 0, 33, 7, 1},
        {32.0005f, 16, 16, 16, 32, 16, 1},
    };
    for (const Case& c : cases) {
        Put(mover, c.x, c.y);
        EXPECT_EQ(Move("place_snapped", {c.h, c.v}), c.snappedBefore) << c.x << "," << c.y;
        Move("move_snap", {c.h, c.v});
        EXPECT_FLOAT_EQ(mover->x, c.endX);
        EXPECT_FLOAT_EQ(mover->y, c.endY);
        EXPECT_EQ(Move("place_snapped", {c.h, c.v}), 1.0);
    }
}

TEST_F(MotionBuiltins, MotionSettersKeepBothFormsInStep) {
    Put(mover, 10, 20);
    Move("move_towards_point", {40, 60, 10});
    EXPECT_FLOAT_EQ(mover->hspeed, 6);
    EXPECT_FLOAT_EQ(mover->vspeed, 8);
    EXPECT_NEAR(mover->direction, 306.8699, 1e-3);

    Move("motion_set", {-90, 3});
    EXPECT_FLOAT_EQ(mover->direction, 270);
    EXPECT_FLOAT_EQ(mover->vspeed, 3);
    Move("motion_add", {0, 4});
    EXPECT_FLOAT_EQ(mover->hspeed, 4);
    EXPECT_FLOAT_EQ(mover->speed, 5);
}

TEST_F(MotionBuiltins, RandomPlacesKeepTheBoxInsideAndOnTheGrid) {
    for (int i = 0; i < 20; ++i) {
        Move("move_random", {8, 4});
        EXPECT_GE(mover->x, 0);
        EXPECT_LE(mover->x, ROOM_W - 16);
        EXPECT_EQ(std::fmod(mover->x, 8.0f), 0.0f);
        EXPECT_EQ(std::fmod(mover->y, 4.0f), 0.0f);
        EXPECT_LE(mover->y, ROOM_H - 16);
    }
    CInstance* cover = Place(oWall, 0, 0);
    cover->SetImageXScale(20);
    cover->SetImageYScale(20);
    Put(mover, 77, 33);
    Move("move_random", {0, 0});
    EXPECT_FLOAT_EQ(mover->x, 77) << "every attempt blocked: it stays";
    EXPECT_FLOAT_EQ(mover->y, 33);

    mover->SetImageXScale(float(ROOM_W) / 16);
    cover->marked = 1;
    Move("move_random", {0, 0});
    EXPECT_FLOAT_EQ(mover->x, 0) << "a box as wide as the room has one place";
}

TEST_F(MotionBuiltins, CallsWithoutAnInstanceDoNothing) {
    ErrorCapture errors;
    for (const char* name : {"move_contact_solid", "move_outside_all", "move_wrap", "motion_set", "path_start"})
        Call(name, {0, 0, 0, 0});
    EXPECT_TRUE(std::isnan(Call("mp_linear_step", {1, 1, 1, 0})));
    EXPECT_FALSE(errors.Raised());
}

}  // namespace
