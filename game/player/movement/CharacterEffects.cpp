// The tests and effects that several phases of the player's step share.
#include "player/movement/CharacterStep.h"

bool Character_SlowingWater(rt::Ctx& c) {
    return (rt::set(c[iv::inwater]) || c[iv::waterfall] > 0) && c[gv::currentsuit] != 2;
}

bool Character_SolidAt(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    MARK(c); return rt::set(bi::position_meeting(c, x, y, obj::oSolid));
}

bool Character_Pressed(const rt::Val& held, const rt::Val& pushedSteps) {
    return rt::set(held) && pushedSteps == 0;
}

void Character_SmokePuff(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    MARK(c); c[iv::smk] = bi::instance_create(c, x, y, obj::oFXAnimSpark);
    const rt::Target puff = c.of(c[iv::smk]);
    MARK(c); puff[bv::image_speed] = 0.5;
    MARK(c); puff[iv::additive] = 0;
    MARK(c); puff[bv::sprite_index] = spr::sSmoke1;
    MARK(c); puff[bv::image_alpha] = 0.6;
}

void Character_BubbleBurst(rt::Ctx& c, int base, CharacterBubbles kind) {
    MARK(c); const rt::Val extra = bi::random(c, 4);
    MARK(c); const rt::Val count = base + bi::floor(c, extra);
    REPEAT(count) {
        MARK(c); c[iv::bubble] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oLBubble);
        MARK(c); const bool exists = rt::set(bi::instance_exists(c, c[iv::bubble]));
        if (!exists) continue;
        const rt::Target bubble = c.of(c[iv::bubble]);
        if (kind == CharacterBubbles::SCATTERED) {
            MARK(c); bubble[bv::hspeed] = bi::random_range(c, -1.5, 1.5);
            MARK(c); const rt::Val rise = bi::random(c, 0.5);
            MARK(c); bubble[bv::vspeed] = -rise - 0.1;
        } else {
            MARK(c); const rt::Val drift = bi::random(c, 2);
            MARK(c); bubble[bv::hspeed] = kind == CharacterBubbles::AWAY_LEFT ? -drift : drift;
            MARK(c); const rt::Val rise = bi::random(c, 1);
            MARK(c); bubble[bv::vspeed] = -rise - 0.1;
        }
        MARK(c); const rt::Val life = bi::random(c, 120);
        MARK(c); bubble[bv::alarm][0] = life + 90;
    }
}
