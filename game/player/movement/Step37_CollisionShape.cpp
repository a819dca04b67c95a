// The collision box and mask fit the state: tall upright (crouching too, by
// box), low for the ball forms, sideways for a sideways super jump. The box
// and the mask group the states differently. A forward jump during a boost
// run is capped at 8 pixels a step.
#include <initializer_list>

#include "player/movement/CharacterStep.h"

namespace {

void Bounds(rt::Ctx& c, int top) {
    MARK(c); scr::setCollisionBounds(c, -6, top, 6, 0);
}

constexpr int TALL = -27, SIDEWAYS = -22, BALL = -11, LOW_BALL = -13;

bool AnyOf(rt::Ctx& c, std::initializer_list<rt::IVar> states) {
    for (const rt::IVar s : states)
        if (Character_Is(c, s)) return true;
    return false;
}

}  // namespace

void CharacterStep_CollisionShape(rt::Ctx& c) {
    const bool ballForm = c[iv::sjball] == 1;
    const rt::Val sjdir = c[iv::sjdir];
    if (!AnyOf(c, {iv::BALL, iv::AIRBALL, iv::SPIDERBALL, iv::SUPERJUMP})) Bounds(c, TALL);
    if (Character_Is(c, iv::BALL)) Bounds(c, BALL);
    if (AnyOf(c, {iv::SPIDERBALL, iv::AIRBALL, iv::WATERJET, iv::KNOCKBACK1, iv::KNOCKBACK2}) ||
        (AnyOf(c, {iv::HURT, iv::BRAKING, iv::SJSTART, iv::SJEND}) && ballForm))
        Bounds(c, LOW_BALL);
    const bool superJump = Character_Is(c, iv::SUPERJUMP);
    if (superJump && sjdir != 0 && c[iv::sjball] == 0) Bounds(c, SIDEWAYS);
    if (superJump && (sjdir == 3 || sjdir == 4) && c[iv::sjball] == 0) Bounds(c, TALL);
    if (superJump && ballForm) Bounds(c, LOW_BALL);

    MARK(c); c[bv::mask_index] = spr::sMask1;
    if (Character_Is(c, iv::DUCKING)) {
        MARK(c); c[bv::mask_index] = spr::sMask3;
    }
    if (AnyOf(c, {iv::BALL, iv::AIRBALL, iv::SPIDERBALL, iv::WATERJET})) {
        MARK(c); c[bv::mask_index] = spr::sMask4;
    }
    if (ballForm && AnyOf(c, {iv::SUPERJUMP, iv::SJSTART, iv::SJEND, iv::BRAKING})) {
        MARK(c); c[bv::mask_index] = spr::sMask4;
    }
    if (Character_Is(c, iv::JUMPING) && c[iv::vjump] == 0 && c[iv::dash] > 0) {
        if (c[iv::xVel] < -8) {
            MARK(c); c[iv::xVel] = -8;
        }
        if (c[iv::xVel] > 8) {
            MARK(c); c[iv::xVel] = 8;
        }
    }
}
