// A horizontal key while ducking turns the character, rolls it up before a
// ball-high tunnel when the automatic roll-up is on, and, held long enough
// with nothing in the way, stands it up running. The left tests run before
// the right ones and none re-reads the state.
#include "player/movement/CharacterStep.h"

namespace {

struct Side {
    rt::IVar held, pushedSteps, facing, turnFrom;
    double ahead;
};

constexpr Side LEFT_SIDE{iv::kLeft, iv::kLeftPushedSteps, iv::LEFT, iv::RIGHT, -7};
constexpr Side RIGHT_SIDE{iv::kRight, iv::kRightPushedSteps, iv::RIGHT, iv::LEFT, 7};

void Press(rt::Ctx& c, const Side& s) {
    if (!(c[s.held] > 0)) return;
    if (c[iv::canturn] == 1 && c[iv::facing] == c[s.turnFrom] && c[iv::turning] == 0) {
        MARK(c); c[iv::facing] = c[s.facing];
        MARK(c); c[iv::turning] = 1;
        MARK(c); c[bv::image_index] = 0;
    }
    const rt::Val ahead = c[bv::x] + s.ahead;
    if (Character_SolidAt(c, ahead, c[bv::y] - 22) && !Character_SolidAt(c, ahead, c[bv::y] - 8) &&
        rt::set(c[iv::kDown]) && c[iv::kDownPushedSteps] > 2 && c[iv::statetime] > 2 && rt::set(c[gv::morphball]) &&
        rt::set(c[gv::opautomorph])) {
        MARK(c); c[iv::state] = c[iv::BALL];
        MARK(c); c[iv::morphing] = 1;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::turning] = 0;
        MARK(c); scr::sfx_play(c, snd::sndMorph);
    }
    if (c[iv::statetime] > 10 && c[s.pushedSteps] > 10 && !Character_SolidAt(c, ahead, c[bv::y] - 22) &&
        !Character_SolidAt(c, ahead, c[bv::y] - 8)) {
        MARK(c); c[iv::state] = c[iv::RUNNING];
    }
}

}  // namespace

void CharacterStep_Ducking(rt::Ctx& c) {
    if (!Character_Is(c, iv::DUCKING)) return;
    Press(c, LEFT_SIDE);
    Press(c, RIGHT_SIDE);
}
