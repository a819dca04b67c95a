// The ball forms: on the ground, in the air (also while the queen holds the
// ball), the queen's bite between them, the spider ball rolling along the
// surface it touches, and the locked ball.
#include "player/look/Look.h"

namespace {

void Pose(rt::Ctx& c, const rt::Val& suit, const LookTriple& sprite, double speed) {
    Look_Body(c, suit, sprite);
    MARK(c); c[bv::image_speed] = speed;
}

// Rolling up, turning, or rolling; `morphSpeed` is the roll-up's speed.
void Rolled(rt::Ctx& c, const rt::Val& suit, double morphSpeed, const LookTriple& rolling) {
    if (c[iv::morphing] == 1) {
        Pose(c, suit, LOOK_TRIPLE(Morph), morphSpeed);
    } else if (c[iv::turning] == 1) {
        Pose(c, suit, LOOK_TRIPLE(MorphBallTurn), 1);
    } else {
        Pose(c, suit, rolling, 0.3);
    }
}

// A probe 2 pixels to one side of the motion meets a solid.
bool Touches(rt::Ctx& c, const rt::Val& angle) {
    MARK(c); const rt::Val radians = bi::degtorad(c, angle);
    MARK(c); const rt::Val across = bi::cos(c, radians);
    MARK(c); const rt::Val along = bi::sin(c, radians);
    const rt::Val px = c[bv::x] - 2 * across;
    const rt::Val py = c[bv::y] + 2 * along;
    MARK(c); return bi::place_meeting(c, px, py, obj::oSolid) > 0.5;
}

// The ball's frames run with the surface it rolls on: forwards with the
// surface on the right of the motion while facing right.
void Spider(rt::Ctx& c, const rt::Val& suit) {
    Look_Body(c, suit, LOOK_TRIPLE(SpiderMorphBall));
    if (c[bv::x] == c[bv::xprevious] && c[bv::y] == c[bv::yprevious]) return;
    MARK(c); const rt::Val d = bi::point_direction(c, c[bv::xprevious], c[bv::yprevious], c[bv::x], c[bv::y]);
    const bool right = c[iv::facing] == c[iv::RIGHT];
    if (Touches(c, d + 90)) {
        MARK(c); c[bv::image_speed] = right ? 0.3 : -0.3;
    }
    if (Touches(c, d - 90)) {
        MARK(c); c[bv::image_speed] = right ? -0.3 : 0.3;
    }
}

}  // namespace

void SetSprite_Ball(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::BALL)) Rolled(c, suit, c[gv::opmrpstyle] == 0 ? 0.8 : 0.5, LOOK_TRIPLE(MorphBall));
    if (Look_Is(c, iv::AIRBALL) || Look_Is(c, iv::GRABBEDQUEENMORPH) || Look_Is(c, iv::GRABBEDQUEENBELLY))
        Rolled(c, suit, 0.8, LOOK_TRIPLE(AirMorphBall));
}

void SetSprite_QueenBite(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::GRABBEDQUEEN)) Look_Body(c, suit, LOOK_TRIPLE(BittenL));
}

void SetSprite_SpiderAndLocked(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::SPIDERBALL) || (Look_Is(c, iv::AIRBALL) && c[iv::sball] == 1)) Spider(c, suit);
    if (Look_Is(c, iv::LOCKEDBALL)) {
        Look_Body(c, suit, LOOK_TRIPLE(MorphBall));
        MARK(c); c[bv::image_speed] = 0;
        MARK(c); c[bv::image_index] = 0;
    }
}
