// Ducking, jumping and falling: the crouch and its turn, the spin and space
// jumps, the vertical jump with its air turn, down aim and unmorph, the wall
// jump, and the jump sprite once the player has fallen for three steps.
#include "player/look/Look.h"

namespace {

void Pose(rt::Ctx& c, const rt::Val& suit, const LookTriple& sprite, double speed) {
    Look_Body(c, suit, sprite);
    MARK(c); c[bv::image_speed] = speed;
}

bool Facing(rt::Ctx& c, rt::IVar side) { return c[iv::facing] == c[side]; }

void Ducking(rt::Ctx& c, const rt::Val& suit) {
    if (c[iv::unmorphing] == 1) {
        Pose(c, suit, LOOK_TRIPLE(Unmorph), 0.8);
    } else if (c[iv::turning] == 1) {
        Pose(c, suit, LOOK_TRIPLE(CrouchTurn), 0.5);
    } else {
        Pose(c, suit, LOOK_TRIPLE(Crouch), 0.1);
    }
}

void SpinJump(rt::Ctx& c, const rt::Val& suit) {
    if (Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(JumpRight), 0.75);
    if (Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(JumpLeft), 0.75);
    if (c[gv::spacejump] == 1 && c[iv::statetime] > 4 && (c[iv::inwater] == 0 || c[gv::currentsuit] == 2))
        Pose(c, suit, LOOK_TRIPLE(Spacejump), 1);
}

void VerticalJump(rt::Ctx& c, const rt::Val& suit) {
    if (c[iv::turning] == 1) {
        Pose(c, suit, LOOK_TRIPLE(AirTurn), 0.5);
        if (c[iv::aimdirection] == 7 && Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(JAimDwnTR), 0.75);
        if (c[iv::aimdirection] == 7 && Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(JAimDwnTL), 0.75);
    } else if (c[iv::unmorphing] == 1) {
        Pose(c, suit, LOOK_TRIPLE(Unmorph), 0.8);
    } else if (c[iv::aimdirection] != 7) {
        Pose(c, suit, LOOK_TRIPLE(Vjump), 0.2);
    } else if (Facing(c, iv::RIGHT)) {
        Pose(c, suit, LOOK_TRIPLE(JAimDwnR), 0.75);
    } else if (Facing(c, iv::LEFT)) {
        Pose(c, suit, LOOK_TRIPLE(JAimDwnL), 0.75);
    }
}

}  // namespace

void SetSprite_DuckJumpFall(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::DUCKING)) Ducking(c, suit);
    if (Look_Is(c, iv::JUMPING)) {
        if (c[iv::vjump] == 0) SpinJump(c, suit);
        if (c[iv::vjump] == 1) VerticalJump(c, suit);
        if (c[iv::walljumping] == 1) {
            if (Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(Walljump), 1);
            if (Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(WalljumpL), 1);
        }
    }
    // Falling shows the right-facing jump sprite whichever way the player faces.
    if (Look_Is(c, iv::FALLING) && c[iv::statePrev] == c[iv::FALLING] && c[iv::statePrevPrev] == c[iv::FALLING])
        Pose(c, suit, LOOK_TRIPLE(JumpRight), 0.75);
}
