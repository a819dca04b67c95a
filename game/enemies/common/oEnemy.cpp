// The enemy parent: the common variables every species starts from, the
// per-step bookkeeping (state timer, liquid, effect timer, stun and flash),
// the frozen hold, the activity checks the species call, and the drawing
// with the hit flash.

#include "enemies/common/Enemy.h"

void Enemy_RandomizedFreezeHp(rt::Ctx& c) {
    if (c.of(obj::oControl)[iv::mod_randomgamebool] == 1 &&
        (c[gv::wbeam] == 0 || c[gv::sbeam] == 0 || c[gv::pbeam] == 0)) {
        MARK(c); const rt::Val share = bi::floor(c, c[iv::myhealth] * 0.15);
        MARK(c); c[iv::freezehp] = bi::max(c, 1, share);
    }
}

// The kill flag is absent on instances that never ran the parent's Create.
void Enemy_CountKill(rt::Ctx& c) {
    const rt::Val counted = c[iv::killcounted];
    if (counted.kind() == VALUE_REAL && counted == 1) return;
    MARK(c); c[gv::kills] += 1;
    MARK(c); c[iv::killcounted] = 1;
}

void Enemy_DestroyPlatform(rt::Ctx& c) {
    const rt::Val platform = c[iv::platform];
    if (platform.kind() != VALUE_REAL) return;
    MARK(c); const rt::Val exists = bi::instance_exists(c, platform);
    if (!rt::set(exists)) return;
    WITH(c, platform) {
        MARK(c); bi::instance_destroy(c);
    }
}

void Enemy_Sparkle(rt::Ctx& c, const rt::Val& x, const rt::Val& y, double depth) {
    MARK(c); c[iv::spark] = bi::instance_create(c, x, y, obj::oFXAnimSpark);
    const rt::Target spark = c.of(c[iv::spark]);
    MARK(c); spark[bv::gravity_direction] = 270;
    MARK(c); spark[bv::gravity] = 0.1;
    MARK(c); spark[bv::sprite_index] = spr::sIBeamFXA;
    MARK(c); spark[bv::image_speed] = 0.3;
    MARK(c); spark[bv::image_index] = 0;
    MARK(c); spark[bv::depth] = depth;
}

namespace {

bool BelowSurface(rt::Ctx& c) { return c[bv::y] > c[gv::waterlevel] && c[gv::waterlevel] != 0; }

// One splash at the surface and one sound for each crossing, in or out.
void CrossSurface(rt::Ctx& c, int inwater) {
    MARK(c); bi::instance_create(c, c[bv::x], c[gv::waterlevel], obj::oSplash);
    MARK(c); c[iv::inwater] = inwater;
    MARK(c); scr::sfx_play(c, snd::sndWaterExit);
}

}  // namespace

void qvl_Object_oEnemy_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Create_0"};
    MARK(c); c[iv::canbeX] = 1;
    MARK(c); c[iv::timer] = 0;
    MARK(c); c[iv::rotspeed] = 0;
    MARK(c); c[iv::myspeed] = 0;
    MARK(c); c[iv::offset] = 0;
    MARK(c); c[iv::moveratio] = 0;
    MARK(c); c[iv::movesteps] = 0;
    MARK(c); c[iv::platform_engine_active] = 0;
    MARK(c); c[iv::hpush] = 5;
    MARK(c); c[iv::vpush] = -3;
    MARK(c); c[iv::stun] = 0;
    MARK(c); c[iv::stuntime] = 4;
    MARK(c); c[iv::canflash] = 1;
    MARK(c); c[iv::flashing] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::hitbeam] = 1;
    MARK(c); c[iv::hitmissile] = 1;
    MARK(c); c[iv::hitmissileexpl] = 1;
    MARK(c); c[iv::hitpbomb] = 1;
    MARK(c); c[iv::hitbomb] = 1;
    MARK(c); c[iv::hitscrewattack] = 1;
    MARK(c); c[iv::hitpseudoscrew] = 1;
    MARK(c); c[iv::hitemp] = 0;
    MARK(c); c[iv::canbehit] = 1;
    MARK(c); c[iv::candamage] = 1;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[iv::canfreeze] = 1;
    MARK(c); c[iv::frozen] = 0;
    MARK(c); c[iv::freezehp] = 500;
    MARK(c); c[iv::freezetime] = 300;
    MARK(c); c[iv::frozenspr] = spr::sGrellopFrozen;
    MARK(c); c[iv::empspr] = spr::sGrellopFrozen;
    MARK(c); c[iv::platform] = rt::NOONE;
    MARK(c); c[iv::platyoffset] = -6;
    MARK(c); c[iv::justfrozen] = 0;
    MARK(c); c[iv::freezefall] = 1;
    MARK(c); c[iv::flipx] = 1;
    MARK(c); c[iv::target] = 0;
    MARK(c); c[iv::fxtimer] = 0;
    MARK(c); c[iv::facing] = 1;
    MARK(c); c[iv::inwater] = BelowSurface(c) ? 1 : 0;
    MARK(c); c[iv::killcounted] = 0;
}

