// The floor transitions round the ball form: crouching on a down press,
// braking (running off the floor, the end of a braking roll), the crouch out
// of a brake that stores the super-jump charge, and standing up.
#include "player/movement/CharacterStep.h"

namespace {

// With one aim button a held aim allows the crouch only pointing diagonally
// down; with two, any aim does.
bool AimAllowsCrouch(rt::Ctx& c) {
    const rt::Val aim = c[iv::aimdirection];
    const rt::Val style = c[gv::opaimstyle];
    return (style == 0 && (!rt::set(c[iv::kAim]) || aim == 4 || aim == 5)) || style == 1;
}

void Crouch(rt::Ctx& c) {
    if (!Character_Pressed(c[iv::kDown], c[iv::kDownPushedSteps])) return;
    MARK(c); const bool onGround = scr::platformCharacterIs(c, c[iv::ON_GROUND]) > 0.5;
    if (!onGround || Character_Is(c, iv::BALL) || Character_Is(c, iv::RUNNING) || Character_Is(c, iv::DUCKING) ||
        !AimAllowsCrouch(c))
        return;
    MARK(c); c[iv::state] = c[iv::DUCKING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); scr::sfx_play(c, snd::sndCrouch);
}

bool NothingHoldsUp(rt::Ctx& c) {
    MARK(c); const bool solid = rt::set(scr::isCollisionBottom(c, 1));
    if (solid) return false;
    MARK(c); const bool platform = rt::set(scr::isCollisionPlatformBottom(c, 1));
    if (!platform) return true;
    MARK(c); return scr::isCollisionPlatform(c) > 0.5;
}

void Braking(rt::Ctx& c) {
    MARK(c); c[iv::dash] = 0;
    if (NothingHoldsUp(c)) {
        MARK(c); c[iv::xAcc] = c[iv::xVel] / 1.2;
        MARK(c); c[iv::xVel] /= 2;
        MARK(c); c[iv::canturn] = 1;
        if (c[iv::sjball] == 0) {
            MARK(c); c[iv::state] = c[iv::JUMPING];
            MARK(c); c[iv::vjump] = 1;
        }
        if (c[iv::sjball] == 1) {
            MARK(c); c[iv::state] = c[iv::AIRBALL];
        }
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[bv::y] += 1;
    }
    if (c[iv::sjball] == 1 && c[iv::statetime] == 15) {
        MARK(c); c[iv::state] = c[iv::BALL];
        MARK(c); c[iv::canturn] = 1;
        MARK(c); c[iv::sjball] = 0;
    }
}

void CrouchOutOfBrake(rt::Ctx& c) {
    if (c[iv::sjball] == 0) {
        MARK(c); c[iv::state] = c[iv::DUCKING];
    }
    if (c[iv::sjball] == 1) {
        MARK(c); c[iv::state] = c[iv::BALL];
    }
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); c[iv::charge] = 240;
    MARK(c); scr::sfx_loop(c, snd::sndSBChargeLoop);
    MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target flash = c.of(c[iv::expl]);
    MARK(c); flash[bv::image_speed] = 0.5;
    MARK(c); flash[bv::sprite_index] = spr::sSBChargeFX;
    MARK(c); flash[bv::depth] = -150;
}

void StandUp(rt::Ctx& c) {
    MARK(c); c[iv::state] = c[iv::STANDING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::idle] = 0;
    MARK(c); c[iv::turning] = 0;
    MARK(c); c[iv::xVel] = 0;
    MARK(c); c[iv::xAcc] = 0;
    MARK(c); c[iv::noaimup] = 5;
    MARK(c); c[iv::unmorphing] = 0;
}

}  // namespace

void CharacterStep_CrouchAndBrake(rt::Ctx& c) {
    Crouch(c);
    if (Character_Is(c, iv::BRAKING)) Braking(c);
    if (Character_Is(c, iv::BRAKING) && c[iv::statetime] > 3 && rt::set(c[iv::kDown]) && !rt::set(c[iv::kLeft]) &&
        !rt::set(c[iv::kRight]))
        CrouchOutOfBrake(c);
    const rt::Val aim = c[iv::aimdirection];
    const bool aimUp = !rt::set(c[iv::kAim]) || aim == 2 || aim == 3 || c[gv::opaimstyle] == 1;
    if (Character_Pressed(c[iv::kUp], c[iv::kUpPushedSteps]) && Character_Is(c, iv::DUCKING) && aimUp) StandUp(c);
}
