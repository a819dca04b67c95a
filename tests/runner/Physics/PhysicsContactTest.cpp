#include <cmath>

#include "PhysicsGame.h"

namespace {

using PhysicsContactTest = PhysicsGame;

// A box of 20 × 20 pixels resting on a wide ground whose top is at y = 200.
TEST_F(PhysicsContactTest, CollisionEventsCarryPointsAndNormals) {
    BootObjects(2, {{0, 1}, {1, 0}});
    CInstance* ground = BoxAt(1, 100.0f, 210.0f, 100.0f, 10.0f, 0.0f);
    CInstance* box = BoxAt(0, 100.0f, 189.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(10);
    ASSERT_GE(contacts.size(), 2u);
    // Each frame raises the pair's two events, one with each as self.
    int boxSelf = 0;
    int groundSelf = 0;
    for (const SeenContact& c : contacts) {
        if (c.self == box->id) {
            ++boxSelf;
            EXPECT_EQ(c.other, ground->id);
        } else {
            ++groundSelf;
            EXPECT_EQ(c.self, ground->id);
            EXPECT_EQ(c.other, box->id);
        }
        // A box face on the ground: two points per stored manifold, at the
        // ground's top in pixels, with a vertical unit normal.
        EXPECT_GE(c.points, 2);
        EXPECT_EQ(c.points % 2, 0);
        EXPECT_NEAR(c.y0, 200.0f, 1.0f);
        EXPECT_GE(c.x0, 89.0f);
        EXPECT_LE(c.x0, 111.0f);
        EXPECT_NEAR(std::fabs(c.ny), 1.0f, 1e-4);
        EXPECT_NEAR(c.nx, 0.0f, 1e-4);
    }
    EXPECT_EQ(boxSelf, groundSelf);
    // Outside an event there is no current contact.
    EXPECT_EQ(World()->GetContactPointCount(box), 0);
    float x = 0;
    float y = 0;
    EXPECT_FALSE(World()->GetContactPoint(box, 0, &x, &y));
}

TEST_F(PhysicsContactTest, SensorRaisesOnceWithoutPoints) {
    BootObjects(2, {{0, 1}, {1, 0}});
    CInstance* area = Add(1, 100.0f, 100.0f);
    const int32_t f = BoxFixture(50.0f, 50.0f, 0.0f);
    Call("physics_fixture_set_sensor", nullptr, {Value_Real(f), Value_Real(1)});
    Call("physics_fixture_bind", area, {Value_Real(f), Value_Real(-1)});
    CInstance* box = BoxAt(0, 100.0f, 100.0f, 5.0f, 5.0f, 1.0f);
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(0)});
    StepFrames(5);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].points, 0);
    (void)box;
}

// Destroying a body inside a Collision event leaves later entries of the
// same frame that name its fixtures without events, and no freed fixture is
// touched (the sanitizer build sees any such use).
TEST_F(PhysicsContactTest, BodyDestroyedDuringEventsSkipsItsOtherContacts) {
    BootObjects(2, {{0, 1}, {1, 0}});
    CInstance* ground = BoxAt(1, 100.0f, 210.0f, 100.0f, 10.0f, 0.0f);
    CInstance* left = BoxAt(0, 60.0f, 190.0f, 10.0f, 10.0f, 1.0f);
    CInstance* right = BoxAt(0, 140.0f, 190.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(1);
    contacts.clear();
    static CInstance* doomed;
    doomed = ground;
    onCollision = [](CInstance*, CInstance*) {
        if (doomed && doomed->physics_object) Physics_DeleteInstanceObject(doomed);
    };
    StepFrames(1);
    // Only the first entry's two events ran; the ground then had no body.
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(ground->physics_object, nullptr);
    onCollision = nullptr;
    StepFrames(3);
    EXPECT_EQ(contacts.size(), 2u);
    (void)left;
    (void)right;
}

TEST_F(PhysicsContactTest, FixtureRemovedDuringEventsSkipsLaterEntries) {
    BootObjects(2, {{0, 1}, {1, 0}});
    CInstance* ground = BoxAt(1, 100.0f, 210.0f, 100.0f, 10.0f, 0.0f);
    BoxAt(0, 60.0f, 190.0f, 10.0f, 10.0f, 1.0f);
    BoxAt(0, 140.0f, 190.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(1);
    contacts.clear();
    static CInstance* holder;
    holder = ground;
    onCollision = [](CInstance*, CInstance*) {
        EventGame::Call("physics_remove_fixture", holder, nullptr, {Value_Real(holder->id), Value_Real(0)});
    };
    StepFrames(1);
    EXPECT_EQ(contacts.size(), 2u);
    EXPECT_EQ(Physics_ObjectOf(ground)->GetFixture(0), nullptr);
}

TEST_F(PhysicsContactTest, TooManyManifoldsWarnAndKeepEight) {
    BootObjects(2, {{0, 1}});
    CInstance* ground = BoxAt(1, 100.0f, 210.0f, 100.0f, 10.0f, 0.0f);
    CInstance* box = BoxAt(0, 100.0f, 189.0f, 10.0f, 10.0f, 1.0f);
    StepFrames(30);
    contacts.clear();
    Body(box)->SetAwake(true);
    Body(box)->SetLinearVelocity(b2Vec2(0.01f, 0.0f));
    World()->update_speed = 30 * 10;  // ten solves of the pair in one frame
    StepFrames(1);
    ASSERT_EQ(contacts.size(), 1u);  // only the box has the event
    EXPECT_EQ(contacts[0].points, 2 * PHYSICS_MAX_MANIFOLDS);
    EXPECT_NE(m_harness.GameConsole().find("WARNING: Too many manifolds in collision"), std::string::npos);
    (void)ground;
}

TEST_F(PhysicsContactTest, OverlapTestPlacesTheCallersFixtures) {
    BootObjects(2, {});
    CInstance* a = BoxAt(0, 100.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    CInstance* b = BoxAt(1, 200.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    struct Case {
        float x, y;
        int32_t target;
        double expected;
    };
    const Case cases[] = {
        {100, 100, -3, 1},   // overlaps itself
        {100, 100, 1, 0},    // object 1 is far away
        {195, 100, 1, 1},    // moved onto b
        {195, 100, b->id, 1},
        {300, 300, -3, 0},
        {100, 100, -1, 1},
        {100, 100, 57, 0},   // no such object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Call("physics_test_overlap", a, {Value_Real(c.x), Value_Real(c.y), Value_Real(0), Value_Real(c.target)}),
                  c.expected);
    }
    // The body itself did not move.
    EXPECT_NEAR(Body(a)->GetPosition().x, 10.0f, 1e-5);
}

}  // namespace
