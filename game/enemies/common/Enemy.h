// What the enemy species share with the enemy parent beyond its events: the
// freeze threshold of randomized games, the hit flash they draw themselves
// with, the frozen-hold platform and the kill that is counted once.
#pragma once

#include <cmath>

#include "runtime/Game.h"

// A flag tested "truncated, at least 1": its whole part counts, so 0.9 is
// not set where 0.6 would pass the ordinary test. A hitter that never
// carries the flag (an explosion's `ibeam`) has it unset: not set.
inline bool Enemy_Whole(const rt::Val& flag) {
    return flag.kind() != VALUE_UNSET && flag.kind() != VALUE_UNDEFINED && std::trunc(flag.real()) >= 1;
}

// In a randomized game without all three of the wave, spazer and plasma
// beams an ice hit freezes at 15% of the species' health, at least 1.
void Enemy_RandomizedFreezeHp(rt::Ctx& c);

// The hit flash: the frame once in grey, then three additive passes fading
// with `fxtimer`, then normal blending again. `draw(colour, alpha)` draws the
// species' own look once.
template <class Draw>
void Enemy_DrawHitFlash(rt::Ctx& c, Draw draw) {
    MARK(c); const rt::Val grey = bi::make_colour_rgb(c, 80, 80, 80);
    draw(grey, rt::Val(1));
    MARK(c); bi::draw_set_blend_mode(c, 1);
    for (int pass = 0; pass < 3; ++pass) draw(rt::Val(-1), 1 - c[iv::fxtimer] * 0.25);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

// Adds the enemy's kill to `kills` unless a hit has already counted it, so
// an enemy is counted once whichever way it dies.
void Enemy_CountKill(rt::Ctx& c);

// An ice sparkle at (x, y): it sinks slowly and ends with its animation.
// Its id stays in `spark`.
void Enemy_Sparkle(rt::Ctx& c, const rt::Val& x, const rt::Val& y, double depth);

// Removes the platform a frozen enemy stood as, when there is one.
void Enemy_DestroyPlatform(rt::Ctx& c);
