// The firing control, once per player step: the press shot or missile, the
// bombs of the ball form, the beam charge, its release or burst, the charge
// sparks, and the player's beam damage.
#include <cmath>
#include <initializer_list>

#include "player/weapons/fire/Fire.h"

namespace {

bool Is(rt::Ctx& c, rt::IVar named) { return c[iv::state] == c[named]; }
bool IsAny(rt::Ctx& c, std::initializer_list<rt::IVar> named) {
    for (rt::IVar n : named)
        if (Is(c, n)) return true;
    return false;
}

// Held counts the truncated value; released is the condition test.
bool Held(rt::Ctx& c) { return std::trunc(c[iv::kFire].get().real()) > 0; }
bool Released(rt::Ctx& c) { return !rt::set(c[iv::kFire]); }

bool NoNoise(rt::Ctx& c) {
    MARK(c); const rt::Val noise = bi::instance_exists(c, obj::oEMPNoise);
    return !rt::set(noise);
}

bool BeamSelected(rt::Ctx& c) {
    return (c[gv::opmslstyle] == 0 && c[iv::armmsl] == 0) ||
           (c[gv::opmslstyle] == 1 && (c[gv::currentweapon] == 0 || c[gv::currentweapon] == 3));
}
bool MissileArmed(rt::Ctx& c) {
    return (c[gv::opmslstyle] == 0 && c[iv::armmsl] == 1) ||
           (c[gv::opmslstyle] == 1 && (c[gv::currentweapon] == 1 || c[gv::currentweapon] == 2));
}
bool PowerBombSelected(rt::Ctx& c) {
    return (c[gv::opmslstyle] == 0 && c[iv::armmsl] == 1) || (c[gv::opmslstyle] == 1 && c[gv::currentweapon] == 3);
}

bool NoneOf(rt::Ctx& c, const rt::Asset& object) {
    MARK(c); const rt::Val n = bi::instance_number(c, object);
    return n == 0;
}

bool StillMoving(rt::Ctx& c) {
    return c[iv::turning] != 0 || c[iv::morphing] != 0 || c[iv::unmorphing] != 0 || c[iv::walljumping] != 0;
}

// The prelude runs on every new press; a shot leaves only from a firing pose.
void PressShot(rt::Ctx& c) {
    if (!(Held(c) && c[iv::kFirePushedSteps] == 0 && c[iv::nofire] == 0 && !StillMoving(c) &&
          c[iv::monster_drain] == 0 && NoNoise(c)))
        return;
    MARK(c); c[iv::nofire] = 6;
    MARK(c); c[iv::idle] = 0;
    MARK(c); scr::chStepSetSprite(c);
    if (Is(c, iv::RUNNING)) {
        MARK(c); c[iv::firing] = 60;
    }
    if (!Fire_UprightPose(c) && !Fire_GripPose(c)) return;
    if (BeamSelected(c)) Fire_Aimed(c, scr::shoot_beam);
    if (MissileArmed(c)) Fire_Aimed(c, scr::shoot_missile);
}

void LayPowerBomb(rt::Ctx& c) {
    MARK(c); c[iv::bmb] = bi::instance_create(c, c[bv::x], c[bv::y] - 5, obj::oPBomb);
    if (Is(c, iv::GRABBEDQUEENBELLY)) {
        MARK(c); c.of(c[iv::bmb])[iv::special] = 1;
    }
    MARK(c); c[gv::pbombs] -= 1;
    if (c[gv::currentweapon] == 3 && c[gv::pbombs] == 0) {
        MARK(c); c[gv::currentweapon] = 0;
    }
}

// In the second step of a press in the ball forms (and the queen's holds),
// whatever the cooldown.
void Bombs(rt::Ctx& c) {
    const rt::Val s = c[iv::state];
    if (!(Held(c) && c[iv::kFirePushedSteps] == 1 &&
          (s == 23 || s == 24 || s == 27 || Is(c, iv::GRABBEDQUEENMORPH) || Is(c, iv::GRABBEDQUEENBELLY)) &&
          NoNoise(c)))
        return;
    if (c[gv::bomb] == 1) {
        MARK(c); const rt::Val bombs = bi::instance_number(c, obj::oBomb);
        if (bombs <= 2 && ((c[gv::opmslstyle] == 0 && c[iv::armmsl] == 0) ||
                           (c[gv::opmslstyle] == 1 && c[gv::currentweapon] < 3))) {
            MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] - 5, obj::oBomb);
            MARK(c); scr::sfx_play(c, snd::sndBombSet);
        }
    }
    if (!(PowerBombSelected(c) && c[gv::pbombs] > 0 && NoneOf(c, obj::oPBomb) && NoneOf(c, obj::oPBombExpl) &&
          NoneOf(c, obj::oQueenFinalExplosion)))
        return;
    if (Is(c, iv::GRABBEDQUEENMORPH)) return;
    if (Is(c, iv::GRABBEDQUEENBELLY)) {
        MARK(c); const rt::Val mark = c.of(obj::oQueenFront)[bv::x] + 81;
        MARK(c); const rt::Val distance = bi::distance_to_point(c, mark, c[bv::y]);
        if (distance <= 4) LayPowerBomb(c);
        return;
    }
    LayPowerBomb(c);
}

