// The flying patroller: it goes to and fro at a fixed height, turning at
// walls and now and then on its own; on the hard difficulty it may aim at a
// player ahead of it, match the player's height and dash, trailing sparks.

#include "enemies/species1/Species.h"

void qvl_Object_oPlonku_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -4, -4, 4, 0);
    MARK(c); c[iv::myhealth] = 5;
    MARK(c); c[iv::damage] = 2;
    MARK(c); c[iv::hitsound] = snd::sndEHit1;
    MARK(c); c[iv::deathsound] = snd::sndEDeath2;
    MARK(c); c[iv::frozenspr] = spr::sPlonkuFrozen;
    MARK(c); c[iv::target] = 0;
    MARK(c); c[iv::state] = 1;
    MARK(c); const rt::Val turn = bi::random(c, 120);
    MARK(c); c[bv::alarm][0] = turn + 60;
    MARK(c); const rt::Val attack = bi::random(c, 120);
    MARK(c); c[bv::alarm][1] = attack + 90;
    MARK(c); c[bv::alarm][3] = 4;
}

namespace {

void StartTurn(rt::Ctx& c, double facing) {
    MARK(c); c[iv::facing] = facing;
    MARK(c); c[iv::state] = 2;
    MARK(c); c[bv::image_index] = 0;
}

void Patrol(rt::Ctx& c) {
    MARK(c); c[iv::xVel] = c[iv::facing];
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[bv::image_angle] = 0;
    if (Species_Touches(c, scr::isCollisionRight, 2) && c[iv::facing] == 1) StartTurn(c, -1);
    if (Species_Touches(c, scr::isCollisionLeft, 2) && c[iv::facing] == -1) StartTurn(c, 1);
}

void Aim(rt::Ctx& c) {
    const rt::Target player = c.of(obj::oCharacter);
    MARK(c); c[iv::xVel] *= 0.9;
    MARK(c); const rt::Val toward = bi::point_direction(c, c[bv::x], c[bv::y], player[bv::x], player[bv::y] - 16);
    MARK(c); c[bv::image_angle] = toward + (c[iv::facing] == -1 ? 180 : 0);
    if (c[bv::y] > player[bv::y] - 26) {
        MARK(c); c[iv::yVel] = -2;
    }
    if (c[bv::y] < player[bv::y] - 26) {
        MARK(c); c[iv::yVel] = 2;
    }
    if (player[bv::y] - 30 < c[bv::y] && c[bv::y] < player[bv::y] - 20) {
        MARK(c); scr::sfx_play(c, snd::sndPlonkuDash);
        MARK(c); c[iv::state] = 4;
        MARK(c); c[bv::alarm][2] = 60;
    }
    if (c[iv::target] == 0) {
        MARK(c); c[iv::state] = 1;
    }
}

// A wall within 4 pixels on either side ends the dash.
void Dash(rt::Ctx& c) {
    MARK(c); c[bv::image_angle] = 0;
    MARK(c); c[iv::xVel] = 3 * c[iv::facing];
    MARK(c); c[iv::yVel] = 0;
    if (Species_Touches(c, scr::isCollisionRight, 4) || Species_Touches(c, scr::isCollisionLeft, 4)) {
        MARK(c); c[iv::state] = 1;
    }
}

}  // namespace

void qvl_Object_oPlonku_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    MARK(c); scr::enemy_target_check(c, 180, 0);
    if (c[iv::frozen] == 0) {
        if (c[iv::active] == 1) {
            if (c[iv::state] == 1) Patrol(c);
            if (c[iv::state] == 2) {
                MARK(c); c[iv::xVel] *= 0.7;
            }
            if (c[iv::state] == 3) Aim(c);
            if (c[iv::state] == 4) Dash(c);
            if (c[iv::stun] == 0) {
                MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
            }
        }
        if (c[iv::active] == 0 && c[iv::state] == 4) {
            MARK(c); c[iv::state] = 1;
        }
        const struct {
            double state;
            const rt::Asset* sprite;
            double speed;
        } looks[] = {{1, &spr::sPlonku, 0.5}, {2, &spr::sPlonkuTurn, 0.2}, {3, &spr::sPlonku, 0.5},
                     {4, &spr::sPlonku, 1}};
        for (const auto& look : looks) {
            if (c[iv::state] == look.state) {
                MARK(c); c[bv::sprite_index] = *look.sprite;
                MARK(c); c[bv::image_speed] = look.speed;
            }
        }
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oPlonku_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Alarm_0"};
    MARK(c); const rt::Val wait = bi::random(c, 320);
    MARK(c); c[bv::alarm][0] = wait + 60;
    if (c[iv::state] == 1 && c[iv::frozen] == 0) StartTurn(c, -c[iv::facing].get().real());
}

// An aim that alarm 1 cuts short dashes without the sound and without the
// dash's own end timer.
void qvl_Object_oPlonku_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Alarm_1"};
    MARK(c); const rt::Val wait = bi::random(c, 120);
    MARK(c); c[bv::alarm][1] = wait + 60;
    if (c[iv::frozen] == 0) {
        if (c[iv::state] == 3) {
            MARK(c); c[iv::state] = 4;
        }
        if (c[iv::state] == 1 && c[iv::target] == 1 && c[gv::difficulty] == 2) {
            MARK(c); c[iv::state] = 3;
        }
    }
}

void qvl_Object_oPlonku_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Alarm_2"};
    if (c[iv::state] == 4) {
        MARK(c); c[iv::state] = 1;
    }
}

void qvl_Object_oPlonku_Alarm_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Alarm_3"};
    MARK(c); c[bv::alarm][3] = 5;
    if (c[iv::state] == 4 && c[iv::frozen] == 0) {
        MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x] + 2 * c[iv::facing], c[bv::y] - 1, obj::oFXTrail);
        const rt::Target spark = c.of(c[iv::spark]);
        MARK(c); spark[bv::sprite_index] = spr::sPlonkuSpark;
        MARK(c); spark[iv::additive] = 1;
        MARK(c); spark[bv::image_alpha] = 1;
        MARK(c); spark[iv::fadespeed] = 0.1;
        MARK(c); spark[bv::image_xscale] = c[iv::facing];
        MARK(c); spark[bv::depth] = -5;
        MARK(c); spark[bv::hspeed] = c[iv::xVel] / 2;
        MARK(c); spark[bv::image_speed] = 1;
    }
}

// The turn lasts one pass of the two-frame turn sprite.
void qvl_Object_oPlonku_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlonku_Other_7"};
    if (c[iv::state] == 2) {
        MARK(c); c[iv::state] = 1;
    }
}
