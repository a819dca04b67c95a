// The controller's step and draw events: the low-energy level, the display
// scale and offset, the fade-in after a room change, the hot keys and the
// alarms.
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

TEST_F(InputGame, TheLowEnergyLevelTakesTheLowestThresholdUnderTheEnergy) {
    SetGlobal(gv::ingame, 1);
    const struct {
        double maximum, energy, level;
    } cases[] = {{99, 29, 2}, {99, 10, 2}, {99, 9, 3}, {99, 30, 0}, {100, 49, 1},
                 {100, 50, 0}, {499, 9.5, 3}, {500, 99, 1}, {500, 49, 2}, {500, 24, 3}};
    for (const auto& k : cases) {
        SetGlobal(gv::maxhealth, k.maximum);
        SetGlobal(gv::playerhealth, k.energy);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Flag(iv::hpalarm), k.level) << k.maximum << " " << k.energy;
    }
}

TEST_F(InputGame, TheImageFitsTheShorterSideOfTheWindowOrTheDisplay) {
    const struct {
        double fullscreen, width, height, opscale, scale, x, y;
    } cases[] = {
        {0, 1600, 1200, 0, 5, 0, 0},      {0, 1200, 1600, 0, 3.75, 0, 350},
        {1, 1920, 1080, 2, 2, 640, 300},  {1, 1920, 1080, 0, 4.5, 240, 0},
        {0, 1600, 1200, 2, 5, 0, 0},
    };
    for (const auto& k : cases) {
        gametest::DrawRecorder display({"window_get_fullscreen", "window_get_width", "window_get_height",
                                        "display_get_width", "display_get_height"});
        display.Answer("window_get_fullscreen", k.fullscreen);
        display.Answer("window_get_width", k.width);
        display.Answer("display_get_width", k.width);
        display.Answer("window_get_height", k.height);
        display.Answer("display_get_height", k.height);
        SetGlobal(gv::opscale, k.opscale);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Flag(iv::display_scale), k.scale) << k.width << "x" << k.height;
        EXPECT_EQ(Flag(iv::displayx), k.x);
        EXPECT_EQ(Flag(iv::displayy), k.y);
    }
    EXPECT_EQ(Num(Get(control, bv::view_wview, 0)), 320);
    EXPECT_EQ(Num(Get(control, bv::view_hport, 0)), 240);
}

// After a room change of kind 0 the room fades in over 10 frames: the
// cover's alphas are 1, 0.9 … 0.1, then nothing is drawn.
TEST_F(InputGame, ARoomFadesInFromBlackOverTenFrames) {
    SetGlobal(gv::transitiontype, 0);
    Put(control, iv::fadedone, 0);
    gametest::DrawRecorder draw({"draw_set_alpha", "draw_rectangle"});
    std::vector<double> covers;
    for (int frame = 1; frame <= 11; ++frame) {
        draw.Clear();
        ASSERT_EQ(h.Step(1), 1);
        const auto rectangles = draw.Calls("draw_rectangle");
        const auto alphas = draw.Calls("draw_set_alpha");
        covers.push_back(rectangles.empty() ? 0 : std::stod(alphas.at(0).args.at(0)));
    }
    for (int frame = 0; frame < 10; ++frame) EXPECT_NEAR(covers[size_t(frame)], 1 - frame * 0.1, 1e-9) << frame + 1;
    EXPECT_EQ(covers[10], 0) << "the eleventh frame is clear";

    Put(control, iv::fadedone, 0);
    SetGlobal(gv::transitiontype, 2);
    draw.Clear();
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(draw.Calls("draw_rectangle").empty()) << "the pause's kind draws no fade";
    EXPECT_EQ(Flag(iv::fadedone), 0);
}

TEST_F(InputGame, AltEnterCoversFourFramesAndSwitchesOnTheNextStep) {
    SetGlobal(gv::opfullscreen, 0);
    gametest::DrawRecorder cover({"draw_rectangle", "window_set_fullscreen"});
    h.KeyDown(18);
    h.KeyDown(13);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::black), 4);
    EXPECT_EQ(Num(Global(gv::opfullscreen)), 0);
    h.KeyUp(13);
    h.KeyUp(18);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::opfullscreen)), 1);
    ASSERT_EQ(cover.Calls("window_set_fullscreen").size(), 1u);
    ASSERT_EQ(h.Step(4), 4);
    EXPECT_EQ(cover.Calls("draw_rectangle").size(), 4u) << "frames with black 4, 3, 2, 1";
}

TEST_F(InputGame, SevenLongF9PressesBringTheFilterBackToNone) {
    for (int press = 1; press <= 7; ++press) {
        h.KeyDown(120);
        ASSERT_EQ(h.Step(2), 2);
        h.KeyUp(120);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Flag(iv::palette_number), press % 7) << press;
    }
    EXPECT_EQ(Flag(iv::shader_on), 0);
}

TEST_F(InputGame, AOneStepF9TapLeavesTheLatchSetSoTheNextPressIsLost) {
    h.KeyDown(120);
    ASSERT_EQ(h.Step(1), 1);
    h.KeyUp(120);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Flag(iv::palette_number), 1);
    h.KeyDown(120);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Flag(iv::palette_number), 1);
}

TEST_F(InputGame, AlarmTwoPacesTheFlashesByTheLowEnergyLevel) {
    const struct {
        double ingame, level, flash, next;
    } cases[] = {{1, 0, 0, 10}, {1, 1, 10, 90}, {1, 2, 12, 60}, {1, 3, 15, 30}, {0, 3, 0, 30}};
    for (const auto& k : cases) {
        SetGlobal(gv::ingame, k.ingame);
        Put(control, iv::hpalarm, k.level);
        Put(control, iv::hudflash, 0);
        qvl_Object_oControl_Alarm_2(h.Instance(control), h.Instance(control));
        EXPECT_EQ(Flag(iv::hudflash), k.flash) << k.ingame << " " << k.level;
        EXPECT_EQ(Num(Get(control, bv::alarm, 2)), k.next);
    }
}

}  // namespace
