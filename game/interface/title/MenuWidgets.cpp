// The menu widgets: rows, setting rows and headings that only draw
// themselves. A row is the current one while curropt equals its optionid;
// the pages move curropt and the rows follow in the next frame.

namespace {

constexpr double BLACK = 0;
constexpr double WHITE = 16777215;
constexpr double GREY = 8421504;
constexpr double BAR_TINT = 10526880;
constexpr double GREEN = 32768;

bool Current(rt::Ctx& c) { return c[gv::curropt] == c[iv::optionid]; }

// The highlight bar behind a row's text: `w` is the label's width, measured
// and kept just before.
void Bar(rt::Ctx& c, const rt::Val& left) {
    MARK(c); bi::draw_background_ext(c, bg::bgOptionLine, left, c[bv::y] - 1, c[iv::w] + 4, 1, 0, BAR_TINT, 0.4);
}

void MeasureLabel(rt::Ctx& c) {
    MARK(c); c[iv::w] = bi::string_width(c, c[iv::ltext]);
}

void Shadow(rt::Ctx& c, const rt::Val& text, const rt::Val& x) {
    MARK(c); bi::draw_set_colour(c, BLACK);
    MARK(c); bi::draw_text(c, x + 1, c[bv::y] - 3, text);
}

void Label(rt::Ctx& c, const rt::Val& text, const rt::Val& x) {
    MARK(c); bi::draw_text(c, x, c[bv::y] - 4, text);
}

void EnabledAlpha(rt::Ctx& c) {
    MARK(c); bi::draw_set_alpha(c, c[iv::enabled] == 0 ? 0.5 : 1.0);
}

// The slide of a row into place, eight pixels a step.
void Slide(rt::Ctx& c, double direction) {
    const bool before = direction > 0 ? rt::set(c[bv::x] < c[iv::targetx]) : rt::set(c[bv::x] > c[iv::targetx]);
    if (!before) return;
    MARK(c); c[bv::x] += 8 * direction;
    MARK(c); c[bv::alarm][0] = 1;
}

}  // namespace

void qvl_Object_oPauseOption_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPauseOption_Create_0"};
    MARK(c); c[iv::enabled] = 1;
}

void qvl_Object_oPauseOption_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPauseOption_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    if (Current(c)) {
        MeasureLabel(c);
        Bar(c, c[bv::x] - 2);
    }
    Shadow(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    EnabledAlpha(c);
    Label(c, c[iv::ltext], c[bv::x]);
}

void qvl_Object_oNormalOption_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOption_Create_0"};
    MARK(c); c[iv::enabled] = 1;
}

void qvl_Object_oNormalOption_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOption_Alarm_0"};
    Slide(c, 1);
}

void qvl_Object_oNormalOption_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOption_Draw_0"};
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    if (Current(c)) {
        MeasureLabel(c);
        Bar(c, c[bv::x] - 2);
    }
    Shadow(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, Current(c) ? WHITE : GREY);
    EnabledAlpha(c);
    Label(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_alpha(c, 1);
}

void qvl_Object_oNormalOptionC_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOptionC_Create_0"};
    MARK(c); c[iv::enabled] = 1;
}

void qvl_Object_oNormalOptionC_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOptionC_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    if (Current(c)) {
        MeasureLabel(c);
        Bar(c, c[bv::x] - c[iv::w] / 2 - 2);
    }
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_halign(c, 1);
    Shadow(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, Current(c) ? WHITE : GREY);
    EnabledAlpha(c);
    Label(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_halign(c, 0);
}

void qvl_Object_oNormalOptionR_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOptionR_Create_0"};
    MARK(c); c[iv::can_highlight] = 1;
    MARK(c); c[iv::enabled] = 1;
    MARK(c); c[iv::hide] = 0;
}

void qvl_Object_oNormalOptionR_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOptionR_Alarm_0"};
    Slide(c, -1);
}

void qvl_Object_oNormalOptionR_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oNormalOptionR_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    if (c[iv::hide] == 0 && Current(c) && c[iv::can_highlight] == 1) {
        MeasureLabel(c);
        Bar(c, c[bv::x] - c[iv::w] - 2);
    }
    MARK(c); bi::draw_set_halign(c, 2);
    Shadow(c, c[iv::ltext], c[bv::x]);
    if (c[iv::hide] == 0) {
        MARK(c); bi::draw_set_colour(c, WHITE);
        if (c[iv::can_highlight] == 0) {
            MARK(c); bi::draw_set_colour(c, GREY);
        }
        EnabledAlpha(c);
    } else {
        MARK(c); bi::draw_set_colour(c, GREY);
        MARK(c); bi::draw_set_alpha(c, 1);
    }
    if (!Current(c)) {
        MARK(c); bi::draw_set_colour(c, GREY);
    }
    Label(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_halign(c, 0);
}

