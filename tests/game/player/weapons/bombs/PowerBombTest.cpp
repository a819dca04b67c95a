// The power bomb's fuse, its four blast quarters, their growth, fade, draw
// and hold on the parasite pickups, the reach of the quarter-disc masks,
// and the bomb laid in the queen's belly.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/bombs/BombsGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace bombstest;

class PowerBombs : public BombsGame {
protected:
    // The quarters of a bomb laid at (x, y), in the step they are made.
    std::vector<int32_t> Blast(double x, double y) {
        Place("oPBomb", x, y);
        h.Step(60);
        return Ids("oPBombExpl");
    }
};

TEST_F(PowerBombs, After60StepsFourQuartersMakeOneDisc) {
    const int32_t player = Ball(200, 300);
    const int32_t bomb = Lay("oPBomb", player);
    EXPECT_EQ(X(bomb), 200);
    EXPECT_EQ(Y(bomb), 295);
    EXPECT_EQ(Num(Get(bomb, iv::special)), 0);
    EXPECT_EQ(Sounds("sfx_play"), std::vector<std::string>{Index(snd::sndPBombSet)});
    EXPECT_EQ(Num(Get(bomb, bv::image_speed)), 0.25);
    for (int step = 1; step <= 59; ++step) {
        Steps(1);
        ASSERT_TRUE(Alive(bomb)) << step;
        EXPECT_EQ(Num(Get(bomb, bv::image_speed)), step < 30 ? 0.25 : 0.5) << step;
    }
    EXPECT_EQ(Count("oPBombExpl"), 0u);
    Steps(1);
    EXPECT_FALSE(Alive(bomb)) << "step 60";
    const std::vector<int32_t> quarters = Ids("oPBombExpl");
    ASSERT_EQ(quarters.size(), 4u);
    for (size_t q = 0; q < quarters.size(); ++q) {
        const int32_t id = quarters[q];
        EXPECT_EQ(Num(Get(id, bv::image_angle)), 90.0 * double(q));
        EXPECT_EQ(X(id), 200);
        EXPECT_EQ(Y(id), 295);
        EXPECT_EQ(Num(Get(id, iv::damage)), 20);
        for (rt::IVar flag : {iv::pbeam, iv::ibeam, iv::wbeam, iv::sbeam, iv::fadeout})
            EXPECT_EQ(Num(Get(id, flag)), 0);
        EXPECT_NEAR(Num(Get(id, bv::image_xscale)), 0.015, 1e-6) << "its first step ran in the step it was made";
        EXPECT_NEAR(Num(Get(id, bv::image_yscale)), 0.015, 1e-6);
        EXPECT_EQ(Num(Get(id, bv::alarm, 0)), 100);
    }
    EXPECT_EQ(Count("oScreenFlash"), 4u);
    EXPECT_EQ(Sounds("sfx_play"), (std::vector<std::string>{Index(snd::sndPBombSet), Index(snd::sndPBombExpl)}));
    EXPECT_EQ(Count("oQueenFinalExplosion"), 0u);
}

TEST_F(PowerBombs, LaidInTheQueensBellyItStartsHerFinalExplosion) {
    const int32_t bomb = Place("oPBomb", 200, 200);
    Put(bomb, iv::special, 1);
    Steps(60);
    EXPECT_FALSE(Alive(bomb));
    const std::vector<int32_t> finals = Ids("oQueenFinalExplosion");
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(X(finals[0]), 200);
    EXPECT_EQ(Y(finals[0]), 200);
    EXPECT_EQ(Count("oPBombExpl"), 0u);
    EXPECT_EQ(Count("oScreenFlash"), 0u);
    EXPECT_EQ(Sounds("sfx_play"), std::vector<std::string>{Index(snd::sndPBombSet)}) << "no blast sound";
}

// The alpha is kept in single precision: 25 and 50 steps of -0.02 leave
// 0.5000005 and 0.0000004, so the pickups are taken and the quarter ends
// one step later than decimal arithmetic would have it.
TEST_F(PowerBombs, AQuarterGrowsFor100StepsThenFadesOutIn51) {
    const std::vector<int32_t> quarters = Blast(200, 200);
    ASSERT_EQ(quarters.size(), 4u);
    const int32_t q = quarters[0];
    Steps(99);
    EXPECT_NEAR(Num(Get(q, bv::image_xscale)), 1.5, 1e-5) << "its 100th step";
    EXPECT_EQ(Num(Get(q, iv::fadeout)), 0);
    EXPECT_EQ(Num(Get(q, bv::image_alpha)), 1);
    Steps(1);
    EXPECT_EQ(Num(Get(q, iv::fadeout)), 1);
    EXPECT_NEAR(Num(Get(q, bv::image_alpha)), 0.98, 1e-6);
    Steps(48);
    EXPECT_NEAR(Num(Get(q, bv::image_alpha)), 0.02, 1e-5) << "its 149th step";
    Steps(1);
    ASSERT_TRUE(Alive(q)) << "its 150th step";
    EXPECT_NEAR(Num(Get(q, bv::image_alpha)), 0, 1e-6);
    EXPECT_GT(Num(Get(q, bv::image_alpha)), 0);
    Steps(1);
    for (int32_t id : quarters) EXPECT_FALSE(Alive(id)) << "its 151st step";
}

