// The game picture on its way to the window: the four-colour display filter
// with its six palettes, and the joke mode's red and cyan double image.

namespace {

// The four shades of each palette, darkest first; the custom palette (6)
// comes from the controller's modifier colours.
constexpr double PALETTES[5][4][3] = {
    {{31, 31, 31}, {77, 83, 60}, {139, 149, 109}, {196, 207, 161}},
    {{31, 31, 31}, {60, 73, 83}, {109, 132, 149}, {162, 188, 207}},
    {{31, 31, 31}, {72, 72, 72}, {130, 130, 130}, {185, 185, 185}},
    {{0, 0, 0}, {101, 0, 0}, {188, 0, 0}, {255, 0, 0}},
    {{11, 25, 32}, {47, 105, 87}, {134, 194, 112}, {245, 250, 239}},
};

const rt::IVar CUSTOM[4][3] = {
    {iv::mod_color1value1, iv::mod_color1value2, iv::mod_color1value3},
    {iv::mod_color2value1, iv::mod_color2value2, iv::mod_color2value3},
    {iv::mod_color3value1, iv::mod_color3value2, iv::mod_color3value3},
    {iv::mod_color4value1, iv::mod_color4value2, iv::mod_color4value3},
};

const char* const UNIFORMS[4] = {"u_color1", "u_color2", "u_color3", "u_color4"};

}  // namespace

DynValue* qvl_Script_scr_shader_control(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_shader_control", result, argc, args};
    if (c.of(obj::oControl)[iv::palette_number] > 6) {
        MARK(c); c.of(obj::oControl)[iv::palette_number] = 0;
    }
    if (c.of(obj::oControl)[iv::palette_number] < 0) {
        MARK(c); c.of(obj::oControl)[iv::palette_number] = 6;
    }
    if (c.of(obj::oControl)[iv::palette_number] == 0) {
        MARK(c); c.of(obj::oControl)[iv::shader_on] = 0;
    } else if (c.of(obj::oControl)[iv::shader_on] == 0) {
        MARK(c); c.of(obj::oControl)[iv::shader_on] = 1;
    }
    return c.ret();
}

DynValue* qvl_Script_set_8bit_shader(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_8bit_shader", result, argc, args};
    MARK(c); bi::shader_set(c, sh::shPavrel);
    const int palette = c[iv::palette_number].get().i32();
    if (palette < 1 || palette > 6) return c.ret();
    for (int k = 0; k < 4; ++k) {
        MARK(c); rt::Val uniform = bi::shader_get_uniform(c, sh::shPavrel, UNIFORMS[k]);
        if (palette == 6) {
            MARK(c); bi::shader_set_uniform_f(c, uniform, c[CUSTOM[k][0]], c[CUSTOM[k][1]], c[CUSTOM[k][2]]);
        } else {
            const double* shade = PALETTES[palette - 1][k];
            MARK(c); bi::shader_set_uniform_f(c, uniform, shade[0], shade[1], shade[2]);
        }
    }
    return c.ret();
}

DynValue* qvl_Script_draw_game_surface(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_game_surface", result, argc, args};
    const rt::Val x = c.arg(0), y = c.arg(1), scale = c.arg(2);
    MARK(c); bi::draw_surface_ext(c, c[bv::application_surface], x, y, scale, scale, 0, 0xFFFFFF, 1);
    if (c[gv::opapril] == 1) {
        MARK(c); bi::draw_set_colour(c, 0);
        MARK(c); bi::draw_set_alpha(c, 1);
        MARK(c); rt::Val width = bi::display_get_width(c);
        MARK(c); rt::Val height = bi::display_get_height(c);
        MARK(c); bi::draw_rectangle(c, 0, 0, width, height, false);
        MARK(c); bi::draw_set_blend_mode(c, 1);
        MARK(c); bi::draw_surface_ext(c, c[bv::application_surface], x - 2 * scale, y, scale, scale, 0, 0x0000FF, 1);
        MARK(c); bi::draw_surface_ext(c, c[bv::application_surface], x + 2 * scale, y, scale, scale, 0, 0xFFFF00, 1);
        MARK(c); bi::draw_set_blend_mode(c, 0);
    }
    return c.ret();
}
