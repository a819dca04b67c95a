// The circling flyer: it turns by a fixed angle each step at a fixed speed,
// through walls, and hangs still outside the view or while stunned.

#include "enemies/species1/Species.h"

void qvl_Object_oZolgath_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oZolgath_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::myhealth] = 15;
    Enemy_RandomizedFreezeHp(c);
    MARK(c); c[iv::damage] = 12;
    MARK(c); c[iv::hitsound] = snd::sndEHit2;
    MARK(c); c[iv::deathsound] = snd::sndEDeath1;
    MARK(c); c[iv::frozenspr] = spr::sZolgathFrozen;
    MARK(c); c[iv::flipx] = 0;
    MARK(c); c[iv::state] = 1;
}

void qvl_Object_oZolgath_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oZolgath_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) {
            MARK(c); c[bv::direction] += c[iv::rotspeed] * c[iv::facing];
            MARK(c); c[bv::speed] = c[iv::myspeed];
        }
        MARK(c); c[bv::image_speed] = 0.3;
    } else {
        MARK(c); c[bv::speed] = 0;
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}
