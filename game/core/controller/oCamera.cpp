// The point the screen is centred on: it follows the player with a glide per
// axis, lets holders (limits, walls, the object camera, boss cameras) take
// either axis through its variables and its release alarms, and stands still
// in the transition room and for the step after a room start.

#include <initializer_list>

namespace {

// One axis of the camera: its position, target, lock, snap and divisor.
struct Axis {
    const rt::BVar* position;
    rt::IVar target;
    rt::IVar lock;
    rt::IVar snap;
    rt::IVar ratio;
};

void MoveAxis(rt::Ctx& c, const Axis& a) {
    const rt::Val at = c[*a.position];
    if (c[a.target] - 2 <= at && at <= c[a.target] + 2 && c[a.lock] == 0) {
        MARK(c); c[a.snap] = 1;
    }
    if (c[*a.position] != c[a.target] && c[a.snap] == 0) {
        MARK(c); c[*a.position] += (c[a.target] - c[*a.position]) / c[a.ratio];
    }
    if (c[a.snap] == 1) {
        MARK(c); c[*a.position] = c[a.target];
    }
}

// The debug readout's lines: offset from the camera, label and value.
struct Readout {
    double dy;
    const char* label;
    rt::IVar variable;
    const rt::BVar* builtin;
};

}  // namespace

void qvl_Object_oCamera_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Create_0"};
    MARK(c); c[iv::lockx] = 0;
    MARK(c); c[iv::locky] = 0;
    MARK(c); c[iv::snapx] = 1;
    MARK(c); c[iv::snapy] = 1;
    MARK(c); c[iv::targetx] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[iv::targety] = c.of(obj::oCharacter)[bv::y] - 12;
    MARK(c); c[iv::ratiox] = 1;
    MARK(c); c[iv::ratioy] = 1;
    MARK(c); c[iv::focus] = 0;
    MARK(c); c[iv::focustime] = 0;
    MARK(c); c[iv::smoothin] = 30;
    MARK(c); c[iv::smoothout] = 30;
    MARK(c); c[iv::d] = 0;
}

void qvl_Object_oCamera_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Other_4"};
    if (c[gv::transitiontype] == 1) {
        MARK(c); c[bv::x] = c[gv::camstartx];
        MARK(c); c[bv::y] = c[gv::camstarty];
        MARK(c); c[iv::lockx] = 0;
        MARK(c); c[iv::locky] = 0;
        MARK(c); c[iv::focus] = 0;
        MARK(c); c[iv::ratiox] = 4;
        MARK(c); c[iv::ratioy] = 4;
    }
    MARK(c); c[iv::d] = 1;
}

void qvl_Object_oCamera_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Step_0"};
    if (c[bv::room] != 17 && c[iv::d] == 0) {
        if (c[iv::focus] == 1 && c[iv::focustime] < c[iv::smoothin]) {
            MARK(c); c[iv::ratiox] = c[iv::smoothin] + 3 - c[iv::focustime];
            MARK(c); c[iv::ratioy] = c[iv::smoothin] + 3 - c[iv::focustime];
        }
        if (c[iv::focus] == 0) {
            if (c[iv::ratiox] > 4) {
                MARK(c); c[iv::ratiox] -= 1;
            }
            if (c[iv::ratioy] > 4) {
                MARK(c); c[iv::ratioy] -= 1;
            }
            MARK(c); const rt::Val xspeed = bi::abs(c, c.of(obj::oCharacter)[iv::xVel]);
            if (xspeed > 4) {
                MARK(c); c[iv::ratiox] = 4;
            }
            MARK(c); const rt::Val yspeed = bi::abs(c, c.of(obj::oCharacter)[iv::yVel]);
            if (yspeed > 5) {
                MARK(c); c[iv::ratioy] = 4;
            }
        }
        if (c[iv::lockx] == 0) {
            MARK(c); c[iv::targetx] = c.of(obj::oCharacter)[bv::x];
        }
        if (c[iv::locky] == 0) {
            MARK(c); c[iv::targety] = c.of(obj::oCharacter)[bv::y] - 16;
        }
        MoveAxis(c, {&bv::x, iv::targetx, iv::lockx, iv::snapx, iv::ratiox});
        MoveAxis(c, {&bv::y, iv::targety, iv::locky, iv::snapy, iv::ratioy});
    }
    if (c[iv::d] == 1) {
        MARK(c); c[iv::d] = 0;
    }
}

void qvl_Object_oCamera_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Alarm_0"};
    MARK(c); c[iv::focus] = 0;
    MARK(c); c[iv::lockx] = 0;
    MARK(c); c[iv::locky] = 0;
    MARK(c); c[iv::ratiox] = c[iv::smoothout];
    MARK(c); c[iv::ratioy] = c[iv::smoothout];
}

void qvl_Object_oCamera_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Alarm_2"};
    MARK(c); c[iv::lockx] = 0;
    MARK(c); c[iv::focus] = 0;
    MARK(c); c[iv::ratiox] = c[iv::smoothout];
}

void qvl_Object_oCamera_Alarm_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Alarm_3"};
    MARK(c); c[iv::locky] = 0;
    MARK(c); c[iv::focus] = 0;
    MARK(c); c[iv::ratioy] = c[iv::smoothout];
}

void qvl_Object_oCamera_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCamera_Draw_0"};
    if (!(c.of(obj::oControl)[iv::debug] > 0)) return;
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall]);
    MARK(c); bi::draw_set_colour(c, 16777215);
    MARK(c); bi::draw_point(c, c[bv::x], c[bv::y]);
    const Readout lines[] = {
        {-48, "Focus: ", iv::focus, nullptr},     {-32, "Target X: ", iv::targetx, nullptr},
        {-24, "Target Y: ", iv::targety, nullptr}, {-16, "Snap X: ", iv::snapx, nullptr},
        {-8, "Snap Y: ", iv::snapy, nullptr},      {0, "Lock X: ", iv::lockx, nullptr},
        {8, "Lock Y: ", iv::locky, nullptr},       {16, "X: ", iv::focus, &bv::x},
        {24, "Y: ", iv::focus, &bv::y},            {32, "Ratio X: ", iv::ratiox, nullptr},
        {48, "Ratio Y: ", iv::ratioy, nullptr},
    };
    for (const Readout& line : lines) {
        const rt::Val value = line.builtin != nullptr ? rt::Val(c[*line.builtin]) : rt::Val(c[line.variable]);
        MARK(c); const rt::Val text = bi::string(c, value);
        MARK(c); scr::draw_text_shadow(c, c[bv::x] + 4, c[bv::y] + line.dy, rt::Val(line.label) + text);
    }
}
