// The flying armoured robot: it drifts under drag and lunges at the player
// every 50 steps, sheds two armour plates as its health falls, and when
// beaten sparks, tips over and falls until it bursts. Lava burns it.

#include "enemies/species1/Species.h"

void qvl_Object_oSorrit_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::canbeX] = 0;
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -10, -14, 14, 14);
    MARK(c); c[iv::facing] = 1;
    MARK(c); c[iv::myhealth] = 100;
    MARK(c); c[iv::freezehp] = 50;
    MARK(c); c[iv::prevhealth] = c[iv::myhealth];
    MARK(c); c[iv::damage] = 24;
    MARK(c); c[iv::stuntime] = 5;
    MARK(c); c[iv::shell1hp] = 60;
    MARK(c); c[iv::shell2hp] = 40;
    MARK(c); c[iv::hpush] = 6;
    MARK(c); c[iv::vpush] = -3;
    MARK(c); c[iv::hitmissileexpl] = 0;
    MARK(c); c[iv::hitsound] = snd::sndRobotHit3;
    MARK(c); c[iv::deathsound] = snd::sndRobotExpl;
    MARK(c); c[iv::canfreeze] = 1;
    MARK(c); c[iv::frozenspr] = spr::sSorritFrozen;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::inwater] = 0;
    MARK(c); c[iv::hitemp] = 1;
    MARK(c); c[iv::empspr] = spr::sSorritDisabled;
    MARK(c); c[bv::alarm][0] = 1;
}

namespace {

void Blast(rt::Ctx& c, const rt::Val& x, const rt::Val& y, double scale, double depth) {
    MARK(c); c[iv::expl] = bi::instance_create(c, x, y, obj::oFXAnimSpark);
    const rt::Target blast = c.of(c[iv::expl]);
    MARK(c); blast[bv::image_speed] = 0.5;
    MARK(c); blast[iv::additive] = 0;
    MARK(c); blast[bv::sprite_index] = spr::sExpl1;
    MARK(c); blast[bv::depth] = depth;
    if (scale != 1) {
        MARK(c); blast[bv::image_xscale] = scale;
        MARK(c); blast[bv::image_yscale] = scale;
    }
}

void ThrowPlate(rt::Ctx& c, const rt::Asset& plate) {
    MARK(c); c[iv::deb] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oDebris);
    const rt::Target piece = c.of(c[iv::deb]);
    MARK(c); piece[bv::sprite_index] = plate;
    MARK(c); piece[bv::depth] = -4;
}

// A plate comes off the step health falls to or past its threshold.
void ShedPlate(rt::Ctx& c, const rt::IVar& threshold, double dx, double dy, const rt::Asset& plate) {
    if (!(c[iv::myhealth] <= c[threshold] && c[iv::prevhealth] > c[threshold])) return;
    Blast(c, c[bv::x] + dx, c[bv::y] + dy, 1, -5);
    for (int n = 0; n < 8; ++n) {
        MARK(c); c[iv::deb] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oDebris);
    }
    ThrowPlate(c, plate);
}

}  // namespace

void qvl_Object_oSorrit_Alarm_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Alarm_3"};
    MARK(c); const rt::Val dx = bi::random(c, 16);
    MARK(c); const rt::Val dy = bi::random(c, 16);
    Blast(c, c[bv::x] - 8 + dx, c[bv::y] - 8 + dy, 0.5, -4);
    MARK(c); c[bv::alarm][3] = 3;
}

void qvl_Object_oSorrit_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Alarm_0"};
    const rt::Target player = c.of(obj::oCharacter);
    if (player[bv::y] - 20 > c[bv::y]) {
        MARK(c); c[iv::yVel] = 3.5;
    } else if (player[bv::y] - 20 < c[bv::y]) {
        MARK(c); c[iv::yVel] = -3.5;
    }
    if (player[bv::x] > c[bv::x]) {
        MARK(c); c[iv::xVel] = 4;
        if (c[iv::facing] == -1) {
            MARK(c); c[iv::turning] = 5;
        }
    } else if (player[bv::x] < c[bv::x]) {
        MARK(c); c[iv::xVel] = -4;
        if (c[iv::facing] == 1) {
            MARK(c); c[iv::turning] = 5;
        }
    }
    MARK(c); c[bv::alarm][0] = 50;
}

