// The player's game state as a fresh game has it: upgrades, ammunition and
// capacities, energy, tanks, the world's counters and arrays, the log book
// and the hints. All globals, so any instance may call it.
#include <initializer_list>

#include "player/look/Look.h"

namespace {

void ClearDown(rt::Ctx& c, rt::GVar array, int last) {
    for (int i = last; i >= 0; --i) {
        MARK(c); c[array][i] = 0;
    }
}

}  // namespace

DynValue* qvl_Script_load_character_vars(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_character_vars", result, argc, args};
    MARK(c); c[gv::morphball] = 1;
    MARK(c); c[gv::jumpball] = 0;
    MARK(c); c[gv::powergrip] = 1;
    for (const rt::GVar g : {gv::spacejump, gv::screwattack, gv::hijump, gv::spiderball, gv::speedbooster, gv::bomb,
                             gv::ibeam, gv::wbeam, gv::pbeam, gv::sbeam, gv::cbeam}) {
        MARK(c); c[g] = 0;
    }
    MARK(c); c[gv::missiles] = c.of(obj::oControl)[iv::mod_Mstartingcount];
    MARK(c); c[gv::smissiles] = 0;
    MARK(c); c[gv::pbombs] = 0;
    MARK(c); c[gv::maxmissiles] = c.of(obj::oControl)[iv::mod_Mstartingcount];
    for (const rt::GVar g : {gv::maxsmissiles, gv::maxpbombs, gv::currentweapon, gv::currentsuit}) {
        MARK(c); c[g] = 0;
    }
    MARK(c); c[gv::playerhealth] = 99;
    MARK(c); c[gv::maxhealth] = 99;
    for (const rt::GVar g : {gv::etanks, gv::mtanks, gv::stanks, gv::ptanks, gv::lavastate, gv::timeofday}) {
        MARK(c); c[g] = 0;
    }
    ClearDown(c, gv::vordead, 99);
    ClearDown(c, gv::event, 349);
    MARK(c); c[gv::save_room] = 0;
    MARK(c); c[gv::monstersleft] = 55;
    MARK(c); c[gv::monstersarea] = 1;
    for (const rt::GVar g : {gv::progress, gv::gametime, gv::deaths, gv::kills, gv::mapmarker, gv::mapmarkerx,
                             gv::mapmarkery, gv::itemstaken}) {
        MARK(c); c[g] = 0;
    }
    ClearDown(c, gv::item, 349);
    MARK(c); c[gv::item][1] = 1;
    MARK(c); scr::reset_logs_list(c);
    MARK(c); scr::reset_hints(c);
    return c.ret();
}
