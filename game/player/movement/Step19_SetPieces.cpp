// Set pieces that hold the character: stunned by the area-4 escape
// explosion, it is put down at a fixed spot, smokes, slowly gets up and the
// music changes; caught as a ball by the area-2 water jet, it is lifted,
// pushed along the ceiling and let go as a ball in the air.
#include "player/movement/CharacterSpecial.h"

namespace {

void Stunned(rt::Ctx& c) {
    if (c[iv::statetime] == 0) {
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[bv::image_speed] = 0;
        MARK(c); c[iv::chargebeam] = 0;
    }
    if (c[iv::statetime] == 180) {
        MARK(c); c[bv::x] = 128;
        MARK(c); c[bv::y] = 192;
        MARK(c); c[iv::facing] = c[iv::RIGHT];
        MARK(c); c[bv::image_index] = 1;
    }
    if (c[iv::statetime] > 180 && c[iv::statetime] < 400 && c[iv::fxtimer] == 0) {
        MARK(c); const rt::Val spread = bi::random(c, 16);
        Character_SmallPuff(c, c[bv::x] - 8 + spread, c[bv::y] - 2);
        const rt::Target puff = c.of(c[iv::smk]);
        MARK(c); puff[bv::vspeed] = -1;
        MARK(c); puff[bv::depth] = -10;
    }
    if (c[iv::statetime] == 500) {
        MARK(c); c[bv::image_speed] = 0.1;
    }
    if (!(c[bv::image_index] > 3.5)) return;
    MARK(c); c[bv::image_speed] = 0;
    if (c[iv::statetime] > 600) {
        MARK(c); c[iv::landing] = 1;
        MARK(c); c[iv::turning] = 0;
        MARK(c); c[bv::image_index] = 0;
        MARK(c); c[iv::statetime] = 0;
        MARK(c); c[iv::state] = c[iv::STANDING];
        MARK(c); c[iv::idle] = 0;
        MARK(c); scr::mus_change(c, snd::musArea4B);
    }
}

void WaterJet(rt::Ctx& c) {
    MARK(c); c[iv::yFric] = 1;
    MARK(c); c[iv::xFric] = 1;
    if (c[iv::statetime] == 0) {
        Character_SuitSprite(c, spr::sMorphBall, spr::sVMorphBall, spr::sGMorphBall, spr::sMorphBall_quorel);
        MARK(c); c[bv::image_speed] = 0;
        MARK(c); c[bv::image_index] = 4;
        MARK(c); c[iv::xVel] = 0;
        MARK(c); c[iv::xAcc] = 0;
        MARK(c); c[iv::yVel] = 0;
        MARK(c); c[iv::yAcc] = 0;
    }
    if (c[iv::statetime] == 120) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oA2WaterSpawner);
        MARK(c); c[iv::w] = bi::instance_create(c, c[bv::x], c[bv::y] - 8, obj::oFXAnimSpark);
        const rt::Target splash = c.of(c[iv::w]);
        MARK(c); splash[bv::image_speed] = 0.6;
        MARK(c); splash[iv::additive] = 0;
        MARK(c); splash[bv::sprite_index] = spr::sWaterSplash;
        MARK(c); splash[bv::image_alpha] = 0.8;
        MARK(c); scr::sfx_play(c, snd::sndA2WJStart);
        MARK(c); scr::sfx_loop(c, snd::sndA2WJLoop);
    }
    if (c[iv::statetime] > 120) {
        MARK(c); c[iv::yVel] = -8;
    }
    MARK(c); const rt::Val ceiling = scr::isCollisionTop(c, 1);
    if (ceiling > 0 && c[iv::statetime] > 140) {
        MARK(c); c[iv::xVel] = 8;
    } else {
        MARK(c); c[iv::xVel] = 0;
    }
    if (c[iv::statetime] == 500) {
        MARK(c); c[iv::state] = c[iv::AIRBALL];
        MARK(c); c[iv::statetime] = 0;
    }
}

}  // namespace

void CharacterStep_SetPieces(rt::Ctx& c) {
    if (Character_Is(c, iv::A4EXPL)) Stunned(c);
    if (Character_Is(c, iv::WATERJET)) WaterJet(c);
}
