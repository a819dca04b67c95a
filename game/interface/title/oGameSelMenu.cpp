// The main menu: three save-slot entries with their summaries and four rows
// (Options, Gallery, Credits, Exit); a slot opens its box menu, which hands
// back by setting this menu's alarm 0.
#include "interface/title/MenuInput.h"

namespace {

constexpr int ENTRIES = 7;

void Move(rt::Ctx& c, double by) {
    MARK(c); c[gv::curropt] += by;
    if (by > 0 && rt::set(c[gv::curropt] > c[iv::lastitem])) {
        MARK(c); c[gv::curropt] = 0;
    }
    if (by < 0 && rt::set(c[gv::curropt] < 0)) {
        MARK(c); c[gv::curropt] = c[iv::lastitem];
    }
    MARK(c); c[gv::saveslot] = c[gv::curropt];
    MARK(c); scr::sfx_play(c, snd::sndMenuMove);
}

// Options, Gallery and Credits keep the title room for the way back.
void Leave(rt::Ctx& c, const rt::Asset& room) {
    MARK(c); c[bv::room_persistent] = 1;
    MARK(c); scr::room_change(c, room, 0);
}

void Confirm(rt::Ctx& c) {
    MARK(c); scr::sfx_play(c, snd::sndMenuSel);
    const rt::Val cursor = c[gv::curropt];
    if (rt::set(cursor >= 0) && rt::set(cursor < 3)) {
        if (c.of(c[iv::op][cursor])[iv::saveexists] == 0) {
            if (c[gv::mod_gamebeaten] == 1) {
                MARK(c); bi::instance_create(c, 0, 0, obj::oSlotMenu_gametypes);
            } else {
                MARK(c); bi::instance_create(c, 0, 0, obj::oSlotMenu_normal_only);
            }
        } else {
            MARK(c); bi::instance_create(c, 0, 0, obj::oSlotMenu1);
        }
        MARK(c); c[iv::active] = 0;
    } else if (cursor == 3) {
        Leave(c, rm::rm_options);
    } else if (cursor == 4) {
        if (rt::set(c.of(c[iv::op][4])[iv::enabled] > 0.5)) Leave(c, rm::rm_gallery);
    } else if (cursor == 5) {
        MARK(c); c[bv::room_persistent] = 1;
        MARK(c); c[gv::creditsmenuopt] = 1;
        MARK(c); scr::room_change(c, rm::rm_credits, 0);
    } else if (cursor == 6) {
        MARK(c); bi::game_end(c);
    }
}

}  // namespace

void qvl_Object_oGameSelMenu_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Create_0"};
    MARK(c); c[bv::x] = 269;
    MARK(c); c[bv::y] = 172;
    MARK(c); c[gv::curropt] = 0;
    MARK(c); c[gv::saveslot] = 0;
    MARK(c); c[iv::lastitem] = ENTRIES - 1;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[bv::alarm][0] = 5;
    MARK(c); bi::event_user(c, 0);
    MARK(c); bi::event_user(c, 10);
    MARK(c); c[bv::image_alpha] = 0;
    MARK(c); c[iv::fadein] = 0;
}

void qvl_Object_oGameSelMenu_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Destroy_0"};
    MARK(c); bi::event_user(c, 1);
}

void qvl_Object_oGameSelMenu_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Alarm_0"};
    MARK(c); c[iv::active] = 1;
    MARK(c); c[iv::fadein] = 1;
}

void qvl_Object_oGameSelMenu_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Step_0"};
    MARK(c); rt::Val quorel = bi::instance_exists(c, obj::oSlotMenu_Quorel);
    MARK(c); c.of(c[iv::op][3])[iv::hide] = rt::set(quorel) ? 1 : 0;
    if (rt::set(c[iv::active] > 0.5)) {
        if (title::FreshDown(c)) Move(c, 1);
        if (title::FreshUp(c)) Move(c, -1);
        if (title::FreshConfirm(c)) Confirm(c);
    }
    const rt::Val fading = c[iv::fadein];
    if (rt::set(c[bv::image_alpha] < 1) && std::trunc(fading.real()) > 0) {
        MARK(c); c[bv::image_alpha] += 0.05;
    }
}

void qvl_Object_oGameSelMenu_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Other_10"};
    for (int k = 0; k < 3; ++k) {
        MARK(c); c[iv::op][k] = bi::instance_create(c, 64, 40 + 44 * k, obj::oMenuSaveSlot);
        MARK(c); c.of(c[iv::op][k])[iv::slot] = k;
    }
    MARK(c); bi::event_user(c, 2);
    MARK(c); c[iv::i] = 0;
    const char* keys[] = {"Options", "Gallery", "Credits", "Exit"};
    for (int k = 3; k < ENTRIES; ++k) {
        MARK(c); c[iv::op][k] = bi::instance_create(c, c[bv::x] + 120, c[bv::y] + 14 * c[iv::i], obj::oNormalOptionR);
        MARK(c); c.of(c[iv::op][k])[iv::optionid] = k;
        MARK(c); c.of(c[iv::op][k])[iv::ltext] = scr::get_text(c, "Title", keys[k - 3]);
        if (k == 3) {
            MARK(c); c.of(c[iv::op][3])[iv::hide] = 1;
        }
        if (k == 4) {
            const bool unlocked = c[gv::gallery][0] == 1 || c[gv::gallery][1] == 1 || c[gv::gallery][2] == 1;
            MARK(c); c.of(c[iv::op][4])[iv::enabled] = unlocked ? 1 : 0;
        }
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); c[iv::i] = 3;
    REPEAT(4) {
        MARK(c); c.of(c[iv::op][c[iv::i]])[iv::targetx] = c[bv::x];
        MARK(c); c.of(c[iv::op][c[iv::i]])[bv::alarm][0] = 1;
        MARK(c); c.of(c[iv::op][c[iv::i]])[bv::depth] = 0;
        MARK(c); c[iv::i] += 1;
    }
}

