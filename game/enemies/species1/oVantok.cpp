// The armoured walker with a lava cannon: it walks, stands to pour lava
// straight down and cools, on a fixed cycle, and draws its cannon itself.

#include "enemies/species1/Species.h"

void qvl_Object_oVantok_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::canbeX] = 0;
    MARK(c); c[iv::myhealth] = 200;
    MARK(c); c[iv::damage] = 24;
    MARK(c); c[iv::hitbeam] = 0;
    MARK(c); c[iv::hitmissile] = 0;
    MARK(c); c[iv::hitmissileexpl] = 0;
    MARK(c); c[iv::hitpbomb] = 1;
    MARK(c); c[iv::hitbomb] = 0;
    MARK(c); c[iv::hitscrewattack] = 1;
    MARK(c); c[iv::hitpseudoscrew] = 0;
    MARK(c); c[iv::canfreeze] = 0;
    MARK(c); c[iv::hitsound] = snd::sndRobotHit4;
    MARK(c); c[iv::deathsound] = snd::sndRobotExpl;
    MARK(c); c[iv::flipx] = 0;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::calpha] = 0;
    MARK(c); c[iv::hitemp] = 1;
    MARK(c); c[iv::empspr] = spr::sVantokDisabled;
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[bv::alarm][1] = 120;
}

// Walk 120 steps, fire 180, cool 30.
void qvl_Object_oVantok_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Alarm_1"};
    if (c[iv::state] == 1) {
        MARK(c); c[iv::state] = 2;
        MARK(c); c[bv::alarm][1] = 180;
    } else if (c[iv::state] == 2) {
        MARK(c); c[iv::state] = 3;
        MARK(c); c[bv::alarm][1] = 30;
    } else if (c[iv::state] == 3) {
        MARK(c); c[iv::state] = 1;
        MARK(c); c[bv::alarm][1] = 120;
    }
}

void qvl_Object_oVantok_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Alarm_0"};
    if (c[iv::state] == 2) {
        MARK(c); bi::instance_create(c, c[bv::x] + 9, c[bv::y] + 20, obj::oVantokLava);
    }
    MARK(c); c[bv::alarm][0] = 3;
}

namespace {

bool WallAt(rt::Ctx& c, double dx) {
    MARK(c); const rt::Val wall =
        bi::collision_line(c, c[bv::x] + dx, c[bv::y] - 8, c[bv::x] + dx, c[bv::y], obj::oSolid, 1, 1);
    return wall > 0;
}

}  // namespace

void qvl_Object_oVantok_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) {
            if (WallAt(c, -16) && c[iv::facing] == -1) {
                MARK(c); c[iv::facing] = 1;
            }
            if (WallAt(c, 16) && c[iv::facing] == 1) {
                MARK(c); c[iv::facing] = -1;
            }
            MARK(c); c[bv::hspeed] = c[iv::facing];
            MARK(c); c[iv::calpha] = 0;
        }
        if (c[iv::state] == 2) {
            MARK(c); c[bv::hspeed] = 0;
            if (c[iv::calpha] < 1) {
                MARK(c); c[iv::calpha] += 0.05;
            }
        }
        if (c[iv::state] == 3) {
            MARK(c); c[bv::hspeed] = 0;
            if (c[iv::calpha] > 0) {
                MARK(c); c[iv::calpha] -= 0.05;
            }
        }
        MARK(c); c[bv::image_speed] = 0.5;
    } else {
        MARK(c); c[bv::hspeed] = 0;
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death2(c);
        Species_Debris(c, 20);
    }
}

void qvl_Object_oVantok_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Other_10"};
    MARK(c); bi::event_inherited(c);
    Species_HitDebris(c);
}

// The cannon hides while the body flashes.
void qvl_Object_oVantok_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantok_Draw_0"};
    MARK(c); c[bv::image_xscale] = rt::set(c[iv::flipx]) ? c[iv::facing].get() : rt::Val(1);
    MARK(c); c[iv::myspr] = c[bv::sprite_index];
    const auto body = [&c](const rt::Val& colour, const rt::Val& alpha) {
        MARK(c); bi::draw_sprite_ext(c, c[iv::myspr], c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale], 1,
                                     c[bv::image_angle], colour, alpha);
    };
    if (!rt::set(c[iv::flashing])) {
        body(-1, c[bv::image_alpha]);
        MARK(c); bi::draw_sprite_ext(c, spr::sVantokCannon, c[bv::image_index], c[bv::x] + 5, c[bv::y] + 9,
                                     c[bv::image_xscale], 1, c[bv::image_angle], -1, c[iv::calpha]);
        return;
    }
    Enemy_DrawHitFlash(c, body);
}

void qvl_Object_oVantokLava_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantokLava_Create_0"};
    MARK(c); c[iv::damage] = 18;
    MARK(c); c[iv::hpush] = 8;
    MARK(c); c[iv::vpush] = -3;
    MARK(c); c[bv::vspeed] = 4;
    MARK(c); const rt::Val side = bi::random(c, 2);
    if (side < 1) {
        MARK(c); c[bv::image_xscale] = -1;
    }
}

void qvl_Object_oVantokLava_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantokLava_Collision_267"};
    Species_ShotHitsPlayer(c);
}

void qvl_Object_oVantokLava_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantokLava_Other_0"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oVantokLava_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVantokLava_Destroy_0"};
    Species_Impact(c, spr::sVantokLava2);
}
