// The aiming arm drawn over the ducking, turning, landing and vertical-jump
// poses, by facing and aim (and the landing's frame); then the missile arm's
// reset. The rows store the offsets as drawn: left-facing rows hold their
// own values.
#include <cmath>
#include <iterator>

#include "player/look/Look.h"

namespace {

constexpr double NONE = NAN;  // the row leaves this value as it is

enum Side { R, L };

struct ArmRow {
    Side side;
    double aim, otherAim;  // otherAim: the turning rows accept the aim of either side
    double frame;          // the landing's frame window, NONE elsewhere
    LookTriple arm;
    double x, y;
};

#define T(BASE) LOOK_TRIPLE(BASE)

constexpr ArmRow DUCKING[] = {
    {R, 0, NONE, NONE, T(AimR), NONE, -12},    {R, 2, NONE, NONE, T(AimUR), NONE, -12},
    {R, 4, NONE, NONE, T(AimDR), NONE, -12},   {R, 6, NONE, NONE, T(AimUpR), NONE, -13},
    {L, 1, NONE, NONE, T(AimLcr), NONE, -12},  {L, 3, NONE, NONE, T(AimUL), NONE, -12},
    {L, 5, NONE, NONE, T(AimDLcr), NONE, -12}, {L, 6, NONE, NONE, T(AimUpL), NONE, -13},
};
constexpr ArmRow DUCKING_TURN[] = {
    {R, 0, 1, NONE, T(TAimR), NONE, -12},  {R, 2, 3, NONE, T(TAimUR), -2, -12},
    {R, 4, 5, NONE, T(TAimDR), -2, -12},   {R, 6, NONE, NONE, T(TAimUpR), NONE, -13},
    {L, 0, 1, NONE, T(TAimL), NONE, -12},  {L, 2, 3, NONE, T(TAimUL), -2, -12},
    {L, 4, 5, NONE, T(TAimDL), NONE, -12}, {L, 6, NONE, NONE, T(TAimUpL), NONE, -13},
};
constexpr ArmRow STANDING_TURN[] = {
    {R, 0, 1, NONE, T(TAimRst), NONE, -23}, {R, 2, 3, NONE, T(TAimUR), -2, -23},
    {R, 4, 5, NONE, T(TAimDR), -2, -23},    {R, 6, NONE, NONE, T(TAimUpR), NONE, -24},
    {L, 0, 1, NONE, T(TAimLst), NONE, -23}, {L, 2, 3, NONE, T(TAimUL), -2, -23},
    {L, 4, 5, NONE, T(TAimDL), NONE, -23},  {L, 6, NONE, NONE, T(TAimUpL), NONE, -24},
};
constexpr ArmRow LANDING[] = {
    {R, 0, NONE, 0, T(AimR), NONE, -12},  {R, 0, NONE, 1, T(AimRst), -2, -17}, {R, 0, NONE, 2, T(AimRst), -1, -21},
    {R, 2, NONE, 0, T(AimUR), NONE, -12}, {R, 2, NONE, 1, T(AimUR), -2, -17},  {R, 2, NONE, 2, T(AimUR), -1, -21},
    {R, 4, NONE, 0, T(AimDR), NONE, -12}, {R, 4, NONE, 1, T(AimDR), -2, -17},  {R, 4, NONE, 2, T(AimDR), -1, -21},
    {R, 6, NONE, 0, T(AimUpR), NONE, -12}, {R, 6, NONE, 1, T(AimUpR), -2, -17}, {R, 6, NONE, 2, T(AimUpR), -1, -21},
    {L, 1, NONE, 0, T(AimL), NONE, -12},  {L, 1, NONE, 1, T(AimLst), 2, -17},  {L, 1, NONE, 2, T(AimLst), 1, -21},
    {L, 3, NONE, 0, T(AimUL), NONE, -12}, {L, 3, NONE, 1, T(AimUL), 2, -17},   {L, 3, NONE, 2, T(AimUL), 1, -21},
    {L, 5, NONE, 0, T(AimDLcr), NONE, -12}, {L, 5, NONE, 1, T(AimDL), 1, -16}, {L, 5, NONE, 2, T(AimDL), NONE, -20},
    {L, 6, NONE, 0, T(AimUpL), NONE, -12}, {L, 6, NONE, 1, T(AimUpL), 2, -17}, {L, 6, NONE, 2, T(AimUpL), 1, -21},
};
constexpr ArmRow VJUMP[] = {
    {R, 0, NONE, NONE, T(AimR), NONE, -22},  {R, 2, NONE, NONE, T(AimUR), NONE, -22},
    {R, 4, NONE, NONE, T(AimDR), NONE, -22}, {R, 6, NONE, NONE, T(AimUpR), NONE, -23},
    {L, 1, NONE, NONE, T(AimL), NONE, -22},  {L, 3, NONE, NONE, T(AimUL), NONE, -22},
    {L, 5, NONE, NONE, T(AimDL), NONE, -22}, {L, 6, NONE, NONE, T(AimUpL), NONE, -23},
};
constexpr ArmRow VJUMP_TURN[] = {
    {R, 0, 1, NONE, T(TAimR), NONE, -23},  {R, 2, 3, NONE, T(TAimUR), -2, -23},
    {R, 4, 5, NONE, T(TAimDR), -1, -23},   {R, 6, NONE, NONE, T(TAimUpR), NONE, -25},
    {L, 0, 1, NONE, T(TAimL), NONE, -23},  {L, 2, 3, NONE, T(TAimUL), -3, -23},
    {L, 4, 5, NONE, T(TAimDL), NONE, -23}, {L, 6, NONE, NONE, T(TAimUpL), -1, -25},
};

#undef T

bool Aims(rt::Ctx& c, const ArmRow& row) {
    const rt::Val aim = c[iv::aimdirection];
    return aim == row.aim || (!std::isnan(row.otherAim) && aim == row.otherAim);
}

void Store(rt::Ctx& c, const rt::Val& suit, const ArmRow& row) {
    Look_StoreTriple(c, suit, c[iv::aspr1], row.arm);
    if (!std::isnan(row.x)) {
        MARK(c); c[iv::asprx] = row.x;
    }
    MARK(c); c[iv::aspry] = row.y;
}

// The right-facing rows as one test, then the left-facing ones.
template <size_t N>
void Block(rt::Ctx& c, const rt::Val& suit, const ArmRow (&rows)[N]) {
    for (const Side side : {R, L}) {
        if (c[iv::facing] != c[side == R ? iv::RIGHT : iv::LEFT]) continue;
        for (const ArmRow& row : rows)
            if (row.side == side && Aims(c, row) && (std::isnan(row.frame) || Look_Frame(c, row.frame)))
                Store(c, suit, row);
    }
}

}  // namespace

