// Hurt, idle and the rides, held by a creature, thrown back and landing,
// the A4 blast, getting up; then, in every state, the slow-down in liquid or
// under drain and the reset of the aiming arm.
#include "player/look/Look.h"

namespace {

void Pose(rt::Ctx& c, const rt::Val& suit, const LookTriple& sprite, double speed) {
    Look_Body(c, suit, sprite);
    MARK(c); c[bv::image_speed] = speed;
}

bool Facing(rt::Ctx& c, rt::IVar side) { return c[iv::facing] == c[side]; }

// A sprite by facing, leaving speed and frame as they are.
void Sided(rt::Ctx& c, const rt::Val& suit, const LookTriple& right, const LookTriple& left) {
    if (Facing(c, iv::RIGHT)) Look_Body(c, suit, right);
    if (Facing(c, iv::LEFT)) Look_Body(c, suit, left);
}

void Held(rt::Ctx& c, const rt::Val& suit, rt::IVar side, const LookTriple& sprite) {
    if (!Facing(c, side)) return;
    Pose(c, suit, sprite, 0);
    MARK(c); c[bv::image_index] = 1;
}

void Idle(rt::Ctx& c, const rt::Val& suit) {
    if (c[iv::facing] == 0) Pose(c, suit, LOOK_TRIPLE(Front), 0.1);
    if (Facing(c, iv::RIGHT)) {
        Pose(c, suit, LOOK_TRIPLE(FrontR), 0.5);
        MARK(c); c[iv::aimdirection] = 0;
    }
    if (Facing(c, iv::LEFT)) {
        Pose(c, suit, LOOK_TRIPLE(FrontL), 0.5);
        MARK(c); c[iv::aimdirection] = 1;
    }
}

}  // namespace

void SetSprite_HurtToRecovery(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::HURT)) {
        if (c[iv::sjball] == 0 && Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(HurtR), 0.2);
        if (c[iv::sjball] == 0 && Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(HurtL), 0.2);
        if (c[iv::sjball] == 1) Pose(c, suit, LOOK_TRIPLE(AirMorphBall), 0.5);
    }
    if (Look_Is(c, iv::IDLE) || Look_Is(c, iv::SAVING) || Look_Is(c, iv::SAVINGSHIP) || Look_Is(c, iv::ELEVATOR) ||
        Look_Is(c, iv::WDELEVATOR))
        Idle(c, suit);
    if (Look_Is(c, iv::GRABBEDGAMMA) || Look_Is(c, iv::GRABBEDOMEGA)) {
        Held(c, suit, iv::RIGHT, LOOK_TRIPLE(HurtR));
        Held(c, suit, iv::LEFT, LOOK_TRIPLE(HurtL));
    }
    if (Look_Is(c, iv::KNOCKBACK1) || Look_Is(c, iv::KNOCKBACK2))
        Sided(c, suit, LOOK_TRIPLE(KnockbackR), LOOK_TRIPLE(KnockbackL));
    if (Look_Is(c, iv::KNOCKBACK1_LAND) || Look_Is(c, iv::KNOCKBACK2_LAND))
        Sided(c, suit, LOOK_TRIPLE(KnockLandR), LOOK_TRIPLE(KnockLandL));
    // The blast knocks down only a right-facing player, after a second.
    if (Look_Is(c, iv::A4EXPL) && Facing(c, iv::RIGHT) && c[iv::statetime] >= 60)
        Look_Body(c, suit, LOOK_TRIPLE(KnockLandR));
    if (Look_Is(c, iv::RECOVER)) {
        if (Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(JumpRight), -0.5);
        if (Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(JumpLeft), -0.5);
    }
}

void SetSprite_SlowDownAndArmReset(rt::Ctx& c) {
    const bool slowed = (c[iv::inwater] == 1 && c[gv::currentsuit] != 2) || c[iv::monster_drain] > 0;
    if (slowed && (Look_Is(c, iv::RUNNING) || Look_Is(c, iv::JUMPING))) {
        MARK(c); c[bv::image_speed] *= 0.5;
    }
    MARK(c); c[iv::aspr1] = spr::sBlank;
    MARK(c); c[iv::asprx] = 0;
    MARK(c); c[iv::aspry] = 0;
}
