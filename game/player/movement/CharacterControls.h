// The player's 48 control variables: held, steps held after the press,
// pressed and released, for each control, in the order creation resets them
// and the control intake copies them.
#pragma once

#include <iterator>

inline constexpr rt::IVar CHARACTER_CONTROLS[] = {
    iv::kLeft,    iv::kLeftPushedSteps,    iv::kLeftPressed,    iv::kLeftReleased,
    iv::kRight,   iv::kRightPushedSteps,   iv::kRightPressed,   iv::kRightReleased,
    iv::kUp,      iv::kUpPushedSteps,      iv::kUpPressed,      iv::kUpReleased,
    iv::kDown,    iv::kDownPushedSteps,    iv::kDownPressed,    iv::kDownReleased,
    iv::kAim,     iv::kAimPushedSteps,     iv::kAimPressed,     iv::kAimReleased,
    iv::kAim2,    iv::kAim2PushedSteps,    iv::kAim2Pressed,    iv::kAim2Released,
    iv::kJump,    iv::kJumpPushedSteps,    iv::kJumpPressed,    iv::kJumpReleased,
    iv::kFire,    iv::kFirePushedSteps,    iv::kFirePressed,    iv::kFireReleased,
    iv::kMissile, iv::kMissilePushedSteps, iv::kMissilePressed, iv::kMissileReleased,
    iv::kSelect,  iv::kSelectPushedSteps,  iv::kSelectPressed,  iv::kSelectReleased,
    iv::kWalk,    iv::kWalkPushedSteps,    iv::kWalkPressed,    iv::kWalkReleased,
    iv::kMorph,   iv::kMorphPushedSteps,   iv::kMorphPressed,   iv::kMorphReleased,
};
static_assert(std::size(CHARACTER_CONTROLS) == 48);
