// One map cell drawn from its code's characters and its seen value: which
// frames of the map sprites, where, and in which order.
#include <gtest/gtest.h>

#include "game/world/map/MapGame.h"

namespace {

using namespace maptest;
using Draws = std::vector<SpriteDraw>;

struct Cell {
    rt::Val wallU = "0", wallR = "0", wallD = "0", wallL = "0", color = "0", special = "0";
    rt::Val seen = 1;
    rt::Val corner = "0";
};

class MapBlock : public MapGame {
protected:
    Draws Block(double x, double y, const Cell& k) {
        SpriteDraws draws;
        Map(scr::draw_mapblock, x, y, k.wallU, k.wallR, k.wallD, k.wallL, k.color, k.special, k.seen, k.corner);
        return SpriteDraws::Calls();
    }
};

TEST_F(MapBlock, TheFirstCellsCodeDrawsItsFillThenItsEdgesInOrder) {
    const Cell cell{"1", "2", "0", "1", "1", "0", 1, "0"};
    EXPECT_EQ(Block(16, 24, cell), (Draws{Draw(spr::sMapBlock, 0, 16, 24), Draw(spr::sMapHLine, 0, 16, 24),
                                          Draw(spr::sMapVLine, 0, 16, 24), Draw(spr::sMapVPass, 0, 23, 24)}));
    for (double seen : {0.0, -1.0, 1e-11}) {
        Cell unseen = cell;
        unseen.seen = seen;
        EXPECT_TRUE(Block(16, 24, unseen).empty()) << seen;
    }
}

TEST_F(MapBlock, EveryPartOfACellTakesItsOwnFrameAndPlace) {
    const struct {
        const char* what;
        Cell cell;
        Draws draws;
    } cases[] = {
        {"item seen once", {.special = "3"}, {Draw(spr::sMapSP, 2, 8, 16)}},
        {"item taken", {.special = "3", .seen = 2}, {Draw(spr::sMapSP, 5, 8, 16)}},
        {"Vorlak met: no item marker", {.special = "3", .seen = 10}, {Draw(spr::sMapSP, 6, 8, 16)}},
        {"Vorlak killed", {.special = "3", .seen = 11}, {Draw(spr::sMapSP, 7, 8, 16)}},
        {"another seen value", {.special = "3", .seen = 1.5}, {}},
        {"seen within the epsilon", {.special = "3", .seen = 2 + 1e-11}, {Draw(spr::sMapSP, 5, 8, 16)}},
        {"other item seen once", {.special = "4"}, {Draw(spr::sMapSP, 2, 8, 16)}},
        {"other item taken", {.special = "4", .seen = 2}, {Draw(spr::sMapSP, 3, 8, 16)}},
        {"letter at any seen value",
         {.special = "1", .seen = 10},
         {Draw(spr::sMapSP, 0, 8, 16), Draw(spr::sMapSP, 6, 8, 16)}},
        {"ship", {.special = "5"}, {Draw(spr::sMapSP, 4, 8, 16)}},
        {"arrow", {.special = "L"}, {Draw(spr::sMapSP, 10, 8, 16)}},
        {"cross", {.special = "C"}, {Draw(spr::sMapSP, 14, 8, 16)}},
        {"lower-case marker", {.special = "v"}, {}},
        {"corridor overlay", {.corner = "G"}, {Draw(spr::sMapCorner, 15, 8, 16)}},
        {"first overlay", {.corner = "1"}, {Draw(spr::sMapCorner, 0, 8, 16)}},
        {"rounded overlay", {.corner = "a"}, {Draw(spr::sMapCorner, 35, 8, 16)}},
        {"last overlay", {.corner = "h"}, {Draw(spr::sMapCorner, 42, 8, 16)}},
        {"capital H overlay", {.corner = "H"}, {Draw(spr::sMapCorner, 16, 8, 16)}},
        {"no such overlay", {.corner = "i"}, {}},
        {"empty overlay", {.corner = ""}, {}},
        {"two characters", {.corner = "GG"}, {}},
        {"purple fill", {.color = "4"}, {Draw(spr::sMapBlock, 3, 8, 16)}},
        {"no such fill", {.color = "5"}, {}},
        {"bottom wall", {.wallD = "1"}, {Draw(spr::sMapHLine, 0, 8, 23)}},
        {"bottom passage", {.wallD = "2"}, {Draw(spr::sMapHPass, 0, 8, 23)}},
        {"top passage", {.wallU = "2"}, {Draw(spr::sMapHPass, 0, 8, 16)}},
        {"left passage", {.wallL = "2"}, {Draw(spr::sMapVPass, 0, 8, 16)}},
        {"right wall", {.wallR = "1"}, {Draw(spr::sMapVLine, 0, 15, 16)}},
        {"a wall that is no string", {.wallU = 1, .special = 1}, {}},
    };
    for (const auto& t : cases) EXPECT_EQ(Block(8, 16, t.cell), t.draws) << t.what;
}

// Each part over the one before it: at most eight frames for one cell.
TEST_F(MapBlock, AFullCellDrawsFillOverlayEdgesMarkerAndVorlakInThatOrder) {
    const Cell cell{"2", "1", "1", "2", "3", "R", 11, "d"};
    EXPECT_EQ(Block(0.5, 100, cell),
              (Draws{Draw(spr::sMapBlock, 2, 0.5, 100), Draw(spr::sMapCorner, 38, 0.5, 100),
                     Draw(spr::sMapHLine, 0, 0.5, 107), Draw(spr::sMapVLine, 0, 7.5, 100),
                     Draw(spr::sMapHPass, 0, 0.5, 100), Draw(spr::sMapVPass, 0, 0.5, 100),
                     Draw(spr::sMapSP, 11, 0.5, 100), Draw(spr::sMapSP, 7, 0.5, 100)}));
}

}  // namespace
