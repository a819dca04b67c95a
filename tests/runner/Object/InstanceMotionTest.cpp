#include <gtest/gtest.h>

#include <cmath>

#include "Object/Instance.h"
#include "runner/Object/TestWorld.h"

namespace {

class InstanceMotion : public testing::Test {
protected:
    void SetUp() override {
        object = world.AddObject();
        instance = world.Add(object);
    }

    TestWorld world;
    int32_t object = 0;
    CInstance* instance = nullptr;
};

TEST_F(InstanceMotion, CartesianSpeedsGiveDirectionAndSpeed) {
    struct Case {
        const char* what;
        float hspeed, vspeed;
        double direction, speed;
    } cases[] = {
        {"3, -4: up and right", 3, -4, 53.13010235415598, 5},
        {"straight down", 0, 2, 270, 2},
        {"straight up", 0, -3, 90, 3},
        {"still", 0, 0, 0, 0},
        {"left", -1, 0, 180, 1},
        {"down and right", 1, 1, 315, std::sqrt(2.0)},
        {"a hair off level snaps to 0", 1, -1e-6f, 0, 1},
    };
    for (const Case& c : cases) {
        instance->hspeed = c.hspeed;
        instance->vspeed = c.vspeed;
        instance->UpdateDirectionSpeed();
        EXPECT_NEAR(instance->direction, c.direction, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(instance->speed, float(c.speed)) << c.what;
        EXPECT_EQ(instance->bbox_dirty, 1) << c.what;
    }
    // The snapped cases are exact, not merely close.
    instance->hspeed = 1;
    instance->vspeed = -1e-6f;
    instance->UpdateDirectionSpeed();
    EXPECT_EQ(instance->direction, 0.0f);
    instance->hspeed = 3;
    instance->vspeed = -4;
    instance->UpdateDirectionSpeed();
    EXPECT_EQ(instance->speed, 5.0f);
}

TEST_F(InstanceMotion, DirectionsWrapByWholeTurnsAndSetTheSpeeds) {
    struct Case {
        const char* what;
        float direction;
        float stored;
        float hspeed, vspeed;  // at speed 2
    } cases[] = {
        {"-30", -30, 330, 1.7320508f, 1},
        {"720", 720, 0, 2, 0},
        {"360", 360, 0, 2, 0},
        {"90 points up; cos snaps to 0", 90, 90, 0, -2},
        {"-720.5; 1.99992 snaps to 2", -720.5f, 359.5f, 2, 0.0174531f},
    };
    instance->SetSpeed(2);
    for (const Case& c : cases) {
        instance->SetDirection(c.direction);
        EXPECT_FLOAT_EQ(instance->direction, c.stored) << c.what;
        EXPECT_NEAR(instance->hspeed, c.hspeed, 1e-5) << c.what;
        EXPECT_NEAR(instance->vspeed, c.vspeed, 1e-5) << c.what;
    }
    instance->SetDirection(90);
    EXPECT_EQ(instance->hspeed, 0.0f);

    // Far beyond whole turns a float cannot step by 360; it still ends.
    instance->SetDirection(1e30f);
    EXPECT_GE(instance->direction, 0.0f);
    EXPECT_LT(instance->direction, 360.0f);
}

TEST_F(InstanceMotion, SettersRecomputeOnlyOnChange) {
    instance->SetDirection(0);
    instance->SetSpeed(4);
    EXPECT_EQ(instance->hspeed, 4.0f);
    // An unchanged speed leaves a hand-set hspeed alone; a changed one
    // recomputes it from the direction.
    instance->hspeed = 7;
    instance->SetSpeed(4);
    EXPECT_EQ(instance->hspeed, 7.0f);
    instance->SetSpeed(5);
    EXPECT_EQ(instance->hspeed, 5.0f);

    instance->SetVSpeed(-5);
    EXPECT_FLOAT_EQ(instance->direction, 45);
    EXPECT_FLOAT_EQ(instance->speed, 5 * std::sqrt(2.0f));
    instance->direction = 10;
    instance->SetVSpeed(-5);
    EXPECT_EQ(instance->direction, 10.0f);
}

TEST_F(InstanceMotion, FrictionSlowsWithoutReversing) {
    struct Case {
        const char* what;
        float speed, friction;
        float after;
    } cases[] = {
        {"0.3 stops under 0.5", 0.3f, 0.5f, 0},
        {"2 slows to 1.5", 2, 0.5f, 1.5f},
        {"-2 slows to -1.5", -2, 0.5f, -1.5f},
        {"-0.3 stops", -0.3f, 0.5f, 0},
        {"standing stays standing", 0, 0.5f, 0},
        {"negative friction speeds up", 1, -0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        instance->friction = 0;
        instance->SetDirection(180);
        instance->speed = c.speed;
        instance->UpdateHVSpeed();
        instance->friction = c.friction;
        instance->ApplyFrictionGravity();
        EXPECT_FLOAT_EQ(instance->speed, c.after) << c.what;
        EXPECT_FLOAT_EQ(instance->hspeed, -c.after) << c.what;
    }
}

TEST_F(InstanceMotion, GravityAddsItsMotionAfterFriction) {
    instance->SetHSpeed(2);
    instance->friction = 0.5f;
    instance->gravity = 1;
    instance->ApplyFrictionGravity();
    // Friction takes 2 to 1.5 along 0 degrees, then gravity pulls down (270).
    EXPECT_FLOAT_EQ(instance->hspeed, 1.5f);
    EXPECT_FLOAT_EQ(instance->vspeed, 1);
    EXPECT_FLOAT_EQ(instance->speed, 1.8027756f);
    EXPECT_NEAR(instance->direction, 326.30993, 1e-4);

    instance->gravity_direction = 90;
    instance->friction = 0;
    instance->ApplyFrictionGravity();
    EXPECT_NEAR(instance->vspeed, 0.0f, 1e-6);
    // Within the snapping tolerance of a whole turn: exactly 0.
    EXPECT_EQ(instance->direction, 0.0f);
}

TEST_F(InstanceMotion, NoPathMeansNoEndOfPath) {
    EXPECT_FALSE(instance->AdvancePath());
    instance->path_index = 0;
    instance->path_speed = 4;
    EXPECT_FALSE(instance->AdvancePath());
    EXPECT_EQ(instance->x, 0.0f);
}

}  // namespace
