#include <cmath>

#include "Physics/PhysicsFixture_Class.h"
#include "PhysicsGame.h"

namespace {

using PhysicsFixtureTest = PhysicsGame;

TEST_F(PhysicsFixtureTest, BodyKindFollowsDensityAndKinematicFlag) {
    struct Case {
        float density;
        bool kinematic;
        b2BodyType expected;
    };
    const Case cases[] = {
        {0.0f, false, b2_staticBody},
        {0.0f, true, b2_kinematicBody},
        {0.001f, true, b2_dynamicBody},
        {1.0f, false, b2_dynamicBody},
    };
    BootObjects(1, {});
    for (const Case& c : cases) {
        CInstance* instance = Add(0, 50.0f, 50.0f);
        const int32_t f = BoxFixture(5.0f, 5.0f, c.density);
        if (c.kinematic) Call("physics_fixture_set_kinematic", nullptr, {Value_Real(f)});
        EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), 0.0);
        EXPECT_EQ(Body(instance)->GetType(), c.expected) << c.density << " " << c.kinematic;
    }
}

TEST_F(PhysicsFixtureTest, SecondBindAddsAFixtureAndIgnoresTheOffset) {
    BootObjects(1, {});
    CInstance* instance = Add(0, 100.0f, 50.0f);
    const int32_t f = BoxFixture(5.0f, 5.0f, 1.0f);
    EXPECT_EQ(Call("physics_fixture_bind_ext", instance, {Value_Real(f), Value_Real(-1), Value_Real(10), Value_Real(0)}), 0.0);
    EXPECT_EQ(Call("physics_fixture_bind_ext", instance, {Value_Real(f), Value_Real(-1), Value_Real(30), Value_Real(0)}), 1.0);
    int fixtures = 0;
    for (b2Fixture* fixture = Body(instance)->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 2);
    // The body origin sits the first offset away; the instance keeps its place.
    EXPECT_NEAR(Body(instance)->GetPosition().x, 9.0f, 1e-5);
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(0)});
    StepFrames(1);
    EXPECT_NEAR(instance->x, 100.0f, 1e-3);
}

TEST_F(PhysicsFixtureTest, BindTargets) {
    BootObjects(2, {});
    const int32_t f = BoxFixture(5.0f, 5.0f, 1.0f);
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(-3)}), -1.0);  // nothing in the room
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(-1)}), -1.0);  // no caller
    CInstance* a = Add(0);
    CInstance* b = Add(0);
    CInstance* c = Add(1);
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(0)}), 0.0);
    EXPECT_NE(a->physics_object, nullptr);
    EXPECT_NE(b->physics_object, nullptr);
    EXPECT_EQ(c->physics_object, nullptr);
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(c->id)}), 0.0);
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(-3)}), 1.0);
    LastErrorHas("");
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f), Value_Real(999999)}), -1.0);
    EXPECT_TRUE(LastErrorHas("  is not valid."));
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {Value_Real(f + 100), Value_Real(-3)}), -1.0);
    EXPECT_TRUE(LastErrorHas("The physics fixture does not exist"));
}

// The point rules of polygons and chains; a polygon can never reach the
// library with too many points or without area.
TEST_F(PhysicsFixtureTest, AddPointRules) {
    BootObjects(1, {});
    LastErrorHas("");
    CPhysicsFixture polygon(1);
    polygon.SetPolygon();
    // Clockwise on screen (y down): a square, then more points on a circle.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 2.0f * PHYSICS_PI / 8.0f;
        EXPECT_TRUE(polygon.AddPoint(std::cos(a), std::sin(a))) << i;
    }
    EXPECT_FALSE(polygon.AddPoint(0.5f, 0.5f));
    EXPECT_EQ(polygon.points.size(), 8u);
    EXPECT_TRUE(LastErrorHas("no more than 8 points"));

    CPhysicsFixture concave(2);
    concave.SetPolygon();
    concave.AddPoint(0, 0);
    concave.AddPoint(1, 0);
    concave.AddPoint(1, 1);
    EXPECT_FALSE(concave.AddPoint(2, -1));
    EXPECT_EQ(concave.points.size(), 4u);
    EXPECT_TRUE(LastErrorHas("The polygon shape for fixture 2 is concave or ordered anti-clockwise"));

    CPhysicsFixture chain(3);
    chain.SetChain(false);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(chain.AddPoint(float(i), float(i % 2)));
    EXPECT_EQ(chain.points.size(), 20u);

    CPhysicsFixture circle(4);
    circle.SetCircle(1.0f);
    EXPECT_FALSE(circle.AddPoint(1, 1));
}

