// The hopping robot: a body with a fang below and two claws that open as it
// hops towards the player every 60 steps and snap shut when it lands. Its
// frozen and disabled copies are reshaped to its three-part body, and it
// draws its parts itself.

#include "enemies/species1/Species.h"

void qvl_Object_oCrantel_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::canbeX] = 0;
    MARK(c); scr::makeActive(c);
    MARK(c); scr::setCollisionBounds(c, -10, -14, 14, 14);
    MARK(c); c[iv::myhealth] = 80;
    MARK(c); c[iv::freezehp] = 40;
    MARK(c); c[iv::damage] = 16;
    MARK(c); c[iv::stuntime] = 4;
    MARK(c); c[iv::hpush] = 6;
    MARK(c); c[iv::vpush] = -3;
    MARK(c); c[iv::hitmissileexpl] = 0;
    MARK(c); c[iv::hitsound] = snd::sndRobotHit1;
    MARK(c); c[iv::deathsound] = snd::sndRobotExpl;
    MARK(c); c[iv::canfreeze] = 1;
    MARK(c); c[iv::frozenspr] = spr::sCrantelFrozen;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::clawangle] = 0;
    MARK(c); c[iv::clawx] = -9;
    MARK(c); c[iv::clawy] = -1;
    MARK(c); c[iv::fangy] = 8;
    MARK(c); c[iv::hitemp] = 1;
    MARK(c); c[iv::empspr] = spr::sCrantelDisabled;
    MARK(c); c[bv::alarm][0] = 1;
}

// The hop starts whether or not the Crantel stands on the ground.
void qvl_Object_oCrantel_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Alarm_0"};
    if (c[iv::state] == 2) {
        const rt::Target player = c.of(obj::oCharacter);
        if (player[bv::y] - 20 > c[bv::y]) {
            MARK(c); c[iv::yVel] = -3;
        } else if (player[bv::y] - 20 < c[bv::y]) {
            MARK(c); c[iv::yVel] = -5;
        }
        if (player[bv::x] > c[bv::x]) {
            MARK(c); c[iv::xVel] = 2;
        } else if (player[bv::x] < c[bv::x]) {
            MARK(c); c[iv::xVel] = -2;
        }
        MARK(c); c[iv::clawangle] = 36;
        MARK(c); scr::sfx_play(c, snd::sndCrantelJump);
    }
    MARK(c); c[bv::alarm][0] = 60;
}

void qvl_Object_oCrantel_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Step_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); scr::enemy_active_check(c, 70);
    if (c[iv::active] == 1 && c[iv::stun] == 0 && c[iv::frozen] == 0 && c[iv::state] != 100) {
        if (c[iv::state] == 1) {
            MARK(c); c[iv::state] = 2;
        }
        if (c[iv::state] == 2) {
            MARK(c); c[iv::yVel] += 0.25;
            if (c[iv::clawangle] > 0) {
                MARK(c); c[iv::clawangle] -= 2;
            }
            if (Species_Touches(c, scr::isCollisionBottom, 1) && c[iv::yVel] > 0) {
                MARK(c); c[iv::xVel] = 0;
                MARK(c); c[iv::yVel] = 0;
                MARK(c); c[iv::clawangle] = -30;
            }
        }
        MARK(c); scr::moveTo(c, c[iv::xVel], c[iv::yVel]);
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death2(c);
        Species_Debris(c, 20);
    }
}

// A missile pushes a Crantel in the air along its flight; straight up or
// down it pushes nothing.
void qvl_Object_oCrantel_Collision_440(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Collision_440"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::yVel] != 0) {
        const rt::Val heading = c.of(rt::OTHER)[bv::direction];
        if (heading == 0 || heading == 45 || heading == 315) {
            MARK(c); c[iv::xVel] += 1.8;
        }
        if (heading == 180 || heading == 135 || heading == 225) {
            MARK(c); c[iv::xVel] -= 1.8;
        }
    }
}

