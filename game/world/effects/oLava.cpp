// Lava: the animated surface over its glowing body, a stretched-sprite body,
// the heat glow around the level, and the timed level mover of a floor
// button.

#include "world/effects/LiquidSurface.h"

void qvl_Object_oLavaSurface_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaSurface_Create_0"};
    MARK(c); c[iv::frame] = 0;
    MARK(c); c[iv::bg] = bg::bgLava1;
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[bv::y] = c[gv::waterlevel];
    MARK(c); c[iv::wtime] = 0;
    MARK(c); c[iv::yoffset] = 0;
}

void qvl_Object_oLavaSurface_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaSurface_Alarm_0"};
    const rt::Asset* const pictures[] = {&bg::bgLava1, &bg::bgLava2, &bg::bgLava3, &bg::bgLava4};
    effects::SurfacePicture(c, pictures, 0);
}

void qvl_Object_oLavaSurface_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaSurface_Step_0"};
    MARK(c); c[bv::y] = c[gv::waterlevel];
    effects::SurfaceWave(c);
}

void qvl_Object_oLavaSurface_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaSurface_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0];
    const rt::Val vy = c[bv::view_yview][0];
    if (vy + c[bv::view_hview][0] < c[gv::waterlevel] + c[iv::yoffset] - 9) return;
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); const rt::Val strip = bi::background_get_height(c, c[iv::bg]);
    MARK(c); bi::draw_background_ext(c, bg::bgLava0, c[bv::x], c[bv::y] - 9 + strip + c[iv::yoffset],
                                     c[bv::room_width] / 10, c[bv::room_height] / 10, 0, -1, 0.6);
    for (MARK(c), c[iv::i] = 0; c[iv::i] < c[bv::room_width]; MARK(c), c[iv::i] += 32) {
        const rt::Val left = c[bv::x] + c[iv::i];
        if (left >= vx - 33 && left < vx + 360 && c[gv::waterlevel] + c[iv::yoffset] + 15 > vy) {
            MARK(c); bi::draw_background_ext(c, c[iv::bg], left, c[bv::y] - 9 + c[iv::yoffset], 1, 1, 0, -1, 0.8);
        }
    }
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oDrawLava_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawLava_Create_0"};
    MARK(c); c[bv::image_alpha] = 0.7;
    MARK(c); c[bv::image_xscale] = c[bv::room_width] / 10;
    MARK(c); c[bv::image_yscale] = c[bv::room_height] / 10;
}

void qvl_Object_oDrawLava_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDrawLava_Step_0"};
    MARK(c); c[bv::y] = c[gv::waterlevel] + 16;
}

void qvl_Object_oLavaBGFX_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaBGFX_Draw_0"};
    const rt::Val level = c[gv::waterlevel];
    if (c[bv::view_yview][0] + c[bv::view_hview][0] < level - 80) return;
    MARK(c); bi::draw_set_alpha(c, 0.7);
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); const rt::Val glow = bi::make_colour_rgb(c, 80, 40, 0);
    MARK(c); bi::draw_rectangle_colour(c, 0, level - 80, c[bv::room_width], level, 0, 0, glow, glow, false);
    MARK(c); bi::draw_rectangle_colour(c, 0, level, c[bv::room_width], level + 128, glow, glow, 0, 0, false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
    MARK(c); bi::draw_set_alpha(c, 1);
}

void qvl_Object_oLavaRise_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaRise_Create_0"};
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[iv::rising] = 1;
}

void qvl_Object_oLavaRise_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaRise_Alarm_0"};
    MARK(c); c[bv::alarm][1] = c[iv::time];
    MARK(c); c[bv::alarm][2] = c[iv::rate];
}

void qvl_Object_oLavaRise_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaRise_Alarm_1"};
    MARK(c); c[iv::rising] = 0;
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oLavaRise_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLavaRise_Alarm_2"};
    if (rt::set(c[iv::rising])) {
        MARK(c); c[gv::waterlevel] += c[iv::ydir];
        MARK(c); c.of(obj::oLavaSurface)[bv::y] = c[gv::waterlevel];
    }
    MARK(c); c[bv::alarm][2] = c[iv::rate];
}
