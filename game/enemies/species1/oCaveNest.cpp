// The cave nest, which carries its own small health and flash since it has
// no parent, and the dropper it releases: it seeps out, falls, lands and
// sinks into the ground.

#include "enemies/species1/Species.h"

void qvl_Object_oCaveNest_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Create_0"};
    MARK(c); c[iv::myhealth] = 10;
    MARK(c); c[iv::stun] = 0;
    MARK(c); c[iv::flashing] = 0;
    MARK(c); c[iv::fxtimer] = 0;
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[bv::image_speed] = 0;
}

void qvl_Object_oCaveNest_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Alarm_0"};
    MARK(c); const rt::Val distance = bi::distance_to_object(c, obj::oCharacter);
    if (distance < 120) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] + 4, obj::oCavedropper);
    }
    MARK(c); c[bv::alarm][0] = 120;
}

void qvl_Object_oCaveNest_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Step_0"};
    if (c[iv::fxtimer] < 5) {
        MARK(c); c[iv::fxtimer] += 1;
    } else {
        MARK(c); c[iv::fxtimer] = 0;
    }
    if (c[iv::stun] > 0) {
        MARK(c); c[iv::stun] -= 1;
    }
    if (c[iv::flashing] > 0) {
        MARK(c); c[iv::flashing] -= 1;
    }
}

// A beam hurts the nest in every step it touches it, whether or not the beam
// may still hit; only its impact and its end depend on the beam.
void qvl_Object_oCaveNest_Collision_439(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Collision_439"};
    if (rt::set(c.of(rt::OTHER)[iv::dohit])) {
        WITH(c, rt::OTHER) {
            MARK(c); bi::event_user(c, 0);
        }
    }
    if (c.of(rt::OTHER)[iv::pbeam] == 0) {
        WITH(c, rt::OTHER) {
            MARK(c); bi::instance_destroy(c);
        }
    }
    MARK(c); bi::event_user(c, 0);
}

namespace {

void ExplosionHit(rt::Ctx& c) {
    if (c[iv::stun] == 0) {
        MARK(c); bi::event_user(c, 0);
    }
}

}  // namespace

void qvl_Object_oCaveNest_Collision_438(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Collision_438"};
    ExplosionHit(c);
}

void qvl_Object_oCaveNest_Collision_437(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Collision_437"};
    ExplosionHit(c);
}

void qvl_Object_oCaveNest_Collision_435(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Collision_435"};
    ExplosionHit(c);
}

// The destroying hit still flashes and plays the hit sound after the death
// sound.
void qvl_Object_oCaveNest_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Other_10"};
    MARK(c); c[iv::dmg] = c.of(rt::OTHER)[iv::damage];
    if (c[gv::difficulty] == 2) {
        MARK(c); c[iv::dmg] = bi::ceil(c, c[iv::dmg] / 2);
    }
    MARK(c); c[iv::myhealth] -= c[iv::dmg];
    if (c[iv::myhealth] <= 0) {
        MARK(c); bi::event_user(c, 1);
        MARK(c); c[gv::kills] += 1;
    }
    MARK(c); c[iv::stun] = 4;
    MARK(c); c[iv::flashing] = 5;
    MARK(c); c[iv::fxtimer] = 0;
    MARK(c); scr::PlaySoundMono(c, snd::sndEHit1);
}

void qvl_Object_oCaveNest_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Other_11"};
    MARK(c); c[iv::expl] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXAnimSpark);
    const rt::Target expl = c.of(c[iv::expl]);
    MARK(c); expl[bv::image_speed] = 0.5;
    MARK(c); expl[iv::additive] = 0;
    MARK(c); expl[bv::sprite_index] = spr::sExpl1;
    MARK(c); expl[bv::depth] = -150;
    MARK(c); scr::sfx_play(c, snd::sndEDeath1);
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oCaveNest_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCaveNest_Draw_0"};
    const auto draw = [&c](const rt::Val& colour, const rt::Val& alpha) {
        MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y],
                                     c[bv::image_xscale], 1, c[bv::image_angle], colour, alpha);
    };
    if (!rt::set(c[iv::flashing])) {
        draw(-1, c[bv::image_alpha]);
        return;
    }
    Enemy_DrawHitFlash(c, draw);
}

