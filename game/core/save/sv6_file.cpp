// The slot file: its writer, its loader, which turns it back into a running
// game, and the summary the slot menu reads from it.
#include <initializer_list>

#include "core/save/SaveFile.h"
#include "core/save/SaveKeys.h"

namespace {

constexpr int SLOT_SECTIONS = 11;

// Steps past the line the reader left its position on.
void NextLine(rt::Ctx& c) {
    MARK(c); bi::file_text_readln(c, c[iv::fid]);
}

void CloseCopy(rt::Ctx& c) {
    MARK(c); bi::file_text_close(c, c[iv::fid]);
    MARK(c); rt::Val copy = c[iv::filename] + "d";
    MARK(c); bi::file_delete(c, copy);
}

}  // namespace

DynValue* qvl_Script_sv6_save(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_save", result, argc, args};
    MARK(c); c[iv::save_str][0] = scr::sv6_add_main(c);
    MARK(c); c[iv::save_str][1] = scr::sv6_add_items(c);
    MARK(c); c[iv::save_str][2] = scr::sv6_add_events(c);
    MARK(c); c[iv::save_str][3] = scr::sv6_add_logs(c);
    MARK(c); c[iv::save_str][4] = scr::sv6_add_hints(c);
    MARK(c); c[iv::save_str][5] = scr::sv6_add_monsters(c);
    MARK(c); c[iv::save_str][6] = scr::sv6_add_inventory(c);
    MARK(c); c[iv::save_str][7] = scr::sv6_add_map(c);
    MARK(c); c[iv::save_str][8] = scr::sv6_randomizer(c);
    MARK(c); c[iv::save_str][9] = scr::sv6_add_trooper_logs(c);
    MARK(c); c[iv::save_str][10] = scr::sv6_add_seed(c);
    save::WriteContainer(c, c.arg(0), save::SLOT_HEADER, SLOT_SECTIONS, true);
    return c.ret();
}

DynValue* qvl_Script_sv6_load(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_load", result, argc, args};
    MARK(c); scr::scr_default_global_items(c);
    MARK(c); scr::load_character_vars(c);
    MARK(c); scr::reset_map(c);
    MARK(c); scr::init_map(c);
    if (!save::OpenDeciphered(c, c.arg(0), save::SLOT_HEADER)) {
        save::RejectFile(c);
        MARK(c); bi::room_goto(c, rm::titleroom);
        return c.ret();
    }
    for (const rt::Script* reader :
         {&scr::sv6_get_main, &scr::sv6_get_items, &scr::sv6_get_events, &scr::sv6_get_logs, &scr::sv6_get_hints,
          &scr::sv6_get_monsters, &scr::sv6_get_inventory, &scr::sv6_get_map, &scr::sv6_get_random,
          &scr::sv6_get_trooper_logs, &scr::sv6_get_seed}) {
        MARK(c); (*reader)(c, c[iv::fid]);
        NextLine(c);
    }
    CloseCopy(c);
    MARK(c); c[gv::maxhealth] = ((c[gv::etanks] * 100) * c.of(obj::oControl)[iv::mod_etankhealthmult]) + 99;
    MARK(c); c[gv::playerhealth] = c[gv::maxhealth];
    if (rt::set(c[gv::difficulty] < 2)) {
        MARK(c); c[gv::maxmissiles] = c.of(obj::oControl)[iv::mod_Mstartingcount] + c[gv::mtanks] * 5;
        MARK(c); c[gv::maxsmissiles] = c[gv::stanks] * 2;
        MARK(c); c[gv::maxpbombs] = c[gv::ptanks] * 2;
    } else {
        MARK(c); c[gv::maxmissiles] = c.of(obj::oControl)[iv::mod_Mstartingcount] + c[gv::mtanks] * 2;
        MARK(c); c[gv::maxsmissiles] = c[gv::stanks];
        MARK(c); c[gv::maxpbombs] = c[gv::ptanks];
    }
    MARK(c); c[gv::missiles] = c[gv::maxmissiles];
    MARK(c); c[gv::smissiles] = c[gv::maxsmissiles];
    MARK(c); c[gv::pbombs] = c[gv::maxpbombs];
    MARK(c); scr::set_start_location(c);
    MARK(c); c[gv::darkness] = 0;
    MARK(c); c[gv::timeofday] = 0;
    MARK(c); c[gv::roomsSinceLastSpawn] = 0;
    MARK(c); c[gv::ingame] = 1;
    MARK(c); c[gv::newgame] = 0;
    MARK(c); scr::room_change(c, c[gv::start_room], 1);
    return c.ret();
}

DynValue* qvl_Script_sv6_load_details(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv6_load_details", result, argc, args};
    if (!save::OpenDeciphered(c, c.arg(0), save::SLOT_HEADER)) {
        save::RejectFile(c);
        MARK(c); return c.ret(-1);
    }
    MARK(c); scr::sv6_get_main(c, c[iv::fid]);
    NextLine(c);
    REPEAT(7) {
        NextLine(c);
    }
    MARK(c); scr::sv6_get_random(c, c[iv::fid]);
    NextLine(c);
    NextLine(c);
    MARK(c); scr::sv6_get_seed(c, c[iv::fid]);
    NextLine(c);
    CloseCopy(c);
    MARK(c); return c.ret(1);
}
