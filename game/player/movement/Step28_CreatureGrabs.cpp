// Holds by creatures and set pieces: the gamma stage carries the character
// at its grab point and drains it until it lets go (or for 100 steps), the
// statue boss holds it for 300 steps, a set piece keeps a ball still, and
// the omega stage swats it off to tumble and land lying down. The gamma and
// the statue throw it off as a knock-down.
#include "player/movement/CharacterSpecial.h"

namespace {

void Stop(rt::Ctx& c) {
    MARK(c); c[iv::yVel] = 0;
    MARK(c); c[iv::xVel] = 0;
}

void GammaDrain(rt::Ctx& c) {
    const rt::GVar* rate =
        Character_SuitRate(c, gv::mod_grabbedgammaPS, gv::mod_grabbedgammaVS, gv::mod_grabbedgammaGS);
    if (!rate) return;
    const rt::Val multiplier = Character_DiffMult(c);
    MARK(c); c[gv::playerhealth] -= c[*rate] * multiplier;
}

void HeldByGamma(rt::Ctx& c) {
    Stop(c);
    // A creature killed while holding leaves no grab point: the character
    // stays where it is and the release below lets it go.
    MARK(c); const bool holder = rt::set(bi::instance_exists(c, obj::oMGamma));
    if (holder) {
        const rt::Target gamma = c.of(obj::oMGamma);
        const rt::Val x = gamma[bv::x] + gamma[iv::legba1x] + gamma[iv::legba2x] + 8 * gamma[iv::facing];
        const rt::Val y = gamma[bv::y] + gamma[iv::legba1y] + gamma[iv::legba2y] + 24;
        MARK(c); c[bv::x] = bi::round(c, x);
        MARK(c); c[bv::y] = bi::round(c, y);
    }
    MARK(c); c[iv::invincible] = 5;
    MARK(c); c[iv::canturn] = 0;
    GammaDrain(c);
    Character_DeathCheck(c);
    if (c[iv::statetime] == 0) {
        MARK(c); scr::sfx_stop_loops(c);
        MARK(c); scr::sfx_loop(c, snd::sndMGammaElecLoop);
    }
    const rt::Val holding = Character_Read(c, obj::oMGamma, iv::state);
    if (c[iv::statetime] == 100 || (holding != 9 && c[iv::statetime] > 1)) {
        MARK(c); c[iv::state] = c[iv::KNOCKBACK1];
        MARK(c); c[iv::statetime] = -1;
        const rt::Val towards = Character_Read(c, obj::oMGamma, iv::facing);
        MARK(c); c[iv::facing] = towards == 1 ? c[iv::LEFT] : c[iv::RIGHT];
        MARK(c); scr::sfx_stop(c, snd::sndMGammaElecLoop);
    }
}

void HeldByStatue(rt::Ctx& c) {
    Stop(c);
    MARK(c); c[iv::canturn] = 0;
    if (c[iv::statetime] > 300) {
        MARK(c); c[iv::state] = c[iv::KNOCKBACK1];
        MARK(c); c[iv::statetime] = -1;
        MARK(c); c[iv::xVel] = c[iv::facing] == c[iv::LEFT] ? 2 : -2;
    }
}

void SwattedByOmega(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        Character_Disarm(c);
        MARK(c); c[iv::yVel] = -0.3;
        MARK(c); c[iv::xVel] = 1.5 * Character_Read(c, obj::oMOmega, iv::xVel);
        MARK(c); c[iv::unmorphing] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0.12;
        Character_StopSuperJumpLoop(c);
    }
    Character_ThrownFall(c, true);
}

}  // namespace

void CharacterStep_CreatureGrabs(rt::Ctx& c) {
    if (Character_Is(c, iv::GRABBEDGAMMA)) HeldByGamma(c);
    if (Character_Is(c, iv::LOCKEDBALL)) Stop(c);
    if (Character_Is(c, iv::GRABBED)) HeldByStatue(c);
    if (Character_Is(c, iv::GRABBEDOMEGA)) SwattedByOmega(c);
}
