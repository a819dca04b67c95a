// Palette swapping on the graphics card: the shader's uniforms are looked up
// once, and each recoloured draw binds its palette and column first. The
// caller draws and then resets the shader itself.

DynValue* qvl_Script_pal_swap_init_system(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_pal_swap_init_system", result, argc, args};
    MARK(c); c[gv::Pal_Shader] = c.arg(0);
    MARK(c); c[gv::Pal_Texel_Size] = bi::shader_get_uniform(c, c.arg(0), "texel_size");
    MARK(c); c[gv::Pal_UVs] = bi::shader_get_uniform(c, c.arg(0), "palette_UVs");
    MARK(c); c[gv::Pal_Index] = bi::shader_get_uniform(c, c.arg(0), "palette_index");
    MARK(c); c[gv::Pal_Texture] = bi::shader_get_sampler_index(c, c.arg(0), "palette_texture");
    if (c.argc() > 1 && c.arg(1) > 0.5) {
        MARK(c); c[gv::Pal_Map] = bi::ds_map_create(c);
    }
    return c.ret();
}

DynValue* qvl_Script_pal_swap_set(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_pal_swap_set", result, argc, args};
    if (!(c[gv::shaders_compiled] > 0.5)) return c.ret();
    MARK(c); bi::shader_set(c, c[gv::Pal_Shader]);
    const bool surface = c.arg(2) > 0.5;
    rt::Val texture, left, top, right, bottom;
    if (surface) {
        MARK(c); texture = bi::surface_get_texture(c, c.arg(0));
    } else {
        MARK(c); texture = bi::sprite_get_texture(c, c.arg(0), 0);
        MARK(c); rt::Val uvs = bi::sprite_get_uvs(c, c.arg(0), 0);
        MARK(c); left = bi::array_get(c, uvs, 0);
        MARK(c); top = bi::array_get(c, uvs, 1);
        MARK(c); right = bi::array_get(c, uvs, 2);
        MARK(c); bottom = bi::array_get(c, uvs, 3);
    }
    MARK(c); bi::texture_set_stage(c, c[gv::Pal_Texture], texture);
    MARK(c); bi::texture_set_interpolation_ext(c, c[gv::Pal_Texture], true);
    MARK(c); rt::Val tw = bi::texture_get_texel_width(c, texture);
    MARK(c); rt::Val th = bi::texture_get_texel_height(c, texture);
    const rt::Val halfW = tw * 0.5, halfH = th * 0.5;
    MARK(c); bi::shader_set_uniform_f(c, c[gv::Pal_Texel_Size], tw, th);
    if (surface) {
        MARK(c); bi::shader_set_uniform_f(c, c[gv::Pal_UVs], halfW, halfH, 1 + halfW, 1 + halfH);
    } else {
        MARK(c); bi::shader_set_uniform_f(c, c[gv::Pal_UVs], left + halfW, top + halfH, right + halfW, bottom + halfH);
    }
    MARK(c); bi::shader_set_uniform_f(c, c[gv::Pal_Index], c.arg(1));
    return c.ret();
}
