// The flyer that invisible spawners release: it rises until it is above the
// player, then crosses the room towards the side the player was on when it
// appeared, and is gone once it leaves the room.

#include "enemies/species1/Species.h"

void qvl_Object_oFenrik_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFenrik_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::myhealth] = 5;
    MARK(c); c[iv::damage] = 8;
    MARK(c); c[iv::hitsound] = snd::sndEHit2;
    MARK(c); c[iv::deathsound] = snd::sndEDeath2;
    MARK(c); c[iv::frozenspr] = spr::sFenrikFrozen;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::active] = 1;
    const rt::Target player = c.of(obj::oCharacter);
    if (c[bv::x] >= player[bv::x]) {
        MARK(c); c[iv::facing] = -1;
    }
    if (c[bv::x] < player[bv::x]) {
        MARK(c); c[iv::facing] = 1;
    }
}

void qvl_Object_oFenrik_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFenrik_Step_0"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) {
            MARK(c); c[bv::image_speed] = 0;
            MARK(c); c[bv::image_index] = 1;
            MARK(c); c[bv::vspeed] = -2;
            if (c[bv::y] <= c.of(obj::oCharacter)[bv::y] - 30) {
                MARK(c); c[iv::state] = 2;
            }
        }
        if (c[iv::state] == 2) {
            MARK(c); c[bv::image_speed] = 0.4;
            MARK(c); c[bv::vspeed] = 0;
            MARK(c); c[bv::hspeed] = 2.5 * c[iv::facing];
        }
    } else {
        MARK(c); c[bv::speed] = 0;
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oFenrik_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFenrik_Other_0"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oFenrikSpawner_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFenrikSpawner_Create_0"};
    MARK(c); c[bv::alarm][0] = 1;
}

// Both distance bounds are strict; at most three Fenriks fly at once, over
// all spawners together.
void qvl_Object_oFenrikSpawner_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFenrikSpawner_Alarm_0"};
    MARK(c); const rt::Val near = bi::distance_to_object(c, obj::oCharacter);
    bool release = near < 180;
    if (release) {
        MARK(c); const rt::Val far = bi::distance_to_object(c, obj::oCharacter);
        release = far > 32;
    }
    if (release) {
        MARK(c); const rt::Val flying = bi::instance_number(c, obj::oFenrik);
        release = flying <= 2;
    }
    if (release) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oFenrik);
        MARK(c); c[bv::alarm][0] = 100;
    } else {
        MARK(c); c[bv::alarm][0] = 30;
    }
}
