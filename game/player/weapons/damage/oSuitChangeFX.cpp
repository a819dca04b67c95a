// The suit change after a suit pickup: the scene goes dark round the posed
// suit, an energy band sweeps up the body turning the old suit into the new
// one, a white flash closes the scene and the suit is swapped. Enemies near
// the screen are removed while the posed suit shows. Beside it, a flash of
// the suit that holds and fades, which nothing in the game makes yet.
#include "player/weapons/damage/SuitChange.h"

namespace {

// A black or white veil over the view's area, a little larger than the view.
void Veil(rt::Ctx& c, double colour, const rt::Val& alpha, const rt::Val& left, const rt::Val& right) {
    const rt::Val top = c[bv::view_yview][0];
    MARK(c); bi::draw_set_colour(c, colour);
    MARK(c); bi::draw_set_alpha(c, alpha);
    MARK(c); bi::draw_rectangle(c, left, top, right, top + 245, 0);
}

void ViewVeil(rt::Ctx& c, const rt::Val& alpha) {
    const rt::Val left = c[bv::view_xview][0];
    Veil(c, 0, alpha, left, left + 325);
}

void RemoveEnemiesNearTheView(rt::Ctx& c) {
    const rt::Val vx = c[bv::view_xview][0], vy = c[bv::view_yview][0];
    const rt::Val vw = c[bv::view_wview][0], vh = c[bv::view_hview][0];
    WITH(c, obj::oEnemy) {
        MARK(c); const bool near =
            rt::set(bi::point_in_rectangle(c, c[bv::x], c[bv::y], vx - 80, vy - 60, vx + vw + 80, vy + vh + 60));
        if (near) {
            MARK(c); bi::instance_destroy(c);
        }
    }
}

}  // namespace

void qvl_Object_oSuitChangeFX_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX_Create_0"};
    if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sSuitChange_quorel;
    }
    MARK(c); c[iv::yoffset] = 40;
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[iv::drawenergy] = 0;
    MARK(c); c[iv::eframe] = 1;
    MARK(c); c[iv::bg1alpha] = 0;
    MARK(c); c[iv::bg2alpha] = 0;
    MARK(c); c[iv::bg3alpha] = 0;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::xoffset] = 180;
    if (c[bv::room] == rm::rm_a2a07) {
        MARK(c); c[bv::x] = 160;
        MARK(c); c[bv::y] = 208;
    } else {
        MARK(c); c[bv::x] = c[gv::SuitChangeX] + 8;
        MARK(c); c[bv::y] = c[gv::SuitChangeY];
    }
    SuitChange_TakeControl(c);
}

// The band's sweep: one pixel of the body every five steps, with its loop.
void qvl_Object_oSuitChangeFX_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX_Alarm_0"};
    if (c[iv::drawenergy] == 0) {
        MARK(c); scr::sfx_loop(c, snd::sndOstrelLoop);
    }
    MARK(c); c[iv::drawenergy] = 1;
    if (c[iv::yoffset] > 0) {
        MARK(c); c[iv::yoffset] -= 1;
        MARK(c); c[bv::alarm][0] = 5;
    } else {
        MARK(c); c[iv::drawenergy] = 0;
        MARK(c); c[iv::state] = 3;
        MARK(c); scr::sfx_stop(c, snd::sndOstrelLoop);
        MARK(c); scr::sfx_play(c, snd::sndOstrelGet);
    }
}

// The band's flicker.
void qvl_Object_oSuitChangeFX_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX_Alarm_1"};
    if (c[iv::drawenergy] > 0.5) {
        if (c[iv::eframe] <= 0.5) {
            MARK(c); c[iv::eframe] = 1;
        } else {
            MARK(c); c[iv::eframe] = 0;
        }
    }
    MARK(c); c[bv::alarm][1] = 2;
}

