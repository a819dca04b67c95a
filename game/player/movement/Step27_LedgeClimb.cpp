// Pulling up over a ledge along a fixed path, by statetime: 26 pixels up and
// 13 towards the ledge, then standing up on it at statetime 14, or rolling
// up when there is no headroom. On a slope the character is lifted further.
#include "player/movement/CharacterStep.h"

namespace {

// The path's moves by statetime (x for facing right; left mirrors it).
struct PathStep {
    double dy, dx;
};
constexpr PathStep PATH[15] = {
    {0, 0}, {0, 0}, {-6, 0}, {-6, 0}, {0, 0}, {-2, 0}, {-2, 0}, {0, 0},
    {-1, 4}, {-1, 3}, {-2, 2}, {-2, 2}, {-2, 1}, {-2, 1}, {0, 0},
};

// The slot of the path for a statetime, or -1 off the path.
int PathSlot(const rt::Val& statetime) {
    for (int t = 0; t < 15; ++t)
        if (statetime == t) return t;
    return -1;
}

void StandUpOnTheLedge(rt::Ctx& c) {
    MARK(c); c[bv::y] -= 1;
    MARK(c); c[iv::landing] = 1;
    MARK(c); c[iv::state] = c[iv::STANDING];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::idle] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::canturn] = 1;
    if (c[iv::facing] == c[iv::RIGHT] && c[iv::kLeft] > 0) {
        MARK(c); c[iv::facing] = c[iv::LEFT];
        MARK(c); c[iv::turning] = 1;
        MARK(c); c[iv::landing] = 0;
    }
    if (c[iv::facing] == c[iv::LEFT] && c[iv::kRight] > 0) {
        MARK(c); c[iv::facing] = c[iv::RIGHT];
        MARK(c); c[iv::turning] = 1;
        MARK(c); c[iv::landing] = 0;
    }
}

void RollUpOnTheLedge(rt::Ctx& c) {
    MARK(c); c[bv::y] -= 1;
    MARK(c); c[iv::state] = c[iv::BALL];
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::morphing] = 1;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); scr::sfx_play(c, snd::sndMorph);
}

bool OnASlope(rt::Ctx& c) {
    MARK(c); const bool right = rt::set(scr::isCollisionRightSlope(c, 1));
    if (right) return true;
    MARK(c); return rt::set(scr::isCollisionLeftSlope(c, 1));
}

}  // namespace

void CharacterStep_LedgeClimb(rt::Ctx& c) {
    if (!Character_Is(c, iv::CLIMBING)) return;
    MARK(c); c[iv::canturn] = 0;
    MARK(c); c[iv::canbehit] = 0;
    const int slot = PathSlot(c[iv::statetime]);
    if (slot >= 2 && slot <= 6 && PATH[slot].dy != 0) {
        MARK(c); c[bv::y] += PATH[slot].dy;
    }
    if (slot >= 8 && slot <= 13 && c[iv::facing] == c[iv::RIGHT]) {
        MARK(c); c[bv::y] += PATH[slot].dy;
        MARK(c); c[bv::x] += PATH[slot].dx;
    }
    if (slot >= 8 && slot <= 13 && c[iv::facing] == c[iv::LEFT]) {
        MARK(c); c[bv::y] += PATH[slot].dy;
        MARK(c); c[bv::x] -= PATH[slot].dx;
    }
    if (slot == 14) {
        if (!Character_SolidAt(c, c[bv::x], c[bv::y] - 18)) StandUpOnTheLedge(c);
        if (Character_SolidAt(c, c[bv::x], c[bv::y] - 18)) RollUpOnTheLedge(c);
        MARK(c); c[iv::canbehit] = 1;
    }
    if (c[iv::statetime] > 6 && OnASlope(c)) {
        MARK(c); c[bv::y] -= 1;
    }
    if (c[iv::statetime] >= 12 && OnASlope(c)) {
        MARK(c); c[bv::y] -= 1;
    }
}
