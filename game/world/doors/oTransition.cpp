// The transition room's one object: the captured frame of the room left
// fades to black, the player sprite glides to where the player will stand,
// and the target room follows.
#include "world/doors/Doors.h"

void qvl_Object_oTransition_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTransition_Create_0"};
    MARK(c); c[iv::fade] = 0;
    MARK(c); c[iv::moveplayer] = 0;
    if (c[gv::transitiontype] > 1) {
        MARK(c); bi::event_user(c, 0);
    }
    WITH(c, obj::oCharacter) {
        MARK(c); c[bv::visible] = true;
    }
    if (c.of(obj::oControl)[iv::mod_previous_room] == rt::Val(rm::rm_a0h35)) {
        MARK(c); c[gv::waterlevel] = 0;
    }
}

void qvl_Object_oTransition_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTransition_Step_0"};
    if (c[gv::transitiontype] == 0) {
        if (c[iv::fade] < 1) {
            MARK(c); c[iv::fade] += 0.1;
        } else {
            MARK(c); bi::event_user(c, 0);
        }
    }
    if (c[gv::transitiontype] == 1) {
        if (c[iv::fade] < 1) {
            MARK(c); c[iv::fade] += 0.1;
        } else if (c[iv::moveplayer] < 30) {
            WITH(c, obj::oCharacter) {
                MARK(c); c[bv::x] -= (c[bv::x] - c[gv::transitionx]) / 10;
                MARK(c); c[bv::y] -= (c[bv::y] - c[gv::transitiony]) / 10;
            }
            MARK(c); c[iv::moveplayer] += 1;
        } else {
            MARK(c); bi::event_user(c, 0);
        }
    }
}

void qvl_Object_oTransition_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTransition_Other_10"};
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (rt::set(player)) {
        MARK(c); c.of(obj::oCharacter)[bv::x] = -100;
        MARK(c); c.of(obj::oCharacter)[bv::y] = -100;
    }
    MARK(c); bi::room_goto(c, c[gv::targetroom]);
}

void qvl_Object_oTransition_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oTransition_Draw_0"};
    if (!(c[gv::transitiontype] == 0 || c[gv::transitiontype] == 1)) return;
    const rt::Val surface = c.of(obj::oControl)[iv::screen_surface];
    MARK(c); const rt::Val exists = bi::surface_exists(c, surface);
    if (rt::set(exists)) {
        MARK(c); bi::draw_surface_ext(c, surface, 0, 0, 1, 1, 0, doors::WHITE, 1 - c[iv::fade]);
    }
}
