// Assets chosen by the player's equipment: the suit's look of a pose, and the
// top frame of the pause sub-screen by the tanks collected.

DynValue* qvl_Script_scr_suit_sprites(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_suit_sprites", result, argc, args};
    // The alternative look belongs to its own mode and to the suit cheat; the
    // normal game keeps the ordinary sprite.
    if (!(c.of(obj::oControl)[iv::mod_quorel] == 1 || c.of(obj::oControl)[iv::mod_suitchangecheat] == 1)) {
        MARK(c); return c.ret(c.arg(0));
    }
    if (c[gv::currentsuit] == 0) {
        MARK(c); return c.ret(c.arg(1));
    }
    const char* suffix = c[gv::currentsuit] == 1 ? "_ostrel" : c[gv::currentsuit] == 2 ? "_gravity" : nullptr;
    if (!suffix) return c.ret();
    MARK(c); rt::Val name = bi::sprite_get_name(c, c.arg(1));
    MARK(c); return c.ret(bi::asset_get_index(c, name + suffix));
}

namespace {

rt::Val TopFrame(rt::Ctx& c, const rt::Asset& both, const rt::Asset& supers, const rt::Asset& bombs,
                 const rt::Asset& neither) {
    const bool hasSupers = c[gv::stanks] > 0;
    const bool hasBombs = c[gv::ptanks] > 0;
    if (hasSupers) return hasBombs ? rt::Val(both) : rt::Val(supers);
    return hasBombs ? rt::Val(bombs) : rt::Val(neither);
}

}  // namespace

DynValue* qvl_Script_scr_SubScrTop_swap(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_SubScrTop_swap", result, argc, args};
    MARK(c); return c.ret(TopFrame(c, bg::bg_SubScrTop, bg::bg_SubScrTop_SM, bg::bg_SubScrTop_PB, bg::bg_SubScrTop_M));
}

DynValue* qvl_Script_scr_SubScrTop_swap2(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_SubScrTop_swap2", result, argc, args};
    MARK(c); return c.ret(
        TopFrame(c, bg::bg_SubScrTop2, bg::bg_SubScrTop2_SM, bg::bg_SubScrTop2_PB, bg::bg_SubScrTop2_M));
}
