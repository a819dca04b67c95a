// The pad side of the controls: the dead-zone and walk-zone tests, the
// joystick's bound axes, the detection of a moved axis or a held button for
// the rebinding pages, and the pad vibration with its timer.
#include "core/input/IsSet.h"

namespace {

constexpr double OS_ANDROID = 4;

// The joystick axis readers of axis codes 0 to 5.
const rt::Builtin* const AXES[] = {&bi::joystick_xpos, &bi::joystick_ypos, &bi::joystick_zpos,
                                   &bi::joystick_rpos, &bi::joystick_upos, &bi::joystick_vpos};

// The bindable gamepad buttons in the order the rebinding pages scan them.
const double XJOY_SCAN[] = {32769, 32770, 32771, 32772, 32773, 32775, 32774, 32776, 32777, 32778, 32779, 32780};
constexpr double GP_SELECT = 32777;

// How far the stick point (105 pixels per full deflection) lies from the
// caller's box: the units of the dead and walk zones.
rt::Val Deflection(rt::Ctx& c, const rt::Val& ax, const rt::Val& ay) {
    MARK(c); const rt::Val px = c[bv::x] + 105 * ax;
    MARK(c); const rt::Val py = c[bv::y] + 105 * ay;
    MARK(c); return bi::distance_to_point(c, px, py);
}

rt::Val DeadZone(rt::Ctx& c, const rt::Val& kind) {
    if (kind == 0) return c[gv::opdeadzone];
    if (kind == 1) return c[gv::opxjoydz];
    return rt::Val(5);
}

bool PovIn(const rt::Val& pov, double a, double b, double d) { return pov == a || pov == b || pov == d; }

}  // namespace

DynValue* qvl_Script_is_past_deadzone(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_is_past_deadzone", result, argc, args};
    const rt::Val d = Deflection(c, c.arg(0), c.arg(1));
    MARK(c); const rt::Val dz = DeadZone(c, c.arg(2));
    MARK(c); return c.ret(d > dz ? 1 : 0);
}

DynValue* qvl_Script_is_walkzone(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_is_walkzone", result, argc, args};
    const rt::Val kind = c.arg(2);
    rt::Val dz = 20;
    rt::Val q = 6;
    if (kind == 0 || kind == 1) {
        MARK(c); dz = DeadZone(c, kind);
        MARK(c); q = 2;
    }
    if (c[gv::opanalogwalk] == 0) {
        MARK(c); return c.ret(0);
    }
    const rt::Val d = Deflection(c, c.arg(0), c.arg(1));
    MARK(c); return c.ret(d < dz + (100 - dz) / q ? 1 : 0);
}

DynValue* qvl_Script_check_axis(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_axis", result, argc, args};
    const rt::Val code = c.arg(0);
    MARK(c); const rt::Val dz = c[gv::opdeadzone] / 100;
    for (int axis = 0; axis < 6; ++axis) {
        if (!(code == axis)) continue;
        MARK(c); const rt::Val position = (*AXES[axis])(c, c[gv::opjoyid]);
        if (position < -dz / 2 || position > dz / 2) {
            MARK(c); return c.ret((*AXES[axis])(c, c[gv::opjoyid]));
        }
        MARK(c); return c.ret(0);
    }
    if (code == 6 || code == 7) {
        MARK(c); const rt::Val pov = bi::joystick_pov(c, c[gv::opjoyid]);
        const bool horizontal = code == 6;
        if (horizontal ? PovIn(pov, 225, 270, 315) : PovIn(pov, 0, 45, 315)) {
            MARK(c); return c.ret(-1);
        }
        if (horizontal ? PovIn(pov, 45, 90, 135) : PovIn(pov, 135, 180, 225)) {
            MARK(c); return c.ret(1);
        }
    }
    MARK(c); return c.ret(0);
}

