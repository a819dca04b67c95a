// Unrolling from the ball: into a crouch on the floor, into a straight jump
// in the air. Beside a low ceiling edge the ball is nudged 3 pixels away
// from the blocked side first; a nudge that makes no room is not undone.
#include "player/movement/CharacterStep.h"

namespace {

bool UnrollInput(rt::Ctx& c) {
    return (c[gv::opmrpstyle] == 1 && Character_Pressed(c[iv::kUp], c[iv::kUpPushedSteps])) ||
           Character_Pressed(c[iv::kMorph], c[iv::kMorphPushedSteps]);
}

// The two nudges, then whether there is room to stand.
bool RoomToStand(rt::Ctx& c) {
    MARK(c); const rt::Val first = scr::isCollisionUnmorph(c);
    if (first == 2) {
        MARK(c); c[bv::x] -= 3;
    }
    MARK(c); const rt::Val second = scr::isCollisionUnmorph(c);
    if (second == 3) {
        MARK(c); c[bv::x] += 3;
    }
    MARK(c); const rt::Val third = scr::isCollisionUnmorph(c);
    return third == 1;
}

void AimForward(rt::Ctx& c) {
    MARK(c); c[iv::aimdirection] = c[iv::facing] == c[iv::RIGHT] ? 0 : 1;
}

void UnrollOnTheFloor(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::DUCKING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::unmorphing] = 1;
    MARK(c); c[iv::nomorph] = 10;
    MARK(c); c[iv::sjball] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::xAcc] = 0;
    MARK(c); scr::sfx_play(c, snd::sndUnMorph);
    AimForward(c);
}

void UnrollInTheAir(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::JUMPING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::vjump] = 1;
    MARK(c); c[iv::hijump] = 0;
    MARK(c); c[iv::unmorphing] = 1;
    MARK(c); c[iv::nomorph] = 10;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::yAcc] = 0;
    if (!(c[iv::speedboost] > 0.5)) {
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::xAcc] = 0;
    }
    MARK(c); c[iv::cmhurt] = 10;
    MARK(c); scr::sfx_play(c, snd::sndUnMorph);
    MARK(c); c[iv::sball] = 0;
    MARK(c); c[iv::sjball] = 0;
    AimForward(c);
}

}  // namespace

void CharacterStep_Unroll(rt::Ctx& c) {
    if (Character_Is(c, iv::BALL) && c[iv::morphing] == 0 && c[iv::dash] == 0 && c[iv::cmmorph] == 0 &&
        c[iv::nomorph] == 0 && UnrollInput(c) && RoomToStand(c))
        UnrollOnTheFloor(c);
    if (Character_Is(c, iv::AIRBALL) && c[iv::morphing] == 0 && c[iv::cmmorph] == 0 && c[iv::nomorph] == 0 &&
        UnrollInput(c) && RoomToStand(c))
        UnrollInTheAir(c);
}
