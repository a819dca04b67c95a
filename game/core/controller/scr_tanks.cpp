// The expansion tanks: the texts of their item message, their pickup (the
// full item sequence for the first tank of a kind, a short one with a
// pop-up after that) and what each grants, and the randomizer's sprite.
#include <cmath>

namespace {

enum class Tank { MISSILE, SUPER_MISSILE, ENERGY, POWER_BOMB };

// What one kind of tank grants: the capacity it raises (by `normal`, or by
// `hard` at difficulty 2), the stock refilled and the counter.
struct TankKind {
    const char* key;  // of the texts and the pop-up
    rt::GVar capacity, stock, counter;
    double normal, hard;
};

const TankKind& KindOf(Tank tank) {
    static const TankKind kinds[] = {
        {"MissileTank", gv::maxmissiles, gv::missiles, gv::mtanks, 5, 2},
        {"SuperMissileTank", gv::maxsmissiles, gv::smissiles, gv::stanks, 2, 1},
        {"EnergyTank", gv::maxhealth, gv::playerhealth, gv::etanks, 0, 0},
        {"PowerBombTank", gv::maxpbombs, gv::pbombs, gv::ptanks, 2, 1},
    };
    return kinds[int(tank)];
}

// The first tank of its kind gets the full item sequence.
bool FirstOfKind(rt::Ctx& c, Tank tank) {
    switch (tank) {
    case Tank::MISSILE: return c[gv::maxmissiles] == c.of(obj::oControl)[iv::mod_Mstartingcount];
    case Tank::SUPER_MISSILE: return c[gv::maxsmissiles] == 0;
    case Tank::POWER_BOMB: return c[gv::maxpbombs] == 0;
    case Tank::ENERGY: return c[gv::maxhealth] < 100;
    }
    return false;
}

// Runs in the tank's collision with the player; the parent's collision
// collects the item, and the grant follows in the same step.
void Pickup(rt::Ctx& c, Tank tank) {
    if (!(c[iv::active] > 0.5)) return;
    const TankKind& kind = KindOf(tank);
    if (FirstOfKind(c, tank)) {
        MARK(c); bi::event_inherited(c);
    } else {
        MARK(c); c[iv::itemtype] = 1;
        MARK(c); rt::Val text = scr::get_text(c, "Notifications", kind.key);
        MARK(c); scr::popup_text(c, text);
        MARK(c); bi::event_inherited(c);
    }
    if (tank == Tank::ENERGY) {
        MARK(c); c[gv::maxhealth] += 100 * c.of(obj::oControl)[iv::mod_etankhealthmult];
    } else {
        if (c[gv::difficulty] < 2) {
            MARK(c); c[kind.capacity] += kind.normal;
        }
        if (c[gv::difficulty] == 2) {
            MARK(c); c[kind.capacity] += kind.hard;
        }
    }
    MARK(c); c[kind.stock] = c[kind.capacity];
    MARK(c); c[kind.counter] += 1;
}

// The super-missile and power-bomb messages name the button that selects them.
void SetSelectButton(rt::Ctx& c) {
    if (c[gv::opmslstyle] == 1) {
        MARK(c); c[iv::btn1_name] = "Missile";
    }
    if (c[gv::opmslstyle] == 0) {
        MARK(c); c[iv::btn1_name] = "Select";
    }
}

// The tank kinds of the sprites 460 and 467 to 469; none for the others.
bool TankOfSprite(rt::Ctx& c, Tank* tank) {
    switch (c[bv::sprite_index].get().i32()) {
    case 460: *tank = Tank::ENERGY; return true;
    case 467: *tank = Tank::MISSILE; return true;
    case 468: *tank = Tank::SUPER_MISSILE; return true;
    case 469: *tank = Tank::POWER_BOMB; return true;
    default: return false;
    }
}

// The expansions' item numbers by kind; every other number of the blocks is
// a missile tank.
const int ENERGY_TANK_ITEMS[] = {50, 103, 108, 157, 158, 200, 201, 251, 254, 306};
const int SUPER_MISSILE_TANK_ITEMS[] = {51, 110, 162, 206, 207, 209, 215, 256, 300, 305};
const int POWER_BOMB_TANK_ITEMS[] = {58, 59, 112, 160, 212, 213, 253, 258, 301, 302};
const struct {
    int first, last;
} EXPANSION_BLOCKS[] = {{50, 60}, {100, 112}, {150, 163}, {200, 215}, {250, 259}, {300, 309}};

template <size_t N>
bool Holds(const int (&items)[N], int64_t n) {
    for (int item : items)
        if (item == n) return true;
    return false;
}

const rt::Asset* SpriteOfItem(int64_t n) {
    if (Holds(ENERGY_TANK_ITEMS, n)) return &spr::sItemEnergyTank;
    if (Holds(SUPER_MISSILE_TANK_ITEMS, n)) return &spr::sItemSuperMissile;
    if (Holds(POWER_BOMB_TANK_ITEMS, n)) return &spr::sItemPowerBomb;
    for (const auto& block : EXPANSION_BLOCKS)
        if (n >= block.first && n <= block.last) return &spr::sItemMissile;
    return nullptr;
}

}  // namespace

