// One quarter of a power bomb's blast. It grows by 0.015 of its sprite a
// step from nothing: at full strength for 100 steps, holding the parasite
// pickups still, then fading by 0.02 a step while the pickups, from half
// alpha on, circle its centre. It breaks every block kind a bomb breaks
// and the power-bomb blocks too.
#include "player/weapons/bombs/Bombs.h"

void qvl_Object_oPBombExpl_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBombExpl_Create_0"};
    MARK(c); c[iv::damage] = 20;
    MARK(c); c[bv::image_xscale] = 0;
    MARK(c); c[bv::image_yscale] = 0;
    MARK(c); c[iv::width] = 0;
    MARK(c); c[iv::height] = 0;
    MARK(c); c[bv::alarm][0] = 100;
    MARK(c); c[iv::fadeout] = 0;
    MARK(c); c[iv::pbeam] = 0;
    MARK(c); c[iv::ibeam] = 0;
    MARK(c); c[iv::wbeam] = 0;
    MARK(c); c[iv::sbeam] = 0;
    // Each quarter flashes the screen: the four flashes add up.
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oScreenFlash);
    MARK(c); c[iv::alpha2] = 0;
}

void qvl_Object_oPBombExpl_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBombExpl_Step_0"};
    MARK(c); c[bv::image_xscale] += 0.015;
    MARK(c); c[bv::image_yscale] += 0.015;
    if (c[iv::fadeout] > 0.5) {
        MARK(c); c[bv::image_alpha] -= 0.02;
        if (c[bv::image_alpha] <= 0.5) {
            MARK(c); const rt::Val pickups = bi::instance_exists(c, obj::oXPickup);
            if (rt::set(pickups)) {
                const rt::Target all = c.of(obj::oXPickup);
                MARK(c); all[iv::orbitX] = c[bv::x];
                MARK(c); all[iv::orbitY] = c[bv::y];
                MARK(c); all[bv::xstart] = c[bv::x];
                MARK(c); all[bv::ystart] = c[bv::y];
            }
        }
        if (c[bv::image_alpha] <= 0) {
            MARK(c); bi::instance_destroy(c);
        }
    } else {
        MARK(c); const rt::Val pickups = bi::instance_exists(c, obj::oXPickup);
        if (rt::set(pickups)) {
            const rt::Target all = c.of(obj::oXPickup);
            MARK(c); all[iv::velX] = 0;
            MARK(c); all[iv::velY] = 0;
            MARK(c); all[bv::speed] = 0;
        }
    }
    // The drawn blast flickers between 0.8 and 1 of its alpha.
    if (c[iv::alpha2] <= 0.5) {
        MARK(c); c[iv::alpha2] = 1;
    } else {
        MARK(c); c[iv::alpha2] = 0;
    }
}

void qvl_Object_oPBombExpl_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBombExpl_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
}

void qvl_Object_oPBombExpl_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPBombExpl_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], c[bv::image_xscale],
                                 c[bv::image_yscale], c[bv::image_angle], -1,
                                 c[bv::image_alpha] * (1 - 0.2 * c[iv::alpha2]));
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

BLAST_BREAKS(oPBombExpl, 268, Blast_RevealBlock)
BLAST_BREAKS(oPBombExpl, 25, Blast_BreakShotBlock)
BLAST_BREAKS(oPBombExpl, 26, Blast_BreakBlock)
BLAST_BREAKS(oPBombExpl, 27, Blast_BreakBlock)
BLAST_BREAKS(oPBombExpl, 28, Blast_BreakBlock)
BLAST_BREAKS(oPBombExpl, 31, Blast_BreakBlock)
BLAST_BREAKS(oPBombExpl, 32, Blast_BreakBlock)
BLAST_BREAKS(oPBombExpl, 36, Blast_BreakBlock)
