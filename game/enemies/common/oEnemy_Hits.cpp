// How an enemy takes the player's weapons: beams, missiles, bombs and their
// explosions, the spin attack and the speed dash, the battery pulse, and the
// two user events other code runs too: take a hit (0) and freeze (15).

#include "enemies/common/Enemy.h"

namespace {

// Runs the other instance's user event in its own context.
void OtherUserEvent(rt::Ctx& c, int n) {
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, n);
    }
}

void DestroyOther(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); bi::instance_destroy(c);
    }
}

// A frozen enemy whose health is gone shatters when a missile or an
// explosion reaches it.
void ShatterIfSpent(rt::Ctx& c) {
    if (c[iv::myhealth] <= 0 && rt::set(c[iv::frozen])) {
        MARK(c); scr::enemy_death_frozen(c);
        Enemy_CountKill(c);
    }
}

// The missile and bomb explosions: they hit again each time the stun has
// run out, so a lasting blast sets its own rate.
void ExplosionHit(rt::Ctx& c, rt::IVar flag) {
    if (!rt::set(c[iv::canbehit])) return;
    if (c[iv::stun] == 0 && Enemy_Whole(c[flag])) {
        MARK(c); bi::event_user(c, 0);
    }
    if (c[iv::myhealth] <= 0) {
        if (c[iv::frozen] == 0) {
            MARK(c); c[iv::state] = 100;
        } else {
            ShatterIfSpent(c);
        }
    }
}

void DeadNow(rt::Ctx& c) {
    MARK(c); c[iv::state] = 100;
    MARK(c); scr::enemy_death3(c);
}

// The copy's velocity: the platform engine's, or the built-in motion's.
void HandVelocity(rt::Ctx& c, const rt::Target& copy, double share) {
    if (c[iv::platform_engine_active] == 1) {
        MARK(c); copy[iv::xVel] = c[iv::xVel] * share;
        MARK(c); copy[iv::yVel] = c[iv::yVel] * share;
    } else {
        MARK(c); copy[iv::xVel] = c[bv::hspeed] * share;
        MARK(c); copy[iv::yVel] = c[bv::vspeed] * share;
    }
}

// The copy's terrain box sits 2 pixels inside the enemy's on every side's
// offset, the right and bottom ones included.
void HandBounds(rt::Ctx& c, const rt::Target& copy) {
    if (c[iv::platform_engine_active] != 1) return;
    MARK(c); copy[iv::collisionBoundsOffsetLeftX] = c[iv::collisionBoundsOffsetLeftX] - 2;
    MARK(c); copy[iv::collisionBoundsOffsetTopY] = c[iv::collisionBoundsOffsetTopY] - 2;
    MARK(c); copy[iv::collisionBoundsOffsetRightX] = c[iv::collisionBoundsOffsetRightX] - 2;
    MARK(c); copy[iv::collisionBoundsOffsetBottomY] = c[iv::collisionBoundsOffsetBottomY] - 2;
}

}  // namespace

void qvl_Object_oEnemy_Collision_439(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_439"};
    if (!rt::set(c[iv::canbehit])) return;
    const rt::Target shot = c.of(rt::OTHER);
    if (Enemy_Whole(c[iv::hitbeam]) && Enemy_Whole(shot[iv::dohit])) {
        MARK(c); bi::event_user(c, 0);
        OtherUserEvent(c, 0);
    }
    if (!rt::set(c[iv::hitbeam])) OtherUserEvent(c, 1);
    if (shot[iv::pbeam] == 0) DestroyOther(c);
}

void qvl_Object_oEnemy_Collision_440(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_440"};
    if (!rt::set(c[iv::canbehit])) return;
    if (rt::set(c[iv::hitmissile])) {
        MARK(c); bi::event_user(c, 0);
        OtherUserEvent(c, 0);
    } else {
        OtherUserEvent(c, 1);
    }
    ShatterIfSpent(c);
}

void qvl_Object_oEnemy_Collision_441(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_441"};
    OtherUserEvent(c, 0);
}

void qvl_Object_oEnemy_Collision_438(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_438"};
    ExplosionHit(c, iv::hitmissileexpl);
}

void qvl_Object_oEnemy_Collision_435(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_435"};
    ExplosionHit(c, iv::hitbomb);
}

// A power bomb's blast kills a frozen enemy the ordinary way.
void qvl_Object_oEnemy_Collision_437(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_437"};
    if (!rt::set(c[iv::canbehit])) return;
    if (c[iv::stun] == 0 && Enemy_Whole(c[iv::hitpbomb])) {
        MARK(c); bi::event_user(c, 0);
    }
    if (c[iv::myhealth] <= 0) {
        MARK(c); c[iv::state] = 100;
    }
}

