// A save-slot entry of the main menu, which draws the summary the menu
// filled in; and the flash laid over an entry that was erased or copied into.
namespace {

constexpr double WHITE = 16777215;
constexpr double DARK_GREY = 4210752;
constexpr double GREY = 8421504;
constexpr double LIGHT_GREY = 12632256;

}  // namespace

void qvl_Object_oMenuSaveSlot_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuSaveSlot_Create_0"};
    MARK(c); c[iv::saveexists] = 0;
    MARK(c); c[iv::saveroom] = 0;
    MARK(c); c[iv::targety] = c[bv::y];
    MARK(c); c[bv::y] = 0;
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[iv::modeindex] = 0;
}

void qvl_Object_oMenuSaveSlot_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuSaveSlot_Alarm_0"};
    if (rt::set(c[bv::y] < c[iv::targety])) {
        MARK(c); c[bv::y] += 4;
        MARK(c); c[bv::alarm][0] = 1;
    }
}

void qvl_Object_oMenuSaveSlot_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuSaveSlot_Other_10"};
    MARK(c); c[iv::newgamestr] = scr::get_text(c, "Title", "GameSlot_NewGame");
    MARK(c); c[iv::title] = scr::get_save_title(c, c[iv::saveroom]);
    if (c[iv::saveexists] != 1) return;
    const struct {
        double value;
        const char *section, *key;
    } difficulties[] = {{0, "Title", "GameSlot_Easy"},
                        {1, "Title", "GameSlot_Normal"},
                        {2, "Title", "GameSlot_Hard"},
                        {3, "Title-Additions", "GameSlot_NewGame_Quorel"}};
    for (const auto& d : difficulties) {
        if (c[iv::sdifficulty] == d.value) {
            MARK(c); c[iv::difftext] = scr::get_text(c, d.section, d.key);
            break;
        }
    }
    const struct {
        double value;
        const char* key;
    } modes[] = {{3, "GameSlot_NewGame_ClassicMode"},
                 {4, "GameSlot_NewGame_KT4Vandom"},
                 {5, "GameSlot_NewGame_SplitRandom"}};
    for (const auto& m : modes) {
        if (c[iv::smode] == m.value) {
            MARK(c); c[iv::modeindex] = scr::get_text(c, "Title-Additions", m.key);
            break;
        }
    }
}

