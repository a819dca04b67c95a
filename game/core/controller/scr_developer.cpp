// Developer scripts that put the game into a known state: fixed loadouts,
// and prompts that write the suit, the lava stage, event, item and Vorlak
// flags, or go to a save room.
#include <cmath>

namespace {

constexpr double NOT_WRITTEN = NAN;

// The loadouts 0, 1, 2, 3, 4, 5 and 10; a NaN cell is not written.
constexpr int LOADOUTS = 7;

int LoadoutColumn(int32_t number) {
    switch (number) {
    case 0: case 1: case 2: case 3: case 4: case 5: return number;
    case 10: return 6;
    default: return -1;
    }
}

struct LoadoutRow {
    rt::GVar variable;
    int index;  // element of an array global; -1 for a plain global
    double values[LOADOUTS];
};

constexpr double N = NOT_WRITTEN;

// Rows in the order they are written.
const LoadoutRow LOADOUT_ROWS[] = {
    {gv::item, 0, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 1, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 2, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 3, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 4, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 5, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 6, {N, N, 0, 1, 1, 1, 1}},
    {gv::item, 7, {N, N, 0, 1, 1, 1, 1}},
    {gv::item, 8, {N, N, 0, 0, 0, 1, 1}},
    {gv::item, 9, {N, N, 0, 0, 0, 1, 1}},
    {gv::item, 10, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 11, {N, N, 1, 1, 0, 1, 1}},
    {gv::item, 12, {N, N, 1, 1, 1, 1, 1}},
    {gv::item, 13, {N, N, 0, 1, 1, 1, 1}},
    {gv::item, 14, {N, N, 0, 0, 1, 1, 1}},
    {gv::morphball, -1, {1, 1, 1, 1, 1, 1, 1}},
    {gv::jumpball, -1, {0, 0, 1, 1, 1, 1, 1}},
    {gv::powergrip, -1, {1, 1, 1, 1, 1, 1, 1}},
    {gv::spacejump, -1, {0, 0, 0, 1, 1, 1, 1}},
    {gv::screwattack, -1, {0, 0, 0, 0, 0, 1, 1}},
    {gv::hijump, -1, {0, 0, 1, 1, 1, 1, 1}},
    {gv::spiderball, -1, {0, 1, 1, 1, 1, 1, 1}},
    {gv::speedbooster, -1, {0, 0, 0, 1, 1, 1, 1}},
    {gv::bomb, -1, {0, 1, 1, 1, 1, 1, 1}},
    {gv::ibeam, -1, {0, 1, 1, 1, 0, 1, 1}},
    {gv::wbeam, -1, {0, 0, 1, 1, 1, 1, 1}},
    {gv::pbeam, -1, {0, 0, 0, 0, 1, 1, 1}},
    {gv::sbeam, -1, {0, 0, 0, 1, 1, 1, 1}},
    {gv::cbeam, -1, {0, 1, 1, 1, 1, 1, 1}},
    {gv::missiles, -1, {30, 65, 110, 110, 110, 110, 250}},
    {gv::smissiles, -1, {0, 0, 0, 10, 10, 10, 20}},
    {gv::pbombs, -1, {0, 0, 0, 0, 2, 2, 20}},
    {gv::maxmissiles, -1, {30, 65, 110, 110, 110, 110, 250}},
    {gv::maxsmissiles, -1, {0, 0, 0, 10, 10, 10, 20}},
    {gv::maxpbombs, -1, {0, 0, 0, 0, 2, 2, 20}},
    {gv::currentsuit, -1, {0, 0, 1, 1, 1, 2, 2}},
    {gv::playerhealth, -1, {99, 299, 499, 699, 699, 699, 1099}},
    {gv::maxhealth, -1, {99, 299, 499, 699, 699, 699, 1099}},
    {gv::etanks, -1, {0, 2, 4, 6, 6, 6, 10}},
    {gv::mtanks, -1, {0, 7, 15, 15, 15, 15, 44}},
    {gv::stanks, -1, {0, 0, 0, 0, 5, 5, 10}},
    {gv::ptanks, -1, {0, 0, 0, 0, 1, 1, 10}},
    {gv::lavastate, -1, {N, N, 3, N, 7, 7, N}},
    {gv::event, 0, {N, N, N, N, N, N, 1}},
    {gv::event, 1, {N, N, N, N, N, N, 1}},
    {gv::event, 2, {N, N, N, N, N, N, 1}},
    {gv::event, 50, {N, N, N, N, N, N, 1}},
    {gv::event, 51, {N, N, N, N, N, N, 1}},
    {gv::event, 52, {N, N, N, N, N, N, 1}},
    {gv::event, 53, {N, N, N, N, N, N, 1}},
    {gv::event, 54, {N, N, N, N, N, N, 1}},
    {gv::event, 55, {N, N, N, N, N, N, 1}},
    {gv::monstersleft, -1, {N, N, N, N, N, N, 34}},
    {gv::monstersarea, -1, {N, N, N, N, N, N, 7}},
    {gv::item, 100, {N, N, N, N, N, N, 1}},
    {gv::item, 101, {N, N, N, N, N, N, 1}},
    {gv::item, 102, {N, N, N, N, N, N, 1}},
    {gv::item, 103, {N, N, N, N, N, N, 1}},
    {gv::item, 104, {N, N, N, N, N, N, 1}},
    {gv::item, 105, {N, N, N, N, N, N, 0}},
    {gv::item, 106, {N, N, N, N, N, N, 0}},
    {gv::item, 107, {N, N, N, N, N, N, 0}},
    {gv::item, 108, {N, N, N, N, N, N, 0}},
};

// The typed index of a prompt script: a whole number from 0 to `last`, or
// a console line and no write (an index outside the array's use would grow
// the game's flag arrays or write where no flag lives).
bool IndexTyped(rt::Ctx& c, const char* script, const rt::Val& index, double last) {
    const double n = index.real();
    if (index.kind() != VALUE_STRING && std::floor(n) == n && n >= 0 && n <= last) return true;
    MARK(c); rt::Val typed = bi::string(c, index);
    MARK(c); rt::Val highest = bi::string(c, last);
    MARK(c); bi::show_debug_message(c, rt::Val(script) + ": the index " + typed + " is not a whole number from 0 to " +
                                           highest);
    return false;
}

// Asks for a flag's number and its state and writes the state into the flag
// array; false when the number was refused.
bool SetFlag(rt::Ctx& c, const char* script, rt::GVar flags, const char* numberPrompt, double last) {
    MARK(c); rt::Val number = bi::get_integer(c, numberPrompt, 0);
    if (!IndexTyped(c, script, number, last)) return false;
    MARK(c); rt::Val state = bi::get_integer(c, "Set To State...", 0);
    MARK(c); c[flags][number] = state;
    return true;
}

}  // namespace

