// The light-emitting kinds of the light pass, each visited with a with-loop
// over its object (children included), in the pass's fixed order. Positions
// are room positions made relative to view 0's corner.

#include "world/effects/LightPass.h"

#include <cmath>

namespace effects {

void LightQuad(rt::Ctx& c, const rt::Val& sprite, const rt::Val& frame, const rt::Val& x, const rt::Val& y,
               const rt::Val& xscale, const rt::Val& yscale, const rt::Val& colour, const rt::Val& alpha) {
    MARK(c); bi::draw_sprite_ext(c, sprite, frame, x, y, xscale, yscale, 0, colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, sprite, frame, x, y, -xscale, yscale, 0, colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, sprite, frame, x, y, xscale, -yscale, 0, colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, sprite, frame, x, y, -xscale, -yscale, 0, colour, alpha);
}

namespace {

rt::Val Trunc(const rt::Val& v) { return rt::Val(std::trunc(v.real())); }

// A round light of one scale at the instance's position plus (dx, dy).
void Glow(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy, double dx, double dy, const rt::Val& scale,
          const rt::Val& colour, const rt::Val& alpha) {
    LightQuad(c, spr::sLight0, 0, c[bv::x] + dx - vx, c[bv::y] + dy - vy, scale, scale, colour, alpha);
}

// A light that fades with its emitter: (r, g, b) scaled by its alpha.
rt::Val FadingColour(rt::Ctx& c, double r, double g, double b) {
    const rt::Val a = c[bv::image_alpha];
    MARK(c); return bi::make_colour_rgb(c, Trunc(a * r), Trunc(a * g), Trunc(a * b));
}

// The explosion sparks: brightest on the first frame, dimming to 35 at frame 11; later
// frames of the longer sprite stay dark.
rt::Val ExplosionGrey(rt::Ctx& c) {
    MARK(c); const rt::Val clamped = bi::clamp(c, 35 + 220 * (11 - c[bv::image_index]) / 11, 0, 255);
    const rt::Val level = Trunc(clamped);
    MARK(c); return bi::make_colour_rgb(c, level, level, level);
}

void NexmawSparks(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy, const rt::Asset& kind) {
    WITH(c, kind) {
        const rt::Val colour = FadingColour(c, 72, 208, 232);
        Glow(c, vx, vy, 0, 0, 0.75, colour, c[bv::image_alpha]);
    }
}

void Nexmaw(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy) {
    WITH(c, obj::oNexmaw) {
        if (c[bv::sprite_index] != spr::sNexmawGenesis) continue;
        MARK(c); const rt::Val g = bi::max(c, 0, c[iv::glow]);
        MARK(c); const rt::Val pink = bi::make_colour_rgb(c, Trunc(g * 255), Trunc(g * 109), Trunc(g * 245));
        Glow(c, vx, vy, 0, 0, 0.5, pink, g);
        MARK(c); const rt::Val h = bi::max(c, 0, -c[iv::glow]);
        MARK(c); const rt::Val green = bi::make_colour_rgb(c, Trunc(h * 24), Trunc(h * 229), Trunc(h * 60));
        Glow(c, vx, vy, 0, 0, 0.5, green, h);
        MARK(c); const rt::Val shell = bi::instance_exists(c, obj::oNexmawShell);
        if (!rt::set(shell) && (c[iv::state] == 0 || c[iv::state] == 1)) {
            const rt::Val frame(std::fmod(rt::Val(c[bv::image_index]).real(), 10.0));
            MARK(c); bi::draw_sprite_ext(c, spr::sNexmawAura, frame, c[bv::x] - vx, c[bv::y] - vy, 1, 1,
                                         c[bv::image_angle], c[bv::image_blend], c[iv::drawaura]);
        }
        NexmawSparks(c, vx, vy, obj::oElectricSparkNexmaw);
        NexmawSparks(c, vx, vy, obj::oElectricSparkNexmawShort);
    }
}

// The expansion pickups glow in their own colour.
void ExpansionPickups(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy) {
    WITH(c, obj::oXPickup) {
        const rt::Val t = c[iv::xtype];
        double colour = -1;
        if (t == spr::sHXPickup) colour = 0x00FFFF;
        if (t == spr::sMXPickup) colour = 0x00FF00;
        if (t == spr::sSMXPickup) colour = 0x40A0FF;
        if (t == spr::sPBXPickup) colour = 0x0000FF;
        if (colour < 0) continue;
        Glow(c, vx, vy, 0, 0, 0.3, colour, 1);
    }
}

}  // namespace

void LightPass_Emitters(rt::Ctx& c, const rt::Val& vx, const rt::Val& vy) {
    WITH(c, obj::oBeam) Glow(c, vx, vy, 0, 0, 0.5, c[bv::image_blend], 1);
    WITH(c, obj::oMissile) Glow(c, vx, vy, 0, 0, 0.5, c[bv::image_blend], 1);
    WITH(c, obj::oBomb) Glow(c, vx, vy, 0, 0, 0.25, c[bv::image_blend], 1);
    WITH(c, obj::oBomb2) Glow(c, vx, vy, 0, 0, 0.25, c[bv::image_blend], 1);
    WITH(c, obj::oPickup) Glow(c, vx, vy, 0, 0, 0.25, c[bv::image_blend], 1);
    WITH(c, obj::oMGammaElec) {
        MARK(c); bi::draw_sprite_ext(c, spr::sGElectLight, 0, c[bv::x] - vx, c[bv::y] - vy, 1, 1,
                                     c[bv::image_angle], c[bv::image_blend], 1);
    }
    MARK(c); const rt::Val plant = bi::make_colour_rgb(c, 100, 100, 250);
    WITH(c, obj::oGlowPlant1) Glow(c, vx, vy, 0, -16, 0.65, plant, 1);
    MARK(c); const rt::Val spikePlant = bi::make_colour_rgb(c, 150, 150, 60);
    WITH(c, obj::oSpikePlant) Glow(c, vx, vy, 0, 0, 0.4, spikePlant, 1);
    MARK(c); const rt::Val fly = bi::make_colour_rgb(c, 120, 80, 30);
    WITH(c, obj::oPincherFly) Glow(c, vx, vy, 0, 0, 0.3, fly, 1);
    MARK(c); const rt::Val lab = bi::make_colour_rgb(c, 230, 230, 130);
    WITH(c, obj::oA3LabLight) {
        if (c[bv::image_index] == 0) Glow(c, vx, vy, 0, 0, 1.4, lab, 1);
    }
    WITH(c, obj::oA3LabDoor) {
        LightQuad(c, spr::sLight0, 0, c[bv::x] - vx, c[bv::y] + 32 - vy, 1, 0.4, 0xFFFFFF, 1);
    }
    WITH(c, obj::oFXAnimSpark) {
        if (c[bv::sprite_index] != spr::sExpl1 && c[bv::sprite_index] != spr::sExpl2) continue;
        const rt::Val grey = ExplosionGrey(c);
        Glow(c, vx, vy, 0, 0, 0.5, grey, 1);
    }
    WITH(c, obj::oLightBug) Glow(c, vx, vy, 0, 0, 0.25, 0xFFFFFF, 1);
    WITH(c, obj::oChargeBeamSpark1) Glow(c, vx, vy, 0, 0, 0.5, c[bv::image_blend], 1);
    WITH(c, obj::oItemBall) Glow(c, vx, vy, 8, -8, 0.5, c[bv::image_blend], 1);
    WITH(c, obj::oItem) Glow(c, vx, vy, 8, -8, 0.5, c[bv::image_blend], 1);
    WITH(c, obj::oDoor) {
        LightQuad(c, spr::sLight0, 0, c[bv::x] - vx, c[bv::y] + 32 - vy, 1, 0.4, 0xFFFFFF, 1);
    }
    WITH(c, obj::oMOmegaFlame) Glow(c, vx, vy, 0, 0, 0.75, c[bv::image_blend], 1);
    WITH(c, obj::oMOmega_Projectile) Glow(c, vx, vy, 0, 16, 1, c[bv::image_blend], c[bv::image_alpha]);
    WITH(c, obj::oA8Lamp) {
        Glow(c, vx, vy, 0, 4, 0.5, c[bv::image_blend], 1);
        MARK(c); bi::draw_sprite_ext(c, spr::sA8Light, 0, c[bv::x] - vx, c[bv::y] - vy, 2, 1, 0, c[bv::image_blend], 1);
        MARK(c); bi::draw_sprite_ext(c, spr::sA8Light, 0, c[bv::x] - vx, c[bv::y] - vy, -2, 1, 0, c[bv::image_blend], 1);
    }
    WITH(c, obj::oA8RedLight) {
        const rt::Val red = FadingColour(c, 255, 0, 0);
        Glow(c, vx, vy, 0, 0, 1, red, c[bv::image_alpha]);
    }
    WITH(c, obj::oA6Dust) {
        const rt::Val colour = FadingColour(c, 133, 189, 136);
        MARK(c); const rt::Val dx = bi::round(c, c[bv::x] - vx);
        MARK(c); const rt::Val dy = bi::round(c, c[bv::y] - vy);
        const rt::Val s = c[iv::scale] * 1.2;
        LightQuad(c, spr::sLight0, 0, dx, dy, s, s, colour, c[bv::image_alpha]);
    }
    WITH(c, obj::oA8RedLightFX) {
        MARK(c); bi::draw_background_ext(c, bg::bgWhite, 0, 0, 20, 20, 0, c[bv::image_blend], c[bv::image_alpha]);
    }
    WITH(c, obj::oGenesisAcid) Glow(c, vx, vy, 0, 0, 0.25, 0x00FF00, 1);
    WITH(c, obj::oGenesisSlashProj) {
        const rt::Val green = FadingColour(c, 0, 255, 0);
        Glow(c, vx, vy, 0, 0, 0.5, green, 1);
    }
    WITH(c, obj::oElderBramwick) {
        if (c[iv::flying_sprite] != spr::sElderBramwick_tlArea3Breed) continue;
        LightQuad(c, spr::sLight0, 0, c[bv::xstart] - vx, c[bv::y] + c[iv::yy] + 21 - vy, 0.5, 0.5, 0x40A0FF, 0.8);
    }
    ExpansionPickups(c, vx, vy);
    Nexmaw(c, vx, vy);
}

}  // namespace effects
