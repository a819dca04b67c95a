// The speed boost builds up while the character runs: a run spoiled by
// walking, turning or slowing water counts from 0 again, a clean run of more
// than 75 steps starts the wind-up, and a wind-up at 30 switches the boost on.
#include "player/movement/CharacterStep.h"

void CharacterStep_SpeedBoost(rt::Ctx& c) {
    const bool wet = (rt::set(c[iv::inwater]) || c[iv::waterfall] > 0) && c[gv::currentsuit] < 2;
    if ((c[iv::walking] == 1 || wet || rt::set(c[iv::turning])) && c[iv::monster_drain] == 0 &&
        Character_Is(c, iv::RUNNING)) {
        MARK(c); c[iv::speedboost_steps] = 0;
    }
    // A waterfall alone does not hold the wind-up back.
    if (c[iv::dash] == 0 && Character_Is(c, iv::RUNNING) && c[iv::speedboost_steps] > 75 &&
        (c[iv::inwater] == 0 || c[gv::currentsuit] == 2)) {
        MARK(c); c[iv::dash] = 1;
    }
    if (c[iv::speedboost] == 0 && c[iv::dash] == 30) {
        MARK(c); c[iv::speedboost] = 1;
        MARK(c); c[iv::canturn] = 0;
        MARK(c); c[iv::sjball] = 0;
        MARK(c); c[iv::charge] = 0;
        MARK(c); scr::sfx_play(c, snd::sndSBStart);
        MARK(c); c[bv::alarm][2] = 30;
    }
}
