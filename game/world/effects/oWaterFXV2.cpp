// The underwater refraction filter: a copy of the last finished frame laid
// faintly over the view below the surface, cut into strips shifted sideways
// by a travelling sine wave. The strips grow when the frame rate drops.

#include <cstdint>

#include "world/effects/SurfaceOwners.h"

void qvl_Object_oWaterFXV2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterFXV2_Create_0"};
    MARK(c); c[iv::FREQ] = 8;
    MARK(c); c[iv::AMP] = 2;
    MARK(c); c[iv::SPEED] = 0.05;
    MARK(c); c[iv::THETA] = 0;
    MARK(c); c[iv::y_bottom] = c[bv::y] - c[bv::view_yview][0];
    if (c[iv::y_bottom] < 0) {
        MARK(c); c[iv::y_bottom] = 0;
    }
    if (c[iv::y_bottom] > c[bv::view_hview][0]) {
        MARK(c); c[iv::y_bottom] = c[bv::view_hview][0];
    }
    MARK(c); c[iv::mysurf] = bi::surface_create(c, 320, 240);
    effects::SurfaceOwners_Hold(c, iv::mysurf, c[iv::mysurf]);
}

void qvl_Object_oWaterFXV2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterFXV2_Step_0"};
    MARK(c); const rt::Val water = bi::instance_exists(c, obj::oWater);
    if (rt::set(water)) {
        MARK(c); c[bv::y] = c[gv::waterlevel] + c.of(obj::oWater)[iv::yoffset];
    }
    MARK(c); c[iv::y_top] = bi::clamp(c, c[bv::y] - c[bv::view_yview][0], 0, c[bv::view_hview][0]);
    MARK(c); c[iv::y_bottom] = c[bv::view_hview][0];
    MARK(c); c[iv::THETA] += c[iv::SPEED];
    if (c[bv::view_yview][0] + c[bv::view_hview][0] < c[bv::y]) return;
    MARK(c); const rt::Val live = bi::surface_exists(c, c[iv::mysurf]);
    if (!rt::set(live)) {
        MARK(c); c[iv::mysurf] = bi::surface_create(c, 320, 240);
        effects::SurfaceOwners_Hold(c, iv::mysurf, c[iv::mysurf]);
    }
    MARK(c); const rt::Val frame = bi::surface_exists(c, c[bv::application_surface]);
    if (rt::set(frame)) {
        MARK(c); bi::surface_copy(c, c[iv::mysurf], 0, 0, c[bv::application_surface]);
    }
}

void qvl_Object_oWaterFXV2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterFXV2_Draw_0"};
    MARK(c); const rt::Val live = bi::surface_exists(c, c[iv::mysurf]);
    if (!rt::set(live)) return;
    // The whole number with its lowest bit flipped.
    const rt::Val flipped(double((int64_t(60) - (c[bv::fps] - 1).i64()) ^ 1));
    MARK(c); const rt::Val n = bi::floor(c, flipped);
    MARK(c); const rt::Val eased = bi::lerp(c, c[gv::wave_height], n, 0.1);
    MARK(c); const rt::Val rounded = bi::round(c, eased);
    MARK(c); c[gv::wave_height] = bi::max(c, rounded - 1, 1);
    MARK(c); const rt::Val h = bi::min(c, c[iv::y_bottom] - c[iv::y_top], c[gv::wave_height]);
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    if (vy + c[bv::view_hview][0] < c[bv::y]) return;
    rt::Val s = 0;
    for (rt::Val r = 0; r < 240; r += c[gv::wave_height]) {
        MARK(c); const rt::Val k = bi::sin(c, c[iv::THETA] + c[iv::FREQ] * r / c[iv::y_bottom]);
        s = c[iv::AMP] * k;
        if (r < c[iv::y_top]) continue;
        MARK(c); bi::draw_surface_part_ext(c, c[iv::mysurf], 0, r, c[bv::view_wview][0], c[gv::wave_height], vx + s,
                                           vy + r, 1, 1, -1, 0.2);
        if (r - c[iv::y_top] < c[gv::wave_height]) {
            MARK(c); bi::draw_surface_part_ext(c, c[iv::mysurf], 0, c[iv::y_top], c[bv::view_wview][0],
                                               r - c[iv::y_top], vx + s, vy + c[iv::y_top], 1, 1, -1, 0.2);
        }
    }
    if (h < c[gv::wave_height]) {
        MARK(c); bi::draw_surface_part_ext(c, c[iv::mysurf], 0, c[iv::y_top], c[bv::view_wview][0], h, vx + s, c[bv::y],
                                           1, 1, -1, 0.2);
    }
}
