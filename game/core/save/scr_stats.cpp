// What the player has unlocked across play-throughs: the four arrays of the
// statistics file "data.sav", the Quorel flag of the unlock file
// "extras.sav", the unlock operations that reach the disk at once, and the
// readers the controller runs at game start.
#include <initializer_list>

#include "core/save/SaveFile.h"
#include "core/save/SaveKeys.h"
#include "core/save/SaveSections.h"

namespace {

constexpr int STATS_SECTIONS = 4;

void Zero(rt::Ctx& c, rt::GVar array, int count) {
    MARK(c); c[iv::i] = count;
    REPEAT(count) {
        MARK(c); c[iv::i] -= 1;
        MARK(c); c[array][c[iv::i]] = 0;
    }
}

// Sets an entry that is still locked and writes it to disk; the unlock file
// is made (and read, which marks the game beaten) when there is none.
void Unlock(rt::Ctx& c, rt::GVar array, const rt::Val& n) {
    // An entry a damaged file left undefined counts as locked.
    MARK(c); rt::Val entry = c[array][n];
    if (rt::Val(entry.real()) != 0) return;
    MARK(c); c[array][n] = 1;
    MARK(c); scr::save_stats(c);
    MARK(c); rt::Val extras = bi::file_exists(c, "extras.sav");
    if (!rt::set(extras)) {
        MARK(c); scr::save_stats2(c);
        MARK(c); scr::load_stats2(c);
    }
}

rt::Val ArrayText(rt::Ctx& c, rt::GVar array, int count) {
    rt::Val list = save::NewList(c);
    save::AddSlice(c, list, array, 0, count);
    return save::ListText(c, list);
}

void ReadArray(rt::Ctx& c, rt::GVar array, int count) {
    save::LoadLine(c, c.arg(0));
    save::GetSlice(c, array, 0, count);
    save::DropList(c);
}

void NextLine(rt::Ctx& c) {
    MARK(c); bi::file_text_readln(c, c[iv::fid]);
}

// A good file's copy goes once its sections are read; a bad file goes whole
// and the game returns to the title.
void Finish(rt::Ctx& c, bool good) {
    if (good) {
        MARK(c); bi::file_text_close(c, c[iv::fid]);
        MARK(c); rt::Val copy = c[iv::filename] + "d";
        MARK(c); bi::file_delete(c, copy);
        return;
    }
    save::RejectFile(c);
    MARK(c); bi::room_goto(c, rm::titleroom);
}

}  // namespace

DynValue* qvl_Script_init_stats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_stats", result, argc, args};
    Zero(c, gv::unlock, 50);
    Zero(c, gv::gallery, 50);
    Zero(c, gv::stat, 100);
    Zero(c, gv::achievement, 100);
    return c.ret();
}

DynValue* qvl_Script_unlock_gallery(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_unlock_gallery", result, argc, args};
    Unlock(c, gv::gallery, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_unlock_set(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_unlock_set", result, argc, args};
    Unlock(c, gv::unlock, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_sv_add_unlocks(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_add_unlocks", result, argc, args};
    return c.ret(ArrayText(c, gv::unlock, 50));
}

DynValue* qvl_Script_sv_add_gallery(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_add_gallery", result, argc, args};
    return c.ret(ArrayText(c, gv::gallery, 50));
}

DynValue* qvl_Script_sv_add_stats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_add_stats", result, argc, args};
    return c.ret(ArrayText(c, gv::stat, 100));
}

DynValue* qvl_Script_sv_add_achievements(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_add_achievements", result, argc, args};
    return c.ret(ArrayText(c, gv::achievement, 100));
}

DynValue* qvl_Script_sv_get_unlocks(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_get_unlocks", result, argc, args};
    ReadArray(c, gv::unlock, 50);
    return c.ret();
}

DynValue* qvl_Script_sv_get_gallery(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_get_gallery", result, argc, args};
    ReadArray(c, gv::gallery, 50);
    return c.ret();
}

DynValue* qvl_Script_sv_get_stats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_get_stats", result, argc, args};
    ReadArray(c, gv::stat, 100);
    return c.ret();
}

DynValue* qvl_Script_sv_get_achievements(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sv_get_achievements", result, argc, args};
    ReadArray(c, gv::achievement, 100);
    return c.ret();
}

DynValue* qvl_Script_data_sav_extras(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_data_sav_extras", result, argc, args};
    rt::Val list = save::NewList(c);
    MARK(c); bi::ds_list_add(c, list, c[gv::mod_quorel_unlocked]);
    MARK(c); c[iv::i] = 0;
    REPEAT(19) {
        MARK(c); bi::ds_list_add(c, list, 0);
        MARK(c); c[iv::i] += 1;
    }
    return c.ret(save::ListText(c, list));
}

DynValue* qvl_Script_data_load_extras(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_data_load_extras", result, argc, args};
    save::LoadLine(c, c.arg(0));
    MARK(c); c[gv::mod_quorel_unlocked] = scr::readline(c);
    MARK(c); c[gv::mod_gamebeaten] = 1;
    MARK(c); rt::Val unset = bi::is_undefined(c, c[gv::mod_quorel_unlocked]);
    if (rt::set(unset)) {
        MARK(c); c[gv::mod_quorel_unlocked] = 0;
    }
    save::DropList(c);
    return c.ret();
}

DynValue* qvl_Script_save_stats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_save_stats", result, argc, args};
    MARK(c); c[iv::save_str][0] = scr::sv_add_unlocks(c);
    MARK(c); c[iv::save_str][1] = scr::sv_add_gallery(c);
    MARK(c); c[iv::save_str][2] = scr::sv_add_stats(c);
    MARK(c); c[iv::save_str][3] = scr::sv_add_achievements(c);
    save::WriteContainer(c, "data.sav", save::UNLOCK_HEADER, STATS_SECTIONS, false);
    return c.ret();
}

DynValue* qvl_Script_save_stats2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_save_stats2", result, argc, args};
    MARK(c); c[iv::save_str][0] = scr::data_sav_extras(c);
    save::WriteContainer(c, "extras.sav", save::UNLOCK_HEADER, 1, false);
    return c.ret();
}

DynValue* qvl_Script_load_stats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_stats", result, argc, args};
    MARK(c); scr::load_character_vars(c);
    MARK(c); scr::reset_map(c);
    MARK(c); scr::init_map(c);
    const bool good = save::OpenDeciphered(c, "data.sav", save::UNLOCK_HEADER);
    if (good) {
        for (const rt::Script* reader :
             {&scr::sv_get_unlocks, &scr::sv_get_gallery, &scr::sv_get_stats, &scr::sv_get_achievements}) {
            MARK(c); (*reader)(c, c[iv::fid]);
            NextLine(c);
        }
    }
    Finish(c, good);
    return c.ret();
}

DynValue* qvl_Script_load_stats2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_stats2", result, argc, args};
    const bool good = save::OpenDeciphered(c, "extras.sav", save::UNLOCK_HEADER);
    if (good) {
        MARK(c); scr::data_load_extras(c, c[iv::fid]);
        NextLine(c);
    }
    Finish(c, good);
    return c.ret();
}