DynValue* qvl_Script_get_loadout(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_loadout", result, argc, args};
    MARK(c); c[iv::loadout] = c.arg(0);
    const int column = LoadoutColumn(c.arg(0).i32());
    if (column < 0) return c.ret();
    for (const LoadoutRow& row : LOADOUT_ROWS) {
        const double value = row.values[column];
        if (std::isnan(value)) continue;
        if (row.index < 0) {
            MARK(c); c[row.variable] = value;
        } else {
            MARK(c); c[row.variable][row.index] = value;
        }
        // The first loadout's missiles are the modifiers' starting count,
        // its capacity stays 30.
        if (column == 0 && row.variable.slot == gv::missiles.slot) {
            MARK(c); c[gv::missiles] = c.of(obj::oControl)[iv::mod_Mstartingcount];
        }
    }
    return c.ret();
}

DynValue* qvl_Script_get_suit(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_suit", result, argc, args};
    MARK(c); c[gv::currentsuit] = bi::get_integer(c, "Get Suit...", 0);
    return c.ret();
}

DynValue* qvl_Script_set_lavalevel(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_lavalevel", result, argc, args};
    MARK(c); c[gv::lavastate] = bi::get_integer(c, "Set Lava Level...", 0);
    MARK(c); c[gv::monstersarea] = 0;
    return c.ret();
}

DynValue* qvl_Script_set_eventstate(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_eventstate", result, argc, args};
    SetFlag(c, "set_eventstate", gv::event, "Event Number...", 349);
    return c.ret();
}

DynValue* qvl_Script_set_itemstate(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_itemstate", result, argc, args};
    SetFlag(c, "set_itemstate", gv::item, "Item Number...", 349);
    return c.ret();
}

DynValue* qvl_Script_set_monsterstate(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_monsterstate", result, argc, args};
    if (!SetFlag(c, "set_monsterstate", gv::vordead, "Monster Number...", 99)) return c.ret();
    MARK(c); scr::check_areaclear(c);
    return c.ret();
}

DynValue* qvl_Script_goto_saveroom(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_goto_saveroom", result, argc, args};
    MARK(c); c[gv::save_room] = bi::get_integer(c, "Go to Save Room...", 0);
    MARK(c); scr::set_start_location(c);
    MARK(c); bi::room_goto(c, c[gv::start_room]);
    return c.ret();
}

DynValue* qvl_Script_alert(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_alert", result, argc, args};
    MARK(c); rt::Val text = bi::string(c, c.arg(0));
    MARK(c); bi::show_message(c, text);
    return c.ret();
}
