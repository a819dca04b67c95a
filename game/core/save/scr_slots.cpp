// The slot in play: saving and loading it, a new game in it, erasing and
// copying slots, and where a saved game resumes.
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// The save folder's item-swap table goes after every save and load.
void DeleteSwapFile(rt::Ctx& c) {
    MARK(c); rt::Val path = c[bv::working_directory] + "\\swap.ini";
    MARK(c); rt::Val exists = bi::file_exists(c, path);
    if (rt::set(exists)) {
        MARK(c); bi::file_delete(c, path);
    }
}

// The slot number as file names carry it: 1 for slot 0.
rt::Val SlotText(rt::Ctx& c, const rt::Val& slot) {
    MARK(c); return bi::string(c, slot + 1);
}

struct SavePoint {
    int room, x, y;
};

const SavePoint SAVE_POINTS[] = {
    {21, 3408, 1184}, {25, 160, 144},  {29, 160, 128},  {56, 160, 160},  {65, 160, 176},  {61, 160, 144},
    {86, 160, 176},   {110, 160, 144}, {90, 480, 160},  {119, 160, 128}, {130, 80, 176},  {145, 160, 144},
    {181, 160, 160},  {44, 128, 176},  {203, 160, 144}, {199, 192, 160}, {228, 160, 160}, {248, 160, 144},
    {264, 128, 160},  {273, 160, 144}, {52, 160, 112},  {321, 112, 128}, {330, 224, 160}, {340, 96, 176},
    {353, 160, 144},  {390, 160, 208}, {393, 240, 112}};

void StartAt(rt::Ctx& c, const SavePoint& point) {
    MARK(c); c[gv::start_room] = point.room;
    MARK(c); c[gv::save_x] = point.x;
    MARK(c); c[gv::save_y] = point.y;
}

}  // namespace

DynValue* qvl_Script_save_game(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_save_game", result, argc, args};
    MARK(c); scr::sv6_save(c, c.arg(0));
    DeleteSwapFile(c);
    return c.ret();
}

DynValue* qvl_Script_load_game(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_game", result, argc, args};
    MARK(c); scr::sv6_load(c, c.arg(0));
    MARK(c); rt::Val swapped = c.of(obj::oControl)[iv::mod_215];
    if (c[gv::event][176] == 1 || c[gv::vordead][23] == 1 || c[gv::vordead][24] == 1 ||
        c[gv::item][std::trunc(swapped.real())] == 1) {
        MARK(c); c[gv::timeofday] = 1;
    }
    DeleteSwapFile(c);
    return c.ret();
}

DynValue* qvl_Script_refill_heath_ammo(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_refill_heath_ammo", result, argc, args};
    MARK(c); c[gv::playerhealth] = c[gv::maxhealth];
    MARK(c); c[gv::missiles] = c[gv::maxmissiles];
    MARK(c); c[gv::smissiles] = c[gv::maxsmissiles];
    MARK(c); c[gv::pbombs] = c[gv::maxpbombs];
    return c.ret();
}

DynValue* qvl_Script_start_new_game(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_start_new_game", result, argc, args};
    MARK(c); c[gv::start_room] = 21;
    MARK(c); c[gv::save_x] = 3408;
    MARK(c); c[gv::save_y] = 1184;
    MARK(c); c[gv::ingame] = 1;
    MARK(c); c[gv::timeofday] = 0;
    MARK(c); scr::reset_map(c);
    MARK(c); scr::init_map(c);
    MARK(c); scr::load_character_vars(c);
    rt::Val n = SlotText(c, c[gv::saveslot]);
    MARK(c); bi::file_delete(c, "random" + n + ".ini");
    MARK(c); bi::file_delete(c, "save" + n + ".dat");
    MARK(c); scr::scr_newgame(c);
    MARK(c); scr::save_game(c, "save" + n);
    MARK(c); scr::room_change(c, c[gv::start_room], 0);
    return c.ret();
}

DynValue* qvl_Script_erase_save(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_erase_save", result, argc, args};
    rt::Val n = SlotText(c, c[gv::saveslot]);
    MARK(c); c[iv::filename] = "save" + n;
    MARK(c); bi::file_delete(c, c[iv::filename]);
    WITH(c, obj::oMenuSaveSlot) {
        if (c[iv::slot] == c[gv::saveslot]) {
            MARK(c); c[iv::saveexists] = 0;
            MARK(c); c[iv::smode] = 0;
        }
    }
    MARK(c); scr::saveslot_flash(c, c[gv::saveslot]);
    MARK(c); bi::file_delete(c, "random" + n + ".ini");
    MARK(c); bi::file_delete(c, "save" + n + ".dat");
    return c.ret();
}

// A copy needs a source that holds a save and a destination apart from it:
// deleting the destination first would otherwise lose a slot for nothing.
DynValue* qvl_Script_copy_save(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_copy_save", result, argc, args};
    rt::Val s = SlotText(c, c.arg(0));
    rt::Val d = SlotText(c, c.arg(1));
    MARK(c); c[iv::file1] = "save" + s;
    MARK(c); c[iv::file2] = "save" + d;
    MARK(c); rt::Val source = bi::file_exists(c, c[iv::file1]);
    if (s == d || !rt::set(source)) return c.ret();
    MARK(c); rt::Val exists = bi::file_exists(c, c[iv::file2]);
    if (rt::set(exists)) {
        MARK(c); bi::file_delete(c, c[iv::file2]);
    }
    MARK(c); bi::file_copy(c, c[iv::file1], c[iv::file2]);
    WITH(c, obj::oGameSelMenu) {
        MARK(c); bi::event_user(c, 2);
    }
    MARK(c); scr::saveslot_flash(c, c.arg(1));
    for (const char* companion : {"random%s.ini", "save%s.dat"}) {
        char name[32];
        std::snprintf(name, sizeof name, companion, d.text());
        MARK(c); exists = bi::file_exists(c, name);
        if (rt::set(exists)) {
            MARK(c); bi::file_delete(c, name);
        }
    }
    MARK(c); rt::Val sourceDat = "save" + s + ".dat";
    MARK(c); exists = bi::file_exists(c, sourceDat);
    if (rt::set(exists)) {
        MARK(c); bi::file_copy(c, sourceDat, "save" + d + ".dat");
    }
    return c.ret();
}

DynValue* qvl_Script_saveslot_flash(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_saveslot_flash", result, argc, args};
    if (c.arg(0) == 0) {
        MARK(c); c[iv::fy] = 33;
    }
    if (c.arg(0) == 1) {
        MARK(c); c[iv::fy] = 77;
    }
    if (c.arg(0) == 2) {
        MARK(c); c[iv::fy] = 121;
    }
    MARK(c); bi::instance_create(c, 45, c[iv::fy], obj::oSlotFlash);
    return c.ret();
}

DynValue* qvl_Script_get_save_title(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_save_title", result, argc, args};
    const double number = std::trunc(c.arg(0).real());
    if (!(number >= 0 && number <= 26)) return c.ret();
    char key[16];
    std::snprintf(key, sizeof key, "Save%02d", int(number));
    MARK(c); return c.ret(scr::get_text(c, "SaveLocation", key));
}

DynValue* qvl_Script_set_start_location(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_start_location", result, argc, args};
    for (int point = 0; point < 27; ++point) {
        if (c[gv::save_room] != point) continue;
        StartAt(c, SAVE_POINTS[point]);
        if (point == 16 && rt::set(c[gv::event][203] > 0)) StartAt(c, SAVE_POINTS[15]);
    }
    return c.ret();
}
