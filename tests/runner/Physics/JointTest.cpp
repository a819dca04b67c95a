#include <cmath>

#include "Physics/Physics_Joint.h"
#include "PhysicsGame.h"

namespace {

constexpr double DEG = 3.1415927 / 180.0;

class JointTest : public PhysicsGame {
protected:
    CInstance* a = nullptr;
    CInstance* b = nullptr;

    // Two 20 × 20 boxes 40 pixels apart at scale 0.1: a at (100, 100), b at
    // (140, 100); a is static when `staticA`.
    void TwoBoxes(bool staticA = false, float gravity = 0.0f) {
        BootObjects(2, {});
        Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(gravity)});
        a = BoxAt(0, 100.0f, 100.0f, 10.0f, 10.0f, staticA ? 0.0f : 1.0f);
        b = BoxAt(1, 140.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    }

    double Create(const char* name, std::vector<double> rest) {
        std::vector<DynValue> args{Value_Real(-1), Value_Real(-2)};
        for (double v : rest) args.push_back(Value_Real(v));
        return EventGame::Call(name, a, b, std::move(args));
    }
    double Get(double id, int selector) {
        return Call("physics_joint_get_value", nullptr, {Value_Real(id), Value_Real(selector)});
    }
    void Set(double id, int selector, double value) {
        Call("physics_joint_set_value", nullptr, {Value_Real(id), Value_Real(selector), Value_Real(value)});
    }
    float Distance() {
        return (Body(a)->GetPosition() - Body(b)->GetPosition()).Length() / World()->scale;
    }
};

struct Selector {
    int selector;
    double expected;
};

struct KindCase {
    const char* name;
    std::vector<double> args;  // after the two instances
    std::vector<Selector> reads;
    std::vector<std::pair<Selector, double>> writes;  // {selector, read back}, written value
};

