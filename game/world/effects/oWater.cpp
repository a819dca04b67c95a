// The water surface: a strip of animated pictures hanging from the (waving)
// level, over a blue body; and the two level movers.

#include "world/effects/LiquidSurface.h"

void qvl_Object_oWater_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Create_0"};
    MARK(c); c[iv::xoffset] = 0;
    MARK(c); c[iv::yoffset] = 0;
    MARK(c); c[iv::wtime] = 0;
    MARK(c); c[iv::frame] = 0;
    MARK(c); c[iv::bg] = bg::bgWater0;
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[iv::spr_alpha] = 0.4;
}

void qvl_Object_oWater_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Alarm_0"};
    MARK(c); c[iv::xoffset] -= 1;
    if (c[iv::xoffset] < -32) {
        MARK(c); c[iv::xoffset] = 0;
    }
    MARK(c); c[bv::alarm][0] = 5;
}

void qvl_Object_oWater_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Alarm_1"};
    // Forward and back through the three pictures.
    const rt::Asset* const pictures[] = {&bg::bgWater0, &bg::bgWater1, &bg::bgWater2, &bg::bgWater1};
    effects::SurfacePicture(c, pictures, 1);
}

void qvl_Object_oWater_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Step_0"};
    effects::SurfaceWave(c);
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    if (rt::set(c.of(obj::oCharacter)[iv::inwater])) {
        if (c[iv::spr_alpha] > 0.1) {
            MARK(c); c[iv::spr_alpha] -= 0.01;
        }
    } else if (c[iv::spr_alpha] < 0.4) {
        MARK(c); c[iv::spr_alpha] += 0.01;
    }
}

void qvl_Object_oWater_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Other_4"};
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    MARK(c); const rt::Val inwater = bi::floor(c, c.of(obj::oCharacter)[iv::inwater]);
    const rt::Val surface = c[gv::waterlevel] + c.of(obj::oWater)[iv::yoffset];
    if (inwater >= 1 || c.of(obj::oCharacter)[bv::y] > surface) {
        MARK(c); c[iv::spr_alpha] = 0.1;
    }
}

void qvl_Object_oWater_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWater_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    if (vy + c[bv::view_hview][0] < c[gv::waterlevel] + c[iv::yoffset]) return;
    MARK(c); c[iv::i] = 0;
    MARK(c); const rt::Val body = bi::make_colour_rgb(c, 10, 10, 80);
    MARK(c); bi::draw_set_colour(c, body);
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_rectangle(c, vx, c[gv::waterlevel] + c.of(obj::oWater)[iv::yoffset], vx + 320, vy + 250, false);
    REPEAT(c[bv::room_width] / 32 + 1) {
        const rt::Val left = c[iv::i] * 32;
        if (left >= vx - 33 && left < vx + 360 && c[gv::waterlevel] + c[iv::yoffset] + 224 > vy) {
            MARK(c); bi::draw_background_ext(c, c[iv::bg], c[bv::x] + left + c[iv::xoffset],
                                             c[gv::waterlevel] + c[iv::yoffset], 1, 1, 0, -1, c[iv::spr_alpha]);
        }
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oWaterWave_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterWave_Create_0"};
    MARK(c); c[iv::time] = 0;
    MARK(c); c[iv::var1] = 0;
    MARK(c); c[iv::var2] = 0;
}

void qvl_Object_oWaterWave_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oWaterWave_Step_0"};
    MARK(c); c[iv::time] += c[iv::var1];
    MARK(c); const rt::Val k = bi::cos(c, c[iv::time]);
    MARK(c); c[gv::waterlevel] -= k * c[iv::var2];
}

void qvl_Object_oMoveWater_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMoveWater_Create_0"};
    MARK(c); c[bv::alarm][0] = 1;
}

void qvl_Object_oMoveWater_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMoveWater_Alarm_0"};
    if (c[gv::waterlevel] == c[iv::targety]) {
        MARK(c); bi::instance_destroy(c);
        return;
    }
    if (c[gv::waterlevel] > c[iv::targety]) {
        MARK(c); c[gv::waterlevel] -= 1;
    }
    if (c[gv::waterlevel] < c[iv::targety]) {
        MARK(c); c[gv::waterlevel] += 1;
    }
    MARK(c); c[bv::alarm][0] = c[iv::delay];
}
