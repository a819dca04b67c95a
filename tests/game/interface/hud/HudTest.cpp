// The heads-up display as the draw built-ins receive it: the energy digits
// and tank boxes, the ammunition boxes with their icons, the right-hand
// frame with the Vorlak counter, and the map's place.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace controllertest;
using gametest::DrawCall;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

std::string Index(const rt::Asset& asset) { return std::to_string(int(Num(rt::Val(asset)))); }

class Hud : public ControllerGame {
protected:
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        player = h.Create("oCharacter", 0, 0);
        ASSERT_GT(control, 0);
        ASSERT_GT(player, 0);
        map.emplace(scr::draw_gui_map, Record<scr::draw_gui_map>);
        FakeCalls().clear();
        Put(control, iv::mod_etankhealthmult, 1);
        Put(control, iv::hudflash, 0);
        Put(player, iv::state, 0);
        Put(player, iv::sjball, 0);
        Put(player, iv::armmsl, 0);
        for (rt::GVar v : {gv::classicmode, gv::etanks, gv::missiles, gv::smissiles, gv::pbombs, gv::maxmissiles, gv::maxsmissiles, gv::maxpbombs,
                           gv::ophudshowmap, gv::ophudshowvorcount, gv::opmslstyle, gv::currentweapon})
            SetGlobal(v, 0);
        SetGlobal(gv::opshowhud, 1);
        SetGlobal(gv::playerhealth, 99);
    }
    std::string Health(double energy, double tanks, double multiplier = 1) {
        SetGlobal(gv::playerhealth, energy);
        SetGlobal(gv::etanks, tanks);
        Put(control, iv::mod_etankhealthmult, multiplier);
        return Str(Run(control, scr::gui_health));
    }
    std::vector<DrawCall> Draw() {
        DrawRecorder draws({"draw_background", "draw_text", "draw_text_colour", "draw_sprite", "draw_set_font"});
        Run(control, scr::draw_gui);
        return draws.Calls();
    }
    static std::vector<DrawCall> Named(const std::vector<DrawCall>& calls, const std::string& name) {
        std::vector<DrawCall> out;
        for (const DrawCall& call : calls)
            if (call.name == name) out.push_back(call);
        return out;
    }
    int32_t control = -1, player = -1;
    std::optional<rt::ScriptFake> map;
};

TEST_F(Hud, TheDigitsShowTheEnergyOfTheHighestBandReached) {
    const struct {
        double energy, tanks, multiplier;
        const char* digits;
    } cases[] = {
        {150.2, 1, 1, "51"}, {0, 0, 1, "00"},      {7, 0, 1, "07"},     {99, 0, 1, "99"},   {100, 1, 1, "00"},
        {299, 2, 1, "99"},   {99.95, 1, 1, "99"},  {250, 3, 1, "50"},   {1234, 12, 1, "34"}, {1150, 10, 1, "150"},
        {350, 2, 2, "50"},   {170, 2, 0.5, "20"},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(Health(t.energy, t.tanks, t.multiplier), t.digits) << t.energy << " " << t.tanks;
        EXPECT_EQ(Str(Get(control, iv::guih)), t.digits);
    }
    EXPECT_EQ(Health(-5, 0), "00");
    EXPECT_EQ(Num(Global(gv::playerhealth)), 0);
}

TEST_F(Hud, TheClassicModeAndAnUnsetOptionDrawNothing) {
    SetGlobal(gv::ophudshowmap, 1);
    SetGlobal(gv::classicmode, 1);
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(FakeCalls().empty()) << "not even the map";
    SetGlobal(gv::classicmode, 0);
    SetGlobal(gv::opshowhud, 0.9);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(Hud, TanksFillTheirBoxesByBand) {
    SetGlobal(gv::playerhealth, 1234);
    SetGlobal(gv::etanks, 12);
    const auto calls = Draw();
    const auto frames = Named(calls, "draw_background");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].args, (Args{Index(bg::bgGUIHealth6), "0", "0"}));
    const auto texts = Named(calls, "draw_text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].args, (Args{"4", "4", "34"}));
    const auto boxes = Named(calls, "draw_sprite");
    ASSERT_EQ(boxes.size(), 12u);
    for (const DrawCall& box : boxes) EXPECT_EQ(box.args[1], "1") << "full";
    EXPECT_EQ(boxes[10].args, (Args{Index(spr::sGUIETank), "1", "65", "4"}));
    EXPECT_EQ(boxes[11].args, (Args{Index(spr::sGUIETank), "1", "65", "10"}));

    SetGlobal(gv::playerhealth, 250);
    SetGlobal(gv::etanks, 3);
    const auto partly = Named(Draw(), "draw_sprite");
    ASSERT_EQ(partly.size(), 3u);
    EXPECT_EQ(partly[0].args[1], "1");
    EXPECT_EQ(partly[1].args[1], "1");
    EXPECT_EQ(partly[2].args, (Args{Index(spr::sGUIETank), "0", "38", "4"}));
}

