// The floating patroller: it turns at walls and on its timer, and drifts
// towards the player's height while the player is ahead of it. In the lava
// room, deep down, it takes its lava look.

#include "enemies/species1/Species.h"

void qvl_Object_oTazzle_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTazzle_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -6, -6, 4, 3);
    MARK(c); c[iv::myhealth] = 8;
    MARK(c); c[iv::damage] = 5;
    MARK(c); c[iv::hitsound] = snd::sndEHit3;
    MARK(c); c[iv::deathsound] = snd::sndEDeath2;
    MARK(c); c[iv::frozenspr] = spr::sTazzleFrozen;
    MARK(c); c[iv::target] = 0;
    MARK(c); c[iv::flipx] = 0;
    MARK(c); c[iv::state] = 1;
    MARK(c); const rt::Val wait = bi::random(c, 90);
    MARK(c); c[bv::alarm][0] = wait + 60;
    MARK(c); c[bv::image_speed] = 0.5;
}

void qvl_Object_oTazzle_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTazzle_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    MARK(c); scr::enemy_target_check(c, 120, 0);
    if (c[iv::active] == 1 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) {
            MARK(c); c[iv::xVel] = 0.5 * c[iv::facing];
            Species_TurnAtWalls(c);
            if (c[iv::target] == 1) {
                const rt::Val level = c.of(obj::oCharacter)[bv::y] - 8;
                if (level > c[bv::y]) {
                    MARK(c); c[iv::yVel] = 0.1;
                }
                if (level < c[bv::y]) {
                    MARK(c); c[iv::yVel] = -0.1;
                }
            } else {
                MARK(c); c[iv::yVel] = 0;
            }
        }
        if (c[iv::stun] == 0) {
            MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
        }
        MARK(c); c[bv::image_speed] = 0.5;
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oTazzle_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTazzle_Alarm_0"};
    Species_TimedTurn(c);
}

void qvl_Object_oTazzle_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTazzle_Step_2"};
    if (Species_InLavaRoom(c) && c[bv::y] > 500 && c[bv::sprite_index] != spr::sTazzle_lava) {
        MARK(c); c[bv::sprite_index] = spr::sTazzle_lava;
    }
}