namespace {

void ThrowClaw(rt::Ctx& c, double dx) {
    MARK(c); c[iv::deb] = bi::instance_create(c, c[bv::x] + dx, c[bv::y], obj::oDebris);
    const rt::Target claw = c.of(c[iv::deb]);
    MARK(c); claw[bv::sprite_index] = spr::sCrantelClawDisabled;
    MARK(c); claw[bv::depth] = -4;
}

}  // namespace

// The disabled body sits lower without its claws, which fall off.
void qvl_Object_oCrantel_Collision_186(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Collision_186"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c.of(c[iv::emp])[iv::collisionBoundsOffsetBottomY] = 4;
    ThrowClaw(c, -12);
    ThrowClaw(c, 12);
    MARK(c); c.of(c[iv::deb])[bv::image_xscale] = -1;
}

void qvl_Object_oCrantel_Other_25(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Other_25"};
    MARK(c); bi::event_inherited(c);
    const rt::Target frz = c.of(c[iv::frz]);
    MARK(c); frz[bv::sprite_index] = spr::sCrantelFangFrozen;
    MARK(c); frz[iv::spr0yoff] = c[iv::fangy];
    MARK(c); frz[iv::spr1] = spr::sCrantelFrozen;
    MARK(c); frz[iv::spr2] = spr::sCrantelClawFrozen;
    MARK(c); frz[iv::spr2xoff] = -c[iv::clawx];
    MARK(c); frz[iv::spr2yoff] = c[iv::clawy];
    MARK(c); frz[iv::spr2xs] = -1;
    MARK(c); frz[iv::spr2a] = 360 - c[iv::clawangle];
    MARK(c); frz[iv::spr3] = spr::sCrantelClawFrozen;
    MARK(c); frz[iv::spr3xoff] = c[iv::clawx];
    MARK(c); frz[iv::spr3yoff] = c[iv::clawy];
    MARK(c); frz[iv::spr3a] = c[iv::clawangle];
}

void qvl_Object_oCrantel_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Other_10"};
    MARK(c); bi::event_inherited(c);
    Species_HitDebris(c);
}

namespace {

void DrawFang(rt::Ctx& c, const rt::Val& colour, const rt::Val& alpha) {
    MARK(c); bi::draw_sprite_ext(c, spr::sCrantelFang, c[bv::image_index], c[bv::x], c[bv::y] + c[iv::fangy],
                                 c[bv::image_xscale], 1, c[bv::image_angle], colour, alpha);
}

void DrawClawsAndBody(rt::Ctx& c, const rt::Val& colour, const rt::Val& alpha) {
    MARK(c); bi::draw_sprite_ext(c, spr::sCrantelClaw, c[bv::image_index], c[bv::x] - c[iv::clawx],
                                 c[bv::y] + c[iv::clawy], -1, 1, 360 - c[iv::clawangle], colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, spr::sCrantelClaw, c[bv::image_index], c[bv::x] + c[iv::clawx],
                                 c[bv::y] + c[iv::clawy], 1, 1, c[iv::clawangle], colour, alpha);
    MARK(c); bi::draw_sprite_ext(c, c[iv::myspr], c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale], 1,
                                 c[bv::image_angle], colour, alpha);
}

}  // namespace

// In the flash the fang alone is lit three times, the claws and body once.
void qvl_Object_oCrantel_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCrantel_Draw_0"};
    MARK(c); c[iv::myspr] = c[bv::sprite_index];
    if (!rt::set(c[iv::flashing])) {
        DrawFang(c, -1, c[bv::image_alpha]);
        DrawClawsAndBody(c, -1, c[bv::image_alpha]);
        return;
    }
    MARK(c); const rt::Val grey = bi::make_colour_rgb(c, 80, 80, 80);
    DrawFang(c, grey, c[bv::image_alpha]);
    DrawClawsAndBody(c, grey, c[bv::image_alpha]);
    MARK(c); bi::draw_set_blend_mode(c, 1);
    const rt::Val lit = 1 - c[iv::fxtimer] * 0.25;
    for (int pass = 0; pass < 3; ++pass) DrawFang(c, -1, lit);
    DrawClawsAndBody(c, -1, lit);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}
