// Explosion, smoke and shock-wave effects at a point: one or two one-shot
// animations each, set up as create, speed, blending, sprite, depth.

namespace {

rt::Val Effect(rt::Ctx& c, double speed, const rt::Asset& sprite) {
    MARK(c); const rt::Val fx = bi::instance_create(c, c.arg(0), c.arg(1), obj::oFXAnimSpark);
    const rt::Target effect = c.of(fx);
    MARK(c); effect[bv::image_speed] = speed;
    MARK(c); effect[iv::additive] = 0;
    MARK(c); effect[bv::sprite_index] = sprite;
    return fx;
}

rt::Val DeepEffect(rt::Ctx& c, double speed, const rt::Asset& sprite, double depth) {
    const rt::Val fx = Effect(c, speed, sprite);
    MARK(c); c.of(fx)[bv::depth] = depth;
    return fx;
}

// The two-effect scripts keep each new effect in the caller's `expl`.
void Pair(rt::Ctx& c, const rt::Asset& first, double secondSpeed, const rt::Asset& second) {
    MARK(c); c[iv::expl] = Effect(c, 0.5, first);
    MARK(c); c.of(c[iv::expl])[bv::depth] = -2;
    MARK(c); c[iv::expl] = Effect(c, secondSpeed, second);
    MARK(c); c.of(c[iv::expl])[bv::depth] = -1;
}

}  // namespace

DynValue* qvl_Script_make_explosion1(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_explosion1", result, argc, args};
    return c.ret(Effect(c, 0.5, spr::sExpl1));
}

DynValue* qvl_Script_make_explosion1big(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_explosion1big", result, argc, args};
    return c.ret(Effect(c, 0.5, spr::sExpl1Big));
}

DynValue* qvl_Script_make_explosion3(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_explosion3", result, argc, args};
    DeepEffect(c, 0.5, spr::sExpl2, -5);
    return c.ret();
}

DynValue* qvl_Script_make_smoke_explosion(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_smoke_explosion", result, argc, args};
    return c.ret(DeepEffect(c, 0.5, spr::sExplSmoke, -5));
}

DynValue* qvl_Script_make_smoke_explosion2(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_smoke_explosion2", result, argc, args};
    return c.ret(DeepEffect(c, 0.5, spr::sExplSmoke2, -5));
}

DynValue* qvl_Script_make_explosion2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_explosion2", result, argc, args};
    Pair(c, spr::sExpl1, 0.3, spr::sExplSmoke);
    return c.ret();
}

DynValue* qvl_Script_make_explosion4(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_explosion4", result, argc, args};
    Pair(c, spr::sExpl2, 1.0, spr::sShockwave);
    return c.ret();
}
