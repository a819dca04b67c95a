#include "interface/title/SlotBox.h"

#include "interface/title/MenuInput.h"

namespace title {

namespace {

constexpr int QUESTION = 50;
constexpr double TARGET_HEIGHT = 33;
constexpr double VSEP = 10;

void DestroyIfExists(rt::Ctx& c, const rt::Val& id) {
    MARK(c); rt::Val exists = bi::instance_exists(c, id);
    if (!rt::set(exists)) return;
    WITH(c, id) {
        MARK(c); bi::instance_destroy(c);
    }
}

void StandardCancel(rt::Ctx& c) {
    MARK(c); c[gv::curropt] = 10;
    MARK(c); scr::sfx_play(c, snd::sndMenuCancel);
    MARK(c); bi::event_user(c, 1);
}

}  // namespace

void Box_Create(rt::Ctx& c, const BoxLayout& layout) {
    MARK(c); c[gv::curropt] = layout.firstCursor;
    MARK(c); c[iv::lastitem] = layout.lastitem;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[iv::h] = layout.startHeight;
    MARK(c); c[iv::targeth] = TARGET_HEIGHT;
    MARK(c); c[iv::fadein] = 1;
    MARK(c); c[iv::fadeout] = 0;
    for (const BoxText& t : layout.texts) {
        MARK(c); c[t.var] = scr::get_text(c, t.section, t.key);
    }
    if (layout.placeBySlot) {
        const double rows[] = {60, 104, 148, 192};
        const int places = layout.fourthPlace ? 4 : 3;
        for (int slot = 0; slot < places; ++slot) {
            if (c[gv::saveslot] != slot) continue;
            MARK(c); c[bv::x] = 270;
            MARK(c); c[bv::y] = rows[slot];
        }
    }
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    rt::Val widest;
    for (const BoxText& t : layout.texts) {
        MARK(c); rt::Val width = bi::string_width(c, c[t.var]);
        if (widest.undefined() || rt::set(width > widest)) widest = width;
    }
    MARK(c); c[iv::w] = widest + 10;
}

void Box_Step(rt::Ctx& c, const BoxActions& actions) {
    if (rt::set(c[iv::active] > 0.5)) {
        if (FreshDown(c)) {
            MARK(c); c[gv::curropt] += 1;
            if (rt::set(c[gv::curropt] > c[iv::lastitem])) {
                MARK(c); c[gv::curropt] = 0;
            }
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (FreshUp(c)) {
            MARK(c); c[gv::curropt] -= 1;
            if (rt::set(c[gv::curropt] < 0)) {
                MARK(c); c[gv::curropt] = c[iv::lastitem];
            }
            MARK(c); scr::sfx_play(c, snd::sndMenuMove);
        }
        if (FreshConfirm(c)) {
            MARK(c); scr::sfx_play(c, snd::sndMenuSel);
            actions.confirm(c);
        }
        if (FreshCancel(c)) (actions.cancel ? actions.cancel : StandardCancel)(c);
    }
    if (rt::set(c[iv::fadein] > 0.5)) {
        if (rt::set(c[iv::h] < c[iv::targeth] - 4)) {
            MARK(c); c[iv::h] += 4;
        } else {
            MARK(c); c[iv::h] = c[iv::targeth];
            MARK(c); c[iv::fadein] = 0;
            MARK(c); c[iv::active] = 1;
            MARK(c); bi::event_user(c, 0);
        }
    }
    if (rt::set(c[iv::fadeout] > 0.5)) {
        if (rt::set(c[iv::h] > actions.closedAt)) {
            MARK(c); c[iv::h] -= 4;
        } else {
            actions.close(c);
            MARK(c); bi::instance_destroy(c);
        }
    }
}

void Box_BuildOptions(rt::Ctx& c, std::initializer_list<rt::IVar> texts, bool question) {
    MARK(c); c[iv::vsep] = VSEP;
    const rt::IVar* text = texts.begin();
    if (question) {
        MARK(c); c[iv::op][QUESTION] = bi::instance_create(c, c[bv::x] - 4, c[bv::y] + 3, obj::oMenuLabelR);
        MARK(c); c.of(c[iv::op][QUESTION])[iv::text] = c[*text++];
    }
    const double first = question ? 1 : 0;
    for (int k = 0; text != texts.end(); ++k, ++text) {
        MARK(c); c[iv::op][k] = bi::instance_create(c, c[bv::x] - 4, c[bv::y] + 3 + (k + first) * c[iv::vsep],
                                                    obj::oNormalOptionR);
        MARK(c); c.of(c[iv::op][k])[iv::optionid] = k;
        MARK(c); c.of(c[iv::op][k])[iv::ltext] = c[*text];
    }
}

void Box_StartClosing(rt::Ctx& c, bool question) {
    if (question) DestroyIfExists(c, c[iv::op][QUESTION]);
    const rt::Val last = c[iv::lastitem];
    for (int k = 0; k <= last.i32(); ++k) DestroyIfExists(c, c[iv::op][k]);
    MARK(c); c[iv::fadeout] = 1;
    MARK(c); c[iv::active] = 0;
}

void Box_Draw(rt::Ctx& c, const BoxShape& shape) {
    const rt::Val x = c[bv::x];
    const rt::Val y = c[bv::y];
    const rt::Val height = c[iv::h] / shape.heightDivisor + shape.heightAdd;
    MARK(c); bi::draw_set_colour(c, 0);
    MARK(c); bi::draw_set_alpha(c, 0.8);
    MARK(c); bi::draw_rectangle(c, x, y, x - c[iv::w] - shape.rectangleExtraX, y + height + shape.rectangleExtraY, 0);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_line(c, x, y, x, y + height);
    MARK(c); rt::Val green = bi::make_colour_rgb(c, 3, 187, 25);
    MARK(c); bi::draw_background_ext(c, bg::bgSaveSlotLine2, x - c[iv::w] - 4, y, 1, height + 2, 0, green, 1);
    MARK(c); bi::draw_background_ext(c, bg::bgSaveSlotLine1, x - c[iv::w], y + height, c[iv::w] + 1, 1, 0, green, 1);
}

void Box_DestroyOptions(rt::Ctx& c) {
    const rt::Val last = c[iv::lastitem];
    for (int k = 0; k <= last.i32(); ++k) DestroyIfExists(c, c[iv::op][k]);
}

void Box_HandBack(rt::Ctx& c) {
    WITH(c, obj::oGameSelMenu) {
        MARK(c); c[bv::alarm][0] = 5;
    }
    MARK(c); c[gv::curropt] = c[gv::saveslot];
}

void Box_HandBackIfCancelled(rt::Ctx& c) {
    if (c[gv::curropt] == 10) Box_HandBack(c);
}

void Box_StartNewGame(rt::Ctx& c) {
    MARK(c); c[gv::newgame] = 1;
    Box_DestroyOptions(c);
    MARK(c); scr::mus_fadeout(c, snd::musTitle);
    MARK(c); scr::room_change(c, rm::gameintroroom, 0);
}

}  // namespace title
