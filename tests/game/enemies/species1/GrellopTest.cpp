// The Grellop's hop by the player's height and its timer, its one glob per
// attack, and the glob's flight and end.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class Grellop : public SpeciesGame {
protected:
    // A Grellop on a floor of solids, with the placement's values.
    int32_t OnFloor(double facing, double timer) {
        for (double x = vx + 48; x < vx + 176; x += 16) Solid(x, vy + 200);
        const int32_t g = h.Create("oGrellop", vx + 100, vy + 200);
        Put(g, iv::facing, facing);
        Put(g, iv::timer, timer);
        return g;
    }
    // The launch speed of its next hop: starts the hop and steps to frame 3.
    double Launch(int32_t g) {
        Steps(1);
        Put(g, iv::state, 4);
        Put(g, bv::image_index, 0);
        for (int n = 0; n < 40; ++n) {
            Steps(1);
            if (Num(Get(g, iv::yVel)) < -1) return Num(Get(g, iv::yVel));
        }
        return 0;
    }
};

TEST_F(Grellop, HopsHigherWhenTargetedWithThePlayer32PixelsUp) {
    const struct {
        double playerDy, facing, launch;
    } cases[] = {{-32, 1, -5.4}, {-31, 1, -3.4}, {-40, -1, -3.4}};
    for (const auto& k : cases) {
        const int32_t g = OnFloor(k.facing, 70);
        const int32_t p = Steady(vx + 150, vy + 200 + k.playerDy);
        EXPECT_NEAR(Launch(g), k.launch, 1e-9) << k.playerDy << " " << k.facing;
        bi::instance_destroy(Ctx(g));
        bi::instance_destroy(Ctx(p));
        player = -4;
        for (int32_t s : Living("oSolid1")) bi::instance_destroy(Ctx(s));
        Steps(1);
    }
}

TEST_F(Grellop, SpitsOneGlobPerAttackFromFourPixelsUp) {
    // Held in the air by its stun, so that the glob meets no floor.
    const int32_t g = h.Create("oGrellop", vx + 100, vy + 200);
    Steady(vx + 150, vy + 200);
    Put(g, iv::stun, 50);
    Steps(1);
    Put(g, iv::state, 5);
    Put(g, bv::image_index, 0);
    Put(g, iv::canattack, 1);
    for (int i = 0; i < 3; ++i) Ctx(g)[bv::alarm][i] = 1000;
    std::vector<std::pair<double, double>> globs;
    std::set<int32_t> seen;
    for (int n = 0; n < 40; ++n) {
        Put(g, iv::stun, 50);
        Steps(1);
        for (int32_t s : Living("oGrellopSpit"))
            if (seen.insert(s).second) globs.emplace_back(Num(Get(s, bv::xstart)), Num(Get(s, bv::ystart)));
    }
    EXPECT_EQ(globs, (std::vector<std::pair<double, double>>{{vx + 100, vy + 196}}));
    EXPECT_EQ(Num(Get(g, iv::state)), 1) << "the attack ends with its animation";
}

TEST_F(Grellop, TheGlobArcsAt6And3UnderGravityAndHurtsFor3) {
    const int32_t glob = h.Create("oGrellopSpit", vx + 100, vy + 100);
    Put(glob, bv::vspeed, -3);
    Put(glob, bv::hspeed, -6);
    EXPECT_FLOAT_EQ(Num(Get(glob, bv::gravity)), 0.2f);
    EXPECT_EQ(Num(Get(glob, iv::damage)), 3);
    Steps(1);
    EXPECT_FLOAT_EQ(X(glob), vx + 94);
    EXPECT_FLOAT_EQ(Y(glob), vy + 97.2f);
    Steady(X(glob) - 6, Y(glob) - 2.6);
    Steps(1);
    EXPECT_FALSE(Alive(glob));
    EXPECT_EQ(CallsOf("damage_player"), std::vector<std::string>{"damage_player(3,5,-3,0,0)"});
    const int32_t splash = Newest("oFXAnimSpark");
    ASSERT_GE(splash, 0);
    EXPECT_EQ(Num(Get(splash, bv::sprite_index)), spr::sGrellopProj.id);
    EXPECT_FLOAT_EQ(Num(Get(splash, bv::image_speed)), 0.5f);
}

TEST_F(Grellop, TurnsAtAWallOnlyWhileIdle) {
    const int32_t g = OnFloor(1, 0);
    Steady(vx + 60, vy + 200);
    Solid(vx + 107, vy + 184);
    Steps(1);
    EXPECT_EQ(Num(Get(g, iv::facing)), -1);
    EXPECT_EQ(Num(Get(g, iv::state)), 3);
    EXPECT_EQ(Num(Get(g, bv::sprite_index)), spr::sGrellopTurn.id);
}

TEST_F(Grellop, TheRandomizedFreezeThresholdIsOne) {
    Put(control, iv::mod_randomgamebool, 1);
    const int32_t g = h.Create("oGrellop", vx + 100, vy + 100);
    EXPECT_EQ(Num(Get(g, iv::freezehp)), 1);
}

}  // namespace
