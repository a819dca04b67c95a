// Sand blocks choosing and redrawing their tiles, and breaking for good.
#include <gtest/gtest.h>

#include <optional>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

class Sand : public TerrainGame {
protected:
    void SetUp() override {
        TerrainGame::SetUp();
        stop.emplace(scr::sfx_stop, Silent);
        play.emplace(scr::sfx_play, Silent);
    }
    static DynValue* Silent(CInstance*, CInstance*, DynValue* result, int, DynValue**) { return result; }
    // A 3x3 square of sand with its centre at (160, 160), row by row.
    std::vector<int32_t> Square() {
        std::vector<int32_t> square;
        for (int row = -1; row <= 1; ++row)
            for (int column = -1; column <= 1; ++column) square.push_back(Place("oBlockSand", 160 + 16 * column, 160 + 16 * row));
        return square;
    }
    double Edge(int32_t id) { return Num(Get(id, bv::image_index)); }
    double Corner(int32_t id, int n) {
        const rt::IVar flags[] = {iv::sandcrn0, iv::sandcrn1, iv::sandcrn2, iv::sandcrn3};
        return Num(Get(id, flags[n]));
    }
    bool TileExists(const rt::Val& tile) { return rt::set(bi::tile_exists(Ctx(-1), tile)); }
    std::optional<rt::ScriptFake> stop, play;
};

TEST_F(Sand, ALoneBlockUsesTheAllMissingEdgeAndAddsItATileAStepLater) {
    const int32_t block = Place("oBlockSand", 160, 160);
    EXPECT_EQ(Str(Get(block, iv::pos)), "160,160");
    EXPECT_EQ(Edge(block), 15);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Corner(block, n), 0) << n;
    EXPECT_EQ(Num(Get(block, iv::tileid)), -1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(TileExists(Get(block, iv::tileid)));
    EXPECT_EQ(Num(Get(block, iv::tilesandcrn0)), -1);
    EXPECT_EQ(Num(Get(block, bv::visible)), 0) << "its tiles draw it";
}

TEST_F(Sand, EdgesAndInnerCornersFollowTheNeighbours) {
    // Made in this order, each block saw only the ones before it; a retile
    // of all shows the whole square.
    const std::vector<int32_t> square = Square();
    for (int32_t id : square) bi::event_user(Ctx(id), 1);
    EXPECT_EQ(Edge(square[4]), 0) << "all eight neighbours";
    const double edges[] = {8, 1, 5, 4, 0, 2, 7, 3, 6};
    for (size_t i = 0; i < square.size(); ++i) EXPECT_EQ(Edge(square[i]), edges[i]) << i;
    for (int32_t id : square)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(Corner(id, n), 0);

    const int32_t l = Place("oBlockSand", 300, 100);     // sand above and right, none up-right
    Place("oBlockSand", 300, 84);
    Place("oBlockSand", 316, 100);
    bi::event_user(Ctx(l), 1);
    EXPECT_EQ(Corner(l, 2), 1);
    EXPECT_EQ(Edge(l), 7) << "below and left missing";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(TileExists(Get(l, iv::tilesandcrn2)));
    EXPECT_EQ(Num(Get(l, iv::tilesandcrn0)), -1);
}

TEST_F(Sand, BreakingTheCentreMakesTheEightRetileAStepLater) {
    const std::vector<int32_t> square = Square();
    for (int32_t id : square) bi::event_user(Ctx(id), 1);
    ASSERT_EQ(h.Step(1), 1);
    const rt::Val centreTile = Get(square[4], iv::tileid);
    bi::event_user(Ctx(square[4]), 0);
    EXPECT_FALSE(TileExists(centreTile));
    EXPECT_EQ(h.InstancesOf("oFXAnimSpark").size(), 2u) << "two puffs of smoke";
    EXPECT_TRUE(h.InstancesOf("oDestroyedBlock").empty());
    for (size_t i = 0; i < square.size(); ++i)
        if (i != 4) EXPECT_EQ(Num(Get(square[i], bv::alarm, 0)), 1) << i;
    ASSERT_EQ(h.Step(1), 1);
    const double edges[] = {8, 9, 5, 10, -1, 10, 7, 9, 6};
    for (size_t i = 0; i < square.size(); ++i)
        if (i != 4) EXPECT_EQ(Edge(square[i]), edges[i]) << i;
    // The diagonal blocks gain the inner corner facing the gap.
    EXPECT_EQ(Corner(square[0], 0), 1);
    EXPECT_EQ(Corner(square[2], 1), 1);
    EXPECT_EQ(Corner(square[6], 2), 1);
    EXPECT_EQ(Corner(square[8], 3), 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(TileExists(Get(square[0], iv::tilesandcrn0)));
    EXPECT_TRUE(h.InstancesOf("oDestroyedBlock").empty());
}

class SandRoom : public Sand {
protected:
    const char* BootRoom() const override { return "rm_a3h04"; }
};

TEST_F(SandRoom, StoredTilesComeFromTheMapsAndUnknownBlocksWorkThemOut) {
    const int32_t control = Place("oControl", 0, 0);  // fills the maps
    controllertest::GiveStartedState(h.Instance(control));
    const int32_t stored = Place("oBlockSand", 2704, 1552);
    const int32_t unknown = Place("oBlockSand", 16, 16);
    EXPECT_EQ(Num(Get(stored, bv::alarm, 2)), 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(TileExists(Get(stored, iv::tileid)));
    EXPECT_EQ(Get(stored, iv::sandu).kind(), VALUE_UNSET) << "the neighbours are not looked at";
    EXPECT_EQ(Num(Get(unknown, iv::sandu)), 0);
    EXPECT_EQ(Edge(unknown), 15);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(TileExists(Get(unknown, iv::tileid)));
}

}  // namespace
