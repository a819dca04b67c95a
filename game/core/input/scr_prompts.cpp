// The pictures and texts of on-screen button prompts: for a named control,
// the sprite of the button or key bound to it on the device in use, or the
// bound key's name in brackets; and the sprite of a pad or joystick button.

namespace {

constexpr double OS_ANDROID = 4;

// One prompt row: the control's name, its gamepad and joystick bindings and
// its touch sprite; the two fixed rows name one sprite for every column.
struct Prompt {
    const char* name;
    rt::GVar pad;
    rt::GVar joy;
    const rt::Asset* touch;
    const rt::Asset* fixed;
};

const Prompt PROMPTS[] = {
    {"Fire", gv::opxjoybtn_b, gv::opjoybtn_b, &spr::sTouchBtnFire, nullptr},
    {"Jump", gv::opxjoybtn_a, gv::opjoybtn_a, &spr::sTouchBtnJump, nullptr},
    {"Missile", gv::opxjoybtn_r, gv::opjoybtn_r, &spr::sTouchBtnMissile, nullptr},
    {"Walk", gv::opxjoybtn_r2, gv::opjoybtn_r2, &spr::sXJoyBtnLth, nullptr},
    {"Aim", gv::opxjoybtn_l, gv::opjoybtn_l, &spr::sTouchBtnAim, nullptr},
    {"Aim2", gv::opxjoybtn_l2, gv::opjoybtn_l2, &spr::sTouchBtnAim2, nullptr},
    {"Select", gv::opxjoybtn_sel, gv::opjoybtn_sel, &spr::sTouchBtnMissile, nullptr},
    {"Start", gv::opxjoybtn_str, gv::opjoybtn_str, &spr::sTouchBtnStart, nullptr},
    {"Morph", gv::opxjoybtn_x, gv::opjoybtn_x, &spr::sTouchBtnMorph, nullptr},
    {"Menu1", gv::opxjoybtn_menu1, gv::opjoybtn_menu1, &spr::sTouchBtnJump, nullptr},
    {"Menu2", gv::opxjoybtn_menu2, gv::opjoybtn_menu2, &spr::sTouchBtnFire, nullptr},
    {"DPad", gv::opxjoybtn_a, gv::opjoybtn_a, nullptr, &spr::sDPadBtn},
    {"Down", gv::opxjoybtn_a, gv::opjoybtn_a, nullptr, &spr::sBtnDown},
};

enum Column { PAD, JOYSTICK, TOUCH };

// The key binding behind each control name of the bracketed form.
struct KeyPrompt {
    const char* name;
    rt::GVar key;
};

const KeyPrompt KEY_PROMPTS[] = {
    {"Fire", gv::opkeybtn_b},     {"Jump", gv::opkeybtn_a},         {"Missile", gv::opkeybtn_r},
    {"Walk", gv::opkeybtn_r2},    {"Aim", gv::opkeybtn_l},          {"Aim2", gv::opkeybtn_l2},
    {"Select", gv::opkeybtn_select}, {"Start", gv::opkeybtn_start}, {"Morph", gv::opkeybtn_x},
    {"Down", gv::opkeybtn_down},  {"Menu1", gv::opkeybtn_menu1},    {"Menu2", gv::opkeybtn_menu2},
};

// The gamepad button sprites: one row per button, the Xbox and PlayStation
// columns, and the four other styles' face buttons.
struct PadSprites {
    double button;
    const rt::Asset* xbox;
    const rt::Asset* playstation;
    const rt::Asset* faces[4];  // styles 2, 3, 4, 5; null: as Xbox
};

const PadSprites PAD_SPRITES[] = {
    {32769, &spr::sXJoyBtnA, &spr::PSsXJoyBtnA,
     {&spr::ZendosXJoyBtnB, &spr::KavrisXJoyBtnB, &spr::sMogaBtnA, &spr::sOuyaBtnO}},
    {32770, &spr::sXJoyBtnB, &spr::PSsXJoyBtnB,
     {&spr::ZendosXJoyBtnA, &spr::KavrisXJoyBtnA, &spr::sMogaBtnB, &spr::sOuyaBtnA}},
    {32771, &spr::sXJoyBtnX, &spr::PSsXJoyBtnX,
     {&spr::ZendosXJoyBtnY, &spr::KavrisXJoyBtnY, &spr::sMogaBtnX, &spr::sOuyaBtnU}},
    {32772, &spr::sXJoyBtnY, &spr::PSsXJoyBtnY,
     {&spr::ZendosXJoyBtnX, &spr::KavrisXJoyBtnX, &spr::sMogaBtnY, &spr::sOuyaBtnY}},
    {32773, &spr::sXJoyBtnLB, &spr::PSsXJoyBtnLB, {}},
    {32774, &spr::sXJoyBtnRB, &spr::PSsXJoyBtnRB, {}},
    {32775, &spr::sXJoyBtnLT, &spr::PSsXJoyBtnLT, {}},
    {32776, &spr::sXJoyBtnRT, &spr::PSsXJoyBtnRT, {}},
    {32779, &spr::sXJoyBtnLth, &spr::sXJoyBtnLth, {}},
    {32780, &spr::sXJoyBtnRth, &spr::sXJoyBtnRth, {}},
    {32778, &spr::sXJoyBtnStart, &spr::PSsXJoyBtnStart, {}},
    {32777, &spr::sXJoyBtnBack, &spr::PSsXJoyBtnBack, {}},
};

const rt::Asset* const JOY_SPRITES[] = {
    &spr::sJoyBtn1, &spr::sJoyBtn2, &spr::sJoyBtn3, &spr::sJoyBtn4, &spr::sJoyBtn5, &spr::sJoyBtn6,
    &spr::sJoyBtn7, &spr::sJoyBtn8, &spr::sJoyBtn9, &spr::sJoyBtn10, &spr::sJoyBtn11, &spr::sJoyBtn12,
    &spr::sJoyBtn13, &spr::sJoyBtn14, &spr::sJoyBtn15, &spr::sJoyBtn16, &spr::sJoyBtn17, &spr::sJoyBtn18,
    &spr::sJoyBtn19, &spr::sJoyBtn20, &spr::sJoyBtn21, &spr::sJoyBtn22, &spr::sJoyBtn23, &spr::sJoyBtn24,
    &spr::sJoyBtn25, &spr::sJoyBtn26, &spr::sJoyBtn27, &spr::sJoyBtn28, &spr::sJoyBtn29, &spr::sJoyBtn30,
    &spr::sJoyBtn31
};

const Prompt* FindPrompt(const rt::Val& name, bool text) {
    if (!text) return nullptr;
    for (const Prompt& p : PROMPTS) {
        if (name == rt::Val(p.name)) return &p;
    }
    return nullptr;
}

// The row's entry in a column.
rt::Val Entry(rt::Ctx& c, const Prompt& p, Column column) {
    if (p.fixed != nullptr) return rt::Val(*p.fixed);
    if (column == TOUCH) return rt::Val(*p.touch);
    if (column == PAD) {
        MARK(c); return scr::get_xjoybtnsprite(c, c[p.pad]);
    }
    MARK(c); return scr::get_joybtnsprite(c, c[p.joy]);
}

}  // namespace

