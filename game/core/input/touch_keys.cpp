// The input poll of a touch device: haptics for the great quakes and the
// drill, the on-screen buttons and stick, then a pad in its standard or its
// compatibility mode; and the touch position in GUI coordinates.
#include "core/input/IsSet.h"

namespace {

constexpr double GP_SELECT = 32777;
constexpr double GP_PADU = 32781;
constexpr double GP_PADD = 32782;
constexpr double GP_PADL = 32783;
constexpr double GP_PADR = 32784;
constexpr double GP_AXISLH = 32785;
constexpr double GP_AXISLV = 32786;
constexpr double GP_AXISRH = 32787;
constexpr double GP_AXISRV = 32788;

const rt::IVar RAW_VALUES[] = {
    iv::ctrl_Left, iv::ctrl_Right, iv::ctrl_Up, iv::ctrl_Down, iv::ctrl_A, iv::ctrl_B,
    iv::ctrl_X, iv::ctrl_L, iv::ctrl_R, iv::ctrl_Select, iv::ctrl_Start, iv::ctrl_L2,
    iv::ctrl_R2, iv::ctrl_Exit, iv::ctrl_Menu1, iv::ctrl_Menu2, iv::walk_zone,
};

// The pad's buttons, each with its gamepad and its joystick binding.
struct PadButton {
    rt::IVar raw;
    rt::GVar pad;
    rt::GVar joy;
    bool aim2;
};

const PadButton PAD_BUTTONS[] = {
    {iv::ctrl_A, gv::opxjoybtn_a, gv::opjoybtn_a, false},
    {iv::ctrl_B, gv::opxjoybtn_b, gv::opjoybtn_b, false},
    {iv::ctrl_X, gv::opxjoybtn_x, gv::opjoybtn_x, false},
    {iv::ctrl_L, gv::opxjoybtn_l, gv::opjoybtn_l, false},
    {iv::ctrl_L2, gv::opxjoybtn_l2, gv::opjoybtn_l2, true},
    {iv::ctrl_R, gv::opxjoybtn_r, gv::opjoybtn_r, false},
    {iv::ctrl_R2, gv::opxjoybtn_r2, gv::opjoybtn_r2, false},
    {iv::ctrl_Select, gv::opxjoybtn_sel, gv::opjoybtn_sel, false},
    {iv::ctrl_Start, gv::opxjoybtn_str, gv::opjoybtn_str, false},
    {iv::ctrl_Exit, gv::opxjoybtn_exit, gv::opjoybtn_exit, false},
    {iv::ctrl_Menu1, gv::opxjoybtn_menu1, gv::opjoybtn_menu1, false},
    {iv::ctrl_Menu2, gv::opxjoybtn_menu2, gv::opjoybtn_menu2, false},
};

// A touch button: the control it sets and the way an aim button turns the
// player (0 none, -1 left, 1 right).
struct TouchButton {
    rt::IVar pressed;
    rt::IVar raw;
    bool aim2;
    int turn;
};

const TouchButton TOUCH_BUTTONS[] = {
    {iv::fire_pressed, iv::ctrl_A, false, 0},        {iv::jump_pressed, iv::ctrl_B, false, 0},
    {iv::morph_pressed, iv::ctrl_X, false, 0},       {iv::aimupleft_pressed, iv::ctrl_L, false, -1},
    {iv::aimdownleft_pressed, iv::ctrl_L2, true, -1}, {iv::aimupright_pressed, iv::ctrl_L, false, 1},
    {iv::aimdownright_pressed, iv::ctrl_L2, true, 1}, {iv::missile_pressed, iv::ctrl_R, false, 0},
    {iv::pause_pressed, iv::ctrl_Start, false, 0},    {iv::fire_pressed, iv::ctrl_Menu1, false, 0},
    {iv::jump_pressed, iv::ctrl_Menu2, false, 0},
};


bool TouchHeld(rt::Ctx& c, rt::IVar button) { return c.of(obj::oTouchControls)[button][0] != -1; }

bool PadHeld(rt::Ctx& c, const rt::Val& button) {
    MARK(c); const rt::Val held = bi::gamepad_button_check(c, c[gv::opjoyid], button);
    return rt::set(held);
}

void Activate(rt::Ctx& c, rt::IVar raw, const rt::Val& value, double device) {
    MARK(c); c[raw] = value;
    MARK(c); c[gv::controltype] = device;
}

bool Free(rt::Ctx& c, rt::IVar a, rt::IVar b) { return c[a] == 0 && c[b] == 0; }

// A diagonal aim button turns a player facing away toward its side, except
// in ball form or in the queen's grip.
void Turn(rt::Ctx& c, int turn) {
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    const rt::Target p = c.of(obj::oCharacter);
    const rt::Val state = p[iv::state];
    if (state == p[iv::BALL] || state == p[iv::AIRBALL] || state == p[iv::SPIDERBALL] ||
        state == p[iv::GRABBEDQUEENMORPH] || state == p[iv::GRABBEDQUEENBELLY])
        return;
    if (turn < 0 && p[iv::facing] == p[iv::RIGHT]) {
        MARK(c); c[iv::ctrl_Left] = 1;
    }
    if (turn > 0 && p[iv::facing] == p[iv::LEFT]) {
        MARK(c); c[iv::ctrl_Right] = 1;
    }
}

// The four stick directions past t; `arrows` lets the touch arrows gate the
// stick crosswise.
void StickDirections(rt::Ctx& c, const rt::Val& t, double device, bool arrows) {
    const bool vertical = arrows && (TouchHeld(c, iv::up_pressed) || TouchHeld(c, iv::down_pressed));
    const bool horizontal = arrows && (TouchHeld(c, iv::left_pressed) || TouchHeld(c, iv::right_pressed));
    if (Free(c, iv::ctrl_Left, iv::ctrl_Right) && c[iv::xjoyx] < -t && !vertical)
        Activate(c, iv::ctrl_Left, -c[iv::xjoyx], device);
    if (Free(c, iv::ctrl_Left, iv::ctrl_Right) && c[iv::xjoyx] > t && !vertical)
        Activate(c, iv::ctrl_Right, c[iv::xjoyx], device);
    if (Free(c, iv::ctrl_Up, iv::ctrl_Down) && c[iv::xjoyy] < -t && !horizontal) Activate(c, iv::ctrl_Up, 1, device);
    if (Free(c, iv::ctrl_Up, iv::ctrl_Down) && c[iv::xjoyy] > t && !horizontal) Activate(c, iv::ctrl_Down, 1, device);
}

// The zones of a stick of kind `kind`, then its directions past t.
void Stick(rt::Ctx& c, double kind, const rt::Val& t, double device, bool arrows) {
    MARK(c); const rt::Val past = scr::is_past_deadzone(c, c[iv::xjoyx], c[iv::xjoyy], kind);
    if (!rt::set(past)) return;
    MARK(c); const rt::Val walk = scr::is_walkzone(c, c[iv::xjoyx], c[iv::xjoyy], kind);
    if (rt::set(walk)) {
        MARK(c); c[iv::walk_zone] = 1;
    }
    StickDirections(c, t, device, arrows);
}

void Dpad(rt::Ctx& c, rt::IVar raw, rt::IVar a, rt::IVar b, const rt::Val& button, double device) {
    if (Free(c, a, b) && PadHeld(c, button)) {
        Activate(c, raw, 1, device);
        MARK(c); c[iv::walk_zone] = 0;
    }
}

void Haptics(rt::Ctx& c, const rt::Asset& quake, double start, double from, double to, double play, double loop,
             double end) {
    MARK(c); const rt::Val exists = bi::instance_exists(c, quake);
    if (!(rt::set(exists) && IsSet(c[gv::opxjoyvib]) && IsSet(c[gv::ingame]))) return;
    const rt::Val time = c.of(quake)[iv::statetime];
    if (time == start) {
        MARK(c); bi::immersion_play_effect(c, play);
    }
    if (time > from && time < to) {
        MARK(c); bi::immersion_play_effect(c, loop);
    }
    if (time == to) {
        MARK(c); bi::immersion_stop(c);
        MARK(c); bi::immersion_play_effect(c, end);
    }
}

void TouchControls(rt::Ctx& c) {
    for (const TouchButton& b : TOUCH_BUTTONS) {
        if (!TouchHeld(c, b.pressed)) continue;
        if (b.aim2 && !IsSet(c[gv::opaimstyle])) continue;
        Activate(c, b.raw, 1, 0);
        if (b.turn != 0) Turn(c, b.turn);
    }
    MARK(c); c[iv::xjoyx] = c.of(obj::oTouchControls)[iv::joyx];
    MARK(c); c[iv::xjoyy] = c.of(obj::oTouchControls)[iv::joyy];
    MARK(c); const rt::Val t = c[gv::opxjoydz] / 100;
    Stick(c, 2, t, 2, true);
}

void StandardPad(rt::Ctx& c) {
    MARK(c); c[iv::xjoyx] = bi::gamepad_axis_value(c, c[gv::opjoyid], GP_AXISLH);
    MARK(c); c[iv::xjoyy] = bi::gamepad_axis_value(c, c[gv::opjoyid], GP_AXISLV);
    MARK(c); const rt::Val t = c[gv::opxjoydz] / 200;
    Stick(c, 1, t, 2, false);
    Dpad(c, iv::ctrl_Left, iv::ctrl_Left, iv::ctrl_Right, GP_PADL, 2);
    Dpad(c, iv::ctrl_Right, iv::ctrl_Left, iv::ctrl_Right, GP_PADR, 2);
    Dpad(c, iv::ctrl_Up, iv::ctrl_Up, iv::ctrl_Down, GP_PADU, 2);
    Dpad(c, iv::ctrl_Down, iv::ctrl_Up, iv::ctrl_Down, GP_PADD, 2);
    for (const PadButton& b : PAD_BUTTONS) {
        bool held = false;
        if (c[b.raw] == 0 && !(b.aim2 && !(c[gv::opaimstyle] == 1))) held = PadHeld(c, c[b.pad]);
        if (!held && c[b.pad] == GP_SELECT) {
            MARK(c); const rt::Val back = bi::keyboard_check(c, 8);
            held = rt::set(back);
        }
        if (held) Activate(c, b.raw, 1, 2);
    }
}

void CompatibilityPad(rt::Ctx& c) {
    const bool right = c[gv::opanalog_stick] != 0;
    const bool swap = c[gv::opanalog_invert] != 0;
    const double h = right ? GP_AXISRH : GP_AXISLH;
    const double v = right ? GP_AXISRV : GP_AXISLV;
    MARK(c); c[iv::xjoyx] = bi::gamepad_axis_value(c, c[gv::opjoyid], swap ? v : h);
    MARK(c); c[iv::xjoyy] = bi::gamepad_axis_value(c, c[gv::opjoyid], swap ? h : v);
    MARK(c); const rt::Val t = c[gv::opxjoydz] / 200;
    Stick(c, 0, t, 1, false);
    Dpad(c, iv::ctrl_Left, iv::ctrl_Left, iv::ctrl_Right, c[gv::opjoybtn_padl] - 1, 1);
    Dpad(c, iv::ctrl_Right, iv::ctrl_Left, iv::ctrl_Right, c[gv::opjoybtn_padr] - 1, 1);
    Dpad(c, iv::ctrl_Up, iv::ctrl_Up, iv::ctrl_Down, c[gv::opjoybtn_padu] - 1, 1);
    Dpad(c, iv::ctrl_Down, iv::ctrl_Up, iv::ctrl_Down, c[gv::opjoybtn_padd] - 1, 1);
    for (const PadButton& b : PAD_BUTTONS) {
        if (b.aim2 && !(c[gv::opaimstyle] == 1)) continue;
        if (c[b.raw] == 0 && PadHeld(c, c[b.joy] - 1)) Activate(c, b.raw, 1, 1);
    }
}

rt::Val GuiPosition(rt::Ctx& c, const rt::Val& at, const rt::Builtin& gui, const rt::Builtin& window,
                    const rt::Builtin& display) {
    MARK(c); const rt::Val guiSize = gui(c);
    const rt::Val os = c[bv::os_type];
    if (os == 0 || os == 6 || os == 1) {
        MARK(c); const rt::Val size = window(c);
        MARK(c); return at * guiSize / size;
    }
    MARK(c); const rt::Val size = display(c);
    MARK(c); return at * guiSize / size;
}

}  // namespace

