// Prompt lines with the player's buttons inside: a "|" in the text marks each
// button's place. With a pad the bound button's picture is drawn there; on
// the keyboard the key's name in brackets takes the marker's place and the
// line is one string. The notice twins draw the same in the notices' colours.
// The working values stay in the caller's variables, as the callers expect.

#include <cmath>

namespace {

struct PromptStyle {
    const rt::Script& shadow;  // draws one piece with its shadow
    bool notice;               // the notices' pale green instead of white
};

const PromptStyle PLAIN{scr::draw_text_shadow, false};
const PromptStyle NOTICE{scr::draw_text_shadow_log, true};

void SetTextColour(rt::Ctx& c, const PromptStyle& style) {
    if (!style.notice) {
        MARK(c); bi::draw_set_colour(c, 16777215);
        return;
    }
    MARK(c); rt::Val colour = bi::make_colour_rgb(c, 224, 248, 208);
    MARK(c); bi::draw_set_colour(c, colour);
}

// The runner's alignment for the prompt's own code: 0 centre, 2 right, 1
// (or anything else) leaves the current one.
void AlignKeyNames(rt::Ctx& c, const rt::Val& align) {
    if (align == 0) {
        MARK(c); bi::draw_set_halign(c, 1);
    } else if (align == 2) {
        MARK(c); bi::draw_set_halign(c, 2);
    }
}

rt::Val Width(rt::Ctx& c, rt::IVar part) {
    if (c[part] == "") return 0;
    MARK(c); return bi::string_width(c, c[part]);
}

rt::Val ButtonWidth(rt::Ctx& c, const rt::Val& button) {
    MARK(c); rt::Val sprite = scr::get_button_sprite(c, button);
    MARK(c); return bi::sprite_get_width(c, sprite);
}

// A prompt sprite that does not exist (a keyboard control without a picture
// beside one with a picture) leaves its place empty instead of failing.
void DrawButton(rt::Ctx& c, const rt::Val& button, const rt::Val& x, const rt::Val& y, const rt::Val& alpha) {
    MARK(c); rt::Val sprite = scr::get_button_sprite(c, button);
    MARK(c); rt::Val exists = bi::sprite_exists(c, sprite);
    if (!rt::set(exists)) return;
    MARK(c); bi::draw_sprite_ext(c, sprite, -1, x, y, 1, 1, 0, -1, alpha);
}

void Shadow(rt::Ctx& c, const PromptStyle& style, const rt::Val& x, const rt::Val& y, const rt::Val& text) {
    MARK(c); style.shadow(c, x, y, text);
}

void Finish(rt::Ctx& c) {
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_halign(c, 0);
}

void OneButton(rt::Ctx& c, const PromptStyle& style) {
    const rt::Val x = c.arg(0), y = c.arg(1), text = c.arg(2), align = c.arg(3), button = c.arg(4), alpha = c.arg(5);
    MARK(c); c[iv::xoff] = 0;
    MARK(c); c[iv::yoff] = 0;
    MARK(c); c[iv::sep] = 1;
    MARK(c); rt::Val markers = bi::string_count(c, "|", text);
    if (markers == 0) {
        MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall2]);
        MARK(c); bi::draw_set_alpha(c, alpha);
        const double whole = std::trunc(align.real());
        if (whole == 0 || whole == 1 || whole == 2) {
            MARK(c); bi::draw_set_halign(c, whole == 0 ? 1 : whole == 1 ? 0 : 2);
        }
        Shadow(c, style, x, y, text);
        MARK(c); bi::draw_set_halign(c, 0);
        MARK(c); bi::draw_set_alpha(c, 1);
        return;
    }
    MARK(c); c[iv::p_text1] = scr::string_split(c, text, 0, "|");
    MARK(c); c[iv::p_text2] = scr::string_split(c, text, 1, "|");
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall2]);
    MARK(c); c[iv::w1] = Width(c, iv::p_text1);
    MARK(c); c[iv::w2] = bi::string_width(c, c[iv::p_text2]);
    MARK(c); c[iv::b1] = ButtonWidth(c, button);
    MARK(c); bi::draw_set_alpha(c, alpha);
    if (c[gv::controltype] > 0 || c[iv::b1] > 0 || c[bv::os_type] == 4) {
        MARK(c); bi::draw_set_halign(c, 0);
        const rt::Val width = c[iv::w1] + c[iv::w2] + c[iv::b1] + c[iv::sep] * 2;
        if (align == 0) {
            MARK(c); rt::Val half = bi::round(c, width / 2);
            MARK(c); c[iv::xoff] -= half;
        } else if (align == 2) {
            MARK(c); rt::Val whole = bi::round(c, width);
            MARK(c); c[iv::xoff] -= whole;
        }
        SetTextColour(c, style);
        Shadow(c, style, x + c[iv::xoff], y + c[iv::yoff], c[iv::p_text1]);
        DrawButton(c, button, x + c[iv::xoff] + c[iv::w1], y + c[iv::yoff] + 6, alpha);
        Shadow(c, style, x + c[iv::xoff] + c[iv::w1] + c[iv::b1] + c[iv::sep] * 2, y + c[iv::yoff], c[iv::p_text2]);
    } else {
        AlignKeyNames(c, align);
        SetTextColour(c, style);
        MARK(c); rt::Val key = scr::get_button_string(c, button);
        Shadow(c, style, x + c[iv::xoff], y + c[iv::yoff], c[iv::p_text1] + key + c[iv::p_text2]);
    }
    Finish(c);
}

