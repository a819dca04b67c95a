// The map surface: one cell handed from the grids to the cell drawer, the
// whole map painted list by list, and the errors of a grid read.
#include <gtest/gtest.h>

#include "game/support/DrawRecorder.h"
#include "game/world/map/MapGame.h"

namespace {

using namespace maptest;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

class MapSurface : public MapGame {};

TEST_F(MapSurface, ACellHandsItsCharactersAndSeenValueToTheCellDrawer) {
    NewMap();
    SetGlobal(gv::dmap, 23 * 32000 + 53, 2);
    rt::ScriptFake block(scr::draw_mapblock, Record<scr::draw_mapblock>);
    Put(control, iv::shader_on, 1);
    Map(scr::draw_map_surf, 23, 53);
    EXPECT_EQ(Num(Get(control, bv::x)), 160);
    EXPECT_EQ(Num(Get(control, bv::y)), 400);
    EXPECT_EQ(Str(Get(control, iv::mystr)), "1112110");
    EXPECT_EQ(Str(Get(control, iv::color)), "2");
    EXPECT_EQ(Str(Get(control, iv::corner)), "0");
    Put(control, iv::shader_on, 0.5);
    Map(scr::draw_map_surf, 3, 14);
    ASSERT_EQ(FakeCalls().size(), 2u);
    EXPECT_EQ(FakeCalls()[0].args, (Args{"160", "400", "1", "1", "1", "2", "2", "1", "2", "0"})) << "the filters' fill";
    EXPECT_EQ(FakeCalls()[1].args, (Args{"0", "88", "1", "2", "0", "1", "1", "0", "0", "0"})) << "the code's own fill";
    EXPECT_EQ(Str(Get(control, iv::wallR)), "2");
}

TEST_F(MapSurface, AnEmptyCellMovesTheCallerAndDrawsNothing) {
    NewMap();
    rt::ScriptFake block(scr::draw_mapblock, Record<scr::draw_mapblock>);
    const rt::IVar characters[] = {iv::wallU, iv::wallR, iv::wallD, iv::wallL, iv::color, iv::special, iv::corner};
    for (rt::IVar v : characters) Put(control, v, "q");
    Map(scr::draw_map_surf, 5, 6);
    EXPECT_TRUE(FakeCalls().empty());
    EXPECT_EQ(Num(Get(control, bv::x)), 16);
    EXPECT_EQ(Num(Get(control, bv::y)), 24);
    EXPECT_EQ(Str(Get(control, iv::mystr)), "0");
    for (rt::IVar v : characters) EXPECT_EQ(Str(Get(control, v)), "q");
}

TEST_F(MapSurface, TheWholeMapIsClearedBackedAndDrawnInListOrder) {
    NewMap();
    Map(scr::show_all_map);
    {
        DrawRecorder draws({"draw_clear", "draw_background_tiled"});
        SpriteDraws sprites;
        Map(scr::draw_surface_map);
        ASSERT_EQ(draws.Calls().size(), 2u);
        EXPECT_EQ(draws.Calls()[0].name, "draw_clear");
        EXPECT_EQ(draws.Calls()[0].args, Args{"0"});
        EXPECT_EQ(draws.Calls()[1].args,
                  (Args{std::to_string(int(Num(rt::Val(bg::bgMapScreenBG)))), "0", "0"}));
        // Every table cell has a fill, an overlay or a marker at its corner;
        // edges off the corner lie 7 pixels in.
        std::vector<std::pair<float, float>> corners;
        for (const SpriteDraw& d : SpriteDraws::Calls()) {
            const bool corner = int(d.x) % 8 == 0 && int(d.y) % 8 == 0;
            if (corner && (corners.empty() || corners.back() != std::pair{d.x, d.y})) corners.emplace_back(d.x, d.y);
        }
        std::vector<std::pair<float, float>> expected;
        for (const worldmap::MapCell& cell : worldmap::g_Cells)
            expected.emplace_back((cell.x - 3) * 8.f, (cell.y - 3) * 8.f);
        EXPECT_EQ(corners, expected);
    }
    EXPECT_EQ(Num(Get(control, bv::x)), 160);
    EXPECT_EQ(Num(Get(control, bv::y)), 400);
    EXPECT_EQ(Str(Get(control, iv::mystr)), "1112110");

    Map(scr::reset_map);
    Map(scr::init_map);
    SpriteDraws sprites;
    Map(scr::draw_surface_map);
    EXPECT_TRUE(SpriteDraws::Calls().empty()) << "nothing seen yet";
}

TEST_F(MapSurface, AGridReadBeforeTheResetIsAnError) {
    SetGlobal(gv::map, 0);
    Map(scr::draw_map_surf, 3, 3);
    EXPECT_NE(h.GameConsole().find("trying to index variable that is not an array"), std::string::npos)
        << h.GameConsole();
    EXPECT_NE(h.GameConsole().find("called from - qvl_Script_draw_map_surf (line 4)"), std::string::npos);
}

TEST_F(MapSurface, ACellOutsideTheGridIsAnError) {
    NewMap();
    Map(scr::draw_map_surf, 80, 3);
    EXPECT_NE(h.GameConsole().find("first index out of bounds request 80 maximum size is 80"), std::string::npos)
        << h.GameConsole();
}

// A list of the table's own shape: sixteen members of 100 and one of 82.
std::vector<worldmap::MapCell> FullList() {
    std::vector<worldmap::MapCell> cells;
    for (int n = 0; n < 1681; ++n) cells.push_back({3 + n / 57, 3 + n % 57, "1111100"});
    cells.push_back({76, 50, "1112110"});
    return cells;
}

TEST_F(MapSurface, TheLastCellStandsOnItsOwnLinesInTheLastMembers) {
    CellList list(FullList());
    EXPECT_EQ(worldmap::MemberCells(16).size(), 100u);
    EXPECT_EQ(worldmap::MemberCells(17).size(), 82u);
    EXPECT_EQ(worldmap::StoreLine(16, 100), 100);
    EXPECT_EQ(worldmap::StoreLine(17, 81), 81);
    EXPECT_EQ(worldmap::StoreLine(17, 82), 84);
    EXPECT_EQ(worldmap::DrawLine(17, 81), 81);
    EXPECT_EQ(worldmap::DrawLine(17, 82), 85);

    // Only the last cell has a code, and the seen grid is no array: the
    // drawing fails on the last call of the last list.
    Map(scr::reset_map);
    SetGlobal(gv::map, 76 * 32000 + 50, "1112110");
    SetGlobal(gv::dmap, 0);
    Map(scr::draw_surface_map);
    const std::string report = h.GameConsole();
    const std::string frames = "called from - qvl_Script_draw_map_surf (line 14)\n"
                               "called from - qvl_Script_map_draw_17 (line 85)\n"
                               "called from - qvl_Script_draw_surface_map (line 19)\n";
    EXPECT_NE(report.find(frames), std::string::npos) << report;
    EXPECT_EQ(report.find("trying to index"), report.rfind("trying to index")) << "one error";
}

TEST_F(MapSurface, TheTableFillsAListOfTheTablesOwnShape) {
    CellList list(FullList());
    NewMap();
    EXPECT_EQ(Code(76, 50), "1112110");
    EXPECT_EQ(Code(32, 30), "1111100");
    EXPECT_EQ(Code(32, 31), "0");
}

}  // namespace
