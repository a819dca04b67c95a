// What the room furniture of this folder shares: the colour that leaves a
// drawing unchanged, the control test of the stations and elevators, and the
// test of the player standing on a segment.
#pragma once

#include <cmath>

namespace doors {

inline constexpr double WHITE = 16777215;

// A control flag read as the game reads it: truncated, then above 0.
inline bool Held(const rt::Val& flag) { return std::trunc(flag.real()) > 0; }

// 1 when the player's box meets the segment at height y from x1 to x2
// (boxes only, the caller left out), else 0.
inline rt::Val PlayerOn(rt::Ctx& c, const rt::Val& x1, const rt::Val& x2, const rt::Val& y) {
    MARK(c); const rt::Val found = bi::collision_line(c, x1, y, x2, y, obj::oCharacter, false, true);
    return rt::set(found) ? 1 : 0;
}

// The sprite's last frame.
inline rt::Val LastFrame(rt::Ctx& c) {
    MARK(c); const rt::Val frames = bi::sprite_get_number(c, c[bv::sprite_index]);
    return frames - 1;
}

// The player (self) turns to face the screen.
inline void FaceFront(rt::Ctx& c) {
    if (c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); c[bv::sprite_index] = spr::sFrontR;
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[bv::sprite_index] = spr::sFrontL;
    }
}

}  // namespace doors