// Each phase tests the state afresh, so a phase that ends lets the next one
// act in the same step.
void qvl_Object_oSuitChangeFX_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX_Step_0"};
    if (c[iv::state] == 0) {
        if (c[iv::bg1alpha] < 1) {
            MARK(c); c[iv::bg1alpha] += 0.05;
        } else {
            MARK(c); c[iv::state] = 1;
            MARK(c); c[iv::bg2alpha] = 1;
        }
    }
    if (c[iv::state] == 1) {
        if (c[iv::bg2alpha] > 0) {
            MARK(c); c[iv::bg2alpha] -= 0.1;
        } else {
            MARK(c); c[iv::state] = 2;
            MARK(c); c[bv::alarm][0] = 30;
        }
    }
    if (c[iv::state] == 3) {
        if (c[iv::bg3alpha] < 1) {
            MARK(c); c[iv::bg3alpha] += 0.05;
        } else {
            MARK(c); c[iv::state] = 4;
            MARK(c); c[iv::bg3alpha] = 1;
            MARK(c); c[iv::bg1alpha] = 0;
            MARK(c); const bool decoys = rt::set(bi::instance_exists(c, obj::oFakeItemBall));
            if (decoys) {
                WITH(c, obj::oFakeItemBall) {
                    MARK(c); bi::instance_destroy(c);
                }
            }
            if (c[gv::SuitChangeGravity] == 0) {
                MARK(c); scr::scr_ostrelsuitswap(c);
            } else {
                MARK(c); c[gv::currentsuit] = 2;
            }
        }
    }
    if (c[iv::state] == 4) {
        if (c[iv::xoffset] > 0) {
            MARK(c); c[iv::xoffset] = bi::floor(c, c[iv::xoffset] * 0.95);
        } else {
            MARK(c); c[gv::enablecontrol] = 1;
            MARK(c); bi::instance_destroy(c);
        }
    }
    // The player is drawn to the effect's place, a pixel per axis and step.
    WITH(c, obj::oCharacter) {
        const rt::Target fx = c.of(rt::OTHER);
        if (c[bv::x] > fx[bv::x]) {
            MARK(c); c[bv::x] -= 1;
        }
        if (c[bv::x] < fx[bv::x]) {
            MARK(c); c[bv::x] += 1;
        }
        if (c[bv::y] > fx[bv::y]) {
            MARK(c); c[bv::y] -= 1;
        }
        if (c[bv::y] < fx[bv::y]) {
            MARK(c); c[bv::y] += 1;
        }
    }
}

void qvl_Object_oSuitChangeFX_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX_Draw_0"};
    ViewVeil(c, c[iv::bg1alpha]);
    const bool posed = c[iv::state] > 0 && c[iv::state] < 4;
    if (posed) RemoveEnemiesNearTheView(c);
    if (posed) {
        MARK(c); bi::draw_sprite(c, c[bv::sprite_index], 1, c[bv::x], c[bv::y]);
    }
    // The old suit covers the body from the head down to `yoffset` rows.
    if (posed && c[iv::yoffset] > 0) {
        const double frame = c[gv::currentsuit] == 0 ? 0 : 1;
        MARK(c); bi::draw_sprite_part(c, c[bv::sprite_index], frame, 0, 0, 24, c[iv::yoffset], c[bv::x] - 12,
                                      c[bv::y] - 40);
    }
    if (c[iv::drawenergy] > 0.5) {
        MARK(c); bi::draw_set_blend_mode(c, 1);
        MARK(c); bi::draw_sprite(c, spr::sSuitChangeFX1, c[iv::eframe], c[bv::x], c[bv::y] - 40 + c[iv::yoffset]);
        MARK(c); bi::draw_set_blend_mode(c, 0);
    }
    ViewVeil(c, c[iv::bg2alpha]);
    Veil(c, 16777215, c[iv::bg3alpha], c[bv::x] - c[iv::xoffset], c[bv::x] + c[iv::xoffset]);
}

// A flash that holds for a second and fades.
void qvl_Object_oSuitChangeFX2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX2_Create_0"};
    if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sSuitChangeFX2_quorel;
    }
    MARK(c); c[bv::alarm][0] = 60;
}

void qvl_Object_oSuitChangeFX2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX2_Alarm_0"};
    MARK(c); c[bv::alarm][0] = 1;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= 0.05;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oSuitChangeFX2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSuitChangeFX2_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], 1, 1, 0, -1, c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