TEST_F(Hud, TheFlashDrawsTheDigitsAgainInTheirSecondFont) {
    Put(control, iv::hudflash, 3);
    Put(control, iv::hudflashfx, 2);
    const auto calls = Draw();
    const auto flash = Named(calls, "draw_text_colour");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].args, (Args{"4", "4", "99", "16777215", "16777215", "16777215", "16777215", "0.5"}));
    const auto fonts = Named(calls, "draw_set_font");
    ASSERT_GE(fonts.size(), 2u);
    EXPECT_EQ(fonts[1].args[0], Str(bi::string(Ctx(control), Get(control, iv::guifont1a))));
    Put(control, iv::hudflash, 0.5);
    EXPECT_TRUE(Named(Draw(), "draw_text_colour").empty());
}

TEST_F(Hud, AmmunitionBoxesFollowTheEnergyFrame) {
    SetGlobal(gv::etanks, 30);
    SetGlobal(gv::maxmissiles, 5);
    auto frames = Named(Draw(), "draw_background");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].args, (Args{Index(bg::bgGUIHealth15), "0", "0"}));
    EXPECT_EQ(frames[1].args, (Args{Index(bg::bgGUISmsl), "132", "0"}));

    SetGlobal(gv::etanks, 2);
    SetGlobal(gv::maxmissiles, 150);
    SetGlobal(gv::maxsmissiles, 10);
    SetGlobal(gv::maxpbombs, 10);
    SetGlobal(gv::missiles, 123);
    frames = Named(Draw(), "draw_background");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].args, (Args{Index(bg::bgGUIMsl), "42", "0"}));
    EXPECT_EQ(frames[2].args, (Args{Index(bg::bgGUISmsl), "87", "0"}));
    EXPECT_EQ(frames[3].args, (Args{Index(bg::bgGUISmsl), "125", "0"}));

    SetGlobal(gv::etanks, 2.5);
    SetGlobal(gv::maxmissiles, 0);
    SetGlobal(gv::maxpbombs, 0);
    const auto calls = Draw();
    frames = Named(calls, "draw_background");
    ASSERT_EQ(frames.size(), 1u) << "no energy frame for 2.5 tanks";
    EXPECT_EQ(frames[0].args, (Args{Index(bg::bgGUISmsl), "33", "0"}));
}

TEST_F(Hud, IconsShowTheSelectionByTheMissileStyle) {
    SetGlobal(gv::maxmissiles, 10);
    SetGlobal(gv::maxsmissiles, 10);
    SetGlobal(gv::maxpbombs, 10);
    const struct {
        double style, weapon, state, sjball, armed;
        std::vector<std::string> frames;  // missile, super missile, bomb icons
    } cases[] = {
        {0, 1, 0, 0, 1, {"2", "0", "0"}},  {0, 1, 23, 0, 0, {"0", "0", "1"}}, {0, 1, 23, 0, 1, {"0", "0", "2"}},
        {0, 2, 0, 0, 0, {"0", "1", "0"}},  {0, 1, 0, 1, 0, {"0", "0", "1"}},  {0, 1, 0, 0.5, 0, {"0"}},
        {1, 3, 23, 0, 0, {"0", "0", "1"}}, {1, 0, 0, 0, 0, {"0", "0", "0"}},  {2, 1, 0, 0, 0, {}},
    };
    for (const auto& t : cases) {
        SetGlobal(gv::opmslstyle, t.style);
        SetGlobal(gv::currentweapon, t.weapon);
        Put(player, iv::state, t.state);
        Put(player, iv::sjball, t.sjball);
        Put(player, iv::armmsl, t.armed);
        std::vector<std::string> frames;
        for (const DrawCall& icon : Named(Draw(), "draw_sprite")) frames.push_back(icon.args[1]);
        EXPECT_EQ(frames, t.frames) << t.style << " " << t.weapon << " " << t.state << " " << t.sjball;
    }
}

TEST_F(Hud, TheRightFrameFollowsTheMapAndCounterOptions) {
    SetGlobal(gv::ophudshowvorcount, 2);
    SetGlobal(gv::monstersleft, 7);
    auto calls = Draw();
    auto frames = Named(calls, "draw_background");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].args, (Args{Index(bg::bgGUIVorOnly), "296", "0"}));
    EXPECT_EQ(frames[2].args, (Args{Index(bg::bgGUIVorCountBG2), "300", "4"}));
    EXPECT_EQ(Named(calls, "draw_text").back().args, (Args{"302", "21", "07"}));
    EXPECT_TRUE(FakeCalls().empty());

    SetGlobal(gv::ophudshowmap, 1);
    SetGlobal(gv::ophudshowvorcount, 1);
    SetGlobal(gv::monstersarea, 12);
    calls = Draw();
    frames = Named(calls, "draw_background");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].args, (Args{Index(bg::bgGUIMap), "250", "0"}));
    EXPECT_EQ(frames[2].args, (Args{Index(bg::bgGUIVorCountBG1), "254", "4"}));
    EXPECT_EQ(Named(calls, "draw_text").back().args, (Args{"256", "21", "12"}));
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args, (std::vector<std::string>{"276", "0"}));

    SetGlobal(gv::ophudshowvorcount, 0);
    frames = Named(Draw(), "draw_background");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].args, (Args{Index(bg::bgGUIMapOnly), "272", "0"}));
}

}  // namespace
