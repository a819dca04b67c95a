// The super jump's wind-up: the stored charge is spent, the character rises
// a few pixels off the ground (higher when jump is held at step 6) while the
// direction keys choose the launch, and at step 18 the flight begins.
#include "player/movement/CharacterStep.h"

namespace {

bool Held(rt::Ctx& c, rt::IVar key) { return c[key] >= 1; }

void Enter(rt::Ctx& c) {
    MARK(c); c[iv::sjdir] = 0;
    MARK(c); scr::sfx_play(c, snd::sndSJStart);
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::canturn] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::xAcc] = 0;
    MARK(c); c[iv::yAcc] = 0;
    MARK(c); c[iv::charge] = 0;
    MARK(c); c[iv::morphing] = 0;
    MARK(c); c[iv::unmorphing] = 0;
    MARK(c); const bool grounded = rt::set(scr::isCollisionBottom(c, 1));
    if (grounded) {
        MARK(c); c[iv::sjtargety] = bi::floor(c, c[bv::y]) - 8;
        MARK(c); c[iv::sjtype] = 0;
    } else {
        MARK(c); c[iv::sjtargety] = c[bv::y];
        MARK(c); c[iv::sjtype] = 1;
    }
    MARK(c); const bool ceiling = rt::set(scr::isCollisionTop(c, 2));
    if (!ceiling) {
        MARK(c); c[bv::y] -= 2;
    }
}

void Rise(rt::Ctx& c) {
    if (c[bv::y] > c[iv::sjtargety]) {
        MARK(c); const bool ceiling = rt::set(scr::isCollisionTop(c, 1));
        if (!ceiling) {
            MARK(c); c[bv::y] -= 1;
        }
    }
    MARK(c); const bool left = rt::set(scr::isCollisionLeft(c, 1));
    if (left) {
        MARK(c); c[bv::x] += 1;
    }
    MARK(c); const bool right = rt::set(scr::isCollisionRight(c, 1));
    if (right) {
        MARK(c); c[bv::x] -= 1;
    }
}

// Each test that holds overwrites the last: the direction pressed last wins.
void ChooseDirection(rt::Ctx& c) {
    const bool up = Held(c, iv::kUp), aim = Held(c, iv::kAim);
    if (c[iv::kRight] > 0 && c[iv::kUp] == 0 && c[iv::kAim] == 0) {
        MARK(c); c[iv::sjdir] = 1;
    }
    if ((c[iv::kRight] > 0 && (up || aim)) || (c[iv::facing] == c[iv::RIGHT] && aim && c[iv::kLeft] == 0)) {
        MARK(c); c[iv::sjdir] = 3;
    }
    if (c[iv::kLeft] > 0 && c[iv::kUp] == 0 && c[iv::kAim] == 0) {
        MARK(c); c[iv::sjdir] = 2;
    }
    if ((c[iv::kLeft] > 0 && (up || aim)) || (c[iv::facing] == c[iv::LEFT] && aim && c[iv::kRight] == 0)) {
        MARK(c); c[iv::sjdir] = 4;
    }
    if (up && c[iv::kLeft] == 0 && c[iv::kRight] == 0 && c[iv::kAim] == 0) {
        MARK(c); c[iv::sjdir] = 0;
    }
}

}  // namespace

void CharacterStep_SuperJumpWindUp(rt::Ctx& c) {
    if (!Character_Is(c, iv::SJSTART)) return;
    if (c[iv::statetime] == 0) Enter(c);
    if (c[iv::statetime] > 0) {
        Rise(c);
        ChooseDirection(c);
    }
    if (c[iv::statetime] == 6 && Held(c, iv::kJump) && c[iv::sjtype] == 0) {
        MARK(c); c[iv::sjtargety] -= 10;
    }
    if (c[iv::statetime] == 18) {
        MARK(c); c[iv::state] = c[iv::SUPERJUMP];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); scr::sfx_loop(c, snd::sndSJLoop);
    }
}
