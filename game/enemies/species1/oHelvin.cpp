// The wall crawler: it creeps along floors, walls and ceilings, round inner
// and outer corners, lies tilted on slopes, drops off walls and ceilings in
// a quake and falls when it has lost every contact. Its one-pixel terrain
// box makes the four contact probes lines just beyond its feet.

#include "enemies/species1/Species.h"

void qvl_Object_oHelvin_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oHelvin_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -1, -1, 1, 1);
    MARK(c); c[iv::myhealth] = 10;
    Enemy_RandomizedFreezeHp(c);
    MARK(c); c[iv::damage] = 6;
    MARK(c); c[iv::hitsound] = snd::sndEHit5;
    MARK(c); c[iv::deathsound] = snd::sndEDeath1;
    MARK(c); c[iv::frozenspr] = spr::sHelvinFrozen;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::myangle] = 0;
    MARK(c); c[iv::updangle] = 1;
    MARK(c); c[iv::falling] = 0;
}

// Replaces the parent's Begin Step: only the terrain right round the
// crawler is woken, and only while it is in view.
void qvl_Object_oHelvin_Step_1(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oHelvin_Step_1"};
    MARK(c); scr::enemy_active_check(c, 20);
    if (c[iv::active] == 1) {
        MARK(c); bi::instance_activate_region(c, c[bv::x] - 16, c[bv::y] - 16, 32, 32, 1);
    }
}

