// The missile arm: its sprite, its offset from the body's origin (the muzzle,
// where shots and the charge spark start) and its rotation, by facing, state,
// aim and the body's frame. The right-facing block runs, then the left-facing
// one; each runs its groups in a fixed order, a later group overwriting what
// it names. Rows hold the values as drawn: where the left-facing arm is not
// the mirror of the right-facing one, its table says so by its own numbers.
#include <cmath>

#include "player/look/Look.h"

namespace {

constexpr double NONE = NAN;  // no test / the row leaves this value

// One row: the aim it needs (NONE: any), a window on the group's measure
// (NONE: open on that end), then what it writes in the order sprite, x, y,
// angle (nullptr or NONE: left as it is).
struct Row {
    double aim;
    double lo, hi;
    const rt::Asset* sprite;
    double x, y, a;
};

const rt::Asset* const R_ = &spr::sArmMslR;
const rt::Asset* const UR = &spr::sArmMslUR;
const rt::Asset* const L_ = &spr::sArmMslL;
const rt::Asset* const UL = &spr::sArmMslUL;
const rt::Asset* const L2 = &spr::sArmMslL2;
const rt::Asset* const L3 = &spr::sArmMslL3;

// What differs between the two facing blocks.
struct Side {
    rt::IVar direction;
    double sign;  // +1 facing right, -1 facing left: the exact mirrors
    double forward, upDiagonal, downDiagonal;
    Row standing[4], landing[12], ducking[4], vjump[5];
    Row walking[4];  // the aim's sprite, angle and x; y by the frame
    Row grip[6], gripTurn;
    Row turnUp[3][2];  // groups 3 to 5, frame 0 and 1, aim 6
    Row climbing[10];
    int climbingRows;
    Row braking[3];
    double sideways[2];  // the sideways super jumps of this facing
    Row superSideways[3];
};

const Side RIGHT = {
    iv::RIGHT, 1, 0, 2, 4,
    {{0, NONE, NONE, R_, 14, -27, NONE}, {2, NONE, NONE, UR, 10, -37, NONE}, {4, NONE, NONE, UR, 11, -19, -90},
     {6, NONE, NONE, R_, 3, -42, 90}},
    {{0, 0, 1, R_, 13, -13, NONE}, {0, 1, 2, R_, 13, -20, NONE}, {0, 2, 3, R_, 14, -24, NONE},
     {2, 0, 1, UR, 9, -26, NONE}, {2, 1, 2, UR, 7, -31, NONE}, {2, 2, 3, UR, 8, -35, NONE},
     {4, 0, 1, UR, 11, -8, -90}, {4, 1, 2, UR, 9, -13, -90}, {4, 2, 3, UR, 10, -17, -90},
     {6, 0, 1, R_, 3, -31, 90}, {6, 1, 2, R_, 1, -36, 90}, {6, 2, 3, R_, 2, -40, 90}},
    {{0, NONE, NONE, R_, 13, -13, NONE}, {2, NONE, NONE, UR, 9, -26, NONE}, {4, NONE, NONE, UR, 11, -8, -90},
     {6, NONE, NONE, R_, 3, -32, 90}},
    {{0, NONE, NONE, R_, 12, -23, NONE}, {2, NONE, NONE, UR, 9, -36, NONE}, {4, NONE, NONE, UR, 11, -18, -90},
     {6, NONE, NONE, R_, 3, -42, 90}, {7, NONE, NONE, R_, 3, -7, -90}},
    {{0, NONE, NONE, R_, 14, NONE, NONE}, {2, NONE, NONE, UR, 11, NONE, NONE}, {4, NONE, NONE, UR, 11, NONE, -90},
     {6, NONE, NONE, R_, 3, NONE, 90}},
    {{6, NONE, NONE, L_, -7, -36, 90}, {3, NONE, NONE, UL, -17, -27, 90}, {1, NONE, NONE, L_, -20, -18, 180},
     {5, NONE, NONE, UL, -15, -9, 180}, {7, NONE, NONE, L_, -5, -4, -90}, {0, NONE, NONE, L_, -3, -5, -90}},
    {NONE, NONE, NONE, UL, -11, -10, 200},
    {{{6, 0, 1, L_, -1, -42, 90}, {6, 1, 2, R_, 2, -42, 90}},
     {{6, 0, 1, L_, -1, -43, 90}, {6, 1, 2, R_, 2, -43, 90}},
     {{6, 0, 1, L_, -1, -33, 90}, {6, 1, 2, R_, 2, -33, 90}}},
    {{NONE, 0, 0, L_, -4, -5, -90}, {NONE, 1, 3, UR, 2, -11, -90}, {NONE, 4, 6, UR, 5, -10, -90},
     {NONE, 7, 7, UR, 6, -10, -90}, {NONE, 8, 8, UR, 6, -11, -90}, {NONE, 9, 9, UR, 6, -12, -90},
     {NONE, 10, 10, UR, 5, -9, -90}, {NONE, 11, 11, UR, 5, -7, -90}, {NONE, 12, 12, UR, 5, -5, -90},
     {NONE, 13, 13, UR, 5, -3, -90}},
    10,
    {{NONE, 0, 1, UR, -2, -14, -90}, {NONE, 1, 2, UR, 0, -15, -90}, {NONE, 2, 3, UR, 8, -18, -90}},
    {1, 3},
    {{NONE, 0, 1, nullptr, -9, -13, NONE}, {NONE, 1, 2, nullptr, -12, -14, NONE},
     {NONE, 2, NONE, nullptr, -6, -15, NONE}},
};

// Facing left the climb has no row for its steps 1 to 3: the arm keeps the
// section's reset there.
const Side LEFT = {
    iv::LEFT, -1, 1, 3, 5,
    {{1, NONE, NONE, R_, -14, -27, NONE}, {3, NONE, NONE, UR, -10, -37, NONE}, {5, NONE, NONE, UR, -11, -19, 90},
     {6, NONE, NONE, R_, -3, -41, -90}},
    {{1, 0, 1, R_, -12, -13, NONE}, {1, 1, 2, R_, -12, -20, NONE}, {1, 2, 3, R_, -13, -24, NONE},
     {3, 0, 1, UR, -9, -26, NONE}, {3, 1, 2, UR, -7, -31, NONE}, {3, 2, 3, UR, -8, -35, NONE},
     {5, 0, 1, UR, -11, -7, 90}, {5, 1, 2, UR, -10, -12, 90}, {5, 2, 3, UR, -11, -16, 90},
     {6, 0, 1, R_, -4, -31, -90}, {6, 1, 2, R_, -2, -36, -90}, {6, 2, 3, R_, -3, -40, -90}},
    {{1, NONE, NONE, R_, -12, -13, NONE}, {3, NONE, NONE, UR, -9, -26, NONE}, {5, NONE, NONE, UR, -11, -8, 90},
     {6, NONE, NONE, R_, -4, -32, -90}},
    {{1, NONE, NONE, R_, -12, -23, NONE}, {3, NONE, NONE, UR, -9, -36, NONE}, {5, NONE, NONE, UR, -11, -18, 90},
     {6, NONE, NONE, R_, -4, -42, -90}, {7, NONE, NONE, R_, -4, -7, 90}},
    {{1, NONE, NONE, R_, -14, NONE, NONE}, {3, NONE, NONE, UR, -11, NONE, NONE}, {5, NONE, NONE, UR, -11, NONE, 90},
     {6, NONE, NONE, R_, -4, NONE, 270}},
    {{6, NONE, NONE, L_, 7, -35, -90}, {2, NONE, NONE, UL, 17, -26, -90}, {0, NONE, NONE, L_, 20, -17, 180},
     {4, NONE, NONE, UL, 15, -8, 180}, {7, NONE, NONE, L2, 5, -3, 90}, {1, NONE, NONE, L3, 4, -4, 90}},
    {NONE, NONE, NONE, UL, 11, -10, -200},
    {{{6, 0, 1, L_, 2, -41, -90}, {6, 1, 2, R_, -1, -41, -90}},
     {{6, 0, 1, L_, 0, -42, -90}, {6, 1, 2, R_, -3, -42, -90}},
     {{6, 0, 1, L_, 0, -32, -90}, {6, 1, 2, R_, -3, -32, -90}}},
    {{NONE, 0, 0, L3, 4, -6, 90}, {NONE, 4, 6, UR, -7, -10, 90}, {NONE, 7, 7, UR, -8, -10, 90},
     {NONE, 8, 8, UR, -8, -11, 90}, {NONE, 9, 9, UR, -8, -12, 90}, {NONE, 10, 10, UR, -7, -9, 90},
     {NONE, 11, 11, UR, -7, -7, 90}, {NONE, 12, 12, UR, -7, -5, 90}, {NONE, 13, 13, UR, -7, -3, 90}},
    9,
    {{NONE, 0, 1, nullptr, -2, -14, -90}, {NONE, 1, 2, UR, -9, -16, 90}, {NONE, 2, 3, UR, -10, -18, 90}},
    {2, 4},
    {{NONE, 0, 1, nullptr, 9, -13, NONE}, {NONE, 1, 2, nullptr, 12, -14, NONE},
     {NONE, 2, NONE, nullptr, 1, -17, NONE}},
};

// The running arm by frame: x and y for the forward, up-diagonal and
// down-diagonal aims facing right (left: x negated).
constexpr double RUNNING[10][6] = {
    {13, -27, 9, -37, 9, -19},  {14, -28, 10, -38, 10, -20}, {15, -29, 11, -39, 11, -21}, {16, -28, 12, -38, 12, -20},
    {14, -28, 10, -38, 10, -20}, {13, -27, 9, -37, 9, -19},  {13, -28, 9, -38, 9, -20},   {14, -29, 10, -39, 10, -21},
    {15, -29, 11, -39, 11, -21}, {14, -28, 10, -38, 10, -20},
};
// The walking arm's y by frame, for the aims forward, up-diagonal,
// down-diagonal and up.
constexpr double WALKING_Y[10][4] = {
    {-26, -35, -17, -40}, {-27, -36, -18, -41}, {-27, -36, -18, -41}, {-26, -35, -17, -40}, {-26, -35, -17, -40},
    {-26, -35, -17, -40}, {-27, -36, -18, -41}, {-27, -36, -18, -41}, {-26, -35, -17, -40}, {-26, -35, -17, -40},
};
// The turning groups' muzzle y by aim pair (0/1, 2/3, 4/5) for groups 3 to 5.
constexpr double TURN_Y[3][3] = {{-28, -34, -15}, {-27, -33, -14}, {-12, -26, -9}};
// The somersault's muzzle facing right by frame (left: x negated).
constexpr double SOMERSAULT[8][2] = {{8, -18}, {5, -10}, {2, -2}, {-5, -10}, {-8, -18}, {-5, -24}, {-2, -28}, {5, -24}};
constexpr double WALLJUMP[3][2] = {{-6, -10}, {-5, -10}, {-3, -11}};
// The straight-up super jump's muzzle x facing right by frame (below 2, then
// 2 to 8); y is -12.
constexpr double SUPER_UP[8] = {0, -6, -9, -6, 0, 5, 7, 5};

bool Within(const rt::Val& v, double lo, double hi, bool closed) {
    if (!std::isnan(lo) && !(v >= lo)) return false;
    if (!std::isnan(hi) && !(closed ? v <= hi : v < hi)) return false;
    return true;
}

void Write(rt::Ctx& c, const Row& row) {
    if (row.sprite) {
        MARK(c); c[iv::aspr2] = *row.sprite;
    }
    if (!std::isnan(row.x)) {
        MARK(c); c[iv::aspr2x] = row.x;
    }
    if (!std::isnan(row.y)) {
        MARK(c); c[iv::aspr2y] = row.y;
    }
    if (!std::isnan(row.a)) {
        MARK(c); c[iv::aspr2a] = row.a;
    }
}

void Point(rt::Ctx& c, double x, double y) { Write(c, {NONE, NONE, NONE, nullptr, x, y, NONE}); }

bool Aimed(rt::Ctx& c, double aim) { return std::isnan(aim) || c[iv::aimdirection] == aim; }

// Rows keyed by aim, optionally with a frame window [lo, hi).
template <size_t N>
void Rows(rt::Ctx& c, const Row (&rows)[N], const rt::Val& frame) {
    for (const Row& row : rows)
        if (Aimed(c, row.aim) && Within(frame, row.lo, row.hi, false)) Write(c, row);
}

// Frame window k of the measure.
bool Window(const rt::Val& measure, int k) { return Within(measure, k, k + 1, false); }

bool Is(rt::Ctx& c, rt::IVar named) { return Look_Is(c, named); }

void Running(rt::Ctx& c, const Side& s, const rt::Val& frame) {
    const double aims[3] = {s.forward, s.upDiagonal, s.downDiagonal};
    const rt::Asset* const sprites[3] = {R_, UR, UR};
    for (int a = 0; a < 3; ++a) {
        if (c[iv::aimdirection] != aims[a]) continue;
        for (int k = 0; k < 10; ++k)
            if (Window(frame, k))
                Write(c, {NONE, NONE, NONE, sprites[a], s.sign * RUNNING[k][2 * a], RUNNING[k][2 * a + 1],
                          a == 2 ? -90 * s.sign : NONE});
    }
}

void Walking(rt::Ctx& c, const Side& s, const rt::Val& frame) {
    MARK(c); const rt::Val back = bi::abs(c, frame);
    for (int a = 0; a < 4; ++a) {
        const Row& aim = s.walking[a];
        if (c[iv::aimdirection] != aim.aim) continue;
        Write(c, {NONE, NONE, NONE, aim.sprite, NONE, NONE, aim.a});
        for (int k = 0; k < 10; ++k)
            if (Window(back, k)) Point(c, aim.x, WALKING_Y[k][a]);
    }
}

void Turning(rt::Ctx& c, const Side& s, int group, const rt::Val& frame) {
    Rows(c, s.turnUp[group], frame);
    const double pairs[3][2] = {{0, 1}, {2, 3}, {4, 5}};
    for (int p = 0; p < 3; ++p) {
        if (!(c[iv::aimdirection] == pairs[p][0] || c[iv::aimdirection] == pairs[p][1])) continue;
        if (Window(frame, 0)) Point(c, -6 * s.sign, TURN_Y[group][p]);
        if (Window(frame, 1)) Point(c, 6 * s.sign, TURN_Y[group][p]);
    }
}

void Somersault(rt::Ctx& c, const Side& s, const rt::Val& frame) {
    for (int k = 0; k < 8; ++k)
        if (Window(frame, k)) Point(c, s.sign * SOMERSAULT[k][0], SOMERSAULT[k][1]);
}

bool SidewaysJump(rt::Ctx& c, const Side& s) {
    return c[iv::sjdir] == s.sideways[0] || c[iv::sjdir] == s.sideways[1];
}

void SuperJumps(rt::Ctx& c, const Side& s, const rt::Val& frame) {
    if (Is(c, iv::SJSTART)) {
        if (frame >= 0 && frame < 3) Point(c, s.sign, -15);
        if (frame >= 3) Point(c, s.sign, -12);
    }
    if (Is(c, iv::SUPERJUMP) && c[iv::sjdir] == 0) {
        if (frame < 2) Point(c, 0, -12);
        for (int k = 2; k < 9; ++k)
            if (Window(frame, k)) Point(c, s.sign * SUPER_UP[k - 1], -12);
    }
    if (Is(c, iv::SUPERJUMP) && SidewaysJump(c, s)) Rows(c, s.superSideways, frame);
    if (Is(c, iv::SJEND)) {
        if (c[iv::statetime] < 10) {
            if (c[iv::sjdir] == 0) Point(c, 0, -12);
            if (SidewaysJump(c, s)) Point(c, -12 * s.sign, -14);
        }
        if (c[iv::statetime] >= 10 && c[iv::statetime] < 28) Somersault(c, s, frame);
        if (c[iv::statetime] >= 28) Point(c, s.sign, -15);
    }
}

void Block(rt::Ctx& c, const Side& s, const rt::Val& showarm) {
    if (!(c[iv::facing] == c[s.direction] && c[iv::morphing] == 0 && c[iv::unmorphing] == 0)) return;
    const rt::Val frame = c[bv::image_index];
    const rt::Val none;
    const bool still = c[iv::turning] == 0;
    if (Is(c, iv::STANDING) && c[iv::landing] == 0 && still && showarm == 1) Rows(c, s.standing, none);
    if (Is(c, iv::STANDING) && c[iv::landing] == 1 && still) Rows(c, s.landing, frame);
    if (Is(c, iv::DUCKING) && still) Rows(c, s.ducking, none);
    if (Is(c, iv::JUMPING) && c[iv::vjump] == 1 && still) Rows(c, s.vjump, none);
    if (Is(c, iv::RUNNING) && still && c[iv::walking] == 0) Running(c, s, frame);
    if (Is(c, iv::RUNNING) && still && c[iv::walking] == 1) Walking(c, s, frame);
    if (Is(c, iv::GRIP) && still) Rows(c, s.grip, none);
    if (Is(c, iv::GRIP) && c[iv::turning] == 1) Write(c, s.gripTurn);
    const bool turning = c[iv::turning] == 1;
    if ((Is(c, iv::STANDING) || Is(c, iv::RUNNING)) && c[iv::landing] == 0 && turning) Turning(c, s, 0, frame);
    if (Is(c, iv::JUMPING) && c[iv::vjump] == 1 && turning) Turning(c, s, 1, frame);
    if (Is(c, iv::DUCKING) && turning) Turning(c, s, 2, frame);
    if (Is(c, iv::CLIMBING)) {
        const rt::Val steps = c[iv::statetime];
        for (int i = 0; i < s.climbingRows; ++i)
            if (Within(steps, s.climbing[i].lo, s.climbing[i].hi, true)) Write(c, s.climbing[i]);
    }
    if (Is(c, iv::BRAKING) && c[iv::sjball] == 0) Rows(c, s.braking, frame);
    if (Is(c, iv::JUMPING) && c[iv::vjump] == 0) Somersault(c, s, frame);
    if (Is(c, iv::JUMPING) && c[iv::walljumping] == 1) {
        for (int k = 0; k < 3; ++k)
            if (Window(frame, k)) Point(c, s.sign * WALLJUMP[k][0], WALLJUMP[k][1]);
    }
    SuperJumps(c, s, frame);
    if (Is(c, iv::GRABBEDQUEEN)) {
        if (s.sign > 0 && c[iv::aimdirection] == 0) Write(c, {NONE, NONE, NONE, R_, 14, -27, NONE});
        if (s.sign < 0 && c[iv::aimdirection] == 1 && frame == 2) Write(c, {NONE, NONE, NONE, R_, -17, -25, NONE});
    }
}

}  // namespace

void SetSprite_MissileArm(rt::Ctx& c, const rt::Val& showarm) {
    Block(c, RIGHT, showarm);
    Block(c, LEFT, showarm);
}
