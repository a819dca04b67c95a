// The screens around the front end: the controller recommendation before the
// title, and the one-step room that starts a new game or loads the slot.
void qvl_Object_oIntroController_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIntroController_Create_0"};
    MARK(c); c[bv::alarm][0] = 180;
    MARK(c); c[iv::pic] = scr::get_text(c, "Title", "ControllerRecommended");
}

void qvl_Object_oIntroController_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIntroController_Alarm_0"};
    MARK(c); scr::room_change(c, rm::titleroom, 0);
}

void qvl_Object_oIntroController_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oIntroController_Draw_0"};
    MARK(c); bi::draw_set_colour(c, 16777215);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall2]);
    MARK(c); bi::draw_set_halign(c, 1);
    MARK(c); bi::draw_text(c, 160, 156, c[iv::pic]);
    MARK(c); bi::draw_set_halign(c, 0);
}

void qvl_Object_oLoadGame_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLoadGame_Create_0"};
    MARK(c); c[bv::alarm][0] = 1;
}

void qvl_Object_oLoadGame_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLoadGame_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oLoadGame_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLoadGame_Other_10"};
    if (c[gv::newgame] == 1) {
        MARK(c); scr::start_new_game(c);
    } else {
        MARK(c); rt::Val slot = bi::string(c, c[gv::saveslot] + 1);
        MARK(c); scr::load_game(c, "save" + slot);
    }
}

void qvl_Object_oNewGameIntro_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNewGameIntro_Create_0"};
    MARK(c); c[bv::alarm][0] = 6000;
}

void qvl_Object_oNewGameIntro_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNewGameIntro_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oNewGameIntro_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNewGameIntro_Other_10"};
    MARK(c); c[gv::newgame] = 1;
    MARK(c); bi::room_goto(c, rm::rm_loading);
}
