#include "enemies/species1/Species.h"

void Species_Debris(rt::Ctx& c, int count) {
    for (int n = 0; n < count; ++n) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oDebris);
    }
}

void Species_HitDebris(rt::Ctx& c) {
    MARK(c); const rt::Val chance = bi::random(c, 2);
    if (chance < 0.2) Species_Debris(c, 1);
}

void Species_ShotHitsPlayer(rt::Ctx& c) {
    MARK(c); bi::event_inherited(c);
    MARK(c); bi::instance_destroy(c);
}

void Species_Impact(rt::Ctx& c, const rt::Asset& sprite) {
    MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target impact = c.of(c[iv::spark]);
    MARK(c); impact[iv::additive] = 0;
    MARK(c); impact[bv::depth] = -1;
    MARK(c); impact[bv::sprite_index] = sprite;
}

bool Species_Touches(rt::Ctx& c, const rt::Script& probe, double distance) {
    MARK(c); const rt::Val touching = probe(c, distance);
    return rt::set(touching);
}

void Species_TurnAtWalls(rt::Ctx& c) {
    if (Species_Touches(c, scr::isCollisionRight, 2) && c[iv::facing] == 1) {
        MARK(c); c[iv::facing] = -1;
    }
    if (Species_Touches(c, scr::isCollisionLeft, 2) && c[iv::facing] == -1) {
        MARK(c); c[iv::facing] = 1;
    }
}

void Species_TimedTurn(rt::Ctx& c) {
    MARK(c); c[bv::alarm][0] = c[iv::timer];
    MARK(c); c[iv::facing] = -c[iv::facing];
}

bool Species_InLavaRoom(rt::Ctx& c) {
    if (c[bv::room] != rm::rm_a0h08) return false;
    MARK(c); const rt::Val lava = bi::instance_exists(c, obj::oLavaSurface);
    return rt::set(lava);
}
