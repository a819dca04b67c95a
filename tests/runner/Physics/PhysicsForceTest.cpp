#include <cmath>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Physics/PhysicsDebugRender.h"
#include "PhysicsGame.h"

namespace {

class PhysicsForceTest : public PhysicsGame {
protected:
    // A 20 × 20 pixel box of density 1 at (100, 100) with no gravity; its
    // mass is 4 kg at scale 0.1 (2 m × 2 m).
    CInstance* FloatingBox(float angleDegrees = 0.0f, float x = 100.0f) {
        if (!m_room || !m_room->physics_world) BootObjects(1, {});
        Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(0)});
        CInstance* box = Add(0, x, 100.0f);
        box->SetImageAngle(angleDegrees);
        const int32_t f = BoxFixture(10.0f, 10.0f, 1.0f);
        Call("physics_fixture_bind", box, {Value_Real(f), Value_Real(-1)});
        return box;
    }
};

TEST_F(PhysicsForceTest, ImpulsesMoveAndSpinByWhereTheyAct) {
    struct Case {
        const char* name;
        float x, y, ix, iy;
        float vx, vy;
        bool spins;
    };
    const Case cases[] = {
        {"physics_apply_impulse", 100, 100, 4, 0, 1, 0, false},   // at the centre of mass
        {"physics_apply_impulse", 100, 90, 4, 0, 1, 0, true},     // above it
        {"physics_apply_local_impulse", 0, 0, 0, 8, 0, 2, false},  // local origin = centre
        {"physics_apply_local_impulse", 10, 0, 0, 8, 0, 2, true},
    };
    float x = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.x << "," << c.y);
        // Boxes far apart, so each keeps to itself.
        x += 1000.0f;
        CInstance* box = FloatingBox(0.0f, x);
        const bool local = std::string(c.name).find("local") != std::string::npos;
        const float px = local ? c.x : c.x - 100.0f + x;
        Call(c.name, box, {Value_Real(px), Value_Real(c.y), Value_Real(c.ix), Value_Real(c.iy)});
        EXPECT_NEAR(Body(box)->GetLinearVelocity().x, c.vx, 1e-4);
        EXPECT_NEAR(Body(box)->GetLinearVelocity().y, c.vy, 1e-4);
        EXPECT_EQ(std::fabs(Body(box)->GetAngularVelocity()) > 1e-3f, c.spins);
    }
}

TEST_F(PhysicsForceTest, LocalForceTurnsWithTheBody) {
    // image_angle -90 is a body angle of +90 degrees: local x is room y.
    CInstance* box = FloatingBox(-90.0f);
    Call("physics_apply_local_force", box, {Value_Real(0), Value_Real(0), Value_Real(40), Value_Real(0)});
    StepFrames(1);
    EXPECT_NEAR(Body(box)->GetLinearVelocity().x, 0.0f, 1e-4);
    EXPECT_NEAR(Body(box)->GetLinearVelocity().y, 40.0f / 4.0f / 30.0f, 1e-4);
    // Cleared after the frame: the next frame adds nothing.
    StepFrames(1);
    EXPECT_NEAR(Body(box)->GetLinearVelocity().y, 40.0f / 4.0f / 30.0f, 1e-4);
}

// With two sub-steps a force acts in the first only: the library clears
// forces after each of its steps.
TEST_F(PhysicsForceTest, ForceActsInTheFirstSubStepOnly) {
    CInstance* box = FloatingBox();
    World()->update_speed = 60;
    Call("physics_apply_force", box, {Value_Real(100), Value_Real(100), Value_Real(40), Value_Real(0)});
    StepFrames(1);
    EXPECT_NEAR(Body(box)->GetLinearVelocity().x, 40.0f / 4.0f / 60.0f, 1e-4);
}

TEST_F(PhysicsForceTest, TorqueAndAngularImpulseSpin) {
    CInstance* box = FloatingBox();
    const float inertia = Body(box)->GetInertia();
    Call("physics_apply_angular_impulse", box, {Value_Real(2)});
    EXPECT_NEAR(Body(box)->GetAngularVelocity(), 2.0f / inertia, 1e-5);
    Call("physics_apply_torque", box, {Value_Real(30)});
    StepFrames(1);
    EXPECT_NEAR(Body(box)->GetAngularVelocity(), 2.0f / inertia + 30.0f / inertia / 30.0f, 1e-4);
    // The instance turns the other way round (room y grows downwards).
    EXPECT_NEAR(box->image_angle, -Body(box)->GetAngle() * 180.0f / PHYSICS_PI, 1e-3);
}

