// A sprite drawn with coarse pixels that still turns smoothly: drawn small
// into a scratch surface, then that surface enlarged and turned about its
// corner so the sprite's origin lands where asked.

DynValue* qvl_Script_draw_sprite_pixelated(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_sprite_pixelated", result, argc, args};
    const rt::Val x = c.arg(2), y = c.arg(3), angle = c.arg(6), px = c.arg(9), py = c.arg(10), size = c.arg(11);
    // No surface of no size: nothing to draw.
    if (size <= 0) return c.ret();
    MARK(c); rt::Val surface = bi::surface_create(c, size, size);
    if (surface < 0) return c.ret();
    MARK(c); bi::surface_set_target(c, surface);
    MARK(c); bi::draw_clear_alpha(c, 0, 0);
    MARK(c); rt::Val w = bi::surface_get_width(c, surface);
    MARK(c); rt::Val h = bi::surface_get_height(c, surface);
    MARK(c); bi::draw_sprite_ext(c, c.arg(0), c.arg(1).i64(), w / 2, h / 2, c.arg(4) / px, c.arg(5) / py, 0,
                                 c.arg(7).i64(), c.arg(8));
    MARK(c); bi::surface_reset_target(c);
    const rt::Val cx = w / 2 * px, cy = h / 2 * py;
    MARK(c); rt::Val cxAcross = bi::lengthdir_x(c, cx, angle);
    MARK(c); rt::Val cyAcross = bi::lengthdir_y(c, cy, angle);
    MARK(c); rt::Val cxDown = bi::lengthdir_y(c, cx, angle);
    MARK(c); rt::Val cyDown = bi::lengthdir_x(c, cy, angle);
    MARK(c); rt::Val left = x - (cxAcross - cyAcross);
    MARK(c); rt::Val top = y - (cxDown + cyDown);
    MARK(c); bi::draw_surface_ext(c, surface, left, top, px, py, angle, 0xFFFFFF, 1);
    MARK(c); bi::surface_free(c, surface);
    return c.ret();
}
