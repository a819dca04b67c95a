// The light pass's drawing into the light map: the four-quadrant draw of a
// quarter-light sprite, and the light-emitting kinds of other subsystems.
#pragma once

#include "runtime/Game.h"

namespace effects {

// The quarter sprite drawn four times at (x, y), mirrored both ways, so the
// four draws make one whole light.
void LightQuad(rt::Ctx& c, const rt::Val& sprite, const rt::Val& frame, const rt::Val& x, const rt::Val& y,
               const rt::Val& xscale, const rt::Val& yscale, const rt::Val& colour, const rt::Val& alpha);

// The thirty emitter kinds in the order of the pass; (vx, vy) is view 0's
// corner, which every room position is made relative to.
void LightPass_Emitters(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy);

}  // namespace effects
