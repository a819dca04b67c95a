// Small sprite, animation and direction helpers shared by objects of many
// subsystems.

DynValue* qvl_Script_anim_frame_cycle(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_anim_frame_cycle", result, argc, args};
    MARK(c); rt::Val frames = bi::sprite_get_number(c, c.arg(0));
    MARK(c); rt::Val frame = c.arg(1) + c.arg(2);
    // A frame between the last and the count is already past the end.
    if (frame > frames - 1) return c.ret(0);
    if (frame < 0) {
        MARK(c); return c.ret(frames - 1);
    }
    MARK(c); return c.ret(frame);
}

DynValue* qvl_Script_anim_frame(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_anim_frame", result, argc, args};
    MARK(c); rt::Val frames = bi::sprite_get_number(c, c.arg(0));
    MARK(c); rt::Val frame = c.arg(1) + c.arg(2);
    if (frame > frames - 1) {
        MARK(c); return c.ret(frames - 1);
    }
    if (frame < 0) return c.ret(0);
    MARK(c); return c.ret(frame);
}

DynValue* qvl_Script_turn_towards_direction(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_turn_towards_direction", result, argc, args};
    const rt::Val target = c.arg(0);
    const rt::Val step = c.arg(1);
    MARK(c); rt::Val d = c[bv::direction];
    MARK(c); rt::Val gap = bi::abs(c, target - d);
    if (gap > 180) {
        if (target > 180) {
            MARK(c); rt::Val across = bi::abs(c, target - 360 - d);
            MARK(c); d = across > step ? d - step : target;
        } else {
            MARK(c); rt::Val across = bi::abs(c, target + 360 - d);
            MARK(c); d = across > step ? d + step : target;
        }
    } else if (gap > step) {
        MARK(c); d = target <= d ? d - step : d + step;
    } else {
        MARK(c); d = target;
    }
    MARK(c); c[bv::direction] = d;
    return c.ret();
}

DynValue* qvl_Script_sprite_validate(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sprite_validate", result, argc, args};
    if (c[bv::os_type] == 4) return c.ret(-1);
    MARK(c); rt::Val exists = bi::sprite_exists(c, c.arg(0));
    MARK(c); return c.ret(rt::set(exists) ? 1 : 0);
}

DynValue* qvl_Script_negative_color(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_negative_color", result, argc, args};
    MARK(c); rt::Val red = bi::color_get_red(c, c.arg(0));
    MARK(c); rt::Val green = bi::color_get_green(c, c.arg(0));
    MARK(c); rt::Val blue = bi::color_get_blue(c, c.arg(0));
    MARK(c); return c.ret(bi::make_color_rgb(c, 255 - red, 255 - green, 255 - blue));
}

DynValue* qvl_Script_draw_sprite_wave_ext(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_sprite_wave_ext", result, argc, args};
    const rt::Val sprite = c.arg(0), subimage = c.arg(1), x = c.arg(2), y = c.arg(3);
    const rt::Val wavelength = c.arg(5), amplitude = c.arg(6), phase = c.arg(7);
    const rt::Val xscale = c.arg(8), yscale = c.arg(9), colour = c.arg(10), alpha = c.arg(11);
    MARK(c); rt::Val w = bi::sprite_get_width(c, sprite);
    MARK(c); rt::Val h = bi::sprite_get_height(c, sprite);
    MARK(c); rt::Val xo = bi::sprite_get_xoffset(c, sprite);
    MARK(c); rt::Val yo = bi::sprite_get_yoffset(c, sprite);
    const bool rows = c.arg(4) > 0.5;
    for (rt::Val i = 0; i < (rows ? h : w); i += 1) {
        MARK(c); rt::Val wave = bi::sin(c, 6.28318530717959 * (i / wavelength + phase));
        MARK(c); rt::Val shift = amplitude * wave;
        if (rows) {
            MARK(c); bi::draw_sprite_part_ext(c, sprite, subimage, 0, i, w, 1, x + xscale * (shift - xo),
                                              y + yscale * (i - yo), xscale, yscale, colour, alpha);
        } else {
            MARK(c); bi::draw_sprite_part_ext(c, sprite, subimage, i, 0, 1, h, x + xscale * (i - xo),
                                              y + yscale * (shift - yo), xscale, yscale, colour, alpha);
        }
    }
    return c.ret();
}
