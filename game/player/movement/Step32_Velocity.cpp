// The one velocity step after all state blocks: friction factors chosen by
// state, the bounded accelerations added and cleared, friction applied, the
// speeds bounded and near-zero speeds snapped to rest. xFric is not reset:
// a state no rule covers keeps the factor an earlier step left (and in water
// that factor decays step by step).
#include "player/movement/CharacterStep.h"

namespace {

void Bound(rt::Ctx& c, rt::IVar v, rt::IVar limit) {
    if (c[v] > c[limit]) {
        MARK(c); c[v] = c[limit];
    } else if (c[v] < -c[limit]) {
        MARK(c); c[v] = -c[limit];
    }
}

void SetXFric(rt::Ctx& c, const rt::Val& factor) {
    MARK(c); c[iv::xFric] = factor;
}

void HorizontalFriction(rt::Ctx& c) {
    const rt::Val dash = c[iv::dash];
    const rt::Val running = c[iv::frictionRunningX];
    if (Character_Is(c, iv::STANDING) || Character_Is(c, iv::DUCKING) || Character_Is(c, iv::GRIP) ||
        Character_Is(c, iv::CLIMBING) || Character_Is(c, iv::SJSTART) || Character_Is(c, iv::SJEND) ||
        Character_Is(c, iv::IDLE))
        SetXFric(c, rt::Val(0));
    if (Character_Is(c, iv::RUNNING)) {
        if (dash == 0) SetXFric(c, running);
        if (dash > 0 && dash <= 30) SetXFric(c, running + dash * 0.0075);
        if (c[iv::turning] == 1) SetXFric(c, rt::Val(0));
        if (rt::set(c[iv::shinespark])) SetXFric(c, rt::Val(1));
    }
    if (Character_Is(c, iv::BRAKING)) SetXFric(c, running * 2.8);
    if (Character_Is(c, iv::SUPERJUMP)) SetXFric(c, rt::Val(1));
    if (Character_Is(c, iv::BALL)) {
        if (dash == 0) SetXFric(c, running * 2);
        if (dash > 0 && dash <= 30) SetXFric(c, running + dash * 0.017);
        if (rt::set(c[iv::shinespark])) SetXFric(c, rt::Val(1));
    }
    if (Character_Is(c, iv::AIRBALL)) {
        SetXFric(c, rt::Val(0.5));
        if (dash > 0) SetXFric(c, rt::Val(0.8));
        if (rt::set(c[iv::cmmorph])) SetXFric(c, rt::Val(1));
    }
    if (Character_Is(c, iv::JUMPING)) {
        if (c[iv::vjump] == 1) SetXFric(c, c[iv::frictionJumpingX]);
        if (c[iv::vjump] == 0) SetXFric(c, rt::Val(1));
        if (c[iv::walljumping] == 1) SetXFric(c, rt::Val(0));
    }
    if (Character_Is(c, iv::HURT)) SetXFric(c, c[iv::frictionJumpingX]);
}

bool InLiquid(rt::Ctx& c) { return c[iv::inwater] == 1 || c[iv::waterfall] > 0; }

}  // namespace

void CharacterStep_Velocity(rt::Ctx& c) {
    HorizontalFriction(c);
    const bool held = c[iv::unmorphing] == 1 || c[iv::walljumping] == 1 || Character_Is(c, iv::GRIP) ||
                      Character_Is(c, iv::CLIMBING) || Character_Is(c, iv::SPIDERBALL);
    MARK(c); c[iv::yFric] = held ? 0 : 1;
    if ((InLiquid(c) && c[gv::currentsuit] != 2) || c[iv::monster_drain] > 0) {
        if (!Character_Is(c, iv::RUNNING)) {
            MARK(c); c[iv::xFric] *= 0.7;
        }
        MARK(c); c[iv::yFric] *= 0.95;
    }
    Bound(c, iv::xAcc, iv::xAccLimit);
    Bound(c, iv::yAcc, iv::yAccLimit);
    MARK(c); c[iv::xVel] += c[iv::xAcc];
    MARK(c); c[iv::yVel] += c[iv::yAcc];
    MARK(c); c[iv::xAcc] = 0;
    MARK(c); c[iv::yAcc] = 0;
    MARK(c); c[iv::xVel] *= c[iv::xFric];
    MARK(c); c[iv::yVel] *= c[iv::yFric];
    Bound(c, iv::xVel, iv::xVelLimit);
    if (c[iv::yVel] > c[iv::yVelLimit] &&
        ((c[iv::inwater] == 0 && c[iv::waterfall] == 0) || c[gv::currentsuit] >= 2)) {
        MARK(c); c[iv::yVel] = c[iv::yVelLimit];
    }
    const rt::Val halfLimit = c[iv::yVelLimit] / 2;
    if (c[iv::yVel] > halfLimit && InLiquid(c) && c[gv::currentsuit] < 2) {
        MARK(c); c[iv::yVel] = halfLimit;
    } else if (c[iv::yVel] < c[iv::JumpVelLimit]) {
        MARK(c); c[iv::yVel] = c[iv::JumpVelLimit];
    }
    MARK(c); const bool xStill = rt::set(scr::approximatelyZero(c, c[iv::xVel]));
    if (xStill) {
        MARK(c); c[iv::xVel] = 0;
    }
    MARK(c); const bool yStill = rt::set(scr::approximatelyZero(c, c[iv::yVel]));
    if (yStill) {
        MARK(c); c[iv::yVel] = 0;
    }
}