void qvl_Object_oEnemy_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Step_1"};
    MARK(c); bi::instance_activate_region(c, c[bv::x] - 32, c[bv::y] - 32, 64, 64, 1);
}

void qvl_Object_oEnemy_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Step_0"};
    if (c[iv::frozen] == 0 && c[iv::stun] == 0) {
        MARK(c); c[iv::statetime] += 1;
    }
    if (c[iv::frozen] > 0) {
        MARK(c); c[iv::frozen] -= 1;
        MARK(c); c[bv::image_speed] = 0;
        MARK(c); const rt::Val standing = bi::instance_exists(c, c[iv::platform]);
        if (!rt::set(standing)) {
            MARK(c); c[iv::platform] =
                bi::instance_create(c, c[bv::x] - 8, c[bv::y] + c[iv::platyoffset], obj::oPlatform1);
        }
    }
    if (c[iv::frozen] == 0) Enemy_DestroyPlatform(c);
    const bool below = BelowSurface(c);
    if (below && c[iv::inwater] == 0) CrossSurface(c, 1);
    if (!below && c[iv::inwater] == 1) CrossSurface(c, 0);
    if (c[iv::fxtimer] < 5) {
        MARK(c); c[iv::fxtimer] += 1;
    } else {
        MARK(c); c[iv::fxtimer] = 0;
    }
    if (c[iv::stun] > 0) {
        MARK(c); c[iv::stun] -= 1;
    }
    if (c[iv::flashing] > 0) {
        MARK(c); c[iv::flashing] -= 1;
    }
}

void qvl_Object_oEnemy_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Other_4"};
    MARK(c); c[iv::inwater] = BelowSurface(c) ? 1 : 0;
}

void qvl_Object_oEnemy_Alarm_9(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Alarm_9"};
    if (!(c[iv::frozen] > 0)) return;
    MARK(c); const rt::Val delay = bi::random(c, 60);
    MARK(c); c[bv::alarm][9] = 30 + delay;
    MARK(c); const rt::Val dx = bi::random(c, 16);
    MARK(c); const rt::Val sx = bi::floor(c, dx - 8);
    MARK(c); const rt::Val dy = bi::random(c, 16);
    MARK(c); const rt::Val sy = bi::floor(c, dy - 8);
    Enemy_Sparkle(c, c[bv::x] + sx, c[bv::y] + sy, -10);
}

void qvl_Object_oEnemy_Alarm_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Alarm_10"};
    MARK(c); c[iv::stunned] = 0;
}

void qvl_Object_oEnemy_Alarm_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Alarm_11"};
    MARK(c); c[iv::justfrozen] = 0;
}

DynValue* qvl_Script_enemy_active_check(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_active_check", result, argc, args};
    const rt::Val margin = c.arg(0);
    const rt::Val left = c[bv::view_xview][0];
    const rt::Val top = c[bv::view_yview][0];
    const bool inside = c[bv::x] >= left - margin && c[bv::x] <= left + 320 + margin && c[bv::y] >= top - margin &&
                        c[bv::y] <= top + 240 + margin;
    MARK(c); c[iv::active] = inside ? 1 : 0;
    return c.ret();
}

DynValue* qvl_Script_enemy_target_check(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_target_check", result, argc, args};
    const rt::Val range = c.arg(0), mode = c.arg(1);
    MARK(c); c[iv::target] = 0;
    MARK(c); const rt::Val distance = bi::distance_to_object(c, obj::oCharacter);
    if (mode == 1 && distance <= range) {
        MARK(c); c[iv::target] = 1;
    }
    if (mode == 0 && distance <= range) {
        const rt::Val playerX = c.of(obj::oCharacter)[bv::x];
        const bool facesPlayer =
            (c[iv::facing] == 1 && c[bv::x] < playerX) || (c[iv::facing] == -1 && c[bv::x] > playerX);
        MARK(c); c[iv::target] = facesPlayer ? 1 : 0;
    }
    return c.ret();
}

void qvl_Object_oEnemy_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Draw_0"};
    MARK(c); c[bv::image_xscale] = rt::set(c[iv::flipx]) ? c[iv::facing].get() : rt::Val(1);
    MARK(c); c[iv::myspr] = rt::set(c[iv::frozen]) ? c[iv::frozenspr].get() : c[bv::sprite_index].get();
    const auto draw = [&c](const rt::Val& colour, const rt::Val& alpha) {
        MARK(c); bi::draw_sprite_ext(c, c[iv::myspr], -1, c[bv::x], c[bv::y], c[bv::image_xscale], 1,
                                     c[bv::image_angle], colour, alpha);
    };
    if (!rt::set(c[iv::flashing])) {
        draw(-1, c[bv::image_alpha]);
        // The thaw warning: a frozen enemy blinks in its last fifth.
        if (c[iv::frozen] > 0 && c[iv::frozen] < c[iv::freezetime] * 0.2) {
            MARK(c); bi::draw_set_blend_mode(c, 1);
            draw(-1, 1 - c[iv::fxtimer] * 0.25);
            MARK(c); bi::draw_set_blend_mode(c, 0);
        }
        return;
    }
    Enemy_DrawHitFlash(c, draw);
}
