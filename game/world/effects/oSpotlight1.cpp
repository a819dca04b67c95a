// Lights without the light engine: area 4's flickering ceiling spotlights
// (once the power is on), the darkness overlay with a window round the player,
// and a drifting fog layer.

void qvl_Object_oSpotlight1_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpotlight1_Create_0"};
    MARK(c); c[bv::image_alpha] = 0.3;
    MARK(c); const rt::Val wait = bi::random(c, 1200);
    MARK(c); c[bv::alarm][0] = wait + 180;
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[iv::failing] = 0;
    MARK(c); c[iv::failtime] = 0;
}

void qvl_Object_oSpotlight1_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpotlight1_Alarm_0"};
    if (c[iv::failing] != 0) return;
    MARK(c); c[iv::failing] = 1;
    MARK(c); c[iv::failtime] = 20;
    MARK(c); const rt::Val wait = bi::random(c, 1200);
    MARK(c); c[bv::alarm][0] = wait + 180;
}

void qvl_Object_oSpotlight1_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpotlight1_Alarm_1"};
    MARK(c); c[bv::alarm][1] = 2;
    if (!rt::set(c[iv::failing])) return;
    if (c[iv::failtime] > 0) {
        MARK(c); c[bv::image_alpha] = bi::random(c, 0.3);
        MARK(c); c[iv::failtime] -= 1;
    } else {
        MARK(c); c[iv::failing] = 0;
        MARK(c); c[bv::image_alpha] = 0.3;
    }
}

void qvl_Object_oSpotlight1_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpotlight1_Draw_0"};
    if (c[gv::event][200] <= 0) return;
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, spr::sSpotlight1, c[bv::image_index], c[bv::x], c[bv::y], 1, 1, 0, -1,
                                 c[bv::image_alpha]);
    MARK(c); bi::draw_sprite_ext(c, spr::sSpotlight1, c[bv::image_index], c[bv::x], c[bv::y], -1, 1, 0, -1,
                                 c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

namespace {

// Without a player the overlay keeps its place.
void FollowPlayer(rt::Ctx& c) {
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    MARK(c); c[bv::x] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[bv::y] = c.of(obj::oCharacter)[bv::y] - 12;
}

// The window of radius r round the player: the quarter ramp drawn four times
// in subtract blending, and the rest of the view black.
void DarkWindow(rt::Ctx& c, double s, double r) {
    const rt::Val x = c[bv::x];
    const rt::Val y = c[bv::y];
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_blend_mode(c, 3);
    const double scales[4][2] = {{s, s}, {-s, s}, {s, -s}, {-s, -s}};
    for (const auto& k : scales) {
        MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, x, y, k[0], k[1], 0, -1, 1);
    }
    MARK(c); bi::draw_set_blend_mode(c, 0);
    MARK(c); bi::draw_set_colour(c, 0);
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    MARK(c); bi::draw_rectangle(c, vx, vy, x - r, vy + 240, false);
    MARK(c); bi::draw_rectangle(c, x - r, vy, x + r, y - r, false);
    MARK(c); bi::draw_rectangle(c, x - r, y + r, x + r, vy + 240, false);
    MARK(c); bi::draw_rectangle(c, x + r, vy, vx + 320, vy + 240, false);
}

}  // namespace

void qvl_Object_oFlashLight_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashLight_Step_0"};
    FollowPlayer(c);
}

void qvl_Object_oFlashLight_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashLight_Draw_0"};
    DarkWindow(c, 1, 64);
}

void qvl_Object_oFlashLight2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashLight2_Step_0"};
    FollowPlayer(c);
}

void qvl_Object_oFlashLight2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashLight2_Draw_0"};
    DarkWindow(c, 2, 128);
}

void qvl_Object_oFXFog_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXFog_Create_0"};
    MARK(c); c[bv::alarm][0] = 1;
}

void qvl_Object_oFXFog_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXFog_Alarm_0"};
    MARK(c); c[bv::alarm][0] = 4;
    MARK(c); c[bv::x] -= 1;
    if (c[bv::x] < -512) {
        MARK(c); c[bv::x] = 0;
    }
}

void qvl_Object_oFXFog_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXFog_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_background_tiled(c, bg::bgFog, c[bv::x], c[bv::y] - 240);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
