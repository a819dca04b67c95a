// The super jump's impact: the character stops dead, the screen shakes, and
// after a fixed run of poses the upright form drops into a straight jump and
// the ball form into the air ball.
#include "player/movement/CharacterSpecial.h"

namespace {

// The suits' sprites 0, 1, 2 and the variant, of one facing.
using PoseRow = const rt::Asset* const[4];

void Pose(rt::Ctx& c, PoseRow& right, PoseRow& left) {
    if (c[iv::facing] == c[iv::RIGHT]) Character_SuitSprite(c, *right[0], *right[1], *right[2], *right[3]);
    if (c[iv::facing] == c[iv::LEFT]) Character_SuitSprite(c, *left[0], *left[1], *left[2], *left[3]);
}

void UprightPoses(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::image_index] = 1;
        MARK(c); c[bv::image_speed] = 0;
    }
    if (c[iv::statetime] == 10) {
        PoseRow right = {&spr::sJumpRight, &spr::sVJumpRight, &spr::sGJumpRight, &spr::sJumpRight_quorel};
        PoseRow left = {&spr::sJumpLeft, &spr::sVJumpLeft, &spr::sGJumpLeft, &spr::sJumpLeft_quorel};
        Pose(c, right, left);
        if (c[iv::facing] == c[iv::RIGHT] || c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[bv::image_index] = 0;
            MARK(c); c[bv::image_speed] = 0.5;
        }
    }
    if (c[iv::statetime] == 28) {
        PoseRow right = {&spr::sSJumpStart, &spr::sVSJumpStart, &spr::sGSJumpStart, &spr::sSJumpStart_quorel};
        PoseRow left = {&spr::sSJumpStartL, &spr::sVSJumpStartL, &spr::sGSJumpStartL, &spr::sSJumpStartL_quorel};
        Pose(c, right, left);
        if (c[iv::facing] == c[iv::RIGHT] || c[iv::facing] == c[iv::LEFT]) {
            MARK(c); c[bv::image_index] = 2.5;
            MARK(c); c[bv::image_speed] = -0.15;
        }
    }
    if (c[iv::statetime] != 40) return;
    MARK(c); c[iv::state] = c[iv::JUMPING];
    MARK(c); c[iv::statetime] = 20;
    MARK(c); c[iv::vjump] = 1;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); c[bv::image_index] = 4;
    // Each test reads the facing the one before left: both keys held turn
    // the character twice.
    if (c[iv::facing] == c[iv::RIGHT] && c[iv::kLeft] > 0) {
        MARK(c); c[iv::facing] = c[iv::LEFT];
        MARK(c); c[iv::turning] = 1;
    }
    if (c[iv::facing] == c[iv::LEFT] && c[iv::kRight] > 0) {
        MARK(c); c[iv::facing] = c[iv::RIGHT];
        MARK(c); c[iv::turning] = 1;
    }
    if (c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); c[iv::aimdirection] = 0;
    }
    if (c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[iv::aimdirection] = 1;
    }
}

}  // namespace

void CharacterStep_SuperJumpImpact(rt::Ctx& c) {
    if (!Character_Is(c, iv::SJEND)) return;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::dash] = 0;
    if (c[iv::statetime] == 0) {
        MARK(c); c[iv::quake] = bi::instance_create(c, 0, 0, obj::oQuake);
        const rt::Target quake = c.of(c[iv::quake]);
        MARK(c); quake[iv::delay] = 0;
        MARK(c); quake[iv::duration] = 20;
        MARK(c); quake[iv::intensity] = 2;
        MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        MARK(c); scr::sfx_play(c, snd::sndSMissileExpl);
    }
    if (c[iv::sjball] == 0) UprightPoses(c);
    if (c[iv::sjball] == 1) {
        MARK(c); c[bv::image_speed] = 0;
        if (c[iv::statetime] == 40 || c[iv::sball] == 1) {
            MARK(c); c[iv::state] = c[iv::AIRBALL];
            MARK(c); c[iv::statetime] = 0;
            MARK(c); c[iv::canturn] = 1;
            MARK(c); c[iv::sjball] = 0;
        }
    }
}
