// One-shot animated sparks, fading after-images, plasma-beam trails and
// glancing missiles. Every draw that switches to additive blending switches
// back, so the next object is never drawn additively by accident.

namespace {

void DrawOwnSprite(rt::Ctx& c) {
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale],
                                 c[bv::image_yscale], c[bv::image_angle], c[bv::image_blend], c[bv::image_alpha]);
}

void DrawMaybeAdditive(rt::Ctx& c) {
    if (c[iv::additive] == 1) {
        MARK(c); bi::draw_set_blend_mode(c, 1);
    }
    DrawOwnSprite(c);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void FadeBy(rt::Ctx& c, const rt::Val& amount) {
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= amount;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

}  // namespace

void qvl_Object_oFXAnimSpark_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXAnimSpark_Create_0"};
    MARK(c); c[iv::additive] = 0;
}

void qvl_Object_oFXAnimSpark_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXAnimSpark_Other_7"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oFXAnimSpark_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXAnimSpark_Draw_0"};
    DrawMaybeAdditive(c);
}

void qvl_Object_oFXTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXTrail_Create_0"};
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[iv::additive] = 0;
}

void qvl_Object_oFXTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXTrail_Step_0"};
    FadeBy(c, c[iv::fadespeed]);
}

void qvl_Object_oFXTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFXTrail_Draw_0"};
    DrawMaybeAdditive(c);
}

void qvl_Object_oBeamTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeamTrail_Create_0"};
    MARK(c); c[iv::fadespeed] = 0.08;
}

// A trail of a shot aimed the way the player runs is carried along.
void qvl_Object_oBeamTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeamTrail_Step_0"};
    const rt::Val d = c[bv::direction];
    const rt::Target p = c.of(obj::oCharacter);
    if ((d == 0 || d == 359.5 || d == 45 || d == 315) && p[iv::xVel] > 0) {
        MARK(c); c[bv::x] += p[iv::xVel];
    }
    if ((d == 180 || d == 135 || d == 225) && p[iv::xVel] < 0) {
        MARK(c); c[bv::x] += p[iv::xVel];
    }
    if (d == 270 && p[iv::yVel] > 0) {
        MARK(c); c[bv::y] += p[iv::yVel];
    }
    FadeBy(c, c[iv::fadespeed]);
}

void qvl_Object_oBeamTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeamTrail_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    DrawOwnSprite(c);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oRMissile_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oRMissile_Create_0"};
    MARK(c); c[bv::gravity] = 0.2;
    MARK(c); c[bv::gravity_direction] = 270;
    MARK(c); c[iv::fading] = 0;
    MARK(c); c[bv::alarm][0] = 30;
    MARK(c); const rt::Val spin = bi::random(c, 10);
    if (spin > 5) {
        MARK(c); c[iv::rotdir] = -1;
    } else {
        MARK(c); c[iv::rotdir] = 1;
    }
    MARK(c); c[bv::image_angle] = bi::random(c, 359);
}

void qvl_Object_oRMissile_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oRMissile_Alarm_0"};
    MARK(c); c[iv::fading] = 1;
}

void qvl_Object_oRMissile_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oRMissile_Step_0"};
    MARK(c); const rt::Val fading = bi::floor(c, c[iv::fading]);
    if (c[bv::image_alpha] > 0 && fading > 0) {
        MARK(c); c[bv::image_alpha] -= 0.1;
    }
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); c[bv::image_angle] += 20 * c[iv::rotdir];
}

void qvl_Object_oRMissile_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oRMissile_Other_0"};
    MARK(c); bi::instance_destroy(c);
}
