// What the player's effect objects share: the untinted colour and the
// game's "taken as a whole number".
#pragma once

#include <cmath>

namespace effects {

constexpr double WHITE = 16777215;

inline double Whole(const rt::Val& v) { return std::trunc(v.real()); }

}  // namespace effects
