// The physics of the frozen and disabled copies.

#include "enemies/common/IceBlock.h"

namespace {

bool Probe(rt::Ctx& c, const rt::Script& probe, double distance) {
    MARK(c); const rt::Val hit = probe(c, distance);
    return rt::set(hit);
}

void Gravity(rt::Ctx& c, const IceBlockRules& rules) {
    if (!rules.liquid || c[gv::waterlevel] == 0) {
        if (!Probe(c, scr::isCollisionBottom, rules.floor)) {
            MARK(c); c[iv::yVel] += 0.1;
        }
    } else if (c[bv::y] - 8 > c[gv::waterlevel] + c[gv::wateroffset]) {
        MARK(c); c[iv::yVel] -= 0.05;
        if (c[iv::yVel] < -0.5) {
            MARK(c); c[iv::yVel] = -0.5;
        }
        MARK(c); c[iv::xVel] *= 0.9;
    } else {
        MARK(c); c[iv::yVel] += 0.1;
    }
}

// Each slope found in the row 4 pixels under the box pushes the block down
// its side and halves the bounce; more than one can apply.
void Slopes(rt::Ctx& c) {
    static const struct {
        const rt::Asset* slope;
        double push;
    } slopes[] = {{&obj::oSlope1, -0.5}, {&obj::oSlope2, 0.5}, {&obj::oSlope1B, -0.2}, {&obj::oSlope2B, 0.2}};
    MARK(c); const rt::Val left = bi::round(c, c[iv::lb]);
    MARK(c); const rt::Val row = bi::round(c, c[iv::bb] + 4);
    MARK(c); const rt::Val right = bi::round(c, c[iv::rb] - 1);
    for (const auto& s : slopes) {
        MARK(c); const rt::Val found = bi::collision_line(c, left, row, right, row, *s.slope, 1, 1);
        if (found == rt::NOONE) continue;
        MARK(c); c[iv::xVel] += s.push;
        MARK(c); c[iv::yVel] *= 0.5;
    }
}

void Floor(rt::Ctx& c, const IceBlockRules& rules) {
    if (!Probe(c, scr::isCollisionBottom, rules.floor)) return;
    if (rules.shatters && c[iv::yVel] > 1) {
        MARK(c); bi::event_user(c, 0);
    }
    if (c[iv::yVel] > 0) {
        MARK(c); c[iv::yVel] *= -0.4;
    }
    MARK(c); const rt::Val speed = bi::abs(c, c[iv::yVel]);
    if (speed < 0.3) {
        MARK(c); c[iv::yVel] = 0;
    }
    Slopes(c);
    MARK(c); c[iv::xVel] *= 0.9;
}

void Clamp(rt::Ctx& c, rt::IVar v) {
    MARK(c); c[v] = bi::min(c, c[v], 6);
    MARK(c); c[v] = bi::max(c, c[v], -6);
}

}  // namespace

void IceBlock_Create(rt::Ctx& c) {
    MARK(c); scr::setCollisionBounds(c, -8, -8, 8, 8);
    MARK(c); scr::makeActive(c);
}

void IceBlock_Physics(rt::Ctx& c, const IceBlockRules& rules) {
    Gravity(c, rules);
    Floor(c, rules);
    if (Probe(c, scr::isCollisionTop, rules.ceiling) && c[iv::yVel] < 0) {
        MARK(c); c[iv::yVel] = -c[iv::yVel];
        MARK(c); c[iv::xVel] *= 0.9;
    }
    const bool right = Probe(c, scr::isCollisionRight, rules.walls) && c[iv::xVel] > 0;
    if (right || (Probe(c, scr::isCollisionLeft, rules.walls) && c[iv::xVel] < 0)) {
        MARK(c); c[iv::xVel] *= -0.8;
    }
    Clamp(c, iv::xVel);
    Clamp(c, iv::yVel);
    MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    MARK(c); c[bv::image_angle] += c[iv::xVel] * -2;
}
