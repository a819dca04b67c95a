// The ledge grip with its aim poses, climbing, braking, and the super jump's
// start and flight, standing and as a ball.
#include "player/look/Look.h"

namespace {

void Pose(rt::Ctx& c, const rt::Val& suit, const LookTriple& sprite, double speed) {
    Look_Body(c, suit, sprite);
    MARK(c); c[bv::image_speed] = speed;
}

bool Facing(rt::Ctx& c, rt::IVar side) { return c[iv::facing] == c[side]; }

struct GripAim {
    double aim;
    LookTriple sprite;
};

// Hanging: the three aims toward the facing side show the plain pose, the
// other five a pose each.
struct GripSide {
    rt::IVar direction;
    LookTriple turn, plain;
    double plainAims[3];
    GripAim aims[5];
};

const GripSide GRIP_RIGHT = {iv::RIGHT, LOOK_TRIPLE(GripTurnR), LOOK_TRIPLE(Grip), {0, 2, 4},
                             {{1, LOOK_TRIPLE(GripAimL)}, {3, LOOK_TRIPLE(GripAimUL)}, {5, LOOK_TRIPLE(GripAimDL)},
                              {6, LOOK_TRIPLE(GripAimUpR)}, {7, LOOK_TRIPLE(GripAimDwnR)}}};
const GripSide GRIP_LEFT = {iv::LEFT, LOOK_TRIPLE(GripTurnL), LOOK_TRIPLE(GripL), {1, 3, 5},
                            {{0, LOOK_TRIPLE(GripAimR)}, {2, LOOK_TRIPLE(GripAimUR)}, {4, LOOK_TRIPLE(GripAimDR)},
                             {6, LOOK_TRIPLE(GripAimUpL)}, {7, LOOK_TRIPLE(GripAimDwnL)}}};

void Grip(rt::Ctx& c, const rt::Val& suit, const GripSide& side) {
    if (!Facing(c, side.direction)) return;
    if (c[iv::turning] == 1) {
        Pose(c, suit, side.turn, 0.5);
        return;
    }
    const rt::Val aim = c[iv::aimdirection];
    if (aim == side.plainAims[0] || aim == side.plainAims[1] || aim == side.plainAims[2])
        Pose(c, suit, side.plain, 0.1);
    for (const GripAim& row : side.aims)
        if (aim == row.aim) Pose(c, suit, row.sprite, 0.1);
}

}  // namespace

void SetSprite_GripAndSuperJump(rt::Ctx& c, const rt::Val& suit) {
    if (Look_Is(c, iv::GRIP)) {
        Grip(c, suit, GRIP_RIGHT);
        Grip(c, suit, GRIP_LEFT);
    }
    if (Look_Is(c, iv::CLIMBING)) {
        if (Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(Climb), 1);
        if (Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(ClimbL), 1);
    }
    if (Look_Is(c, iv::BRAKING)) {
        if (c[iv::sjball] == 0 && Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(BrakeR), 0.2);
        if (c[iv::sjball] == 0 && Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(BrakeL), 0.2);
        if (c[iv::sjball] == 1) Pose(c, suit, LOOK_TRIPLE(AirMorphBall), 0);
    }
    if (Look_Is(c, iv::SJSTART) && c[iv::sjball] == 0) {
        if (Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(SJumpStart), 0.3);
        if (Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(SJumpStartL), 0.3);
    }
    if (Look_Is(c, iv::SUPERJUMP) && c[iv::sjball] == 0) {
        const bool up = c[iv::sjdir] == 0;
        if (up && Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(SJumpUpR), 0.5);
        if (up && Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(SJumpUpL), 0.5);
        if (!up && Facing(c, iv::RIGHT)) Pose(c, suit, LOOK_TRIPLE(SJumpR), 0.4);
        if (!up && Facing(c, iv::LEFT)) Pose(c, suit, LOOK_TRIPLE(SJumpL), 0.4);
    }
    if (Look_Is(c, iv::SJSTART) && c[iv::sjball] == 1) Pose(c, suit, LOOK_TRIPLE(AirMorphBall), 0);
    if (Look_Is(c, iv::SUPERJUMP) && c[iv::sjball] == 1) {
        if (c[iv::sjdir] == 0) {
            Pose(c, suit, LOOK_TRIPLE(MorphBallTurn), 0.5);
        } else {
            Pose(c, suit, LOOK_TRIPLE(AirMorphBall), 1);
        }
    }
}
