// The missile shell: it flies straight (a super missile faster every step),
// rides with the player, passes two kinds of solid, breaks shot and sand
// blocks, and explodes (user event 0) or glances off (user event 1), handing
// its trail its last speed either way.
#include "player/weapons/projectiles/Projectiles.h"

namespace {

bool Super(rt::Ctx& c) { return c[iv::smissile] > 0.5; }

// The trail glides on at the shell's speed for `steps` steps, then fades.
void ReleaseTrail(rt::Ctx& c, int steps) {
    const rt::Target trail = c.of(c[iv::trail]);
    MARK(c); trail[bv::speed] = c[bv::speed];
    MARK(c); trail[bv::alarm][0] = steps;
}

void DestroyFlame(rt::Ctx& c) {
    WITH(c, c[iv::flame]) {
        MARK(c); bi::instance_destroy(c);
    }
}

}  // namespace

void qvl_Object_oMissile_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Create_0"};
    if (c[bv::y] > c[gv::waterlevel] && c[gv::waterlevel] != 0) {
        MARK(c); c[iv::inwater] = 1;
    } else {
        MARK(c); c[iv::inwater] = 0;
    }
    MARK(c); c[bv::alarm][1] = 1;
    MARK(c); c[iv::pbeam] = 0;
    MARK(c); c[iv::ibeam] = 0;
    MARK(c); c[iv::wbeam] = 0;
    MARK(c); c[iv::sbeam] = 0;
    MARK(c); c[iv::startx] = c[bv::x];
    MARK(c); c[iv::starty] = c[bv::y];
    MARK(c); c[iv::flame] = rt::NOONE;
    MARK(c); c[bv::image_speed] = 0.5;
    // The developer's way to try shells on the gamma creature from anywhere.
    if (c.of(obj::oControl)[iv::debug] > 0) {
        MARK(c); const rt::Val gamma = bi::instance_exists(c, obj::oMGamma);
        if (rt::set(gamma)) {
            MARK(c); c[bv::x] = c.of(obj::oMGamma)[bv::x];
            MARK(c); c[bv::y] = c.of(obj::oMGamma)[bv::y] + 16;
        }
    }
}

// One step after launch: a puff of smoke halfway back to the arm, and the
// exhaust flame.
void qvl_Object_oMissile_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Alarm_1"};
    const rt::Val px = c[iv::startx] + (c[bv::x] - c[iv::startx]) / 2;
    const rt::Val py = c[iv::starty] + (c[bv::y] - c[iv::starty]) / 2;
    if (c[iv::smissile] == 0) {
        MARK(c); scr::make_smoke_explosion2(c, px, py);
    } else {
        MARK(c); scr::make_smoke_explosion(c, px, py);
    }
    MARK(c); c[iv::flame] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oMissileFlame);
    const rt::Target flame = c.of(c[iv::flame]);
    MARK(c); flame[bv::image_angle] = c[bv::image_angle];
    if (Super(c)) {
        MARK(c); flame[bv::sprite_index] = spr::sSMissileFlame;
    }
}

void qvl_Object_oMissile_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Step_0"};
    Projectile_CarryByPlayer(c, c[bv::direction], false);
    if (Super(c)) {
        MARK(c); c[bv::speed] += 0.5;
    }
    Projectile_CrossSurface(c);
    if (Projectile_BeyondView(c)) {
        ReleaseTrail(c, 30);
        DestroyFlame(c);
        MARK(c); bi::instance_destroy(c);
    }
    const rt::Target trail = c.of(c[iv::trail]);
    MARK(c); trail[bv::x] = c[bv::x];
    MARK(c); trail[bv::y] = c[bv::y];
    MARK(c); const rt::Val flame = bi::instance_exists(c, c[iv::flame]);
    if (rt::set(flame)) {
        MARK(c); c.of(c[iv::flame])[bv::x] = c[bv::x];
        MARK(c); c.of(c[iv::flame])[bv::y] = c[bv::y];
    }
}

// Shells pass through the blob throwers' solids and the elder creature:
// these empty events keep the solid's from running.
void qvl_Object_oMissile_Collision_874(CInstance*, CInstance*) {}
void qvl_Object_oMissile_Collision_839(CInstance*, CInstance*) {}

void qvl_Object_oMissile_Collision_497(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_497"};
    MARK(c); bi::event_user(c, 1);
}

