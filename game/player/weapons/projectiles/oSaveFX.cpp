// The save-station light: a column of light and a shower of sparks that
// fade in where the player saved, hold until their alarm and fade out.

namespace {

void FadeIn(rt::Ctx& c, const rt::BVar& v) {
    if (c[v] < 1) {
        MARK(c); c[v] += 0.02;
    }
}

// Gone in the step after the alpha came back to 0.
void FadeOutOrEnd(rt::Ctx& c) {
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= 0.02;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

void DrawAdditive(rt::Ctx& c, double xscale, const rt::Val& alpha) {
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], xscale, c[bv::image_yscale], 0, -1,
                                 alpha);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

}  // namespace

void qvl_Object_oSaveFX_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveFX_Create_0"};
    MARK(c); c[bv::image_yscale] = 0;
    MARK(c); c[iv::fxtimer] = 0;
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::fadeout] = 0;
    MARK(c); c[bv::alarm][0] = 180;
}

void qvl_Object_oSaveFX_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveFX_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
}

// The column grows up from the player's feet and flickers every third step.
void qvl_Object_oSaveFX_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveFX_Step_0"};
    if (c[iv::fadeout] == 0) {
        FadeIn(c, bv::image_yscale);
        FadeIn(c, bv::image_alpha);
    }
    if (rt::set(c[iv::fadeout])) {
        if (c[bv::image_yscale] > 0) {
            MARK(c); c[bv::image_yscale] -= 0.02;
        }
        FadeOutOrEnd(c);
    }
    MARK(c); c[iv::fxtimer] += 1;
    if (c[iv::fxtimer] > 2) {
        MARK(c); c[iv::fxtimer] = 0;
    }
}

void qvl_Object_oSaveFX_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveFX_Draw_0"};
    DrawAdditive(c, 0.6, c[bv::image_alpha] - 0.1 * c[iv::fxtimer]);
}

void qvl_Object_oSaveSparks_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveSparks_Create_0"};
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::fadeout] = 0;
    MARK(c); c[bv::alarm][0] = 180;
    MARK(c); c[bv::image_speed] = 0.4;
}

void qvl_Object_oSaveSparks_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveSparks_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
}

void qvl_Object_oSaveSparks_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveSparks_Step_0"};
    if (c[iv::fadeout] == 0) FadeIn(c, bv::image_alpha);
    if (rt::set(c[iv::fadeout])) FadeOutOrEnd(c);
}

void qvl_Object_oSaveSparks_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveSparks_Draw_0"};
    DrawAdditive(c, 1, c[bv::image_alpha]);
}
