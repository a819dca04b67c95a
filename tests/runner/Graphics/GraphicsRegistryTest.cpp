// The "Graphic.." group: every name in its place with its argument count
// and flag, the colour/color aliases sharing one routine, and the families
// built so far no longer on the not-yet-built routine.
#include <gtest/gtest.h>

#include <cstring>

#include "Code/Code_Function.h"
#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

struct Row {
    const char* name;
    int argumentCount;
    int flag;
    bool sameAsBefore;  // an alias of the row before it
};

constexpr Row GRAPHIC_ROWS[] = {
    {"display_get_width", 0, 0, false},
    {"display_get_height", 0, 0, false},
    {"display_get_colordepth", 0, 0, false},
    {"display_get_frequency", 0, 0, false},
    {"display_get_orientation", 0, 0, false},
    {"display_set_size", 2, 1, false},
    {"display_set_colordepth", 1, 1, false},
    {"display_set_frequency", 1, 1, false},
    {"display_set_all", 4, 1, false},
    {"display_test_all", 4, 1, false},
    {"display_reset", 1, 1, false},
    {"display_mouse_get_x", 0, 0, false},
    {"display_mouse_get_y", 0, 0, false},
    {"display_mouse_set", 2, 0, false},
    {"draw_enable_drawevent", 1, 0, false},
    {"display_get_windows_vertex_buffer_method", 0, 0, false},
    {"display_get_windows_alternate_sync", 0, 0, false},
    {"display_set_windows_vertex_buffer_method", 1, 0, false},
    {"display_set_windows_alternate_sync", 1, 0, false},
    {"display_set_ui_visibility", 1, 0, false},
    {"window_set_visible", 1, 0, false},
    {"window_get_visible", 0, 0, false},
    {"window_set_fullscreen", 1, 0, false},
    {"window_get_fullscreen", 0, 0, false},
    {"window_set_showborder", 1, 0, false},
    {"window_get_showborder", 0, 0, false},
    {"window_set_showicons", 1, 0, false},
    {"window_get_showicons", 0, 0, false},
    {"window_set_stayontop", 1, 0, false},
    {"window_get_stayontop", 0, 0, false},
    {"window_set_sizeable", 1, 0, false},
    {"window_get_sizeable", 0, 0, false},
    {"window_set_caption", 1, 0, false},
    {"window_get_caption", 0, 0, false},
    {"window_set_cursor", 1, 0, false},
    {"window_get_cursor", 0, 0, false},
    {"window_set_color", 1, 0, false},
    {"window_set_colour", 1, 0, true},
    {"window_get_color", 0, 0, false},
    {"window_get_colour", 0, 0, true},
    {"window_set_min_width", 1, 0, false},
    {"window_set_max_width", 1, 0, false},
    {"window_set_min_height", 1, 0, false},
    {"window_set_max_height", 1, 0, false},
    {"window_set_position", 2, 0, false},
    {"window_set_size", 2, 0, false},
    {"window_set_rectangle", 4, 0, false},
    {"window_center", 0, 0, false},
    {"window_default", 0, 0, false},
    {"window_get_x", 0, 0, false},
    {"window_get_y", 0, 0, false},
    {"window_get_width", 0, 0, false},
    {"window_get_height", 0, 0, false},
    {"window_get_visible_rects", 4, 0, false},
    {"window_mouse_get_x", 0, 0, false},
    {"window_mouse_get_y", 0, 0, false},
    {"window_mouse_set", 2, 0, false},
    {"window_view_mouse_get_x", 1, 0, false},
    {"window_view_mouse_get_y", 1, 0, false},
    {"window_view_mouse_set", 3, 0, false},
    {"window_views_mouse_get_x", 0, 0, false},
    {"window_views_mouse_get_y", 0, 0, false},
    {"window_views_mouse_set", 2, 0, false},
    {"screen_save", 1, 0, false},
    {"screen_save_part", 5, 0, false},
    {"draw_getpixel", 2, 0, false},
    {"draw_getpixel_ext", 2, 0, false},
    {"draw_set_color", 1, 0, false},
    {"draw_set_colour", 1, 0, true},
    {"draw_set_alpha", 1, 0, false},
    {"draw_get_color", 0, 0, false},
    {"draw_get_colour", 0, 0, true},
    {"draw_get_alpha", 0, 0, false},
    {"make_color", 3, 0, false},
    {"make_colour", 3, 0, true},
    {"make_color_rgb", 3, 0, true},
    {"make_colour_rgb", 3, 0, true},
    {"make_color_hsv", 3, 0, false},
    {"make_colour_hsv", 3, 0, true},
    {"color_get_red", 1, 0, false},
    {"colour_get_red", 1, 0, true},
    {"color_get_green", 1, 0, false},
    {"colour_get_green", 1, 0, true},
    {"color_get_blue", 1, 0, false},
    {"colour_get_blue", 1, 0, true},
    {"color_get_hue", 1, 0, false},
    {"colour_get_hue", 1, 0, true},
    {"color_get_saturation", 1, 0, false},
    {"colour_get_saturation", 1, 0, true},
    {"color_get_value", 1, 0, false},
    {"colour_get_value", 1, 0, true},
    {"merge_color", 3, 0, false},
    {"merge_colour", 3, 0, true},
    {"draw_set_blend_mode", 1, 1, false},
    {"draw_set_blend_mode_ext", 2, 1, false},
    {"draw_set_color_write_enable", 4, 1, false},
    {"draw_set_colour_write_enable", 4, 1, true},
    {"draw_set_alpha_test", 1, 0, false},
    {"draw_set_alpha_test_ref_value", 1, 0, false},
    {"draw_get_alpha_test", 0, 0, false},
    {"draw_get_alpha_test_ref_value", 0, 0, false},
    {"draw_clear", 1, 0, false},
    {"draw_clear_alpha", 2, 0, false},
    {"draw_point", 2, 0, false},
    {"draw_line", 4, 0, false},
    {"draw_line_width", 5, 0, false},
    {"draw_rectangle", 5, 0, false},
    {"draw_roundrect", 5, 0, false},
    {"draw_roundrect_ext", 5, 0, false},
    {"draw_triangle", 7, 0, false},
    {"draw_circle", 4, 0, false},
    {"draw_ellipse", 5, 0, false},
    {"draw_arrow", 5, 0, false},
    {"draw_button", 5, 0, false},
    {"draw_healthbar", 11, 0, false},
    {"draw_path", 4, 0, false},
    {"draw_point_color", 3, 1, false},
    {"draw_point_colour", 3, 1, true},
    {"draw_line_color", 6, 1, false},
    {"draw_line_colour", 6, 1, true},
    {"draw_line_width_color", 7, 1, false},
    {"draw_line_width_colour", 7, 1, true},
    {"draw_rectangle_color", 9, 1, false},
    {"draw_rectangle_colour", 9, 1, true},
    {"draw_roundrect_color", 7, 1, false},
    {"draw_roundrect_colour", 7, 1, true},
    {"draw_roundrect_color_ext", 7, 1, false},
    {"draw_roundrect_colour_ext", 7, 1, true},
    {"draw_triangle_color", 10, 1, false},
    {"draw_triangle_colour", 10, 1, true},
    {"draw_circle_color", 6, 1, false},
    {"draw_circle_colour", 6, 1, true},
    {"draw_ellipse_color", 7, 1, false},
    {"draw_ellipse_colour", 7, 1, true},
    {"draw_set_circle_precision", 1, 1, false},
    {"draw_primitive_begin", 1, 1, false},
    {"draw_primitive_begin_texture", 2, 1, false},
    {"draw_primitive_end", 0, 1, false},
    {"draw_vertex", 2, 1, false},
    {"draw_vertex_color", 4, 1, false},
    {"draw_vertex_colour", 4, 1, true},
    {"draw_vertex_texture", 4, 1, false},
    {"draw_vertex_texture_color", 6, 1, false},
    {"draw_vertex_texture_colour", 6, 1, true},
    {"sprite_get_uvs", 2, 1, false},
    {"background_get_uvs", 2, 1, false},
    {"font_get_uvs", 2, 1, false},
    {"sprite_get_texture", 2, 1, false},
    {"background_get_texture", 1, 1, false},
    {"font_get_texture", 1, 1, false},
    {"texture_exists", 1, 1, false},
    {"texture_set_interpolation", 1, 1, false},
    {"texture_set_interpolation_ext", 2, 1, false},
    {"texture_set_blending", 1, 1, false},
    {"texture_set_repeat", 1, 1, false},
    {"texture_set_repeat_ext", 2, 1, false},
    {"texture_get_width", 1, 1, false},
    {"texture_get_height", 1, 1, false},
    {"texture_preload", 1, 1, false},
    {"texture_set_priority", 2, 1, false},
    {"texture_global_scale", 1, 1, false},
    {"texture_get_uvs", 1, 1, false},
    {"draw_set_font", 1, 0, false},
    {"draw_set_halign", 1, 0, false},
    {"draw_set_valign", 1, 0, false},
    {"string_width", 1, 0, false},
    {"string_height", 1, 0, false},
    {"string_width_ext", 3, 0, false},
    {"string_height_ext", 3, 0, false},
    {"draw_text", 3, 0, false},
    {"draw_text_ext", 5, 0, false},
    {"draw_text_transformed", 6, 1, false},
    {"draw_text_ext_transformed", 8, 1, false},
    {"draw_text_color", 8, 1, false},
    {"draw_text_colour", 8, 1, true},
    {"draw_text_transformed_color", 11, 1, false},
    {"draw_text_transformed_colour", 11, 1, true},
    {"draw_text_ext_color", 10, 1, false},
    {"draw_text_ext_colour", 10, 1, true},
    {"draw_text_ext_transformed_color", 13, 1, false},
    {"draw_text_ext_transformed_colour", 13, 1, true},
    {"draw_self", 0, 0, false},
    {"draw_sprite", 4, 0, false},
    {"draw_sprite_ext", 9, 1, false},
    {"draw_sprite_pos", 11, 0, false},
    {"draw_sprite_stretched", 6, 0, false},
    {"draw_sprite_stretched_ext", 8, 1, false},
    {"draw_sprite_part", 8, 0, false},
    {"draw_sprite_part_ext", 12, 1, false},
    {"draw_sprite_general", 16, 1, false},
    {"draw_sprite_tiled", 4, 0, false},
    {"draw_sprite_tiled_ext", 8, 1, false},
    {"draw_background", 3, 0, false},
    {"draw_background_ext", 8, 1, false},
    {"draw_background_stretched", 5, 0, false},
    {"draw_background_stretched_ext", 7, 1, false},
    {"draw_background_part", 7, 0, false},
    {"draw_background_part_ext", 11, 1, false},
    {"draw_background_general", 15, 1, false},
    {"draw_background_tiled", 3, 0, false},
    {"draw_background_tiled_ext", 7, 1, false},
    {"shader_enable_corner_id", 1, 1, false},
    {"tile_get_x", 1, 0, false},
    {"tile_get_y", 1, 0, false},
    {"tile_get_left", 1, 0, false},
    {"tile_get_top", 1, 0, false},
    {"tile_get_width", 1, 0, false},
    {"tile_get_height", 1, 0, false},
    {"tile_get_depth", 1, 0, false},
    {"tile_get_visible", 1, 0, false},
    {"tile_get_xscale", 1, 0, false},
    {"tile_get_yscale", 1, 0, false},
    {"tile_get_blend", 1, 0, false},
    {"tile_get_alpha", 1, 0, false},
    {"tile_get_background", 1, 0, false},
    {"tile_set_visible", 2, 0, false},
    {"tile_set_background", 2, 0, false},
    {"tile_set_region", 5, 0, false},
    {"tile_set_position", 3, 0, false},
    {"tile_set_depth", 2, 0, false},
    {"tile_set_scale", 3, 0, false},
    {"tile_set_blend", 2, 1, false},
    {"tile_set_alpha", 2, 0, false},
    {"tile_get_count", 0, 0, false},
    {"tile_get_id", 1, 0, false},
    {"tile_get_ids", 0, 0, false},
    {"tile_get_ids_at_depth", 1, 0, false},
    {"tile_add", 8, 0, false},
    {"tile_exists", 1, 0, false},
    {"tile_delete", 1, 0, false},
    {"tile_layer_hide", 1, 0, false},
    {"tile_layer_show", 1, 0, false},
    {"tile_layer_delete", 1, 0, false},
    {"tile_layer_shift", 3, 0, false},
    {"tile_layer_find", 3, 0, false},
    {"tile_layer_delete_at", 3, 0, false},
    {"tile_layer_depth", 2, 0, false},
    {"surface_create", 2, 1, false},
    {"surface_create_ext", 3, 1, false},
    {"surface_create_special", 3, 1, false},
    {"surface_resize", 3, 1, false},
    {"surface_free", 1, 1, false},
    {"surface_exists", 1, 1, false},
    {"surface_get_width", 1, 1, false},
    {"surface_get_height", 1, 1, false},
    {"surface_get_texture", 1, 1, false},
    {"surface_set_target", 1, 1, false},
    {"surface_set_target_ext", 2, 1, false},
    {"surface_reset_target", 0, 1, false},
    {"draw_surface", 3, 1, false},
    {"draw_surface_ext", 8, 1, false},
    {"draw_surface_stretched", 5, 1, false},
    {"draw_surface_stretched_ext", 7, 1, false},
    {"draw_surface_part", 7, 1, false},
    {"draw_surface_part_ext", 11, 1, false},
    {"draw_surface_general", 15, 1, false},
    {"draw_surface_tiled", 3, 1, false},
    {"draw_surface_tiled_ext", 7, 1, false},
    {"surface_save", 2, 1, false},
    {"surface_save_part", 6, 1, false},
    {"surface_getpixel", 3, 1, false},
    {"surface_getpixel_ext", 3, 1, false},
    {"surface_copy", 4, 1, false},
    {"surface_copy_part", 8, 1, false},
    {"skeleton_animation_set", 1, 1, false},
    {"skeleton_animation_get", 0, 1, false},
    {"skeleton_animation_mix", 3, 1, false},
    {"skeleton_animation_set_ext", 2, 1, false},
    {"skeleton_animation_get_ext", 1, 1, false},
    {"skeleton_animation_get_duration", 1, 1, false},
    {"skeleton_animation_clear", 1, 1, false},
    {"skeleton_skin_set", 2, 1, false},
    {"skeleton_skin_get", 2, 1, false},
    {"skeleton_attachment_set", 2, 1, false},
    {"skeleton_attachment_get", 2, 1, false},
    {"skeleton_attachment_create", 1, 1, false},
    {"skeleton_collision_draw_set", 1, 1, false},
    {"skeleton_bone_data_get", 2, 1, false},
    {"skeleton_bone_data_set", 2, 1, false},
    {"skeleton_bone_state_get", 2, 1, false},
    {"skeleton_bone_state_set", 2, 1, false},
    {"draw_skeleton", 11, 1, false},
    {"draw_skeleton_time", 11, 1, false},
    {"draw_skeleton_collision", 9, 1, false},
    {"skeleton_animation_list", 2, 1, false},
    {"skeleton_skin_list", 2, 1, false},
    {"skeleton_slot_data", 2, 1, false},
    {"draw_enable_swf_aa", 1, 1, false},
    {"draw_set_swf_aa_level", 1, 1, false},
    {"draw_get_swf_aa_level", 0, 1, false},
};

