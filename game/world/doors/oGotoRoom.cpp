// The room exits: a crossing records where the player will stand in the
// target room and where its sprite glides to, and starts the room change.
#include "world/doors/Doors.h"

namespace {

// Whether the player has crossed the exit: along the strip the exit covers,
// then a little past its line in the way it leads.
bool Crossed(rt::Ctx& c) {
    const rt::Val px = c.of(obj::oCharacter)[bv::x];
    const rt::Val py = c.of(obj::oCharacter)[bv::y];
    const rt::Val x = c[bv::x], y = c[bv::y], dir = c[bv::direction];
    const bool horizontal = dir == 0 || dir == 180;
    const bool vertical = dir == 90 || dir == 270;
    const bool alongside = (horizontal && py <= y + 8 && py > y - c[iv::height] - 8) ||
                           (vertical && px >= x && px < x + c[iv::height]);
    if (!alongside) return false;
    if (dir == 0) return x - 4 < px && px < x + 16;
    if (dir == 180) return x - 16 < px && px < x + 4;
    if (dir == 90) return y - 16 < py && py < y + 4;
    if (dir == 270) return y - 4 < py && py < y + 16;
    return false;
}

bool Unset(const rt::Val& v) { return v.kind() == VALUE_UNSET || v.undefined(); }

}  // namespace

void qvl_Object_oGotoRoom_Step_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oGotoRoom_Step_2"};
    if (!Crossed(c)) return;
    // Two placements set every parameter but the room: such an exit leads
    // nowhere, and says so once.
    if (Unset(c[iv::targetroom])) {
        if (!Unset(c[iv::missinglogged])) return;
        MARK(c); c[iv::missinglogged] = 1;
        MARK(c); bi::show_debug_message(c, "oGotoRoom: the exit has no targetroom");
        return;
    }
    MARK(c); c[gv::targetx] = c[iv::targetx];
    MARK(c); c[gv::targety] = c[iv::targety];
    MARK(c); c[gv::camstartx] = c[iv::camstartx];
    MARK(c); c[gv::camstarty] = c[iv::camstarty];
    MARK(c); c.of(obj::oCamera)[bv::x] = c[gv::camstartx];
    MARK(c); c.of(obj::oCamera)[bv::y] = c[gv::camstarty];
    const rt::Val dir = c[bv::direction];
    if (dir == 0 || dir == 180) {
        MARK(c); c[gv::offsety] = c.of(obj::oCharacter)[bv::y] - c[bv::y];
        MARK(c); c[gv::offsetx] = 0;
    }
    if (dir == 90 || dir == 270) {
        MARK(c); c[gv::offsetx] = c.of(obj::oCharacter)[bv::x] - c[bv::x];
        MARK(c); c[gv::offsety] = 0;
    }
    MARK(c); c[gv::transitiontype] = 1;
    MARK(c); c[gv::transitionx] = c[iv::offsetx] + c[gv::offsetx];
    MARK(c); c[gv::transitiony] = c[iv::offsety] + c[gv::offsety];
    WITH(c, obj::oCharacter) {
        MARK(c); c[bv::x] -= c[bv::view_xview][0];
        MARK(c); c[bv::y] -= c[bv::view_yview][0];
        MARK(c); c[bv::visible] = false;
    }
    MARK(c); c.of(obj::oControl)[iv::mod_previous_room] = c[bv::room];
    MARK(c); scr::room_change(c, c[iv::targetroom], 1);
    MARK(c); scr::Mute_Loops(c);
    MARK(c); scr::StopAmbLoops(c);
}
