// One map cell turned into room tiles for the map page: which pieces of
// tlMap, where, and only for a cell seen plainly.
#include <gtest/gtest.h>

#include "game/support/DrawRecorder.h"
#include "game/world/map/MapGame.h"

namespace {

using namespace maptest;
using gametest::DrawRecorder;
using Args = std::vector<std::string>;

class MapTile : public MapGame {
protected:
    // The tiles added, as (left, top) of tlMap each; every one checked for
    // its background, size, place and depth.
    std::vector<std::pair<int, int>> Tiles(double x, double y, std::vector<rt::Val> code, const rt::Val& seen) {
        DrawRecorder tiles({"tile_add"});
        Map(scr::make_maptile, x, y, code[0], code[1], code[2], code[3], code[4], code[5], seen);
        std::vector<std::pair<int, int>> sources;
        const std::string tlMap = std::to_string(int(Num(rt::Val(bg::tlMap))));
        for (const auto& call : tiles.Calls()) {
            EXPECT_EQ(call.args.size(), 8u);
            if (call.args.size() != 8) continue;
            EXPECT_EQ(call.args[0], tlMap);
            EXPECT_EQ((Args{call.args[3], call.args[4], call.args[7]}), (Args{"8", "8", "0"}));
            EXPECT_EQ(std::stod(call.args[5]), x);
            EXPECT_EQ(std::stod(call.args[6]), y);
            sources.emplace_back(std::stoi(call.args[1]), std::stoi(call.args[2]));
        }
        return sources;
    }
};

using Sources = std::vector<std::pair<int, int>>;

TEST_F(MapTile, TheFirstCellsCodeAddsItsEdgesInOrder) {
    const std::vector<rt::Val> code = {"1", "2", "0", "1", "1", "0"};
    EXPECT_EQ(Tiles(184, 456, code, 1), (Sources{{8, 8}, {0, 8}, {16, 16}}));
}

TEST_F(MapTile, OnlyAPlainlySeenCellGetsTilesAndOnlyItsKnownMarkers) {
    const struct {
        const char* what;
        std::vector<rt::Val> code;
        rt::Val seen;
        Sources tiles;
    } cases[] = {
        {"item taken", {"1", "2", "0", "1", "1", "0"}, 2, {}},
        {"Vorlak", {"1", "2", "0", "1", "1", "0"}, 10, {}},
        {"unseen", {"1", "2", "0", "1", "1", "0"}, 0, {}},
        {"seen within the epsilon", {"1", "0", "0", "0", "1", "0"}, 1 + 1e-11, {{8, 8}}},
        {"other item", {"0", "0", "0", "0", "1", "4"}, 1, {{24, 24}}},
        {"ship", {"0", "0", "0", "0", "1", "5"}, 1, {{0, 32}}},
        {"letters", {"0", "0", "0", "0", "1", "2"}, 1, {{8, 24}}},
        {"arrow", {"0", "0", "0", "0", "1", "U"}, 1, {}},
        {"bar", {"0", "0", "0", "0", "1", "H"}, 1, {}},
        {"cross", {"0", "0", "0", "0", "1", "C"}, 1, {}},
        {"passages", {"2", "0", "2", "2", "1", "0"}, 1, {{8, 16}, {24, 16}, {0, 16}}},
        {"fill letter before the edges", {"0", "0", "1", "0", "G", "3"}, 1, {{8, 0}, {24, 8}, {16, 24}}},
        {"other fill letters", {"0", "0", "0", "0", "B", "0"}, 1, {{0, 0}}},
        {"green", {"0", "0", "0", "0", "R", "0"}, 1, {{16, 0}}},
    };
    for (const auto& t : cases) EXPECT_EQ(Tiles(16, 40, t.code, t.seen), t.tiles) << t.what;
}

}  // namespace
