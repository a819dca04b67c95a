// Held by the queen: the character is held facing left and drained; after
// 60 steps it may roll up, pushing left then sends the ball towards the
// queen's belly, where it drifts and then follows the belly point. The
// queen's state 100 lets go of it in every one of these states.
#include "player/movement/CharacterSpecial.h"

namespace {

bool QueenExists(rt::Ctx& c) {
    MARK(c); return rt::set(bi::instance_exists(c, obj::oQueen));
}

bool QueenLetsGo(rt::Ctx& c) { return Character_Read(c, obj::oQueen, iv::state) == 100; }

void RoundPosition(rt::Ctx& c) {
    MARK(c); c[bv::x] = bi::round(c, c[bv::x]);
    MARK(c); c[bv::y] = bi::round(c, c[bv::y]);
}

// Ends a hold in the air ball, with rounded coordinates.
void DropBall(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::AIRBALL];
    MARK(c); c[iv::statetime] = 0;
    RoundPosition(c);
}

void Held(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        Character_Disarm(c);
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::unmorphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0;
        MARK(c); c[iv::queen_drain] = 1;
        Character_StopSuperJumpLoop(c);
    }
    MARK(c); c[iv::facing] = c[iv::LEFT];
    MARK(c); c[iv::aimdirection] = 1;
    MARK(c); c[iv::aimlock] = 1;
    if (c[iv::statetime] == 50) {
        MARK(c); c[bv::image_index] = 1;
    }
    if (c[iv::statetime] == 55) {
        MARK(c); c[bv::image_index] = 2;
    }
    if (c[iv::statetime] > 60 && c[gv::morphball] == 1 &&
        (Character_Pressed(c[iv::kDown], c[iv::kDownPushedSteps]) ||
         Character_Pressed(c[iv::kMorph], c[iv::kMorphPushedSteps]))) {
        MARK(c); c[iv::state] = c[iv::GRABBEDQUEENMORPH];
        MARK(c); c[iv::morphing] = 1;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::turning] = 0;
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::dash] = 0;
        MARK(c); c[iv::nomorph] = 10;
        MARK(c); scr::sfx_play(c, snd::sndMorph);
        MARK(c); c[iv::aimlock] = 0;
    }
    // Gone without reaching its state 100, the queen lets go all the same.
    const bool gone = !QueenExists(c);
    if (!gone && !QueenLetsGo(c)) return;
    MARK(c); c[iv::state] = c[iv::JUMPING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::vjump] = 1;
    RoundPosition(c);
    MARK(c); c[iv::aimlock] = 0;
    if (gone) {
        MARK(c); c[iv::queen_drain] = 0;
    }
}

void RolledUp(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::image_speed] = 0.5;
        MARK(c); c[iv::queen_drain] = 1;
    }
    if (c[iv::statetime] > 10 && c[iv::kLeft] >= 1) {
        MARK(c); c[iv::state] = c[iv::GRABBEDQUEENBELLY];
        MARK(c); c[iv::statetime] = 0;
    }
    const bool gone = !QueenExists(c);
    if (!gone && !QueenLetsGo(c)) return;
    DropBall(c);
    if (gone) {
        MARK(c); c[iv::queen_drain] = 0;
    }
}

void AtTheBelly(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::hspeed] = -1;
        MARK(c); c[bv::vspeed] = -0.21;
        MARK(c); c[iv::queen_drain] = 1;
    }
    if (c[iv::statetime] > 60 && QueenExists(c)) {
        MARK(c); c[bv::hspeed] = 0;
        MARK(c); c[bv::vspeed] = 0;
        const rt::Target queen = c.of(obj::oQueen);
        MARK(c); c[bv::x] = bi::lerp(c, queen[bv::x] + queen[iv::belly_x], c[bv::x], 0.01);
        MARK(c); c[bv::y] = bi::lerp(c, queen[bv::y] + queen[iv::belly_y], c[bv::y], 0.01);
        if (QueenLetsGo(c)) {
            DropBall(c);
            MARK(c); c[iv::queen_drain] = 0;
        }
    }
    if (!QueenExists(c)) {
        DropBall(c);
        MARK(c); c[iv::queen_drain] = 0;
    }
}

}  // namespace

void CharacterStep_QueenHold(rt::Ctx& c) {
    if (Character_Is(c, iv::GRABBEDQUEEN)) Held(c);
    if (Character_Is(c, iv::GRABBEDQUEENMORPH)) RolledUp(c);
    if (Character_Is(c, iv::GRABBEDQUEENBELLY)) AtTheBelly(c);
}
