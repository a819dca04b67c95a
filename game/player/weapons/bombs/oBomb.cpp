// The bomb the ball lays, with its 32-step fuse, and the flying bomb of the
// charge-bomb burst, which bounces, then settles into a lying bomb or stops
// in the air and goes off. Both go off the same way, by user event 0, which
// missile blasts, beams and enemies run on them too.
#include "player/weapons/bombs/Bombs.h"

void Bomb_Detonate(rt::Ctx& c) {
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oBombExpl);
    // Bombs going off together are heard as one.
    MARK(c); scr::PlaySoundMono(c, snd::sndBombExpl);
    MARK(c); c[iv::light] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFadeLight32);
    const rt::Target light = c.of(c[iv::light]);
    MARK(c); light[iv::fadespeed] = 0.1;
    MARK(c); light[bv::alarm][0] = 10;
    if (c[bv::y] > c[gv::waterlevel] + c[gv::wateroffset] && c[gv::waterlevel] != 0) {
        MARK(c); const rt::Val draw = bi::random(c, 4);
        MARK(c); const rt::Val count = 4 + bi::floor(c, draw);
        REPEAT(count) {
            MARK(c); c[iv::bubble] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oLBubble);
            // A bubble made too near the surface is gone at once.
            MARK(c); const rt::Val made = bi::instance_exists(c, c[iv::bubble]);
            if (rt::set(made)) {
                const rt::Target bubble = c.of(c[iv::bubble]);
                MARK(c); bubble[bv::hspeed] = 2 - bi::random(c, 4);
                MARK(c); bubble[bv::vspeed] = -0.1 - bi::random(c, 1);
            }
        }
    }
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oBomb_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Create_0"};
    MARK(c); c[bv::image_speed] = 0.25;
    MARK(c); c[bv::alarm][0] = 32;
    MARK(c); c[bv::alarm][1] = 8;
    MARK(c); c[bv::alarm][2] = 16;
}

// The fuse's end draws near: the bomb blinks faster twice.
void qvl_Object_oBomb_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Alarm_1"};
    MARK(c); c[bv::image_speed] = 0.5;
}

void qvl_Object_oBomb_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Alarm_2"};
    MARK(c); c[bv::image_speed] = 0.75;
}

void qvl_Object_oBomb_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBomb_Collision_438(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Collision_438"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBomb_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb_Other_10"};
    Bomb_Detonate(c);
}

// The burst sets the speed, direction, gravity and alarms right after.
void qvl_Object_oBomb2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Create_0"};
    MARK(c); c[bv::gravity_direction] = 270;
    MARK(c); c[bv::image_speed] = 0.5;
}

// A bomb resting on a solid keeps losing half its speed.
void qvl_Object_oBomb2_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Collision_268"};
    MARK(c); bi::move_bounce_all(c, false);
    MARK(c); c[bv::speed] *= 0.5;
}

// Settles into a lying bomb, which blinks at its middle pace from the start.
void qvl_Object_oBomb2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Alarm_0"};
    MARK(c); c[iv::bmb] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oBomb);
    MARK(c); c.of(c[iv::bmb])[bv::image_speed] = 0.5;
    MARK(c); bi::instance_destroy(c);
}

// Hangs where it is.
void qvl_Object_oBomb2_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Alarm_1"};
    MARK(c); c[bv::gravity] = 0;
    MARK(c); c[bv::speed] = 0;
}

void qvl_Object_oBomb2_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Alarm_2"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBomb2_Collision_438(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Collision_438"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBomb2_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBomb2_Other_10"};
    Bomb_Detonate(c);
}
