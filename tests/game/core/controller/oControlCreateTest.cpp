// The controller's Create: the start values of a run, the calls into the
// modifiers, item settings and palette swap in their order, the version
// text, the default fonts and the sand-block maps.
#include <gtest/gtest.h>

#include "Code/Code_Variable.h"
#include "Support/Support_Data_Structures.h"
#include "core/controller/SandMaps.h"
#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

// The value under a text key; NaN when the key is missing.
double MapValue(CDS_Map* map, const std::string& key) {
    rt::Val k(key.c_str());
    const CDS_MapElement* element = map->Find(k.raw());
    return element ? Num(rt::Val(element->value)) : std::nan("");
}

class ControllerCreate : public ControllerGame {
protected:
    void CreateController() {
        rt::ScriptFake mods(scr::scr_load_mods, Record<scr::scr_load_mods>);
        rt::ScriptFake items(scr::scr_default_global_items, Record<scr::scr_default_global_items>);
        rt::ScriptFake palette(scr::pal_swap_init_system, Record<scr::pal_swap_init_system>);
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
    }
    int32_t control = -4;
};

TEST_F(ControllerCreate, GivesTheControllerAndTheGlobalsTheirStartValues) {
    CreateController();
    EXPECT_EQ(Num(Get(control, iv::targetx)), 48);
    EXPECT_EQ(Num(Get(control, iv::targety)), 432);
    EXPECT_EQ(Num(Get(control, iv::targetroom)), 238);
    EXPECT_EQ(Num(Get(control, bv::alarm, 0)), 2);
    EXPECT_EQ(Num(Get(control, bv::alarm, 2)), 1);
    EXPECT_EQ(Num(Get(control, iv::screen_surface)), -1);
    EXPECT_EQ(Num(Get(control, iv::displaygui)), 1);
    EXPECT_EQ(Num(Get(control, iv::mod_previous_room)), h.RoomIndex("rm_a0h02"));
    EXPECT_EQ(Num(Get(control, iv::Trail_V_R_F)), 237);
    EXPECT_EQ(Str(Get(control, iv::dm15)), "0");

    // The 60 control flags and kExit, by their names.
    std::vector<std::string> flags{"kExit"};
    for (const char* name : {"Left", "Right", "Up", "Down", "Jump", "Aim", "Aim2", "Fire", "Missile", "Select", "Start",
                             "Walk", "Morph", "Menu1", "Menu2"})
        for (const char* suffix : {"", "Pressed", "PushedSteps", "Released"})
            flags.push_back(std::string("k") + name + suffix);
    ASSERT_EQ(flags.size(), 61u);
    for (const std::string& flag : flags) {
        const int32_t slot = Code_Variable_FindInstanceName(flag.c_str());
        ASSERT_GE(slot, 0) << flag;
        EXPECT_EQ(GameHarness::Real(h.Slot(control, slot)), 0) << flag;
    }
    EXPECT_EQ(Code_Variable_FindInstanceName("kJump"), iv::kJump.slot) << "the pinned slot";

    EXPECT_EQ(Num(Global(gv::gotolog)), -1);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    EXPECT_EQ(Num(Global(gv::percent2PB)), 274);
    EXPECT_EQ(Num(Global(gv::percent1SM)), 211);
    EXPECT_EQ(Num(Global(gv::wave_height)), 1);
    EXPECT_EQ(Num(Global(gv::lastSpawnRoom)), -1);
    EXPECT_EQ(Str(Global(gv::tiptext)), "");
    EXPECT_EQ(Str(Global(gv::kt4v_version)), "V1.5");
}

TEST_F(ControllerCreate, CallsTheModifiersItemSettingsAndPaletteSwapInOrder) {
    CreateController();
    ASSERT_EQ(FakeCalls().size(), 3u);
    EXPECT_EQ(FakeCalls()[0].script, "scr_load_mods");
    EXPECT_TRUE(FakeCalls()[0].args.empty());
    EXPECT_EQ(FakeCalls()[1].script, "scr_default_global_items");
    EXPECT_EQ(FakeCalls()[2].script, "pal_swap_init_system");
    EXPECT_EQ(FakeCalls()[2].args, std::vector<std::string>{"1"});
}

