// The light engine of a dark room: every step it redraws a light map, a
// 512 x 256 surface in view coordinates cleared to white, into which every
// light source and every light-emitting kind subtracts its light; its Draw
// lays the map over view 0 in subtract blending, tinted by its darkness.

#include <cmath>

#include "world/effects/LightPass.h"
#include "world/effects/SurfaceOwners.h"

void qvl_Object_oLightEngine_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Create_0"};
    MARK(c); bi::event_user(c, 0);
    MARK(c); c[iv::fadeout] = 0;
}

void qvl_Object_oLightEngine_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Destroy_0"};
    MARK(c); bi::surface_free(c, c[iv::surf]);
    effects::SurfaceOwners_Drop(c, iv::surf);
}

void qvl_Object_oLightEngine_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Step_0"};
    // A map lost since the last frame has no target to draw into; the End
    // Step makes it again and redraws it.
    MARK(c); const rt::Val live = bi::surface_exists(c, c[iv::surf]);
    if (rt::set(live)) {
        MARK(c); bi::event_user(c, 1);
    }
    if (!rt::set(c[iv::fadeout])) return;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= 0.01;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oLightEngine_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Step_2"};
    MARK(c); const rt::Val live = bi::surface_exists(c, c[iv::surf]);
    if (rt::set(live)) return;
    MARK(c); bi::event_user(c, 0);
    MARK(c); bi::event_user(c, 1);
}

void qvl_Object_oLightEngine_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Other_10"};
    MARK(c); c[iv::surf] = bi::surface_create(c, 512, 256);
    effects::SurfaceOwners_Hold(c, iv::surf, c[iv::surf]);
    MARK(c); bi::surface_set_target(c, c[iv::surf]);
    MARK(c); bi::draw_clear(c, 0xFFFFFF);
    MARK(c); bi::surface_reset_target(c);
}

void qvl_Object_oLightEngine_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Other_11"};
    MARK(c); bi::surface_set_target(c, c[iv::surf]);
    MARK(c); bi::draw_clear(c, 0xFFFFFF);
    MARK(c); bi::draw_set_blend_mode(c, 3);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); const rt::Val nearBlack = bi::make_color_hsv(c, 0, 0, 1);
    MARK(c); bi::draw_set_colour(c, nearBlack);
    MARK(c); bi::draw_rectangle(c, 0, 0, 330, 250, false);
    MARK(c); const rt::Val vx = c[bv::view_xview][0];
    MARK(c); const rt::Val vy = c[bv::view_yview][0];
    WITH(c, obj::oLight) {
        MARK(c); c[bv::image_blend] = bi::make_color_hsv(c, 0, 0, c[bv::image_alpha] * 255);
        effects::LightQuad(c, c[bv::sprite_index], c[bv::image_index], c[bv::x] - vx, c[bv::y] - vy,
                           c[bv::image_xscale], c[bv::image_yscale], c[bv::image_blend], 1);
    }
    effects::LightPass_Emitters(c, vx, vy);
    MARK(c); bi::draw_set_blend_mode(c, 0);
    MARK(c); bi::surface_reset_target(c);
}

void qvl_Object_oLightEngine_Other_12(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Other_12"};
    MARK(c); c[iv::fadeout] = 1;
}

void qvl_Object_oLightEngine_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLightEngine_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 3);
    MARK(c); const rt::Val live = bi::surface_exists(c, c[iv::surf]);
    if (rt::set(live)) {
        MARK(c); const rt::Val tint = bi::make_color_hsv(c, 0, 0, c[bv::image_alpha] * 255);
        MARK(c); bi::draw_surface_ext(c, c[iv::surf], c[bv::view_xview][0], c[bv::view_yview][0], 1, 1, 0, tint, 1);
    } else {
        MARK(c); bi::event_user(c, 0);
        MARK(c); bi::event_user(c, 1);
    }
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
