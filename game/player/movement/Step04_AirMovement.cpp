// The second half of the airborne block, under the guard the first half
// made: a reversal ends a boost run, a rising head slides round ceiling
// corners, a forward jump keeps its fixed speed, gravity pulls (less for the
// air ball, damped in water), and the upright states steer.
#include "player/movement/CharacterStep.h"

namespace {

// Slides a rising character `shift` pixels away from a ceiling edge that one
// corner of its head is about to clip, unless it pushes towards that corner.
void SlideRoundCorners(rt::Ctx& c, const rt::Val& shift) {
    MARK(c); const rt::Val right = scr::isCollisionUpRight(c);
    if (right == 1 && c[iv::kRight] == 0) {
        MARK(c); c[bv::x] -= shift;
    }
    MARK(c); const rt::Val left = scr::isCollisionUpLeft(c);
    if (left == 1 && c[iv::kLeft] == 0) {
        MARK(c); c[bv::x] += shift;
    }
}

void ForwardSpeed(rt::Ctx& c) {
    if (Character_SlowingWater(c)) {
        const rt::Val drive = 0.4 + 2 * c[iv::airtime] / 240;
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[iv::xVel] = -drive;
            if (c[iv::xVel] < -2.4) {
                MARK(c); c[iv::xVel] = -2.4;
            }
        }
        if (c[iv::facing] == c[iv::RIGHT]) {
            MARK(c); c[iv::xVel] = drive;
            if (c[iv::xVel] > 2.4) {
                MARK(c); c[iv::xVel] = 2.4;
            }
        }
        return;
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[iv::xVel] = -1.8;
    }
    if (c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); c[iv::xVel] = 1.8;
    }
}

// What differs between steering left and right.
struct Steer {
    rt::IVar held, pushedSteps, facing, turnFrom;
    double wallProbe;  // the column of the stop probe, from x
    double acc;
};

constexpr Steer STEER_LEFT{iv::kLeft, iv::kLeftPushedSteps, iv::LEFT, iv::RIGHT, 8, -0.4};
constexpr Steer STEER_RIGHT{iv::kRight, iv::kRightPushedSteps, iv::RIGHT, iv::LEFT, -8, 0.4};

void SteerTowards(rt::Ctx& c, const Steer& s) {
    if (!(c[s.held] > 0)) return;
    if (c[iv::canturn] == 1 && c[iv::walljumping] == 0) {
        if (c[iv::facing] == c[s.turnFrom] && c[iv::turning] == 0) {
            MARK(c); c[iv::turning] = 1;
            MARK(c); c[bv::image_index] = 0;
            MARK(c); c[iv::airtime] = 0;
            MARK(c); c[iv::unmorphing] = 0;
        }
        MARK(c); c[iv::facing] = c[s.facing];
    }
    if (c[s.pushedSteps] > 3 && (c[iv::vjump] == 1 || c[iv::jumpfwd] == 0 || Character_SlowingWater(c))) {
        MARK(c); c[iv::xAcc] = s.acc;
    }
    if (Character_SolidAt(c, c[bv::x] + s.wallProbe, c[bv::y] - 16) && c[s.pushedSteps] < 9 && c[iv::vjump] == 0) {
        MARK(c); c[iv::xVel] = 0;
    }
}

void Steering(rt::Ctx& c) {
    SteerTowards(c, STEER_LEFT);
    SteerTowards(c, STEER_RIGHT);
    if (c[iv::vjump] == 0 && c[iv::jumpfwd] == 1 && c[iv::dash] == 0) {
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[iv::xAcc] = -0.5;
        }
        if (c[iv::facing] == c[iv::RIGHT]) {
            MARK(c); c[iv::xAcc] = 0.5;
        }
    }
    if (c[iv::dash] > 0) {
        if (c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[iv::xVel] = -8;
        }
        if (c[iv::facing] == c[iv::RIGHT]) {
            MARK(c); c[iv::xVel] = 8;
        }
    }
}

}  // namespace

void CharacterStep_AirMovement(rt::Ctx& c, bool airborne) {
    if (!airborne) return;
    if (c[iv::dash] > 0 && ((c[iv::facing] == c[iv::RIGHT] && c[iv::kLeft] > 0) ||
                            (c[iv::facing] == c[iv::LEFT] && c[iv::kRight] > 0))) {
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::canturn] = 1;
    }
    if (c[iv::yVel] < 0 && c[iv::vjump] == 1 && !Character_Is(c, iv::AIRBALL)) SlideRoundCorners(c, rt::Val(2));
    if (c[iv::yVel] < 0 && Character_Is(c, iv::AIRBALL)) {
        const rt::Val statetime = c[iv::statetime];
        SlideRoundCorners(c, rt::Val(1 + (statetime < 2 ? 1 : 0) + (statetime < 4 ? 1 : 0)));
    }
    if (c[iv::vjump] == 0 && c[iv::dash] == 0 && !Character_Is(c, iv::AIRBALL)) ForwardSpeed(c);
    if (!Character_Is(c, iv::AIRBALL)) {
        MARK(c); c[iv::yAcc] += c[iv::gravityIntensity] * 0.8;
    }
    if (Character_Is(c, iv::AIRBALL)) {
        MARK(c); c[iv::yAcc] += 0.3;
    }
    if (Character_SlowingWater(c)) {
        MARK(c); c[iv::yAcc] *= 0.4;
    }
    if (!Character_Is(c, iv::AIRBALL)) Steering(c);
}
