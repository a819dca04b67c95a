// Running and walking: the turn, the four running aim poses a side, and the
// five walking ones, played forwards or backwards with the motion.
#include "player/look/Look.h"

namespace {

// Forward aim rows with a plain and an aiming pose, then the diagonal and
// upward rows, by the aim that selects each.
struct Side {
    double forward;
    LookTriple run, runAim;
    double runAims[2];
    LookTriple runAimPoses[2];
    LookTriple walk, walkAim;
    double walkAims[3];
    LookTriple walkAimPoses[3];
    // The velocity sign that walks forwards for this facing.
    double ahead;
};

const Side RIGHT_SIDE = {0, LOOK_TRIPLE(RunRight), LOOK_TRIPLE(RunAimR), {2, 4},
                         {LOOK_TRIPLE(RunAimUR), LOOK_TRIPLE(RunAimDR)}, LOOK_TRIPLE(WalkRight), LOOK_TRIPLE(WalkAimR),
                         {2, 4, 6}, {LOOK_TRIPLE(WalkAimUR), LOOK_TRIPLE(WalkAimDR), LOOK_TRIPLE(WalkAimUp)}, 1};
const Side LEFT_SIDE = {1, LOOK_TRIPLE(RunLeft), LOOK_TRIPLE(RunAimL), {3, 5},
                        {LOOK_TRIPLE(RunAimUL), LOOK_TRIPLE(RunAimDL)}, LOOK_TRIPLE(WalkLeft), LOOK_TRIPLE(WalkAimL),
                        {3, 5, 6}, {LOOK_TRIPLE(WalkAimUL), LOOK_TRIPLE(WalkAimDL), LOOK_TRIPLE(WalkAimUpL)}, -1};

void RunPose(rt::Ctx& c, const rt::Val& suit, const LookTriple& sprite) {
    Look_Body(c, suit, sprite);
    MARK(c); c[bv::image_speed] = 0.5;
}

void Run(rt::Ctx& c, const rt::Val& suit, const Side& side) {
    const bool forward = c[iv::aimdirection] == side.forward;
    if (forward && c[iv::firing] == 0 && c[iv::armmsl] == 0) RunPose(c, suit, side.run);
    if (forward && (c[iv::firing] > 0 || c[iv::armmsl] == 1)) RunPose(c, suit, side.runAim);
    for (int i = 0; i < 2; ++i)
        if (c[iv::aimdirection] == side.runAims[i]) RunPose(c, suit, side.runAimPoses[i]);
}

// aimlock counts as an aim while walking.
void Walk(rt::Ctx& c, const rt::Val& suit, const Side& side) {
    const bool forward = c[iv::aimdirection] == side.forward;
    if (forward && c[iv::firing] == 0 && c[iv::armmsl] == 0 && c[iv::aimlock] == 0) Look_Body(c, suit, side.walk);
    if (forward && (c[iv::firing] > 0 || c[iv::armmsl] == 1 || c[iv::aimlock] == 1))
        Look_Body(c, suit, side.walkAim);
    for (int i = 0; i < 3; ++i)
        if (c[iv::aimdirection] == side.walkAims[i]) Look_Body(c, suit, side.walkAimPoses[i]);
    // Backwards the frame counts down; a whole cycle back starts it again.
    if (c[iv::xVel] * side.ahead > 0) {
        MARK(c); c[bv::image_speed] = 0.25;
    } else if (c[iv::xVel] * side.ahead < 0) {
        MARK(c); c[bv::image_speed] = -0.25;
        if (c[bv::image_index] <= -10) {
            MARK(c); c[bv::image_index] = 0;
        }
    }
}

}  // namespace

void SetSprite_Running(rt::Ctx& c, const rt::Val& suit) {
    if (!Look_Is(c, iv::RUNNING)) return;
    MARK(c); c[iv::landing] = 0;
    if (c[iv::turning] == 1) {
        Look_Body(c, suit, LOOK_TRIPLE(Turn));
        MARK(c); c[bv::image_speed] = 0.5;
        return;
    }
    if (c[iv::facing] == c[iv::RIGHT] && c[iv::walking] == 0) Run(c, suit, RIGHT_SIDE);
    if (c[iv::facing] == c[iv::LEFT] && c[iv::walking] == 0) Run(c, suit, LEFT_SIDE);
    if (c[iv::facing] == c[iv::RIGHT] && c[iv::walking] == 1) Walk(c, suit, RIGHT_SIDE);
    if (c[iv::facing] == c[iv::LEFT] && c[iv::walking] == 1) Walk(c, suit, LEFT_SIDE);
}