// The alpha creature is hurt only while it can be hit; otherwise the shell
// flies on.
void qvl_Object_oMissile_Collision_496(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_496"};
    if (c.of(rt::OTHER)[iv::canbehit] > 0.5) {
        MARK(c); bi::event_user(c, 0);
    }
}

void qvl_Object_oMissile_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_268"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oMissile_Collision_36(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_36"};
    Projectile_BreakOther(c);
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oMissile_Collision_26(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_26"};
    Projectile_BreakOther(c);
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oMissile_Collision_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Collision_25"};
    Projectile_BreakShotBlock(c);
    MARK(c); bi::event_user(c, 0);
}

// The explosion: a small blast for a missile, a full one with a quake and
// the pad's vibration for a super missile; bubbles when under liquid.
void qvl_Object_oMissile_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Other_10"};
    MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oMissileExpl);
    const rt::Target expl = c.of(c[iv::expl]);
    if (c[iv::smissile] == 0) {
        MARK(c); expl[bv::image_xscale] = 0.6;
        MARK(c); expl[bv::image_yscale] = 0.6;
        MARK(c); expl[iv::damage] = 5;
        MARK(c); expl[iv::smissile] = 0;
        MARK(c); scr::PlaySoundMono(c, snd::sndMissileExpl);
        MARK(c); c[iv::light] = Projectile_FadeLight(c, obj::oFadeLight32, 10);
    }
    if (Super(c)) {
        MARK(c); c[iv::quake] = bi::instance_create(c, 0, 0, obj::oQuake);
        const rt::Target quake = c.of(c[iv::quake]);
        MARK(c); quake[iv::delay] = 0;
        MARK(c); quake[iv::duration] = 10;
        MARK(c); quake[iv::intensity] = 2;
        MARK(c); expl[iv::damage] = 25;
        MARK(c); expl[iv::smissile] = 1;
        MARK(c); scr::sfx_stop(c, snd::sndFlyby);
        MARK(c); scr::PlaySoundMono(c, snd::sndSMissileExpl);
        MARK(c); c[iv::light] = Projectile_FadeLight(c, obj::oFadeLight64, 10);
        MARK(c); scr::ctrl_vibrate(c, 0, 0, 20);
    }
    if (c[iv::inwater] > 0.5) {
        MARK(c); const rt::Val extra = bi::random(c, 4);
        MARK(c); const rt::Val n = 4 + bi::floor(c, extra);
        REPEAT(n) {
            MARK(c); c[iv::bubble] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oLBubble);
            MARK(c); const rt::Val alive = bi::instance_exists(c, c[iv::bubble]);
            if (rt::set(alive)) {
                MARK(c); const rt::Val h = bi::random(c, 4);
                MARK(c); c.of(c[iv::bubble])[bv::hspeed] = 2 - h;
                MARK(c); const rt::Val v = bi::random(c, 1);
                MARK(c); c.of(c[iv::bubble])[bv::vspeed] = -0.1 - v;
            }
        }
    }
    ReleaseTrail(c, 2);
    DestroyFlame(c);
    MARK(c); bi::instance_destroy(c);
}

// Glancing off: a spark, the shell's falling piece popping back, and the
// deflection sound.
void qvl_Object_oMissile_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMissile_Other_11"};
    MARK(c); c[iv::rspark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target rspark = c.of(c[iv::rspark]);
    MARK(c); rspark[bv::sprite_index] = spr::sReflectSpark;
    MARK(c); rspark[bv::image_speed] = 0.5;
    MARK(c); rspark[bv::depth] = -120;
    MARK(c); c[iv::rmsl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oRMissile);
    const rt::Target piece = c.of(c[iv::rmsl]);
    if (Super(c)) {
        MARK(c); piece[bv::sprite_index] = spr::sSMissile;
    }
    MARK(c); const rt::Val spread = bi::random(c, 20);
    MARK(c); piece[bv::direction] = c[bv::direction] + 190 - spread;
    if (c[bv::direction] != 90) {
        MARK(c); piece[bv::speed] = 2;
        MARK(c); piece[bv::vspeed] = -2;
    }
    Projectile_DeflectSound(c);
    ReleaseTrail(c, 2);
    DestroyFlame(c);
    MARK(c); c[iv::light] = Projectile_FadeLight(c, obj::oFadeLight32, 2);
    MARK(c); bi::instance_destroy(c);
}
