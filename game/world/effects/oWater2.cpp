// Deep water's blue over the whole view, the underwater tint below a water
// surface, and the slow parallax cave behind the water of two rooms.

void qvl_Object_oWater2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater2_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    MARK(c); const rt::Val body = bi::make_colour_rgb(c, 10, 10, 80);
    MARK(c); bi::draw_set_colour(c, body);
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_rectangle(c, vx, vy, vx + 320, vy + 250, false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oLiquidFilter_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLiquidFilter_Draw_0"};
    if (c[gv::watertype] != 0) return;
    MARK(c); const rt::Val water = bi::instance_exists(c, obj::oWater);
    if (!rt::set(water)) return;
    const rt::Val top = c[gv::waterlevel] + c.of(obj::oWater)[iv::yoffset];
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val bottom = c[bv::view_yview][0] + 250;
    MARK(c); bi::draw_set_blend_mode(c, 3);
    MARK(c); const rt::Val takeAway = bi::make_colour_rgb(c, 200, 200, 0);
    MARK(c); bi::draw_set_colour(c, takeAway);
    MARK(c); bi::draw_rectangle(c, vx, top, vx + 320, bottom, false);
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); const rt::Val add = bi::make_colour_rgb(c, 10, 10, 45);
    MARK(c); bi::draw_set_colour(c, add);
    MARK(c); bi::draw_rectangle(c, vx, top, vx + 320, bottom, false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oWaterBackground_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterBackground_Create_0"};
    MARK(c); c[iv::BG] = bg::bgA5Cave;
    MARK(c); c[iv::xratio] = 0.1;
    MARK(c); c[iv::xoff] = 0;
    MARK(c); c[iv::yratio] = 0.1;
    MARK(c); c[iv::yoff] = -112;
    MARK(c); c[iv::amt_x] = 4;
    MARK(c); c[iv::amt_y] = 3;
}

void qvl_Object_oWaterBackground_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterBackground_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    if (vy + c[bv::view_hview][0] < c[gv::waterlevel]) return;
    MARK(c); const rt::Val w = bi::background_get_width(c, c[iv::BG]);
    MARK(c); const rt::Val h = bi::background_get_height(c, c[iv::BG]);
    MARK(c); const rt::Val shiftX = bi::floor(c, vx * c[iv::xratio] + c[iv::xoff]);
    MARK(c); const rt::Val shiftY = bi::floor(c, vy * c[iv::yratio] + c[iv::yoff]);
    MARK(c); c[iv::yi] = 0;
    REPEAT(c[iv::amt_y]) {
        MARK(c); c[iv::xi] = 0;
        REPEAT(c[iv::amt_x] + 1) {
            MARK(c); bi::draw_background(c, c[iv::BG], c[bv::x] + w * c[iv::xi] + shiftX, c[bv::y] + h * c[iv::yi] + shiftY);
            MARK(c); c[iv::xi] += 1;
        }
        MARK(c); c[iv::yi] += 1;
    }
}
