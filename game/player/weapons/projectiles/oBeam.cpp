// The beam projectile: it bends along the wave and Kirvex patterns, rides
// with the player, leaves plasma trails and ice sparkles, breaks what it
// touches and offers targets its hit (user event 0) and its deflection
// (user event 1).
#include "player/weapons/projectiles/Projectiles.h"

namespace {

bool Set(rt::Ctx& c, rt::IVar flag) { return rt::set(c[flag]); }

// A non-wave projectile bursts and ends on what it touched.
void EndUnlessWave(rt::Ctx& c) {
    if (Set(c, iv::wbeam)) return;
    MARK(c); bi::event_user(c, 0);
    MARK(c); bi::instance_destroy(c);
}

// The side projectiles of a Kirvex shot open 20 degrees off the aim and
// close back onto it, faster when charged.
void KirvexUpper(rt::Ctx& c) {
    if (c[iv::time] < 1) {
        MARK(c); c[bv::direction] = c[iv::maindir] + 20;
    }
    if (!Set(c, iv::chargebeam) && c[iv::time] >= 1.3 && c[bv::direction] > c[iv::maindir]) {
        MARK(c); c[bv::direction] -= 5;
    }
    if (Set(c, iv::chargebeam) && c[iv::time] >= 1 && c[bv::direction] > c[iv::maindir]) {
        MARK(c); c[bv::direction] -= 10;
    }
}

// Below the rightward aim the closing target is 359.5, so the projectile
// approaches from below without wrapping past 0.
void KirvexLower(rt::Ctx& c) {
    if (c[iv::time] < 1) {
        MARK(c); c[bv::direction] = c[iv::maindir] - 20;
    }
    if (c[iv::maindir] == 0) {
        MARK(c); c[iv::maindir] = 359.5;
        if (Set(c, iv::chargebeam)) {
            MARK(c); c[bv::y] -= 1;
        }
    }
    if (!Set(c, iv::chargebeam) && c[iv::time] >= 1.3 && c[bv::direction] < c[iv::maindir]) {
        MARK(c); c[bv::direction] += 5;
    }
    if (Set(c, iv::chargebeam) && c[iv::time] >= 1 && c[bv::direction] < c[iv::maindir]) {
        MARK(c); c[bv::direction] += 10;
    }
}

void WaveWithKirvex(rt::Ctx& c) {
    if (c[iv::beamid] == 0) {
        MARK(c); c[bv::speed] = Set(c, iv::chargebeam) ? 9 : 6.7;
    }
    if (c[iv::beamid] == 1) {
        MARK(c); const rt::Val k = bi::cos(c, c[iv::time]);
        MARK(c); c[bv::direction] = c[iv::maindir] + 60 * k;
    }
    if (c[iv::beamid] == 2) {
        MARK(c); const rt::Val k = bi::cos(c, c[iv::time]);
        MARK(c); c[bv::direction] = c[iv::maindir] - 60 * k;
    }
}

}  // namespace

void qvl_Object_oBeam_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Create_0"};
    if (c[bv::y] <= c[gv::waterlevel] || c[gv::waterlevel] == 0) {
        MARK(c); c[iv::inwater] = 0;
    } else {
        MARK(c); c[iv::inwater] = 1;
    }
    MARK(c); c[iv::time] = 0;
    MARK(c); c[iv::dohit] = 1;
    MARK(c); c[iv::smissile] = 0;
}

