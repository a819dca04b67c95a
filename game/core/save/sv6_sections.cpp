// The sections of a saved game: the single values of the main and inventory
// sections, the state arrays, the map and the seed; the cursor that readers
// take values with; and the per-area slices and the suit items, which no save
// line carries.
#include <initializer_list>

#include "core/save/SaveSections.h"

namespace {

constexpr int MAIN_VALUES = 50;
constexpr int INVENTORY_VALUES = 50;
constexpr int MAP_SIDE = 80;

const std::initializer_list<rt::GVar> MAIN = {
    gv::save_room, gv::difficulty,   gv::gametime,     gv::itemstaken, gv::etanks,    gv::mtanks,    gv::stanks,
    gv::ptanks,    gv::monstersleft, gv::monstersarea, gv::lavastate,  gv::mapmarker, gv::mapmarkerx, gv::mapmarkery};

const std::initializer_list<rt::GVar> INVENTORY = {
    gv::currentsuit, gv::cbeam,     gv::ibeam,     gv::wbeam,  gv::pbeam,       gv::sbeam,        gv::morphball, gv::jumpball,
    gv::powergrip,   gv::spacejump, gv::screwattack, gv::hijump, gv::spiderball, gv::speedbooster, gv::bomb};

rt::Val SliceText(rt::Ctx& c, rt::GVar array, int first, int count) {
    rt::Val list = save::NewList(c);
    save::AddSlice(c, list, array, first, count);
    return save::ListText(c, list);
}

void ReadSlice(rt::Ctx& c, rt::GVar array, int first, int count) {
    save::LoadLine(c, c.arg(0));
    save::GetSlice(c, array, first, count);
    save::DropList(c);
}

}  // namespace

DynValue* qvl_Script_readline(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_readline", result, argc, args};
    MARK(c); rt::Val value = bi::ds_list_find_value(c, c[iv::list], c[iv::i]);
    MARK(c); c[iv::i] += 1;
    MARK(c); return c.ret(value);
}