DynValue* qvl_Script_get_button_sprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_button_sprite", result, argc, args};
    const rt::Val name = c.arg(0);
    MARK(c); const rt::Val isText = bi::is_string(c, name);
    const Prompt* row = FindPrompt(name, rt::set(isText));
    if (c[bv::os_type] == OS_ANDROID && row != nullptr) {
        if (c[gv::joydetected] == 1 && c[gv::compatibilitymode] == 0) {
            MARK(c); return c.ret(Entry(c, *row, PAD));
        }
        const Column column = c[gv::joydetected] == 0 ? TOUCH : JOYSTICK;
        MARK(c); return c.ret(Entry(c, *row, column));
    }
    if (c[gv::controltype] == 0) {
        if (rt::set(isText) && name == rt::Val("DPad")) {
            MARK(c); return c.ret(spr::sKArrows);
        }
        MARK(c); return c.ret(rt::NOONE);
    }
    if (c[gv::controltype] == 1 && row != nullptr) {
        MARK(c); return c.ret(Entry(c, *row, JOYSTICK));
    }
    if (c[gv::controltype] == 2 && row != nullptr) {
        MARK(c); return c.ret(Entry(c, *row, PAD));
    }
    if (rt::set(isText) && name == rt::Val("")) {
        MARK(c); return c.ret(rt::NOONE);
    }
    return c.ret();
}

DynValue* qvl_Script_get_button_string(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_button_string", result, argc, args};
    const rt::Val name = c.arg(0);
    MARK(c); const rt::Val isText = bi::is_string(c, name);
    if (!rt::set(isText)) return c.ret();
    for (const KeyPrompt& k : KEY_PROMPTS) {
        if (!(name == rt::Val(k.name))) continue;
        MARK(c); const rt::Val key = scr::get_keyname(c, c[k.key]);
        MARK(c); const rt::Val keyIsText = bi::is_string(c, key);
        MARK(c); return c.ret(rt::Val("[") + (rt::set(keyIsText) ? key : rt::Val("")) + "]");
    }
    if (name == rt::Val("")) {
        MARK(c); return c.ret("");
    }
    return c.ret();
}

DynValue* qvl_Script_get_xjoybtnsprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_xjoybtnsprite", result, argc, args};
    const rt::Val button = c.arg(0);
    rt::Val style = 0;
    MARK(c); const rt::Val control = bi::instance_exists(c, obj::oControl);
    if (rt::set(control)) {
        MARK(c); style = c.of(obj::oControl)[iv::mod_buttonsconfig];
    }
    for (const PadSprites& row : PAD_SPRITES) {
        if (!(button == row.button)) continue;
        if (style == 1) {
            MARK(c); return c.ret(*row.playstation);
        }
        for (int s = 2; s <= 5; ++s) {
            if (style == s && row.faces[s - 2] != nullptr) {
                MARK(c); return c.ret(*row.faces[s - 2]);
            }
        }
        MARK(c); return c.ret(*row.xbox);
    }
    return c.ret();
}

DynValue* qvl_Script_get_joybtnsprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_joybtnsprite", result, argc, args};
    const rt::Val button = c.arg(0);
    for (int n = 1; n <= 31; ++n) {
        if (button == n) {
            MARK(c); return c.ret(*JOY_SPRITES[n - 1]);
        }
    }
    for (int n = 36; n <= 39; ++n) {
        if (button == n) {
            MARK(c); return c.ret(spr::sDPadBtn);
        }
    }
    MARK(c); return c.ret(spr::sJoyBtnN);
}
