// The helpers the player's special states share.
#include "player/movement/CharacterSpecial.h"

void Character_WalkToSavePoint(rt::Ctx& c, bool snap) {
    if (c[bv::x] < c[gv::savexpos]) {
        MARK(c); c[bv::x] += 1;
    }
    if (c[bv::x] > c[gv::savexpos]) {
        MARK(c); c[bv::x] -= 1;
    }
    if (snap && Character_NearlyAt(c[bv::x], c[gv::savexpos])) {
        MARK(c); c[bv::x] = c[gv::savexpos];
    }
}

bool Character_NearlyAt(const rt::Val& value, const rt::Val& target) {
    const rt::Val gap = value - target;
    return gap != 0 && gap > -1 && gap < 1;
}

void Character_SuitSprite(rt::Ctx& c, const rt::Asset& suit0, const rt::Asset& suit1, const rt::Asset& suit2,
                          const rt::Asset& variant) {
    const rt::Asset* suit = nullptr;
    if (c[gv::currentsuit] == 0) suit = &suit0;
    if (c[gv::currentsuit] == 1) suit = &suit1;
    if (c[gv::currentsuit] == 2) suit = &suit2;
    if (!suit) return;
    MARK(c); c[bv::sprite_index] = scr::scr_suit_sprites(c, *suit, variant);
}

namespace {

rt::Val ZeroIfUndefined(rt::Val value) { return value.undefined() ? rt::Val(0) : value; }

}  // namespace

rt::Val Character_Read(rt::Ctx& c, const rt::Asset& object, rt::IVar v) {
    return ZeroIfUndefined(c.of(object)[v]);
}

rt::Val Character_DiffMult(rt::Ctx& c) { return Character_Read(c, obj::oControl, iv::mod_diffmult); }

const rt::GVar* Character_SuitRate(rt::Ctx& c, const rt::GVar& basic, const rt::GVar& heat, const rt::GVar& third) {
    if (c[gv::currentsuit] == 0) return &basic;
    if (c[gv::currentsuit] == 1) return &heat;
    if (c[gv::currentsuit] == 2) return c[gv::item][5] == 0 ? &heat : &third;
    return nullptr;
}

void Character_DeathCheck(rt::Ctx& c) {
    if (!(c[gv::playerhealth] <= 0)) return;
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 1);
    }
}

void Character_Disarm(rt::Ctx& c) {
    MARK(c); c[iv::canbehit] = 0;
    MARK(c); c[iv::speedboost] = 0;
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::charge] = 0;
}

void Character_StopSuperJumpLoop(rt::Ctx& c) {
    MARK(c); const bool looping = rt::set(scr::sfx_isplaying(c, snd::sndSJLoop));
    if (looping) {
        MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
    }
}

void Character_OpenRecoveryWindow(rt::Ctx& c) {
    if (Character_Pressed(c[iv::kJump], c[iv::kJumpPushedSteps]) && c[iv::canrecover] == 0) {
        MARK(c); c[iv::canrecover] = 30;
    }
}

void Character_ThrownFall(rt::Ctx& c, bool doubleOnLanding) {
    MARK(c); c[iv::yAcc] += 0.3;
    MARK(c); c[iv::xFric] = 1;
    if (c[bv::image_index] > 2.5) {
        MARK(c); c[bv::image_index] = 2;
    }
    if (c[iv::statetime] == 30) {
        MARK(c); c[iv::canbehit] = 1;
    }
    Character_OpenRecoveryWindow(c);
    if (!(c[iv::yVel] > 0)) return;
    MARK(c); const rt::Val floor = scr::isCollisionBottom(c, 1);
    if (!(floor > 0)) return;
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::yAcc] = 0;
    if (doubleOnLanding) {
        MARK(c); c[iv::xVel] *= 2;
    }
    MARK(c); c[iv::canbehit] = 1;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::state] = c[iv::KNOCKBACK1_LAND];
    MARK(c); scr::sfx_play(c, snd::sndKnockdown);
}

void Character_SmallPuff(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    Character_SmokePuff(c, x, y);
    const rt::Target puff = c.of(c[iv::smk]);
    MARK(c); puff[bv::image_xscale] = 0.7;
    MARK(c); puff[bv::image_yscale] = 0.7;
}

bool Character_NewBubble(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    MARK(c); c[iv::bubble] = bi::instance_create(c, x, y, obj::oLBubble);
    MARK(c); return rt::set(bi::instance_exists(c, c[iv::bubble]));
}
