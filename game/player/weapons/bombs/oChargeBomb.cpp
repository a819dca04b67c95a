// The charge bomb: a full beam charge carried into the ball form, held
// half-transparent above the player and gathering power while the fire
// control stays held. It bursts into flying bombs when the control is let
// go, the player is hurt or leaves the ball form, or the power is full; the
// direction held then chooses the pattern.

namespace {

struct FanRow {
    double direction;
    double settle;  // alarm 0: steps until it becomes a lying bomb
};
constexpr FanRow UP_FAN[] = {{90, 90}, {70, 80}, {30, 70}, {110, 80}, {150, 70}};
constexpr FanRow RIGHT_FAN[] = {{18, 120}, {36, 110}, {54, 100}, {72, 90}, {90, 80}};
constexpr FanRow LEFT_FAN[] = {{90, 80}, {108, 90}, {126, 100}, {144, 110}, {162, 120}};

struct ColumnRow {
    double settle;
    double speed;  // before the power's share
};
constexpr ColumnRow COLUMN[] = {{15, 0}, {20, 1}, {25, 2}, {30, 3}, {35, 4}};

// The air spread's bombs: one thrown up settles; the two thrown down to the
// sides stop (alarm 1) and go off (alarm 2).
struct SpreadRow {
    double direction;
    double settle;  // 0: it does not settle
    double hang, fuse;
};
constexpr SpreadRow SPREAD[] = {{90, 12, 0, 0}, {200, 0, 9, 34}, {340, 0, 9, 34}};

rt::Target NewFlyingBomb(rt::Ctx& c, const rt::Val& y) {
    MARK(c); c[iv::bmb] = bi::instance_create(c, c[bv::x], y, obj::oBomb2);
    return c.of(c[iv::bmb]);
}

// Each pattern counts its bombs from the first row of its own table, so a
// second fan in one burst is laid like the first.
void Fan(rt::Ctx& c, double speed, const FanRow (&rows)[5]) {
    MARK(c); c[iv::i] = 0;
    for (const FanRow& row : rows) {
        const rt::Target bomb = NewFlyingBomb(c, c[bv::y]);
        MARK(c); bomb[bv::speed] = speed + 3 * c[iv::pwr];
        MARK(c); bomb[bv::gravity] = 0.2;
        MARK(c); bomb[bv::direction] = row.direction;
        MARK(c); bomb[bv::alarm][0] = row.settle;
        MARK(c); c[iv::i] += 1;
    }
}

void Column(rt::Ctx& c) {
    MARK(c); c[iv::i] = 0;
    for (const ColumnRow& row : COLUMN) {
        const rt::Target bomb = NewFlyingBomb(c, c[bv::y] - 5);
        MARK(c); bomb[bv::direction] = 90;
        MARK(c); bomb[bv::gravity] = 0.2;
        MARK(c); bomb[bv::alarm][0] = row.settle;
        MARK(c); bomb[bv::speed] = row.speed + 2 * c[iv::pwr];
        MARK(c); c[iv::i] += 1;
    }
}

void Spread(rt::Ctx& c) {
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oBombExpl);
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oBomb);
    MARK(c); c[iv::i] = 0;
    for (const SpreadRow& row : SPREAD) {
        const rt::Target bomb = NewFlyingBomb(c, c[bv::y]);
        MARK(c); bomb[bv::speed] = 4;
        MARK(c); bomb[bv::gravity] = 0.2;
        MARK(c); bomb[bv::direction] = row.direction;
        if (row.settle > 0) {
            MARK(c); bomb[bv::alarm][0] = row.settle;
        } else {
            MARK(c); bomb[bv::alarm][1] = row.hang;
            MARK(c); bomb[bv::alarm][2] = row.fuse;
        }
        MARK(c); c[iv::i] += 1;
    }
}

}  // namespace

void qvl_Object_oChargeBomb_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBomb_Create_0"};
    MARK(c); c[bv::image_single] = 0;
    MARK(c); c[bv::image_alpha] = 0.5;
    MARK(c); c[iv::pwr] = 0;
    MARK(c); scr::sfx_play(c, snd::sndBombComboStart);
}

void qvl_Object_oChargeBomb_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBomb_Step_0"};
    const rt::Target player = c.of(obj::oCharacter);
    MARK(c); c[bv::x] = player[bv::x] - 1;
    MARK(c); c[bv::y] = player[bv::y] - 10;
    MARK(c); c[iv::pwr] += 0.03;
    if (c.of(obj::oControl)[iv::kFire] == 0 || player[iv::unmorphing] == 1 || player[iv::state] == 32 ||
        c[iv::pwr] >= 1) {
        MARK(c); bi::event_user(c, 0);
    }
}

// The burst.
void qvl_Object_oChargeBomb_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oChargeBomb_Other_10"};
    const rt::Target control = c.of(obj::oControl);
    const bool down = control[iv::kDown] > 0, left = control[iv::kLeft] > 0, right = control[iv::kRight] > 0;
    const bool noDown = control[iv::kDown] == 0, noLeft = control[iv::kLeft] == 0,
               noRight = control[iv::kRight] == 0;
    if (noDown && noLeft && noRight) Fan(c, 1, UP_FAN);
    if (right) Fan(c, 2, RIGHT_FAN);
    if (left) Fan(c, 2, LEFT_FAN);
    const bool ground = rt::set(c.of(obj::oCharacter)[iv::collision_bottom]);
    if (ground && down && noLeft && noRight) Column(c);
    if (!ground && down && noLeft && noRight) Spread(c);
    MARK(c); scr::sfx_stop(c, snd::sndBombComboStart);
    MARK(c); scr::sfx_play(c, snd::sndBombCombo);
    MARK(c); bi::instance_destroy(c);
}
