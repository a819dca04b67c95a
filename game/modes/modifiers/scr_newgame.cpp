#include <initializer_list>

// A new game's starting state by game mode: the extra modes open the lava,
// six world events and an area counter, and the randomizer modes place the
// items.
DynValue* qvl_Script_scr_newgame(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_newgame", result, argc, args};
    MARK(c); c.of(obj::oControl)[iv::mod_purerandombool] = 0;
    MARK(c); c.of(obj::oControl)[iv::mod_randomgamebool] = 0;
    MARK(c); c.of(obj::oControl)[iv::mod_splitrandom] = 0;
    if (c[gv::gamemode] == 2 || c[gv::gamemode] == 3 || c[gv::gamemode] == 4 || c[gv::gamemode] == 5) {
        MARK(c); c[gv::lavastate] = 7;
        for (int event : {4, 56, 155, 173, 204, 259}) {
            MARK(c); c[gv::event][event] = 1;
        }
        MARK(c); c[gv::monstersarea] = 38;
        if (c[gv::gamemode] == 3) {
            MARK(c); scr::scr_randomizer(c);
        }
        if (c[gv::gamemode] == 4) {
            MARK(c); c.of(obj::oControl)[iv::mod_purerandombool] = 1;
            MARK(c); scr::scr_randomizer_pure(c);
        }
        if (c[gv::gamemode] == 5) {
            MARK(c); c.of(obj::oControl)[iv::mod_splitrandom] = 1;
            MARK(c); scr::scr_rand_split_powerups(c);
            MARK(c); scr::scr_randomizer_split_items(c);
        }
        if (c[gv::gamemode] != 2) {
            MARK(c); c.of(obj::oControl)[iv::mod_randomgamebool] = 1;
        }
    } else {
        MARK(c); c[gv::gamemode] = 1;
    }
    MARK(c); c[gv::monstersleft] = 47;
    return c.ret();
}
