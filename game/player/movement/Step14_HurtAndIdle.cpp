// The recoil after damage pulls the character down and drops its boost,
// charge and wall crawl; the pose it waits in at the start (and after saves
// and elevators) cannot be hit until a direction is chosen, and becomes
// standing once that direction is let go.
#include "player/movement/CharacterStep.h"

void CharacterStep_HurtAndIdle(rt::Ctx& c) {
    if (Character_Is(c, iv::HURT)) {
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::charge] = 0;
        MARK(c); c[iv::sball] = 0;
        MARK(c); c[iv::yAcc] += 0.3;
        MARK(c); const bool looping = rt::set(scr::sfx_isplaying(c, snd::sndSJLoop));
        if (looping) {
            MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        }
    }
    if (Character_Is(c, iv::IDLE)) {
        MARK(c); c[iv::canbehit] = 0;
        if (c[iv::juststarted] == 0 && c[iv::kRight] > 0) {
            MARK(c); c[iv::facing] = c[iv::RIGHT];
            MARK(c); c[iv::canbehit] = 1;
        }
        if (c[iv::juststarted] == 0 && c[iv::kLeft] > 0) {
            MARK(c); c[iv::facing] = c[iv::LEFT];
            MARK(c); c[iv::canbehit] = 1;
        }
        if (c[iv::facing] != 0 && c[iv::kRight] == 0 && c[iv::kLeft] == 0) {
            MARK(c); c[iv::state] = c[iv::STANDING];
            MARK(c); c[iv::canrun] = 1;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::idle] = 0;
            MARK(c); c[iv::canbehit] = 1;
        }
    }
}