void TwoButtons(rt::Ctx& c, const PromptStyle& style) {
    const rt::Val x = c.arg(0), y = c.arg(1), text = c.arg(2), align = c.arg(3);
    const rt::Val button1 = c.arg(4), button2 = c.arg(5), alpha = c.arg(6);
    MARK(c); c[iv::xoff] = 0;
    MARK(c); c[iv::yoff] = 0;
    MARK(c); c[iv::sep] = 1;
    MARK(c); c[iv::p_text1] = scr::string_split(c, text, 0, "|");
    MARK(c); c[iv::p_text2] = scr::string_split(c, text, 1, "|");
    MARK(c); c[iv::p_text3] = scr::string_split(c, text, 2, "|");
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall2]);
    MARK(c); c[iv::w1] = Width(c, iv::p_text1);
    MARK(c); c[iv::w2] = bi::string_width(c, c[iv::p_text2]);
    MARK(c); c[iv::w3] = bi::string_width(c, c[iv::p_text3]);
    MARK(c); c[iv::b1] = ButtonWidth(c, button1);
    MARK(c); c[iv::b2] = ButtonWidth(c, button2);
    MARK(c); bi::draw_set_alpha(c, alpha);
    if (c[gv::controltype] > 0 || c[iv::b1] > 0) {
        MARK(c); bi::draw_set_halign(c, 0);
        const rt::Val total = c[iv::w1] + c[iv::w2] + c[iv::w3] + c[iv::b1] + c[iv::b2] + c[iv::sep] * 4;
        if (align == 0) {
            MARK(c); rt::Val half = bi::round(c, total / 2);
            MARK(c); c[iv::xoff] -= half;
        } else if (align == 2) {
            MARK(c); rt::Val whole = bi::round(c, total);
            MARK(c); c[iv::xoff] -= whole;
        }
        SetTextColour(c, style);
        const rt::Val left = x + c[iv::xoff], top = y + c[iv::yoff];
        Shadow(c, style, left, top, c[iv::p_text1]);
        DrawButton(c, button1, left + c[iv::w1], top + 6, alpha);
        Shadow(c, style, left + c[iv::w1] + c[iv::b1] + c[iv::sep], top, c[iv::p_text2]);
        DrawButton(c, button2, left + c[iv::w1] + c[iv::b1] + c[iv::w2] + c[iv::sep], top + 6, alpha);
        Shadow(c, style, left + c[iv::w1] + c[iv::b1] + c[iv::w2] + c[iv::b2] + c[iv::sep] * 2, top, c[iv::p_text3]);
    } else {
        AlignKeyNames(c, align);
        SetTextColour(c, style);
        MARK(c); rt::Val key2 = scr::get_button_string(c, button2);
        MARK(c); rt::Val key1 = scr::get_button_string(c, button1);
        Shadow(c, style, x + c[iv::xoff], y + c[iv::yoff],
               c[iv::p_text1] + key1 + c[iv::p_text2] + key2 + c[iv::p_text3]);
    }
    Finish(c);
}

}  // namespace

DynValue* qvl_Script_draw_txt_1button(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_txt_1button", result, argc, args};
    OneButton(c, PLAIN);
    return c.ret();
}

DynValue* qvl_Script_draw_txt_2buttons(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_txt_2buttons", result, argc, args};
    TwoButtons(c, PLAIN);
    return c.ret();
}

DynValue* qvl_Script_draw_txt_1button_log(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_txt_1button_log", result, argc, args};
    OneButton(c, NOTICE);
    return c.ret();
}

DynValue* qvl_Script_draw_txt_2buttons_log(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_txt_2buttons_log", result, argc, args};
    TwoButtons(c, NOTICE);
    return c.ret();
}

DynValue* qvl_Script_draw_text_shadow_log(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_draw_text_shadow_log", result, argc, args};
    MARK(c); rt::Val shadow = bi::make_colour_rgb(c, 8, 24, 32);
    MARK(c); bi::draw_set_colour(c, shadow);
    MARK(c); bi::draw_text(c, c.arg(0) + 1, c.arg(1) + 1, c.arg(2));
    MARK(c); rt::Val text = bi::make_colour_rgb(c, 224, 248, 208);
    MARK(c); bi::draw_set_colour(c, text);
    MARK(c); bi::draw_text(c, c.arg(0), c.arg(1), c.arg(2));
    return c.ret();
}
