// The phy_ built-in variables of an instance: its body's state in room units.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;

namespace builtin {

bool Get_phy_rotation(CInstance*, int32_t, DynValue*);
bool Set_phy_rotation(CInstance*, int32_t, DynValue*);
bool Get_phy_position_x(CInstance*, int32_t, DynValue*);
bool Set_phy_position_x(CInstance*, int32_t, DynValue*);
bool Get_phy_position_y(CInstance*, int32_t, DynValue*);
bool Set_phy_position_y(CInstance*, int32_t, DynValue*);
bool Get_phy_angular_velocity(CInstance*, int32_t, DynValue*);
bool Set_phy_angular_velocity(CInstance*, int32_t, DynValue*);
bool Get_phy_linear_velocity_x(CInstance*, int32_t, DynValue*);
bool Set_phy_linear_velocity_x(CInstance*, int32_t, DynValue*);
bool Get_phy_linear_velocity_y(CInstance*, int32_t, DynValue*);
bool Set_phy_linear_velocity_y(CInstance*, int32_t, DynValue*);
bool Get_phy_speed_x(CInstance*, int32_t, DynValue*);
bool Set_phy_speed_x(CInstance*, int32_t, DynValue*);
bool Get_phy_speed_y(CInstance*, int32_t, DynValue*);
bool Set_phy_speed_y(CInstance*, int32_t, DynValue*);
bool Get_phy_angular_damping(CInstance*, int32_t, DynValue*);
bool Set_phy_angular_damping(CInstance*, int32_t, DynValue*);
bool Get_phy_linear_damping(CInstance*, int32_t, DynValue*);
bool Set_phy_linear_damping(CInstance*, int32_t, DynValue*);
bool Get_phy_bullet(CInstance*, int32_t, DynValue*);
bool Set_phy_bullet(CInstance*, int32_t, DynValue*);
bool Get_phy_fixed_rotation(CInstance*, int32_t, DynValue*);
bool Set_phy_fixed_rotation(CInstance*, int32_t, DynValue*);
bool Get_phy_active(CInstance*, int32_t, DynValue*);
bool Set_phy_active(CInstance*, int32_t, DynValue*);
bool Get_phy_mass(CInstance*, int32_t, DynValue*);
bool Get_phy_inertia(CInstance*, int32_t, DynValue*);
bool Get_phy_com_x(CInstance*, int32_t, DynValue*);
bool Get_phy_com_y(CInstance*, int32_t, DynValue*);
bool Get_phy_speed(CInstance*, int32_t, DynValue*);
bool Get_phy_dynamic(CInstance*, int32_t, DynValue*);
bool Get_phy_kinematic(CInstance*, int32_t, DynValue*);
bool Get_phy_sleeping(CInstance*, int32_t, DynValue*);
bool Get_phy_position_xprevious(CInstance*, int32_t, DynValue*);
bool Get_phy_position_yprevious(CInstance*, int32_t, DynValue*);
bool Get_phy_collision_points(CInstance*, int32_t, DynValue*);
bool Get_phy_collision_x(CInstance*, int32_t, DynValue*);
bool Get_phy_collision_y(CInstance*, int32_t, DynValue*);
bool Get_phy_col_normal_x(CInstance*, int32_t, DynValue*);
bool Get_phy_col_normal_y(CInstance*, int32_t, DynValue*);

}  // namespace builtin