DynValue* qvl_Script_touch_keys(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_touch_keys", result, argc, args};
    for (rt::IVar raw : RAW_VALUES) {
        MARK(c); c[raw] = 0;
    }
    Haptics(c, obj::oBigQuake, 575, 640, 1150, 34, 28, 41);
    Haptics(c, obj::oBigQuakeQueen, 75, 140, 575, 33, 27, 40);
    if (IsSet(c[gv::opxjoyvib]) && IsSet(c[gv::ingame])) {
        MARK(c); const rt::Val drilling = scr::sfx_isplaying(c, snd::sndDrillLoop);
        if (rt::set(drilling)) {
            MARK(c); bi::immersion_play_effect(c, 111);
        }
    }
    if (!rt::set(c[gv::ingame]) || c[bv::room] == 17) {
        MARK(c); bi::immersion_stop(c);
    }
    MARK(c); const rt::Val touch = bi::instance_exists(c, obj::oTouchControls);
    if (rt::set(touch) && (c[gv::joydetected] == 0 || c[gv::ingame] == 0)) TouchControls(c);
    MARK(c); const rt::Val supported = bi::gamepad_is_supported(c);
    MARK(c); const rt::Val connected = bi::gamepad_is_connected(c, c[gv::opjoyid]);
    const bool pad = rt::set(supported) && rt::set(connected) && IsSet(c[gv::joydetected]);
    if (pad && !rt::set(c[gv::compatibilitymode])) StandardPad(c);
    if (pad && IsSet(c[gv::compatibilitymode])) CompatibilityPad(c);
    return c.ret();
}

DynValue* qvl_Script_scr_mouse_gui_x(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_mouse_gui_x", result, argc, args};
    const rt::Val x = GuiPosition(c, c.arg(0), bi::display_get_gui_width, bi::window_get_width,
                                  bi::display_get_width);
    MARK(c); return c.ret(x);
}

DynValue* qvl_Script_scr_mouse_gui_y(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_mouse_gui_y", result, argc, args};
    const rt::Val y = GuiPosition(c, c.arg(0), bi::display_get_gui_height, bi::window_get_height,
                                  bi::display_get_height);
    MARK(c); return c.ret(y);
}
