// The item location table's scripts: its defaults, the lookup of the item
// that lies at a location, the pickup object of an item, and the two
// location predicates.
#include <cmath>
#include <initializer_list>

#include "modes/modifiers/ItemLocations.h"

namespace {

bool IsOneOf(double n, std::initializer_list<int> numbers) {
    const double whole = std::trunc(n);
    for (int number : numbers)
        if (number == whole) return true;
    return false;
}

}  // namespace

DynValue* qvl_Script_scr_default_global_items(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_default_global_items", result, argc, args};
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) {
        MARK(c); c.of(obj::oControl)[location.variable] = location.number;
    }
    for (rt::IVar flag : {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom, iv::mod_quorel,
                          iv::mod_suitchangecheat, iv::veyramessage, iv::mod_vorlaksextreme}) {
        MARK(c); c.of(obj::oControl)[flag] = 0;
    }
    return c.ret();
}

DynValue* qvl_Script_scr_itemchange(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_itemchange", result, argc, args};
    const rt::Val n = c.arg(0);
    const modifiers::ItemLocation* location = modifiers::LocationOf(n);
    if (!location) return c.ret(n);
    MARK(c); rt::Val item = c.of(obj::oControl)[location->variable];
    return c.ret(item);
}

// A number outside the table gives object 0, whose Create destroys it, so a
// caller's instance_create shows nothing; the console names the number.
DynValue* qvl_Script_scr_itemsopen(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_itemsopen", result, argc, args};
    const rt::Val n = c.arg(0);
    const modifiers::ItemLocation* location = modifiers::LocationOf(n);
    if (location) return c.ret(*location->pickup);
    MARK(c); rt::Val text = bi::string(c, n);
    MARK(c); bi::show_debug_message(c, rt::Val("scr_itemsopen: no pickup object for item ") + text);
    return c.ret(0);
}

DynValue* qvl_Script_scr_speedbooster_wall(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_speedbooster_wall", result, argc, args};
    const bool wall = IsOneOf(c.arg(0).real(), {54, 55, 110, 161, 162, 201, 204, 205, 207, 208, 209, 212, 301, 305,
                                                306, 307, 309});
    return c.ret(wall ? 0 : 1);
}

DynValue* qvl_Script_scr_swappables(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_swappables", result, argc, args};
    const bool fixed = IsOneOf(c.arg(0).real(), {4, 8, 11, 250, 252});
    return c.ret(fixed ? 0 : 1);
}
