// Single phases run on a player set up for each case: the friction factors
// and bounds of the velocity step, the collision shape by state, and the
// aim rules of the ledge hang.
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <utility>

#include "game/player/movement/PlayerGame.h"
#include "player/movement/CharacterStep.h"

namespace {

using namespace playertest;

class Phases : public PlayerGame {
protected:
    void SetUp() override {
        PlayerGame::SetUp();
        p = NewPlayer(100, 100);
    }
    void State(rt::IVar named) { Put(p, iv::state, Get(p, named)); }
    int32_t p = -1;
};

TEST_F(Phases, FrictionFollowsTheState) {
    const struct {
        const char* what;
        rt::IVar state;
        double dash, turning, vjump, walljumping, inwater, after;
    } cases[] = {
        {"standing stops dead", iv::STANDING, 0, 0, 1, 0, 0, 0},
        {"running", iv::RUNNING, 0, 0, 1, 0, 0, 10 * 0.3},
        {"running with a wind-up", iv::RUNNING, 10, 0, 1, 0, 0, 10 * (0.3 + 10 * 0.0075)},
        {"a wind-up past 30 keeps the last factor", iv::RUNNING, 40, 0, 1, 0, 0, 10 * 0.5},
        {"turning in a run", iv::RUNNING, 0, 1, 1, 0, 0, 0},
        {"running in water keeps its factor", iv::RUNNING, 0, 0, 1, 0, 1, 10 * 0.3},
        {"braking", iv::BRAKING, 0, 0, 1, 0, 0, 10 * (0.3 * 2.8)},
        {"rolling", iv::BALL, 0, 0, 1, 0, 0, 10 * (0.3 * 2)},
        {"rolling in water", iv::BALL, 0, 0, 1, 0, 1, 10 * (0.3 * 2 * 0.7)},
        {"an air ball", iv::AIRBALL, 0, 0, 1, 0, 0, 10 * 0.5},
        {"a boosted air ball", iv::AIRBALL, 5, 0, 1, 0, 0, 10 * 0.8},
        {"a straight jump", iv::JUMPING, 0, 0, 1, 0, 0, 10 * 0.85},
        {"a spin jump", iv::JUMPING, 0, 0, 0, 0, 0, 10},
        {"a wall jump", iv::JUMPING, 0, 0, 0, 1, 0, 0},
        {"hurt", iv::HURT, 0, 0, 1, 0, 0, 10 * 0.85},
        {"an unlisted state keeps the last factor", iv::FALLING, 0, 0, 1, 0, 0, 10 * 0.5},
        {"and it decays in water", iv::FALLING, 0, 0, 1, 0, 1, 10 * (0.5 * 0.7)},
    };
    for (const auto& k : cases) {
        State(k.state);
        for (const auto& [v, value] : {std::pair{iv::dash, k.dash}, {iv::turning, k.turning}, {iv::vjump, k.vjump},
                                       {iv::walljumping, k.walljumping}, {iv::inwater, k.inwater},
                                       {iv::xFric, 0.5}, {iv::xVel, 10.0}, {iv::xAcc, 0.0}})
            Put(p, v, value);
        CharacterStep_Velocity(Ctx(p));
        EXPECT_DOUBLE_EQ(V(p, iv::xVel), k.after) << k.what;
    }
}

TEST_F(Phases, FallsAndRisesAreBounded) {
    const struct {
        double yVel, inwater, suit, after;
    } cases[] = {{8, 0, 0, 5.7}, {8, 1, 0, 5.7 / 2}, {8, 1, 2, 5.7}, {-20, 0, 0, -15}, {-20, 1, 0, -15}};
    State(iv::JUMPING);
    for (const auto& k : cases) {
        Put(p, iv::yVel, k.yVel);
        Put(p, iv::inwater, k.inwater);
        SetGlobal(gv::currentsuit, k.suit);
        CharacterStep_Velocity(Ctx(p));
        EXPECT_DOUBLE_EQ(V(p, iv::yVel), k.after) << k.yVel << " in water " << k.inwater << " suit " << k.suit;
    }
}

TEST_F(Phases, TheCollisionShapeFollowsTheState) {
    const struct {
        rt::IVar state;
        double sjball, sjdir, top;
        const rt::Asset* mask;
    } cases[] = {
        {iv::STANDING, 0, 0, -27, &spr::sMask1},    {iv::DUCKING, 0, 0, -27, &spr::sMask3},
        {iv::BALL, 0, 0, -11, &spr::sMask4},        {iv::AIRBALL, 0, 0, -13, &spr::sMask4},
        {iv::KNOCKBACK1, 0, 0, -13, &spr::sMask1},  {iv::HURT, 1, 0, -13, &spr::sMask1},
        {iv::BRAKING, 1, 0, -13, &spr::sMask4},     {iv::BRAKING, 0, 0, -27, &spr::sMask1},
        {iv::SUPERJUMP, 0, 1, -22, &spr::sMask1},   {iv::SUPERJUMP, 0, 3, -27, &spr::sMask1},
        {iv::SUPERJUMP, 1, 1, -13, &spr::sMask4},   {iv::WATERJET, 0, 0, -13, &spr::sMask4},
    };
    for (const auto& k : cases) {
        State(k.state);
        Put(p, iv::sjball, k.sjball);
        Put(p, iv::sjdir, k.sjdir);
        CharacterStep_CollisionShape(Ctx(p));
        EXPECT_EQ(V(p, iv::collisionBoundsOffsetTopY), k.top) << V(p, k.state) << " sjball " << k.sjball;
        EXPECT_EQ(V(p, bv::mask_index), Index(*k.mask)) << V(p, k.state) << " sjball " << k.sjball;
    }
    Run(p, scr::setCollisionBounds, -6, -11, 6, 0);
    State(iv::SUPERJUMP);
    Put(p, iv::sjball, 0);
    Put(p, iv::sjdir, 0);
    CharacterStep_CollisionShape(Ctx(p));
    EXPECT_EQ(V(p, iv::collisionBoundsOffsetTopY), -11) << "straight up keeps the last box";
}

TEST_F(Phases, ABoostedForwardJumpIsCappedAtEight) {
    State(iv::JUMPING);
    Put(p, iv::dash, 3);
    for (const auto& [vjump, xVel, after] : {std::tuple{0.0, 9.5, 8.0}, {0.0, -9.5, -8.0}, {1.0, 9.5, 9.5}}) {
        Put(p, iv::vjump, vjump);
        Put(p, iv::xVel, xVel);
        CharacterStep_CollisionShape(Ctx(p));
        EXPECT_EQ(V(p, iv::xVel), after) << vjump;
    }
}

// On a ledge the aim crosses to the other side only with a turn.
TEST_F(Phases, TheHangsAimTurnsWhenItCrossesOver) {
    State(iv::GRIP);
    const struct {
        bool facingRight;
        rt::IVar held;
        double before, after, turning;
    } cases[] = {
        {true, iv::kLeft, 0, 1, 1}, {true, iv::kUp, 0, 6, 1},   {true, iv::kUp, 6, 6, 0},
        {false, iv::kRight, 1, 0, 1}, {false, iv::kDown, 1, 7, 1}, {true, iv::kRight, 6, 0, 1},
    };
    for (const auto& k : cases) {
        for (const rt::IVar key : {iv::kLeft, iv::kRight, iv::kUp, iv::kDown, iv::kAim, iv::kAim2}) Put(p, key, 0);
        Put(p, iv::kRightPushedSteps, 0);
        Put(p, iv::kLeftPushedSteps, 0);
        Put(p, iv::facing, Get(p, k.facingRight ? iv::RIGHT : iv::LEFT));
        Put(p, k.held, 1);
        Put(p, iv::aimdirection, k.before);
        Put(p, iv::turning, 0);
        CharacterStep_Aim(Ctx(p));
        EXPECT_EQ(V(p, iv::aimdirection), k.after) << k.facingRight << " from " << k.before;
        EXPECT_EQ(V(p, iv::turning), k.turning) << k.facingRight << " from " << k.before;
    }
}

}  // namespace
