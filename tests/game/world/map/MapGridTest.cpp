// The map grids as a whole: the reset with its log lines, the table fill,
// the reveal, and the cell a position of a room lies on.
#include <gtest/gtest.h>

#include "game/world/map/MapGame.h"
#include "world/map/MapPosition.h"

DynValue* qvl_Script_map_init_01(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args);

namespace {

using namespace maptest;

class MapGrid : public MapGame {};

TEST_F(MapGrid, ResetAndFillLeaveTheTableCellsAndZerosAndTheCountersAt80) {
    SetGlobal(gv::map, 44 * 32000 + 44, 7);  // a grid from an earlier game
    SetGlobal(gv::dmap, 44 * 32000 + 44, 11);
    Put(control, iv::i, 500);
    Put(control, iv::j, -3);
    NewMap();
    EXPECT_EQ(Code(3, 14), "1201100");
    EXPECT_EQ(Code(23, 53), "1112110");
    EXPECT_EQ(Code(76, 50), "0110200");
    for (auto [x, y] : {std::pair{0, 0}, {2, 14}, {77, 50}, {44, 44}, {79, 79}})
        EXPECT_EQ(Code(x, y), "0") << x << "," << y;
    size_t codes = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 80; ++y) {
            const std::string code = Code(x, y);
            codes += code != "0";
            ASSERT_TRUE(code == "0" || code.size() == 7) << x << "," << y << " " << code;
            ASSERT_EQ(Seen(x, y), 0.0) << x << "," << y;
        }
    EXPECT_EQ(codes, worldmap::g_Cells.size());
    EXPECT_EQ(Num(Get(control, iv::i)), 80);
    EXPECT_EQ(Num(Get(control, iv::j)), 80);
}

TEST_F(MapGrid, ShowAllMapMarksEveryCellSeenAndLeavesTheCodes) {
    NewMap();
    Put(control, iv::i, 3);
    Map(scr::show_all_map);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 80; ++y) ASSERT_EQ(Seen(x, y), 1.0) << x << "," << y;
    EXPECT_EQ(Code(3, 14), "1201100");
    EXPECT_EQ(Code(2, 14), "0");
    EXPECT_EQ(Num(Get(control, iv::i)), 80);
    EXPECT_EQ(Num(Get(control, iv::j)), 80);
}

TEST_F(MapGrid, TheResetLogsEveryCellWhetherOrNotTheLogIsOn) {
    SetGlobal(gv::opwritelog, 0);
    rt::ScriptFake log(scr::writelog, Record<scr::writelog>);
    Map(scr::reset_map);
    const auto& calls = FakeCalls();
    ASSERT_EQ(calls.size(), 6402u);
    const struct {
        size_t n;
        const char* text;
    } lines[] = {{0, "Reset map start"},    {1, "Resetting 0,0"},     {80, "Resetting 0,79"},
                 {81, "Resetting 1,0"},     {6400, "Resetting 79,79"}, {6401, "Reset map end"}};
    for (const auto& l : lines) {
        ASSERT_EQ(calls[l.n].args.size(), 1u);
        EXPECT_EQ(calls[l.n].args[0], l.text) << "line " << l.n;
    }
}

TEST_F(MapGrid, AFillWithoutResetWritesTheSameCellsAgainAndAMemberIgnoresItsArguments) {
    NewMap();
    SetGlobal(gv::map, 3 * 32000 + 14, "changed");
    SetGlobal(gv::map, 5 * 32000 + 5, "kept");
    Map(scr::init_map);
    EXPECT_EQ(Code(3, 14), "1201100");
    EXPECT_EQ(Code(5, 5), "kept");

    SetGlobal(gv::map, 3 * 32000 + 14, "changed");
    DynValue result;
    Value_SetString(&result, "the caller's");
    DynValue arg = Value_Real(9);
    DynValue* args[] = {&arg};
    CInstance* self = h.Instance(control);
    EXPECT_EQ(qvl_Script_map_init_01(self, nullptr, &result, 1, args), &result);
    EXPECT_EQ(GameHarness::Text(result), "the caller's");
    EXPECT_EQ(Code(3, 14), "1201100");
}

// The row is taken 8 pixels up: with no offset, y 247 is row 0, y 248 row 1.
TEST_F(MapGrid, APositionLiesOnTheCellOfItsScreenFromTheRoomsOffset) {
    const struct {
        double offx, offy, x, y, cx, cy;
    } cases[] = {
        {0, 0, 0, 0, 0, -1},     {0, 0, 100, 8, 0, 0},     {0, 0, 319.9, 247, 0, 0}, {0, 0, 320, 248, 1, 1},
        {23, 53, 5, 200, 23, 53}, {23, 53, 650, 700, 25, 55}, {10, 4, -1, 7.5, 9, 3},
    };
    rt::Ctx c{h.Instance(control), h.Instance(control), "test"};
    for (const auto& t : cases) {
        SetGlobal(gv::mapoffsetx, t.offx);
        SetGlobal(gv::mapoffsety, t.offy);
        const worldmap::CellPosition cell = worldmap::CellOf(c, t.x, t.y);
        EXPECT_EQ(Num(cell.x), t.cx) << t.x << "," << t.y;
        EXPECT_EQ(Num(cell.y), t.cy) << t.x << "," << t.y;
    }
}

}  // namespace