void qvl_Object_oEnemy_Collision_381(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_381"};
    if (rt::set(c[iv::hitscrewattack])) DeadNow(c);
}

void qvl_Object_oEnemy_Collision_382(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_382"};
    DeadNow(c);
}

void qvl_Object_oEnemy_Collision_186(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_186"};
    if (!rt::set(c[iv::hitemp])) return;
    MARK(c); c[iv::emp] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oEnemyDisabled);
    const rt::Target emp = c.of(c[iv::emp]);
    MARK(c); emp[bv::image_xscale] = c[iv::facing];
    MARK(c); emp[bv::sprite_index] = c[iv::empspr];
    MARK(c); emp[bv::image_index] = c[bv::image_index];
    MARK(c); emp[bv::mask_index] = c[iv::empspr];
    HandVelocity(c, emp, 0.5);
    HandBounds(c, emp);
    MARK(c); emp[bv::depth] = 10;
    MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target expl = c.of(c[iv::expl]);
    MARK(c); expl[bv::image_speed] = 0.5;
    MARK(c); expl[iv::additive] = 0;
    MARK(c); expl[bv::depth] = -10;
    MARK(c); expl[bv::sprite_index] = spr::sSarvikShotExpl;
    for (int n = 0; n < 6; ++n) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oDebris);
    }
    for (int n = 0; n < 10; ++n) {
        MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oSparkParticle);
        MARK(c); c.of(c[iv::spark])[iv::mycolor] = 16777215;
        MARK(c); const rt::Val speed = bi::random_range(c, 3, 7);
        MARK(c); c.of(c[iv::spark])[bv::speed] = speed;
    }
    MARK(c); scr::sfx_play(c, snd::sndEMPHit);
    MARK(c); bi::instance_destroy(c);
}

// Take a hit from the other instance: its damage, halved (up) in hard
// difficulty; a just-frozen enemy takes none.
void qvl_Object_oEnemy_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Other_10"};
    const rt::Target hitter = c.of(rt::OTHER);
    MARK(c); c[iv::dmg] = hitter[iv::damage];
    if (c[gv::difficulty] == 2) {
        MARK(c); c[iv::dmg] = bi::ceil(c, c[iv::dmg] / 2);
    }
    if (c[iv::justfrozen] == 0) {
        MARK(c); c[iv::myhealth] -= c[iv::dmg];
        if (c[iv::myhealth] <= 0 && c[iv::state] != 100) {
            MARK(c); c[iv::state] = 100;
            MARK(c); c[iv::statetime] = 0;
            Enemy_CountKill(c);
        }
    }
    MARK(c); c[iv::stun] = c[iv::stuntime];
    if (Enemy_Whole(hitter[iv::ibeam]) && c[iv::frozen] == 0 && Enemy_Whole(c[iv::canfreeze]) &&
        c[iv::myhealth] < c[iv::freezehp]) {
        MARK(c); bi::event_user(c, 15);
    }
    if (rt::set(c[iv::canflash])) {
        MARK(c); c[iv::flashing] = 5;
        MARK(c); c[iv::fxtimer] = 0;
    }
    if (rt::set(c[iv::frozen])) {
        if (c[iv::myhealth] > 0) {
            MARK(c); scr::PlaySoundMono(c, snd::sndFreezeHit);
        }
    } else {
        MARK(c); scr::PlaySoundMono(c, c[iv::hitsound]);
    }
}

// Freeze: a block of ice takes the enemy's place, look, motion and record.
void qvl_Object_oEnemy_Other_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Other_25"};
    MARK(c); c[iv::frz] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oEnemyFrozen);
    const rt::Target frz = c.of(c[iv::frz]);
    MARK(c); frz[bv::image_xscale] = c[iv::facing];
    MARK(c); frz[bv::sprite_index] = c[iv::frozenspr];
    MARK(c); frz[bv::image_index] = c[bv::image_index];
    MARK(c); frz[bv::mask_index] = c[iv::frozenspr];
    MARK(c); frz[bv::image_angle] = c[bv::image_angle];
    MARK(c); frz[iv::xSprite] = c[bv::sprite_index];
    MARK(c); frz[iv::xLastFrame] = c[bv::image_index];
    MARK(c); frz[iv::xLastFacing] = c[bv::image_xscale];
    MARK(c); frz[iv::xLastAngle] = c[bv::image_angle];
    MARK(c); frz[iv::xLastDepth] = c[bv::depth];
    MARK(c); frz[iv::xLastXPos] = c[bv::xstart];
    MARK(c); frz[iv::xLastYPos] = c[bv::ystart];
    MARK(c); frz[iv::xLastEnemy] = c[bv::object_index];
    MARK(c); frz[iv::canbeX] = c[iv::canbeX];
    MARK(c); frz[iv::timer] = c[iv::timer];
    MARK(c); frz[iv::rotspeed] = c[iv::rotspeed];
    MARK(c); frz[iv::myspeed] = c[iv::myspeed];
    MARK(c); frz[iv::offset] = c[iv::offset];
    MARK(c); frz[iv::moveratio] = c[iv::moveratio];
    MARK(c); frz[iv::movesteps] = c[iv::movesteps];
    HandVelocity(c, frz, 1);
    HandBounds(c, frz);
    MARK(c); frz[bv::depth] = 10;
    MARK(c); frz[iv::falling] = c[iv::freezefall];
    MARK(c); scr::sfx_play(c, snd::sndFreezeHit);
    MARK(c); bi::instance_destroy(c);
}

