// The end of every step: a boost that has stopped ends, the countdowns fall,
// the effect timer cycles 5 … 0, the boost wind-up, air time and clean-run
// count advance, statetime grows by one and the play time with it (except
// while waiting or saving).
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

void CountDown(rt::Ctx& c, std::initializer_list<rt::IVar> timers) {
    for (const rt::IVar v : timers) {
        if (c[v] > 0) {
            MARK(c); c[v] -= 1;
        }
    }
}

}  // namespace

void CharacterStep_EndOfStep(rt::Ctx& c) {
    if (c[iv::dash] > 0 && c[iv::xVel] == 0) {
        MARK(c); c[iv::dash] = 0;
    }
    if (c[iv::dash] == 0) {
        MARK(c); c[iv::speedboost] = 0;
    }
    CountDown(c, {iv::justwalljumped, iv::noaimup, iv::novjump, iv::nofire, iv::nomorph, iv::mockball});
    if (c[iv::fxtimer] >= 0) {
        MARK(c); c[iv::fxtimer] -= 1;
    }
    if (c[iv::fxtimer] == -1) {
        MARK(c); c[iv::fxtimer] = 5;
    }
    CountDown(c, {iv::fixedx, iv::fixedy});
    if (c[iv::dash] > 0 && c[iv::dash] < 30 && Character_Is(c, iv::RUNNING)) {
        MARK(c); c[iv::dash] += 1;
    }
    CountDown(c, {iv::shinespark, iv::charge, iv::invincible, iv::juststarted, iv::savedone, iv::cmhurt,
                  iv::footstep});
    if (c[iv::speedmultiresettimer] > 0) {
        MARK(c); c[iv::speedmultiresettimer] -= 1;
    } else {
        MARK(c); c[iv::speedmultiplier] = 1;
    }
    if (Character_Is(c, iv::JUMPING)) {
        MARK(c); c[iv::airtime] += 1;
    } else {
        MARK(c); c[iv::airtime] = 0;
    }
    if (c[gv::speedbooster] >= 1 && Character_Is(c, iv::RUNNING) && (c[iv::kLeft] > 0 || c[iv::kRight] > 0) &&
        c[iv::turning] == 0) {
        MARK(c); c[iv::speedboost_steps] += 1;
    } else {
        MARK(c); c[iv::speedboost_steps] = 0;
    }
    CountDown(c, {iv::canrecover, iv::firing, iv::waterfall, iv::onfire, iv::ballbounce});
    MARK(c); c[iv::statetime] += 1;
    if (!Character_Is(c, iv::IDLE) && !Character_Is(c, iv::SAVING) && !Character_Is(c, iv::SAVINGFX) &&
        !Character_Is(c, iv::SAVINGSHIP) && !Character_Is(c, iv::SAVINGSHIPFX)) {
        MARK(c); c[gv::gametime] += 1;
    }
}
