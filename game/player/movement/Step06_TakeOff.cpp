// How a jump starts and how long it climbs: the charged super jump from the
// ground, the take-off (straight up with no direction, spinning forward with
// one), the end of a held jump, the high jump's held climb, the drained
// character's limit, and the mid-air jump.
#include "player/movement/CharacterStep.h"

namespace {

bool OnGround(rt::Ctx& c) {
    MARK(c); return rt::set(scr::platformCharacterIs(c, c[iv::ON_GROUND]));
}

bool JumpPressed(rt::Ctx& c) { return c[iv::kJump] >= 1 && c[iv::kJumpPushedSteps] == 0; }

void TakeOff(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::JUMPING];
    const bool straight = (c[iv::kLeft] == 0 && c[iv::kRight] == 0) || c[iv::aimlock] >= 1 || c[iv::monster_drain] > 0;
    MARK(c); c[iv::vjump] = straight ? 1 : 0;
    MARK(c); c[iv::yAcc] += c[iv::initialJumpAcc];
    MARK(c); c[iv::xAcc] = c[iv::xVel] / 2;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::jumpfwd] = 1;
    MARK(c); c[iv::hijump] = 1;
    MARK(c); c[iv::statetime] = 0;
    if (c[iv::speedboost] == 0) {
        MARK(c); c[iv::dash] = 0;
    }
    if (c[iv::vjump] == 1) {
        MARK(c); scr::sfx_play(c, snd::sndJump);
    }
    if (c[iv::vjump] == 0) {
        MARK(c); scr::LoopSoundMono(c, c[iv::spinjump_sound]);
    }
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oJTrail);
}

}  // namespace

void CharacterStep_TakeOff(rt::Ctx& c) {
    if ((Character_Is(c, iv::STANDING) || Character_Is(c, iv::DUCKING) || Character_Is(c, iv::RUNNING)) &&
        c[iv::charge] > 0 && !Character_SlowingWater(c) && JumpPressed(c) && !rt::set(c[iv::kLeft]) &&
        !rt::set(c[iv::kRight])) {
        MARK(c); c[iv::state] = c[iv::SJSTART];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::sjball] = 0;
    }
    if (JumpPressed(c) && !Character_Is(c, iv::BALL) && !Character_Is(c, iv::AIRBALL) && OnGround(c)) TakeOff(c);
    if (c[iv::kJump] == 0 || OnGround(c)) {
        MARK(c); c[iv::hijump] = 0;
    }
    // The hold accepts any suit from the third on, where the other water
    // tests ask for exactly the third.
    const bool dry = (!rt::set(c[iv::inwater]) && c[iv::waterfall] == 0) || c[gv::currentsuit] >= 2;
    if (rt::set(c[gv::hijump]) && c[iv::kJump] >= 1 && Character_Is(c, iv::JUMPING) && rt::set(c[iv::hijump]) &&
        c[iv::monster_drain] == 0 && dry && c[iv::statetime] <= 11) {
        MARK(c); c[iv::yVel] = c[iv::initialJumpAcc];
    }
    if (c[iv::monster_drain] > 0) {
        MARK(c); c[iv::hijump] = 0;
        MARK(c); c[iv::vjump] = 1;
        if (c[iv::yVel] < -4) {
            MARK(c); c[iv::yVel] = -4;
        }
    }
    const bool aimable = c[iv::vjump] == 0 ||
                         (c[iv::vjump] == 1 && c[iv::aimdirection] != 6 && c[iv::aimdirection] != 7);
    if (JumpPressed(c) && Character_Is(c, iv::JUMPING) && c[gv::spacejump] == 1 && c[iv::novjump] == 0 &&
        c[iv::aimlock] == 0 && c[iv::monster_drain] == 0 && !Character_SlowingWater(c) && aimable &&
        c[iv::yVel] > 2) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::yVel] = c[iv::initialJumpAcc];
        MARK(c); c[iv::jumpfwd] = 1;
        MARK(c); c[iv::hijump] = 1;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::vjump] = 0;
    }
}
