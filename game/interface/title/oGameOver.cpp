// The game-over screen: a caption and a two-row menu that reloads the slot in
// play or returns to the title screen.
#include "interface/title/MenuInput.h"

void qvl_Object_oGameOverMenu_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverMenu_Create_0"};
    MARK(c); c[gv::curropt] = 0;
    MARK(c); c[iv::lastitem] = 1;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[bv::alarm][0] = 5;
    MARK(c); c[iv::continue_str] = scr::get_text(c, "GameOver", "Continue");
    MARK(c); c[iv::exit_str] = scr::get_text(c, "GameOver", "Exit");
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oGameOverMenu_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverMenu_Other_10"};
    const rt::IVar texts[] = {iv::continue_str, iv::exit_str};
    for (int k = 0; k < 2; ++k) {
        MARK(c); c[iv::op][k] = bi::instance_create(c, c[bv::x], c[bv::y] + 14 * k, obj::oNormalOptionC);
        MARK(c); c.of(c[iv::op][k])[iv::optionid] = k;
        MARK(c); c.of(c[iv::op][k])[iv::ltext] = c[texts[k]];
    }
}

void qvl_Object_oGameOverMenu_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverMenu_Other_11"};
    for (int k = 0; k < 2; ++k) {
        MARK(c); rt::Val exists = bi::instance_exists(c, c[iv::op][k]);
        if (!rt::set(exists)) continue;
        WITH(c, c[iv::op][k]) {
            MARK(c); bi::instance_destroy(c);
        }
    }
    MARK(c); c[iv::active] = 0;
}

void qvl_Object_oGameOverMenu_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverMenu_Alarm_0"};
    MARK(c); c[iv::active] = 1;
}

void qvl_Object_oGameOverMenu_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverMenu_Step_0"};
    if (!rt::set(c[iv::active] > 0.5)) return;
    if (title::FreshDown(c)) {
        MARK(c); c[gv::curropt] += 1;
        if (rt::set(c[gv::curropt] > c[iv::lastitem])) {
            MARK(c); c[gv::curropt] = 0;
        }
        MARK(c); scr::sfx_play(c, snd::sndMenuMove);
    }
    if (title::FreshUp(c)) {
        MARK(c); c[gv::curropt] -= 1;
        if (rt::set(c[gv::curropt] < 0)) {
            MARK(c); c[gv::curropt] = c[iv::lastitem];
        }
        MARK(c); scr::sfx_play(c, snd::sndMenuMove);
    }
    if (title::FreshConfirm(c)) {
        MARK(c); scr::sfx_play(c, snd::sndMenuSel);
        if (c[gv::curropt] == 0) {
            MARK(c); c[gv::newgame] = 0;
            MARK(c); bi::room_goto(c, rm::rm_loading);
        }
        if (c[gv::curropt] == 1) {
            MARK(c); scr::room_change(c, rm::titleroom, 1);
        }
    }
}

void qvl_Object_oGameOverText_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverText_Create_0"};
    MARK(c); c[iv::gameover_str] = scr::get_text(c, "GameOver", "GameOver");
}

void qvl_Object_oGameOverText_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGameOverText_Draw_0"};
    MARK(c); bi::draw_set_colour(c, 0);
    MARK(c); bi::draw_set_alpha(c, 0.4);
    MARK(c); bi::draw_rectangle(c, 0, c[bv::y] - 8, 350, c[bv::y] + 22, 0);
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI]);
    MARK(c); bi::draw_set_halign(c, 1);
    MARK(c); rt::Val red = bi::make_colour_rgb(c, 255, 0, 0);
    MARK(c); rt::Val darkRed = bi::make_colour_rgb(c, 128, 0, 0);
    MARK(c); scr::draw_cool_text(c, c[bv::x], c[bv::y] + c.of(obj::oControl)[iv::GUIOffset], c[iv::gameover_str], 0,
                                 red, darkRed, 1);
    MARK(c); bi::draw_set_halign(c, 0);
}