void ChargeGrowth(rt::Ctx& c) {
    if (Held(c) && c[iv::kFirePushedSteps] > 15 && c[iv::chargebeam] < 1 && c[iv::nofire] == 0 &&
        c[iv::sjball] == 0 && c[iv::monster_drain] == 0 && !IsAny(c, {iv::SJSTART, iv::SUPERJUMP, iv::SJEND}) &&
        c[gv::cbeam] == 1 && NoNoise(c)) {
        MARK(c); c[iv::chargebeam] += 0.02;
    }
}

bool ChargeCancelled(rt::Ctx& c) {
    return c[iv::facing] == 0 ||
           IsAny(c, {iv::IDLE, iv::SAVING, iv::SAVINGSHIP, iv::SAVINGFX, iv::SAVINGSHIPFX, iv::HURT, iv::KNOCKBACK1,
                     iv::KNOCKBACK1_LAND, iv::KNOCKBACK2, iv::KNOCKBACK2_LAND, iv::GRABBEDGAMMA, iv::WATERJET,
                     iv::LOCKEDBALL, iv::RECOVER, iv::A4EXPL, iv::ELEVATOR, iv::GRABBEDQUEENMORPH,
                     iv::GRABBEDQUEENBELLY}) ||
           (Is(c, iv::GRABBEDQUEEN) && c[bv::image_index] < 2) || MissileArmed(c) || c[gv::cbeam] == 0;
}

// A release while the body is still turning, climbing or super-jumping
// keeps the charge and is tried again next step; a full charge that reaches
// the ball form bursts into bombs.
void ChargeHandling(rt::Ctx& c) {
    if (!(c[iv::chargebeam] > 0)) return;
    MARK(c); c[iv::idle] = 0;
    if (ChargeCancelled(c)) {
        MARK(c); c[iv::chargebeam] = 0;
    }
    if (Released(c)) {
        MARK(c); scr::charge_beam_fire(c);
        if (!StillMoving(c) && !IsAny(c, {iv::CLIMBING, iv::SJSTART, iv::SUPERJUMP, iv::SJEND, iv::BRAKING})) {
            MARK(c); c[iv::chargebeam] = 0;
        }
    }
    if (IsAny(c, {iv::BALL, iv::AIRBALL, iv::SPIDERBALL})) {
        if (c[iv::chargebeam] >= 1 && c[gv::bomb] == 1) {
            MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] - 5, obj::oChargeBomb);
        }
        MARK(c); c[iv::chargebeam] = 0;
    }
    if (Is(c, iv::RUNNING)) {
        MARK(c); c[iv::firing] = 60;
    }
}

void ChargeSparks(rt::Ctx& c) {
    if (NoneOf(c, obj::oChargeBeamSpark1) && c[iv::chargebeam] > 0) {
        MARK(c); bi::instance_create(c, c[bv::x] + c[iv::aspr2x], c[bv::y] + c[iv::aspr2y], obj::oChargeBeamSpark1);
    }
}

void BeamDamage(rt::Ctx& c) {
    MARK(c); c[iv::damage] = 15;
    for (const rt::GVar flag : {gv::wbeam, gv::ibeam, gv::sbeam, gv::pbeam}) {
        if (c[flag] > 0.5) {
            MARK(c); c[iv::damage] *= 1.5;
        }
    }
}

}  // namespace

DynValue* qvl_Script_chStepFire(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_chStepFire", result, argc, args};
    PressShot(c);
    Bombs(c);
    ChargeGrowth(c);
    ChargeHandling(c);
    ChargeSparks(c);
    BeamDamage(c);
    return c.ret();
}
