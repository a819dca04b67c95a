// The controller's per-step upkeep: the pad choice on Android, the input
// poll and control flags, the exit and start controls, the HUD timers, the
// low-energy level, the view size, the display scale and offset, the HUD
// layer, and the in-game timer.
#include "core/input/IsSet.h"

namespace {

constexpr double OS_ANDROID = 4;
constexpr double VK_ALT = 18;


// The lowest threshold under which the energy lies sets the level.
void LowEnergyLevel(rt::Ctx& c) {
    MARK(c); c[iv::hpalarm] = 0;
    const rt::Val maximum = c[gv::maxhealth];
    const rt::Val energy = c[gv::playerhealth];
    double limits[3] = {-1, 30, 10};
    if (maximum >= 500) {
        limits[0] = 100;
        limits[1] = 50;
        limits[2] = 25;
    } else if (maximum >= 100) {
        limits[0] = 50;
    }
    for (int level = 0; level < 3; ++level) {
        if (energy < limits[level]) {
            MARK(c); c[iv::hpalarm] = level + 1;
        }
    }
}

void HudTimers(rt::Ctx& c) {
    if (c[iv::malpha] > -1) {
        MARK(c); c[iv::malpha] -= 0.02;
    }
    if (c[iv::malpha] <= 0) {
        MARK(c); c[iv::malpha] = 1;
    }
    MARK(c); c[iv::markfr] += 0.25;
    if (c[iv::markfr] > 4) {
        MARK(c); c[iv::markfr] = 0;
    }
    MARK(c); c[gv::roomtime] += 1;
    LowEnergyLevel(c);
    if (c[iv::hudflash] > 0) {
        MARK(c); c[iv::hudflash] -= 1;
        if (c[iv::hudflashfx] > 0) {
            MARK(c); c[iv::hudflashfx] -= 1;
        } else {
            MARK(c); c[iv::hudflashfx] = 4;
        }
    }
}

// The scale that fits the 320 x 240 image to the shorter side of an area,
// and the offset that centres it there.
void FitDisplay(rt::Ctx& c, const rt::Val& width, const rt::Val& height) {
    if (height < width) {
        MARK(c); c[iv::display_scale] = height / 240;
    } else {
        MARK(c); c[iv::display_scale] = width / 320;
    }
}

void Centre(rt::Ctx& c, const rt::Val& width, const rt::Val& height) {
    MARK(c); c[iv::displayx] = width / 2 - 320 * c[iv::display_scale] / 2;
    MARK(c); c[iv::displayy] = height / 2 - 240 * c[iv::display_scale] / 2;
}

void DisplayScale(rt::Ctx& c) {
    MARK(c); const rt::Val fullscreen = bi::window_get_fullscreen(c);
    if (rt::set(fullscreen)) {
        MARK(c); const rt::Val width = bi::display_get_width(c);
        MARK(c); const rt::Val height = bi::display_get_height(c);
        if (c[gv::opscale] == 0) {
            FitDisplay(c, width, height);
        } else {
            MARK(c); c[iv::display_scale] = c[gv::opscale];
        }
        Centre(c, width, height);
        return;
    }
    MARK(c); const rt::Val width = bi::window_get_width(c);
    MARK(c); const rt::Val height = bi::window_get_height(c);
    FitDisplay(c, width, height);
    Centre(c, width, height);
}

void HudLayer(rt::Ctx& c) {
    MARK(c); rt::Val exists = bi::surface_exists(c, c[iv::gui_surface]);
    if (!rt::set(exists)) {
        MARK(c); c[iv::gui_surface] = bi::surface_create(c, 320, 240);
    }
    MARK(c); exists = bi::surface_exists(c, c[iv::gui_surface]);
    if (!rt::set(exists)) return;
    MARK(c); bi::surface_set_target(c, c[iv::gui_surface]);
    MARK(c); bi::draw_clear_alpha(c, 0, 0);
    if (IsSet(c[gv::ingame]) && IsSet(c[iv::displaygui])) {
        MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
        if (rt::set(player)) {
            MARK(c); scr::draw_gui(c);
        }
    }
    MARK(c); bi::surface_reset_target(c);
}

// Scans every connected pad for a held button or a moved axis; the last
// device found wins.
void ChoosePad(rt::Ctx& c) {
    MARK(c); const rt::Val devices = bi::gamepad_get_device_count(c);
    for (rt::Val i = 0; i < devices; i += 1) {
        MARK(c); const rt::Val connected = bi::gamepad_is_connected(c, i);
        if (!rt::set(connected)) continue;
        MARK(c); const rt::Val buttons = bi::gamepad_button_count(c, i);
        for (rt::Val b = 0; b < buttons; b += 1) {
            MARK(c); const rt::Val held = bi::gamepad_button_check(c, i, b);
            if (rt::set(held)) {
                MARK(c); c[gv::opjoyid] = i;
                MARK(c); c[gv::joydetected] = 1;
            }
        }
        MARK(c); const rt::Val axes = bi::gamepad_axis_count(c, i);
        for (rt::Val a = 0; a < axes; a += 1) {
            MARK(c); const rt::Val value = bi::gamepad_axis_value(c, i, a);
            if (value != 0) {
                MARK(c); c[gv::opjoyid] = i;
                MARK(c); c[gv::joydetected] = 1;
            }
        }
    }
}

}  // namespace

