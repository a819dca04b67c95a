// The movement trails: the speed dash's shimmering after-images (oSBTrail),
// the ball's glow along its path (oMBTrail) and the jump's fading
// after-images (oJTrail). Each keeps the player's recent places in trailx
// and traily, newest first: entry 0 holds the place of the previous step,
// entry k the place k + 1 steps back.
#include "player/weapons/effects/Effects.h"

namespace {

using effects::WHITE;
using effects::Whole;

bool PlayerIn(const rt::Target& p, rt::IVar named) { return p[iv::state] == p[named]; }

void FillHistory(rt::Ctx& c, int entries) {
    MARK(c); c[iv::i] = 0;
    REPEAT(entries) {
        MARK(c); c[iv::trailx][c[iv::i]] = c[bv::x];
        MARK(c); c[iv::traily][c[iv::i]] = c[bv::y];
        MARK(c); c[iv::i] += 1;
    }
}

// Every entry moves one place older and entry 0 takes the trail's own
// place, the player's of the step before, before the trail follows.
void Record(rt::Ctx& c, int last) {
    for (int n = last; n >= 1; --n) {
        MARK(c); c[iv::trailx][n] = c[iv::trailx][n - 1];
    }
    MARK(c); c[iv::trailx][0] = c[bv::x];
    for (int n = last; n >= 1; --n) {
        MARK(c); c[iv::traily][n] = c[iv::traily][n - 1];
    }
    MARK(c); c[iv::traily][0] = c[bv::y];
}

void Follow(rt::Ctx& c, const rt::Target& p) {
    MARK(c); c[bv::x] = p[bv::x];
    MARK(c); c[bv::y] = p[bv::y];
}

// The dash's four after-images take each alpha in turn, one step apart.
constexpr double SHIMMER[4][4] = {
    {0.8, 0.6, 0.4, 0.2}, {0.2, 0.8, 0.6, 0.4}, {0.4, 0.2, 0.8, 0.6}, {0.6, 0.4, 0.2, 0.8}};

struct Colour {
    rt::IVar r, g, b;
};
// The controller's ball-trail colours of the power, heat and gravity suit:
// the ordinary set, the quorel mode's, and the quorel suit set's.
const Colour ORDINARY[3] = {{iv::Trail_P_R, iv::Trail_P_G, iv::Trail_P_B},
                            {iv::Trail_V_R, iv::Trail_V_G, iv::Trail_V_B},
                            {iv::Trail_G_R, iv::Trail_G_G, iv::Trail_G_B}};
const Colour QUOREL[3] = {{iv::Trail_P_R_F, iv::Trail_P_G_F, iv::Trail_P_B_F},
                          {iv::Trail_V_R_F, iv::Trail_V_G_F, iv::Trail_V_B_F},
                          {iv::Trail_G_R_F, iv::Trail_G_G_F, iv::Trail_G_B_F}};
const Colour QUOREL_SUITS[3] = {{iv::Trail_P_R_F_QT, iv::Trail_P_G_F_QT, iv::Trail_P_B_F_QT},
                                {iv::Trail_V_R_F_QT, iv::Trail_V_G_F_QT, iv::Trail_V_B_F_QT},
                                {iv::Trail_G_R_F_QT, iv::Trail_G_G_F_QT, iv::Trail_G_B_F_QT}};

// A suit outside the three keeps the colour the trail had.
void TakeSuitColour(rt::Ctx& c) {
    const rt::Target control = c.of(obj::oControl);
    const Colour* set = ORDINARY;
    if (Whole(control[iv::mod_quorel]) == 1) set = control[iv::vkt_quorelsuit] == 1 ? QUOREL_SUITS : QUOREL;
    for (int suit = 0; suit < 3; ++suit) {
        if (!(c[gv::currentsuit] == suit)) continue;
        const Colour& k = set[suit];
        MARK(c); c[bv::image_blend] =
            bi::make_colour_rgb(c, Whole(control[k.r]), Whole(control[k.g]), Whole(control[k.b]));
    }
}

}  // namespace

void qvl_Object_oSBTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBTrail_Create_0"};
    FillHistory(c, 10);
    MARK(c); c[iv::alpha1] = 0.8;
    MARK(c); c[iv::alpha2] = 0.6;
    MARK(c); c[iv::alpha3] = 0.4;
    MARK(c); c[iv::alpha4] = 0.2;
    MARK(c); c[iv::fx] = 0;
}

