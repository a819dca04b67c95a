// The ends of an enemy: blasts, a drop, the death sound, one kill, and the
// enemy destroyed; the frozen shattering leaves ice shards and bubbles and
// counts no kill.

#include "enemies/common/Enemy.h"

namespace {

// One blast of the death sequences, set up in the order create, speed,
// blending, sprite; its id stays in `expl`.
void Blast(rt::Ctx& c, const rt::Val& x, const rt::Val& y, const rt::Val& speed) {
    MARK(c); c[iv::expl] = bi::instance_create(c, x, y, obj::oFXAnimSpark);
    const rt::Target expl = c.of(c[iv::expl]);
    MARK(c); expl[bv::image_speed] = speed;
    MARK(c); expl[iv::additive] = 0;
    MARK(c); expl[bv::sprite_index] = spr::sExpl1;
}

void Drop(rt::Ctx& c) {
    MARK(c); scr::spawn_rnd_pickup(c, 100);
}

void Ending(rt::Ctx& c) {
    Enemy_DestroyPlatform(c);
    Enemy_CountKill(c);
    MARK(c); bi::instance_destroy(c);
}

}  // namespace

DynValue* qvl_Script_enemy_death(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_death", result, argc, args};
    Drop(c);
    Blast(c, c[bv::x], c[bv::y], 0.5);
    MARK(c); scr::PlaySoundMono(c, c[iv::deathsound]);
    Ending(c);
    return c.ret();
}

DynValue* qvl_Script_enemy_death2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_death2", result, argc, args};
    Blast(c, c[bv::x], c[bv::y], 0.5);
    for (int n = 0; n < 5; ++n) {
        MARK(c); const rt::Val dy = bi::random(c, 40);
        MARK(c); const rt::Val dx = bi::random(c, 40);
        MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x] - 20 + dx, c[bv::y] - 20 + dy, obj::oFXAnimSpark);
        MARK(c); const rt::Val speed = bi::random(c, 0.4);
        const rt::Target expl = c.of(c[iv::expl]);
        MARK(c); expl[bv::image_speed] = speed + 0.4;
        MARK(c); expl[iv::additive] = 0;
        MARK(c); expl[bv::sprite_index] = spr::sExpl1;
    }
    Drop(c);
    MARK(c); scr::PlaySoundMono(c, c[iv::deathsound]);
    Ending(c);
    return c.ret();
}

DynValue* qvl_Script_enemy_death3(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_death3", result, argc, args};
    Blast(c, c[bv::x], c[bv::y], 0.5);
    MARK(c); c.of(c[iv::expl])[bv::image_xscale] = 1;
    MARK(c); c.of(c[iv::expl])[bv::image_yscale] = 1;
    static const struct {
        double d, speed;
    } rings[] = {{10, 0.9}, {20, 0.7}, {30, 0.5}, {40, 0.4}};
    static const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& ring : rings) {
        for (const auto& corner : corners) {
            Blast(c, c[bv::x] + corner[0] * ring.d, c[bv::y] + corner[1] * ring.d, ring.speed);
            MARK(c); c.of(c[iv::expl])[bv::image_xscale] = 0.7;
            MARK(c); c.of(c[iv::expl])[bv::image_yscale] = 0.7;
        }
    }
    Drop(c);
    if (c[iv::deathsound] == snd::sndEDeath1 || c[iv::deathsound] == snd::sndEDeath2) {
        MARK(c); scr::PlaySoundMono(c, snd::sndEDeath3);
    } else {
        MARK(c); scr::PlaySoundMono(c, c[iv::deathsound]);
    }
    Ending(c);
    return c.ret();
}

DynValue* qvl_Script_enemy_death_frozen(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_enemy_death_frozen", result, argc, args};
    Drop(c);
    MARK(c); scr::PlaySoundMono(c, snd::sndIceShatter);
    for (int n = 0; n < 8; ++n) {
        MARK(c); c[iv::deb] = bi::instance_create(c, c[bv::x], c[bv::y] - 8, obj::oIceShard);
    }
    if (c[gv::waterlevel] != 0 && c[bv::y] + 8 > c[gv::waterlevel] + c[gv::wateroffset]) {
        MARK(c); const rt::Val extra = bi::random(c, 4);
        MARK(c); const rt::Val count = 8 + bi::floor(c, extra);
        REPEAT(count) {
            MARK(c); c[iv::bubble] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oLBubble);
            MARK(c); const rt::Val alive = bi::instance_exists(c, c[iv::bubble]);
            if (!rt::set(alive)) continue;
            MARK(c); const rt::Val hspeed = bi::random_range(c, -1.5, 1.5);
            MARK(c); c.of(c[iv::bubble])[bv::hspeed] = hspeed;
            MARK(c); const rt::Val vspeed = bi::random(c, 0.4);
            MARK(c); c.of(c[iv::bubble])[bv::vspeed] = -vspeed;
        }
    }
    Enemy_DestroyPlatform(c);
    MARK(c); bi::instance_destroy(c);
    return c.ret();
}
