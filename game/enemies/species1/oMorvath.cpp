// The slow patroller: half a pixel a step sideways, turning at walls and on
// its timer; it never chases the player.

#include "enemies/species1/Species.h"

void qvl_Object_oMorvath_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMorvath_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -4, -4, 4, 0);
    MARK(c); c[iv::myhealth] = 18;
    Enemy_RandomizedFreezeHp(c);
    MARK(c); c[iv::damage] = 8;
    MARK(c); c[iv::hitsound] = snd::sndEHit1;
    MARK(c); c[iv::deathsound] = snd::sndEDeath1;
    MARK(c); c[iv::frozenspr] = spr::sMorvathFrozen;
    MARK(c); c[iv::flipx] = 0;
    MARK(c); c[iv::state] = 1;
    MARK(c); const rt::Val wait = bi::random(c, 200);
    MARK(c); c[bv::alarm][0] = wait + 120;
}

void qvl_Object_oMorvath_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMorvath_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    if (c[iv::active] == 1 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) {
            MARK(c); c[iv::xVel] = 0.5 * c[iv::facing];
            Species_TurnAtWalls(c);
        }
        if (c[iv::stun] == 0) {
            MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
        }
        MARK(c); c[bv::image_speed] = 0.4;
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oMorvath_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMorvath_Alarm_0"};
    Species_TimedTurn(c);
}