DynValue* qvl_Script_writeline(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_writeline", result, argc, args};
    MARK(c); bi::ds_list_add(c, c[iv::list], c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_sv6_add_main(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_main", result, argc, args};
    rt::Val list = save::NewList(c);
    for (rt::GVar v : MAIN) {
        MARK(c); bi::ds_list_add(c, list, c[v]);
    }
    MARK(c); c[iv::i] = 0;
    REPEAT(MAIN_VALUES - int(MAIN.size())) {
        MARK(c); bi::ds_list_add(c, list, 0);
        MARK(c); c[iv::i] += 1;
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_sv6_get_main(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_main", result, argc, args};
    save::LoadLine(c, c.arg(0));
    for (rt::GVar v : MAIN) {
        MARK(c); c[v] = scr::readline(c);
    }
    save::DropList(c);
    return c.ret();
}

DynValue* qvl_Script_sv6_add_inventory(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_inventory", result, argc, args};
    rt::Val list = save::NewList(c);
    for (rt::GVar v : INVENTORY) {
        MARK(c); bi::ds_list_add(c, list, c[v]);
    }
    REPEAT(INVENTORY_VALUES - int(INVENTORY.size())) {
        MARK(c); bi::ds_list_add(c, list, 0);
        MARK(c); c[iv::i] += 1;
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_sv6_get_inventory(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_inventory", result, argc, args};
    save::LoadLine(c, c.arg(0));
    for (rt::GVar v : INVENTORY) {
        MARK(c); c[v] = scr::readline(c);
    }
    save::DropList(c);
    return c.ret();
}

DynValue* qvl_Script_sv6_add_suit_items(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_suit_items", result, argc, args};
    rt::Val list = save::NewList(c);
    for (int n = 0; n < 15; ++n) {
        MARK(c); bi::ds_list_add(c, list, c[gv::item][n]);
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_sv6_get_suit_items(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_suit_items", result, argc, args};
    save::LoadLine(c, c.arg(0));
    for (int n = 0; n < 15; ++n) {
        MARK(c); c[gv::item][n] = scr::readline(c);
    }
    save::DropList(c);
    return c.ret();
}

#define SLICE_SCRIPTS(WRITER, READER, ARRAY, FIRST, COUNT)                                                      \
    DynValue* qvl_Script_##WRITER(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) { \
        rt::Ctx c{self, other, "qvl_Script_" #WRITER, result, argc, args};                                      \
        return c.ret(SliceText(c, ARRAY, FIRST, COUNT));                                                        \
    }                                                                                                           \
    DynValue* qvl_Script_##READER(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) { \
        rt::Ctx c{self, other, "qvl_Script_" #READER, result, argc, args};                                      \
        ReadSlice(c, ARRAY, FIRST, COUNT);                                                                      \
        return c.ret();                                                                                         \
    }

SLICE_SCRIPTS(sv6_add_items, sv6_get_items, gv::item, 0, 350)
SLICE_SCRIPTS(sv6_add_events, sv6_get_events, gv::event, 0, 350)
SLICE_SCRIPTS(sv6_add_hints, sv6_get_hints, gv::hint, 0, 20)
SLICE_SCRIPTS(sv6_add_monsters, sv6_get_monsters, gv::vordead, 0, 100)

// The per-area slices. Items of areas 4 to 7 would lie past the 350 entries
// of item: those scripts carry an empty slice.
SLICE_SCRIPTS(sv6_add_itemsA0, sv6_get_itemsA0, gv::item, 0, 20)
SLICE_SCRIPTS(sv6_add_itemsA1, sv6_get_itemsA1, gv::item, 100, 20)
SLICE_SCRIPTS(sv6_add_itemsA2, sv6_get_itemsA2, gv::item, 200, 20)
SLICE_SCRIPTS(sv6_add_itemsA3, sv6_get_itemsA3, gv::item, 300, 20)
SLICE_SCRIPTS(sv6_add_itemsA4, sv6_get_itemsA4, gv::item, 400, 0)
SLICE_SCRIPTS(sv6_add_itemsA5, sv6_get_itemsA5, gv::item, 500, 0)
SLICE_SCRIPTS(sv6_add_itemsA6, sv6_get_itemsA6, gv::item, 600, 0)
SLICE_SCRIPTS(sv6_add_itemsA7, sv6_get_itemsA7, gv::item, 700, 0)
SLICE_SCRIPTS(sv6_add_eventsA0, sv6_get_eventsA0, gv::event, 0, 50)
SLICE_SCRIPTS(sv6_add_eventsA1, sv6_get_eventsA1, gv::event, 50, 50)
SLICE_SCRIPTS(sv6_add_eventsA2, sv6_get_eventsA2, gv::event, 100, 50)
SLICE_SCRIPTS(sv6_add_eventsA3, sv6_get_eventsA3, gv::event, 150, 50)
SLICE_SCRIPTS(sv6_add_eventsA4, sv6_get_eventsA4, gv::event, 200, 50)
SLICE_SCRIPTS(sv6_add_eventsA5, sv6_get_eventsA5, gv::event, 250, 50)
SLICE_SCRIPTS(sv6_add_eventsA6, sv6_get_eventsA6, gv::event, 300, 50)
SLICE_SCRIPTS(sv6_add_eventsA7, sv6_get_eventsA7, gv::event, 350, 0)

#undef SLICE_SCRIPTS

DynValue* qvl_Script_sv6_add_trooper_logs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_trooper_logs", result, argc, args};
    return c.ret(SliceText(c, gv::l, 0, 8));
}

// A save without a usable line restores every trooper flag as 0.
DynValue* qvl_Script_sv6_get_trooper_logs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_trooper_logs", result, argc, args};
    ReadSlice(c, gv::l, 0, 8);
    MARK(c); c[iv::i] = 0;
    while (rt::set(c[iv::i] < 8)) {
        if (c[gv::l][c[iv::i]] == rt::Val()) {
            MARK(c); c[gv::l][c[iv::i]] = 0;
        }
        MARK(c); c[iv::i] += 1;
    }
    return c.ret();
}

DynValue* qvl_Script_sv6_add_logs(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_logs", result, argc, args};
    rt::Val list = save::NewList(c);
    MARK(c); c[iv::i] = 0;
    REPEAT(50) {
        MARK(c); bi::ds_list_add(c, list, c[gv::log][c[iv::i]]);
        MARK(c); bi::ds_list_add(c, list, c[gv::newlog][c[iv::i]]);
        MARK(c); c[iv::i] += 1;
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_sv6_get_logs(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_logs", result, argc, args};
    save::LoadLine(c, c.arg(0));
    MARK(c); c[iv::j] = 0;
    REPEAT(50) {
        MARK(c); c[gv::log][c[iv::j]] = scr::readline(c);
        MARK(c); c[gv::newlog][c[iv::j]] = scr::readline(c);
        MARK(c); c[iv::j] += 1;
    }
    save::DropList(c);
    return c.ret();
}

DynValue* qvl_Script_sv6_add_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_map", result, argc, args};
    rt::Val list = save::NewList(c);
    MARK(c); c[iv::i] = 0;
    REPEAT(MAP_SIDE) {
        MARK(c); c[iv::j] = 0;
        REPEAT(MAP_SIDE) {
            MARK(c); bi::ds_list_add(c, list, c[gv::dmap](c[iv::i], c[iv::j]));
            MARK(c); c[iv::j] += 1;
        }
        MARK(c); c[iv::i] += 1;
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_sv6_get_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_map", result, argc, args};
    save::LoadLine(c, c.arg(0));
    MARK(c); c[iv::k] = 0;
    REPEAT(MAP_SIDE) {
        MARK(c); c[iv::j] = 0;
        REPEAT(MAP_SIDE) {
            MARK(c); c[gv::dmap](c[iv::k], c[iv::j]) = scr::readline(c);
            MARK(c); c[iv::j] += 1;
        }
        MARK(c); c[iv::k] += 1;
    }
    save::DropList(c);
    return c.ret();
}

DynValue* qvl_Script_sv6_add_seed(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_add_seed", result, argc, args};
    MARK(c); rt::Val text = bi::string(c, c.of(obj::oControl)[iv::seed]);
    return c.ret(text);
}

// The seed comes back as text, whatever kind it was saved from.
DynValue* qvl_Script_sv6_get_seed(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_get_seed", result, argc, args};
    MARK(c); rt::Val line = bi::file_text_read_string(c, c.arg(0));
    MARK(c); c.of(obj::oControl)[iv::seed] = bi::base64_decode(c, line);
    return c.ret();
}
