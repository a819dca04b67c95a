// The HUD's mini-map: the cells handed to the map-cell drawer, the player's
// highlight and the marker inside the window or on its edge.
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

class MiniMap : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
        block.emplace(scr::draw_mapblock, Record<scr::draw_mapblock>);
        const rt::IVar codes[] = {iv::m1, iv::m2,  iv::m3,  iv::m4,  iv::m5,  iv::m6,  iv::m7, iv::m8,
                                  iv::m9, iv::m10, iv::m11, iv::m12, iv::m13, iv::m14, iv::m15};
        const rt::IVar seen[] = {iv::dm1, iv::dm2,  iv::dm3,  iv::dm4,  iv::dm5,  iv::dm6,  iv::dm7, iv::dm8,
                                 iv::dm9, iv::dm10, iv::dm11, iv::dm12, iv::dm13, iv::dm14, iv::dm15};
        for (int n = 0; n < 15; ++n) {
            Put(control, codes[n], "0");
            Put(control, seen[n], 0);
        }
        Put(control, iv::malpha, 0.5);
        Put(control, iv::markfr, 2.75);
        SetGlobal(gv::mapmarker, 0);
        FakeCalls().clear();
    }
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    std::vector<DrawCall> Draw() {
        DrawRecorder draws({"draw_background", "draw_sprite", "draw_sprite_ext", "draw_set_colour_write_enable"});
        Run(control, scr::draw_gui_map, 276, 0);
        return draws.Calls();
    }
    int32_t control = -1;
    std::optional<rt::ScriptFake> block;
};

TEST_F(MiniMap, CellsWithARoomGoToTheCellDrawerAndTheHighlightKeepsTheAlpha) {
    Put(control, iv::m1, "ABCDEFG");
    Put(control, iv::dm1, 1);
    Put(control, iv::m15, "1234567");
    const auto calls = Draw();
    ASSERT_EQ(FakeCalls().size(), 2u);
    EXPECT_EQ(FakeCalls()[0].args, (Args{"292", "12", "A", "B", "C", "D", "E", "F", "1", "G"}));
    EXPECT_EQ(FakeCalls()[1].args, (Args{"308", "20", "1", "2", "3", "4", "5", "6", "0", "7"}));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args, (Args{Index(bg::bgGUIMapBG), "276", "4"}));
    EXPECT_EQ(calls[1].args, (Args{"1", "1", "1", "0"}));
    EXPECT_EQ(calls[2].args, (Args{Index(spr::sMapHilight), "-1", "292", "12", "1", "1", "0", "-1", "0.5"}));
    EXPECT_EQ(calls[3].args, (Args{"1", "1", "1", "1"}));
}

TEST_F(MiniMap, TheMarkerSitsInItsCellOrOnTheEdgeTowardsIt) {
    const std::string a = Index(spr::sHUDMapMarkA), b = Index(spr::sHUDMapMarkB), in = Index(spr::sMapMarker);
    const struct {
        double mx, my;
        const char* name;
        Args args;
    } cases[] = {
        {2, -1, "draw_sprite", {in, "2", "308", "4"}},
        {3, 0, "draw_sprite", {a, "2", "308", "12"}},
        {-3, 1, "draw_sprite_ext", {a, "2", "284", "20", "-1", "1", "0", "-1", "1"}},
        {-1, -2, "draw_sprite_ext", {a, "2", "292", "12", "-1", "1", "-90", "-1", "1"}},
        {1, 2, "draw_sprite_ext", {a, "2", "300", "20", "-1", "1", "90", "-1", "1"}},
        {3, -2, "draw_sprite", {b, "2", "308", "4"}},
        {-3, -2, "draw_sprite_ext", {b, "2", "284", "4", "-1", "1", "0", "-1", "1"}},
        {3, 2, "draw_sprite_ext", {b, "2", "308", "28", "1", "-1", "0", "-1", "1"}},
        {-3, 2, "draw_sprite_ext", {b, "2", "284", "28", "-1", "-1", "0", "-1", "1"}},
    };
    SetGlobal(gv::mapmarker, 1);
    for (const auto& t : cases) {
        Put(control, iv::moffx, t.mx);
        Put(control, iv::moffy, t.my);
        const auto calls = Draw();
        ASSERT_EQ(calls.size(), 5u) << t.mx << " " << t.my;
        EXPECT_EQ(calls[4].name, t.name) << t.mx << " " << t.my;
        EXPECT_EQ(calls[4].args, t.args) << t.mx << " " << t.my;
    }
    SetGlobal(gv::mapmarker, 0.5);
    EXPECT_EQ(Draw().size(), 4u) << "no marker set";
}

}  // namespace
