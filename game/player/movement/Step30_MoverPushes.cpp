// Invisible movers throw the character, as a ball in the air, in a fixed
// direction at a fixed speed; the third suit is not moved by them.
#include <cmath>
#include <limits>

#include "player/movement/CharacterStep.h"

namespace {

// What a mover sets; NaN leaves that variable as it is.
struct Push {
    const rt::Asset* mover;
    double xVel, yVel, fixedx, fixedy;
    const rt::IVar* facing;
};

constexpr double KEEP = std::numeric_limits<double>::quiet_NaN();

const Push PUSHES[] = {
    {&obj::oMoverUp, KEEP, -5, KEEP, KEEP, nullptr},
    {&obj::oMoverDown, KEEP, 5, KEEP, KEEP, nullptr},
    {&obj::oMoverLeft, -5, KEEP, 20, KEEP, &iv::LEFT},
    {&obj::oMoverRight, 5, KEEP, 20, KEEP, &iv::RIGHT},
    {&obj::oMoverLeftUp, -5, -5, 20, 20, &iv::LEFT},
};

void SetUnlessKept(rt::Ctx& c, rt::IVar v, double value) {
    if (std::isnan(value)) return;
    MARK(c); c[v] = value;
}

// The segment two pixels above the origin, ten wide, meets the mover.
bool Touches(rt::Ctx& c, const rt::Asset& mover) {
    MARK(c); const rt::Val x1 = bi::round(c, c[bv::x] - 5);
    MARK(c); const rt::Val y1 = bi::round(c, c[bv::y] - 2);
    MARK(c); const rt::Val x2 = bi::round(c, c[bv::x] + 5);
    MARK(c); const rt::Val y2 = bi::round(c, c[bv::y] - 2);
    MARK(c); return bi::collision_line(c, x1, y1, x2, y2, mover, 0, 1) > 0;
}

}  // namespace

void CharacterStep_MoverPushes(rt::Ctx& c) {
    MARK(c); c[iv::cmmorph] = 0;
    if (!(c[gv::moverobj] >= 1) || !(c[gv::currentsuit] < 2)) return;
    for (const Push& push : PUSHES) {
        if (!Touches(c, *push.mover) || Character_Is(c, iv::CLIMBING)) continue;
        if (!Character_Is(c, iv::AIRBALL)) {
            MARK(c); c[iv::state] = c[iv::AIRBALL];
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canturn] = 1;
            MARK(c); c[iv::sball] = 0;
        }
        SetUnlessKept(c, iv::xVel, push.xVel);
        SetUnlessKept(c, iv::yVel, push.yVel);
        SetUnlessKept(c, iv::fixedx, push.fixedx);
        SetUnlessKept(c, iv::fixedy, push.fixedy);
        if (push.facing) {
            MARK(c); c[iv::facing] = c[*push.facing];
        }
        MARK(c); c[iv::cmmorph] = 1;
    }
}
