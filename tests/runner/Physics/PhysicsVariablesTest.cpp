#include "Physics/Physics_Variables.h"
#include "PhysicsGame.h"

namespace {

using PhysicsVariablesTest = PhysicsGame;

double Read(bool (*get)(CInstance*, int32_t, DynValue*), CInstance* self, int32_t i = 0) {
    DynValue out = Value_Real(-12345);
    EXPECT_TRUE(get(self, i, &out));
    return out.real;
}

TEST_F(PhysicsVariablesTest, SettersWorkInRoomUnits) {
    BootObjects(1, {});
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(0)});
    CInstance* wall = BoxAt(0, 50.0f, 60.0f, 5.0f, 5.0f, 0.0f);
    EXPECT_NEAR(Read(builtin::Get_phy_position_x, wall), 50.0, 1e-4);
    EXPECT_NEAR(Read(builtin::Get_phy_position_y, wall), 60.0, 1e-4);

    DynValue v = Value_Real(2);  // pixels per step
    EXPECT_TRUE(builtin::Set_phy_speed_x(wall, 0, &v));
    EXPECT_EQ(Read(builtin::Get_phy_kinematic, wall), 1.0);
    EXPECT_NEAR(Read(builtin::Get_phy_linear_velocity_x, wall), 60.0, 1e-3);  // pixels per second at 30 fps
    StepFrames(1);
    EXPECT_NEAR(wall->x, 52.0f, 1e-3);
    EXPECT_NEAR(Read(builtin::Get_phy_position_xprevious, wall), 50.0, 1e-3);
    EXPECT_NEAR(Read(builtin::Get_phy_speed, wall), 2.0, 1e-4);

    v = Value_Real(90);
    EXPECT_TRUE(builtin::Set_phy_rotation(wall, 0, &v));
    EXPECT_NEAR(Read(builtin::Get_phy_rotation, wall), 90.0, 1e-4);
    v = Value_Real(100);
    EXPECT_TRUE(builtin::Set_phy_position_y(wall, 0, &v));
    EXPECT_NEAR(Read(builtin::Get_phy_position_y, wall), 100.0, 1e-4);
    EXPECT_NEAR(Read(builtin::Get_phy_position_x, wall), 52.0, 1e-3);
}

TEST_F(PhysicsVariablesTest, NoBodyOrNoContactGivesNoValue) {
    BootObjects(1, {});
    CInstance* plain = Add(0);
    CInstance* box = BoxAt(0, 50.0f, 60.0f, 5.0f, 5.0f, 1.0f);
    DynValue out = Value_Real(0);
    DynValue v = Value_Real(3);
    EXPECT_FALSE(builtin::Get_phy_mass(plain, 0, &out));
    EXPECT_FALSE(builtin::Set_phy_linear_velocity_x(plain, 0, &v));
    EXPECT_EQ(Read(builtin::Get_phy_collision_points, box), 0.0);
    EXPECT_FALSE(builtin::Get_phy_collision_x(box, 0, &out));
    EXPECT_FALSE(builtin::Get_phy_col_normal_y(box, 0, &out));
    EXPECT_EQ(Read(builtin::Get_phy_dynamic, box), 1.0);
    Physics_DestroyRoomWorld(m_room);
    EXPECT_FALSE(builtin::Get_phy_collision_points(plain, 0, &out));
}

}  // namespace
