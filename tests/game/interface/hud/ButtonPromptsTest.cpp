// Prompt lines with button pictures or key names, plain and in the notices'
// colours, as the draw built-ins receive them. The input subsystem's button
// lookups are faked: a picture of 7 pixels on a pad, none but "[key]" on the
// keyboard.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace controllertest;
using gametest::DrawCall;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

double g_buttonSprite = -4;

DynValue* FakeButtonSprite(CInstance*, CInstance*, DynValue* result, int, DynValue**) {
    Value_SetReal(result, g_buttonSprite);
    return result;
}

DynValue* FakeButtonString(CInstance*, CInstance*, DynValue* result, int, DynValue** args) {
    const std::string name = GameHarness::Text([&] {
        DynValue copy;
        Value_CopyConstruct(&copy, args[0]);
        return copy;
    }());
    const std::string text = "[" + name + " key]";
    const rt::Val value(text.c_str());
    Value_Assign(result, &value.v);
    return result;
}

class ButtonPrompts : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        caller = h.Create("oNotification", 0, 0);
        ASSERT_GT(caller, 0);
        sprite.emplace(scr::get_button_sprite, FakeButtonSprite);
        string.emplace(scr::get_button_string, FakeButtonString);
        g_buttonSprite = -4;
        SetGlobal(gv::controltype, 0);
        SetGlobal(gv::fontMenuSmall2, fnt::fontMenuTinyDefault);
    }
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    void Pad() {
        SetGlobal(gv::controltype, 2);
        g_buttonSprite = Num(rt::Val(spr::sMapMarker));
    }
    double Var(rt::IVar v) { return Num(Get(caller, v)); }
    static std::vector<DrawCall> Named(const DrawRecorder& r, const char* name) { return r.Calls(name); }
    static const char* const DRAWN[];
    int32_t caller = -1;
    std::optional<rt::ScriptFake> sprite, string;
};

const char* const ButtonPrompts::DRAWN[] = {"draw_text", "draw_sprite_ext", "draw_set_halign", "draw_set_colour",
                                            "string_width", "sprite_get_width", "draw_set_alpha"};

TEST_F(ButtonPrompts, APadPictureSitsBetweenThePartsAndTheLineIsAligned) {
    Pad();
    const struct {
        double align, xoff;
    } cases[] = {{0, -40}, {2, -80}, {1, 0}};
    for (const auto& t : cases) {
        DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
        draws.Answer("string_width", {40, 31});
        draws.Answer("sprite_get_width", 7);
        Run(caller, scr::draw_txt_1button, 100, 50, "Press | to jump", t.align, "Jump", 0.5);
        EXPECT_EQ(Var(iv::xoff), t.xoff) << t.align;
        EXPECT_EQ(Var(iv::w1), 40);
        EXPECT_EQ(Var(iv::w2), 31);
        EXPECT_EQ(Var(iv::b1), 7);
        const auto texts = draws.Calls("draw_text");
        ASSERT_EQ(texts.size(), 4u) << "two pieces, each with its shadow";
        const int left = 100 + int(t.xoff);
        EXPECT_EQ(texts[1].args, (Args{std::to_string(left), "50", "Press "}));
        EXPECT_EQ(texts[3].args, (Args{std::to_string(left + 40 + 7 + 2), "50", " to jump"}));
        const auto pictures = draws.Calls("draw_sprite_ext");
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(Args(pictures[0].args.begin() + 1, pictures[0].args.end()),
                  (Args{"-1", std::to_string(left + 40), "56", "1", "1", "0", "-1", "0.5"}));
        const auto alphas = draws.Calls("draw_set_alpha");
        EXPECT_EQ(alphas.back().args, Args{"1"});
        EXPECT_EQ(draws.Calls("draw_set_halign").back().args, Args{"0"});
    }
}