void qvl_Object_oOptionLR_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oOptionLR_Create_0"};
    MARK(c); c[iv::optext] = "";
    MARK(c); c[iv::textoffset] = 160;
    MARK(c); c[iv::editing] = 0;
    MARK(c); c[iv::enabled] = 1;
}

void qvl_Object_oOptionLR_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oOptionLR_Draw_0"};
    MARK(c); c[iv::w] = bi::string_width(c, c[iv::optext]);
    if (rt::set(c[iv::w] < 80)) {
        MARK(c); c[iv::w] = 80;
    }
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_colour(c, BLACK);
    MARK(c); bi::draw_set_alpha(c, 0.4);
    if (Current(c)) {
        MARK(c); bi::draw_set_colour(c, GREY);
    }
    const rt::Val value = c[bv::x] + c[iv::textoffset];
    MARK(c); bi::draw_rectangle(c, c[bv::x] - 2, c[bv::y] - 1, value - 8, c[bv::y] + 8, 0);
    if (rt::set(c[iv::editing] > 0.5)) {
        MARK(c); bi::draw_set_colour(c, GREEN);
    }
    if (c[iv::optext] != "") {
        MARK(c); bi::draw_rectangle(c, value - 2, c[bv::y] - 1, value + c[iv::w] + 1, c[bv::y] + 8, 0);
    }
    MARK(c); bi::draw_set_alpha(c, 1);
    Shadow(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_text(c, value + 1, c[bv::y] - 3, c[iv::optext]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    EnabledAlpha(c);
    Label(c, c[iv::ltext], c[bv::x]);
    Label(c, c[iv::optext], value);
    MARK(c); bi::draw_set_alpha(c, 1);
}

void qvl_Object_oOptionSlider_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oOptionSlider_Create_0"};
    MARK(c); c[iv::textoffset] = 160;
    MARK(c); c[iv::w] = 80;
    MARK(c); c[iv::slwidth] = 40;
}

void qvl_Object_oOptionSlider_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oOptionSlider_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); bi::draw_set_colour(c, BLACK);
    MARK(c); bi::draw_set_alpha(c, 0.4);
    if (Current(c)) {
        MARK(c); bi::draw_set_colour(c, GREY);
    }
    const rt::Val track = c[bv::x] + c[iv::textoffset];
    MARK(c); bi::draw_rectangle(c, c[bv::x] - 2, c[bv::y] - 1, track - 8, c[bv::y] + 8, 0);
    MARK(c); bi::draw_rectangle(c, track - 1, c[bv::y] - 1, track + c[iv::w] + 1, c[bv::y] + 8, 0);
    MARK(c); bi::draw_set_alpha(c, 0.8);
    MARK(c); bi::draw_set_colour(c, GREEN);
    MARK(c); bi::draw_rectangle(c, track, c[bv::y], track + c[iv::slwidth], c[bv::y] + 7, 0);
    MARK(c); bi::draw_set_alpha(c, 1);
    Shadow(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    MARK(c); bi::draw_set_alpha(c, 1);
    Label(c, c[iv::ltext], c[bv::x]);
    MARK(c); bi::draw_set_alpha(c, 1);
}

void qvl_Object_oMenuLabel_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuLabel_Create_0"};
    MARK(c); c[iv::bg_width] = 224;
}

// The log book keeps its fifth category's heading hidden until one of its
// entries is unlocked.
void qvl_Object_oMenuLabel_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuLabel_Draw_0"};
    MARK(c); rt::Val logScreen = bi::instance_exists(c, obj::oLogScreenControl);
    if (rt::set(logScreen) && c[iv::text] == c.of(obj::oLogScreenControl)[iv::cat][4] && c[gv::log][41] == 0 &&
        c[gv::log][42] == 0 && c[gv::log][43] == 0 && c[gv::log][45] == 0)
        return;
    MARK(c); bi::draw_rectangle_color(c, c[bv::x] - 2, c[bv::y] - 1, c[bv::x] + c[iv::bg_width], c[bv::y] + 8, GREEN,
                                      BLACK, BLACK, GREEN, 0);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    Shadow(c, c[iv::text], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    Label(c, c[iv::text], c[bv::x]);
}

void qvl_Object_oMenuLabelR_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMenuLabelR_Draw_0"};
    MARK(c); bi::draw_set_font(c, c[gv::fontGUI2]);
    MARK(c); c[iv::w] = bi::string_width(c, c[iv::text]);
    MARK(c); bi::draw_rectangle_color(c, c[bv::x] + 2, c[bv::y] - 1, c[bv::x] - c[iv::w] - 3, c[bv::y] + 8, GREEN,
                                      BLACK, BLACK, GREEN, 0);
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_halign(c, 2);
    Shadow(c, c[iv::text], c[bv::x]);
    MARK(c); bi::draw_set_colour(c, WHITE);
    Label(c, c[iv::text], c[bv::x]);
    MARK(c); bi::draw_set_halign(c, 0);
}