class GraphicsRegistry : public testing::Test {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitGraphicFunctions();
    }
    void TearDown() override { Code_Function_Free(); }
};

TEST_F(GraphicsRegistry, EveryNameInOrderWithItsCountAndFlag) {
    constexpr int count = int(std::size(GRAPHIC_ROWS));
    static_assert(count == 290);
    ASSERT_EQ(Code_Function_Count(), count);
    BuiltinFunction previous = nullptr;
    for (int i = 0; i < count; ++i) {
        const Row& row = GRAPHIC_ROWS[i];
        const char* name = nullptr;
        BuiltinFunction function = nullptr;
        int argumentCount = -2;
        bool flag = false;
        Code_Function_GetInfo(i, &name, &function, &argumentCount, &flag);
        ASSERT_NE(name, nullptr) << i;
        EXPECT_STREQ(name, row.name) << i;
        EXPECT_EQ(argumentCount, row.argumentCount) << row.name;
        EXPECT_EQ(flag, row.flag == 1) << row.name;
        EXPECT_NE(function, nullptr) << row.name;
        if (row.sameAsBefore) {
            EXPECT_EQ(function, previous) << row.name;
        }
        previous = function;
    }
}

TEST_F(GraphicsRegistry, ColourPrimitiveAndTileFamiliesHaveTheirRoutines) {
    const char* prefixes[] = {"draw_set_col", "draw_get_col", "make_col", "colour_get_", "color_get_", "merge_col",
                              "draw_rectangle", "draw_circle", "draw_primitive", "draw_vertex", "tile_"};
    int checked = 0;
    for (const Row& row : GRAPHIC_ROWS)
        for (const char* prefix : prefixes)
            if (std::strncmp(row.name, prefix, std::strlen(prefix)) == 0) {
                int32_t id = -1;
                ASSERT_TRUE(Code_Function_Find(row.name, &id)) << row.name;
                BuiltinFunction function = nullptr;
                const char* name = nullptr;
                int argumentCount = 0;
                bool flag = false;
                Code_Function_GetInfo(id, &name, &function, &argumentCount, &flag);
                EXPECT_NE(function, &Function_NotYetBuilt) << row.name;
                ++checked;
            }
    EXPECT_EQ(checked, 76);
}

}  // namespace
