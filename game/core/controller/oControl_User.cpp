// The controller's services to the game: opening the pause sub-screen, the
// player's death, the mini-map neighbourhood of the player's cell, and the
// capture of the screen that transitions and the sub-screen show, with its
// release once the next room has faded in.

#include <initializer_list>

namespace {

// The map cells around the player's cell, in the order of m1 … m15.
struct Cell {
    rt::IVar tile;
    rt::IVar seen;
    int dx;
    int dy;
};

const Cell CELLS[] = {
    {iv::m1, iv::dm1, 0, 0},    {iv::m2, iv::dm2, -2, -1},  {iv::m3, iv::dm3, -1, -1},  {iv::m4, iv::dm4, 0, -1},
    {iv::m5, iv::dm5, 1, -1},   {iv::m6, iv::dm6, 2, -1},   {iv::m7, iv::dm7, -2, 0},   {iv::m8, iv::dm8, -1, 0},
    {iv::m9, iv::dm9, 1, 0},    {iv::m10, iv::dm10, 2, 0},  {iv::m11, iv::dm11, -2, 1}, {iv::m12, iv::dm12, -1, 1},
    {iv::m13, iv::dm13, 0, 1},  {iv::m14, iv::dm14, 1, 1},  {iv::m15, iv::dm15, 2, 1},
};

constexpr int MAP_SIZE = 80;

// A cell beyond the map's 80 x 80 leaves its pair as it was.
bool OnMap(const rt::Val& x, const rt::Val& y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

}  // namespace

void qvl_Object_oControl_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_10"};
    if (!(c[gv::ingame] == 1 && c[gv::enablecontrol] == 1 && c[bv::room] != 17)) return;
    MARK(c); bi::event_user(c, 3);
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::targetx] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[gv::targety] = c.of(obj::oCharacter)[bv::y];
    MARK(c); c[gv::offsetx] = 0;
    MARK(c); c[gv::offsety] = 0;
    MARK(c); c[bv::room_persistent] = 1;
    for (const rt::Asset* object : {&obj::oCharacter, &obj::oCamera, &obj::oNotification, &obj::oScanMonster}) {
        MARK(c); const rt::Val exists = bi::instance_exists(c, *object);
        if (rt::set(exists)) {
            MARK(c); c.of(*object)[bv::persistent] = 0;
        }
    }
    MARK(c); c[gv::currentroom] = c[bv::room];
    MARK(c); c[gv::ssmode] = 0;
    MARK(c); scr::room_change(c, rm::rm_subscreen, 3);
    MARK(c); scr::Mute_Loops(c);
    MARK(c); c[gv::vibL] = 0;
    MARK(c); c[gv::vibR] = 0;
}

void qvl_Object_oControl_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_11"};
    WITH(c, obj::oCharacter) {
        MARK(c); c[bv::x] -= c[bv::view_xview][0];
        MARK(c); c[bv::y] -= c[bv::view_yview][0];
        MARK(c); c[bv::visible] = 0;
    }
    MARK(c); c[bv::view_xview][0] = 0;
    MARK(c); c[bv::view_yview][0] = 0;
    MARK(c); scr::mus_current_fadeout(c);
    MARK(c); scr::sfx_stop_all(c);
    MARK(c); scr::sfx_play(c, snd::sndPlayerDeath);
    MARK(c); c[gv::vibL] = 0;
    MARK(c); c[gv::vibR] = 0;
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::darkness] = 0;
    MARK(c); c[gv::gotolog] = -1;
    MARK(c); c[gv::transitiontype] = 3;
    MARK(c); bi::event_user(c, 3);
    MARK(c); bi::room_goto(c, rm::rm_death);
}

void qvl_Object_oControl_Other_12(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_12"};
    const rt::Val x = c[gv::mapposx];
    const rt::Val y = c[gv::mapposy];
    for (const Cell& cell : CELLS) {
        if (!OnMap(x + cell.dx, y + cell.dy)) continue;
        MARK(c); c[cell.tile] = bi::string(c, c[gv::map](x + cell.dx, y + cell.dy));
    }
    for (const Cell& cell : CELLS) {
        if (!OnMap(x + cell.dx, y + cell.dy)) continue;
        MARK(c); c[cell.seen] = c[gv::dmap](x + cell.dx, y + cell.dy);
    }
    if (rt::set(c[gv::mapmarker])) {
        MARK(c); c[iv::moffx] = c[gv::mapmarkerx] - x;
        MARK(c); c[iv::moffy] = c[gv::mapmarkery] - y;
    }
}

void qvl_Object_oControl_Other_13(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_13"};
    MARK(c); const rt::Val exists = bi::surface_exists(c, c[iv::screen_surface]);
    if (!rt::set(exists)) {
        MARK(c); c[iv::screen_surface] = bi::surface_create(c, 512, 256);
    }
    MARK(c); bi::surface_set_target(c, c[iv::screen_surface]);
    MARK(c); bi::draw_clear(c, 0);
    MARK(c); rt::Val application = bi::surface_exists(c, c[bv::application_surface]);
    if (rt::set(application)) {
        MARK(c); bi::draw_surface(c, c[bv::application_surface], 0, 0);
    }
    MARK(c); bi::surface_reset_target(c);
    MARK(c); application = bi::surface_exists(c, c[bv::application_surface]);
    if (rt::set(application)) {
        MARK(c); bi::surface_save(c, c[bv::application_surface], "tempscr");
    }
}

void qvl_Object_oControl_Other_14(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_14"};
    MARK(c); const rt::Val exists = bi::surface_exists(c, c[iv::screen_surface]);
    if (rt::set(exists)) {
        MARK(c); bi::surface_free(c, c[iv::screen_surface]);
    }
    MARK(c); const rt::Val file = bi::file_exists(c, "tempscr");
    if (rt::set(file)) {
        MARK(c); bi::file_delete(c, "tempscr");
    }
}
