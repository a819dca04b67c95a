// Rolling up into the ball, on the floor from standing, running or
// crouching, and in a jump; every roll-up refuses the opposite change for
// ten steps.
#include "player/movement/CharacterStep.h"

namespace {

bool MorphPressed(rt::Ctx& c) { return Character_Pressed(c[iv::kMorph], c[iv::kMorphPushedSteps]); }

bool DownPressedInStyleOne(rt::Ctx& c) {
    return c[gv::opmrpstyle] == 1 && Character_Pressed(c[iv::kDown], c[iv::kDownPushedSteps]);
}

// With one aim button a held aim must point diagonally down.
bool AimAllowsRollUp(rt::Ctx& c) {
    const rt::Val style = c[gv::opaimstyle];
    const rt::Val aim = c[iv::aimdirection];
    return style == 1 || (style == 0 && (!rt::set(c[iv::kAim]) || aim == 4 || aim == 5));
}

void RollUpOnTheFloor(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::BALL];
    MARK(c); c[iv::morphing] = 1;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::nomorph] = 10;
    MARK(c); scr::sfx_play(c, snd::sndMorph);
}

void RollUpInTheAir(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::AIRBALL];
    MARK(c); c[iv::morphing] = 1;
    MARK(c); c[iv::mockball] = 15;
    MARK(c); c[iv::nomorph] = 10;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::sball] = 0;
    if (c[iv::yVel] > 0) {
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::yAcc] = 0;
    }
    if (!(c[iv::speedboost] > 0.5)) {
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::xAcc] = 0;
    }
    MARK(c); scr::sfx_play(c, snd::sndMorph);
}

}  // namespace

void CharacterStep_RollUp(rt::Ctx& c) {
    const bool mayMorph = c[gv::morphball] == 1 && c[iv::unmorphing] == 0 && c[iv::nomorph] == 0;
    if (mayMorph) {
        const bool upright =
            Character_Is(c, iv::STANDING) || Character_Is(c, iv::RUNNING) || Character_Is(c, iv::DUCKING);
        if ((DownPressedInStyleOne(c) && Character_Is(c, iv::DUCKING) && AimAllowsRollUp(c)) ||
            (MorphPressed(c) && upright))
            RollUpOnTheFloor(c);
    }
    if (Character_Is(c, iv::JUMPING) && c[iv::statetime] > 2 && c[gv::morphball] == 1 && c[iv::unmorphing] == 0 &&
        c[iv::nomorph] == 0 && c[gv::classicmode] == 0) {
        if ((DownPressedInStyleOne(c) && c[iv::aimdirection] == 7) || MorphPressed(c)) RollUpInTheAir(c);
    }
}
