// The release shot of a held charge, and the forward nudge that makes shots
// and missiles start ahead of the arm cannon.
#include "player/weapons/fire/Fire.h"

// The two poses never hold at once, so at most one shot leaves; the 16
// steps stand only when the aim names no direction, since a shot sets its
// own cooldown.
DynValue* qvl_Script_charge_beam_fire(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_charge_beam_fire", result, argc, args};
    if (!(c[iv::nofire] == 0 && c[iv::turning] == 0 && c[iv::morphing] == 0 && c[iv::unmorphing] == 0 &&
          c[iv::walljumping] == 0))
        return c.ret();
    if (Fire_UprightPose(c)) {
        MARK(c); c[iv::nofire] = 16;
        Fire_Aimed(c, scr::shoot_beam);
    }
    if (Fire_GripPose(c)) {
        MARK(c); c[iv::nofire] = 16;
        Fire_Aimed(c, scr::shoot_beam);
    }
    return c.ret();
}

// Diagonals move half the distance on each axis, rounded halves to even, not
// the distance over the root of two.
DynValue* qvl_Script_beam_offset(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_beam_offset", result, argc, args};
    const rt::Val d = c.arg(0);
    const rt::Val dir = c.arg(1);
    MARK(c); const rt::Val h = bi::round(c, d / 2);
    if (dir == 0) {
        MARK(c); c[bv::x] += d;
    }
    if (dir == 180) {
        MARK(c); c[bv::x] -= d;
    }
    if (dir == 90) {
        MARK(c); c[bv::y] -= d;
    }
    if (dir == 270) {
        MARK(c); c[bv::y] += d;
    }
    if (dir == 45) {
        MARK(c); c[bv::x] += h;
        MARK(c); c[bv::y] -= h;
    }
    if (dir == 135) {
        MARK(c); c[bv::x] -= h;
        MARK(c); c[bv::y] -= h;
    }
    if (dir == 225) {
        MARK(c); c[bv::x] -= h;
        MARK(c); c[bv::y] += h;
    }
    if (dir == 315) {
        MARK(c); c[bv::x] += h;
        MARK(c); c[bv::y] += h;
    }
    return c.ret();
}
