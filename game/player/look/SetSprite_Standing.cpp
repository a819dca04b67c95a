// Standing: the landing and the turn, then by facing the standing pose, the
// idle animation after a while without action, and the aim poses.
#include "player/look/Look.h"

namespace {

// Frame tables of the two idle animations by d = idle - timetoidle: a row
// holds for d above its lower limit and at most its upper one.
struct IdleRow {
    double above, upTo, frame;
};
constexpr IdleRow IDLE_A[] = {
    {0, 10, 0},    {10, 20, 1},   {20, 80, 2},   {80, 90, 3},   {90, 100, 4},  {100, 160, 5},  {160, 170, 4},
    {170, 180, 3}, {180, 190, 2}, {190, 200, 6}, {200, 270, 7}, {270, 280, 6}, {280, 290, 1},
};
constexpr IdleRow IDLE_B[] = {
    {0, 10, 0},     {10, 20, 1},    {20, 80, 2},    {80, 110, 8},   {110, 120, 9},  {120, 130, 10},
    {130, 140, 11}, {140, 150, 10}, {150, 160, 11}, {160, 170, 10}, {170, 180, 9},  {180, 210, 10},
    {210, 220, 11}, {220, 230, 10}, {230, 240, 9},  {240, 250, 8},  {250, 260, 2},  {260, 270, 1},
};

template <size_t N>
void IdleFrame(rt::Ctx& c, const IdleRow (&table)[N]) {
    const rt::Val d = c[iv::idle] - c[iv::timetoidle];
    for (const IdleRow& row : table) {
        if (d > row.above && d <= row.upTo) {
            MARK(c); c[bv::image_index] = row.frame;
        }
    }
}

// The delays before the next idle animation: facing right a whole number
// from 300 to 599 after either; facing left 60 after A and an unrounded
// 300 to 600 after B.
enum class Delay { WHOLE, SIXTY, REAL };

void EndIdle(rt::Ctx& c, Delay delay) {
    MARK(c); c[iv::idle] = 0;
    if (delay == Delay::SIXTY) {
        MARK(c); c[iv::timetoidle] = 60;
        return;
    }
    MARK(c); const rt::Val draw = bi::random(c, 300);
    if (delay == Delay::WHOLE) {
        MARK(c); const rt::Val whole = bi::floor(c, draw);
        MARK(c); c[iv::timetoidle] = 300 + whole;
    } else {
        MARK(c); c[iv::timetoidle] = 300 + draw;
    }
}

struct AimPose {
    double aim;
    LookTriple sprite;
};

struct Facing {
    rt::IVar direction;
    LookTriple stand, idle;
    Delay afterA, afterB;
    AimPose aims[3];
};

const Facing RIGHT_SIDE = {iv::RIGHT, LOOK_TRIPLE(StandRight), LOOK_TRIPLE(IdleRight), Delay::WHOLE, Delay::WHOLE,
                           {{2, LOOK_TRIPLE(StandAimUR)}, {4, LOOK_TRIPLE(StandAimDR)}, {6, LOOK_TRIPLE(StandAimUp)}}};
const Facing LEFT_SIDE = {iv::LEFT, LOOK_TRIPLE(StandLeft), LOOK_TRIPLE(IdleLeft), Delay::SIXTY, Delay::REAL,
                          {{3, LOOK_TRIPLE(StandAimUL)}, {5, LOOK_TRIPLE(StandAimDL)}, {6, LOOK_TRIPLE(StandAimUpL)}}};

void Stand(rt::Ctx& c, const rt::Val& suit, rt::Val& showarm, const Facing& side) {
    Look_Body(c, suit, side.stand);
    MARK(c); c[bv::image_speed] = 0.1;
    if (c[iv::idle] == c[iv::timetoidle]) {
        MARK(c); const rt::Val draw = bi::random(c, 1);
        MARK(c); c[iv::idleanim] = bi::round(c, draw);
    }
    if (c[iv::idle] > c[iv::timetoidle]) {
        MARK(c); const bool noise = rt::set(bi::instance_exists(c, obj::oEMPNoise));
        if (!noise) {
            MARK(c); c[bv::image_speed] = 0;
            showarm = 0;
            Look_Body(c, suit, side.idle);
            if (c[iv::idleanim] == 0) {
                IdleFrame(c, IDLE_A);
                if (c[iv::idle] > c[iv::timetoidle] + 290) EndIdle(c, side.afterA);
            }
            if (c[iv::idleanim] == 1) {
                IdleFrame(c, IDLE_B);
                if (c[iv::idle] > c[iv::timetoidle] + 270) EndIdle(c, side.afterB);
            }
        }
    }
    for (const AimPose& pose : side.aims) {
        if (c[iv::aimdirection] == pose.aim) {
            Look_Body(c, suit, pose.sprite);
            MARK(c); c[bv::image_speed] = 0.1;
        }
    }
}

}  // namespace

void SetSprite_Standing(rt::Ctx& c, const rt::Val& suit, rt::Val& showarm) {
    if (!Look_Is(c, iv::STANDING)) return;
    if (c[iv::landing] == 1) {
        Look_Body(c, suit, LOOK_TRIPLE(Land));
        MARK(c); c[bv::image_speed] = 0.5;
        return;
    }
    if (c[iv::turning] == 1) {
        Look_Body(c, suit, LOOK_TRIPLE(Turn));
        MARK(c); c[bv::image_speed] = 0.5;
        return;
    }
    if (c[iv::facing] == c[iv::RIGHT]) Stand(c, suit, showarm, RIGHT_SIDE);
    if (c[iv::facing] == c[iv::LEFT]) Stand(c, suit, showarm, LEFT_SIDE);
}
