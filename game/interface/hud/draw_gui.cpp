// The heads-up display along the top of the GUI surface: the energy panel
// with its digits, flash and tank boxes, the ammunition boxes with their
// selection icons, and at the right end the Vorlak counter and the map.

#include <cmath>

namespace {

// "Set" in the HUD's options and flags: the number truncated toward zero is
// above 0, so 0.9 is not set.
bool IsSet(const rt::Val& v) { return v.real() >= 1; }

// The energy frames by pairs of tanks, and where the ammunition boxes start.
const rt::Asset* const HEALTH_FRAMES[16] = {
    &bg::bgGUIHealth,   &bg::bgGUIHealth1,  &bg::bgGUIHealth2,  &bg::bgGUIHealth3,  &bg::bgGUIHealth4,  &bg::bgGUIHealth5,
    &bg::bgGUIHealth6,  &bg::bgGUIHealth7,  &bg::bgGUIHealth8,  &bg::bgGUIHealth9,  &bg::bgGUIHealth10, &bg::bgGUIHealth11,
    &bg::bgGUIHealth12, &bg::bgGUIHealth13, &bg::bgGUIHealth14, &bg::bgGUIHealth15,
};
constexpr int HEALTH_XOFF[16] = {33, 42, 48, 54, 60, 66, 75, 81, 87, 93, 99, 108, 114, 120, 126, 132};

void DrawEnergyFrame(rt::Ctx& c) {
    const rt::Val tanks = c[gv::etanks];
    for (int row = 0; row < 16; ++row) {
        const bool holds = row == 0       ? tanks == 0
                           : row == 15    ? tanks == 29 || tanks >= 30
                                          : tanks == 2 * row - 1 || tanks == 2 * row;
        if (!holds) continue;
        MARK(c); bi::draw_background(c, *HEALTH_FRAMES[row], 0, 0);
        MARK(c); c[iv::xoff] = HEALTH_XOFF[row];
        return;
    }
}

void DrawEnergy(rt::Ctx& c) {
    MARK(c); bi::draw_set_font(c, c.of(obj::oControl)[iv::guifont1]);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_colour(c, 16777215);
    MARK(c); rt::Val digits = scr::gui_health(c);
    MARK(c); bi::draw_text(c, 4, 4, digits);
    if (c.of(obj::oControl)[iv::hudflash] > 0.5) {
        MARK(c); bi::draw_set_font(c, c.of(obj::oControl)[iv::guifont1a]);
        MARK(c); rt::Val flash = scr::gui_health(c);
        MARK(c); bi::draw_text_colour(c, 4, 4, flash, 16777215, 16777215, 16777215, 16777215,
                                      c.of(obj::oControl)[iv::hudflashfx] / 4);
    }
    MARK(c); c[iv::etankxoff] = 32;
    const rt::Val energy = c[gv::playerhealth];
    const rt::Val tanks = c[gv::etanks];
    const rt::Val multiplier = c.of(obj::oControl)[iv::mod_etankhealthmult];
    const int last = tanks > 10 ? 30 : 10;
    for (int n = 1; n <= last; ++n) {
        if (!(tanks >= n)) continue;
        const int column = (n - 1) / 2;
        const int x = 6 * column + 3 * (column / 5);
        const int y = n % 2 == 1 ? 4 : 10;
        const bool full = n == 1 ? energy - 99.9 > 0 : energy > 100 * multiplier * (n - 1) + 99.9;
        MARK(c); bi::draw_sprite(c, spr::sGUIETank, full ? 1 : 0, c[iv::etankxoff] + x, y);
    }
}

bool InBallForm(rt::Ctx& c) {
    const rt::Val state = c.of(obj::oCharacter)[iv::state];
    return state == 23 || state == 24 || state == 27 || state == 54 || state == 55;
}

// The icon's frame in the hold style by the arm flag; -1 draws no icon.
int ArmedFrame(rt::Ctx& c) {
    const rt::Val armed = c.of(obj::oCharacter)[iv::armmsl];
    return armed == 0 ? 1 : armed == 1 ? 2 : -1;
}

// The icon frame of a missile box (weapon 1 or 2); -1 draws none.
int MissileIcon(rt::Ctx& c, int weapon) {
    const rt::Val style = c[gv::opmslstyle];
    if (style == 1) return c[gv::currentweapon] == weapon ? 1 : 0;
    if (style != 0) return -1;
    const rt::Val sjball = c.of(obj::oCharacter)[iv::sjball];
    if (c[gv::currentweapon] != weapon || InBallForm(c) || IsSet(sjball)) return 0;
    return sjball == 0 ? ArmedFrame(c) : -1;
}

int BombIcon(rt::Ctx& c) {
    const rt::Val style = c[gv::opmslstyle];
    if (style == 1) return c[gv::currentweapon] == 3 ? 1 : 0;
    if (style != 0) return -1;
    const rt::Val sjball = c.of(obj::oCharacter)[iv::sjball];
    const bool ball = InBallForm(c);
    if (!ball && sjball == 0) return 0;
    return ball || IsSet(sjball) ? ArmedFrame(c) : -1;
}

void DrawAmmoBox(rt::Ctx& c, const rt::Asset& frame, rt::GVar count, const rt::Asset& icon, int iconFrame) {
    const rt::Val b = c[iv::xoff];
    MARK(c); bi::draw_background(c, frame, b, 0);
    MARK(c); rt::Val text = bi::string(c, c[count]);
    MARK(c); bi::draw_text(c, b + 19, 7, text);
    if (iconFrame >= 0) {
        MARK(c); bi::draw_sprite(c, icon, iconFrame, b + 1, 4);
    }
}

void DrawAmmunition(rt::Ctx& c) {
    if (c[gv::maxmissiles] > 0) {
        const bool wide = c[gv::maxmissiles] >= 100;
        DrawAmmoBox(c, wide ? bg::bgGUIMsl : bg::bgGUISmsl, gv::missiles, spr::sGUIMissile, MissileIcon(c, 1));
        MARK(c); c[iv::xoff] += wide ? 45 : 38;
    }
    if (c[gv::maxsmissiles] > 0) {
        DrawAmmoBox(c, bg::bgGUISmsl, gv::smissiles, spr::sGUISMissile, MissileIcon(c, 2));
        MARK(c); c[iv::xoff] += 38;
    }
    if (c[gv::maxpbombs] > 0) DrawAmmoBox(c, bg::bgGUISmsl, gv::pbombs, spr::sGUIPBomb, BombIcon(c));
}

void DrawRightFrame(rt::Ctx& c) {
    const rt::Val map = c[gv::ophudshowmap];
    const rt::Val counter = c[gv::ophudshowvorcount];
    if (IsSet(map) && IsSet(counter)) {
        MARK(c); bi::draw_background(c, bg::bgGUIMap, 250, 0);
        MARK(c); c[iv::xoff] = 250;
    } else if (IsSet(map) && counter == 0) {
        MARK(c); bi::draw_background(c, bg::bgGUIMapOnly, 272, 0);
    } else if (map == 0 && IsSet(counter)) {
        MARK(c); bi::draw_background(c, bg::bgGUIVorOnly, 296, 0);
        MARK(c); c[iv::xoff] = 296;
    }
    if (!(counter > 0.5)) return;
    MARK(c); bi::draw_set_font(c, c[gv::guifont2]);
    MARK(c); bi::draw_set_colour(c, 16777215);
    if (counter == 1) {
        MARK(c); bi::draw_background(c, bg::bgGUIVorCountBG1, c[iv::xoff] + 4, 4);
        MARK(c); rt::Val text = scr::to_string_lz(c, c[gv::monstersarea]);
        MARK(c); bi::draw_text(c, c[iv::xoff] + 6, 21, text);
    } else if (counter == 2) {
        MARK(c); bi::draw_background(c, bg::bgGUIVorCountBG2, c[iv::xoff] + 4, 4);
        MARK(c); rt::Val text = scr::to_string_lz(c, c[gv::monstersleft]);
        MARK(c); bi::draw_text(c, c[iv::xoff] + 6, 21, text);
    }
}

}  // namespace

