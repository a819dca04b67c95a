// The water or lava of a room: its kind and level in two globals, and the
// surface, background glow and underwater filter objects made for it.

DynValue* qvl_Script_make_liquid(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_liquid", result, argc, args};
    const rt::Val type = c.arg(0);
    MARK(c); c[gv::watertype] = type;
    MARK(c); c[gv::waterlevel] = c.arg(1);
    // Any other kind makes no surface, and the settings below would land on
    // whatever instances older ids name.
    if (type != 0 && type != 1) return c.ret();
    if (type == 0) {
        MARK(c); c[iv::liquid] = bi::instance_create(c, 0, c[gv::waterlevel], obj::oWater);
        MARK(c); c[iv::filter] = bi::instance_create(c, 0, c[gv::waterlevel], obj::oWaterFXV2);
    }
    if (type == 1) {
        MARK(c); c[iv::liquid] = bi::instance_create(c, 0, c[gv::waterlevel], obj::oLavaSurface);
        MARK(c); bi::instance_create(c, 0, c[gv::waterlevel], obj::oLavaBGFX);
        MARK(c); c[iv::filter] = bi::instance_create(c, 0, c[gv::waterlevel], obj::oWaterFXV2);
    }
    const rt::Target liquid = c.of(c[iv::liquid]);
    const rt::Target filter = c.of(c[iv::filter]);
    if (c.arg(2) > 0.5) {
        MARK(c); liquid[bv::alarm][0] = 1;
    }
    if (c.arg(3) > 0.5) {
        MARK(c); liquid[iv::wave] = 1;
        MARK(c); liquid[iv::wspeed] = c.arg(4);
        MARK(c); liquid[iv::wheight] = c.arg(5);
    } else {
        MARK(c); liquid[iv::wave] = 0;
        MARK(c); liquid[iv::wspeed] = 0;
        MARK(c); liquid[iv::wheight] = 0;
    }
    if (c.arg(6) == 1) {
        MARK(c); liquid[bv::depth] = -500;
        MARK(c); filter[bv::depth] = -500;
    } else {
        MARK(c); liquid[bv::depth] = -90;
        MARK(c); filter[bv::depth] = -90;
    }
    return c.ret();
}

DynValue* qvl_Script_make_deep_water(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_deep_water", result, argc, args};
    MARK(c); c[gv::watertype] = 0;
    MARK(c); c[gv::waterlevel] = -100;
    MARK(c); bi::instance_create(c, 0, 0, obj::oWater2);
    MARK(c); bi::instance_create(c, 0, 0, obj::oWaterFXV2);
    return c.ret();
}
