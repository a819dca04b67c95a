// The top of the step: the controls are copied only while control is
// enabled (otherwise they keep the values of the last copy), moving objects
// are checked, the ground under the feet is probed before any state is
// handled, and the spin-jump sound is chosen for the step.
#include "player/movement/CharacterStep.h"

void CharacterStep_Intake(rt::Ctx& c) {
    if (rt::set(c[gv::enablecontrol])) {
        MARK(c); scr::chStepControl(c);
    }
    if (rt::set(c[gv::movingobj])) {
        MARK(c); scr::chStepMovingCheck(c);
    }
    MARK(c); const bool solid = rt::set(scr::isCollisionBottom(c, 1));
    if (solid) {
        MARK(c); c[iv::collision_bottom] = 1;
    } else {
        MARK(c); const bool platform = rt::set(scr::isCollisionPlatformBottom(c, 1));
        MARK(c); c[iv::collision_bottom] = platform ? 1 : 0;
    }
    MARK(c); scr::SetSpinJumpSound(c);
}
