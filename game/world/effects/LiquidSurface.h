// What the water and lava surfaces share: the running-cosine wave of their
// offset and the cycle of their four strip pictures.
#pragma once

#include "runtime/Game.h"

namespace effects {

// The offset swings around the level: the running sum of a cosine.
inline void SurfaceWave(rt::Ctx& c) {
    if (!rt::set(c[iv::wave])) return;
    MARK(c); c[iv::wtime] += c[iv::wspeed];
    MARK(c); const rt::Val k = bi::cos(c, c[iv::wtime]);
    MARK(c); c[iv::yoffset] -= k * c[iv::wheight];
}

// The next of four pictures, one every 10 steps.
inline void SurfacePicture(rt::Ctx& c, const rt::Asset* const (&pictures)[4], int alarm) {
    MARK(c); c[iv::frame] += 1;
    if (c[iv::frame] > 3) {
        MARK(c); c[iv::frame] = 0;
    }
    for (int f = 0; f < 4; ++f) {
        if (c[iv::frame] == f) {
            MARK(c); c[iv::bg] = *pictures[f];
        }
    }
    MARK(c); c[bv::alarm][alarm] = 10;
}

}  // namespace effects
