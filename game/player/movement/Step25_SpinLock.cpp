// A rising airborne character is jumping; an up or down already held in the
// first step of a spin jump is locked out of ending the spin until let go;
// aiming, firing, letting a charge go or the aim lock turn a spin straight.
#include "player/movement/CharacterStep.h"

void CharacterStep_SpinLock(rt::Ctx& c) {
    if (c[iv::yVel] < 0) {
        MARK(c); const bool inAir = rt::set(scr::platformCharacterIs(c, c[iv::IN_AIR]));
        if (inAir && !Character_Is(c, iv::BALL) && !Character_Is(c, iv::AIRBALL)) {
            MARK(c); c[iv::state] = c[iv::JUMPING];
        }
    }
    const bool upOrDown = rt::set(c[iv::kUp]) || rt::set(c[iv::kDown]);
    if (Character_Is(c, iv::JUMPING) && c[iv::statetime] == 0 && c[iv::vjump] == 0 && upOrDown) {
        MARK(c); c[iv::lockspinjump] = 1;
    }
    if (Character_Is(c, iv::JUMPING) && c[iv::statetime] > 4 && c[iv::vjump] == 0 && !(c[iv::kUp] > 0.5) &&
        !(c[iv::kDown] > 0.5)) {
        MARK(c); c[iv::lockspinjump] = 0;
        MARK(c); c[iv::aimdirection] = c[iv::facing] == c[iv::RIGHT] ? 0 : 1;
    }
    if (!Character_Is(c, iv::JUMPING) || c[iv::vjump] != 0 || c[iv::walljumping] != 0 || !(c[iv::statetime] > 4) ||
        c[iv::justwalljumped] != 0)
        return;
    const bool aimed = upOrDown && c[iv::kLeft] == 0 && c[iv::kRight] == 0 && c[iv::novjump] == 0 &&
                       c[iv::lockspinjump] == 0;
    const bool fired = Character_Pressed(c[iv::kFire], c[iv::kFirePushedSteps]) && c[iv::nofire] == 0;
    const bool chargeLetGo = c[iv::chargebeam] > 0 && !(c[iv::kFire] > 0.5);
    if (!(aimed || fired || chargeLetGo || rt::set(c[iv::aimlock]))) return;
    MARK(c); c[iv::vjump] = 1;
    MARK(c); c[iv::novjump] = 10;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::hijump] = 0;
    MARK(c); c[iv::statetime] = 0;
    if (rt::set(c[gv::spacejump]) && c[iv::yVel] > 0) {
        MARK(c); c[iv::yVel] = -1.5;
    }
}