DynValue* qvl_Script_choose_axis(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_choose_axis", result, argc, args};
    MARK(c); const rt::Val dz = c[gv::opdeadzone] / 100;
    MARK(c); const rt::Val count = bi::joystick_axes(c, c[gv::opjoyid]);
    for (int axis = 0; axis < 6; ++axis) {
        if (count < (axis / 2 + 1) * 2) break;
        MARK(c); const rt::Val position = (*AXES[axis])(c, c[gv::opjoyid]);
        if (position < -dz || position > dz) {
            MARK(c); return c.ret(axis);
        }
    }
    MARK(c); const rt::Val pov = bi::joystick_has_pov(c, c[gv::opjoyid]);
    if (rt::set(pov)) {
        MARK(c); const rt::Val direction = bi::joystick_pov(c, c[gv::opjoyid]);
        if (direction != -1) {
            MARK(c); return c.ret(6);
        }
    }
    MARK(c); return c.ret(-1);
}

DynValue* qvl_Script_check_joybtn(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_joybtn", result, argc, args};
    const rt::Val device = c.arg(0);
    if (c[bv::os_type] != OS_ANDROID) {
        MARK(c); const rt::Val count = bi::joystick_buttons(c, device);
        for (rt::Val n = 1; n <= count; n += 1) {
            MARK(c); const rt::Val held = bi::joystick_check_button(c, device, n);
            if (rt::set(held)) {
                MARK(c); return c.ret(n);
            }
        }
        MARK(c); return c.ret(0);
    }
    MARK(c); const rt::Val count = bi::gamepad_button_count(c, device);
    for (rt::Val n = 0; n < count; n += 1) {
        MARK(c); const rt::Val held = bi::gamepad_button_check(c, device, n);
        if (rt::set(held)) {
            MARK(c); return c.ret(n + 1);
        }
    }
    MARK(c); return c.ret(0);
}

DynValue* qvl_Script_check_xjoybtn(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_check_xjoybtn", result, argc, args};
    const bool android = c[bv::os_type] == OS_ANDROID;
    const rt::Val pad = android ? rt::Val(c[gv::opjoyid]) : rt::Val(0);
    for (double button : XJOY_SCAN) {
        MARK(c); const rt::Val held = bi::gamepad_button_check(c, pad, button);
        if (rt::set(held)) {
            MARK(c); return c.ret(button);
        }
        if (android && button == GP_SELECT) {
            MARK(c); const rt::Val back = bi::keyboard_check(c, 8);
            if (rt::set(back)) {
                MARK(c); return c.ret(GP_SELECT);
            }
        }
    }
    MARK(c); return c.ret(0);
}

DynValue* qvl_Script_ctrl_vibrate(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_ctrl_vibrate", result, argc, args};
    if (!IsSet(c[gv::opxjoyvib])) return c.ret();
    MARK(c); const rt::Val quake = bi::instance_exists(c, obj::oBigQuake);
    if (rt::set(quake)) return c.ret();
    MARK(c); const rt::Val queenQuake = bi::instance_exists(c, obj::oBigQuakeQueen);
    if (rt::set(queenQuake)) return c.ret();
    if (c[bv::os_type] != OS_ANDROID) {
        MARK(c); c[gv::vibL] = c.arg(0);
        MARK(c); c[gv::vibR] = c.arg(1);
        WITH(c, obj::oVibrate) {
            MARK(c); bi::instance_destroy(c);
        }
        MARK(c); c[iv::o] = bi::instance_create(c, 0, 0, obj::oVibrate);
        MARK(c); c.of(c[iv::o])[bv::alarm][0] = c.arg(2);
        return c.ret();
    }
    const rt::Val duration = c.arg(2);
    if (duration == 10) {
        MARK(c); bi::immersion_play_effect(c, 6);
    } else if (duration == 15) {
        MARK(c); bi::immersion_play_effect(c, 15);
    } else if (duration == 20) {
        MARK(c); bi::immersion_play_effect(c, 82);
    }
    return c.ret();
}

void qvl_Object_oVibrate_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oVibrate_Alarm_0"};
    MARK(c); c[gv::vibL] = 0;
    MARK(c); c[gv::vibR] = 0;
    MARK(c); bi::instance_destroy(c);
}
