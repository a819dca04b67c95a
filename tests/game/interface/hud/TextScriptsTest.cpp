// The formatting, sprite and suit helpers, and the drawing of shadowed and
// outlined texts as the draw built-ins receive it.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace controllertest;
using gametest::DrawRecorder;

class TextScripts : public ControllerGame {
protected:
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    void SetUp() override {
        ControllerGame::SetUp();
        caller = h.Create("oPopupText", 0, 0);
        ASSERT_GT(caller, 0);
    }
    template <class... A>
    rt::Val Call(const rt::Script& script, const A&... args) {
        return Run(caller, script, args...);
    }
    int32_t caller = -1;
};

TEST_F(TextScripts, LeadingZerosAndClockTexts) {
    const struct {
        const rt::Script& script;
        double value;
        const char* text;
    } cases[] = {
        {scr::to_string_lz, 7, "07"},           {scr::to_string_lz, 10, "10"},
        {scr::to_string_lz, 123, "123"},        {scr::to_string_lz, -5, "0-5"},
        {scr::to_string_lz, 3.5, "03.50"},      {scr::steps_to_time, 0, "00:00.00"},
        {scr::steps_to_time, 61, "00:01.01"},   {scr::steps_to_time, 3630, "01:00.50"},
        {scr::steps_to_time, 216000, "60:00.00"}, {scr::steps_to_time, 69, "00:01.14"},
        {scr::steps_to_time, 72, "00:01.19"},   {scr::steps_to_time2, 0, "00:00:00"},
        {scr::steps_to_time2, 3600, "00:01:00"}, {scr::steps_to_time2, 216000, "01:00:00"},
        {scr::steps_to_time2, 6480000, "30:00:00"}, {scr::steps_to_time2, 59, "00:00:00"},
    };
    for (const auto& t : cases) EXPECT_EQ(Str(Call(t.script, t.value)), t.text) << t.script.name << " " << t.value;
}

