// The copy target chooser: a marker on the row of the slot a save is copied
// into, never the source slot; a used target asks before it is overwritten.
#include "interface/title/MenuInput.h"
#include "interface/title/SlotBox.h"

void qvl_Object_oSlotMenuCopy_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuCopy_Create_0"};
    MARK(c); c[iv::targetslot] = c[gv::saveslot] == 0 ? 1 : 0;
    MARK(c); c[iv::active] = 0;
    const char* files[] = {"save1", "save2", "save3"};
    const double rows[] = {60, 104, 148};
    for (int n = 0; n < 3; ++n) {
        MARK(c); c[iv::file][n] = files[n];
        MARK(c); c[iv::dialogy][n] = rows[n];
    }
    MARK(c); c[bv::image_speed] = 0.2;
    MARK(c); c[bv::alarm][0] = 5;
}

void qvl_Object_oSlotMenuCopy_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuCopy_Alarm_0"};
    MARK(c); c[iv::active] = 1;
}

void qvl_Object_oSlotMenuCopy_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuCopy_Step_0"};
    if (rt::set(c[iv::active] > 0.5)) {
        if (title::FreshDown(c) || title::FreshUp(c)) {
            MARK(c); c[iv::targetslot] += 1;
            if (c[iv::targetslot] == c[gv::saveslot]) {
                MARK(c); c[iv::targetslot] += 1;
            }
            if (rt::set(c[iv::targetslot] > 2)) {
                MARK(c); c[iv::targetslot] = 0;
            }
            if (c[iv::targetslot] == c[gv::saveslot]) {
                MARK(c); c[iv::targetslot] += 1;
            }
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (title::FreshConfirm(c)) {
            MARK(c); rt::Val used = bi::file_exists(c, c[iv::file][c[iv::targetslot]]);
            if (rt::set(used)) {
                MARK(c); c[iv::active] = 0;
                MARK(c); bi::instance_create(c, 270, c[iv::dialogy][c[iv::targetslot]], obj::oSlotMenuOverwrite);
            } else {
                MARK(c); bi::event_user(c, 0);
            }
            MARK(c); scr::sfx_play(c, snd::sndMenuSel);
        }
        if (title::FreshCancel(c)) {
            title::Box_HandBack(c);
            MARK(c); scr::sfx_play(c, snd::sndMenuCancel);
            MARK(c); bi::instance_destroy(c);
        }
    }
    const double rows[] = {40, 84, 128};
    for (int slot = 0; slot < 3; ++slot) {
        if (c[iv::targetslot] != slot) continue;
        MARK(c); c[bv::x] = 64;
        MARK(c); c[bv::y] = rows[slot];
    }
}

void qvl_Object_oSlotMenuCopy_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuCopy_Other_10"};
    MARK(c); scr::copy_save(c, c[gv::saveslot], c[iv::targetslot]);
    title::Box_HandBack(c);
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oSlotMenuCopy_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuCopy_Draw_0"};
    MARK(c); bi::draw_sprite(c, c[bv::sprite_index], -1, c[bv::x] - 19, c[bv::y] - 7);
    MARK(c); rt::Val green = bi::make_colour_rgb(c, 3, 187, 25);
    MARK(c); bi::draw_background_ext(c, bg::bgSaveSlotLine1, c[bv::x], c[bv::y] + 18, 207, 1, 0, green, 1);
}
