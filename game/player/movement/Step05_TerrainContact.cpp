// Contact with terrain, every step whatever the state: an airborne character
// that touches the floor while not rising lands (or bounces once after a
// long fall in ball form), one on the ground with nothing below starts to
// fall, a ceiling stops vertical motion and a wall horizontal motion.
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

bool FloorBelow(rt::Ctx& c) {
    MARK(c); const bool solid = rt::set(scr::isCollisionBottom(c, 1));
    if (solid) return true;
    MARK(c); return rt::set(scr::isCollisionPlatformBottom(c, 1));
}

bool ClassIs(rt::Ctx& c, rt::IVar contact) {
    MARK(c); return rt::set(scr::platformCharacterIs(c, c[contact]));
}

void LandingEffects(rt::Ctx& c) {
    if (!rt::set(c[iv::inwater]) && !rt::set(c[iv::cmmorph])) {
        for (const double hspeed : {0.5, -0.5}) {
            Character_SmokePuff(c, c[bv::x], c[bv::y]);
            const rt::Target puff = c.of(c[iv::smk]);
            MARK(c); puff[bv::hspeed] = hspeed;
            MARK(c); puff[bv::image_xscale] = 0.7;
            MARK(c); puff[bv::image_yscale] = 0.7;
        }
    }
    if (c[iv::inwater] >= 1 && !rt::set(c[iv::cmmorph])) Character_BubbleBurst(c, 2, CharacterBubbles::SCATTERED);
}

void Land(rt::Ctx& c) {
    if (!FloorBelow(c) || !ClassIs(c, iv::IN_AIR) || !(c[iv::yVel] >= 0)) return;
    if (Character_Is(c, iv::AIRBALL) && c[iv::ballfall] >= 32) {
        MARK(c); c[iv::yVel] = -1.7;
        MARK(c); c[iv::dash] = 0;
        MARK(c); scr::sfx_play(c, snd::sndBallBounce);
        MARK(c); c[iv::ballbounce] = 8;
    } else {
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::yAcc] = 0;
        MARK(c); c[iv::landing] = 1;
        MARK(c); c[iv::turning] = 0;
        MARK(c); c[iv::vjump] = 1;
        MARK(c); c[iv::canturn] = 1;
        MARK(c); c[iv::walljumping] = 0;
        if (!Character_Is(c, iv::AIRBALL)) {
            MARK(c); c[bv::image_index] = 0;
            MARK(c); c[iv::state] = c[iv::STANDING];
            MARK(c); c[iv::idle] = 0;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::xVel] = 0;
            MARK(c); c[iv::xAcc] = 0;
            MARK(c); const rt::Val material = scr::get_floor_material(c);
            MARK(c); scr::PlayLandingSound(c, material);
        }
        if (Character_Is(c, iv::AIRBALL) && c[iv::sball] == 0 && !rt::set(c[iv::cmmorph])) {
            MARK(c); c[iv::state] = c[iv::BALL];
            MARK(c); c[iv::statetime] = 0;
            if (c[iv::mockball] == 0) {
                MARK(c); c[iv::xVel] = 0;
                MARK(c); c[iv::xAcc] = 0;
                MARK(c); c[iv::dash] = 0;
            }
            MARK(c); scr::sfx_play(c, snd::sndCrouch);
        }
    }
    if (c[iv::sball] == 0) LandingEffects(c);
}

void LeaveTheFloor(rt::Ctx& c) {
    if (FloorBelow(c) || !ClassIs(c, iv::ON_GROUND)) return;
    MARK(c); c[iv::xAcc] = c[iv::xVel] / 1.2;
    MARK(c); c[iv::xVel] *= 0.5;
    if (!Character_Is(c, iv::AIRBALL) && !Character_Is(c, iv::BALL)) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
    }
    if (Character_Is(c, iv::BALL)) {
        MARK(c); c[iv::state] = c[iv::AIRBALL];
    }
    if (c[iv::kJump] == 0) {
        MARK(c); c[iv::vjump] = 1;
    }
    MARK(c); c[bv::y] += 1;
    if (c[iv::speedboost] == 0) {
        MARK(c); c[iv::dash] = 0;
    }
}

// A solid meets the line from `reach` pixels in front of the character back
// to its origin's column, `height` pixels above its origin.
bool SolidInFront(rt::Ctx& c, double reach, double height) {
    const rt::Val x = c[bv::x], y = c[bv::y] - height;
    MARK(c); const rt::Val hit = bi::collision_line(c, x + reach, y, x, y, obj::oSolid, 1, 1);
    return hit > 0;
}

// A boost run against a wall ends when the wall stands in front at this height.
bool BoostBlockedAt(rt::Ctx& c, double height) {
    if (c[iv::facing] == c[iv::RIGHT] && SolidInFront(c, 7, height)) return true;
    return c[iv::facing] == c[iv::LEFT] && SolidInFront(c, -7, height);
}

void Walls(rt::Ctx& c) {
    MARK(c); const bool left = rt::set(scr::isCollisionLeft(c, 1));
    MARK(c); const bool right = rt::set(scr::isCollisionRight(c, 1));
    if (!((left && c[iv::xVel] < 0) || (right && c[iv::xVel] > 0))) return;
    if (c[iv::aimlock] == 0 && c[iv::dash] == 0) {
        MARK(c); c[iv::xVel] = 0;
    }
    if (c[iv::dash] > 0 && BoostBlockedAt(c, 14)) {
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::canturn] = 1;
    }
    if (c[iv::dash] > 0 && !Character_Is(c, iv::BALL) && BoostBlockedAt(c, 24)) {
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::canturn] = 1;
    }
    if (ClassIs(c, iv::IN_AIR)) {
        MARK(c); c[iv::xAcc] = 0;
    }
    MARK(c); c[iv::jumpfwd] = 0;
}

}  // namespace

void CharacterStep_TerrainContact(rt::Ctx& c) {
    Land(c);
    LeaveTheFloor(c);
    MARK(c); const bool ceiling = rt::set(scr::isCollisionTop(c, 1));
    if (ceiling) {
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::hijump] = 0;
    }
    Walls(c);
}
