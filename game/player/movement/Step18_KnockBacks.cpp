// Knock-backs: a knock-down throws the character up and away from where it
// faces and lays it on the floor, where it lies and gets up; a push throws
// it as the damage set and it lands on its feet. A jump pressed shortly
// before the landing turns the floor state into a recovery flip that ends
// in a jump.
#include <initializer_list>

#include "player/movement/CharacterSpecial.h"

namespace {

bool FloorBelow(rt::Ctx& c) {
    MARK(c); return scr::isCollisionBottom(c, 1) > 0;
}

void KnockDown(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        Character_Disarm(c);
        MARK(c); c[iv::yVel] = -4;
        if (c[iv::xVel] == 0) {
            MARK(c); c[iv::xVel] = c[iv::facing] == c[iv::LEFT] ? 2 : -2;
        }
        MARK(c); c[iv::unmorphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0.12;
        Character_StopSuperJumpLoop(c);
    }
    Character_ThrownFall(c, false);
}

void LyingDust(rt::Ctx& c) {
    if (!(c[iv::inwater] > 0.5)) {
        for (const double hspeed : {0.7, -0.7}) {
            Character_SmallPuff(c, c[bv::x], c[bv::y]);
            MARK(c); c.of(c[iv::smk])[bv::hspeed] = hspeed;
        }
        return;
    }
    MARK(c); const rt::Val extra = bi::random(c, 4);
    MARK(c); const rt::Val count = 4 + bi::floor(c, extra);
    REPEAT(count) {
        if (!Character_NewBubble(c, c[bv::x], c[bv::y])) continue;
        const rt::Target bubble = c.of(c[iv::bubble]);
        MARK(c); bubble[bv::hspeed] = bi::random_range(c, -1.5, 1.5);
        MARK(c); const rt::Val rise = bi::random(c, 0.5);
        MARK(c); bubble[bv::vspeed] = -rise - 0.1;
        MARK(c); const rt::Val life = bi::random(c, 120);
        MARK(c); bubble[bv::alarm][0] = life + 120;
    }
}

void Stand(rt::Ctx& c) {
    MARK(c); c[iv::landing] = 1;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::state] = c[iv::STANDING];
    MARK(c); c[iv::idle] = 0;
}

void Recover(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::RECOVER];
    MARK(c); c[iv::statetime] = 0;
}

void LyingDown(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0;
        LyingDust(c);
    }
    if (c[iv::statetime] == 6) {
        MARK(c); c[bv::image_index] = 1;
        if (c[iv::canrecover] > 18 && c[iv::canrecover] <= 30) Recover(c);
    }
    if (c[iv::statetime] == 60) {
        MARK(c); c[bv::image_speed] = 0.4;
    }
    if (c[bv::image_index] > 3.5) Stand(c);
    MARK(c); c[iv::xFric] = 0.7;
    if (!FloorBelow(c)) {
        MARK(c); c[iv::state] = c[iv::KNOCKBACK1];
        MARK(c); c[iv::statetime] = 10;
        MARK(c); c[bv::image_index] = 2;
    }
}

void Pushed(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[iv::yVel] = -4;
        MARK(c); c[iv::unmorphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0;
        Character_Disarm(c);
        Character_StopSuperJumpLoop(c);
    }
    MARK(c); c[iv::yVel] += 0.3;
    MARK(c); c[iv::xFric] = 1;
    if (c[iv::statetime] == 10) {
        MARK(c); c[iv::canbehit] = 1;
    }
    Character_OpenRecoveryWindow(c);
    if (!(c[iv::yVel] > 0) || !FloorBelow(c)) return;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::yAcc] = 0;
    MARK(c); c[iv::canbehit] = 1;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::state] = c[iv::KNOCKBACK2_LAND];
    MARK(c); const rt::Val material = scr::get_floor_material(c);
    MARK(c); scr::PlayLandingSound(c, material);
}

void PushedLanding(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::image_index] = 3;
        MARK(c); c[bv::image_speed] = 0;
    }
    if (c[iv::statetime] == 4 && c[iv::canrecover] > 15 && c[iv::canrecover] <= 30) Recover(c);
    if (c[iv::statetime] == 25) Stand(c);
    MARK(c); c[iv::xFric] = 0.85;
    if (!FloorBelow(c)) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::vjump] = 1;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[bv::image_index] = 0;
    }
    if (c[iv::fxtimer] == 0) {
        MARK(c); const rt::Val spread = bi::random(c, 12);
        Character_SmallPuff(c, c[bv::x] - 6 + spread, c[bv::y] - 4);
    }
}

void Flip(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[iv::yVel] = -2;
        MARK(c); c[bv::image_index] = 6;
        MARK(c); c[iv::xVel] *= 0.3;
        if (c[iv::kLeft] > 0) {
            MARK(c); c[iv::xVel] = -1.5;
        }
        if (c[iv::kRight] > 0) {
            MARK(c); c[iv::xVel] = 1.5;
        }
        MARK(c); c[iv::yFric] = 1;
        MARK(c); c[iv::xFric] = 1;
        MARK(c); scr::sfx_play(c, snd::sndJump);
    }
    MARK(c); c[iv::yVel] += 0.25;
    if (c[bv::image_index] < 1) {
        MARK(c); c[iv::state] = c[iv::JUMPING];
        MARK(c); c[iv::vjump] = 1;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::yVel] = -0.8;
    }
}

}  // namespace

void CharacterStep_KnockBacks(rt::Ctx& c) {
    if (Character_Is(c, iv::KNOCKBACK1)) KnockDown(c);
    if (Character_Is(c, iv::KNOCKBACK1_LAND)) LyingDown(c);
    if (Character_Is(c, iv::KNOCKBACK2)) Pushed(c);
    if (Character_Is(c, iv::KNOCKBACK2_LAND)) PushedLanding(c);
    if (Character_Is(c, iv::RECOVER)) Flip(c);
}
