// The player drawn from its surface: once plainly, then again, tinted and
// faded, for every flash and glow that holds, with the spider ball's glow
// sprite among them. fxtimer t pulses them over six steps.
#include <cmath>

#include "player/look/Look.h"

namespace {

constexpr double WHITE = 16777215, BLUE = 16711680, DARK_GREEN = 32768, GREEN = 65280, RED = 255,
                 DARK_RED = 128, YELLOW = 65535, ORANGE = 4235519;

void Copy(rt::Ctx& c, double colour, const rt::Val& alpha) {
    MARK(c); scr::draw_character_from_surface(c, c[bv::x], c[bv::y], colour, alpha);
}

void Blend(rt::Ctx& c, int mode) {
    MARK(c); bi::draw_set_blend_mode(c, mode);
}

// A tinted copy, then an additive one that fades in as the tint fades out.
void Pulse(rt::Ctx& c, double tint, const rt::Val& tintAlpha, double over) {
    const rt::Val t = c[iv::fxtimer];
    Copy(c, tint, tintAlpha);
    Blend(c, 1);
    Copy(c, over, 0.8 - 0.2 * t);
    Blend(c, 0);
}

void SpiderGlow(rt::Ctx& c) {
    const bool quorel = c.of(obj::oControl)[iv::mod_quorel] == 1;
    const rt::Asset* const glows[3][2] = {{&spr::sSpiderballFX, &spr::sSpiderballFX_quorel},
                                          {&spr::sSpiderballFXOstrel, &spr::sSpiderballFXOstrel_quorel},
                                          {&spr::sSpiderballFXGravity, &spr::sSpiderballFXGravity_quorel}};
    MARK(c); const rt::Val suit = std::trunc(c[gv::currentsuit].get().real());
    Blend(c, 1);
    for (int s = 0; s < 3; ++s) {
        if (suit == s) {
            MARK(c); bi::draw_sprite_ext(c, *glows[s][quorel ? 1 : 0], -1, c[bv::x], c[bv::y], 1, 1, 0, -1,
                                         0.2 + 0.1 * c[iv::fxtimer]);
        }
    }
    Blend(c, 0);
}

}  // namespace

DynValue* qvl_Script_characterDrawEvent(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_characterDrawEvent", result, argc, args};
    const rt::Val t = c[iv::fxtimer];
    Copy(c, WHITE, 1);
    if (c[iv::invincible] > 0 || Look_Set(c[iv::burning])) Pulse(c, BLUE, 0.2 * t, WHITE);
    if (c[iv::plantdrain] > 0) Pulse(c, DARK_GREEN, 0.2 * t, WHITE);
    if (c[iv::monster_drain] > 0 || c[iv::queen_drain] > 0) Pulse(c, RED, 0.2 * t, WHITE);
    if (c[iv::chargebeam] >= 1) {
        Blend(c, 1);
        Copy(c, WHITE, 0.2 * t + 0.1);
        Blend(c, 0);
    }
    if (c[iv::speedboost] == 1 || c[iv::charge] > 0 || Look_Is(c, iv::SJSTART) || Look_Is(c, iv::SUPERJUMP) ||
        (Look_Is(c, iv::SJEND) && c[iv::statetime] < 10)) {
        // Drawn with normal blending above 1: opaque.
        if (t == 0 || t == 1) Copy(c, DARK_GREEN, 0.2 * t + 1.1);
        if (t == 2 || t == 3) {
            Blend(c, 1);
            Copy(c, YELLOW, 1);
            Copy(c, WHITE, 1);
            Blend(c, 0);
        }
        if (t == 4 || t == 5) {
            Blend(c, 1);
            Copy(c, RED, 1);
            Blend(c, 0);
        }
    }
    if (Look_Is(c, iv::SPIDERBALL) || (Look_Is(c, iv::AIRBALL) && c[iv::sball] == 1)) SpiderGlow(c);
    if (c[iv::xGlow] == 1) {
        Pulse(c, YELLOW, 0.3 * t, ORANGE);
    } else if (c[iv::xGlow] == 2) {
        Pulse(c, GREEN, 0.2 * t, DARK_GREEN);
    } else if (c[iv::xGlow] == 3) {
        Pulse(c, RED, 0.2 * t, DARK_RED);
    } else if (c[iv::xGlow] == 4) {
        Pulse(c, ORANGE, 0.2 * t, RED);
    }
    return c.ret();
}
