// Texts that stay readable on any background: a drop shadow one pixel down
// and right, or a one-pixel outline around a two-colour gradient. They draw
// with the caller's font and alignment and leave the colour they end on.

namespace {

// The outline's offsets, in drawing order.
constexpr int OUTLINE[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

DynValue* qvl_Script_draw_text_shadow(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_text_shadow", result, argc, args};
    MARK(c); bi::draw_set_colour(c, 0);
    MARK(c); bi::draw_text(c, c.arg(0) + 1, c.arg(1) + 1, c.arg(2));
    MARK(c); bi::draw_set_colour(c, -1);
    MARK(c); bi::draw_text(c, c.arg(0), c.arg(1), c.arg(2));
    return c.ret();
}

DynValue* qvl_Script_draw_cool_text(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_cool_text", result, argc, args};
    MARK(c); bi::draw_set_alpha(c, c.arg(6));
    MARK(c); bi::draw_set_colour(c, c.arg(3));
    for (const auto& offset : OUTLINE) {
        MARK(c); bi::draw_text(c, c.arg(0) + offset[0], c.arg(1) + offset[1], c.arg(2));
    }
    MARK(c); bi::draw_text_colour(c, c.arg(0), c.arg(1), c.arg(2), c.arg(4), c.arg(4), c.arg(5), c.arg(5), c.arg(6));
    MARK(c); bi::draw_set_alpha(c, 1);
    return c.ret();
}

DynValue* qvl_Script_draw_cool_text_transformed(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_cool_text_transformed", result, argc, args};
    MARK(c); bi::draw_set_alpha(c, c.arg(6));
    MARK(c); bi::draw_set_colour(c, c.arg(3));
    for (const auto& offset : OUTLINE) {
        MARK(c); bi::draw_text_transformed(c, c.arg(0) + offset[0], c.arg(1) + offset[1], c.arg(2), c.arg(7),
                                          c.arg(7), c[bv::image_angle]);
    }
    MARK(c); bi::draw_text_transformed_colour(c, c.arg(0), c.arg(1), c.arg(2), c.arg(7), c.arg(7), c[bv::image_angle],
                                             c.arg(4), c.arg(4), c.arg(5), c.arg(5), c.arg(6));
    MARK(c); bi::draw_set_alpha(c, 1);
    return c.ret();
}
