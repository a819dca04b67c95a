// The charge bomb: held above the player gathering power, the four things
// that burst it, and the five burst patterns with every bomb's values.
#include <gtest/gtest.h>

#include "game/player/weapons/bombs/BombsGame.h"

void qvl_Object_oChargeBomb_Step_0(CInstance* self, CInstance* other);

namespace {

using namespace bombstest;

class ChargeBombs : public BombsGame {
protected:
    void SetUp() override {
        BombsGame::SetUp();
        player = Ball(200, 300);
        Put(control, iv::kFire, 1);
    }
    // Made as the firing control makes it, then the player moves on.
    int32_t Charge() {
        const int32_t id = Lay("oChargeBomb", player);
        Put(player, bv::x, 210);
        Put(player, bv::y, 320);
        return id;
    }
    // The charge bomb's Step alone, so the new bombs are read before the
    // runner moves them.
    void StepOf(int32_t id) { qvl_Object_oChargeBomb_Step_0(h.Instance(id), h.Instance(id)); }

    int32_t player = -1;
};

TEST_F(ChargeBombs, IsHeldHalfTransparentAboveThePlayerWhileFireIsHeld) {
    const int32_t bomb = Charge();
    EXPECT_EQ(X(bomb), 200);
    EXPECT_EQ(Y(bomb), 295);
    EXPECT_EQ(Num(Get(bomb, bv::image_single)), 0);
    EXPECT_EQ(Num(Get(bomb, bv::image_alpha)), 0.5);
    EXPECT_EQ(Num(Get(bomb, iv::pwr)), 0);
    EXPECT_EQ(Sounds("sfx_play"), std::vector<std::string>{Index(snd::sndBombComboStart)});
    Steps(33);
    ASSERT_TRUE(Alive(bomb));
    EXPECT_EQ(X(bomb), 209);
    EXPECT_EQ(Y(bomb), 310);
    EXPECT_NEAR(Num(Get(bomb, iv::pwr)), 0.99, 1e-9);
    EXPECT_EQ(Count("oBomb2"), 0u);
    Steps(1);
    EXPECT_FALSE(Alive(bomb)) << "full power in its 34th step";
    EXPECT_EQ(Count("oBomb2"), 5u);
    EXPECT_EQ(Sounds("sfx_stop"), std::vector<std::string>{Index(snd::sndBombComboStart)});
    EXPECT_EQ(Sounds("sfx_play"),
              (std::vector<std::string>{Index(snd::sndBombComboStart), Index(snd::sndBombCombo)}));
}

TEST_F(ChargeBombs, BurstsWhenFireIsLetGoOrThePlayerIsHurtOrUnrolls) {
    const struct {
        const char* what;
        double kFire, unmorphing, state;
        bool bursts;
    } cases[] = {
        {"held", 1, 0, 23, false},
        {"fire let go", 0, 0, 23, true},
        {"unrolling", 1, 1, 23, true},
        {"hurt", 1, 0, 32, true},
    };
    for (const auto& k : cases) {
        const int32_t bomb = Charge();
        Put(control, iv::kFire, k.kFire);
        Put(player, iv::unmorphing, k.unmorphing);
        Put(player, iv::state, k.state);
        Steps(1);
        EXPECT_EQ(Alive(bomb), !k.bursts) << k.what;
        EXPECT_EQ(Count("oBomb2"), k.bursts ? 5u : 0u) << k.what;
        if (Alive(bomb)) bi::instance_destroy(Ctx(bomb));
        for (int32_t id : Ids("oBomb2")) bi::instance_destroy(Ctx(id));
    }
}

// One bomb of a pattern as the burst sets it up: where it starts, its
// speed and direction, and its alarms (-1: not set).
struct Thrown {
    double dy;  // from the charge bomb's place
    double speed, direction;
    double settle, hang, fuse;
};

TEST_F(ChargeBombs, LettingGoInTheFirstStepThrowsTheUpwardFanAt109) {
    const int32_t bomb = Charge();
    Put(control, iv::kFire, 0);
    StepOf(bomb);
    EXPECT_FALSE(Alive(bomb));
    const std::vector<int32_t> bombs = Ids("oBomb2");
    ASSERT_EQ(bombs.size(), 5u);
    const double directions[] = {90, 70, 30, 110, 150}, settles[] = {90, 80, 70, 80, 70};
    for (size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_EQ(X(bombs[i]), 209);
        EXPECT_EQ(Y(bombs[i]), 310);
        EXPECT_FLOAT_EQ(Num(Get(bombs[i], bv::speed)), 1.09) << i;
        EXPECT_FLOAT_EQ(Num(Get(bombs[i], bv::direction)), directions[i]) << i;
        EXPECT_EQ(Num(Get(bombs[i], bv::alarm, 0)), settles[i]) << i;
    }
}

// Held to full power (1.02), the controls and the ground at the burst
// choose the pattern. With left and right both held each fan follows its
// own table: ten bombs, none left without a direction or an alarm.
TEST_F(ChargeBombs, EachPatternThrowsItsBombsWithItsTablesValues) {
    const Thrown upFan[] = {{0, 4.06, 90, 90, -1, -1},
                            {0, 4.06, 70, 80, -1, -1},
                            {0, 4.06, 30, 70, -1, -1},
                            {0, 4.06, 110, 80, -1, -1},
                            {0, 4.06, 150, 70, -1, -1}};
    const Thrown rightFan[] = {{0, 5.06, 18, 120, -1, -1},
                               {0, 5.06, 36, 110, -1, -1},
                               {0, 5.06, 54, 100, -1, -1},
                               {0, 5.06, 72, 90, -1, -1},
                               {0, 5.06, 90, 80, -1, -1}};
    const Thrown leftFan[] = {{0, 5.06, 90, 80, -1, -1},
                              {0, 5.06, 108, 90, -1, -1},
                              {0, 5.06, 126, 100, -1, -1},
                              {0, 5.06, 144, 110, -1, -1},
                              {0, 5.06, 162, 120, -1, -1}};
    const Thrown column[] = {{-5, 2.04, 90, 15, -1, -1},
                             {-5, 3.04, 90, 20, -1, -1},
                             {-5, 4.04, 90, 25, -1, -1},
                             {-5, 5.04, 90, 30, -1, -1},
                             {-5, 6.04, 90, 35, -1, -1}};
    const Thrown spread[] = {{0, 4, 90, 12, -1, -1}, {0, 4, 200, -1, 9, 34}, {0, 4, 340, -1, 9, 34}};
    const auto join = [](std::initializer_list<std::vector<Thrown>> parts) {
        std::vector<Thrown> all;
        for (const std::vector<Thrown>& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const auto of = [](const Thrown(&rows)[5]) { return std::vector<Thrown>(rows, rows + 5); };
    const struct {
        const char* what;
        double kDown, kLeft, kRight, ground;
        std::vector<Thrown> bombs;
        bool airBlast;  // an explosion and a lying bomb at once
    } cases[] = {
        {"no direction", 0, 0, 0, 1, of(upFan), false},
        {"right", 0, 0, 1, 1, of(rightFan), false},
        {"left", 0, 1, 0, 0, of(leftFan), false},
        {"down and right", 1, 0, 1, 1, of(rightFan), false},
        {"down on the ground", 1, 0, 0, 1, of(column), false},
        {"down in the air", 1, 0, 0, 0, std::vector<Thrown>(spread, spread + 3), true},
        {"left and right", 0, 1, 1, 1, join({of(rightFan), of(leftFan)}), false},
    };
    for (const auto& k : cases) {
        const int32_t bomb = Charge();
        Put(bomb, iv::pwr, 0.99);
        Put(control, iv::kDown, k.kDown);
        Put(control, iv::kLeft, k.kLeft);
        Put(control, iv::kRight, k.kRight);
        Put(player, iv::collision_bottom, k.ground);
        StepOf(bomb);
        EXPECT_FALSE(Alive(bomb)) << k.what;
        const std::vector<int32_t> bombs = Ids("oBomb2");
        ASSERT_EQ(bombs.size(), k.bombs.size()) << k.what;
        for (size_t i = 0; i < bombs.size(); ++i) {
            const Thrown& t = k.bombs[i];
            const int32_t b = bombs[i];
            EXPECT_EQ(X(b), 209) << k.what << " " << i;
            EXPECT_EQ(Y(b), 310 + t.dy) << k.what << " " << i;
            EXPECT_FLOAT_EQ(Num(Get(b, bv::speed)), t.speed) << k.what << " " << i;
            EXPECT_FLOAT_EQ(Num(Get(b, bv::direction)), t.direction) << k.what << " " << i;
            EXPECT_FLOAT_EQ(Num(Get(b, bv::gravity)), 0.2) << k.what << " " << i;
            EXPECT_EQ(Num(Get(b, bv::gravity_direction)), 270) << k.what << " " << i;
            EXPECT_EQ(Num(Get(b, bv::alarm, 0)), t.settle) << k.what << " " << i;
            EXPECT_EQ(Num(Get(b, bv::alarm, 1)), t.hang) << k.what << " " << i;
            EXPECT_EQ(Num(Get(b, bv::alarm, 2)), t.fuse) << k.what << " " << i;
            bi::instance_destroy(Ctx(b));
        }
        const std::vector<int32_t> blasts = Ids("oBombExpl"), lying = Ids("oBomb");
        ASSERT_EQ(blasts.size(), k.airBlast ? 1u : 0u) << k.what;
        ASSERT_EQ(lying.size(), k.airBlast ? 1u : 0u) << k.what;
        for (const std::vector<int32_t>* made : {&blasts, &lying})
            for (int32_t id : *made) {
                EXPECT_EQ(X(id), 209) << k.what;
                EXPECT_EQ(Y(id), 310) << k.what;
                bi::instance_destroy(Ctx(id));
            }
    }
}

}  // namespace