DynValue* qvl_Script_draw_gui(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_gui", result, argc, args};
    if (c[gv::classicmode] != 0 || !IsSet(c[gv::opshowhud])) return c.ret();
    MARK(c); c[iv::xoff] = 33;
    DrawEnergyFrame(c);
    DrawEnergy(c);
    MARK(c); bi::draw_set_font(c, c[gv::guifont2]);
    DrawAmmunition(c);
    DrawRightFrame(c);
    if (c[gv::ophudshowmap] > 0.5) {
        MARK(c); scr::draw_gui_map(c, 276, 0);
    }
    return c.ret();
}

DynValue* qvl_Script_gui_health(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_gui_health", result, argc, args};
    if (c[gv::playerhealth] < 0) {
        MARK(c); c[gv::playerhealth] = 0;
    }
    const rt::Val energy = c[gv::playerhealth];
    const rt::Val tanks = c[gv::etanks];
    const rt::Val multiplier = c.of(obj::oControl)[iv::mod_etankhealthmult];
    MARK(c); c[iv::guih] = bi::ceil(c, std::fmod(energy.real(), 100.0));
    const int walked = tanks > 10 ? 30 : 10;
    // Tank n's band begins at 100 + 100 × M × (n − 1): the last one reached wins.
    for (int n = 1; n <= walked; ++n) {
        const rt::Val threshold = multiplier == 1 ? rt::Val(100 * n) : 100 + 100 * multiplier * (n - 1);
        if (energy - threshold >= 0) {
            MARK(c); c[iv::guih] = energy - threshold;
        }
    }
    MARK(c); rt::Val shown = bi::ceil(c, c[iv::guih]);
    if (shown == 100) {
        MARK(c); c[iv::guih] = 99;
    }
    MARK(c); shown = bi::ceil(c, c[iv::guih]);
    MARK(c); c[iv::guih] = bi::string(c, shown);
    MARK(c); rt::Val number = bi::real(c, c[iv::guih]);
    if (number < 10) {
        MARK(c); c[iv::guih] = rt::Val("0") + c[iv::guih];
    }
    MARK(c); return c.ret(c[iv::guih]);
}

DynValue* qvl_Script_draw_gui2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_gui2", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_gui_health2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_gui_health2", result, argc, args};
    return c.ret();
}
