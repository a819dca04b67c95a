// The block of ice a frozen enemy becomes: it falls, bounces, floats and
// slides, sparkles, and shatters on a missile or an explosion, on a hard
// landing, or in its 151st step at the latest.

#include "enemies/common/IceBlock.h"

void qvl_Object_oEnemyFrozen_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Create_0"};
    IceBlock_Create(c);
    MARK(c); c[iv::canbeX] = 1;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::falling] = 1;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[iv::spr0xoff] = 0;
    MARK(c); c[iv::spr0yoff] = 0;
    const struct {
        rt::IVar sprite, xoff, yoff, angle, xs, ys, frame;
    } parts[] = {
        {iv::spr1, iv::spr1xoff, iv::spr1yoff, iv::spr1a, iv::spr1xs, iv::spr1ys, iv::spr1i},
        {iv::spr2, iv::spr2xoff, iv::spr2yoff, iv::spr2a, iv::spr2xs, iv::spr2ys, iv::spr2i},
        {iv::spr3, iv::spr3xoff, iv::spr3yoff, iv::spr3a, iv::spr3xs, iv::spr3ys, iv::spr3i},
    };
    for (const auto& p : parts) {
        MARK(c); c[p.sprite] = rt::NOONE;
        MARK(c); c[p.xoff] = 0;
        MARK(c); c[p.yoff] = 0;
        MARK(c); c[p.angle] = c[bv::image_angle];
        MARK(c); c[p.xs] = c[bv::image_xscale];
        MARK(c); c[p.ys] = c[bv::image_yscale];
        MARK(c); c[p.frame] = 0;
    }
}

// A sparkle 10 to 20 steps apart somewhere on the block, sinking slowly.
void qvl_Object_oEnemyFrozen_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Alarm_0"};
    MARK(c); const rt::Val delay = bi::random(c, 10);
    MARK(c); c[bv::alarm][0] = 10 + delay;
    MARK(c); const rt::Val rx = bi::random_range(c, -16, 16);
    MARK(c); const rt::Val dx = bi::floor(c, rx);
    MARK(c); const rt::Val ry = bi::random_range(c, -16, 16);
    MARK(c); const rt::Val dy = bi::floor(c, ry);
    Enemy_Sparkle(c, c[bv::x] + dx, c[bv::y] + dy, -20);
}

void qvl_Object_oEnemyFrozen_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Step_0"};
    if (c[iv::state] == 0 && Enemy_Whole(c[iv::falling])) {
        IceBlock_Physics(c, {.liquid = true, .shatters = true, .floor = 2, .ceiling = 1, .walls = 1});
    }
    if (c[iv::statetime] >= 150) {
        MARK(c); bi::event_user(c, 0);
    }
    MARK(c); c[iv::statetime] += 1;
}

void qvl_Object_oEnemyFrozen_Collision_441(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Collision_441"};
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
    }
}

void qvl_Object_oEnemyFrozen_Collision_440(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Collision_440"};
    MARK(c); bi::event_user(c, 0);
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
    }
}

#define FROZEN_SHATTERED_BY(N)                                                   \
    void qvl_Object_oEnemyFrozen_Collision_##N(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Collision_" #N};         \
        MARK(c); bi::event_user(c, 0);                                           \
    }
FROZEN_SHATTERED_BY(438)
FROZEN_SHATTERED_BY(437)
FROZEN_SHATTERED_BY(435)
#undef FROZEN_SHATTERED_BY

// Shatter; a frozen queen projectile drops three pickups of its own first
// and releases no parasite.
void qvl_Object_oEnemyFrozen_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Other_10"};
    if (c[bv::sprite_index] == spr::sQueenProjFrozen) {
        MARK(c); scr::spawn_rnd_pickup_at(c, c[bv::x] - 8, c[bv::y] - 4, 100);
        MARK(c); scr::spawn_rnd_pickup_at(c, c[bv::x] + 8, c[bv::y] - 4, 100);
        MARK(c); scr::spawn_rnd_pickup_at(c, c[bv::x], c[bv::y] - 8, 100);
        MARK(c); c[iv::canbeX] = 0;
    }
    MARK(c); scr::enemy_death_frozen(c);
}

// Up to four pieces, each offset turning with the body so a many-piece
// enemy keeps its shape as the block rolls.
void qvl_Object_oEnemyFrozen_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyFrozen_Draw_0"};
    const struct {
        rt::IVar xoff, yoff, len, dir;
    } places[] = {
        {iv::spr0xoff, iv::spr0yoff, iv::spr0len, iv::spr0dir},
        {iv::spr1xoff, iv::spr1yoff, iv::spr1len, iv::spr1dir},
        {iv::spr2xoff, iv::spr2yoff, iv::spr2len, iv::spr2dir},
        {iv::spr3xoff, iv::spr3yoff, iv::spr3len, iv::spr3dir},
    };
    for (const auto& p : places) {
        const rt::Val px = c[bv::x] + c[p.xoff], py = c[bv::y] + c[p.yoff];
        MARK(c); c[p.len] = bi::point_distance(c, c[bv::x], c[bv::y], px, py);
        MARK(c); const rt::Val toward = bi::point_direction(c, c[bv::x], c[bv::y], px, py);
        MARK(c); c[p.dir] = c[bv::image_angle] + toward;
    }
    const auto piece = [&c](const rt::Val& sprite, const rt::Val& frame, rt::IVar len, rt::IVar dir,
                            const rt::Val& xs, const rt::Val& ys, const rt::Val& angle) {
        MARK(c); const rt::Val dx = bi::lengthdir_x(c, c[len], c[dir]);
        MARK(c); const rt::Val dy = bi::lengthdir_y(c, c[len], c[dir]);
        MARK(c); bi::draw_sprite_ext(c, sprite, frame, c[bv::x] + dx, c[bv::y] + dy, xs, ys, angle, -1, 1);
    };
    piece(c[bv::sprite_index], c[bv::image_index], iv::spr0len, iv::spr0dir, c[bv::image_xscale],
          c[bv::image_yscale], c[bv::image_angle]);
    const struct {
        rt::IVar sprite, frame, len, dir, xs, ys, angle;
    } parts[] = {
        {iv::spr1, iv::spr1i, iv::spr1len, iv::spr1dir, iv::spr1xs, iv::spr1ys, iv::spr1a},
        {iv::spr2, iv::spr2i, iv::spr2len, iv::spr2dir, iv::spr2xs, iv::spr2ys, iv::spr2a},
        {iv::spr3, iv::spr3i, iv::spr3len, iv::spr3dir, iv::spr3xs, iv::spr3ys, iv::spr3a},
    };
    for (const auto& p : parts) {
        if (c[p.sprite] == rt::NOONE) continue;
        piece(c[p.sprite], c[p.frame], p.len, p.dir, c[p.xs], c[p.ys], c[bv::image_angle] + c[p.angle]);
    }
}
