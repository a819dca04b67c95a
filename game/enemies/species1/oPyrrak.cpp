// The wall turret: it opens, fires one fireball along its facing, closes
// and waits, on a cycle set by the difficulty and the placement's wait.

#include "enemies/species1/Species.h"

namespace {

// The delay from opening to firing, and from firing to closing.
double FireDelay(rt::Ctx& c) {
    if (c[gv::difficulty] == 0) return 30;
    if (c[gv::difficulty] == 1) return 20;
    return 10;
}

}  // namespace

void qvl_Object_oPyrrak_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::canbeX] = 0;
    MARK(c); c[iv::myhealth] = 11;
    MARK(c); c[iv::damage] = 4;
    MARK(c); c[iv::hitsound] = snd::sndRobotHit2;
    MARK(c); c[iv::deathsound] = snd::sndRobotExpl;
    MARK(c); c[iv::frozenspr] = spr::sPyrrakFrozen;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::alarm][0] = c[gv::difficulty] == 0 ? 90 : 60;
    MARK(c); c[iv::hitemp] = 1;
    MARK(c); c[iv::empspr] = spr::sPyrrakDisabled;
    MARK(c); c[iv::freezefall] = 0;
}

void qvl_Object_oPyrrak_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Other_4"};
    MARK(c); c[bv::image_xscale] = c[iv::facing];
}

void qvl_Object_oPyrrak_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Alarm_0"};
    MARK(c); c[iv::state] = 2;
    MARK(c); c[bv::alarm][1] = FireDelay(c);
}

void qvl_Object_oPyrrak_Alarm_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Alarm_1"};
    if (c[iv::active] == 1 && c[iv::frozen] == 0) {
        MARK(c); c[iv::poffset] = 8 * c[iv::facing];
        MARK(c); c[iv::yoffset] = c[iv::facing] == 1 ? 4 : 2;
        MARK(c); c[iv::projectile] =
            bi::instance_create(c, c[bv::x] + c[iv::poffset], c[bv::y] - c[iv::yoffset], obj::oPyrrakProj);
        const rt::Target ball = c.of(c[iv::projectile]);
        MARK(c); ball[bv::hspeed] = (3 + c[gv::difficulty]) * c[iv::facing];
        MARK(c); ball[bv::image_angle] = ball[bv::direction];
        MARK(c); scr::PlaySoundMono(c, snd::sndFireball);
    }
    MARK(c); c[bv::alarm][2] = FireDelay(c);
}

void qvl_Object_oPyrrak_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Alarm_2"};
    MARK(c); c[iv::state] = 1;
    if (c[gv::difficulty] == 0) {
        MARK(c); c[bv::alarm][0] = c[iv::timer] * 1.5;
    } else if (c[gv::difficulty] == 1) {
        MARK(c); c[bv::alarm][0] = c[iv::timer];
    } else {
        MARK(c); c[bv::alarm][0] = c[iv::timer] * 0.5;
    }
}

void qvl_Object_oPyrrak_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 20);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1 && c[bv::image_index] > 0) {
            MARK(c); c[bv::image_index] -= 0.5;
        }
        if (c[iv::state] == 2 && c[bv::image_index] < 3) {
            MARK(c); c[bv::image_index] += 0.5;
        }
    }
    if (c[iv::state] == 100) {
        // The wreck never finishes its animation, so it stays on the wall.
        MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
        const rt::Target wreck = c.of(c[iv::spark]);
        MARK(c); wreck[bv::sprite_index] = spr::sPyrrakDestr;
        MARK(c); wreck[bv::image_speed] = 0;
        MARK(c); wreck[bv::depth] = 1;
        MARK(c); wreck[bv::image_xscale] = c[iv::facing];
        Species_Debris(c, 20);
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oPyrrak_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Other_10"};
    MARK(c); bi::event_inherited(c);
    Species_HitDebris(c);
}

// The disabled turret stays on the wall.
void qvl_Object_oPyrrak_Collision_186(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrak_Collision_186"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c.of(c[iv::emp])[iv::falling] = 0;
}

void qvl_Object_oPyrrakProj_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrakProj_Create_0"};
    MARK(c); c[iv::damage] = 3;
    MARK(c); c[iv::hpush] = 5;
    MARK(c); c[iv::vpush] = -3;
}

void qvl_Object_oPyrrakProj_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrakProj_Collision_267"};
    Species_ShotHitsPlayer(c);
}

void qvl_Object_oPyrrakProj_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrakProj_Other_0"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oPyrrakProj_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPyrrakProj_Destroy_0"};
    Species_Impact(c, spr::sProjImpact1);
}
