// The hand-over once state, position and aim are settled: sprite selection,
// the animation scaled by the speed factor, then firing, which therefore
// sees this step's sprite and animation speed.
#include "player/movement/CharacterStep.h"

void CharacterStep_SpriteAndFire(rt::Ctx& c) {
    MARK(c); scr::chStepSetSprite(c);
    if (c[iv::speedmultiplier] != 1) {
        MARK(c); c[bv::image_speed] *= c[iv::speedmultiplier];
    }
    MARK(c); scr::chStepFire(c);
}