TEST_F(PhysicsFixtureTest, ShapesTheLibraryCannotTakeAreRefused) {
    BootObjects(1, {});
    LastErrorHas("");
    char error[1024];
    bool fatal = false;
    struct Case {
        const char* what;
        std::vector<b2Vec2> points;
        bool chain;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"welded", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false},
        {"short chain", {{0, 0}}, true},
        {"chain with repeated point", {{0, 0}, {1, 0}, {1, 0}}, true},
    };
    for (const Case& c : cases) {
        CPhysicsFixture f(9);
        if (c.chain)
            f.SetChain(false);
        else
            f.SetPolygon();
        f.points = c.points;
        EXPECT_EQ(f.CompleteShape("obj", error, sizeof error, &fatal), nullptr) << c.what;
        EXPECT_NE(std::string(error).find("Too few vertices"), std::string::npos) << c.what;
    }
    CPhysicsFixture many(10);
    many.SetPolygon();
    for (int i = 0; i < 9; ++i) many.points.emplace_back(std::cos(float(i)), std::sin(float(i)));
    EXPECT_EQ(many.CompleteShape("obj", error, sizeof error, &fatal), nullptr);
    EXPECT_FALSE(fatal);

    // A box without area is refused when set.
    const int32_t id = int32_t(Call("physics_fixture_create", nullptr));
    Call("physics_fixture_set_box_shape", nullptr, {Value_Real(id), Value_Real(0), Value_Real(5)});
    EXPECT_TRUE(LastErrorHas(""));
    EXPECT_EQ(PhysicsFixture_Find(id)->kind, PhysicsShapeKind::None);

    // A chain binds again after its points change.
    CInstance* instance = Add(0);
    CPhysicsFixture chain(11);
    chain.SetChain(true);
    chain.points = {{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(World()->BindFixture(&chain, instance, 0, 0), 0);
    chain.points.emplace_back(0, 1);
    EXPECT_EQ(World()->BindFixture(&chain, instance, 0, 0), 1);
    const auto* shape = static_cast<const b2ChainShape*>(Physics_ObjectOf(instance)->GetFixture(1)->GetShape());
    EXPECT_EQ(shape->m_count, 5);  // a loop repeats its first point
}

// Binding a polygon the library cannot take is the fatal error, and no body
// is made; a definition without a shape likewise.
TEST_F(PhysicsFixtureTest, UnusableShapesAreFatalAtBind) {
    BootObjects(1, {});
    struct Case {
        int points;
        const char* message;
    };
    const Case cases[] = {{2, "Too few vertices in polygon shape fixture for o0"},
                          {-1, "No fixture shape data present for o0"}};
    for (const Case& c : cases) {
        const int32_t f = int32_t(Call("physics_fixture_create", nullptr));
        if (c.points >= 0) {
            Call("physics_fixture_set_polygon_shape", nullptr, {Value_Real(f)});
            for (int i = 0; i < c.points; ++i)
                Call("physics_fixture_add_point", nullptr, {Value_Real(f), Value_Real(i * 10), Value_Real(0)});
        }
        CInstance* instance = Add(0);
        EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), -1.0);
        EXPECT_TRUE(LastErrorHas(c.message)) << c.message;
        EXPECT_TRUE(TakeBackFatalError()) << c.message;
        EXPECT_EQ(instance->physics_object, nullptr);
    }
}

// Values the library would assert on are refused with a message.
TEST_F(PhysicsFixtureTest, SettingsTheLibraryCannotTakeAreRefused) {
    BootObjects(1, {});
    LastErrorHas("");
    const int32_t f = BoxFixture(5.0f, 5.0f, 1.0f);
    Call("physics_fixture_set_linear_damping", nullptr, {Value_Real(f), Value_Real(-1)});
    CInstance* instance = Add(0, 10.0f, 10.0f);
    EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), -1.0);
    EXPECT_TRUE(LastErrorHas("dampings 0 or more"));
    EXPECT_EQ(instance->physics_object, nullptr);

    Call("physics_fixture_set_linear_damping", nullptr, {Value_Real(f), Value_Real(0)});
    instance->x = std::nanf("");
    EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), -1.0);
    EXPECT_TRUE(LastErrorHas("must be numbers"));
    instance->x = 10.0f;
    EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), 0.0);

    Call("physics_set_density", instance, {Value_Real(0), Value_Real(-2)});
    EXPECT_TRUE(LastErrorHas("The density of a fixture must be a number of 0 or more"));
    EXPECT_NEAR(Call("physics_get_density", instance, {Value_Real(0)}), 1.0, 1e-6);
}

