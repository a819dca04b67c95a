// The first half of the airborne block: a rising jump is cut when jump is
// let go, a waterfall pushes down, a charged straight jump becomes a super
// jump, a jump near a wall becomes a wall jump held flush against the wall,
// and a press during a straight jump turns it into a spin (or, with the
// mid-air jump, into a new jump).
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

// A wall search moves one pixel at a time until the collision test finds the
// wall; a wall that has gone (a broken block, a moving solid) must not keep
// the step from ending, so no search goes further than this.
constexpr int WALL_SEARCH_LIMIT = 16;

// What differs between jumping off a wall on the right and on the left.
struct Wall {
    rt::IVar away;      // the direction held to jump off: kLeft for a wall on the right
    double probe;       // the column of the wall probe, from x
    rt::IVar facing;    // the facing after the jump
    int aim;            // aimdirection after the jump
    double step;        // +1 towards the wall
    double puffs;       // the smoke puffs' column, from x
    CharacterBubbles bubbles;
};

constexpr Wall WALL_ON_RIGHT{iv::kLeft, 8, iv::LEFT, 1, 1, 7, CharacterBubbles::AWAY_LEFT};
constexpr Wall WALL_ON_LEFT{iv::kRight, -8, iv::RIGHT, 0, -1, -7, CharacterBubbles::AWAY_RIGHT};

bool WallAhead(rt::Ctx& c, double step, int distance) {
    if (step > 0) {
        MARK(c); return rt::set(scr::isCollisionRight(c, distance));
    }
    MARK(c); return rt::set(scr::isCollisionLeft(c, distance));
}

// Moves the character towards the wall, a pixel at a time, until the wall
// lies `distance` pixels ahead.
void SeekWall(rt::Ctx& c, double step, int distance) {
    for (int moved = 0; moved < WALL_SEARCH_LIMIT && !WallAhead(c, step, distance); ++moved) {
        MARK(c); c[bv::x] += step;
    }
}

void WallJump(rt::Ctx& c, const Wall& w) {
    if (!(c[w.away] > 0) || c[iv::kJump] != 1 || c[iv::kJumpPushedSteps] != 0 ||
        !Character_SolidAt(c, c[bv::x] + w.probe, c[bv::y] - 16))
        return;
    MARK(c); c[iv::walljumping] = 1;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::facing] = c[w.facing];
    MARK(c); c[iv::aimdirection] = w.aim;
    MARK(c); c[iv::canturn] = 0;
    MARK(c); c[iv::justwalljumped] = 10;
    MARK(c); c[iv::vjump] = 0;
    MARK(c); scr::sfx_stop(c, c[iv::spinjump_sound]);
    MARK(c); scr::sfx_play(c, snd::sndWallJump);
    MARK(c); c[bv::x] -= 2 * w.step;
    SeekWall(c, w.step, 2);
    if (!rt::set(c[iv::inwater])) {
        for (const double vspeed : {0.5, -0.5}) {
            Character_SmokePuff(c, c[bv::x] + w.puffs, c[bv::y] - 7);
            const rt::Target puff = c.of(c[iv::smk]);
            MARK(c); puff[bv::image_xscale] = 0.7;
            MARK(c); puff[bv::image_yscale] = 0.7;
            MARK(c); puff[bv::vspeed] = vspeed;
        }
    }
    if (rt::set(c[iv::inwater])) Character_BubbleBurst(c, 4, w.bubbles);
}

void SpinFromStraightJump(rt::Ctx& c) {
    if (!Character_Pressed(c[iv::kJump], c[iv::kJumpPushedSteps]) || c[iv::vjump] != 1 ||
        c[iv::aimdirection] == 6 || c[iv::aimdirection] == 7 || c[iv::novjump] != 0 ||
        Character_Is(c, iv::AIRBALL) || c[iv::aimlock] != 0 || c[iv::monster_drain] != 0)
        return;
    MARK(c); c[iv::vjump] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::novjump] = 10;
    MARK(c); scr::LoopSoundMono(c, c[iv::spinjump_sound]);
    MARK(c); c[iv::jumpfwd] = 1;
    if (rt::set(c[gv::spacejump]) && !Character_SlowingWater(c) && c[iv::monster_drain] == 0) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::yVel] = c[iv::initialJumpAcc];
        MARK(c); c[iv::jumpfwd] = 1;
        MARK(c); c[iv::hijump] = 1;
        MARK(c); c[iv::novjump] = 30;
    }
    MARK(c); c[iv::statetime] = 0;
}

}  // namespace

bool CharacterStep_AirJumpCut(rt::Ctx& c) {
    MARK(c); const bool airborne = rt::set(scr::platformCharacterIs(c, c[iv::IN_AIR]));
    if (!airborne) return false;
    if (c[iv::yVel] < 0 && c[iv::kJump] == 0 && !Character_Is(c, iv::AIRBALL)) {
        MARK(c); c[iv::yVel] = 0;
    }
    if (c[iv::yVel] < 0 && c[iv::kJump] == 0 && Character_Is(c, iv::AIRBALL)) {
        if (c[iv::fixedy] == 0 && c[iv::ballbounce] == 0) {
            MARK(c); c[iv::yVel] = 0;
        }
    }
    if (c[iv::waterfall] > 0) {
        MARK(c); c[iv::yVel] += 0.2;
    }
    if (Character_Is(c, iv::JUMPING) && rt::set(c[iv::vjump]) && c[iv::charge] > 0 && !Character_SlowingWater(c) &&
        Character_Pressed(c[iv::kJump], c[iv::kJumpPushedSteps])) {
        MARK(c); c[iv::state] = c[iv::SJSTART];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sjball] = 0;
        MARK(c); c[iv::vjump] = 0;
    }
    if (Character_Is(c, iv::JUMPING) && c[iv::statetime] > 4 && !Character_SolidAt(c, c[bv::x], c[bv::y] + 8) &&
        c[iv::justwalljumped] == 0 && c[iv::walljumping] == 0 && c[iv::monster_drain] == 0) {
        WallJump(c, WALL_ON_RIGHT);
        WallJump(c, WALL_ON_LEFT);
    }
    if (rt::set(c[iv::walljumping])) {
        if (c[iv::facing] == c[iv::LEFT]) SeekWall(c, 1, 1);
        if (c[iv::facing] == c[iv::RIGHT]) SeekWall(c, -1, 1);
    }
    SpinFromStraightJump(c);
    return true;
}
