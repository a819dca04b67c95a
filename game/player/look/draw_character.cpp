// The player's look drawn through the suit's palette: once per step into the
// player's 64 x 64 surface (body origin at (32, 54)), and copied from there
// as often as the flashes and trails need.
#include "player/look/Look.h"

namespace {

// The quorel palettes in the quorel mode (unless the ordinary suits are
// chosen), else the controller's palette of the suit when it is a sprite.
void Palette(rt::Ctx& c) {
    const rt::Target control = c.of(obj::oControl);
    const rt::Val suit = c[gv::currentsuit];
    if (control[iv::mod_quorel] == 1 && control[iv::vkt_quorelsuit] != 1) {
        const rt::Asset* const quorel[3] = {&spr::sPalQuorel0, &spr::sPalQuorel1, &spr::sPalQuorel2};
        for (int s = 0; s < 3; ++s) {
            if (suit == s) {
                MARK(c); scr::pal_swap_set(c, *quorel[s], 1, 0);
            }
        }
        return;
    }
    const rt::IVar palettes[3] = {iv::PowerPalette, iv::OstrelPalette, iv::GravityPalette};
    for (int s = 0; s < 3; ++s) {
        if (!(suit == s)) continue;
        MARK(c); const bool valid = scr::sprite_validate(c, control[palettes[s]]) > 0.5;
        if (valid) {
            MARK(c); scr::pal_swap_set(c, control[palettes[s]], 1, 0);
        }
    }
}

}  // namespace

DynValue* qvl_Script_draw_character(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_character", result, argc, args};
    const rt::Val x = c.arg(1), y = c.arg(2), xscale = c.arg(10), colour = c.arg(11), alpha = c.arg(12);
    const rt::Val frame = c.arg(14);
    Palette(c);
    MARK(c); bi::draw_sprite_ext(c, c.arg(0), frame, x, y, xscale, 1, 0, colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, c.arg(3), frame, x + c.arg(4), y + c.arg(5), xscale, 1, 0, colour, alpha);
    if (c.arg(13) == 1) {
        MARK(c); bi::draw_sprite_ext(c, c.arg(6), frame, x + c.arg(7), y + c.arg(8), xscale, 1, c.arg(9), colour,
                                     alpha);
    }
    MARK(c); bi::shader_reset(c);
    return c.ret();
}

// The look is the player's whoever draws it; frame -1 is the drawing
// instance's own frame (a trail that finds the surface lost redraws it with
// its frame).
DynValue* qvl_Script_draw_character_to_surface(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_character_to_surface", result, argc, args};
    const rt::Target p = c.of(obj::oCharacter);
    MARK(c); const bool exists = bi::surface_exists(c, p[iv::surf]) > 0.5;
    if (!exists) return c.ret();
    MARK(c); bi::surface_set_target(c, p[iv::surf]);
    MARK(c); bi::draw_clear_alpha(c, 16711680, 0);
    MARK(c); scr::draw_character(c, p[bv::sprite_index], 32, 54, p[iv::aspr1], p[iv::asprx], p[iv::aspry], p[iv::aspr2],
                                 p[iv::aspr2x], p[iv::aspr2y], p[iv::aspr2a], p[iv::mirror], p[bv::image_blend],
                                 p[bv::image_alpha], p[iv::armmsl], -1);
    MARK(c); bi::surface_reset_target(c);
    return c.ret();
}

// A lost surface is made anew and redrawn; this copy draws nothing.
DynValue* qvl_Script_draw_character_from_surface(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                 DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_character_from_surface", result, argc, args};
    const rt::Target player = c.of(obj::oCharacter);
    MARK(c); const bool exists = bi::surface_exists(c, player[iv::surf]) > 0.5;
    if (exists) {
        MARK(c); bi::draw_surface_ext(c, player[iv::surf], c.arg(0) - 32, c.arg(1) - 54, 1, 1, 0, c.arg(2), c.arg(3));
        return c.ret();
    }
    MARK(c); bi::surface_free(c, player[iv::surf]);
    MARK(c); player[iv::surf] = bi::surface_create(c, 64, 64);
    MARK(c); scr::draw_character_to_surface(c);
    return c.ret();
}