TEST_F(ControllerCreate, WithoutLanguageFontsTheInterfaceFontsAreTheDefaultsTwoToSeven) {
    CreateController();
    const rt::GVar fonts[] = {gv::fontGUI, gv::fontGUI2, gv::fontMenuSmall, gv::fontMenuTiny, gv::fontMenuSmall2,
                              gv::fontSubScr};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(Num(Global(fonts[n])), n + 2) << n;
    EXPECT_EQ(Num(Get(control, iv::GUIOffset)), 0);
    EXPECT_EQ(Num(Get(control, iv::subScrItemOffset)), 0);
}

TEST_F(ControllerCreate, ReadsTheFiveSandMapsWithTheTablesKeysAndValues) {
    CreateController();
    const rt::GVar maps[] = {gv::sand_map, gv::sandcrn0_map, gv::sandcrn1_map, gv::sandcrn2_map, gv::sandcrn3_map};
    for (int n = 0; n < 5; ++n) {
        CDS_Map* map = DsMap_Find(int32_t(Num(Global(maps[n]))));
        ASSERT_NE(map, nullptr) << n;
        EXPECT_EQ(map->Size(), int32_t(std::size(sand::BLOCKS))) << n;
        for (const sand::Block& block : sand::BLOCKS) {
            const std::string key = std::to_string(block.x) + "," + std::to_string(block.y);
            EXPECT_EQ(MapValue(map, key), block.values[n]) << key;
        }
    }
}

// The table's text format on a small table: same keys in the same order in
// all five maps, each value of its own column.
constexpr sand::Block SMALL[] = {{16, 1216, {3, 1, -1, -1, -1}}, {-32, 80, {12, -1, -1, 1, -1}}};

TEST(SandMaps, TextsHoldTheMarkerTheCountAndEachKeyWithItsColumnsValue) {
    using Texts = sand::MapTexts<SMALL>;
    const std::string edge = Texts::texts[0];
    // 402, 2 entries, then "16,1216" (kind 1, 7 bytes) and 3.0 (kind 0).
    EXPECT_EQ(edge.substr(0, 16), "9201000002000000");
    EXPECT_EQ(edge.substr(16, 16 + 14), "0100000007000000" "31362C31323136");
    EXPECT_EQ(edge.substr(46, 8 + 16), "00000000" "0000000000000840");
    EXPECT_EQ(edge.size(), 2 * sand::ByteCount(SMALL));
    for (int n = 0; n < sand::MAP_COUNT; ++n) {
        const std::string text = Texts::texts[n];
        EXPECT_EQ(text.size(), edge.size()) << n;
        const size_t secondKey = 2 * (8 + 4 + 4 + 7 + 4 + 8);
        EXPECT_EQ(text.substr(secondKey, 16 + 12), "0100000006000000" "2D33322C3830") << "-32,80 in map " << n;
    }
    EXPECT_EQ(std::string(Texts::texts[1]).substr(2 * (8 + 4 + 4 + 7 + 4), 16), "000000000000F03F") << "1.0";
}

TEST_F(ControllerGame, SandMapTextsReadBackIntoMapsWithEveryKey) {
    using Texts = sand::MapTexts<SMALL>;
    for (int n = 0; n < sand::MAP_COUNT; ++n) {
        rt::Ctx& c = Ctx(-1);
        const rt::Val map = bi::ds_map_create(c);
        bi::ds_map_read(c, map, Texts::texts[n]);
        CDS_Map* read = DsMap_Find(map.i32());
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Size(), 2);
        for (const sand::Block& block : SMALL) {
            const std::string key = std::to_string(block.x) + "," + std::to_string(block.y);
            EXPECT_EQ(MapValue(read, key), block.values[n]) << key << " map " << n;
        }
    }
}

}  // namespace