namespace {

bool Bottom(rt::Ctx& c) { return Species_Touches(c, scr::isCollisionBottom, 1); }
bool Top(rt::Ctx& c) { return Species_Touches(c, scr::isCollisionTop, 1); }
bool Left(rt::Ctx& c) { return Species_Touches(c, scr::isCollisionLeft, 1); }
bool Right(rt::Ctx& c) { return Species_Touches(c, scr::isCollisionRight, 1); }

bool Line(rt::Ctx& c, const rt::Val& x1, const rt::Val& y1, const rt::Val& x2, const rt::Val& y2,
          const rt::Asset& object) {
    MARK(c); const rt::Val found = bi::collision_line(c, x1, y1, x2, y2, object, 1, 1);
    return found > 0;
}

bool Point(rt::Ctx& c, double dx, double dy) {
    MARK(c); const rt::Val found = bi::collision_point(c, c[bv::x] + dx, c[bv::y] + dy, obj::oSolid, 1, 1);
    return found > 0;
}

bool Quake(rt::Ctx& c) {
    MARK(c); const rt::Val quakes = bi::instance_number(c, obj::oQuake);
    return quakes > 0;
}

void Set(rt::Ctx& c, const rt::IVar& v, double value) {
    MARK(c); c[v] = value;
}
void SetBuiltin(rt::Ctx& c, const rt::BVar& v, double value) {
    MARK(c); c[v] = value;
}
void Move(rt::Ctx& c, const rt::BVar& axis, double by) {
    MARK(c); c[axis] += by;
}
bool Facing(rt::Ctx& c, double facing) { return c[iv::facing] == facing; }

// Sliding down a floor slope the crawler is held back, and pressed onto it.
void SlopeDrag(rt::Ctx& c) {
    if (Line(c, c[bv::x], c[bv::y], c[bv::x], c[bv::y] + 2, obj::oSlope1) ||
        Line(c, c[bv::x], c[bv::y], c[bv::x], c[bv::y] + 2, obj::oSlope2)) {
        if (Facing(c, 1) && c[bv::x] - c[bv::xprevious] > 0.5) Move(c, bv::x, -0.5);
        if (Facing(c, -1) && c[bv::x] - c[bv::xprevious] < -0.5) Move(c, bv::x, 0.5);
        if (!Bottom(c)) Move(c, bv::y, 2);
    }
    if (Line(c, c[bv::x] - 1, c[bv::y] - 2, c[bv::x] + 1, c[bv::y] - 2, obj::oSlope3)) {
        if (Facing(c, -1) && c[bv::x] - c[bv::xprevious] > 0.5) Move(c, bv::x, -0.5);
    }
    if (Line(c, c[bv::x] - 1, c[bv::y] - 2, c[bv::x] + 1, c[bv::y] - 2, obj::oSlope4)) {
        if (Facing(c, 1) && c[bv::x] - c[bv::xprevious] < -0.5) Move(c, bv::x, 0.5);
    }
}

bool NoSlope(rt::Ctx& c, const rt::Script& probe) { return !Species_Touches(c, probe, 1); }

// The four surface blocks, each run when its contact holds as it is reached.
void FollowSurface(rt::Ctx& c) {
    if (Bottom(c)) {
        Set(c, iv::myangle, Facing(c, 1) ? 0 : 180);
        if (c[iv::falling] == 1) {
            SetBuiltin(c, bv::image_angle, 0);
            Set(c, iv::falling, 0);
        }
        if (!Left(c) && !Right(c)) {
            MARK(c); c[iv::xVel] = 0.5 * c[iv::facing];
            Set(c, iv::yVel, 0);
        }
        if (Right(c) && Facing(c, 1)) {
            Move(c, bv::y, -1);
            Set(c, iv::myangle, 90);
        }
        if (Left(c) && Facing(c, -1)) {
            Move(c, bv::y, -1);
            Set(c, iv::myangle, 90);
        }
    }
    if (Right(c)) {
        Set(c, iv::myangle, Facing(c, 1) ? 90 : 270);
        if (!Top(c) && !Bottom(c)) {
            MARK(c); c[iv::yVel] = -0.5 * c[iv::facing];
            Set(c, iv::xVel, 0);
        }
        if (Top(c) && Facing(c, 1)) {
            Move(c, bv::x, -1);
            Set(c, iv::myangle, 180);
        }
        if (Bottom(c) && Facing(c, -1)) {
            Move(c, bv::x, -1);
            Set(c, iv::myangle, 180);
        }
        if (Quake(c)) {
            Move(c, bv::x, -8);
            Set(c, iv::myangle, 0);
            SetBuiltin(c, bv::image_angle, 0);
        }
    }
    if (Left(c)) {
        Set(c, iv::myangle, Facing(c, 1) ? 270 : 90);
        if (c[iv::updangle] == 0 && Facing(c, 1)) SetBuiltin(c, bv::image_angle, 345);
        if (!Top(c) && !Bottom(c)) {
            MARK(c); c[iv::yVel] = 0.5 * c[iv::facing];
            Set(c, iv::xVel, 0);
        }
        if (Top(c) && Facing(c, -1)) {
            Move(c, bv::x, 1);
            Set(c, iv::myangle, 0);
            if (NoSlope(c, scr::isCollisionLeftSlope)) SetBuiltin(c, bv::image_angle, -90);
        }
        if (Bottom(c) && Facing(c, 1)) {
            Move(c, bv::x, 1);
            Set(c, iv::myangle, 0);
            if (NoSlope(c, scr::isCollisionLeftSlope)) SetBuiltin(c, bv::image_angle, -90);
        }
        if (Quake(c)) {
            Move(c, bv::x, 8);
            Set(c, iv::myangle, 0);
            SetBuiltin(c, bv::image_angle, 0);
        }
    }
    if (Top(c)) {
        Set(c, iv::myangle, Facing(c, 1) ? 180 : 0);
        if (!Left(c) && !Right(c)) {
            MARK(c); c[iv::xVel] = -0.5 * c[iv::facing];
            Set(c, iv::yVel, 0);
        }
        if (Right(c) && Facing(c, -1)) {
            Move(c, bv::y, 1);
            Set(c, iv::myangle, 270);
            if (NoSlope(c, scr::isCollisionRightSlope)) SetBuiltin(c, bv::image_angle, 180);
        }
        if (Left(c) && Facing(c, 1)) {
            Move(c, bv::y, 1);
            Set(c, iv::myangle, 270);
        }
        if (Quake(c)) {
            Move(c, bv::y, 8);
            Set(c, iv::myangle, 0);
            SetBuiltin(c, bv::image_angle, 0);
        }
    }
}

bool Untouched(rt::Ctx& c) { return !Bottom(c) && !Top(c) && !Left(c) && !Right(c); }

// A ceiling slope just over the crawler after it turned round a corner up.
void LiftOntoSlope(rt::Ctx& c, const rt::Asset& slope) {
    if (Line(c, c[bv::x] - 2, c[bv::y] - 2, c[bv::x] + 2, c[bv::y] - 2, slope) ||
        Line(c, c[bv::x] - 2, c[bv::y] - 1, c[bv::x] + 2, c[bv::y] - 1, slope))
        Move(c, bv::y, -1);
}

// With no contact the crawler turns round outer corners, and falls.
void OuterCorners(rt::Ctx& c) {
    if (Point(c, -2, 2)) {
        if (Facing(c, 1)) {
            Move(c, bv::y, 1);
            if (c[iv::updangle] == 1) SetBuiltin(c, bv::image_angle, 360);
            Set(c, iv::myangle, 270);
        } else if (Facing(c, -1)) {
            Move(c, bv::x, -1);
            SetBuiltin(c, bv::image_angle, -90);
            Set(c, iv::myangle, 180);
        }
    }
    if (Point(c, 2, 2)) {
        if (Facing(c, 1)) {
            Move(c, bv::x, 1);
            Set(c, iv::myangle, 0);
        } else if (Facing(c, -1)) {
            Move(c, bv::y, 1);
            SetBuiltin(c, bv::image_angle, 0);
            if (c[iv::updangle] == 1) Set(c, iv::myangle, 270);
        }
    }
    if (Point(c, -2, -2)) {
        if (Facing(c, 1)) {
            Move(c, bv::x, -1);
            Set(c, iv::myangle, 180);
        } else if (Facing(c, -1)) {
            Move(c, bv::y, -1);
            if (c[iv::updangle] == 1) SetBuiltin(c, bv::image_angle, -180);
            Set(c, iv::myangle, 90);
        }
        LiftOntoSlope(c, obj::oSlope3);
    }
    if (Point(c, 2, -2)) {
        if (Facing(c, 1)) {
            Move(c, bv::y, -1);
            Set(c, iv::myangle, 90);
        } else if (Facing(c, -1)) {
            Move(c, bv::x, 1);
            if (c[iv::updangle] == 1) SetBuiltin(c, bv::image_angle, -270);
            Set(c, iv::myangle, 0);
        }
        LiftOntoSlope(c, obj::oSlope4);
    }
    MARK(c); c[iv::yVel] += 0.1;
}

// The drawn body turns 15 degrees a step towards the direction of travel.
void Rotate(rt::Ctx& c) {
    if (Untouched(c)) {
        Set(c, iv::falling, 1);
        return;
    }
    const double k = Facing(c, -1) ? 180 : 0;
    if (c[iv::myangle] > c[bv::image_angle] + k) Move(c, bv::image_angle, 15);
    if (c[iv::myangle] < c[bv::image_angle] + k) Move(c, bv::image_angle, -15);
}

struct Posture {
    const rt::Asset* slopes[3];
    bool below;
    double alarm;
    double angle;
    bool turnsRound;  // a ceiling slope: a crawler facing -1 turns to 1
};

const Posture POSTURES[] = {
    {{&obj::oSlope1, &obj::oSlope1Rock, nullptr}, true, 2, 45, false},
    {{&obj::oSlope2, &obj::oSlope2Rock, nullptr}, true, 2, -45, false},
    {{&obj::oSlope3, nullptr, nullptr}, false, 2, 225, true},
    {{&obj::oSlope4, nullptr, nullptr}, false, 2, 135, true},
    {{&obj::oSlope1B, &obj::oSlope1BRock, nullptr}, true, 2, 15, false},
    {{&obj::oSlope2B, &obj::oSlope2BRock, &obj::oSlopeFL2B}, true, 3, -15, false},
    {{&obj::oSlope3B, nullptr, nullptr}, false, 2, 195, true},
    {{&obj::oSlope4B, nullptr, nullptr}, false, 2, 165, true},
};

bool OnSlope(rt::Ctx& c, const Posture& p) {
    const rt::Val x = c[bv::x], y = c[bv::y];
    for (const rt::Asset* slope : p.slopes) {
        if (!slope) break;
        MARK(c); const rt::Val found =
            bi::collision_rectangle(c, x - 1, y, x + 1, p.below ? y + 2 : y - 2, *slope, 1, 1);
        if (found > 0) return true;
    }
    return false;
}

// A slope under or over the crawler holds its posture and the rotation off
// until alarm 0 lets go.
void SlopePostures(rt::Ctx& c) {
    for (const Posture& p : POSTURES) {
        if (!OnSlope(c, p)) continue;
        Set(c, iv::updangle, 0);
        MARK(c); c[bv::alarm][0] = p.alarm;
        if (!p.turnsRound || Facing(c, 1)) {
            SetBuiltin(c, bv::image_angle, p.angle);
            Set(c, iv::myangle, p.angle);
        } else if (Facing(c, -1)) {
            Set(c, iv::facing, 1);
        }
    }
}

}  // namespace

void qvl_Object_oHelvin_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oHelvin_Step_0"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::active] == 1 && c[iv::frozen] == 0) {
        if (c[iv::state] == 1) SlopeDrag(c);
        if (c[iv::state] == 1) FollowSurface(c);
        if (c[iv::state] == 1 && Untouched(c)) OuterCorners(c);
        if (c[iv::updangle] == 1) Rotate(c);
        SlopePostures(c);
        if (c[iv::stun] == 0) {
            MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
        }
        SetBuiltin(c, bv::image_speed, 0.2);
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}

void qvl_Object_oHelvin_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oHelvin_Alarm_0"};
    if (Bottom(c)) SetBuiltin(c, bv::image_angle, 0);
    Set(c, iv::updangle, 1);
}
