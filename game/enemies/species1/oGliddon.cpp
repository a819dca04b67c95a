// The leaping glider: it rests until the player comes near, leaps straight
// up turning towards the player, and swings down in a pendulum glide (on
// the hard difficulty it steers at the player instead), then rests 60 steps.

#include "enemies/species1/Species.h"

void qvl_Object_oGliddon_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGliddon_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -4, -4, 4, 0);
    MARK(c); c[iv::facing] = 1;
    MARK(c); c[iv::noglide] = 0;
    MARK(c); c[iv::myhealth] = 15;
    Enemy_RandomizedFreezeHp(c);
    MARK(c); c[iv::damage] = 5;
    MARK(c); c[iv::hitsound] = snd::sndEHit4;
    MARK(c); c[iv::deathsound] = snd::sndEDeath1;
    MARK(c); c[iv::frozenspr] = spr::sGliddonFrozen;
    MARK(c); c[iv::target] = 0;
    MARK(c); c[iv::canattack] = 1;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[bv::image_speed] = 0;
}

namespace {

void Rest(rt::Ctx& c) {
    MARK(c); c[bv::image_index] = 2;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::yVel] = 0;
    if (std::trunc(c[iv::target].get().real()) > 0 && std::trunc(c[iv::canattack].get().real()) > 0) {
        MARK(c); c[iv::yVel] = -5;
        MARK(c); c[bv::y] -= 4;
        MARK(c); c[iv::state] = 2;
        MARK(c); c[bv::image_index] = 1;
    }
}

void Rise(rt::Ctx& c) {
    if (c[bv::image_index] >= 1) {
        MARK(c); c[bv::image_index] -= 0.5;
    }
    if (Species_Touches(c, scr::isCollisionTop, 2)) {
        MARK(c); c[iv::yVel] = 0;
    }
    MARK(c); c[iv::facing] = c.of(obj::oCharacter)[bv::x] > c[bv::x] ? 1 : -1;
    if (c[iv::yVel] >= 0) {
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::state] = 3;
    }
}

// The rest of the glide still runs in the landing step.
void Glide(rt::Ctx& c) {
    if (c[bv::image_index] <= 6) {
        MARK(c); c[bv::image_index] += 0.5;
    }
    if (Species_Touches(c, scr::isCollisionBottom, 1)) {
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::canattack] = 0;
        MARK(c); c[bv::alarm][0] = 60;
        MARK(c); c[iv::state] = 1;
    }
    if (c[gv::difficulty] != 2 && c[iv::noglide] == 0) {
        MARK(c); c[iv::xVel] += 0.2 * c[iv::facing];
        MARK(c); const rt::Val swing = bi::abs(c, c[iv::xVel]);
        if (swing > 3) {
            MARK(c); c[iv::facing] = -c[iv::facing];
        }
        MARK(c); const rt::Val lift = bi::abs(c, c[iv::xVel]);
        if (lift > 1.3) {
            MARK(c); c[iv::yVel] -= 0.16;
        }
    }
    if (c[iv::target] == 1 && c[iv::noglide] == 0 && c[gv::difficulty] == 2) {
        const rt::Val playerX = c.of(obj::oCharacter)[bv::x];
        if (playerX > c[bv::x] && c[iv::xVel] < 4) {
            MARK(c); c[iv::xVel] += 0.2;
        }
        if (playerX < c[bv::x] && c[iv::xVel] > -4) {
            MARK(c); c[iv::xVel] -= 0.2;
        }
    }
}

}  // namespace

void qvl_Object_oGliddon_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGliddon_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    MARK(c); scr::enemy_target_check(c, 90, 1);
    if (c[iv::active] == 1 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) Rest(c);
        if (c[iv::state] == 2) Rise(c);
        if (c[iv::state] == 3) Glide(c);
        MARK(c); c[iv::yVel] += 0.1;
        if (c[iv::stun] == 0) {
            MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
        }
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oGliddon_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGliddon_Alarm_0"};
    MARK(c); c[iv::canattack] = 1;
}

void qvl_Object_oGliddon_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGliddon_Step_2"};
    if (Species_InLavaRoom(c) && c[bv::sprite_index] != spr::sGliddon_lava) {
        MARK(c); c[bv::sprite_index] = spr::sGliddon_lava;
    }
}
