// The death room: the last frame fades behind two trembling red copies, the
// player's sprite glides to the middle, the death animation plays while the
// screen turns white, and the game-over room follows.
#include "world/doors/Doors.h"

namespace {

void DeathAnimation(rt::Ctx& c) {
    if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sPlayerDeath_quorel;
    } else {
        MARK(c); c[bv::sprite_index] = spr::sPlayerDeath;
    }
}

}  // namespace

void qvl_Object_oDeathSequence_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDeathSequence_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
    MARK(c); c[iv::fade] = 0;
    MARK(c); c[iv::moveplayer] = 0;
    MARK(c); c[iv::facing] = 1;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::whitefade] = 0;
    if (c.of(obj::oControl)[iv::mod_quorel] == 1) {
        MARK(c); c[bv::sprite_index] = spr::sPlayerDeath_quorel;
    }
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (rt::set(player)) {
        const rt::Val mirror = c.of(obj::oCharacter)[iv::mirror];
        if (mirror == 1) {
            MARK(c); c[bv::sprite_index] = spr::sDeathR;
        }
        if (mirror == -1) {
            MARK(c); c[bv::sprite_index] = spr::sDeathL;
        }
        MARK(c); c[bv::x] = c.of(obj::oCharacter)[bv::x] - c[bv::view_xview][0];
        MARK(c); c[bv::y] = c.of(obj::oCharacter)[bv::y] - c[bv::view_yview][0];
        MARK(c); c[iv::facing] = mirror;
    }
    MARK(c); scr::remove_persistent_objects(c);
}

void qvl_Object_oDeathSequence_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDeathSequence_Step_0"};
    if (c[iv::fade] < 1) {
        MARK(c); c[iv::fade] += 0.05;
    } else if (c[iv::moveplayer] < 30) {
        MARK(c); c[bv::x] -= (c[bv::x] - 160) / 10;
        MARK(c); c[bv::y] -= (c[bv::y] - 128) / 10;
        MARK(c); c[iv::moveplayer] += 1;
    } else if (c[iv::state] == 0) {
        MARK(c); c[iv::state] = 1;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0;
        DeathAnimation(c);
        WITH(c, obj::oControl) {
            MARK(c); bi::event_user(c, 4);
        }
    }
    if (c[iv::state] == 1) {
        if (c[bv::image_index] < 12) {
            MARK(c); c[bv::image_index] += 0.3;
        } else {
            MARK(c); c[iv::state] = 2;
            MARK(c); c[bv::alarm][0] = 120;
        }
    }
    if (c[iv::state] > 0 && c[iv::whitefade] < 1) {
        MARK(c); c[iv::whitefade] += 0.007;
    }
}

void qvl_Object_oDeathSequence_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDeathSequence_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oDeathSequence_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDeathSequence_Other_10"};
    MARK(c); scr::room_change(c, rm::gameoverroom, 0);
}

void qvl_Object_oDeathSequence_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDeathSequence_Draw_0"};
    const rt::Val surface = c.of(obj::oControl)[iv::screen_surface];
    MARK(c); const rt::Val exists = bi::surface_exists(c, surface);
    if (rt::set(exists)) {
        const rt::Val shown = 1 - c[iv::fade];
        MARK(c); bi::draw_surface_ext(c, surface, 0, 0, 1, 1, 0, doors::WHITE, shown);
        for (int copy = 0; copy < 2; ++copy) {
            MARK(c); const rt::Val dx = bi::random(c, 2);
            MARK(c); const rt::Val dy = bi::random(c, 2);
            MARK(c); bi::draw_surface_ext(c, surface, dx - 1, dy - 1, 1, 1, 0, 255, shown * 0.5);
        }
    }
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y], c[iv::facing], 1, 0,
                                 doors::WHITE, 1);
    MARK(c); bi::draw_set_alpha(c, c[iv::whitefade]);
    MARK(c); bi::draw_set_colour(c, doors::WHITE);
    MARK(c); bi::draw_rectangle(c, 0, 0, 330, 260, false);
    MARK(c); bi::draw_set_alpha(c, 1);
}
