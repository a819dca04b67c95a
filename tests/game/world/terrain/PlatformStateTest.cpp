// Collision boxes, the engine's motion state and its two small classifiers.
#include <gtest/gtest.h>

#include "game/world/terrain/TerrainGame.h"

DynValue* qvl_Script_makeActive(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args);

namespace {

using namespace terraintest;

TEST_F(TerrainGame, BoxEdgesFollowTheOffsetsUnrounded) {
    const int32_t p = Player(100, 200);
    Run(p, scr::calculateCollisionBounds);
    EXPECT_EQ(Num(Get(p, iv::lb)), 94);
    EXPECT_EQ(Num(Get(p, iv::tb)), 173);
    EXPECT_EQ(Num(Get(p, iv::rb)), 106);
    EXPECT_EQ(Num(Get(p, iv::bb)), 200);
    Run(p, scr::setCollisionBounds, -5.5, -10, 5.5, 0);
    Run(p, scr::calculateCollisionBounds);
    EXPECT_EQ(Num(Get(p, iv::lb)), 94.5);
    EXPECT_EQ(Num(Get(p, iv::rb)), 105.5);
    EXPECT_EQ(Num(Get(p, iv::tb)), 190);
}

TEST_F(TerrainGame, MakeActiveStopsTheInstanceAndRestartsItsCounter) {
    const int32_t p = Player(100, 200);
    EXPECT_EQ(Num(Get(p, iv::platform_engine_active)), 1);
    Put(p, iv::time, 57);
    Put(p, iv::xVel, 3);
    Put(p, iv::yAcc, 0.2);
    const rt::Val kept = "kept";
    rt::Ctx& c = Ctx(p);
    DynValue result;
    Value_CopyConstruct(&result, &kept.v);
    qvl_Script_makeActive(c.self, c.self, &result, 0, nullptr);
    EXPECT_EQ(gametest::GameHarness::Text(result), "kept") << "makeActive leaves the caller's result alone";
    for (rt::IVar v : {iv::time, iv::xVel, iv::yVel, iv::xAcc, iv::yAcc}) EXPECT_EQ(Num(Get(p, v)), 0);
}

TEST_F(TerrainGame, ApproximatelyZeroExcludesBothBounds) {
    const int32_t p = Player(0, 0);
    const struct {
        double v, expected;
    } cases[] = {{0.1, 0}, {-0.1, 0}, {0.0999, 1}, {-0.0999, 1}, {0, 1}, {3, 0}};
    for (const auto& k : cases) EXPECT_EQ(Num(Run(p, scr::approximatelyZero, k.v)), k.expected) << k.v;
}

TEST_F(TerrainGame, PlatformCharacterIsClassifiesTheState) {
    const int32_t p = Player(0, 0);
    // The values the player's creation gives its state constants.
    const struct {
        rt::IVar v;
        double value;
    } constants[] = {{iv::STANDING, 10}, {iv::RUNNING, 11},   {iv::DUCKING, 12}, {iv::JUMPING, 15},
                     {iv::FALLING, 16},  {iv::ON_GROUND, 20}, {iv::IN_AIR, 21},  {iv::ON_LADDER, 22},
                     {iv::BALL, 23},     {iv::AIRBALL, 24},   {iv::CLIMBING, 26}};
    for (const auto& k : constants) Put(p, k.v, k.value);
    const struct {
        double kind, state, expected;
    } cases[] = {{20, 23, 1}, {20, 13, 0}, {20, 11, 1}, {20, 15, 0}, {21, 24, 1}, {21, 16, 1},
                 {21, 10, 0}, {22, 26, 1}, {22, 10, 0}, {5, 10, 0},  {5, 24, 0},  {5, 26, 0}};
    for (const auto& k : cases) {
        Put(p, iv::state, k.state);
        EXPECT_EQ(Num(Run(p, scr::platformCharacterIs, k.kind)), k.expected) << k.kind << " " << k.state;
    }
}

}  // namespace
