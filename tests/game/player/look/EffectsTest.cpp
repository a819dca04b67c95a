// The closing effects of the look: the screw attack's flash and instances,
// the trails, the super jump's sparks and the speed-boost hit boxes.
#include <gtest/gtest.h>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

class LookEffects : public LookGame {
protected:
    size_t Count(const char* object) { return h.InstancesOf(object).size(); }
    int32_t Jumping(double fxtimer) {
        const int32_t p = Player();
        Put(p, iv::state, Get(p, iv::JUMPING));
        Put(p, iv::vjump, 0);
        Put(p, iv::fxtimer, fxtimer);
        return p;
    }
};

TEST_F(LookEffects, TheScrewAttackFlashesAndLeavesItsHitBoxAfterimageAndSpark) {
    SetGlobal(gv::screwattack, 1);
    const int32_t p = Jumping(0);
    Select(p);
    EXPECT_EQ(V(p, bv::image_blend), 120 + 160 * 65536);
    EXPECT_EQ(Count("oScrewAttack"), 1u);
    const std::vector<CInstance*> trails = h.InstancesOf("oFXTrail");
    ASSERT_EQ(trails.size(), 2u);
    EXPECT_FLOAT_EQ(V(trails[0]->id, bv::image_alpha), 0.3);
    EXPECT_EQ(V(trails[0]->id, iv::fadespeed), 0.4);
    EXPECT_EQ(V(trails[0]->id, bv::depth), -10);
    EXPECT_EQ(V(trails[1]->id, bv::sprite_index), Index(spr::sScrewSpark));
    EXPECT_EQ(V(trails[1]->id, bv::y), 145);
    EXPECT_EQ(V(trails[1]->id, bv::depth), -11);
    EXPECT_EQ(V(p, iv::mytrail), trails[1]->id);
    Put(p, iv::fxtimer, 1);
    Select(p);
    EXPECT_EQ(V(p, bv::image_blend), 120 + 160 * 65536) << "the colour holds for two steps";
}

TEST_F(LookEffects, InLiquidWithoutTheGravitySuitTheScrewAttackStaysOff) {
    SetGlobal(gv::screwattack, 1);
    SetGlobal(gv::currentsuit, 1);
    const int32_t p = Jumping(0);
    Put(p, iv::inwater, 1);
    Select(p);
    EXPECT_EQ(V(p, bv::image_blend), 16777215);
    EXPECT_EQ(Count("oScrewAttack"), 0u);
    EXPECT_EQ(Count("oFXTrail"), 0u);
}

TEST_F(LookEffects, ASpinWithTheSpaceJumpKeepsItsTrailLast) {
    SetGlobal(gv::screwattack, 1);
    SetGlobal(gv::spacejump, 1);
    const int32_t p = Jumping(3);
    Select(p);
    const std::vector<CInstance*> trails = h.InstancesOf("oSpaceJumpTrail");
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(V(p, iv::mytrail), trails[0]->id);
    EXPECT_EQ(V(trails[0]->id, bv::y), 143);
}

TEST_F(LookEffects, OneBallTrailAtATime) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::AIRBALL));
    Put(p, iv::charge, 5);
    Select(p);
    Select(p);
    EXPECT_EQ(Count("oMBTrail"), 1u);
}

// With an sjdir outside 0 to 4 no spark is made, and the spark myspark held
// from before is left alone.
TEST_F(LookEffects, ASuperJumpSparkIsSetUpOnlyWhenThisCallMadeIt) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::SUPERJUMP));
    Put(p, iv::fxtimer, 0);
    Put(p, iv::facing, Get(p, iv::LEFT));
    Put(p, iv::sjdir, 2);
    Select(p);
    const int32_t spark = int32_t(V(p, iv::myspark));
    EXPECT_EQ(V(spark, bv::x), 88);
    EXPECT_EQ(V(spark, bv::y), 148);
    EXPECT_EQ(V(spark, bv::image_xscale), -1);
    EXPECT_EQ(V(spark, iv::additive), 1);
    Put(spark, bv::image_speed, 0);
    Put(spark, iv::additive, 0);
    Put(p, iv::sjdir, 7);
    Select(p);
    EXPECT_EQ(V(p, iv::myspark), spark);
    EXPECT_EQ(V(spark, bv::image_speed), 0);
    EXPECT_EQ(V(spark, iv::additive), 0);
}

TEST_F(LookEffects, TheSpeedBoostRunsWithTwoBoxes) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::RUNNING));
    Put(p, iv::speedboost, 1);
    Select(p);
    const int32_t box = int32_t(V(p, iv::mysb)), thin = int32_t(V(p, iv::mysb2));
    EXPECT_EQ(V(box, bv::x), 108);
    EXPECT_EQ(V(box, bv::y), 158);
    EXPECT_EQ(V(box, bv::image_xscale), 1);
    EXPECT_FLOAT_EQ(V(box, bv::image_yscale), 0.8);
    EXPECT_EQ(V(thin, bv::x), 88);
    EXPECT_EQ(V(thin, bv::y), 162);
    EXPECT_FLOAT_EQ(V(thin, bv::image_xscale), 0.1);
    EXPECT_FLOAT_EQ(V(thin, bv::image_yscale), 0.1);
}

TEST_F(LookEffects, ABallSuperJumpSidewaysFlattensItsBox) {
    const int32_t p = Player();
    Put(p, iv::state, Get(p, iv::SUPERJUMP));
    Put(p, iv::sjball, 1);
    Put(p, iv::sjdir, 1);
    Put(p, iv::xVel, 8);
    Put(p, iv::yVel, 0);
    Select(p);
    const int32_t box = int32_t(V(p, iv::mysb));
    EXPECT_EQ(V(box, bv::image_xscale), 2);
    EXPECT_FLOAT_EQ(V(box, bv::image_yscale), 0.4);
}

}  // namespace
