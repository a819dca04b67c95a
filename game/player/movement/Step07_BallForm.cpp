// The rolled-up ball on the ground and in the air: turning, the end of a
// boosted roll, rolling input, the locked course after a mover push, the
// boosted air ball, the fall counter the landing bounce reads, and the super
// jump and the jump out of the ball.
#include "player/movement/CharacterStep.h"

namespace {

void Brake(rt::Ctx& c) {
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::state] = c[iv::BRAKING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); scr::sfx_play(c, snd::sndBrake);
}

// What differs between rolling left and right.
struct Roll {
    rt::IVar held, pushedSteps, facing, turnFrom;
    double sign;
};

constexpr Roll ROLL_LEFT{iv::kLeft, iv::kLeftPushedSteps, iv::LEFT, iv::RIGHT, -1};
constexpr Roll ROLL_RIGHT{iv::kRight, iv::kRightPushedSteps, iv::RIGHT, iv::LEFT, 1};

// A movable solid presses on the side away from the rolling direction.
bool PushedFromBehind(rt::Ctx& c, const Roll& r) {
    if (r.sign < 0) {
        MARK(c); return rt::set(scr::isCollisionMoveableSolidRight(c, 1));
    }
    MARK(c); return rt::set(scr::isCollisionMoveableSolidLeft(c, 1));
}

bool NearlyStill(rt::Ctx& c) {
    MARK(c); return rt::set(scr::approximatelyZero(c, c[iv::xVel]));
}

void RollTowards(rt::Ctx& c, const Roll& r) {
    if (!(c[r.held] > 0) || c[iv::fixedx] != 0) return;
    if (!(c[r.pushedSteps] > 2 || PushedFromBehind(c, r))) return;
    if (!(c[iv::facing] == c[r.facing] || NearlyStill(c))) return;
    if (c[iv::facing] == c[r.turnFrom] && c[iv::dash] > 0) Brake(c);
    MARK(c); c[iv::facing] = c[r.facing];
    if (Character_Is(c, iv::BALL) && c[iv::dash] == 0) {
        MARK(c); c[iv::xVel] = r.sign * 6 / (1 + c[iv::walking]);
    }
    if (Character_Is(c, iv::BALL) && c[iv::dash] > 0) {
        MARK(c); c[iv::xVel] = r.sign * 10;
    }
    if (Character_Is(c, iv::AIRBALL) && c[iv::dash] == 0) {
        MARK(c); c[iv::xVel] = r.sign * 4.5;
    }
}

// Sets xVel to `speed` in the facing direction.
void SpeedAlongFacing(rt::Ctx& c, double speed) {
    if (c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); c[iv::xVel] = speed;
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[iv::xVel] = -speed;
    }
}

bool JumpPressed(rt::Ctx& c) { return c[iv::kJump] >= 1 && c[iv::kJumpPushedSteps] == 0; }

// The first headroom row with no solid above the box sets the launch speed:
// the distance tested, from |v|, and what is added to v.
struct Headroom {
    double distance, add;
};
constexpr Headroom HEADROOM[] = {{1, 0}, {0, 3}, {-1, 4}, {-2, 5}, {-3, 6}};

void BallJump(rt::Ctx& c) {
    rt::Val v = c[gv::hijump] == 0 ? c[iv::initialJumpAcc] * 0.86 : rt::Val(c[iv::initialJumpAcc]);
    if (c[iv::monster_drain] > 0) v = -1;
    MARK(c); const rt::Val d = bi::abs(c, v);
    for (const Headroom& row : HEADROOM) {
        MARK(c); const rt::Val ceiling = scr::isCollisionTop(c, d + row.distance);
        if (ceiling == 0) {
            MARK(c); c[iv::yVel] = v + row.add;
            break;
        }
    }
    MARK(c); c[iv::state] = c[iv::AIRBALL];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); scr::sfx_play(c, snd::sndBallBounce);
}

}  // namespace

void CharacterStep_BallForm(rt::Ctx& c) {
    if (!Character_Is(c, iv::BALL) && !Character_Is(c, iv::AIRBALL)) return;
    const bool reversing = (c[iv::facing] == c[iv::RIGHT] && c[iv::kLeft] > 0) ||
                           (c[iv::facing] == c[iv::LEFT] && c[iv::kRight] > 0);
    if (reversing) {
        MARK(c); c[iv::turning] = 1;
        MARK(c); c[bv::image_index] = 0;
    }
    if (c[iv::dash] > 0) {
        MARK(c); c[iv::sjball] = 1;
        const bool letGo = (c[iv::facing] == c[iv::RIGHT] && c[iv::kRight] == 0) ||
                           (c[iv::facing] == c[iv::LEFT] && c[iv::kLeft] == 0);
        if (Character_Is(c, iv::BALL) && letGo) {
            Brake(c);
            if (!(c[iv::inwater] > 0.5)) Character_SmokePuff(c, c[bv::x], c[bv::y]);
            if (c[iv::inwater] > 0.5) Character_BubbleBurst(c, 2, CharacterBubbles::SCATTERED);
        }
        if (Character_Is(c, iv::AIRBALL) && reversing) {
            MARK(c); c[iv::dash] = 0;
            MARK(c); c[iv::canturn] = 1;
        }
    }
    RollTowards(c, ROLL_LEFT);
    RollTowards(c, ROLL_RIGHT);
    if (c[iv::fixedx] > 0) SpeedAlongFacing(c, 4);
    if (Character_Is(c, iv::AIRBALL) && c[iv::dash] > 0) SpeedAlongFacing(c, 9);
    if (Character_Is(c, iv::AIRBALL) && c[iv::speedboost] == 0 && c[iv::yVel] > 0) {
        MARK(c); c[iv::ballfall] += 1;
    } else {
        MARK(c); c[iv::ballfall] = 0;
    }
    if (Character_Is(c, iv::BALL) && c[iv::charge] > 0 && c[gv::jumpball] >= 1 && !Character_SlowingWater(c) &&
        JumpPressed(c) && !rt::set(c[iv::kLeft]) && !rt::set(c[iv::kRight])) {
        MARK(c); c[iv::state] = c[iv::SJSTART];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sjball] = 1;
    }
    MARK(c); const bool onGround = rt::set(scr::platformCharacterIs(c, c[iv::ON_GROUND]));
    if (onGround && JumpPressed(c) && c[gv::jumpball] == 1 && Character_Is(c, iv::BALL)) BallJump(c);
}