void qvl_Object_oBeam_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Step_0"};
    if (Set(c, iv::sbeam)) {
        MARK(c); c[iv::time] += 0.4;
        MARK(c); c[iv::w_arc] = 40;
    } else {
        MARK(c); c[iv::time] += 1;
        MARK(c); c[iv::w_arc] = 25;
        if (Set(c, iv::chargebeam)) {
            MARK(c); c[iv::w_arc] = 30;
        }
    }
    Projectile_CarryByPlayer(c, c[iv::maindir], true);
    const bool wave = Set(c, iv::wbeam), kirvex = Set(c, iv::sbeam);
    if (wave && !kirvex) {
        MARK(c); const rt::Val k = bi::cos(c, c[iv::time]);
        if (c[iv::wbeamdir] == 1) {
            MARK(c); c[bv::direction] = c[iv::maindir] + c[iv::w_arc] * k;
        }
        if (c[iv::wbeamdir] == 0) {
            MARK(c); c[bv::direction] = c[iv::maindir] - c[iv::w_arc] * k;
        }
    }
    if (kirvex && !wave && c[iv::beamid] == 1) KirvexUpper(c);
    if (kirvex && !wave && c[iv::beamid] == 2) KirvexLower(c);
    if (kirvex && c[iv::time] > 2 && c[iv::maindir] == 359.5) {
        MARK(c); c[bv::direction] = 0;
    }
    if (wave && kirvex) WaveWithKirvex(c);
    if (wave && Set(c, iv::pbeam)) {
        MARK(c); c[bv::image_angle] = c[bv::direction];
    }
    Projectile_CrossSurface(c);
    if (Projectile_BeyondView(c)) {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oBeam_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Alarm_0"};
    if (c[iv::ibeam] != 1) return;
    MARK(c); c[bv::alarm][0] = 3;
    if (Set(c, iv::sbeam)) {
        MARK(c); const rt::Val r = bi::random(c, 15);
        MARK(c); c[bv::alarm][0] = 7 + r;
    }
    MARK(c); const rt::Val r1 = bi::random(c, 4);
    MARK(c); const rt::Val r2 = bi::random(c, 4);
    MARK(c); const rt::Val dx = bi::floor(c, r1 - 2);
    MARK(c); const rt::Val dy = bi::floor(c, r2 - 2);
    MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x] + dx, c[bv::y] + dy, obj::oFXAnimSpark);
    const rt::Target spark = c.of(c[iv::spark]);
    MARK(c); spark[bv::gravity_direction] = 270;
    MARK(c); spark[bv::gravity] = 0.2;
    MARK(c); spark[bv::sprite_index] = spr::sIBeamFX;
    MARK(c); spark[bv::image_speed] = 0.3;
    MARK(c); spark[bv::image_index] = 0;
    MARK(c); spark[iv::additive] = 1;
}

void qvl_Object_oBeam_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Alarm_1"};
    if (c[iv::pbeam] != 1) return;
    MARK(c); c[bv::alarm][1] = 2 + c[iv::sbeam];
    if (!(c[iv::time] > 1)) return;
    MARK(c); c[iv::mytrail] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oBeamTrail);
    const rt::Target trail = c.of(c[iv::mytrail]);
    MARK(c); trail[bv::sprite_index] = c[bv::sprite_index];
    MARK(c); trail[bv::image_single] = 0;
    MARK(c); trail[bv::image_alpha] = 0.4;
    MARK(c); trail[bv::direction] = c[bv::direction];
    if (!Set(c, iv::wbeam)) {
        MARK(c); trail[bv::speed] = -0.5 * c[bv::speed];
    }
    MARK(c); trail[bv::image_angle] = c[bv::image_angle];
    MARK(c); trail[bv::image_xscale] = c[bv::image_xscale];
    MARK(c); trail[bv::image_yscale] = c[bv::image_yscale];
}

void qvl_Object_oBeam_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Alarm_2"};
    MARK(c); c[iv::dohit] = 1;
}

void qvl_Object_oBeam_Collision_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_25"};
    Projectile_BreakShotBlock(c);
    EndUnlessWave(c);
}

void qvl_Object_oBeam_Collision_26(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_26"};
    Projectile_BreakOther(c);
    EndUnlessWave(c);
}

void qvl_Object_oBeam_Collision_36(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_36"};
    Projectile_BreakOther(c);
    EndUnlessWave(c);
}

// A bomb that a projectile touches goes off at once.
void qvl_Object_oBeam_Collision_434(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_434"};
    Projectile_BreakOther(c);
    EndUnlessWave(c);
}

void qvl_Object_oBeam_Collision_441(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_441"};
    Projectile_BreakOther(c);
    EndUnlessWave(c);
}

