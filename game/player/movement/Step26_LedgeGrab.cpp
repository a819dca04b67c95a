// A falling character pushing into a wall catches its ledge and hangs; from
// the hang it jumps up, lets go, leaps away in a spin, or climbs, and drops
// when the ledge goes. The blocks are written for facing right; facing left
// mirrors them, with the hang's ledge probes 8 pixels out instead of 7.
#include "player/movement/CharacterStep.h"

namespace {

struct Side {
    rt::IVar facing;    // the facing this block serves
    rt::IVar toward;    // the direction towards the wall
    rt::IVar away;      // the direction away from it
    double grabProbe;   // the grab probe's column, from x
    double snapShift;   // the horizontal shift after the snap
    double hangProbe;   // the hang's ledge probes' column, from x
    int wallAim;        // the level aim at the wall
    int awayAim;        // the level aim away from it
    rt::IVar turnedFacing;  // the facing away from the wall
    double leapAcc;     // xAcc of the leap away
};

constexpr Side FACING_RIGHT{iv::RIGHT, iv::kRight, iv::kLeft, 7, -7, 7, 0, 1, iv::LEFT, -2};
constexpr Side FACING_LEFT{iv::LEFT, iv::kLeft, iv::kRight, -7, 7, -8, 1, 0, iv::RIGHT, 2};

void Grab(rt::Ctx& c, const Side& s) {
    const rt::Val px = c[bv::x] + s.grabProbe;
    if (c[iv::facing] != c[s.facing] || !Character_SolidAt(c, px, c[bv::y] - 26)) return;
    MARK(c); const bool moving = rt::set(bi::position_meeting(c, px, c[bv::y] - 26, obj::oMovingSolid));
    if (moving || Character_SolidAt(c, px, c[bv::y] - 32) || !(c[s.toward] > 0) || c[iv::dash] != 0) return;
    MARK(c); c[iv::state] = c[iv::GRIP];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::canturn] = 0;
    MARK(c); c[iv::canclimb] = 0;
    MARK(c); c[iv::aimdirection] = s.wallAim;
    MARK(c); c[bv::y] += 1;
    MARK(c); bi::move_snap(c, 16, 16);
    MARK(c); c[bv::x] += s.snapShift;
    MARK(c); c[bv::y] -= 5;
    MARK(c); scr::sfx_play(c, snd::sndGrab);
}

bool JumpHeldASecondStep(rt::Ctx& c) { return rt::set(c[iv::kJump]) && c[iv::kJumpPushedSteps] == 1; }

void Hang(rt::Ctx& c, const Side& s) {
    if (JumpHeldASecondStep(c) && c[iv::kRight] == 0 && c[iv::kLeft] == 0) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::vjump] = 1;
        MARK(c); c[iv::canturn] = 1;
        if (c[iv::aimdirection] == s.wallAim) {
            MARK(c); c[iv::yAcc] += 0.75 * c[iv::initialJumpAcc];
        } else {
            MARK(c); c[iv::yVel] = 0;
            MARK(c); c[iv::facing] = c[s.turnedFacing];
        }
        MARK(c); scr::sfx_play(c, snd::sndJump);
    }
    if (JumpHeldASecondStep(c) && c[s.away] > 0 && c[iv::turning] == 0) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::facing] = c[s.turnedFacing];
        MARK(c); c[iv::aimdirection] = s.awayAim;
        MARK(c); c[iv::xAcc] = s.leapAcc;
        MARK(c); c[iv::yAcc] += c[iv::initialJumpAcc];
        MARK(c); c[iv::hijump] = 1;
        MARK(c); c[iv::vjump] = 0;
        MARK(c); c[iv::canturn] = 1;
        MARK(c); scr::LoopSoundMono(c, c[iv::spinjump_sound]);
    }
    if (rt::set(c[iv::kUp]) && c[s.away] == 0 && c[iv::kAim] == 0 && c[iv::kAim2] == 0) {
        MARK(c); c[iv::canclimb] += 1;
    } else {
        MARK(c); c[iv::canclimb] = 0;
    }
    const rt::Val px = c[bv::x] + s.hangProbe;
    const bool climb = (JumpHeldASecondStep(c) && c[s.toward] > 0) ||
                       (rt::set(c[iv::kUp]) && c[iv::canclimb] > 30 && c[iv::statetime] > 30);
    if (climb && (!Character_SolidAt(c, px, c[bv::y] - 46) || rt::set(c[gv::morphball]))) {
        MARK(c); c[iv::state] = c[iv::CLIMBING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::aimdirection] = s.wallAim;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); scr::sfx_play(c, snd::sndPullUp);
    }
    if (!Character_SolidAt(c, px, c[bv::y] - 26)) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::vjump] = 1;
        MARK(c); c[iv::canturn] = 1;
        MARK(c); c[iv::yVel] = 0;
    }
}

}  // namespace

void CharacterStep_LedgeGrab(rt::Ctx& c) {
    MARK(c); const bool inAir = rt::set(scr::platformCharacterIs(c, c[iv::IN_AIR]));
    if (inAir && !Character_Is(c, iv::AIRBALL) && !Character_SolidAt(c, c[bv::x], c[bv::y] + 10) &&
        !Character_SolidAt(c, c[bv::x], c[bv::y] - 32) && c[iv::yVel] > 0 && c[bv::y] > 32 &&
        c[gv::powergrip] == 1) {
        Grab(c, FACING_RIGHT);
        Grab(c, FACING_LEFT);
    }
    if (Character_Is(c, iv::GRIP) && c[iv::facing] == c[iv::RIGHT]) Hang(c, FACING_RIGHT);
    if (Character_Is(c, iv::GRIP) && c[iv::facing] == c[iv::LEFT]) Hang(c, FACING_LEFT);
}