// The trail outlasts the dash while the player brakes or winds up or flies
// the super jump.
void qvl_Object_oSBTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBTrail_Step_0"};
    Record(c, 10);
    for (int phase = 0; phase < 4; ++phase) {
        if (!(c[iv::fx] == phase)) continue;
        MARK(c); c[iv::alpha1] = SHIMMER[phase][0];
        MARK(c); c[iv::alpha2] = SHIMMER[phase][1];
        MARK(c); c[iv::alpha3] = SHIMMER[phase][2];
        MARK(c); c[iv::alpha4] = SHIMMER[phase][3];
    }
    MARK(c); c[iv::fx] += 1;
    if (c[iv::fx] > 3) {
        MARK(c); c[iv::fx] = 0;
    }
    const rt::Target p = c.of(obj::oCharacter);
    Follow(c, p);
    if (p[iv::dash] == 0 && p[iv::charge] == 0 && !PlayerIn(p, iv::BRAKING) && !PlayerIn(p, iv::SJSTART) &&
        !PlayerIn(p, iv::SUPERJUMP)) {
        MARK(c); bi::instance_destroy(c);
    }
}

// Oldest first; the offsets leave some images unseen in some phases.
void qvl_Object_oSBTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSBTrail_Draw_0"};
    MARK(c); scr::draw_character_from_surface(c, c[iv::trailx][7], c[iv::traily][7], WHITE, c[iv::alpha4] - 0.4);
    MARK(c); scr::draw_character_from_surface(c, c[iv::trailx][5], c[iv::traily][5], WHITE, c[iv::alpha3] - 0.3);
    MARK(c); scr::draw_character_from_surface(c, c[iv::trailx][3], c[iv::traily][3], WHITE, c[iv::alpha2] - 0.15);
    MARK(c); scr::draw_character_from_surface(c, c[iv::trailx][1], c[iv::traily][1], WHITE, c[iv::alpha1]);
}

void qvl_Object_oMBTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMBTrail_Create_0"};
    FillHistory(c, 10);
}

void qvl_Object_oMBTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMBTrail_Step_0"};
    const rt::Target p = c.of(obj::oCharacter);
    if (!PlayerIn(p, iv::BALL) && !PlayerIn(p, iv::AIRBALL)) {
        MARK(c); bi::instance_destroy(c);
        return;
    }
    Record(c, 10);
    Follow(c, p);
    TakeSuitColour(c);
}

// Newest at half strength, each older one 0.05 fainter; entry 10 is kept
// but never drawn.
void qvl_Object_oMBTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMBTrail_Draw_0"};
    MARK(c); c[iv::i] = 0;
    REPEAT(10) {
        MARK(c); bi::draw_set_blend_mode(c, 1);
        MARK(c); bi::draw_sprite_ext(c, spr::sBallTrail, 0, c[iv::trailx][c[iv::i]], c[iv::traily][c[iv::i]], 1, 1, 0,
                                     c[bv::image_blend], (1 - 0.1 * c[iv::i]) * 0.5);
        MARK(c); bi::draw_set_blend_mode(c, 0);
        MARK(c); c[iv::i] += 1;
    }
}

void qvl_Object_oJTrail_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oJTrail_Create_0"};
    FillHistory(c, 8);
    MARK(c); c[iv::images] = 0;
}

// A long jump outlasts the trail: it fades out in about ten steps.
void qvl_Object_oJTrail_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oJTrail_Step_0"};
    const rt::Target p = c.of(obj::oCharacter);
    if (!PlayerIn(p, iv::JUMPING)) {
        MARK(c); bi::instance_destroy(c);
        return;
    }
    Record(c, 7);
    Follow(c, p);
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= 0.1;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
    if (c[iv::images] < 8) {
        MARK(c); c[iv::images] += 1;
    }
}

void qvl_Object_oJTrail_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oJTrail_Draw_0"};
    MARK(c); c[iv::i] = 0;
    REPEAT(c[iv::images]) {
        MARK(c); scr::draw_character_from_surface(c, c[iv::trailx][c[iv::i]], c[iv::traily][c[iv::i]],
                                                  c[bv::image_blend], (1 - 0.11 * c[iv::i]) * 0.4 * c[bv::image_alpha]);
        MARK(c); c[iv::i] += 1;
    }
}