void SetSprite_AimingArm(rt::Ctx& c, const rt::Val& suit) {
    const bool still = c[iv::morphing] == 0 && c[iv::unmorphing] == 0;
    const bool turning = c[iv::turning] == 1;
    if (Look_Is(c, iv::DUCKING) && still && c[iv::turning] == 0) Block(c, suit, DUCKING);
    if (Look_Is(c, iv::DUCKING) && turning) Block(c, suit, DUCKING_TURN);
    if ((Look_Is(c, iv::STANDING) || Look_Is(c, iv::RUNNING)) && turning) Block(c, suit, STANDING_TURN);
    if ((Look_Is(c, iv::STANDING) || Look_Is(c, iv::RUNNING)) && c[iv::landing] == 1) Block(c, suit, LANDING);
    const bool vjump = Look_Is(c, iv::JUMPING) && c[iv::vjump] == 1 && still;
    if (vjump && c[iv::turning] == 0) Block(c, suit, VJUMP);
    if (vjump && turning) Block(c, suit, VJUMP_TURN);
    MARK(c); c[iv::aspr2] = spr::sBlank;
    MARK(c); c[iv::aspr2x] = 0;
    MARK(c); c[iv::aspr2y] = 0;
    MARK(c); c[iv::aspr2a] = 0;
}
