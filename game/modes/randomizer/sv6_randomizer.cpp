// The save file's randomizer section: the item location table, the mode
// flags, the difficulty multiplier, the message counter and the game mode, as
// the text of a list of 120 values; and its reader, which completes what a
// shorter line leaves undefined.
#include <array>
#include <initializer_list>

#include "modes/modifiers/ItemLocations.h"

namespace {

constexpr int SAVED = 94;  // the values of oControl; the game mode follows
constexpr int RESERVED = 25;

// The controller's values in the section's order: the majors by item number
// without the gravity suit, the expansions by class, the flags, then the
// gravity suit's location.
std::array<rt::IVar, SAVED> MakeSectionOrder() {
    std::array<rt::IVar, SAVED> order{};
    int n = 0;
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS)
        if (location.number != 9) order[n++] = location.variable;
    for (rt::IVar v : {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom, iv::mod_quorel,
                       iv::mod_diffmult, iv::veyramessage, iv::mod_gravity})
        order[n++] = v;
    return order;
}

const rt::IVar* SectionOrder() {
    static const std::array<rt::IVar, SAVED> order = MakeSectionOrder();
    return order.data();
}

}  // namespace

// The working list is released when its text is taken: nothing else holds it.
DynValue* qvl_Script_sv6_randomizer(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_randomizer", result, argc, args};
    const rt::IVar* order = SectionOrder();
    MARK(c); rt::Val list = bi::ds_list_create(c);
    for (int n = 0; n < SAVED; ++n) {
        MARK(c); bi::ds_list_add(c, list, c.of(obj::oControl)[order[n]]);
    }
    MARK(c); bi::ds_list_add(c, list, c[gv::gamemode]);
    for (int n = 0; n < RESERVED; ++n) {
        MARK(c); bi::ds_list_add(c, list, 0);
    }
    MARK(c); rt::Val text = bi::ds_list_write(c, list);
    MARK(c); bi::ds_list_clear(c, list);
    MARK(c); bi::ds_list_destroy(c, list);
    return c.ret(text);
}

DynValue* qvl_Script_sv6_get_random(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_random", result, argc, args};
    const rt::IVar* order = SectionOrder();
    MARK(c); c[iv::list] = bi::ds_list_create(c);
    MARK(c); rt::Val line = bi::file_text_read_string(c, c.arg(0));
    MARK(c); rt::Val text = bi::base64_decode(c, line);
    MARK(c); bi::ds_list_read(c, c[iv::list], text);
    MARK(c); c[iv::i] = 0;
    for (int n = 0; n < SAVED; ++n) {
        MARK(c); c.of(obj::oControl)[order[n]] = scr::readline(c);
    }
    MARK(c); c[gv::gamemode] = scr::readline(c);
    MARK(c); bi::ds_list_clear(c, c[iv::list]);
    // Read once, the list goes: a slot menu reads every slot's line.
    MARK(c); bi::ds_list_destroy(c, c[iv::list]);
    MARK(c); scr::scr_load_undefined(c);
    return c.ret();
}

DynValue* qvl_Script_scr_load_undefined(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_load_undefined", result, argc, args};
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) {
        MARK(c); rt::Val unset = bi::is_undefined(c, c.of(obj::oControl)[location.variable]);
        if (rt::set(unset)) {
            MARK(c); c.of(obj::oControl)[location.variable] = location.number;
        }
    }
    for (rt::IVar flag : {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom, iv::mod_quorel}) {
        MARK(c); rt::Val unset = bi::is_undefined(c, c.of(obj::oControl)[flag]);
        if (rt::set(unset)) {
            MARK(c); c.of(obj::oControl)[flag] = 0;
        }
    }
    MARK(c); rt::Val unset = bi::is_undefined(c, c.of(obj::oControl)[iv::mod_diffmult]);
    if (rt::set(unset) || c.of(obj::oControl)[iv::mod_diffmult] == 0) {
        MARK(c); c.of(obj::oControl)[iv::mod_diffmult] = 1;
        if (c[gv::difficulty] == 2) {
            MARK(c); c.of(obj::oControl)[iv::mod_diffmult] = 2;
        }
        if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
            MARK(c); c.of(obj::oControl)[iv::mod_diffmult] = 4;
        }
    }
    MARK(c); unset = bi::is_undefined(c, c.of(obj::oControl)[iv::veyramessage]);
    if (rt::set(unset)) {
        MARK(c); c.of(obj::oControl)[iv::veyramessage] = 0;
    }
    MARK(c); unset = bi::is_undefined(c, c[gv::gamemode]);
    if (rt::set(unset)) {
        MARK(c); c[gv::gamemode] = 0;
    }
    return c.ret();
}
