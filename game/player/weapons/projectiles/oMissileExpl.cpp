// What a missile leaves behind: the blast that breaks the blocks giving way
// to missiles while its animation runs, the smoke streak that grows behind
// the shell and fades after it, and the exhaust flame.
#include "player/weapons/projectiles/Projectiles.h"

namespace {

void DrawAdditive(rt::Ctx& c, const rt::Val& xscale, const rt::Val& yscale, const rt::Val& angle) {
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y], xscale, yscale, angle,
                                 16777215, c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

}  // namespace

void qvl_Object_oMissileExpl_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Create_0"};
    MARK(c); c[bv::image_speed] = 1;
    MARK(c); c[iv::pbeam] = 0;
    MARK(c); c[iv::ibeam] = 0;
    MARK(c); c[iv::wbeam] = 0;
    MARK(c); c[iv::sbeam] = 0;
    MARK(c); c[iv::ulvaneDmg] = 1;
}

void qvl_Object_oMissileExpl_Collision_33(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Collision_33"};
    Projectile_BreakOther(c);
}

// Only a super missile's blast breaks a super-missile block.
void qvl_Object_oMissileExpl_Collision_34(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Collision_34"};
    if (c[iv::smissile] == 1) Projectile_BreakOther(c);
}

void qvl_Object_oMissileExpl_Collision_36(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Collision_36"};
    Projectile_BreakOther(c);
}

void qvl_Object_oMissileExpl_Collision_26(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Collision_26"};
    Projectile_BreakOther(c);
}

void qvl_Object_oMissileExpl_Collision_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Collision_25"};
    Projectile_BreakShotBlock(c);
}

void qvl_Object_oMissileExpl_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileExpl_Other_7"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oMissileTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileTrail_Create_0"};
    MARK(c); c[bv::image_xscale] = 0;
    MARK(c); c[bv::image_alpha] = 0.7;
    MARK(c); c[iv::fadeout] = 0;
}

// The streak stops where it is and starts to fade.
void qvl_Object_oMissileTrail_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileTrail_Alarm_0"};
    MARK(c); c[iv::fadeout] = 1;
    MARK(c); c[bv::speed] = 0;
}

void qvl_Object_oMissileTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileTrail_Step_0"};
    if (c[iv::fadeout] == 0 && c[bv::image_xscale] < 2) {
        MARK(c); c[bv::image_xscale] += c[iv::fadein_speed];
    }
    if (c[iv::fadeout] == 1) {
        if (c[bv::image_alpha] > 0) {
            MARK(c); c[bv::image_alpha] -= 0.05;
        } else {
            MARK(c); bi::instance_destroy(c);
        }
    }
}

void qvl_Object_oMissileTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileTrail_Draw_0"};
    DrawAdditive(c, c[bv::image_xscale], c[bv::image_yscale], c[bv::direction]);
}

void qvl_Object_oMissileFlame_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileFlame_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
}

void qvl_Object_oMissileFlame_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissileFlame_Draw_0"};
    DrawAdditive(c, 1, 1, c[bv::image_angle]);
}
