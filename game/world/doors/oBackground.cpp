// Room backdrops: the layered, parallax-scrolling backdrop of a room, and
// the tinted overlays drawn over it, behind the room's tiles.
#include "world/doors/Doors.h"

namespace {

constexpr double BLACK = 0;

// A rectangle from (x1, y1) to (x2, y2), clear at the top and `colour` at
// the bottom, added over what is drawn.
void Glow(rt::Ctx& c, const rt::Val& x1, const rt::Val& y1, const rt::Val& x2, const rt::Val& y2) {
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_rectangle_colour(c, x1, y1, x2, y2, BLACK, BLACK, c[iv::color], c[iv::color], false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

}  // namespace

void qvl_Object_oBackground_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBackground_Draw_0"};
    MARK(c); c[iv::i] = 0;
    while (c[iv::i] < c[iv::bgno]) {
        const rt::Val i = c[iv::i];
        if (c[iv::bgid][i] != 0) {
            MARK(c); const rt::Val px = bi::floor(c, c[bv::view_xview][0] * c[iv::xratio][i] + c[iv::xoff][i]);
            MARK(c); const rt::Val py = bi::floor(c, c[bv::view_yview][0] * c[iv::yratio][i] + c[iv::yoff][i]);
            if (c[iv::tile][i] == 1) {
                MARK(c); bi::draw_background_tiled_ext(c, c[iv::bgid][i], px, py, c[iv::xscale][i], c[iv::yscale][i], -1,
                                                       c[iv::alpha][i]);
            } else {
                MARK(c); bi::draw_background_ext(c, c[iv::bgid][i], px, py, c[iv::xscale][i], c[iv::yscale][i], 0, -1,
                                                 c[iv::alpha][i]);
            }
        }
        MARK(c); c[iv::i] = c[iv::i] + 1;
    }
}

void qvl_Object_oStageRectangle_Create_0(CInstance*, CInstance*) {}

void qvl_Object_oStageRectangle_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oStageRectangle_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, c[iv::blendmode]);
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha]);
    MARK(c); bi::draw_rectangle_colour(c, c[bv::x], c[bv::y], c[iv::rectx], c[iv::recty], c[iv::col1], c[iv::col2],
                                       c[iv::col3], c[iv::col4], false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

void qvl_Object_oBreedingAreaRectangle_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBreedingAreaRectangle_Create_0"};
    MARK(c); c[iv::color] = bi::make_colour_rgb(c, 0, 70, 0);
}

void qvl_Object_oBreedingAreaRectangle_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBreedingAreaRectangle_Draw_0"};
    Glow(c, c[bv::x], c[bv::y], c[bv::room_width] + 10, c[bv::room_height] + 5);
}

void qvl_Object_oBreedingAreaRectangle2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBreedingAreaRectangle2_Create_0"};
    MARK(c); c[iv::color] = bi::make_colour_rgb(c, 0, 30, 0);
}

// Fixed to the view, wherever the instance stands.
void qvl_Object_oBreedingAreaRectangle2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBreedingAreaRectangle2_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0], vy = c[bv::view_yview][0];
    Glow(c, vx, vy + 160, vx + 350, vy + 250);
}

void qvl_Object_oPulsatingBG_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPulsatingBG_Create_0"};
    MARK(c); c[bv::image_alpha] = 1;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[bv::alarm][0] = 19;
}

// Fading to clear.
void qvl_Object_oPulsatingBG_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPulsatingBG_Alarm_0"};
    MARK(c); c[iv::state] = 1;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] = c[bv::image_alpha] - 0.03;
    } else {
        MARK(c); c[iv::state] = 2;
        MARK(c); c[bv::alarm][1] = 1;
    }
    if (c[iv::state] == 1) {
        MARK(c); c[bv::alarm][0] = 1;
    }
}

// Fading back to dark.
void qvl_Object_oPulsatingBG_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPulsatingBG_Alarm_1"};
    MARK(c); c[iv::state] = 2;
    if (c[bv::image_alpha] < 1) {
        MARK(c); c[bv::image_alpha] = c[bv::image_alpha] + 0.1;
    } else {
        MARK(c); c[iv::state] = 0;
        MARK(c); c[bv::alarm][0] = 120;
    }
    if (c[iv::state] == 2) {
        MARK(c); c[bv::alarm][1] = 1;
    }
}

void qvl_Object_oPulsatingBG_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPulsatingBG_Draw_0"};
    const rt::Val vx = c[bv::view_xview][0], vy = c[bv::view_yview][0];
    MARK(c); bi::draw_set_colour(c, BLACK);
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha]);
    MARK(c); bi::draw_rectangle(c, vx, vy, vx + 325, vy + 245, false);
    MARK(c); bi::draw_set_alpha(c, 1);
}
