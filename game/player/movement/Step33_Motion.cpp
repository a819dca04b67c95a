// The move: a grounded or braking character is first lifted by up to twice
// the slope allowance so that a horizontal move can ride up a slope, the
// mover carries it back down as far as the ground allows, and one that has
// lost the ground is lowered onto a downward slope within the descent
// allowance. Then the state history and the animation cap.
#include "player/movement/CharacterStep.h"

namespace {

// Grounded by state (not by the ground), or braking.
bool FollowsSlopes(rt::Ctx& c) {
    MARK(c); const rt::Val grounded = scr::platformCharacterIs(c, c[iv::ON_GROUND]);
    return grounded == 1 || Character_Is(c, iv::BRAKING);
}

bool Lifts(rt::Ctx& c) {
    MARK(c); const rt::Val speed = bi::abs(c, c[iv::xVel]);
    return c[iv::maxSlope] * speed > 0 && FollowsSlopes(c);
}

void Lift(rt::Ctx& c) {
    MARK(c); c[iv::slopeYPrev] = c[bv::y];
    while (!(c[bv::y] < c[iv::slopeYPrev] - c[iv::maxSlope] * 2)) {
        MARK(c); const bool ceiling = scr::isCollisionTop(c, 1) > 0.5;
        if (ceiling) break;
        MARK(c); c[bv::y] -= 1;
    }
    MARK(c); c[iv::slopeChangeInY] = c[iv::slopeYPrev] - c[bv::y];
}

void StickDown(rt::Ctx& c) {
    MARK(c); const bool floor = rt::set(scr::isCollisionBottom(c, 1));
    if (floor) return;
    MARK(c); const rt::Val moved = bi::abs(c, c[iv::xVelInteger]);
    if (!(c[iv::maxDownSlope] * moved > 0) || !FollowsSlopes(c)) return;
    MARK(c); c[iv::upYPrev] = c[bv::y];
    while (!(c[bv::y] > c[iv::upYPrev] + c[iv::maxDownSlope] * moved)) {
        MARK(c); const bool ground = scr::isCollisionBottom(c, 1) > 0.5;
        if (ground) {
            MARK(c); c[iv::upYPrev] = c[bv::y];
            break;
        }
        MARK(c); c[bv::y] += 1;
    }
    MARK(c); c[bv::y] = c[iv::upYPrev];
}

}  // namespace

void CharacterStep_Motion(rt::Ctx& c) {
    if (Lifts(c)) {
        Lift(c);
    } else {
        MARK(c); c[iv::slopeChangeInY] = 0;
    }
    if (c[iv::speedmultiplier] != 1) {
        MARK(c); c[iv::xVel] *= c[iv::speedmultiplier];
        MARK(c); c[iv::yVel] *= c[iv::speedmultiplier];
    }
    MARK(c); const bool eventCamera = rt::set(bi::instance_exists(c, obj::oEventCamera));
    MARK(c); const bool eventCamera2 = rt::set(bi::instance_exists(c, obj::oEventCamera2));
    if ((eventCamera || eventCamera2) && c[gv::enablecontrol] == 0) {
        MARK(c); c[iv::xVel] = 0;
    }
    if (Lifts(c)) {
        MARK(c); c[iv::xPrev] = c[bv::x];
        MARK(c); c[iv::yPrev] = c[iv::slopeYPrev];
        MARK(c); c[iv::yPrevHigh] = c[bv::y];
        MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel] + c[iv::slopeChangeInY]);
    } else {
        MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    }
    StickDown(c);
    MARK(c); c[iv::statePrevPrev] = c[iv::statePrev];
    MARK(c); c[iv::statePrev] = c[iv::state];
    if (c[bv::image_speed] > 1) {
        MARK(c); c[bv::image_speed] = 1;
    }
}