// A projectile stops at a solid and shows a bomb block hidden under a tile.
void qvl_Object_oBeam_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_268"};
    EndUnlessWave(c);
    WITH(c, rt::OTHER) {
        if (c[bv::sprite_index] == spr::sBlockBomb) {
            MARK(c); bi::event_user(c, 1);
            MARK(c); c[bv::visible] = 1;
        }
    }
}

void qvl_Object_oBeam_Collision_497(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Collision_497"};
    MARK(c); bi::event_user(c, 1);
    MARK(c); bi::instance_destroy(c);
}

// Projectiles pass through the blob throwers' solids and the elder
// creature, and leave the alpha creature to its own collision event: these
// empty events keep the solid's from running.
void qvl_Object_oBeam_Collision_839(CInstance*, CInstance*) {}
void qvl_Object_oBeam_Collision_874(CInstance*, CInstance*) {}
void qvl_Object_oBeam_Collision_496(CInstance*, CInstance*) {}

// The hit: an uncharged plasma projectile may not hurt again for two steps.
// Ice wins over plasma, plasma over wave, wave over the charge.
void qvl_Object_oBeam_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Other_10"};
    if (Set(c, iv::pbeam) && !Set(c, iv::chargebeam)) {
        MARK(c); c[iv::dohit] = 0;
        MARK(c); c[bv::alarm][2] = 2;
    }
    MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSparkItem);
    const rt::Target expl = c.of(c[iv::expl]);
    MARK(c); expl[iv::additive] = 0;
    MARK(c); expl[bv::depth] = -1000;
    if (c[iv::chargebeam] == 0) {
        MARK(c); expl[bv::sprite_index] = spr::sBeamExpl;
    }
    if (c[iv::chargebeam] == 1) {
        MARK(c); expl[bv::sprite_index] = spr::sBeamExpl2;
    }
    if (Set(c, iv::wbeam)) {
        MARK(c); expl[bv::sprite_index] = spr::sWBeamExpl;
    }
    if (Set(c, iv::pbeam)) {
        MARK(c); expl[bv::sprite_index] = spr::sPBeamExpl;
    }
    if (Set(c, iv::ibeam)) {
        MARK(c); expl[bv::sprite_index] = spr::sIBeamExpl;
    }
    if (c[iv::ibeam] == 1) {
        REPEAT(3) {
            MARK(c); c[iv::expl2] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSparkItem);
            const rt::Target shard = c.of(c[iv::expl2]);
            MARK(c); shard[bv::sprite_index] = spr::sIBeamFX;
            MARK(c); const rt::Val up = bi::random(c, 3);
            MARK(c); shard[bv::vspeed] = -up;
            MARK(c); const rt::Val side = bi::random(c, 6);
            MARK(c); shard[bv::hspeed] = side - 3;
            MARK(c); shard[bv::gravity_direction] = 270;
            MARK(c); shard[bv::gravity] = 0.2;
            MARK(c); shard[bv::image_speed] = 0.3;
            MARK(c); shard[iv::additive] = 1;
            MARK(c); shard[bv::depth] = -1000;
        }
    }
    MARK(c); c[iv::light] = Projectile_FadeLight(c, obj::oFadeLight32, 5);
}

void qvl_Object_oBeam_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Other_11"};
    MARK(c); c[iv::rspark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSparkItem);
    const rt::Target rspark = c.of(c[iv::rspark]);
    MARK(c); rspark[bv::sprite_index] = spr::sReflectSpark;
    MARK(c); rspark[bv::image_speed] = 0.5;
    MARK(c); rspark[bv::depth] = -1000;
    Projectile_DeflectSound(c);
    MARK(c); c[iv::light] = Projectile_FadeLight(c, obj::oFadeLight32, 2);
}

// The glow beneath turns with the flight; the projectile keeps its aim.
void qvl_Object_oBeam_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBeam_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, spr::sFlare1, -1, c[bv::x], c[bv::y], c[iv::fxscale], c[iv::fyscale],
                                 c[bv::direction], c[iv::fcolor], c[iv::falpha]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], c[bv::image_xscale],
                                 c[bv::image_yscale], c[bv::image_angle], c[bv::image_blend], c[bv::image_alpha]);
}
