// The desktop input poll and the control flags derived from it: the keyboard,
// then the first gamepad, then the generic joystick fill the raw control
// values; every later device only fills values still 0, so the device of the
// last control activated becomes the device mode.
#include "core/input/IsSet.h"

namespace {

// The runner's gamepad constants read by the poll.
constexpr double GP_PADU = 32781;
constexpr double GP_PADD = 32782;
constexpr double GP_PADL = 32783;
constexpr double GP_PADR = 32784;
constexpr double GP_AXISLH = 32785;
constexpr double GP_AXISLV = 32786;

// A control that any device may activate with a plain binding, in the
// poll's order; aim 2 is read only with aiming style 1.
struct ButtonControl {
    rt::IVar raw;
    rt::GVar key;
    rt::GVar pad;
    rt::GVar joy;
    bool aim2;
};

const ButtonControl BUTTONS[] = {
    {iv::ctrl_A, gv::opkeybtn_a, gv::opxjoybtn_a, gv::opjoybtn_a, false},
    {iv::ctrl_B, gv::opkeybtn_b, gv::opxjoybtn_b, gv::opjoybtn_b, false},
    {iv::ctrl_X, gv::opkeybtn_x, gv::opxjoybtn_x, gv::opjoybtn_x, false},
    {iv::ctrl_L, gv::opkeybtn_l, gv::opxjoybtn_l, gv::opjoybtn_l, false},
    {iv::ctrl_L2, gv::opkeybtn_l2, gv::opxjoybtn_l2, gv::opjoybtn_l2, true},
    {iv::ctrl_R, gv::opkeybtn_r, gv::opxjoybtn_r, gv::opjoybtn_r, false},
    {iv::ctrl_R2, gv::opkeybtn_r2, gv::opxjoybtn_r2, gv::opjoybtn_r2, false},
    {iv::ctrl_Select, gv::opkeybtn_select, gv::opxjoybtn_sel, gv::opjoybtn_sel, false},
    {iv::ctrl_Start, gv::opkeybtn_start, gv::opxjoybtn_str, gv::opjoybtn_str, false},
    {iv::ctrl_Exit, gv::opkeybtn_exit, gv::opxjoybtn_exit, gv::opjoybtn_exit, false},
    {iv::ctrl_Menu1, gv::opkeybtn_menu1, gv::opxjoybtn_menu1, gv::opjoybtn_menu1, false},
    {iv::ctrl_Menu2, gv::opkeybtn_menu2, gv::opxjoybtn_menu2, gv::opjoybtn_menu2, false},
};

// A direction, the raw value of its opposite, its key and opposite key,
// its d-pad button and its joystick button.
struct Direction {
    rt::IVar raw;
    rt::IVar opposite;
    rt::GVar key;
    rt::GVar oppositeKey;
    double padButton;
    rt::GVar joyButton;
};

const Direction DIRECTIONS[] = {
    {iv::ctrl_Left, iv::ctrl_Right, gv::opkeybtn_left, gv::opkeybtn_right, GP_PADL, gv::opjoybtn_padl},
    {iv::ctrl_Right, iv::ctrl_Left, gv::opkeybtn_right, gv::opkeybtn_left, GP_PADR, gv::opjoybtn_padr},
    {iv::ctrl_Up, iv::ctrl_Down, gv::opkeybtn_up, gv::opkeybtn_down, GP_PADU, gv::opjoybtn_padu},
    {iv::ctrl_Down, iv::ctrl_Up, gv::opkeybtn_down, gv::opkeybtn_up, GP_PADD, gv::opjoybtn_padd},
};

const rt::IVar RAW_VALUES[] = {
    iv::ctrl_Left, iv::ctrl_Right, iv::ctrl_Up, iv::ctrl_Down, iv::ctrl_A, iv::ctrl_B,
    iv::ctrl_X, iv::ctrl_L, iv::ctrl_L2, iv::ctrl_R, iv::ctrl_R2, iv::ctrl_Select,
    iv::ctrl_Start, iv::ctrl_Exit, iv::ctrl_Menu1, iv::ctrl_Menu2, iv::walk_zone,
};


bool PairFree(rt::Ctx& c, const Direction& d) { return c[d.raw] == 0 && c[d.opposite] == 0; }

bool KeyHeld(rt::Ctx& c, const rt::Val& key) {
    MARK(c); const rt::Val held = bi::keyboard_check(c, key);
    return rt::set(held);
}

bool PadHeld(rt::Ctx& c, const rt::Val& button) {
    MARK(c); const rt::Val held = bi::gamepad_button_check(c, 0, button);
    return rt::set(held);
}

bool JoyHeld(rt::Ctx& c, const rt::Val& button) {
    MARK(c); const rt::Val held = bi::joystick_check_button(c, c[gv::opjoyid], button);
    return rt::set(held);
}

void Activate(rt::Ctx& c, rt::IVar raw, const rt::Val& value, double device) {
    MARK(c); c[raw] = value;
    MARK(c); c[gv::controltype] = device;
}

void PollKeyboard(rt::Ctx& c) {
    for (const Direction& d : DIRECTIONS) {
        if (KeyHeld(c, c[d.key]) && !KeyHeld(c, c[d.oppositeKey]) && PairFree(c, d)) Activate(c, d.raw, 1, 0);
    }
    for (const ButtonControl& b : BUTTONS) {
        if (b.aim2 && !(c[gv::opaimstyle] == 1)) continue;
        if (KeyHeld(c, c[b.key])) Activate(c, b.raw, 1, 0);
    }
}

// The stick's four directions past the threshold t; the horizontal ones keep
// the deflection, the vertical ones are whole.
void StickDirections(rt::Ctx& c, const rt::Val& ax, const rt::Val& ay, const rt::Val& t, double device) {
    if (PairFree(c, DIRECTIONS[0]) && ax < -t) Activate(c, iv::ctrl_Left, -ax, device);
    if (PairFree(c, DIRECTIONS[0]) && ax > t) Activate(c, iv::ctrl_Right, ax, device);
    if (PairFree(c, DIRECTIONS[2]) && ay < -t) Activate(c, iv::ctrl_Up, 1, device);
    if (PairFree(c, DIRECTIONS[2]) && ay > t) Activate(c, iv::ctrl_Down, 1, device);
}

void DpadDirection(rt::Ctx& c, const Direction& d, double device) {
    Activate(c, d.raw, 1, device);
    MARK(c); c[iv::walk_zone] = 0;
}

void PollGamepad(rt::Ctx& c) {
    if (rt::set(c[gv::opxjoyvib])) {
        MARK(c); bi::gamepad_set_vibration(c, 0, c[gv::vibL], c[gv::vibR]);
    }
    MARK(c); c[iv::xjoyx] = bi::gamepad_axis_value(c, 0, GP_AXISLH);
    MARK(c); c[iv::xjoyy] = bi::gamepad_axis_value(c, 0, GP_AXISLV);
    MARK(c); const rt::Val walk = scr::is_walkzone(c, c[iv::xjoyx], c[iv::xjoyy], 1);
    if (rt::set(walk)) {
        MARK(c); c[iv::walk_zone] = 1;
    }
    MARK(c); const rt::Val past = scr::is_past_deadzone(c, c[iv::xjoyx], c[iv::xjoyy], 1);
    if (rt::set(past)) {
        MARK(c); const rt::Val t = c[gv::opxjoydz] / 200;
        StickDirections(c, c[iv::xjoyx], c[iv::xjoyy], t, 2);
    }
    for (const Direction& d : DIRECTIONS) {
        if (PairFree(c, d) && PadHeld(c, d.padButton)) DpadDirection(c, d, 2);
    }
    for (const ButtonControl& b : BUTTONS) {
        if (b.aim2 && !(c[gv::opaimstyle] == 1)) continue;
        if (c[b.raw] == 0 && PadHeld(c, c[b.pad])) Activate(c, b.raw, 1, 2);
    }
}

void PollJoystick(rt::Ctx& c) {
    MARK(c); c[iv::joyx] = scr::check_axis(c, c[gv::opjoybtn_xax]);
    MARK(c); c[iv::joyy] = scr::check_axis(c, c[gv::opjoybtn_yax]);
    MARK(c); const rt::Val walk = scr::is_walkzone(c, c[iv::joyx], c[iv::joyy], 0);
    if (rt::set(walk)) {
        MARK(c); c[iv::walk_zone] = 1;
    }
    MARK(c); const rt::Val past = scr::is_past_deadzone(c, c[iv::joyx], c[iv::joyy], 0);
    if (rt::set(past)) StickDirections(c, c[iv::joyx], c[iv::joyy], 0, 1);
    if (rt::set(c[gv::dpad_rebind])) {
        for (const Direction& d : DIRECTIONS) {
            if (PairFree(c, d) && JoyHeld(c, c[d.joyButton])) DpadDirection(c, d, 1);
        }
    }
    for (const ButtonControl& b : BUTTONS) {
        if (b.aim2 && !(c[gv::opaimstyle] == 1)) continue;
        if (c[b.raw] == 0 && JoyHeld(c, c[b.joy])) Activate(c, b.raw, 1, 1);
    }
}

// One control's flags; released is kept only by the four directions, and
// left and right count as held at any deflection.
struct ControlFlags {
    rt::IVar raw;
    rt::IVar held;
    rt::IVar steps;
    rt::IVar pressed;
    rt::IVar released;
    bool direction;
    bool analogue;
};

const ControlFlags FLAGS[] = {
    {iv::ctrl_Left, iv::kLeft, iv::kLeftPushedSteps, iv::kLeftPressed, iv::kLeftReleased, true, true},
    {iv::ctrl_Right, iv::kRight, iv::kRightPushedSteps, iv::kRightPressed, iv::kRightReleased, true, true},
    {iv::ctrl_Up, iv::kUp, iv::kUpPushedSteps, iv::kUpPressed, iv::kUpReleased, true, false},
    {iv::ctrl_Down, iv::kDown, iv::kDownPushedSteps, iv::kDownPressed, iv::kDownReleased, true, false},
    {iv::ctrl_A, iv::kJump, iv::kJumpPushedSteps, iv::kJumpPressed, iv::kJumpReleased, false, false},
    {iv::ctrl_B, iv::kFire, iv::kFirePushedSteps, iv::kFirePressed, iv::kFireReleased, false, false},
    {iv::ctrl_R, iv::kMissile, iv::kMissilePushedSteps, iv::kMissilePressed, iv::kMissileReleased, false, false},
    {iv::ctrl_L, iv::kAim, iv::kAimPushedSteps, iv::kAimPressed, iv::kAimReleased, false, false},
    {iv::ctrl_L2, iv::kAim2, iv::kAim2PushedSteps, iv::kAim2Pressed, iv::kAim2Released, false, false},
    {iv::ctrl_Select, iv::kSelect, iv::kSelectPushedSteps, iv::kSelectPressed, iv::kSelectReleased, false, false},
    {iv::ctrl_Start, iv::kStart, iv::kStartPushedSteps, iv::kStartPressed, iv::kStartReleased, false, false},
    {iv::ctrl_R2, iv::kWalk, iv::kWalkPushedSteps, iv::kWalkPressed, iv::kWalkReleased, false, false},
    {iv::ctrl_X, iv::kMorph, iv::kMorphPushedSteps, iv::kMorphPressed, iv::kMorphReleased, false, false},
    {iv::ctrl_Menu1, iv::kMenu1, iv::kMenu1PushedSteps, iv::kMenu1Pressed, iv::kMenu1Released, false, false},
    {iv::ctrl_Menu2, iv::kMenu2, iv::kMenu2PushedSteps, iv::kMenu2Pressed, iv::kMenu2Released, false, false},
};

void UpdateFlags(rt::Ctx& c, const ControlFlags& f) {
    if (f.direction) {
        MARK(c); c[f.released] = 0;
    }
    const bool wasHeld = f.analogue ? c[f.held] > 0 : rt::set(c[f.held]);
    if (wasHeld) {
        MARK(c); c[f.held] = c[f.raw];
        MARK(c); c[f.steps] += 1;
        MARK(c); c[f.pressed] = 0;
        if (f.direction && c[f.held] == 0) {
            MARK(c); c[f.released] = 1;
        }
    } else {
        MARK(c); c[f.held] = c[f.raw];
        if (rt::set(c[f.held])) {
            MARK(c); c[f.pressed] = 1;
        }
        MARK(c); c[f.steps] = 0;
    }
}

}  // namespace

DynValue* qvl_Script_check_keys(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_keys", result, argc, args};
    for (rt::IVar raw : RAW_VALUES) {
        MARK(c); c[raw] = 0;
    }
    PollKeyboard(c);
    MARK(c); const rt::Val supported = bi::gamepad_is_supported(c);
    if (rt::set(supported)) {
        MARK(c); const rt::Val connected = bi::gamepad_is_connected(c, 0);
        if (rt::set(connected) && IsSet(c[gv::opxjoyenable])) PollGamepad(c);
    }
    if (IsSet(c[gv::joydetected]) && IsSet(c[gv::openablejoy])) {
        MARK(c); const rt::Val connected = bi::gamepad_is_connected(c, 0);
        if (!rt::set(connected)) PollJoystick(c);
    }
    return c.ret();
}

DynValue* qvl_Script_global_control(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_global_control", result, argc, args};
    for (const ControlFlags& f : FLAGS) UpdateFlags(c, f);
    MARK(c); c[iv::kExit] = c[iv::ctrl_Exit];
    return c.ret();
}
