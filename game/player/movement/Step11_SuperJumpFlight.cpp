// The super jump's flight: a straight line in the chosen direction, kept clear
// of corners when it goes straight up, that runs (or rolls) out along a slope
// met in its direction with the boost kept, and strikes a wall or ceiling in
// its direction into the impact.
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

// The slope the run-out test found lies within 10 pixels to the left, so
// the nudge towards it never needs more than this.
constexpr int LEFT_NUDGE_LIMIT = 16;

void ClearCorners(rt::Ctx& c) {
    REPEAT(8) {
        MARK(c); const bool upRight = rt::set(scr::isCollisionUpRight(c));
        if (upRight) {
            MARK(c); c[bv::x] -= 1;
        }
        MARK(c); const bool upLeft = rt::set(scr::isCollisionUpLeft(c));
        if (upLeft) {
            MARK(c); c[bv::x] += 1;
        }
    }
}

void FlightVelocity(rt::Ctx& c) {
    struct Course {
        double sjdir, xVel, yVel;
        rt::IVar facing;
    };
    static const Course courses[] = {
        {1, 9, 0, iv::RIGHT}, {2, -9, 0, iv::LEFT}, {3, 7.5, -3.5, iv::RIGHT}, {4, -7.5, -3.5, iv::LEFT}};
    for (const Course& course : courses) {
        if (c[iv::sjdir] != course.sjdir) continue;
        MARK(c); c[iv::xVel] = course.xVel;
        MARK(c); c[iv::yVel] = course.yVel;
        MARK(c); c[iv::facing] = c[course.facing];
    }
}

bool SlopeAhead(rt::Ctx& c) {
    if (c[iv::sjdir] != 0 && c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); const bool right = rt::set(scr::isCollisionRightSlope(c, 0));
        if (right) return true;
    }
    if (c[iv::facing] != c[iv::LEFT]) return false;
    MARK(c); return rt::set(scr::isCollisionLeftSlope(c, 0));
}

void MoveOntoSlope(rt::Ctx& c) {
    if (c[iv::facing] == c[iv::RIGHT]) {
        REPEAT(4) {
            MARK(c); const bool wall = rt::set(scr::isCollisionRight(c, 1));
            if (!wall) {
                MARK(c); c[bv::x] += 1;
            }
        }
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        for (int nudged = 0; nudged < LEFT_NUDGE_LIMIT; ++nudged) {
            MARK(c); const bool wall = rt::set(scr::isCollisionLeft(c, 1));
            if (wall) break;
            MARK(c); c[bv::x] -= 1;
        }
    }
}

void RunOut(rt::Ctx& c) {
    const rt::Val speed = c[iv::facing] == c[iv::RIGHT] ? 7.4 : -7.4;
    if (c[iv::sjball] == 0) {
        MARK(c); c[iv::state] = c[iv::RUNNING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::dash] = 29;
        MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        MARK(c); c[iv::xVel] = speed;
        MARK(c); c[iv::shinespark] = 4;
    }
    if (c[iv::sjball] != 1) return;
    MARK(c); c[iv::state] = c[iv::BALL];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::canturn] = 1;
    if ((c[iv::facing] == c[iv::RIGHT] && c[iv::kRight] > 0) || (c[iv::facing] == c[iv::LEFT] && c[iv::kLeft] > 0)) {
        MARK(c); c[iv::dash] = 30;
        MARK(c); c[iv::speedboost] = 1;
        MARK(c); scr::sfx_play(c, snd::sndSBStart);
        MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        MARK(c); c[bv::alarm][2] = 30;
        MARK(c); c[iv::xVel] = speed;
        MARK(c); c[iv::shinespark] = 4;
    }
}

void MeetSlope(rt::Ctx& c) {
    MARK(c); c[iv::yVel] = 0;
    MoveOntoSlope(c);
    const bool right = c[iv::facing] == c[iv::RIGHT], left = c[iv::facing] == c[iv::LEFT];
    if ((right && (c[iv::kRight] == 0 || c[iv::kLeft] > 0)) || (left && (c[iv::kLeft] == 0 || c[iv::kRight] > 0))) {
        MARK(c); c[iv::state] = c[iv::BRAKING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::canturn] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); scr::sfx_play(c, snd::sndBrake);
        MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        return;
    }
    RunOut(c);
}

bool DirectionIs(rt::Ctx& c, std::initializer_list<double> codes) {
    for (const double code : codes)
        if (c[iv::sjdir] == code) return true;
    return false;
}

bool Struck(rt::Ctx& c) {
    MARK(c); const bool left = rt::set(scr::isCollisionLeft(c, 1));
    if (left && DirectionIs(c, {2, 4})) return true;
    MARK(c); const bool right = rt::set(scr::isCollisionRight(c, 1));
    if (right && DirectionIs(c, {1, 3})) return true;
    MARK(c); const bool top = rt::set(scr::isCollisionTop(c, 1));
    return top && DirectionIs(c, {0, 3, 4});
}

}  // namespace

void CharacterStep_SuperJumpFlight(rt::Ctx& c) {
    if (!Character_Is(c, iv::SUPERJUMP)) return;
    if (c[iv::sjdir] != 0 && c[iv::statetime] >= 5 && c[iv::sjball] == 0) {
        MARK(c); c[bv::image_index] = 2;
        MARK(c); c[bv::image_speed] = 0;
    }
    if (c[iv::sjdir] == 0 && c[iv::statetime] == 0) ClearCorners(c);
    if (c[iv::sjdir] == 0 && c[iv::statetime] > 0) {
        MARK(c); c[iv::yVel] = -8;
        ClearCorners(c);
    }
    if (c[iv::statetime] > 0) FlightVelocity(c);
    if (SlopeAhead(c)) {
        MeetSlope(c);
        return;
    }
    if (Struck(c)) {
        MARK(c); c[iv::state] = c[iv::SJEND];
        MARK(c); c[iv::statetime] = 0;
    }
}
