// The controller composes every frame: the fade-in from black after a room
// change, the room image put on the screen scaled and centred through the
// optional display filter, the HUD layer over it at the same scale, and the
// black cover of a window switch. Its alarms end the start-up, pace the
// low-energy flashes and carry out the window switch.
#include "core/input/IsSet.h"

namespace {

constexpr double OS_ANDROID = 4;
constexpr double C_BLACK = 0;
constexpr double C_WHITE = 16777215;
constexpr double BM_NORMAL = 0;
constexpr double BM_ADD = 1;
constexpr double FA_LEFT = 0;


// After a door the player shows through the black, lit additively.
void DrawPlayerThroughFade(rt::Ctx& c) {
    MARK(c); bi::draw_set_blend_mode(c, BM_ADD);
    WITH(c, obj::oCharacter) {
        MARK(c); const rt::Val alpha = 1 - c.of(obj::oControl)[iv::fadedone];
        MARK(c); scr::draw_character(c, c[bv::sprite_index], c[bv::x], c[bv::y], c[iv::aspr1], c[iv::asprx],
                                     c[iv::aspry], c[iv::aspr2], c[iv::aspr2x], c[iv::aspr2y], c[iv::aspr2a],
                                     c[iv::mirror], c[bv::image_blend], alpha, c[iv::armmsl], c[bv::image_index]);
        break;
    }
    MARK(c); bi::draw_set_blend_mode(c, BM_NORMAL);
}

}  // namespace

void qvl_Object_oControl_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Draw_0"};
    if (c[iv::fadedone] < 1 && c[bv::room] != 0 && c[gv::transitiontype] < 2) {
        MARK(c); bi::draw_set_alpha(c, 1 - c[iv::fadedone]);
        MARK(c); bi::draw_set_colour(c, C_BLACK);
        MARK(c); bi::draw_rectangle(c, 0, 0, c[bv::room_width], c[bv::room_height], 0);
        MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
        if (rt::set(player) && c[gv::transitiontype] == 1 && c.of(obj::oCharacter)[iv::juststarted] == 0) {
            DrawPlayerThroughFade(c);
        }
        MARK(c); c[iv::fadedone] += 0.1;
    }
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuTiny]);
    MARK(c); bi::draw_set_colour(c, C_WHITE);
    MARK(c); bi::draw_set_halign(c, FA_LEFT);
}

void qvl_Object_oControl_Draw_77(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Draw_77"};
    MARK(c); bi::application_surface_draw_enable(c, 0);
    MARK(c); bi::draw_clear(c, C_BLACK);
    if (IsSet(c[iv::shader_on]) && IsSet(c[gv::shaders_compiled])) {
        MARK(c); scr::set_8bit_shader(c);
    }
    MARK(c); const rt::Val surface = bi::surface_exists(c, c[bv::application_surface]);
    if (rt::set(surface)) {
        MARK(c); scr::draw_game_surface(c, c[iv::displayx], c[iv::displayy], c[iv::display_scale]);
    }
    MARK(c); bi::shader_reset(c);
}

void qvl_Object_oControl_Draw_64(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Draw_64"};
    MARK(c); const rt::Val hud = bi::surface_exists(c, c[iv::gui_surface]);
    if (rt::set(c[gv::ingame]) && rt::set(hud) && IsSet(c[gv::ingame]) && IsSet(c[iv::displaygui]) &&
        c[bv::room] != 17) {
        MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
        if (rt::set(player)) {
            MARK(c); const rt::Val position = bi::application_get_position(c);
            MARK(c); const rt::Val left = bi::array_get(c, position, 0);
            MARK(c); const rt::Val top = bi::array_get(c, position, 1);
            MARK(c); bi::draw_surface_ext(c, c[iv::gui_surface], c[iv::displayx] - left, c[iv::displayy] - top,
                                          c[iv::display_scale],
                                          c[iv::display_scale], 0, -1, 1);
        }
    }
    if (c[iv::black] > 0) {
        MARK(c); bi::draw_set_alpha(c, 1);
        MARK(c); bi::draw_set_colour(c, C_BLACK);
        MARK(c); const rt::Val width = bi::display_get_width(c);
        MARK(c); const rt::Val height = bi::display_get_height(c);
        MARK(c); bi::draw_rectangle(c, 0, 0, width, height, 0);
    }
}

void qvl_Object_oControl_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Alarm_0"};
    MARK(c); const rt::Val joystick = bi::joystick_exists(c, c[gv::opjoyid]);
    if (rt::set(joystick)) {
        MARK(c); c[gv::joydetected] = 1;
    } else {
        MARK(c); c[gv::joydetected] = 0;
    }
    MARK(c); c[iv::init] = 0;
    if (c[bv::os_type] == OS_ANDROID) {
        MARK(c); bi::instance_create(c, 0, 0, obj::oTouchControls);
    }
    MARK(c); scr::room_change(c, rm::rm_controller, 0);
}

void qvl_Object_oControl_Alarm_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Alarm_2"};
    if (!rt::set(c[gv::ingame])) {
        MARK(c); c[bv::alarm][2] = 30;
        return;
    }
    const struct {
        double flash;
        double next;
    } levels[] = {{-1, 10}, {10, 90}, {12, 60}, {15, 30}};
    for (int level = 0; level < 4; ++level) {
        if (!(c[iv::hpalarm] == level)) continue;
        if (level > 0) {
            MARK(c); c[iv::hudflash] = levels[level].flash;
        }
        MARK(c); c[bv::alarm][2] = levels[level].next;
    }
}

void qvl_Object_oControl_Alarm_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Alarm_4"};
    if (rt::set(c[gv::opfullscreen])) {
        MARK(c); c[gv::opfullscreen] = 0;
    } else {
        MARK(c); c[gv::opfullscreen] = 1;
    }
    MARK(c); scr::set_fullscreen(c, c[gv::opfullscreen]);
}