namespace {

// The sparks of a charged spin jump hit fly out at right angles to the line
// to the player, either way; the beam in use colours them.
void ChargeSparks(rt::Ctx& c) {
    const rt::Target player = c.of(obj::oCharacter);
    for (int n = 0; n < 8; ++n) {
        MARK(c); c[iv::spark] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXTrail);
        const rt::Target spark = c.of(c[iv::spark]);
        MARK(c); spark[iv::additive] = 1;
        MARK(c); spark[iv::fadespeed] = 0.05;
        MARK(c); const rt::Val toward =
            bi::point_direction(c, c[bv::x], c[bv::y] - 8, player[bv::x], player[bv::y] - 12);
        MARK(c); const rt::Val spread = bi::random(c, 8);
        MARK(c); spark[bv::direction] = toward - 4 + spread + 90;
        MARK(c); const rt::Val speed = bi::random(c, 4);
        MARK(c); spark[bv::speed] = speed + 1;
        MARK(c); const rt::Val side = bi::random(c, 2);
        if (side < 1) {
            MARK(c); spark[bv::direction] += 180;
        }
        MARK(c); spark[bv::sprite_index] = spr::sChargeBeamSpark2;
        if (rt::set(c[gv::wbeam])) {
            MARK(c); spark[bv::sprite_index] = spr::sChargeWBeamSpark2;
        }
        if (rt::set(c[gv::pbeam])) {
            MARK(c); spark[bv::sprite_index] = spr::sChargePBeamSpark2;
        }
        if (rt::set(c[gv::ibeam])) {
            MARK(c); spark[bv::sprite_index] = spr::sChargeIBeamSpark2;
        }
    }
}

}  // namespace

// Contact with the player: the speed dash kills, the charged spin jump hurts
// the enemy, and otherwise the enemy may hurt the player.
void qvl_Object_oEnemy_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemy_Collision_267"};
    const rt::Target player = c.of(rt::OTHER);
    if (player[iv::speedboost] > 0) DeadNow(c);
    MARK(c); c[iv::dodamage] = 1;
    const rt::Val pstate = player[iv::state];
    const bool spinAttack = pstate == player[iv::JUMPING] && player[iv::vjump] == 0 && c[gv::screwattack] == 1;
    if (c[iv::frozen] > 0 || pstate == player[iv::SUPERJUMP] || pstate == player[iv::SJEND] ||
        pstate == player[iv::SJSTART] || player[iv::speedboost] > 0 || spinAttack) {
        MARK(c); c[iv::dodamage] = 0;
    }
    if (c[iv::state] == 100 || player[iv::dash] >= 29) {
        MARK(c); c[iv::dodamage] = 0;
    }
    if (player[iv::inwater] == 1 && spinAttack && c[gv::currentsuit] != 2) {
        MARK(c); c[iv::dodamage] = 1;
    }
    if (c[iv::hitpseudoscrew] == 1 && player[iv::chargebeam] >= 1 && pstate == player[iv::JUMPING] &&
        player[iv::vjump] == 0 && c[gv::screwattack] == 0) {
        MARK(c); bi::event_user(c, 0);
        if (c[iv::myhealth] <= 0) {
            MARK(c); c[iv::state] = 100;
        }
        MARK(c); player[iv::chargebeam] = 0;
        MARK(c); player[iv::nofire] = 20;
        MARK(c); c[iv::dodamage] = 0;
        ChargeSparks(c);
    }
    if (c[iv::dodamage] == 1) {
        MARK(c); scr::damage_player(c, c[iv::damage], c[iv::hpush], c[iv::vpush], 0, 0);
    }
}
