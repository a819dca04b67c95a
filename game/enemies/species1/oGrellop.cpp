// The small ground hopper: it idles, shakes, turns at walls, hops (higher
// when the player stands well above it) and spits an arcing glob at a
// player it faces at about its own height.

#include "enemies/species1/Species.h"

void qvl_Object_oGrellop_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -4, -12, 4, 0);
    MARK(c); const rt::Val start = bi::random(c, 5);
    MARK(c); c[bv::image_index] = bi::floor(c, start);
    MARK(c); c[iv::myhealth] = 10;
    Enemy_RandomizedFreezeHp(c);
    MARK(c); c[iv::damage] = 6;
    MARK(c); c[iv::hitsound] = snd::sndEHit1;
    MARK(c); c[iv::deathsound] = snd::sndEDeath1;
    MARK(c); c[iv::frozenspr] = spr::sGrellopFrozen;
    MARK(c); c[iv::canattack] = 1;
    MARK(c); c[iv::jumpheight] = -2;
    MARK(c); c[iv::state] = 1;
    MARK(c); const rt::Val hop = bi::random(c, 120);
    MARK(c); c[bv::alarm][0] = 60 + hop;
    MARK(c); const rt::Val shake = bi::random(c, 200);
    MARK(c); c[bv::alarm][1] = 90 + shake;
    MARK(c); const rt::Val spit = bi::random(c, 200);
    MARK(c); c[bv::alarm][2] = 200 + spit;
}

void qvl_Object_oGrellop_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Alarm_0"};
    MARK(c); const rt::Val wait = bi::random(c, 120);
    MARK(c); c[bv::alarm][0] = 60 + wait;
    if (c[iv::active] == 1 && c[iv::state] == 1) {
        MARK(c); c[iv::state] = 4;
        MARK(c); c[bv::image_index] = 0;
    }
}

void qvl_Object_oGrellop_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Alarm_1"};
    MARK(c); const rt::Val wait = bi::random(c, 220);
    MARK(c); c[bv::alarm][1] = 90 + wait;
    if (c[iv::active] == 1 && c[iv::state] == 1 && c[iv::target] == 0) {
        MARK(c); c[iv::state] = 2;
        MARK(c); c[bv::image_index] = 0;
    }
}

void qvl_Object_oGrellop_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Alarm_2"};
    MARK(c); const rt::Val wait = bi::random(c, 220);
    MARK(c); c[bv::alarm][2] = 200 + wait;
    const rt::Val playerY = c.of(obj::oCharacter)[bv::y];
    if (c[iv::active] == 1 && c[iv::state] == 1 && c[iv::target] == 1 && playerY - 32 <= c[bv::y] &&
        c[bv::y] <= playerY) {
        MARK(c); c[iv::state] = 5;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::canattack] = 1;
    }
}

namespace {

// Hops, turns at walls and spits, while active and not frozen.
void Act(rt::Ctx& c) {
    MARK(c); c[iv::yVel] += 0.2;
    const rt::Val playerY = c.of(obj::oCharacter)[bv::y];
    MARK(c); c[iv::jumpheight] = playerY <= c[bv::y] - 32 && c[iv::target] == 1 ? -4 : -2;
    if (c[iv::state] == 4 && c[bv::image_index] >= 3 && c[bv::image_index] <= 4) {
        MARK(c); c[bv::y] -= 1;
        MARK(c); c[iv::yVel] = c[iv::jumpheight] - c[iv::timer] / 50;
        MARK(c); c[iv::xVel] = c[iv::facing];
    }
    if (Species_Touches(c, scr::isCollisionBottom, 1)) {
        MARK(c); c[iv::yVel] = 0;
        if (c[iv::state] == 4 && c[bv::image_index] >= 5) {
            MARK(c); c[iv::state] = 1;
            MARK(c); c[iv::xVel] = 0;
        }
    }
    if (Species_Touches(c, scr::isCollisionRight, 4) && c[iv::facing] == 1 && c[iv::state] == 1) {
        MARK(c); c[iv::facing] = -1;
        MARK(c); c[iv::state] = 3;
    }
    if (Species_Touches(c, scr::isCollisionLeft, 4) && c[iv::facing] == -1 && c[iv::state] == 1) {
        MARK(c); c[iv::facing] = 1;
        MARK(c); c[iv::state] = 3;
    }
    if (c[iv::state] == 5 && c[bv::image_index] >= 4 && c[bv::image_index] <= 5 && c[iv::canattack] == 1) {
        MARK(c); c[iv::projectile] = bi::instance_create(c, c[bv::x], c[bv::y] - 4, obj::oGrellopSpit);
        const rt::Target glob = c.of(c[iv::projectile]);
        MARK(c); glob[bv::vspeed] = -3;
        MARK(c); glob[bv::hspeed] = 6 * c[iv::facing];
        MARK(c); c[iv::canattack] = 0;
    }
    if (c[iv::stun] == 0) {
        MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    }
}

}  // namespace

void qvl_Object_oGrellop_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    MARK(c); scr::enemy_target_check(c, 140, 0);
    if (c[iv::active] == 1 && c[iv::frozen] == 0) Act(c);
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
    MARK(c); c[bv::image_speed] = 0.2;
    const rt::Asset* const looks[] = {&spr::sGrellopIdle, &spr::sGrellopShake, &spr::sGrellopTurn,
                                      &spr::sGrellopJump, &spr::sGrellopAttack};
    for (int state = 1; state <= 5; ++state) {
        if (c[iv::state] == state) {
            MARK(c); c[bv::sprite_index] = *looks[state - 1];
        }
    }
}

// The hop holds its last frame in the air; the other poses end in idling.
void qvl_Object_oGrellop_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellop_Other_7"};
    if (c[iv::state] == 4) {
        MARK(c); c[bv::image_index] = 6;
    }
    if (c[iv::state] == 2 || c[iv::state] == 3 || c[iv::state] == 5) {
        MARK(c); c[iv::state] = 1;
    }
}

void qvl_Object_oGrellopSpit_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellopSpit_Create_0"};
    MARK(c); c[bv::gravity] = 0.2;
    MARK(c); c[bv::gravity_direction] = 270;
    MARK(c); c[iv::damage] = 3;
    MARK(c); c[iv::hpush] = 5;
    MARK(c); c[iv::vpush] = -3;
    MARK(c); c[bv::image_speed] = 0;
}

void qvl_Object_oGrellopSpit_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellopSpit_Collision_267"};
    Species_ShotHitsPlayer(c);
}

void qvl_Object_oGrellopSpit_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGrellopSpit_Destroy_0"};
    MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target splash = c.of(c[iv::spark]);
    MARK(c); splash[bv::image_speed] = 0.5;
    MARK(c); splash[iv::additive] = 0;
    MARK(c); splash[bv::depth] = -1;
    MARK(c); splash[bv::sprite_index] = spr::sGrellopProj;
}