void qvl_Object_oCavedropper_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCavedropper_Create_0"};
    MARK(c); bi::event_inherited(c);
    MARK(c); c[iv::myhealth] = 5;
    MARK(c); c[iv::damage] = 6;
    MARK(c); c[iv::hitsound] = snd::sndEHit1;
    MARK(c); c[iv::deathsound] = snd::sndEDeath2;
    MARK(c); c[iv::frozenspr] = spr::sCavedropperFrozen;
    MARK(c); c[iv::facing] = 1;
    MARK(c); c[iv::state] = 1;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::y] -= 10;
}

namespace {

bool OnGroundTile(rt::Ctx& c, const rt::Val& x, const rt::Val& y) {
    MARK(c); const rt::Val tile = scr::get_ground_tile(c, x, y);
    return tile != -1;
}

// Sunk in: both points above the sprite's top lie in ground. Left the
// ground: either point below its feet lies in none.
bool SunkOrUnsupported(rt::Ctx& c) {
    const rt::Val xoff = c[bv::sprite_xoffset], yoff = c[bv::sprite_yoffset];
    if (OnGroundTile(c, c[bv::x] - xoff, c[bv::y] - yoff - 8) &&
        OnGroundTile(c, c[bv::x] + xoff, c[bv::y] - yoff - 8))
        return true;
    return !OnGroundTile(c, c[bv::x] - xoff, c[bv::y] + yoff + 1) ||
           !OnGroundTile(c, c[bv::x] + xoff, c[bv::y] + yoff + 1);
}

}  // namespace

void qvl_Object_oCavedropper_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCavedropper_Step_0"};
    MARK(c); bi::event_inherited(c);
    if (c[iv::state] == 1 && c[iv::frozen] == 0) {
        MARK(c); c[bv::sprite_index] = spr::sCavedropperA;
        MARK(c); c[bv::image_speed] = 0.5;
        MARK(c); c[bv::y] += 0.5;
        if (c[iv::statetime] == 30) {
            MARK(c); c[iv::state] = 2;
            MARK(c); c[iv::statetime] = 0;
        }
    }
    if (c[iv::state] == 2) {
        MARK(c); c[bv::sprite_index] = spr::sCavedropper;
        MARK(c); c[bv::image_speed] = 0.5;
        if (c[iv::frozen] == 0) {
            MARK(c); c[bv::gravity_direction] = 270;
            MARK(c); c[bv::gravity] = 0.4;
            if (c[bv::speed] > 6) {
                MARK(c); c[bv::speed] = 6;
            }
        }
        if (c[iv::statetime] > 10) {
            MARK(c); const rt::Val ground = bi::collision_line(c, c[bv::x] - 3, c[bv::y] + 2, c[bv::x] + 3,
                                                               c[bv::y] + 2, obj::oSolid, 1, 1);
            if (ground > 0 || c[bv::y] > c[bv::room_height] + 20) {
                MARK(c); c[iv::state] = 3;
                MARK(c); c[iv::statetime] = 0;
            }
        }
    }
    if (c[iv::state] == 3) {
        MARK(c); c[bv::vspeed] = 0.5;
        MARK(c); c[bv::gravity] = 0;
        MARK(c); c[bv::sprite_index] = spr::sCavedropper;
        MARK(c); c[bv::image_speed] = 0.2;
        if (SunkOrUnsupported(c)) {
            MARK(c); bi::instance_destroy(c);
        }
    }
    if (c[iv::state] == 100) {
        MARK(c); scr::enemy_death(c);
    }
}
