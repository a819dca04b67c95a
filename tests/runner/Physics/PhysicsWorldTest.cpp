#include <cmath>

#include "PhysicsGame.h"
#include "Run/Run_Step.h"

namespace {

using PhysicsWorldTest = PhysicsGame;

// One frame of free fall from rest under gravity 10: the library's
// semi-implicit steps put the body lower the more sub-steps there are, which
// tells how many steps of which length ran.
TEST_F(PhysicsWorldTest, SubStepsFollowUpdateSpeedOverFrameRate) {
    struct Case {
        int32_t updateSpeed;
        double expectedMetres;  // fall after one frame at 30 frames per second
    };
    const Case cases[] = {
        {30, 10.0 / 900.0},             // one step of 1/30 s
        {90, 10.0 * 6.0 / 8100.0},      // three steps of 1/90 s
        {45, 10.0 * 1.75 / 2025.0},     // 1/45 s, then 0.5/45 s
        {0, 0.0},                       // no step at all
    };
    BootObjects(1, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updateSpeed);
        CInstance* box = BoxAt(0, 100.0f, 100.0f, 5.0f, 5.0f, 1.0f);
        World()->update_speed = c.updateSpeed;
        StepFrames(1);
        EXPECT_NEAR(Body(box)->GetPosition().y - 10.0, c.expectedMetres, 1e-5);
        // Written back in pixels.
        EXPECT_NEAR(box->y, Body(box)->GetPosition().y / 0.1f, 1e-3);
        m_room->RemoveInstance(box);
    }
}

// In a room with a world the motion pass is the world's step: speeds do not
// move instances, bodies do.
TEST_F(PhysicsWorldTest, MotionPassStepsTheWorldInstead) {
    BootObjects(1, {});
    CInstance* box = BoxAt(0, 100.0f, 100.0f, 5.0f, 5.0f, 1.0f);
    CInstance* plain = Add(0, 10.0f, 10.0f);
    plain->SetHSpeed(3.0f);
    EXPECT_TRUE(HandleMotion(false));
    EXPECT_FLOAT_EQ(plain->x, 10.0f);
    EXPECT_GT(box->y, 100.0f);
    Physics_DestroyRoomWorld(m_room);
    EXPECT_FALSE(HandleMotion(false));
    EXPECT_FLOAT_EQ(plain->x, 13.0f);
}

TEST_F(PhysicsWorldTest, DynamicBoxComesToRestOnStaticBoxes) {
    BootObjects(2, {{0, 1}});
    // Two static boxes side by side, their tops at y = 200 pixels.
    BoxAt(1, 80.0f, 210.0f, 20.0f, 10.0f, 0.0f);
    BoxAt(1, 120.0f, 210.0f, 20.0f, 10.0f, 0.0f);
    CInstance* box = BoxAt(0, 100.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(300);
    EXPECT_FALSE(Body(box)->IsAwake());
    EXPECT_NEAR(box->y, 190.0f, 1.0f);  // resting on the tops, within the skin
    EXPECT_NEAR(box->x, 100.0f, 0.01f);
    EXPECT_NEAR(box->image_angle, 0.0f, 0.1f);
}

TEST_F(PhysicsWorldTest, BodiesWithoutCollisionPartnersPassThrough) {
    BootObjects(2, {});
    BoxAt(1, 100.0f, 210.0f, 50.0f, 10.0f, 0.0f);
    CInstance* box = BoxAt(0, 100.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(60);
    EXPECT_GT(box->y, 250.0f);
}

TEST_F(PhysicsWorldTest, PauseHoldsBodiesAndGravityZeroKeepsSleepers) {
    BootObjects(1, {});
    CInstance* box = BoxAt(0, 100.0f, 100.0f, 5.0f, 5.0f, 1.0f);
    Call("physics_pause_enable", nullptr, {Value_Real(1)});
    StepFrames(5);
    EXPECT_FLOAT_EQ(box->y, 100.0f);
    Call("physics_pause_enable", nullptr, {Value_Real(0)});

    Body(box)->SetAwake(false);
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(0)});
    EXPECT_FALSE(Body(box)->IsAwake());
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(5)});
    EXPECT_TRUE(Body(box)->IsAwake());
    EXPECT_FLOAT_EQ(World()->world->GetGravity().y, 5.0f);
}

