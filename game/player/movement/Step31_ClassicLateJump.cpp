// In classic mode a jump pressed in the grace window after unrolling in
// mid-air still starts a jump; the window closes with it.
#include "player/movement/CharacterStep.h"

void CharacterStep_ClassicLateJump(rt::Ctx& c) {
    if (!(c[gv::classicmode] > 0.5)) return;
    if (!(c[iv::savedone] > 0 || c[iv::cmhurt] > 0) || !(c[iv::kJump] >= 1) || c[iv::kJumpPushedSteps] != 0) return;
    MARK(c); const rt::Val floor = scr::isCollisionBottom(c, 1);
    if (floor != 0) return;
    if (c[iv::sjball] == 0) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::vjump] = 1;
    }
    if (c[iv::sjball] >= 1 && c[gv::jumpball] >= 1) {
        MARK(c); c[iv::state] = c[iv::AIRBALL];
    }
    MARK(c); c[iv::canturn] = 1;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::yVel] = -7;
    MARK(c); c[iv::savedone] = 0;
    MARK(c); c[iv::cmhurt] = 0;
}
