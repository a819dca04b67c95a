#include "player/weapons/projectiles/Projectiles.h"

void Projectile_CarryByPlayer(rt::Ctx& c, const rt::Val& aim, bool withKirvexRight) {
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    const rt::Target p = c.of(obj::oCharacter);
    const bool right = aim == 0 || (withKirvexRight && aim == 359.5) || aim == 45 || aim == 315;
    if (right && p[iv::xVel] > 0) {
        MARK(c); c[bv::x] += p[iv::xVel];
    }
    if ((aim == 180 || aim == 135 || aim == 225) && p[iv::xVel] < 0) {
        MARK(c); c[bv::x] += p[iv::xVel];
    }
    if (aim == 270 && p[iv::yVel] > 0) {
        MARK(c); c[bv::y] += p[iv::yVel];
    }
}

void Projectile_CrossSurface(rt::Ctx& c) {
    const rt::Val level = c[gv::waterlevel];
    if (c[bv::y] <= level || level == 0) {
        if (c[iv::inwater] == 1) {
            MARK(c); bi::instance_create(c, c[bv::x], level, obj::oSmallSplash);
        }
        MARK(c); c[iv::inwater] = 0;
    } else {
        if (c[iv::inwater] == 0) {
            MARK(c); bi::instance_create(c, c[bv::x], level, obj::oSmallSplash);
        }
        MARK(c); c[iv::inwater] = 1;
    }
}

bool Projectile_BeyondView(rt::Ctx& c) {
    const rt::Val left = c[bv::view_xview][0];
    const rt::Val top = c[bv::view_yview][0];
    return c[bv::x] < left - 48 || c[bv::x] > left + c[bv::view_wview][0] + 48 || c[bv::y] < top - 48 ||
           c[bv::y] > top + c[bv::view_hview][0] + 48;
}

void Projectile_BreakOther(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
    }
}

void Projectile_BreakShotBlock(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); scr::check_linkid(c);
        MARK(c); bi::event_user(c, 0);
    }
}

rt::Val Projectile_FadeLight(rt::Ctx& c, const rt::Asset& light, int steps) {
    MARK(c); const rt::Val id = bi::instance_create(c, c[bv::x], c[bv::y], light);
    MARK(c); c.of(id)[iv::fadespeed] = 0.1;
    MARK(c); c.of(id)[bv::alarm][0] = steps;
    return id;
}

void Projectile_DeflectSound(rt::Ctx& c) {
    MARK(c); scr::sfx_stop(c, snd::sndDeflect);
    MARK(c); scr::sfx_play(c, snd::sndDeflect);
}