TEST_F(JointTest, EveryKindIsCreatedReadAndSetBySelector) {
    const KindCase cases[] = {
        {"physics_joint_distance_create", {100, 100, 140, 100, 0},
         {{0, 100}, {1, 100}, {2, 140}, {3, 100}, {15, 40}, {17, 0}, {18, 0}, {7, 0}},
         {{{15, 20}, 2}, {{18, 4}, 4}, {{17, 0.5}, 0.5}}},
        {"physics_joint_rope_create", {100, 100, 140, 100, 60, 0},
         {{22, 60}, {15, 0}},
         {{{22, 30}, 3}}},
        {"physics_joint_revolute_create", {120, 100, -45, 45, 1, 10, 2, 1, 0},
         {{0, 120}, {19, -45}, {20, 45}, {21, 1}, {8, 0}, {10, 10}, {7, 2}},
         {{{19, -30}, -30}, {{20, 60}, 60}, {{21, 0}, 0}, {{7, -1}, -1}, {{10, 4}, 4}}},
        {"physics_joint_prismatic_create", {120, 100, 1, 0, -10, 10, 1, 5, 1, 0, 0},
         {{11, 0}, {14, 5}, {7, 1}},
         {{{14, 8}, 8}, {{7, 3}, 3}}},
        {"physics_joint_pulley_create", {100, 50, 140, 50, 0, 0, 0, 0, 1, 0},
         {{15, 50}, {16, 50}, {0, 100}, {2, 140}},
         {}},
        {"physics_joint_wheel_create", {140, 100, 0, 1, 1, 6, 2, 4, 0.7, 0},
         {{18, 4}, {17, 0.7}, {10, 6}, {7, 2}, {11, 0}, {12, 0}},
         {{{10, 3}, 3}, {{18, 2}, 2}}},
        {"physics_joint_weld_create", {120, 100, 30, 5, 0.3, 0},
         {{8, -30 * DEG}, {18, 5}, {17, 0.3}},
         {{{17, 0.9}, 0.9}}},
        {"physics_joint_friction_create", {120, 100, 2, 3, 0},
         {{24, 2}, {23, 3}, {8, 0}},
         {{{24, 7}, 7}, {{23, 1}, 1}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoxes();
        const int32_t before = PhysicsJoint_Count();
        double id = Create(c.name, c.args);
        ASSERT_GT(id, 0.0);
        EXPECT_EQ(PhysicsJoint_Count(), before + 1);
        for (const Selector& s : c.reads)
            EXPECT_NEAR(Get(id, s.selector), s.expected, 1e-3) << "selector " << s.selector;
        for (const auto& [read, value] : c.writes) {
            Set(id, read.selector, value);
            EXPECT_NEAR(Get(id, read.selector), read.expected, 1e-3) << "selector " << read.selector;
        }
        // Selectors outside the table read 0 and write nothing.
        Set(id, 99, 5);
        EXPECT_EQ(Get(id, 99), 0.0);
        Call("physics_joint_delete", nullptr, {Value_Real(id)});
        EXPECT_EQ(PhysicsJoint_Count(), before);
        TearDown();
        SetUp();
    }
}

TEST_F(JointTest, IdsCountUpAndAreNeverReused) {
    TwoBoxes();
    double first = Create("physics_joint_distance_create", {100, 100, 140, 100, 0});
    Call("physics_joint_delete", nullptr, {Value_Real(first)});
    double second = Create("physics_joint_distance_create", {100, 100, 140, 100, 0});
    EXPECT_EQ(second, first + 1);
}

TEST_F(JointTest, GearNeedsTwoRevoluteOrPrismaticJoints) {
    TwoBoxes();
    double r1 = Create("physics_joint_revolute_create", {100, 100, 0, 0, 0, 0, 0, 0, 0});
    double r2 = Create("physics_joint_revolute_create", {140, 100, 0, 0, 0, 0, 0, 0, 0});
    double d = Create("physics_joint_distance_create", {100, 100, 140, 100, 0});
    const int32_t count = PhysicsJoint_Count();
    EXPECT_EQ(Create("physics_joint_gear_create", {r1, d, 1}), -1.0);
    EXPECT_EQ(PhysicsJoint_Count(), count);
    double gear = Create("physics_joint_gear_create", {r1, r2, 2});
    EXPECT_GT(gear, d);
    // The gear goes before a joint it turns, so the library never holds a
    // gear over a destroyed joint.
    Call("physics_joint_delete", nullptr, {Value_Real(r1)});
    Get(gear, 0);
    EXPECT_TRUE(LastErrorHas("A joint does not exist"));
    EXPECT_EQ(PhysicsJoint_Count(), count - 1);
    StepFrames(2);
}

TEST_F(JointTest, JointsGoWithTheirBodies) {
    TwoBoxes();
    double r1 = Create("physics_joint_revolute_create", {120, 100, 0, 0, 0, 0, 0, 0, 0});
    double r2 = Create("physics_joint_revolute_create", {140, 100, 0, 0, 0, 0, 0, 0, 0});
    double gear = Create("physics_joint_gear_create", {r1, r2, 1});
    double rope = Create("physics_joint_rope_create", {100, 100, 140, 100, 60, 0});
    ASSERT_GT(gear, 0.0);
    const int32_t count = PhysicsJoint_Count();
    Physics_DeleteInstanceObject(b);
    EXPECT_EQ(PhysicsJoint_Count(), count - 4);
    for (double id : {r1, r2, gear, rope}) {
        Error_SetLast(nullptr);
        Call("physics_joint_enable_motor", nullptr, {Value_Real(id), Value_Real(1)});
        EXPECT_TRUE(LastErrorHas("A joint does not exist")) << id;
    }
    StepFrames(2);
    // A whole world going takes every remaining joint.
    b = BoxAt(1, 140.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    Create("physics_joint_weld_create", {120, 100, 0, 0, 0, 0});
    const int32_t withWeld = PhysicsJoint_Count();
    delete World();
    m_room->physics_world = nullptr;
    EXPECT_EQ(PhysicsJoint_Count(), withWeld - 1);
}

TEST_F(JointTest, DistanceHoldsAndRopeOnlyLimits) {
    struct Case {
        const char* name;
        std::vector<double> args;
        float low, high;  // distance range in pixels after falling
    };
    const Case cases[] = {
        // Rigid: the hanging box keeps its 40 pixels.
        {"physics_joint_distance_create", {100, 100, 140, 100, 0}, 39.0f, 41.0f},
        // Slack 40 of 60: the box falls until the rope is taut, and no further.
        {"physics_joint_rope_create", {100, 100, 140, 100, 60, 0}, 55.0f, 61.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoxes(true, 10.0f);
        ASSERT_GT(Create(c.name, c.args), 0.0);
        StepFrames(120);
        EXPECT_GT(Distance(), c.low);
        EXPECT_LT(Distance(), c.high);
        TearDown();
        SetUp();
    }
}

TEST_F(JointTest, SpringJointsFollowFrequencyAndDamping) {
    // A distance spring with a frequency stretches under load; without one
    // it stays rigid (see above). Writing the frequency back to 0 makes it
    // rigid again.
    TwoBoxes(true, 10.0f);
    double id = Create("physics_joint_distance_create", {100, 100, 140, 100, 0});
    Set(id, 18, 1.0);
    Set(id, 17, 0.1);
    StepFrames(20);
    EXPECT_GT(Distance(), 42.0f);
    Set(id, 18, 0.0);
    float held = Distance();
    StepFrames(60);
    EXPECT_NEAR(Distance(), 40.0f, 2.0f) << "held at " << held;
}

TEST_F(JointTest, WheelAndWeldSpringsReachTheLibrary) {
    struct Case {
        const char* name;
        std::vector<double> args;
        float (*stiffness)(b2Joint*);
    };
    const Case cases[] = {
        {"physics_joint_wheel_create", {140, 100, 0, 1, 0, 0, 0, 4, 0.7, 0},
         [](b2Joint* j) { return static_cast<b2WheelJoint*>(j)->GetStiffness(); }},
        {"physics_joint_weld_create", {120, 100, 0, 5, 0.3, 0},
         [](b2Joint* j) { return static_cast<b2WeldJoint*>(j)->GetStiffness(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoxes();
        double id = Create(c.name, c.args);
        ASSERT_GT(id, 0.0);
        b2Joint* joint = PhysicsJoint_Find(int32_t(id))->joint;
        EXPECT_GT(c.stiffness(joint), 0.0f);
        Set(id, 18, 0.0);
        EXPECT_EQ(c.stiffness(joint), 0.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(JointTest, WritesTheLibraryWouldRefuseChangeNothing) {
    TwoBoxes();
    double revolute = Create("physics_joint_revolute_create", {120, 100, -45, 45, 1, 0, 0, 0, 0});
    double friction = Create("physics_joint_friction_create", {120, 100, 2, 3, 0});
    struct Case {
        double id;
        int selector;
        double value, kept;
    };
    const Case cases[] = {
        {revolute, 19, 90, -45},  // lower above upper
        {revolute, 20, -90, 45},  // upper below lower
        {friction, 23, -1, 3},
        {friction, 24, -1, 2},
    };
    for (const Case& c : cases) {
        Error_SetLast(nullptr);
        Set(c.id, c.selector, c.value);
        EXPECT_FALSE(std::string(Error_LastText()).empty()) << c.selector;
        EXPECT_NEAR(Get(c.id, c.selector), c.kept, 1e-3) << c.selector;
    }
    StepFrames(2);
}

TEST_F(JointTest, BadCreationsAreRefused) {
    struct Case {
        const char* what;
        double first, second;
        std::vector<double> args;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"unknown instance", 123456, -2, {100, 100, 140, 100, 0}, "physics_joint_distance_create",
         "Unable to find instance: 123456"},
        {"second unknown", -1, 99, {100, 100, 140, 100, 0}, "physics_joint_distance_create",
         "Unable to find instance: 99"},
        {"same body twice", -1, -1, {100, 100, 140, 100, 0}, "physics_joint_distance_create", "two different bodies"},
        {"limits out of order", -1, -2, {120, 100, 45, -45, 1, 0, 0, 0, 0}, "physics_joint_revolute_create",
         "lower <= upper"},
        {"pulley ratio 0", -1, -2, {100, 50, 140, 50, 0, 0, 0, 0, 0, 0}, "physics_joint_pulley_create", "ratio"},
        {"negative friction", -1, -2, {120, 100, -1, 3, 0}, "physics_joint_friction_create", "force >= 0"},
        {"infinite anchor", -1, -2, {INFINITY, 100, 140, 100, 0}, "physics_joint_distance_create",
         "not a finite number"},
        {"anchor too far for a float", -1, -2, {100, 1e300, 140, 100, 0}, "physics_joint_distance_create",
         "not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBoxes();
        Error_SetLast(nullptr);
        std::vector<DynValue> args{Value_Real(c.first), Value_Real(c.second)};
        for (double v : c.args) args.push_back(Value_Real(v));
        const int32_t count = PhysicsJoint_Count();
        EXPECT_EQ(EventGame::Call(c.name, a, b, std::move(args)), -1.0);
        EXPECT_TRUE(LastErrorHas(c.message)) << Error_LastText();
        EXPECT_EQ(PhysicsJoint_Count(), count);
        TearDown();
        SetUp();
    }
}

TEST_F(JointTest, MissingBodiesWorldsAndJointsReport) {
    BootObjects(2, {});
    a = BoxAt(0, 100.0f, 100.0f, 10.0f, 10.0f, 1.0f);
    b = Add(1, 140.0f, 100.0f);  // no body
    EXPECT_EQ(EventGame::Call("physics_joint_weld_create", a, b,
                              {Value_Real(-1), Value_Real(-2), Value_Real(0), Value_Real(0), Value_Real(0),
                               Value_Real(0), Value_Real(0), Value_Real(0)}),
              -1.0);
    EXPECT_TRUE(
        LastErrorHas("physics_joint_weld_create: An instance does not have an associated physics representation"));
    for (const char* name : {"physics_joint_get_value", "physics_joint_set_value", "physics_joint_enable_motor"}) {
        Error_SetLast(nullptr);
        Call(name, nullptr, {Value_Real(987654), Value_Real(0), Value_Real(0)});
        EXPECT_TRUE(LastErrorHas("A joint does not exist")) << name;
    }
    delete World();
    m_room->physics_world = nullptr;
    Error_SetLast(nullptr);
    Call("physics_joint_delete", nullptr, {Value_Real(1)});
    EXPECT_TRUE(LastErrorHas("The current room does not have a physics world representation"));
}

}  // namespace