TEST_F(PhysicsForceTest, StaticBodiesIgnoreForcesAndMissingBodiesReport) {
    BootObjects(1, {});
    CInstance* wall = BoxAt(0, 10.0f, 10.0f, 5.0f, 5.0f, 0.0f);
    Call("physics_apply_impulse", wall, {Value_Real(10), Value_Real(10), Value_Real(5), Value_Real(5)});
    Call("physics_apply_torque", wall, {Value_Real(5)});
    EXPECT_EQ(Body(wall)->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(Body(wall)->GetAngularVelocity(), 0.0f);

    LastErrorHas("");
    CInstance* plain = Add(0);
    for (const char* name : {"physics_apply_force", "physics_apply_impulse", "physics_apply_local_force",
                             "physics_apply_local_impulse"}) {
        Call(name, plain, {Value_Real(0), Value_Real(0), Value_Real(1), Value_Real(1)});
        EXPECT_TRUE(LastErrorHas(PHYSICS_NO_OBJECT)) << name;
    }
}

TEST_F(PhysicsForceTest, MassPropertiesRefuseInertiaTheLibraryRejects) {
    CInstance* box = FloatingBox();
    LastErrorHas("");
    Call("physics_mass_properties", box, {Value_Real(2), Value_Real(0), Value_Real(0), Value_Real(3)});
    EXPECT_FALSE(LastErrorHas(""));
    EXPECT_NEAR(Body(box)->GetMass(), 2.0f, 1e-6);
    EXPECT_NEAR(Body(box)->GetInertia(), 3.0f, 1e-5);
    // Centre 10 pixels = 1 m off: inertia 1 is below mass × 1².
    Call("physics_mass_properties", box, {Value_Real(2), Value_Real(10), Value_Real(0), Value_Real(1)});
    EXPECT_TRUE(LastErrorHas(""));
    EXPECT_NEAR(Body(box)->GetInertia(), 3.0f, 1e-5);
}

TEST_F(PhysicsForceTest, VelocityOnAStaticBodyMakesItKinematic) {
    BootObjects(1, {});
    CInstance* wall = BoxAt(0, 10.0f, 10.0f, 5.0f, 5.0f, 0.0f);
    Physics_ObjectOf(wall)->SetLinearVelocity(3.0f, 0.0f);
    EXPECT_EQ(Body(wall)->GetType(), b2_kinematicBody);
    StepFrames(1);
    EXPECT_NEAR(wall->x, 10.0f + 3.0f / 30.0f / 0.1f, 1e-3);
}

TEST_F(PhysicsForceTest, DebugDrawFlags) {
    struct Case {
        uint32_t script;
        uint32_t library;
    };
    const Case cases[] = {
        {1, b2Draw::e_shapeBit},          {2, b2Draw::e_jointBit}, {4, b2Draw::e_centerOfMassBit},
        {8, b2Draw::e_aabbBit},           {16 | 32, 0},            {64, b2Draw::e_pairBit},
        {1 | 8, b2Draw::e_shapeBit | b2Draw::e_aabbBit},
    };
    for (const Case& c : cases) EXPECT_EQ(Physics_MapDebugFlags(c.script), c.library) << c.script;
    EXPECT_EQ(Physics_ColourOf(b2Color(0.5f, 0.9f, 0.5f)), 0x80E680u);
    EXPECT_EQ(Physics_ColourOf(b2Color(1.0f, 0.0f, 0.0f)), 0x000000u);  // 256 kept to 8 bits
}

TEST_F(PhysicsForceTest, WorldDebugDrawUsesTheRendererAndClearsItsFlags) {
    BootObjects(1, {});
    BoxAt(0, 50.0f, 50.0f, 5.0f, 5.0f, 0.0f);
    GR_Draw_Set_Colour(0x123456);
    const uint32_t before = GR_DrawColour;
    Call("physics_world_draw_debug", nullptr, {Value_Real(16 | 32)});
    EXPECT_EQ(GR_DrawColour, before);

    Call("physics_world_draw_debug", nullptr, {Value_Real(1)});
    EXPECT_EQ(World()->debug_render->GetFlags(), 0u);
    // The static box was drawn in the library's static-body colour.
    GR_Draw_Set_Colour(Physics_ColourOf(b2Color(0.5f, 0.9f, 0.5f)));
    const uint32_t staticColour = GR_DrawColour;
    GR_Draw_Set_Colour(0x123456);
    Call("physics_world_draw_debug", nullptr, {Value_Real(1)});
    EXPECT_EQ(GR_DrawColour, staticColour);
}

}  // namespace
