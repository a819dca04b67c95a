// Room backdrops and overlays: the parallax layers in whole pixels, tiled or
// once, an empty layer skipped; the overlays fixed to the view; the
// pulsating darkness's period.
#include <gtest/gtest.h>

#include "game/support/DrawRecorder.h"
#include "game/world/doors/DoorsGame.h"

namespace {

using namespace doorstest;
using gametest::DrawCall;

class Backdrops : public DoorsGame {
protected:
    void PrepareGame() override {
        DoorsGame::PrepareGame();
        h.AddGameLines("background bgDoorsBackdrop 4002 size=64x64\n");
    }
    void View(double x, double y) {
        Ctx(-1)[bv::view_xview][0] = x;
        Ctx(-1)[bv::view_yview][0] = y;
    }
};

TEST_F(Backdrops, LayersScrollByTheirFactorsInWholePixelsAndAnEmptyLayerDrawsNothing) {
    gametest::DrawRecorder draws({"draw_background_ext", "draw_background_tiled_ext"});
    const int32_t bg = Place("oBackground", 500, 500);
    Run(bg, scr::init_bg, 3);
    rt::Ctx& c = Ctx(bg);
    c[iv::bgid][0] = 4002;
    c[iv::xratio][0] = 0.5;
    c[iv::yratio][0] = 0;
    c[iv::yoff][0] = 7;
    c[iv::bgid][2] = 4002;
    c[iv::tile][2] = 0;
    c[iv::xscale][2] = -1;
    c[iv::alpha][2] = 0.5;
    View(101, 33);
    ASSERT_EQ(h.Step(1), 1);
    const std::vector<DrawCall> tiled = draws.Calls("draw_background_tiled_ext");
    const std::vector<DrawCall> once = draws.Calls("draw_background_ext");
    ASSERT_EQ(tiled.size(), 1u) << "layer 1 has no image";
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(tiled[0].args, (std::vector<std::string>{"4002", "50", "7", "1", "1", "-1", "1"}));
    EXPECT_EQ(once[0].args, (std::vector<std::string>{"4002", "101", "33", "-1", "1", "0", "-1", "0.5"}));
    EXPECT_EQ(Num(Get(bg, iv::i)), 3);
}

TEST_F(Backdrops, TheOverlaysTintWithTheirGlowAndTheSecondFollowsTheView) {
    gametest::DrawRecorder draws({"draw_rectangle_colour", "draw_set_blend_mode"});
    View(40, 60);
    Place("oBreedingAreaRectangle2", 500, 500);
    const int32_t stage = Place("oStageRectangle", 10, 20);
    Put(stage, iv::rectx, 210);
    Put(stage, iv::recty, 85);
    Put(stage, iv::blendmode, 1);
    for (rt::IVar corner : {iv::col1, iv::col2}) Put(stage, corner, 0);
    for (rt::IVar corner : {iv::col3, iv::col4}) Put(stage, corner, 70 * 256);
    ASSERT_EQ(h.Step(1), 1);
    const std::vector<DrawCall> rectangles = draws.Calls("draw_rectangle_colour");
    ASSERT_EQ(rectangles.size(), 2u);
    const std::vector<std::string> glow{"40", "220", "390", "310", "0", "0", "7680", "7680", "0"};
    const std::vector<std::string> band{"10", "20", "210", "85", "0", "0", "17920", "17920", "0"};
    EXPECT_TRUE((rectangles[0].args == glow && rectangles[1].args == band) ||
                (rectangles[0].args == band && rectangles[1].args == glow));
    const std::vector<DrawCall> modes = draws.Calls("draw_set_blend_mode");
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes.back().args[0], "0") << "normal blending afterwards";
}

TEST_F(Backdrops, TheDarknessClearsPastZeroDarkensPastOneAndWaits120Steps) {
    const int32_t pulse = Place("oPulsatingBG", 0, 0);
    auto alpha = [&] { return Num(Get(pulse, bv::image_alpha)); };
    ASSERT_EQ(h.Step(18), 18);
    EXPECT_EQ(alpha(), 1) << "dark for the first steps";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FLOAT_EQ(alpha(), 0.97);
    ASSERT_EQ(h.Step(33), 33);
    EXPECT_NEAR(alpha(), -0.02, 1e-5) << "34 decrements pass below 0";
    int steps = 0;
    while (!(Num(Get(pulse, iv::state)) == 0 && Num(Get(pulse, bv::alarm, 0)) == 120) && steps < 20) {
        ASSERT_EQ(h.Step(1), 1);
        ++steps;
    }
    EXPECT_NEAR(alpha(), 1.08, 1e-5) << "11 increments pass above 1";
    ASSERT_EQ(h.Step(119), 119);
    EXPECT_NEAR(alpha(), 1.08, 1e-5);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(alpha(), 1.05, 1e-5) << "the next fade starts 120 steps after the last";
}

}  // namespace