TEST_F(ButtonPrompts, TheKeyboardWritesTheKeysNameIntoOneString) {
    DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
    Run(caller, scr::draw_txt_1button, 100, 50, "Press | to jump", 0, "Jump", 1);
    const auto texts = draws.Calls("draw_text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].args, (Args{"100", "50", "Press [Jump key] to jump"}));
    EXPECT_EQ(draws.Calls("draw_set_halign").front().args, Args{"1"}) << "centred by the runner";
    EXPECT_TRUE(draws.Calls("draw_sprite_ext").empty());
    EXPECT_EQ(Var(iv::b1), -1);
    EXPECT_EQ(Var(iv::sep), 1);
    EXPECT_EQ(Var(iv::yoff), 0);
}

TEST_F(ButtonPrompts, ATextWithoutAMarkerIsDrawnWholeWithoutTheButton) {
    const struct {
        double align;
        const char* halign;  // "" leaves the alignment alone
    } cases[] = {{0, "1"}, {1, "0"}, {2, "2"}, {3, ""}, {-1, ""}};
    for (const auto& t : cases) {
        FakeCalls().clear();
        DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
        Run(caller, scr::draw_txt_1button, 10, 20, "Plain", t.align, "Jump", 1);
        const auto aligns = draws.Calls("draw_set_halign");
        if (*t.halign) {
            ASSERT_EQ(aligns.size(), 2u) << t.align;
            EXPECT_EQ(aligns[0].args, Args{t.halign});
        } else {
            EXPECT_EQ(aligns.size(), 1u) << t.align;
        }
        EXPECT_EQ(draws.Calls("draw_text").back().args, (Args{"10", "20", "Plain"}));
        EXPECT_TRUE(draws.Calls("sprite_get_width").empty()) << "the button is never asked for";
    }
}

TEST_F(ButtonPrompts, TwoButtonsCountFourGapsAndDrawTwo) {
    Pad();
    DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
    draws.Answer("string_width", {10, 20, 30});
    draws.Answer("sprite_get_width", {7, 11});
    Run(caller, scr::draw_txt_2buttons, 200, 50, "A|B|C", 2, "Jump", "Fire", 1);
    EXPECT_EQ(Var(iv::xoff), -82);
    const auto texts = draws.Calls("draw_text");
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1].args[0], "118");
    EXPECT_EQ(texts[3].args[0], "136");
    EXPECT_EQ(texts[5].args[0], "168") << "ends 2 pixels left of x";
    const auto pictures = draws.Calls("draw_sprite_ext");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].args[2], "128");
    EXPECT_EQ(pictures[1].args[2], "156");
}

TEST_F(ButtonPrompts, OnTheKeyboardTheSecondNameIsLookedUpFirst) {
    DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
    Run(caller, scr::draw_txt_2buttons, 0, 0, "Hold | - Jump / | - Grab", 1, "Jump", "Fire", 1);
    EXPECT_EQ(draws.Calls("draw_text").back().args[2], "Hold [Jump key] - Jump / [Fire key] - Grab");
}

TEST_F(ButtonPrompts, APictureThatDoesNotExistLeavesItsPlaceEmpty) {
    SetGlobal(gv::controltype, 1);
    DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
    Run(caller, scr::draw_txt_2buttons, 0, 0, "A|B|C", 1, "DPad", "Jump", 1);
    EXPECT_TRUE(draws.Calls("draw_sprite_ext").empty());
    EXPECT_EQ(Var(iv::b2), -1);
}

TEST_F(ButtonPrompts, TheNoticeTwinsDrawInPaleGreenOverADarkShadow) {
    Pad();
    DrawRecorder draws({std::begin(DRAWN), std::end(DRAWN)});
    draws.Answer("sprite_get_width", 7);
    Run(caller, scr::draw_txt_1button_log, 7, 224, "Saved|", 1, "Start", 1);
    const std::string green = std::to_string(224 + 248 * 256 + 208 * 65536);
    const std::string dark = std::to_string(8 + 24 * 256 + 32 * 65536);
    std::vector<std::string> colours;
    for (const DrawCall& call : draws.Calls("draw_set_colour")) colours.push_back(call.args[0]);
    EXPECT_EQ(colours, (Args{green, dark, green, dark, green}));
    EXPECT_EQ(draws.Calls("draw_sprite_ext")[0].args[7], "-1") << "pictures keep their colours";
    draws.Clear();
    Run(caller, scr::draw_text_shadow_log, 10, 20, "Log");
    const auto texts = draws.Calls("draw_text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].args, (Args{"11", "21", "Log"}));
    EXPECT_EQ(texts[1].args, (Args{"10", "20", "Log"}));
}

}  // namespace