DynValue* qvl_Script_scr_missile_create(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_missile_create", result, argc, args};
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "MissileTank");
    if (c[gv::difficulty] == 2) {
        MARK(c); c[iv::text2] = scr::get_text(c, "Items", "MissileTank_TextHard");
    } else {
        MARK(c); c[iv::text2] = scr::get_text(c, "Items", "MissileTank_Text");
    }
    return c.ret();
}

DynValue* qvl_Script_scr_supermissile_create(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_supermissile_create", result, argc, args};
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "SuperMissileTank");
    MARK(c); c[iv::text2] = scr::get_text(c, "Items", "SuperMissileTank_Text");
    SetSelectButton(c);
    return c.ret();
}

// The text's "|" marks where the energy a tank gives is written.
DynValue* qvl_Script_scr_energytank_create(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_energytank_create", result, argc, args};
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "EnergyTank");
    MARK(c); c[iv::text2] = scr::get_text(c, "Items", "EnergyTank_Text");
    MARK(c); rt::Val marks = bi::string_count(c, "|", c[iv::text2]);
    if (marks > 0) {
        MARK(c); rt::Val before = scr::string_split(c, c[iv::text2], 0, "|");
        MARK(c); rt::Val amount = bi::string(c, 100 * c.of(obj::oControl)[iv::mod_etankhealthmult]);
        MARK(c); rt::Val after = scr::string_split(c, c[iv::text2], 1, "|");
        MARK(c); c[iv::text2] = before + amount + after;
    }
    MARK(c); c[iv::btn1_name] = "";
    return c.ret();
}

DynValue* qvl_Script_scr_powerbomb_create(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_powerbomb_create", result, argc, args};
    MARK(c); c[iv::text1] = scr::get_text(c, "Items", "PowerBombTank");
    MARK(c); c[iv::text2] = scr::get_text(c, "Items", "PowerBombTank_Text");
    SetSelectButton(c);
    return c.ret();
}

DynValue* qvl_Script_scr_item_create_text(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_item_create_text", result, argc, args};
    Tank tank;
    if (!TankOfSprite(c, &tank)) return c.ret();
    switch (tank) {
    case Tank::ENERGY: MARK(c); scr::scr_energytank_create(c); break;
    case Tank::MISSILE: MARK(c); scr::scr_missile_create(c); break;
    case Tank::SUPER_MISSILE: MARK(c); scr::scr_supermissile_create(c); break;
    case Tank::POWER_BOMB: MARK(c); scr::scr_powerbomb_create(c); break;
    }
    return c.ret();
}

DynValue* qvl_Script_scr_missile_character_event(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                 DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_missile_character_event", result, argc, args};
    Pickup(c, Tank::MISSILE);
    return c.ret();
}

DynValue* qvl_Script_scr_supermissile_character_event(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_supermissile_character_event", result, argc, args};
    Pickup(c, Tank::SUPER_MISSILE);
    return c.ret();
}

DynValue* qvl_Script_scr_energytank_character_event(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_energytank_character_event", result, argc, args};
    Pickup(c, Tank::ENERGY);
    return c.ret();
}

DynValue* qvl_Script_scr_powerbomb_character_event(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                   DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_powerbomb_character_event", result, argc, args};
    Pickup(c, Tank::POWER_BOMB);
    return c.ret();
}

DynValue* qvl_Script_scr_item_character_event(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_item_character_event", result, argc, args};
    Tank tank;
    if (!TankOfSprite(c, &tank)) return c.ret();
    switch (tank) {
    case Tank::ENERGY: MARK(c); scr::scr_energytank_character_event(c); break;
    case Tank::MISSILE: MARK(c); scr::scr_missile_character_event(c); break;
    case Tank::SUPER_MISSILE: MARK(c); scr::scr_supermissile_character_event(c); break;
    case Tank::POWER_BOMB: MARK(c); scr::scr_powerbomb_character_event(c); break;
    }
    return c.ret();
}

DynValue* qvl_Script_src_items_rando(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_src_items_rando", result, argc, args};
    const rt::Asset* sprite = SpriteOfItem(int64_t(std::trunc(c.arg(0).real())));
    if (sprite) {
        MARK(c); c[bv::sprite_index] = *sprite;
    }
    return c.ret();
}
