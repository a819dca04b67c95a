// Two overlays drawn relative to view 0: a short message that fades in and
// out in the bottom-right corner, and the static noise of an EMP field, which
// also crackles on the player's arm cannon and cancels the beam's charge.

void qvl_Object_oPopupText_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPopupText_Create_0"};
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[bv::alarm][0] = 100;
    MARK(c); c[iv::fadeout] = 0;
}

void qvl_Object_oPopupText_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPopupText_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
}

void qvl_Object_oPopupText_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPopupText_Step_0"};
    if (rt::set(c[iv::fadeout])) {
        if (c[bv::image_alpha] > 0) {
            MARK(c); c[bv::image_alpha] -= 0.05;
        } else {
            MARK(c); bi::instance_destroy(c);
        }
    } else if (c[bv::image_alpha] < 1) {
        MARK(c); c[bv::image_alpha] += 0.1;
    }
    MARK(c); c[bv::x] = c[bv::view_xview][0] + 4;
    MARK(c); c[bv::y] = c[bv::view_yview][0] + 230;
}

void qvl_Object_oPopupText_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPopupText_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_halign(c, 2);
    MARK(c); scr::draw_cool_text(c, c[bv::view_xview][0] + 316, c[bv::view_yview][0] + 226, c[iv::text], 0, 0xFFFFFF,
                                 0xFFFFFF, c[bv::image_alpha]);
    MARK(c); bi::draw_set_halign(c, 0);
}

void qvl_Object_oEMPNoise_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEMPNoise_Create_0"};
    MARK(c); c[iv::xoff] = 0;
    MARK(c); c[iv::yoff] = 0;
    MARK(c); c[bv::alarm][0] = 1;
}

namespace {

// The player's pose lets the arm cannon show sparks.
bool CannonShown(rt::Ctx& c) {
    const rt::Val st = c[iv::state];
    if (c[iv::turning] == 0 && c[iv::morphing] == 0 && c[iv::unmorphing] == 0 && c[iv::walljumping] == 0 &&
        (st == c[iv::STANDING] || st == c[iv::RUNNING] || st == c[iv::DUCKING] ||
         (st == c[iv::JUMPING] && c[iv::vjump] == 1)))
        return true;
    return st == c[iv::GRIP] && ((c[iv::facing] == c[iv::RIGHT] && c[iv::aimdirection] != 0) ||
                                 (c[iv::facing] == c[iv::LEFT] && c[iv::aimdirection] != 1));
}

}  // namespace

void qvl_Object_oEMPNoise_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEMPNoise_Alarm_0"};
    WITH(c, obj::oCharacter) {
        if (!CannonShown(c)) continue;
        MARK(c); c[iv::empspark] = bi::instance_create(c, c[bv::x] + c[iv::aspr2x], c[bv::y] + c[iv::aspr2y],
                                                       obj::oFXAnimSpark);
        const rt::Target spark = c.of(c[iv::empspark]);
        MARK(c); spark[bv::sprite_index] = spr::sBatterySpark;
        MARK(c); spark[bv::image_speed] = 1;
        MARK(c); spark[iv::additive] = 1;
        MARK(c); spark[bv::image_xscale] = bi::choose(c, 1, -1);
        MARK(c); spark[bv::image_yscale] = bi::choose(c, 1, -1);
        MARK(c); spark[bv::image_angle] = bi::random(c, 360);
        MARK(c); spark[bv::depth] = -10;
    }
    MARK(c); c[bv::alarm][0] = 5;
}

void qvl_Object_oEMPNoise_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEMPNoise_Step_0"};
    MARK(c); const rt::Val rx = bi::random(c, 128);
    MARK(c); c[iv::xoff] = bi::floor(c, rx);
    MARK(c); const rt::Val ry = bi::random(c, 128);
    MARK(c); c[iv::yoff] = bi::floor(c, ry);
    MARK(c); c[bv::image_alpha] -= 0.1;
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
    WITH(c, obj::oCharacter) {
        MARK(c); c[iv::chargebeam] = 0;
    }
}

void qvl_Object_oEMPNoise_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEMPNoise_Draw_0"};
    MARK(c); bi::draw_background_tiled_ext(c, bg::bgNoise, c[bv::view_xview][0] + c[iv::xoff],
                                           c[bv::view_yview][0] + c[iv::yoff], 1, 1, -1, c[bv::image_alpha] * 0.3);
}
