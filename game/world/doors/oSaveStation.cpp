// Save stations: the station opens while the player stands on it and hands
// a player standing still on its centre over to the player's save state,
// recording where a loaded game restarts. One station saves once a visit.
#include "world/doors/Doors.h"

namespace {

bool Insane(rt::Ctx& c) { return c.of(obj::oControl)[iv::mod_insanitymode] == 1; }

}  // namespace

void qvl_Object_oSaveStation_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveStation_Create_0"};
    MARK(c); c[iv::saveenabled] = 1;
    MARK(c); c[bv::image_speed] = 0;
    if (Insane(c)) {
        MARK(c); c[bv::sprite_index] = spr::sSaveBroken;
    }
}

void qvl_Object_oSaveStation2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveStation2_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[bv::sprite_index] = spr::sSaveStation2;
    if (Insane(c)) {
        MARK(c); c[bv::sprite_index] = spr::sSaveStation2Broken;
    }
}

void qvl_Object_oSaveStation_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveStation_Step_0"};
    const rt::Val x = c[bv::x], y = c[bv::y];
    MARK(c); c[iv::enabled] = doors::PlayerOn(c, x, x + 32, y - 2);
    MARK(c); c[iv::cansave] = doors::PlayerOn(c, x + 8, x + 24, y - 2);
    if (c[iv::enabled] == 1 && c[bv::image_index] < doors::LastFrame(c)) {
        MARK(c); c[bv::image_index] += 1;
    }
    if (c[iv::enabled] == 0 && c[bv::image_index] > 0.2) {
        MARK(c); c[bv::image_index] -= 0.2;
    }
    const rt::Val playerState = c.of(obj::oCharacter)[iv::state];
    if (c[iv::saveenabled] == 1 && c[iv::cansave] == 1 && (playerState == 10 || playerState == 12) &&
        (c.of(obj::oCharacter)[iv::statetime] >= 10 || doors::Held(c.of(obj::oControl)[iv::kUp]))) {
        if (Insane(c)) return;
        MARK(c); c[gv::savexpos] = c[bv::x] + 16;
        MARK(c); c[iv::saveenabled] = 0;
        WITH(c, obj::oCharacter) {
            MARK(c); c[iv::state] = c[iv::SAVING];
            MARK(c); c[iv::savechoice] = 0;
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canrun] = 0;
            doors::FaceFront(c);
        }
        MARK(c); c[gv::start_room] = c[bv::room];
        MARK(c); c[gv::save_x] = c[bv::x] + 16;
        MARK(c); c[gv::save_y] = c[bv::y];
    }
    if (c.of(obj::oCharacter)[iv::state] == 33) {
        MARK(c); c[iv::saveenabled] = 0;
    }
}

// A player standing on the station as the room starts (a game loaded there)
// finds it open.
void qvl_Object_oSaveStation_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSaveStation_Other_4"};
    if (doors::PlayerOn(c, c[bv::x], c[bv::x] + 32, c[bv::y] - 2) != 1) return;
    MARK(c); c[bv::image_index] = doors::LastFrame(c);
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 3);
    }
}
