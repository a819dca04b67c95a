// Single-value readers of the modifiers file, which nothing in the game calls:
// each sets the caller's `hd` from one key and never returns less than the
// base. A section or key that is not a string is looked up as the empty name.
namespace {

rt::Val NameOf(rt::Ctx& c, const rt::Val& name) {
    MARK(c); rt::Val text = bi::is_string(c, name);
    return rt::set(text) ? name : rt::Val("");
}

// The magnitude of the key, read with the base as its default.
rt::Val ReadMagnitude(rt::Ctx& c) {
    const rt::Val section = NameOf(c, c.arg(0));
    const rt::Val key = NameOf(c, c.arg(1));
    MARK(c); bi::ini_open(c, "modifiers.ini");
    MARK(c); rt::Val value = bi::ini_read_real(c, section, key, c.arg(2));
    MARK(c); rt::Val magnitude = bi::abs(c, value);
    return magnitude;
}

DynValue* AtLeastBase(rt::Ctx& c) {
    MARK(c); bi::ini_close(c);
    const rt::Val base = c.arg(2);
    if (c[iv::hd] < base) return c.ret(base);
    return c.ret(c[iv::hd]);
}

}  // namespace

DynValue* qvl_Script_hd_change(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_hd_change", result, argc, args};
    rt::Val magnitude = ReadMagnitude(c);
    MARK(c); c[iv::hd] = magnitude;
    return AtLeastBase(c);
}

DynValue* qvl_Script_hdM_change(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_hdM_change", result, argc, args};
    rt::Val magnitude = ReadMagnitude(c);
    MARK(c); c[iv::hd] = c.arg(2) * magnitude;
    return AtLeastBase(c);
}

DynValue* qvl_Script_mod_wat_scr(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mod_wat_scr", result, argc, args};
    return c.ret();
}
