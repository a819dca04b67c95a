// The liquid's surface: crossing it fast splashes, entering slows the
// character (unless the third suit is worn) and both ways re-choose the
// spin-jump sound; below it the character sheds loose bubbles, trails them
// behind a spinning jump, bursts them as a super jump starts, and leaves
// them while braking.
#include "player/movement/CharacterSpecial.h"

namespace {

void Enter(rt::Ctx& c) {
    MARK(c); const rt::Val speed = bi::abs(c, c[iv::yVel]);
    if (speed > 1) {
        MARK(c); const rt::Val splash = bi::instance_create(c, c[bv::x], c[gv::waterlevel], obj::oSplash);
        MARK(c); c.of(splash)[iv::bubbles] = 1;
        MARK(c); scr::sfx_play(c, snd::sndWaterSplash);
        MARK(c); const rt::Val extra = bi::random(c, 4);
        MARK(c); const rt::Val count = 8 + bi::floor(c, extra);
        REPEAT(count) {
            if (!Character_NewBubble(c, c[bv::x], c[bv::y] + 12)) continue;
            const rt::Target bubble = c.of(c[iv::bubble]);
            MARK(c); bubble[bv::hspeed] = bi::random_range(c, -1.8, 1.8);
            MARK(c); const rt::Val rise = bi::random(c, 0.7);
            MARK(c); bubble[bv::vspeed] = rise + 0.3;
        }
        if (c[gv::currentsuit] < 2) {
            MARK(c); c[iv::yVel] *= 0.5;
        }
    }
}

void Leave(rt::Ctx& c) {
    MARK(c); const rt::Val speed = bi::abs(c, c[iv::yVel]);
    if (speed > 1) {
        MARK(c); bi::instance_create(c, c[bv::x], c[gv::waterlevel], obj::oSplash);
        MARK(c); scr::sfx_play(c, snd::sndWaterExit);
    }
}

void ChooseSpinSound(rt::Ctx& c) {
    MARK(c); scr::sfx_stop(c, c[iv::spinjump_sound]);
    MARK(c); scr::SetSpinJumpSound(c);
}

void CrossSurface(rt::Ctx& c) {
    if (c[bv::y] > c[gv::waterlevel] && c[gv::waterlevel] != 0) {
        if (c[iv::inwater] == 0) {
            Enter(c);
            ChooseSpinSound(c);
        }
        MARK(c); c[iv::inwater] = 1;
        return;
    }
    if (c[iv::inwater] == 1) {
        Leave(c);
        ChooseSpinSound(c);
    }
    MARK(c); c[iv::inwater] = 0;
}

// A bubble at (x, y) that fades after `life` + random(`spread`) steps,
// drifting at `speed` in a random direction.
void DriftingBubble(rt::Ctx& c, const rt::Val& y, double spread, double life, double speed) {
    if (!Character_NewBubble(c, c[bv::x], y)) return;
    const rt::Target bubble = c.of(c[iv::bubble]);
    MARK(c); const rt::Val wait = bi::random(c, spread);
    MARK(c); bubble[bv::alarm][0] = wait + life;
    MARK(c); bubble[bv::direction] = bi::random(c, 360);
    MARK(c); bubble[bv::speed] = speed;
}

bool Chance(rt::Ctx& c, double n) {
    MARK(c); return bi::random(c, n) < 1;
}

void LooseBubble(rt::Ctx& c) {
    if (!rt::set(c[iv::inwater]) || !Chance(c, 15) || c[iv::fxtimer] != 0) return;
    const bool low = Character_Is(c, iv::BALL) || Character_Is(c, iv::AIRBALL) || Character_Is(c, iv::SPIDERBALL) ||
                     Character_Is(c, iv::DUCKING);
    Character_NewBubble(c, c[bv::x], c[bv::y] - (low ? 12 : 32));
}

void SpinTrail(rt::Ctx& c) {
    const rt::Val trailY = c[bv::y] - 16;
    if (c[gv::screwattack] == 0 && (c[gv::currentsuit] < 2 || c[gv::spacejump] == 0)) {
        if (c[iv::fxtimer] == 0 && Chance(c, 4)) DriftingBubble(c, trailY, 200, 60, 0.2);
    } else if (c[gv::screwattack] == 0 && c[gv::currentsuit] >= 2 && c[gv::spacejump] == 1) {
        if (c[iv::fxtimer] == 0 && Chance(c, 2)) DriftingBubble(c, trailY, 200, 60, 0.5);
    } else if (c[gv::screwattack] == 1) {
        if (c[iv::fxtimer] == 0) DriftingBubble(c, trailY, 120, 60, 0.5);
    }
}

void SuperJumpBurst(rt::Ctx& c) {
    REPEAT(10) {
        rt::Val x = c[bv::x], y = c[bv::y], direction = 0;
        if (c[iv::sjdir] == 0) {
            MARK(c); const rt::Val spread = bi::random_range(c, -8, 8);
            x = x + spread;
            direction = 90;
        } else {
            MARK(c); const rt::Val rise = bi::random(c, 16);
            y = y - rise;
            direction = c[iv::sjdir] == 1 || c[iv::sjdir] == 3 ? 180 : 0;
        }
        if (!Character_NewBubble(c, x, y)) continue;
        const rt::Target bubble = c.of(c[iv::bubble]);
        MARK(c); const rt::Val wait = bi::random(c, 60);
        MARK(c); bubble[bv::alarm][0] = wait + 60;
        MARK(c); bubble[bv::direction] = direction;
        MARK(c); const rt::Val speed = bi::random(c, 1.5);
        MARK(c); bubble[bv::speed] = speed + 0.5;
    }
}

void BrakingBubble(rt::Ctx& c) {
    MARK(c); const rt::Val spread = bi::random_range(c, -4, 4);
    if (!Character_NewBubble(c, c[bv::x] + spread, c[bv::y])) return;
    MARK(c); const rt::Val wait = bi::random(c, 60);
    MARK(c); c.of(c[iv::bubble])[bv::alarm][0] = wait + 60;
}

}  // namespace

void CharacterStep_LiquidSurface(rt::Ctx& c) {
    CrossSurface(c);
    LooseBubble(c);
    if (!rt::set(c[iv::inwater])) return;
    if (Character_Is(c, iv::JUMPING) && c[iv::vjump] == 0) SpinTrail(c);
    if (Character_Is(c, iv::SUPERJUMP) && c[iv::statetime] == 0) SuperJumpBurst(c);
    if (Character_Is(c, iv::BRAKING) && c[iv::statetime] < 60 && c[iv::fxtimer] == 0) BrakingBubble(c);
}
