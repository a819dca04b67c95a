// The controller's fixed keys, outside the bindings: F9 steps the display
// filter, F12 saves a numbered screenshot, Alt+F4 ends the game, Alt+Enter
// switches between window and full screen under a black cover, and Escape
// pauses into the sub-screen.
#include <initializer_list>

#include "core/input/IsSet.h"

namespace {

constexpr double VK_F9 = 120;
constexpr double VK_ALT = 18;

bool AltHeld(rt::Ctx& c) {
    MARK(c); const rt::Val held = bi::keyboard_check(c, VK_ALT);
    return rt::set(held);
}

bool Exists(rt::Ctx& c, const rt::Val& name) {
    MARK(c); const rt::Val exists = bi::file_exists(c, name);
    return rt::set(exists);
}

// The padded names of numbers 100 to 999, 10 to 99 and 0 to 9.
bool Taken(rt::Ctx& c, const rt::Val& number) {
    MARK(c); const rt::Val digits = bi::string(c, number);
    for (const char* prefix : {"/snap/snap 0", "/snap/snap 00", "/snap/snap 000"}) {
        MARK(c); const rt::Val name = c[bv::working_directory] + prefix + digits + ".png";
        if (Exists(c, name)) return true;
    }
    return false;
}

// The padded search ends at 1000; from there the unpadded names are tried
// in turn, so no earlier screenshot is ever replaced.
bool TakenAbove999(rt::Ctx& c, const rt::Val& number) {
    MARK(c); const rt::Val digits = bi::string(c, number);
    MARK(c); const rt::Val name = rt::Val("snap/snap ") + digits + ".png";
    return Exists(c, name);
}

}  // namespace

void qvl_Object_oControl_Keyboard_120(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Keyboard_120"};
    MARK(c); const rt::Val pressed = bi::keyboard_check_pressed(c, VK_F9);
    if (rt::set(pressed) && !rt::set(c[iv::pressed_key])) {
        MARK(c); c[iv::pressed_key] = 1;
        MARK(c); c[iv::palette_number] += 1;
        MARK(c); scr::scr_shader_control(c);
    }
    if (!rt::set(pressed) && IsSet(c[iv::pressed_key])) {
        MARK(c); c[iv::pressed_key] = 0;
    }
}

void qvl_Object_oControl_KeyPress_123(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_KeyPress_123"};
    MARK(c); const rt::Val folder = bi::directory_exists(c, "snap");
    if (!rt::set(folder)) {
        MARK(c); bi::directory_create(c, c[bv::working_directory] + "snap");
    }
    MARK(c); c[iv::i] = -1;
    do {
        MARK(c); c[iv::i] += 1;
    } while (Taken(c, c[iv::i]));
    while (c[iv::i] >= 1000 && TakenAbove999(c, c[iv::i])) {
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); const rt::Val digits = bi::string(c, c[iv::i]);
    MARK(c); c[iv::sname] = rt::Val("snap/snap ") + digits;
    if (c[iv::i] < 1000) {
        MARK(c); c[iv::sname] = rt::Val("snap/snap 0") + digits;
    }
    if (c[iv::i] < 100) {
        MARK(c); c[iv::sname] = rt::Val("snap/snap 00") + digits;
    }
    if (c[iv::i] < 10) {
        MARK(c); c[iv::sname] = rt::Val("snap/snap 000") + digits;
    }
    MARK(c); bi::screen_save(c, c[iv::sname] + ".png");
}

void qvl_Object_oControl_KeyPress_115(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_KeyPress_115"};
    if (AltHeld(c)) {
        MARK(c); bi::game_end(c);
    }
}

void qvl_Object_oControl_KeyPress_13(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_KeyPress_13"};
    if (AltHeld(c)) {
        MARK(c); c[bv::alarm][4] = 1;
        MARK(c); c[iv::black] = 5;
    }
}

void qvl_Object_oControl_KeyPress_27(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_KeyPress_27"};
    if (!(c[gv::ingame] == 1 && c[gv::enablecontrol] == 1 && c[bv::room] != 17)) return;
    MARK(c); bi::event_user(c, 3);
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::targetx] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[gv::targety] = c.of(obj::oCharacter)[bv::y];
    MARK(c); c[gv::offsetx] = 0;
    MARK(c); c[gv::offsety] = 0;
    MARK(c); c[gv::camstartx] = c.of(obj::oCamera)[bv::x];
    MARK(c); c[gv::camstarty] = c.of(obj::oCamera)[bv::y];
    WITH(c, obj::oCamera) {
        MARK(c); c[iv::targetx] = c[bv::x];
        MARK(c); c[iv::targety] = c[bv::y];
    }
    MARK(c); c[bv::room_persistent] = 1;
    MARK(c); c.of(obj::oCharacter)[bv::persistent] = 0;
    MARK(c); c.of(obj::oCamera)[bv::persistent] = 0;
    MARK(c); const rt::Val notice = bi::instance_exists(c, obj::oNotification);
    if (rt::set(notice)) {
        MARK(c); c.of(obj::oNotification)[bv::persistent] = 0;
    }
    MARK(c); c[gv::currentroom] = c[bv::room];
    MARK(c); c[gv::transitiontype] = 2;
    MARK(c); c[gv::ssmode] = 3;
    MARK(c); bi::room_goto(c, rm::rm_subscreen);
    MARK(c); scr::Mute_Loops(c);
}