void qvl_Object_oControl_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Step_1"};
    if (rt::set(c[iv::init])) return;
    if (c[bv::os_type] == OS_ANDROID && c[gv::joydetected] == 0) ChoosePad(c);
}

void qvl_Object_oControl_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Step_0"};
    const rt::Val here = c[bv::room];
    if (c[iv::fadedone] >= 1 && here != 17 && here != 16 && here != 10 && here != 18) {
        MARK(c); c[gv::transitiontype] = 0;
        MARK(c); bi::event_user(c, 4);
    }
    if (!rt::set(c[iv::init])) {
        if (c[bv::os_type] == OS_ANDROID) {
            MARK(c); scr::touch_keys(c);
        } else {
            MARK(c); scr::check_keys(c);
        }
        if (c[bv::room] != 17) {
            MARK(c); scr::global_control(c);
        }
        if (IsSet(c[iv::kExit]) && IsSet(c[gv::opexitkeyenable])) {
            MARK(c); bi::game_end(c);
        }
        if (IsSet(c[iv::kStart]) && c[iv::kStartPushedSteps] == 0) {
            MARK(c); bi::event_user(c, 0);
        }
    }
    if (c[gv::ingame] == 1) HudTimers(c);
    MARK(c); c[bv::view_wport][0] = 320;
    MARK(c); c[bv::view_wview][0] = 320;
    MARK(c); c[bv::view_hport][0] = 240;
    MARK(c); c[bv::view_hview][0] = 240;
    DisplayScale(c);
    HudLayer(c);
    if (c[iv::debug] > 0) {
        MARK(c); c[gv::playerhealth] = c[gv::maxhealth];
        MARK(c); c[gv::missiles] = 99;
        MARK(c); c[gv::smissiles] = 99;
        MARK(c); c[gv::pbombs] = 99;
    }
    if (c[iv::black] > 0) {
        MARK(c); c[iv::black] -= 1;
    }
    MARK(c); const rt::Val paused = bi::os_is_paused(c);
    if (rt::set(paused)) {
        MARK(c); bi::keyboard_clear(c, VK_ALT);
    }
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (rt::set(player) && IsSet(c[iv::mod_IGT])) {
        MARK(c); const rt::Val timer = bi::instance_exists(c, obj::oIGT);
        if (!rt::set(timer)) {
            MARK(c); bi::instance_create(c, 0, 0, obj::oIGT);
        }
    }
}