TEST_F(TextScripts, SplitTakesOneFieldAndEverySeparatorEndsOne) {
    const struct {
        const char* text;
        int field;
        const char* separator;
        const char* result;
    } cases[] = {
        {"first|second", 0, "|", "first"}, {"first|second", 1, "|", "second"}, {"first|second", 2, "|", ""},
        {"whole", 0, "|", "whole"},        {"a||b", 0, "|", "a"},               {"a||b", 1, "|", ""},
        {"a||b", 2, "|", "b"},             {"a||b", 0, "||", "a||b"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(Str(Call(scr::string_split, t.text, t.field, t.separator)), t.result)
            << t.text << " field " << t.field;
    EXPECT_EQ(Num(Get(caller, iv::i)), 5) << "the caller's i ends one past the length";
}

TEST_F(TextScripts, FramesWrapOrHoldAtTheEnds) {
    const struct {
        const rt::Script& script;
        double frame, speed, result;
    } cases[] = {
        {scr::anim_frame_cycle, 1.5, 1, 2.5}, {scr::anim_frame_cycle, 2.5, 1, 0}, {scr::anim_frame_cycle, 0, -1, 3},
        {scr::anim_frame_cycle, 2.5, 0.5, 3}, {scr::anim_frame, 2.5, 1, 3},       {scr::anim_frame, 0.5, -1, 0},
        {scr::anim_frame, 1, 0.25, 1.25},
    };
    for (const auto& t : cases)
        EXPECT_EQ(Num(Call(t.script, spr::sMapMarker, t.frame, t.speed)), t.result)
            << t.script.name << " " << t.frame << " " << t.speed;
}

TEST_F(TextScripts, TurnsTheShorterWayByAtMostTheStep) {
    const struct {
        double direction, target, step, result;
    } cases[] = {
        {350, 10, 5, 355}, {358, 10, 5, 3}, {8, 10, 5, 10}, {90, 100, 20, 100},
        {100, 90, 5, 95},  {10, 350, 5, 5}, {2, 350, 5, 357},
    };
    for (const auto& t : cases) {
        Put(caller, bv::direction, t.direction);
        Call(scr::turn_towards_direction, t.target, t.step);
        EXPECT_DOUBLE_EQ(Num(Get(caller, bv::direction)), t.result) << t.direction << " to " << t.target;
    }
}

TEST_F(TextScripts, SpriteValidateAndNegativeColour) {
    EXPECT_EQ(Num(Call(scr::sprite_validate, -1)), 0);
    EXPECT_EQ(Num(Call(scr::sprite_validate, 0)), 1) << "a palette sprite of index 0 is valid";
    EXPECT_EQ(Num(Call(scr::sprite_validate, spr::sMapMarker)), 1);
    EXPECT_EQ(Num(Call(scr::negative_color, 0)), 0xFFFFFF);
    EXPECT_EQ(Num(Call(scr::negative_color, 0x0000FF)), 0xFFFF00) << "red becomes cyan";
}

TEST_F(TextScripts, SuitSpritesFollowTheModeAndTheSuit) {
    const int32_t control = h.Create("oControl", 0, 0);
    ASSERT_GT(control, 0);
    const struct {
        double quorel, cheat, suit;
        const rt::Asset* result;
    } cases[] = {
        {0, 0, 0, &spr::sGStandRight},
        {0, 0, 2, &spr::sGStandRight},
        {0, 1, 0, &spr::sStandRight_quorel},
        {1, 0, 1, &spr::sStandRight_quorel_ostrel},
        {1, 0, 2, &spr::sStandRight_quorel_gravity},
        {1, 1, 2, &spr::sStandRight_quorel_gravity},
    };
    for (const auto& t : cases) {
        Put(control, iv::mod_quorel, t.quorel);
        Put(control, iv::mod_suitchangecheat, t.cheat);
        SetGlobal(gv::currentsuit, t.suit);
        EXPECT_EQ(Num(Call(scr::scr_suit_sprites, spr::sGStandRight, spr::sStandRight_quorel)),
                  Num(rt::Val(*t.result)))
            << t.quorel << " " << t.cheat << " " << t.suit;
    }
    SetGlobal(gv::currentsuit, 3);
    EXPECT_TRUE(Call(scr::scr_suit_sprites, spr::sGStandRight, spr::sStandRight_quorel).undefined());
    SetGlobal(gv::currentsuit, 1);
    EXPECT_EQ(Num(Call(scr::scr_suit_sprites, spr::sGStandRight, spr::sMapMarker)), -1) << "no suit variant";
}

TEST_F(TextScripts, TheSubScreenTopFollowsTheTanks) {
    const struct {
        double supers, bombs;
        const rt::Asset *top, *top2;
    } cases[] = {
        {1, 1, &bg::bg_SubScrTop, &bg::bg_SubScrTop2},
        {1, 0, &bg::bg_SubScrTop_SM, &bg::bg_SubScrTop2_SM},
        {0, 1, &bg::bg_SubScrTop_PB, &bg::bg_SubScrTop2_PB},
        {0, 0, &bg::bg_SubScrTop_M, &bg::bg_SubScrTop2_M},
    };
    for (const auto& t : cases) {
        SetGlobal(gv::stanks, t.supers);
        SetGlobal(gv::ptanks, t.bombs);
        EXPECT_EQ(Num(Call(scr::scr_SubScrTop_swap)), Num(rt::Val(*t.top)));
        EXPECT_EQ(Num(Call(scr::scr_SubScrTop_swap2)), Num(rt::Val(*t.top2)));
    }
}

TEST_F(TextScripts, ShadowAndOutlineDrawInTheirOrderAndLeaveTheirState) {
    DrawRecorder draws({"draw_text", "draw_text_colour", "draw_text_transformed", "draw_text_transformed_colour",
                        "draw_set_colour", "draw_set_alpha"});
    Call(scr::draw_text_shadow, 10, 20, "Hi");
    using Args = std::vector<std::string>;
    ASSERT_EQ(draws.Calls().size(), 4u);
    EXPECT_EQ(draws.Calls()[0].args, Args{"0"});
    EXPECT_EQ(draws.Calls()[1].args, (Args{"11", "21", "Hi"}));
    EXPECT_EQ(draws.Calls()[2].args, Args{"-1"});
    EXPECT_EQ(draws.Calls()[3].args, (Args{"10", "20", "Hi"}));

    draws.Clear();
    Call(scr::draw_cool_text, 10, 20, "Hi", 5, 6, 7, 0.5);
    const Args outline[] = {{"11", "20", "Hi"}, {"9", "20", "Hi"},  {"10", "21", "Hi"}, {"10", "19", "Hi"},
                            {"11", "21", "Hi"}, {"11", "19", "Hi"}, {"9", "21", "Hi"},  {"9", "19", "Hi"}};
    ASSERT_EQ(draws.Calls().size(), 12u);
    EXPECT_EQ(draws.Calls()[0].name, "draw_set_alpha");
    EXPECT_EQ(draws.Calls()[0].args, Args{"0.5"});
    EXPECT_EQ(draws.Calls()[1].args, Args{"5"});
    for (int n = 0; n < 8; ++n) EXPECT_EQ(draws.Calls()[2 + n].args, outline[n]) << n;
    EXPECT_EQ(draws.Calls()[10].name, "draw_text_colour");
    EXPECT_EQ(draws.Calls()[10].args, (Args{"10", "20", "Hi", "6", "6", "7", "7", "0.5"}));
    EXPECT_EQ(draws.Calls()[11].args, Args{"1"});

    draws.Clear();
    Put(caller, bv::image_angle, 30);
    Call(scr::draw_cool_text_transformed, 10, 20, "Hi", 5, 6, 7, 1, 2);
    const std::vector<gametest::DrawCall> scaled = draws.Calls("draw_text_transformed");
    ASSERT_EQ(scaled.size(), 8u);
    EXPECT_EQ(scaled[1].args, (Args{"9", "20", "Hi", "2", "2", "30"})) << "the outline stays one pixel away";
    ASSERT_EQ(draws.Calls("draw_text_transformed_colour").size(), 1u);
    EXPECT_EQ(draws.Calls("draw_text_transformed_colour")[0].args,
              (Args{"10", "20", "Hi", "2", "2", "30", "6", "6", "7", "7", "1"}));
}

TEST_F(TextScripts, AWaveOfAmplitudeZeroDrawsTheSpriteRowByRow) {
    DrawRecorder draws({"draw_sprite_part_ext"});
    Call(scr::draw_sprite_wave_ext, spr::sMapMarker, 1, 100, 50, 1, 4, 0, 0, 2, 2, 0xFFFFFF, 1);
    const auto& rows = draws.Calls();
    ASSERT_EQ(rows.size(), 8u);
    using Args = std::vector<std::string>;
    EXPECT_EQ(rows[3].args, (Args{std::to_string(int(Num(rt::Val(spr::sMapMarker)))), "1", "0", "3", "8", "1", "100",
                                  "56", "2", "2", "16777215", "1"}));
    draws.Clear();
    Call(scr::draw_sprite_wave_ext, spr::sMapMarker, 0, 0, 0, 0, 4, 2, 0.25, 1, 1, 0xFFFFFF, 1);
    ASSERT_EQ(draws.Calls().size(), 8u);
    EXPECT_EQ(draws.Calls()[0].args[6], "0");
    EXPECT_EQ(draws.Calls()[0].args[7], "2") << "column 0 at a quarter period is shifted by the amplitude";
}

}  // namespace