// Static and kinematic bodies follow their instances along paths, also while
// the world is paused; a dynamic body's instance is moved by the world.
TEST_F(PhysicsWorldTest, PathsMoveStaticBodiesEvenWhilePaused) {
    BootObjects(1, {});
    const int32_t path = int32_t(Call("path_add", nullptr));
    Call("path_add_point", nullptr, {Value_Real(path), Value_Real(0), Value_Real(0), Value_Real(100)});
    Call("path_add_point", nullptr, {Value_Real(path), Value_Real(100), Value_Real(0), Value_Real(100)});
    CInstance* wall = BoxAt(0, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f);
    wall->StartPath(path, 10.0f, 1.0f, 0.0f, false, 0);
    Call("physics_pause_enable", nullptr, {Value_Real(1)});
    Physics_StepRoom(m_room, true);
    EXPECT_NEAR(wall->x, 10.0f, 1e-3);
    EXPECT_NEAR(Body(wall)->GetPosition().x, 1.0f, 1e-5);
}

TEST_F(PhysicsWorldTest, WorldCreateKeepsTheWorldAndCopyKeepsSettingsOnly) {
    BootObjects(1, {});
    CPhysicsWorld* first = World();
    m_room->speed = 60;
    Call("physics_world_create", nullptr, {Value_Real(0.5)});
    EXPECT_EQ(World(), first);
    EXPECT_FLOAT_EQ(first->scale, 0.5f);
    EXPECT_EQ(first->update_speed, 60);

    Call("physics_world_update_iterations", nullptr, {Value_Real(4)});
    Call("physics_world_gravity", nullptr, {Value_Real(1), Value_Real(2)});
    BoxAt(0, 10.0f, 10.0f, 5.0f, 5.0f, 1.0f);
    CPhysicsWorld copy(*first);
    EXPECT_EQ(copy.iterations, 4);
    EXPECT_EQ(copy.update_speed, 60);
    EXPECT_FLOAT_EQ(copy.world->GetGravity().x, 1.0f);
    EXPECT_EQ(copy.world->GetBodyCount(), 0);
}

TEST_F(PhysicsWorldTest, WorldBuiltinsReportMissingRoomOrWorld) {
    BootObjects(1, {});
    Physics_DestroyRoomWorld(m_room);
    LastErrorHas("");
    const double fixture = Call("physics_fixture_create", nullptr);
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        const char* message;
    };
    const Case cases[] = {
        {"physics_world_gravity", {Value_Real(0), Value_Real(1)}, PHYSICS_NO_WORLD},
        {"physics_world_update_speed", {Value_Real(60)}, PHYSICS_NO_WORLD},
        {"physics_pause_enable", {Value_Real(1)}, "physics_pause_enable() The current room"},
        {"physics_world_draw_debug", {Value_Real(1)}, PHYSICS_NO_WORLD},
        {"physics_fixture_set_circle_shape", {Value_Real(fixture), Value_Real(1)}, PHYSICS_NO_WORLD},
        {"physics_fixture_add_point", {Value_Real(fixture), Value_Real(1), Value_Real(1)}, PHYSICS_NO_WORLD},
        {"physics_fixture_bind", {Value_Real(fixture), Value_Real(-3)}, "Cannot bind a fixture if no physics world"},
        {"physics_fixture_set_density", {Value_Real(-5), Value_Real(1)}, "The physics fixture does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Call(c.name, nullptr, c.args);
        EXPECT_TRUE(LastErrorHas(c.message));
    }
    Run_CurrentRoom = nullptr;
    Call("physics_world_create", nullptr, {Value_Real(0.1)});
    EXPECT_TRUE(LastErrorHas("No room is available to create a physics world for"));
    Run_CurrentRoom = m_room;
    Call("physics_world_create", nullptr, {Value_Real(0.1)});
    ASSERT_NE(World(), nullptr);
    EXPECT_FLOAT_EQ(World()->world->GetGravity().y, 10.0f);
}

// Room start copies the stored room's world; freeing the room takes every
// body down, also of an instance the room no longer holds.
TEST_F(PhysicsWorldTest, RoomCopyMakesAFreshWorldAndFreeingClearsLinks) {
    BootObjects(1, {});
    BoxAt(0, 10.0f, 10.0f, 5.0f, 5.0f, 1.0f);
    CRoom* live = new CRoom();
    live->CopyFrom(m_room, false);
    ASSERT_NE(live->physics_world, nullptr);
    EXPECT_NE(live->physics_world, m_room->physics_world);
    EXPECT_EQ(static_cast<CPhysicsWorld*>(live->physics_world)->world->GetBodyCount(), 0);
    delete live;

    CInstance* box = BoxAt(0, 20.0f, 20.0f, 5.0f, 5.0f, 1.0f);
    Physics_DestroyRoomWorld(m_room);
    EXPECT_EQ(box->physics_object, nullptr);
}

}  // namespace
