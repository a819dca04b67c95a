// The last checks of the state machine: a running character without speed
// stands, and a standing one that accelerates runs.
#include "player/movement/CharacterStep.h"

void CharacterStep_StandRunSwitch(rt::Ctx& c) {
    if (c[iv::xVel] == 0 && c[iv::xAcc] == 0 && Character_Is(c, iv::RUNNING)) {
        MARK(c); c[iv::state] = c[iv::STANDING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::firing] = 0;
        MARK(c); c[iv::idle] = 0;
    }
    if (c[iv::xAcc] != 0 && Character_Is(c, iv::STANDING) && c[iv::canrun] == 1) {
        MARK(c); c[iv::state] = c[iv::RUNNING];
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::unmorphing] = 0;
    }
}