TEST_F(PhysicsFixtureTest, PerInstanceFixtureAccess) {
    BootObjects(1, {});
    CInstance* instance = BoxAt(0, 50.0f, 50.0f, 5.0f, 5.0f, 1.0f);
    const float massBefore = Body(instance)->GetMass();
    EXPECT_NEAR(Call("physics_get_friction", instance, {Value_Real(0)}), 0.2, 1e-6);
    EXPECT_EQ(Call("physics_set_density", instance, {Value_Real(0), Value_Real(2)}), 0.0);
    EXPECT_NEAR(Body(instance)->GetMass(), 2.0f * massBefore, 1e-4);
    EXPECT_EQ(Call("physics_get_density", instance, {Value_Real(7)}), 0.0);
    Call("physics_set_restitution", instance, {Value_Real(0), Value_Real(0.5)});
    EXPECT_NEAR(Call("physics_get_restitution", instance, {Value_Real(0)}), 0.5, 1e-6);

    LastErrorHas("");
    CInstance* plain = Add(0);
    EXPECT_EQ(Call("physics_get_friction", plain, {Value_Real(0)}), -1.0);
    EXPECT_TRUE(LastErrorHas(PHYSICS_NO_OBJECT));

    EXPECT_EQ(Call("physics_remove_fixture", nullptr, {Value_Real(instance->id), Value_Real(0)}), 1.0);
    EXPECT_EQ(Call("physics_remove_fixture", nullptr, {Value_Real(instance->id), Value_Real(0)}), 0.0);
    EXPECT_EQ(Call("physics_remove_fixture", nullptr, {Value_Real(plain->id), Value_Real(0)}), -1.0);
}

TEST_F(PhysicsFixtureTest, CollisionCategories) {
    // Objects 0..32 each collide with themselves; 33 and 34 are children of
    // 0 that only inherit its event.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 0; i < 33; ++i) pairs.push_back({i, i});
    BootObjects(33, pairs);
    LastErrorHas("");
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(World()->FindCollisionCategory(i), i);
    EXPECT_EQ(World()->FindCollisionCategory(32), -1);
    EXPECT_TRUE(LastErrorHas("Unable to assign a collision category for object o32."));
    // The masks stay symmetric: a self-pair masks its own bit.
    EXPECT_EQ(World()->categories[5].mask_bits, 1u << 5);
    EXPECT_EQ(World()->categories[31].category_bits, 1u << 31);
}

TEST_F(PhysicsFixtureTest, ChildrenThatOnlyInheritShareTheParentsCategory) {
    const int32_t code = Code("physics_log_contact", LogContact);
    std::vector<std::optional<container::ObjectDesc>> objects;
    objects.push_back(Object("parent", {Event(EVENT_COLLISION, 2, code)}));
    objects.push_back(Object("child", {}, 0));
    objects.push_back(Object("wall", {}));
    Boot(objects);
    m_room->speed = 30;
    m_room->physics_world = new CPhysicsWorld(0.1f, 30);
    EXPECT_EQ(World()->FindCollisionCategory(1), 0);
    EXPECT_EQ(World()->categories[0].object_index, 0);
    EXPECT_EQ(World()->FindCollisionCategory(2), 1);
    EXPECT_EQ(World()->categories[0].mask_bits, 2u);
    EXPECT_EQ(World()->categories[1].mask_bits, 1u);
}

}  // namespace

namespace {

// Objects whose physics settings give their instances bodies on creation.
class PhysicsObjectTest : public PhysicsGame {
protected:
    void BootPhysicsObjects() {
        container::ObjectDesc box = Object("crate", {});
        box.usesPhysics = true;
        box.collisionShape = 1;
        box.density = 2.0f;
        box.friction = 0.7f;
        box.shapePoints = {{-8, -4}, {8, -4}, {8, 4}, {-8, 4}};
        container::ObjectDesc ball = Object("ball", {});
        ball.usesPhysics = true;
        ball.collisionShape = 0;
        ball.shapePoints = {{2, 0}, {5, 0}};  // centre, then the radius as x
        Boot({box, ball, Object("plain", {})});
        m_room->speed = 30;
        m_room->physics_world = new CPhysicsWorld(0.1f, 30);
    }
};

TEST_F(PhysicsObjectTest, InstancesOfPhysicsObjectsGetTheirBodies) {
    BootPhysicsObjects();
    CInstance* crate = Add(0, 100.0f, 50.0f);
    ASSERT_NE(crate->physics_object, nullptr);
    b2Fixture* fixture = Body(crate)->GetFixtureList();
    EXPECT_EQ(Body(crate)->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 2.0f);
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(polygon->m_count, 4);
    b2AABB box;
    polygon->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 1.6f + 2 * b2_polygonRadius, 1e-4);
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 0.8f + 2 * b2_polygonRadius, 1e-4);

    CInstance* ball = Add(1, 100.0f, 50.0f);
    ASSERT_NE(ball->physics_object, nullptr);
    EXPECT_FLOAT_EQ(Body(ball)->GetFixtureList()->GetShape()->m_radius, 0.5f);
    // The circle's centre is the offset: the body sits 2 pixels to the right.
    EXPECT_NEAR(Body(ball)->GetPosition().x, 10.2f, 1e-5);

    EXPECT_EQ(Add(2)->physics_object, nullptr);

    // Changing into an object without physics takes the body away; back
    // into one with physics makes a new one.
    crate->ChangeObject(2);
    EXPECT_EQ(crate->physics_object, nullptr);
    EXPECT_EQ(World()->world->GetBodyCount(), 1);
    crate->ChangeObject(1);
    EXPECT_NE(crate->physics_object, nullptr);
    EXPECT_EQ(World()->world->GetBodyCount(), 2);
    crate->FinishObjectChange();
}

}  // namespace
