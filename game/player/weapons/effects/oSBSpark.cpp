// The speed dash's sparks (oSBSpark) and the after-images that stand for
// one moment each: the dash's frozen copy of the player's look
// (oCharacterTrail) and the spinning jump's rotated suit sprite
// (oSpaceJumpTrail). The look makes one on each step that calls for one.
#include "player/weapons/effects/Effects.h"

namespace {

using effects::WHITE;
using effects::Whole;

// Once the fade has begun the image loses `step` of alpha a step and goes
// at the first step it is no longer above zero.
void Fade(rt::Ctx& c, double step) {
    if (!rt::set(c[iv::fadeout])) return;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= step;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

// Alarms run before the steps: the fade starts with the first one.
void StartFade(rt::Ctx& c) {
    MARK(c); c[iv::fadeout] = 1;
}

// The after-images start fainter without the spinning jump attack.
void StartAlpha(rt::Ctx& c, double faint) {
    MARK(c); c[bv::image_alpha] = 0.5;
    if (c[gv::screwattack] == 0) {
        MARK(c); c[bv::image_alpha] = faint;
    }
    MARK(c); c[bv::alarm][0] = 1;
    MARK(c); c[iv::fadeout] = 0;
}

// By suit, then ordinary or quorel mode.
const rt::Asset* const SPACE_JUMP[3][2] = {
    {&spr::sSpaceJumpTrail, &spr::sSpaceJumpTrail_quorel},
    {&spr::sSpaceJumpTrailOstrel, &spr::sSpaceJumpTrailOstrel_quorel},
    {&spr::sSpaceJumpTrailGravity, &spr::sSpaceJumpTrailGravity_quorel},
};

void FreeSurface(rt::Ctx& c) {
    MARK(c); bi::surface_free(c, c[iv::mysurf]);
}

}  // namespace

void qvl_Object_oSBSpark_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBSpark_Create_0"};
    MARK(c); c[bv::image_speed] = 0.5;
    MARK(c); c[iv::xoffset] = 4 + bi::random(c, 5);
    MARK(c); c[bv::alarm][0] = 4;
    MARK(c); c[iv::follow] = 1;
    MARK(c); c[iv::fxtimer] = 0;
}

void qvl_Object_oSBSpark_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBSpark_Alarm_0"};
    MARK(c); c[iv::follow] = 0;
}

// Level with the running player, ahead of it, for four steps; the spark
// never moves up or down. It flickers whether or not the player is there.
void qvl_Object_oSBSpark_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBSpark_Step_0"};
    MARK(c); const bool player = rt::set(bi::instance_exists(c, obj::oCharacter));
    if (player) {
        const rt::Target p = c.of(obj::oCharacter);
        const bool running = p[iv::state] == p[iv::RUNNING];
        if (running && Whole(p[iv::speedboost]) < 1) {
            MARK(c); bi::instance_destroy(c);
        } else if (running && rt::set(c[iv::follow])) {
            if (p[iv::xVel] > 0) {
                MARK(c); c[bv::x] = p[bv::x] + c[iv::xoffset];
            } else {
                MARK(c); c[bv::x] = p[bv::x] - c[iv::xoffset];
                MARK(c); c[bv::image_xscale] = -1;
            }
        }
        if (!running) {
            MARK(c); bi::instance_destroy(c);
        }
    }
    MARK(c); c[iv::fxtimer] = c[iv::fxtimer] <= 0.5 ? 1 : 0;
}

void qvl_Object_oSBSpark_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBSpark_Other_7"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oSBSpark_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBSpark_Draw_0"};
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_sprite_ext(c, c[bv::sprite_index], -1, c[bv::x], c[bv::y], c[bv::image_xscale], 1, 0, -1,
                                 0.3 + 0.5 * c[iv::fxtimer]);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

// The player's look as it is now, frozen in a surface of the trail's own.
void qvl_Object_oCharacterTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Create_0"};
    StartAlpha(c, 0.3);
    MARK(c); c[iv::mysurf] = bi::surface_create(c, 64, 64);
    const rt::Target p = c.of(obj::oCharacter);
    MARK(c); const bool look = rt::set(bi::surface_exists(c, p[iv::surf]));
    if (look) {
        MARK(c); bi::surface_copy(c, c[iv::mysurf], 0, 0, p[iv::surf]);
    }
}

void qvl_Object_oCharacterTrail_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Alarm_0"};
    StartFade(c);
}

void qvl_Object_oCharacterTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Step_0"};
    Fade(c, 0.04);
}

// A lost surface shows nothing; the trail still fades and goes on time.
void qvl_Object_oCharacterTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Draw_0"};
    MARK(c); const bool kept = rt::set(bi::surface_exists(c, c[iv::mysurf]));
    if (kept) {
        MARK(c); bi::draw_surface_ext(c, c[iv::mysurf], c[bv::x] - 32, c[bv::y] - 54, 1, 1, 0, c[bv::image_blend],
                                      c[bv::image_alpha]);
    }
}

void qvl_Object_oCharacterTrail_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Destroy_0"};
    FreeSurface(c);
}

// A room that ends removes its trails without their Destroy event: the
// surface goes here, or every trail alive at a room change would keep its
// 64 x 64 surface for the rest of the game.
void qvl_Object_oCharacterTrail_Other_5(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oCharacterTrail_Other_5"};
    FreeSurface(c);
}

void qvl_Object_oSpaceJumpTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpaceJumpTrail_Create_0"};
    StartAlpha(c, 0.4);
}

void qvl_Object_oSpaceJumpTrail_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpaceJumpTrail_Alarm_0"};
    StartFade(c);
}

void qvl_Object_oSpaceJumpTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpaceJumpTrail_Step_0"};
    Fade(c, 0.03);
}

// A mirrored image turns a further half turn; a suit outside the three
// draws nothing.
void qvl_Object_oSpaceJumpTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpaceJumpTrail_Draw_0"};
    const int mode = c.of(obj::oControl)[iv::mod_quorel] == 1 ? 1 : 0;
    const double suit = Whole(c[gv::currentsuit]);
    const rt::Val angle = c[bv::image_xscale] == -1 ? c[bv::image_angle] + 180 : rt::Val(c[bv::image_angle]);
    for (int s = 0; s < 3; ++s) {
        if (suit != s) continue;
        MARK(c); bi::draw_sprite_ext(c, *SPACE_JUMP[s][mode], 0, c[bv::x], c[bv::y], c[bv::image_xscale], 1, angle,
                                     WHITE, c[bv::image_alpha]);
    }
}
