// Camera and view built-ins, registered by the subsystem start-up before the other groups.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow CAMERA_BUILTINS[] = {
    {"camera_create", Function_NotYetBuilt, 0, 1},
    {"camera_create_view", Function_NotYetBuilt, 4, 1},
    {"camera_destroy", Function_NotYetBuilt, 1, 1},
    {"camera_apply", Function_NotYetBuilt, 1, 1},
    {"camera_get_active", Function_NotYetBuilt, 0, 1},
    {"camera_get_default", Function_NotYetBuilt, 0, 1},
    {"camera_set_default", Function_NotYetBuilt, 1, 1},
    {"camera_set_view_mat", Function_NotYetBuilt, 2, 1},
    {"camera_set_proj_mat", Function_NotYetBuilt, 2, 1},
    {"camera_set_update_script", Function_NotYetBuilt, 2, 1},
    {"camera_set_begin_script", Function_NotYetBuilt, 2, 1},
    {"camera_set_end_script", Function_NotYetBuilt, 2, 1},
    {"camera_set_view_pos", Function_NotYetBuilt, 3, 1},
    {"camera_set_view_size", Function_NotYetBuilt, 3, 1},
    {"camera_set_view_speed", Function_NotYetBuilt, 3, 1},
    {"camera_set_view_border", Function_NotYetBuilt, 3, 1},
    {"camera_set_view_angle", Function_NotYetBuilt, 2, 1},
    {"camera_set_view_target", Function_NotYetBuilt, 2, 1},
    {"camera_get_view_mat", Function_NotYetBuilt, 1, 1},
    {"camera_get_proj_mat", Function_NotYetBuilt, 1, 1},
    {"camera_get_update_script", Function_NotYetBuilt, 1, 1},
    {"camera_get_begin_script", Function_NotYetBuilt, 1, 1},
    {"camera_get_end_script", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_x", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_y", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_width", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_height", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_speed_x", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_speed_y", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_border_x", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_border_y", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_angle", Function_NotYetBuilt, 1, 1},
    {"camera_get_view_target", Function_NotYetBuilt, 1, 1},
    {"view_get_camera", Function_NotYetBuilt, 1, 1},
    {"view_get_visible", Function_NotYetBuilt, 1, 1},
    {"view_get_xport", Function_NotYetBuilt, 1, 1},
    {"view_get_yport", Function_NotYetBuilt, 1, 1},
    {"view_get_wport", Function_NotYetBuilt, 1, 1},
    {"view_get_hport", Function_NotYetBuilt, 1, 1},
    {"view_get_surface_id", Function_NotYetBuilt, 1, 1},
    {"view_set_camera", Function_NotYetBuilt, 2, 1},
    {"view_set_visible", Function_NotYetBuilt, 2, 1},
    {"view_set_xport", Function_NotYetBuilt, 2, 1},
    {"view_set_yport", Function_NotYetBuilt, 2, 1},
    {"view_set_wport", Function_NotYetBuilt, 2, 1},
    {"view_set_hport", Function_NotYetBuilt, 2, 1},
    {"view_set_surface_id", Function_NotYetBuilt, 2, 1},
};

}  // namespace

void InitCameraFunctions() { Registry_Add(CAMERA_BUILTINS); }
