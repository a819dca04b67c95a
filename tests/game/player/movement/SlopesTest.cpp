// The move over slopes: the lift lets a run ride up a slope, the stick-down
// keeps it on one going down; and the hurt state's pull.
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

#include "game/player/movement/PlayerGame.h"

namespace {

using namespace playertest;

TEST_F(PlayerGame, ARunRidesUpAndDownSlopes) {
    // Rising to the right from (0, 317), and falling to the right from (400, 101).
    for (int k = 0; k < 12; ++k) Place("oSlope1Normal", 16.0 * k, 300.0 - 16 * k);
    for (int k = 0; k < 12; ++k) Place("oSlope2Normal", 400 + 16.0 * k, 100.0 + 16 * k);
    for (const auto& [x, y, rising] : {std::tuple{24.0, 290.0, true}, {424.0, 120.0, false}}) {
        const int32_t p = NewPlayer(x, y);
        SetGlobal(gv::enablecontrol, 1);
        Put(p, iv::juststarted, 0);
        Put(p, iv::state, Get(p, iv::JUMPING));
        Put(p, iv::facing, Get(p, iv::RIGHT));
        Put(p, iv::canrun, 1);
        for (int step = 0; step < 10; ++step) {
            Hold(p, iv::kRight, iv::kRightPushedSteps, step);
            Step();
        }
        ASSERT_TRUE(StateIs(p, iv::RUNNING)) << rising;
        const double x0 = V(p, bv::x), y0 = V(p, bv::y);
        for (int step = 10; step < 40; ++step) {
            Hold(p, iv::kRight, iv::kRightPushedSteps, step);
            Step();
            ASSERT_TRUE(StateIs(p, iv::RUNNING)) << rising << " at step " << step;
        }
        const double dx = V(p, bv::x) - x0, dy = V(p, bv::y) - y0;
        EXPECT_GT(dx, 40) << rising;
        EXPECT_NEAR(rising ? -dy : dy, dx, 2) << rising << ": it follows the 45-degree slope";
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(PlayerGame, HurtDropsTheBoostChargeAndCrawlAndPullsDown) {
    const int32_t p = NewPlayer(100, 100);
    Put(p, iv::state, Get(p, iv::HURT));
    for (const rt::IVar v : {iv::dash, iv::charge, iv::sball}) Put(p, v, 5);
    Step();
    for (const rt::IVar v : {iv::dash, iv::charge, iv::sball}) EXPECT_EQ(V(p, v), 0);
    EXPECT_DOUBLE_EQ(V(p, iv::yVel), 0.3);
    EXPECT_TRUE(StateIs(p, iv::HURT)) << "the hurt animation's end leaves it";
}

}  // namespace