namespace {

// The dying fall: no more hits or lunges, gravity 0.1, tipping towards its
// motion, and the burst on ground, after 240 steps or below the view.
void Fall(rt::Ctx& c) {
    MARK(c); c[iv::canbehit] = 0;
    MARK(c); c[bv::alarm][0] = 0;
    MARK(c); c[iv::yVel] += 0.1;
    MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    if (c[iv::xVel] <= 0) {
        MARK(c); c[bv::image_angle] += 0.6;
    } else {
        MARK(c); c[bv::image_angle] -= 0.6;
    }
    if (Species_Touches(c, scr::isCollisionLeft, 1) || Species_Touches(c, scr::isCollisionRight, 1)) {
        MARK(c); c[iv::xVel] = 0;
    }
    if (Species_Touches(c, scr::isCollisionBottom, 1) || c[iv::statetime] > 240 ||
        c[bv::y] > c[bv::view_yview][0] + 240) {
        MARK(c); scr::enemy_death2(c);
        Species_Debris(c, 20);
    }
}

}  // namespace

void qvl_Object_oSorrit_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 70);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0 && c[iv::state] != 100) {
        if (c[iv::state] == 1) {
            MARK(c); c[iv::xVel] *= 0.95;
            MARK(c); c[iv::yVel] *= 0.95;
            if (rt::set(c[iv::inwater])) {
                MARK(c); c[iv::xVel] *= 0.9;
                MARK(c); c[iv::yVel] *= 0.9;
            }
        }
        MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    }
    if (c[iv::turning] == 2) {
        MARK(c); c[iv::facing] = -c[iv::facing];
    }
    if (Enemy_Whole(c[iv::inwater]) && c[gv::watertype] == 1) {
        MARK(c); c[iv::flashing] = 1;
        MARK(c); c[iv::myhealth] -= 1;
        MARK(c); bi::event_user(c, 1);
        if (c[iv::myhealth] <= 0) {
            MARK(c); c[iv::state] = 100;
        }
    }
    if (c[iv::state] == 100) Fall(c);
    if (c[iv::turning] > 0) {
        MARK(c); c[iv::turning] -= 1;
    }
}

void qvl_Object_oSorrit_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Other_11"};
    ShedPlate(c, iv::shell1hp, 0, -8, spr::sSorritArmor1);
    ShedPlate(c, iv::shell2hp, 8, 0, spr::sSorritArmor2);
    if (c[iv::myhealth] <= 0 && c[iv::prevhealth] > 0) {
        MARK(c); c[bv::alarm][3] = 1;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::yVel] = -2;
        MARK(c); c[iv::xVel] /= 2;
    }
    MARK(c); c[iv::prevhealth] = c[iv::myhealth];
}

void qvl_Object_oSorrit_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Other_10"};
    MARK(c); bi::event_inherited(c);
    MARK(c); bi::event_user(c, 1);
    Species_HitDebris(c);
}

void qvl_Object_oSorrit_Collision_186(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Collision_186"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::myhealth] > c[iv::shell1hp]) ThrowPlate(c, spr::sSorritArmor1);
    if (c[iv::myhealth] > c[iv::shell2hp]) ThrowPlate(c, spr::sSorritArmor2);
}

// Freezing needs health below 50, so only the second plate can be left.
void qvl_Object_oSorrit_Other_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Other_25"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::myhealth] > c[iv::shell2hp]) ThrowPlate(c, spr::sSorritArmor2);
}

void qvl_Object_oSorrit_Other_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Other_0"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oSorrit_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSorrit_Draw_0"};
    MARK(c); c[bv::image_xscale] = c[iv::facing];
    const bool turning = c[iv::turning] > 0;
    const rt::Val body = turning ? rt::Val(spr::sSorritTurn) : c[bv::sprite_index].get();
    const rt::Asset& plate1 = turning ? spr::sSorritTurnArmor1 : spr::sSorritArmor1;
    const rt::Asset& plate2 = turning ? spr::sSorritTurnArmor2 : spr::sSorritArmor2;
    const auto part = [&c](const rt::Val& sprite, const rt::Val& colour, const rt::Val& alpha) {
        MARK(c); bi::draw_sprite_ext(c, sprite, c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale], 1,
                                     c[bv::image_angle], colour, alpha);
    };
    const auto pose = [&](const rt::Val& colour, const rt::Val& alpha) {
        part(body, colour, alpha);
        if (c[iv::myhealth] > c[iv::shell1hp]) part(plate1, colour, alpha);
        if (c[iv::myhealth] > c[iv::shell2hp]) part(plate2, colour, alpha);
    };
    if (!rt::set(c[iv::flashing])) {
        pose(-1, c[bv::image_alpha]);
        return;
    }
    Enemy_DrawHitFlash(c, pose);
}