void qvl_Object_oMenuSaveSlot_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuSaveSlot_Other_4"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oMenuSaveSlot_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuSaveSlot_Draw_0"};
    MARK(c); c[iv::hilight] = c[gv::saveslot] == c[iv::slot] ? 1 : 0;
    MARK(c); c[iv::etankxoff] = 4;
    MARK(c); c[iv::tioffset] = 93;
    MARK(c); c[iv::proffset] = 186;
    MARK(c); c[iv::titleoffset] = 4;
    MARK(c); c[iv::fontcolor] = rt::set(c[iv::hilight] > 0.5) ? WHITE : DARK_GREY;
    const rt::Val x = c[bv::x];
    const rt::Val y = c[bv::y];
    MARK(c); bi::draw_background(c, bg::bgSaveSlot, x, y - 7);
    const bool used = rt::set(c[iv::saveexists] > 0.5);
    if (used) {
        MARK(c); bi::draw_background_ext(c, bg::bgGUIVorCountBG2, x + 190, y - 6, 1, 1, 0, c[iv::fontcolor], 1);
    }
    if (rt::set(c[iv::hilight] > 0.5)) {
        MARK(c); bi::draw_sprite(c, spr::sSaveSlot, c[iv::slot], x - 19, y - 7);
        MARK(c); rt::Val green = bi::make_colour_rgb(c, 3, 187, 25);
        MARK(c); bi::draw_background_ext(c, bg::bgSaveSlotLine1, x, y + 18, 207, 1, 0, green, 1);
    } else {
        MARK(c); bi::draw_sprite(c, spr::sSaveSlotB, c[iv::slot], x - 19, y - 7);
    }
    if (used) {
        for (int k = 1; k <= 10; ++k) {
            if (!rt::set(c[iv::setanks] >= k)) continue;
            const rt::Val tankX = x + c[iv::etankxoff] + 6 * ((k - 1) / 2);
            MARK(c); bi::draw_sprite_ext(c, spr::sGUIETank, 1, tankX, y + (k % 2 == 1 ? 4 : 10), 1, 1, 0,
                                         c[iv::fontcolor], 1);
        }
        MARK(c); bi::draw_set_font(c, c[gv::fontGUI]);
        MARK(c); bi::draw_set_halign(c, 1);
        MARK(c); scr::draw_cool_text(c, x + c[iv::tioffset], y + 3 + c.of(obj::oControl)[iv::GUIOffset],
                                     c[iv::timestring], 0, c[iv::fontcolor], c[iv::fontcolor], 1);
        MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
        MARK(c); bi::draw_set_halign(c, 2);
        MARK(c); rt::Val progress = bi::string(c, c[iv::sprogress]);
        MARK(c); scr::draw_cool_text(c, x + c[iv::proffset], y + 2, progress + "%", 0, c[iv::fontcolor],
                                     c[iv::fontcolor], 1);
        MARK(c); bi::draw_set_halign(c, 0);
        MARK(c); bi::draw_set_colour(c, c[iv::fontcolor]);
        MARK(c); bi::draw_set_alpha(c, 1);
        MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
        MARK(c); rt::Val monsters = scr::to_string_lz(c, c[iv::smonsters]);
        MARK(c); bi::draw_text(c, x + 192, y + 6, monsters);
        MARK(c); bi::draw_set_alpha(c, 1);
        MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall]);
        MARK(c); bi::draw_set_colour(c, c[iv::fontcolor]);
        MARK(c); bi::draw_text(c, x + c[iv::titleoffset], y - 9, c[iv::title]);
        MARK(c); bi::draw_set_halign(c, 2);
        // A difficulty text never set draws empty.
        const rt::Val difficulty = c[iv::difftext];
        const bool unset = difficulty.kind() == VALUE_UNSET || difficulty.undefined();
        MARK(c); bi::draw_text(c, x + 186, y - 9, unset ? rt::Val("") : difficulty);
        MARK(c); bi::draw_set_halign(c, 0);
    } else {
        MARK(c); bi::draw_set_alpha(c, 1);
        MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
        MARK(c); bi::draw_set_halign(c, 1);
        MARK(c); bi::draw_set_colour(c, 0);
        MARK(c); bi::draw_text(c, x + c[iv::tioffset] + 1, y + 4, c[iv::newgamestr]);
        MARK(c); bi::draw_set_colour(c, c[iv::fontcolor]);
        MARK(c); bi::draw_text(c, x + c[iv::tioffset], y + 3, c[iv::newgamestr]);
        MARK(c); bi::draw_set_halign(c, 0);
    }
    if (c[iv::saveexists] == 1 && (c[iv::smode] == 3 || c[iv::smode] == 4 || c[iv::smode] == 5)) {
        const bool selected = c[gv::saveslot] == c[iv::slot];
        MARK(c); rt::Val mode = bi::string(c, c[iv::modeindex]);
        MARK(c); scr::draw_cool_text(c, x + 4, y + 20, mode + c[iv::sseed], 0, selected ? WHITE : GREY,
                                     selected ? LIGHT_GREY : DARK_GREY, 1);
    }
}

void qvl_Object_oSlotFlash_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotFlash_Create_0"};
    MARK(c); c[bv::image_alpha] = 1;
}

void qvl_Object_oSlotFlash_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotFlash_Step_0"};
    if (rt::set(c[bv::image_alpha] > 0)) {
        MARK(c); c[bv::image_alpha] -= 0.1;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

void qvl_Object_oSlotFlash_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotFlash_Draw_0"};
    MARK(c); bi::draw_set_alpha(c, c[bv::image_alpha]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    MARK(c); bi::draw_rectangle(c, c[bv::x], c[bv::y], c[bv::x] + 226, c[bv::y] + 27, 0);
}
