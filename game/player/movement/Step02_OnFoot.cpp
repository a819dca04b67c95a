// The upright character on the ground: it counts idle steps, skids out of a
// boost run, turns, accelerates (more weakly in water), and climbs a ledge
// or ducks before a low gap. Every step runs under the one guard made at the
// start, on the values the earlier steps left.
#include "player/movement/CharacterStep.h"

namespace {

// What differs between holding left and holding right.
struct Side {
    rt::IVar held;     // kLeft or kRight
    rt::IVar facing;   // the facing this direction gives
    rt::IVar turnFrom; // the facing a turn starts from
    double ahead;      // the probe column's offset from x
    double sign;       // the sign of the acceleration
    bool highEnough;   // the climbs need y above 32 (to the left only)
};

constexpr Side LEFT_SIDE{iv::kLeft, iv::LEFT, iv::RIGHT, -7, -1, true};
constexpr Side RIGHT_SIDE{iv::kRight, iv::RIGHT, iv::LEFT, 7, 1, false};

void SkidOutOfBoostRun(rt::Ctx& c) {
    const bool letGoRight = c[iv::facing] == c[iv::RIGHT] && (c[iv::kRight] == 0 || c[iv::kLeft] > 0);
    const bool letGoLeft = c[iv::facing] == c[iv::LEFT] && (c[iv::kLeft] == 0 || c[iv::kRight] > 0);
    if (!Character_Is(c, iv::RUNNING) || c[iv::speedboost] != 1 || !(letGoRight || letGoLeft)) return;
    MARK(c); c[iv::state] = c[iv::BRAKING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::speedboost] = 0;
    MARK(c); c[iv::canturn] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); scr::sfx_play(c, snd::sndBrake);
    if (!rt::set(c[iv::inwater])) Character_SmokePuff(c, c[bv::x], c[bv::y]);
    if (rt::set(c[iv::inwater])) Character_BubbleBurst(c, 2, CharacterBubbles::SCATTERED);
}

void Accelerate(rt::Ctx& c, const Side& s) {
    const rt::Val runAcc = c[iv::runAcc];
    const rt::Val statetime = c[iv::statetime];
    const bool outOfWater = (!rt::set(c[iv::inwater]) && c[iv::waterfall] == 0) || c[gv::currentsuit] == 2;
    if (outOfWater) {
        if (statetime < 2) {
            MARK(c); c[iv::xAcc] = 0;
        }
        MARK(c); c[bv::hspeed] = 0;
        if (statetime <= 5) {
            MARK(c); c[iv::xAcc] += s.sign * (runAcc / 8);
        }
        if (statetime > 5) {
            MARK(c); c[iv::xAcc] += s.sign * (c[iv::walking] == 0 ? runAcc : runAcc * 0.5);
        }
        return;
    }
    if (statetime <= 90) {
        MARK(c); c[iv::xAcc] = s.sign * runAcc * statetime / 90 * 0.7;
    }
    if (statetime > 90) {
        MARK(c); c[iv::xAcc] += s.sign * (runAcc * 0.7);
    }
    if (rt::set(c[iv::walking])) {
        MARK(c); c[iv::xAcc] *= 0.5;
    }
}

bool ClimbAllowed(rt::Ctx& c, const Side& s) {
    return Character_Pressed(c[iv::kJump], c[iv::kJumpPushedSteps]) && rt::set(c[gv::powergrip]) &&
           rt::set(c[gv::opautoclimb]) && (!s.highEnough || c[bv::y] > 32);
}

void Climb(rt::Ctx& c, int startTime) {
    MARK(c); c[iv::state] = c[iv::CLIMBING];
    MARK(c); c[iv::statetime] = startTime;
    MARK(c); c[bv::image_index] = startTime;
    MARK(c); scr::sfx_play(c, snd::sndPullUp);
}

void HoldDirection(rt::Ctx& c, const Side& s) {
    if (!(c[s.held] > 0)) return;
    if (c[iv::facing] == c[s.turnFrom] && c[iv::turning] == 0 && c[iv::speedboost] == 0 && c[iv::aimlock] == 0) {
        MARK(c); c[iv::turning] = 1;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::unmorphing] = 0;
    }
    if (c[iv::canturn] == 1) {
        MARK(c); c[iv::facing] = c[s.facing];
    }
    MARK(c); c[iv::idle] = 0;
    const rt::Val x = c[bv::x], y = c[bv::y];
    const rt::Val ahead = x + s.ahead;
    if (!Character_SolidAt(c, ahead, y - 8) && !Character_SolidAt(c, ahead, y - 24)) Accelerate(c, s);

    if (c[iv::facing] == c[s.facing] && Character_SolidAt(c, ahead, c[bv::y] - 31) &&
        !Character_SolidAt(c, x, c[bv::y] - 35) && !Character_SolidAt(c, ahead, c[bv::y] - 35) && ClimbAllowed(c, s)) {
        if (!Character_SolidAt(c, ahead, c[bv::y] - 52) || rt::set(c[gv::morphball])) {
            Climb(c, 0);
            MARK(c); c[bv::y] -= 5;
        }
    }
    // A character lifted by the high climb is probed again at its new height.
    if (c[iv::facing] == c[s.facing] && Character_SolidAt(c, ahead, c[bv::y] - 14) &&
        !Character_SolidAt(c, ahead, c[bv::y] - 22) && ClimbAllowed(c, s)) {
        if (!Character_SolidAt(c, ahead, c[bv::y] - 35) || rt::set(c[gv::morphball])) Climb(c, 4);
    }
    if (c[iv::facing] == c[s.facing] && Character_SolidAt(c, ahead, c[bv::y] - 22) &&
        !Character_SolidAt(c, ahead, c[bv::y] - 8) && rt::set(c[iv::kDown]) && c[iv::kDownPushedSteps] > 4 &&
        rt::set(c[gv::morphball]) && rt::set(c[gv::opautomorph])) {
        MARK(c); c[iv::state] = c[iv::DUCKING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::turning] = 0;
        MARK(c); scr::sfx_play(c, snd::sndCrouch);
    }
}

}  // namespace

void CharacterStep_OnFoot(rt::Ctx& c) {
    if (!Character_Is(c, iv::STANDING) && !Character_Is(c, iv::RUNNING)) return;
    MARK(c); c[iv::idle] += 1;
    SkidOutOfBoostRun(c);
    HoldDirection(c, LEFT_SIDE);
    HoldDirection(c, RIGHT_SIDE);
}