TEST_F(PowerBombs, TheDrawnBlastFlickersBetween80And100PercentOfItsAlpha) {
    const std::vector<int32_t> quarters = Blast(200, 200);
    ASSERT_EQ(quarters.size(), 4u);
    for (size_t q = 1; q < quarters.size(); ++q) bi::instance_destroy(Ctx(quarters[q]));
    gametest::DrawRecorder draws({"draw_set_blend_mode", "draw_sprite_ext"});
    Steps(2);
    std::vector<std::string> modes, alphas;
    for (const gametest::DrawCall& call : draws.Calls()) {
        if (call.self != quarters[0]) continue;
        if (call.name == "draw_set_blend_mode") modes.push_back(call.args[0]);
        if (call.name != "draw_sprite_ext") continue;
        ASSERT_EQ(call.args.size(), 9u);
        EXPECT_EQ(call.args[0], Index(spr::sPowerBombBlast));
        EXPECT_EQ(call.args[1], "-1");
        EXPECT_EQ(call.args[7], "-1") << "untinted";
        alphas.push_back(call.args[8]);
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"1", "0", "1", "0"}));
    EXPECT_EQ(alphas, (std::vector<std::string>{"1", "0.8"}));
}

TEST_F(PowerBombs, ParasitePickupsAreHeldStillThenCircleTheBlastsCentre) {
    const int32_t pickup = Place("oXPickup", 500, 100);
    Put(pickup, iv::velX, 3);
    Put(pickup, iv::velY, -2);
    Put(pickup, iv::orbitX, -1);
    ASSERT_EQ(Blast(200, 150).size(), 4u);
    EXPECT_EQ(Num(Get(pickup, iv::velX)), 0);
    EXPECT_EQ(Num(Get(pickup, iv::velY)), 0);
    EXPECT_EQ(Num(Get(pickup, bv::speed)), 0);
    Steps(99);
    Put(pickup, iv::velX, 3);
    Steps(1);
    EXPECT_EQ(Num(Get(pickup, iv::velX)), 3) << "fading, the blast lets go";
    Steps(24);
    EXPECT_EQ(Num(Get(pickup, iv::orbitX)), -1) << "alpha 0.5000005, after 25 steps of fading";
    Steps(1);
    EXPECT_EQ(Num(Get(pickup, iv::orbitX)), 200) << "alpha 0.48";
    EXPECT_EQ(Num(Get(pickup, iv::orbitY)), 150);
    EXPECT_EQ(Num(Get(pickup, bv::xstart)), 200);
    EXPECT_EQ(Num(Get(pickup, bv::ystart)), 150);
}

// The disc's radius grows by about 4.6 pixels a step: blocks 300 pixels
// away are reached in about the 66th step, along the axes and the
// diagonals alike (a square mask would reach the diagonals by the 47th).
TEST_F(PowerBombs, TheBlastIsADiscThatReaches300PixelsInAbout66Steps) {
    const double cx = 320, cy = 320;
    const double d = 300, diag = 300 / std::sqrt(2.0);
    const struct {
        double left, top;  // of the 16x16 block
    } blocks[] = {
        {cx - d - 16, cy - 8},     {cx + d, cy - 8},         {cx - 8, cy - d - 16},      {cx - 8, cy + d},
        {cx - diag - 16, cy - diag - 16}, {cx + diag, cy - diag - 16}, {cx - diag - 16, cy + diag},
        {cx + diag, cy + diag},
    };
    std::vector<int32_t> ids;
    for (const auto& b : blocks) ids.push_back(Place("oBlockPBomb", b.left, b.top));
    Blast(cx, cy);
    Steps(62);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(Alive(ids[i])) << "block " << i << ", step 63";
    Steps(5);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_FALSE(Alive(ids[i])) << "block " << i << ", step 68";
}

}  // namespace