void qvl_Object_oGameSelMenu_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Other_11"};
    for (int k = 3; k < ENTRIES; ++k) {
        MARK(c); rt::Val exists = bi::instance_exists(c, c[iv::op][k]);
        if (rt::set(exists)) {
            WITH(c, c[iv::op][k]) {
                MARK(c); bi::instance_destroy(c);
            }
        }
    }
}

// The slot summaries; a file that cannot be read leaves its slot empty.
void qvl_Object_oGameSelMenu_Other_12(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Other_12"};
    MARK(c); c[iv::j] = 0;
    REPEAT(3) {
        MARK(c); rt::Val number = bi::string(c, c[iv::j] + 1);
        MARK(c); c[iv::filename] = "save" + number;
        MARK(c); rt::Val exists = bi::file_exists(c, c[iv::filename]);
        const rt::Val entry = c[iv::op][c[iv::j]];
        if (rt::set(exists)) {
            MARK(c); rt::Val read = scr::sv6_load_details(c, c[iv::filename]);
            if (read == 1) {
                MARK(c); c.of(entry)[iv::smonsters] = c[gv::monstersleft];
                MARK(c); c.of(entry)[iv::timestring] = scr::steps_to_time2(c, c[gv::gametime]);
                MARK(c); c.of(entry)[iv::saveroom] = c[gv::save_room];
                MARK(c); c.of(entry)[iv::setanks] = c[gv::etanks];
                MARK(c); rt::Val percent = bi::round(c, c[gv::itemstaken] / 88 * 100);
                MARK(c); c.of(entry)[iv::sprogress] = bi::string(c, percent);
                MARK(c); c.of(entry)[iv::saveexists] = bi::file_exists(c, c[iv::filename]);
                MARK(c); c.of(entry)[iv::sdifficulty] = c[gv::difficulty];
                if (c.of(obj::oControl)[iv::seed] == "") {
                    MARK(c); c.of(entry)[iv::sseed] = "";
                } else {
                    MARK(c); rt::Val seed = bi::string(c, c.of(obj::oControl)[iv::seed]);
                    MARK(c); c.of(entry)[iv::sseed] = " [" + seed + "]";
                }
                MARK(c); c.of(entry)[iv::smode] = c[gv::gamemode];
                if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
                    MARK(c); c.of(entry)[iv::sdifficulty] = 3;
                }
            } else {
                MARK(c); c.of(entry)[iv::saveexists] = 0;
            }
        } else {
            MARK(c); c.of(entry)[iv::saveexists] = 0;
        }
        WITH(c, entry) {
            MARK(c); bi::event_user(c, 0);
        }
        MARK(c); c[iv::j] += 1;
    }
    MARK(c); scr::scr_default_global_items(c);
}

void qvl_Object_oGameSelMenu_Other_20(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Other_20"};
    MARK(c); c[iv::tip1text] = scr::get_text(c, "Title", "Tip1");
    MARK(c); c[iv::tip2text] = scr::get_text(c, "Title", "Tip2");
    const char* keys[] = {"Options", "Gallery", "Credits", "Exit"};
    for (int k = 3; k < ENTRIES; ++k) {
        MARK(c); c.of(c[iv::op][k])[iv::ltext] = scr::get_text(c, "Title", keys[k - 3]);
    }
}

void qvl_Object_oGameSelMenu_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Other_4"};
    MARK(c); c[bv::room_persistent] = 0;
    MARK(c); bi::event_user(c, 10);
}

void qvl_Object_oGameSelMenu_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameSelMenu_Draw_0"};
    const rt::Val viewX = c[bv::view_xview][0];
    const rt::Val viewY = c[bv::view_yview][0];
    if (rt::set(c[iv::active] > 0.5)) {
        MARK(c); scr::draw_txt_1button(c, viewX + 2, viewY + 225, c[iv::tip1text], 1, "Menu1", c[bv::image_alpha]);
    } else {
        MARK(c); scr::draw_txt_1button(c, viewX + 2, viewY + 212, c[iv::tip1text], 1, "Menu1", c[bv::image_alpha]);
        MARK(c); scr::draw_txt_1button(c, viewX + 2, viewY + 225, c[iv::tip2text], 1, "Menu2", c[bv::image_alpha]);
    }
}
