// Moving solids and the player: every moving solid moves by its velocity,
// in one jump when it is far from the player and pixel by pixel when near,
// carrying, pushing, lifting or stopping at the player; falling blocks drop
// under the player's gravity; the ladder's grace timer runs.
#include <cmath>
#include <initializer_list>

#include "player/look/Look.h"

namespace {

// viscidTop is set by the solids that carry a rider; on the others it was
// never written and reads as 0, without an error report.
bool Viscid(rt::Ctx& c) {
    const rt::Val v = c[iv::viscidTop];
    return v.kind() != VALUE_UNSET && !v.undefined() && Look_Set(v);
}

// The whole pixels of one axis in this step: 1 on every p-th step of the
// solid's counter for a fraction f (p = round(1 / f)), plus the whole part.
void WholePixels(rt::Ctx& c, rt::IVar velocity, rt::IVar fraction, rt::IVar whole) {
    if (c[fraction] != 0) {
        MARK(c); const rt::Val p = bi::round(c, 1 / c[fraction]);
        if (p != 0) {
            MARK(c); c[whole] = rt::Val(std::fmod(c[iv::time].get().real(), p.real())) == 0 ? 1 : 0;
        }
    }
    MARK(c); const rt::Val speed = bi::abs(c, c[velocity]);
    MARK(c); c[whole] += bi::floor(c, speed);
    if (c[velocity] < 0) {
        MARK(c); c[whole] = -c[whole].get();
    }
    MARK(c); c[whole] = bi::round(c, c[whole]);
}

// A wall test of the player, made by the player: 1 when blocked.
bool PlayerBlocked(rt::Ctx& c, const rt::Script& test) {
    bool blocked = false;
    WITH(c, obj::oCharacter) {
        MARK(c); blocked = rt::set(test(c, 1));
    }
    return blocked;
}

// The player's `collision` from a wall test; true when it blocks.
bool PushBlocked(rt::Ctx& c, const rt::Script& test) {
    bool blocked = false;
    WITH(c, obj::oCharacter) {
        MARK(c); c[iv::collision] = test(c, 1);
        blocked = rt::set(c[iv::collision]);
    }
    return blocked;
}

void MovePlayer(rt::Ctx& c, const rt::BVar& axis, double by) {
    MARK(c); c.of(obj::oCharacter)[axis] += by;
}

// One direction of a near solid's sideways move, pixel by pixel: a rider is
// carried (unless a wall holds it, then the solid slides on under it), a
// player at the leading side is pushed until a wall stops both.
void Sideways(rt::Ctx& c, double dir, const rt::Script& wall, const rt::Script& side) {
    while (dir > 0 ? c[bv::x] < c[iv::mstXPrev] + c[iv::xVelInteger] : c[bv::x] > c[iv::mstXPrev] + c[iv::xVelInteger]) {
        bool carried = false;
        if (Viscid(c)) {
            MARK(c); const bool riding = rt::set(scr::isCollisionCharacterTop(c, 1));
            const rt::Val ok = c.of(obj::oCharacter)[iv::viscidMovementOk];
            carried = riding && (ok == 1 || ok == 2);
        }
        if (carried) {
            if (!PlayerBlocked(c, wall)) {
                MovePlayer(c, bv::x, dir);
                MARK(c); c.of(obj::oCharacter)[iv::viscidMovementOk] = 2;
            }
        } else {
            MARK(c); const bool touching = rt::set(side(c, 1));
            if (touching) {
                if (PushBlocked(c, wall)) break;
                MovePlayer(c, bv::x, dir);
            }
        }
        MARK(c); c[bv::x] += dir;
    }
}

void Down(rt::Ctx& c) {
    while (c[bv::y] < c[iv::mstYPrev] + c[iv::yVelInteger]) {
        bool riding = false;
        if (Viscid(c)) {
            MARK(c); riding = rt::set(scr::isCollisionCharacterTop(c, 2));
        }
        if (riding) {
            // The solid stands 5 pixels lower while the rider's floor test runs.
            MARK(c); c[bv::y] += 5;
            if (!PlayerBlocked(c, scr::isCollisionBottom)) MovePlayer(c, bv::y, 1);
            MARK(c); c[bv::y] -= 5;
        } else {
            MARK(c); const bool under = rt::set(scr::isCollisionCharacterBottom(c, 1));
            if (under) {
                if (PushBlocked(c, scr::isCollisionBottom)) break;
                MovePlayer(c, bv::y, 1);
            }
        }
        MARK(c); c[bv::y] += 1;
    }
}

void Up(rt::Ctx& c) {
    while (c[bv::y] > c[iv::mstYPrev] + c[iv::yVelInteger]) {
        MARK(c); const bool riding = rt::set(scr::isCollisionCharacterTop(c, 1));
        if (riding) {
            if (PushBlocked(c, scr::isCollisionTop)) break;
            MovePlayer(c, bv::y, -1);
        }
        MARK(c); const bool under = rt::set(scr::isCollisionCharacterBottom(c, 1));
        if (under && c.of(obj::oCharacter)[iv::jumpTime] < c.of(obj::oCharacter)[iv::jumpTimeTotal]) {
            MARK(c); c.of(obj::oCharacter)[iv::yVel] = -2;
            MARK(c); c.of(obj::oCharacter)[iv::jumpTime] = c.of(obj::oCharacter)[iv::jumpTimeTotal];
        }
        MARK(c); c[bv::y] -= 1;
    }
}

void MoveSolid(rt::Ctx& c) {
    MARK(c); c[iv::xVel] += c[iv::xAcc];
    MARK(c); c[iv::yVel] += c[iv::yAcc];
    for (const rt::IVar v : {iv::xVel, iv::yVel, iv::xAcc, iv::yAcc}) {
        MARK(c); const bool small = rt::set(scr::approximatelyZero(c, c[v]));
        if (small) {
            MARK(c); c[v] = 0;
        }
    }
    MARK(c); c[iv::mstXPrev] = c[bv::x];
    MARK(c); c[iv::mstYPrev] = c[bv::y];
    MARK(c); c[iv::time] += 1;
    if (c[iv::time] > 100000000) {
        MARK(c); c[iv::time] = 0;
    }
    MARK(c); const rt::Val xSpeed = bi::abs(c, c[iv::xVel]);
    MARK(c); c[iv::xVelFrac] = bi::frac(c, xSpeed);
    MARK(c); const rt::Val ySpeed = bi::abs(c, c[iv::yVel]);
    MARK(c); c[iv::yVelFrac] = bi::frac(c, ySpeed);
    MARK(c); c[iv::xVelInteger] = 0;
    MARK(c); c[iv::yVelInteger] = 0;
    WholePixels(c, iv::xVel, iv::xVelFrac, iv::xVelInteger);
    WholePixels(c, iv::yVel, iv::yVelFrac, iv::yVelInteger);
    WITH(c, obj::oCharacter) {
        MARK(c); scr::calculateCollisionBounds(c);
    }
    // The solid's box grown by this step's move and by 2 pixels.
    MARK(c); const rt::Val dx = bi::abs(c, c[iv::xVelInteger]);
    MARK(c); const rt::Val dy = bi::abs(c, c[iv::yVelInteger]);
    const rt::Val left = c[bv::x] - dx - c[bv::sprite_xoffset] - 2;
    const rt::Val top = c[bv::y] - dy - c[bv::sprite_yoffset] - 2;
    const rt::Val right = c[bv::x] + c[bv::sprite_width] + dx - c[bv::sprite_xoffset] + 2;
    const rt::Val bottom = c[bv::y] + c[bv::sprite_height] + dy - c[bv::sprite_yoffset] + 2;
    const rt::Target player = c.of(obj::oCharacter);
    MARK(c); const bool near = rt::set(scr::isCollisionRectangle(c, left, top, right, bottom, player[iv::lb],
                                                                 player[iv::tb], player[iv::rb], player[iv::bb]));
    if (!near) {
        MARK(c); c[bv::x] += c[iv::xVelInteger];
        MARK(c); c[bv::y] += c[iv::yVelInteger];
        return;
    }
    if (c[iv::xVelInteger] > 0) Sideways(c, 1, scr::isCollisionRight, scr::isCollisionCharacterRight);
    if (c[iv::xVelInteger] < 0) Sideways(c, -1, scr::isCollisionLeft, scr::isCollisionCharacterLeft);
    if (c[iv::yVelInteger] > 0) Down(c);
    if (c[iv::yVelInteger] < 0) Up(c);
    if (c.of(obj::oCharacter)[iv::viscidMovementOk] == 2) {
        MARK(c); c.of(obj::oCharacter)[iv::viscidMovementOk] = 0;
    }
}

// A falling block drops whole pixels until it has fallen its speed, and
// stops on a solid or on the player.
void FallBlock(rt::Ctx& c) {
    MARK(c); c[iv::yMPrev] = c[bv::y];
    MARK(c); c[iv::yVel] += c.of(rt::OTHER)[iv::grav];
    while (c[bv::y] < c[iv::yMPrev] + c[iv::yVel]) {
        MARK(c); bool landed = rt::set(bi::place_meeting(c, c[bv::x], c[bv::y] + 1, obj::oSolid));
        if (!landed) {
            MARK(c); landed = rt::set(scr::isCollisionCharacterBottom(c, 1));
        }
        if (landed) {
            MARK(c); c[iv::yVel] = 0;
            break;
        }
        MARK(c); c[bv::y] += 1;
    }
}

}  // namespace

DynValue* qvl_Script_chStepMovingCheck(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_chStepMovingCheck", result, argc, args};
    MARK(c); c[iv::viscidMovementOk] = 1;
    WITH(c, obj::oMovingSolid) {
        MoveSolid(c);
    }
    WITH(c, obj::oMoveableSolid) {
        FallBlock(c);
    }
    if (Look_Is(c, iv::CLIMBING)) {
        MARK(c); c[iv::ladderTimer] = 10;
    } else if (c[iv::ladderTimer] > 0) {
        MARK(c); c[iv::ladderTimer] -= 1;
    }
    return c.ret();
}
