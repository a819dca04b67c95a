// Tile fades: the cover over a hidden passage fades while the player is
// inside its rectangle, a flickering layer gets one random alpha a step,
// and a listed tile that has left the room is passed over.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"

void qvl_Object_oFadeTiles_Other_4(CInstance* self, CInstance* other);
void qvl_Object_oTilesRandomAlpha_Other_4(CInstance* self, CInstance* other);
void qvl_Object_oTilesRandomAlpha_Other_5(CInstance* self, CInstance* other);

namespace {

using namespace doorstest;

class TileFades : public DoorsGame {
protected:
    void PrepareGame() override {
        DoorsGame::PrepareGame();
        h.AddGameLines(
            "background bgDoorsTiles 4002 size=64x64\n"
            "tile rm_a0h02 9000001 bgDoorsTiles at=0,0 src=0,0,16,16 depth=-101\n"
            "tile rm_a0h02 9000002 bgDoorsTiles at=16,0 src=0,0,16,16 depth=-101\n"
            "tile rm_a0h02 9000003 bgDoorsTiles at=0,0 src=0,0,16,16 depth=-102\n"
            "tile rm_a0h02 9000004 bgDoorsTiles at=32,32 src=0,0,32,32 depth=99\n"
            "tile rm_a0h02 9000005 bgDoorsTiles at=100,100 src=0,0,16,16 depth=99\n");
    }
    void SetUp() override {
        DoorsGame::SetUp();
        player = Player(1000, 1000);
    }
    static double Alpha(double tile) {
        DynValue id;
        Value_SetReal(&id, tile);
        return gametest::GameHarness::Real(gametest::GameHarness::CallBuiltin("tile_get_alpha", {id}));
    }
    // The cover of a passage whose rectangle is (100, 100) to (150, 150).
    int32_t Cover() {
        const int32_t id = Place("oFadeTiles", 100, 100);
        Put(id, iv::areax, 50);
        Put(id, iv::areay, 50);
        qvl_Object_oFadeTiles_Other_4(h.Instance(id), h.Instance(id));
        return id;
    }
    void PlayerAt(double x, double y) {
        Put(player, bv::x, x);
        Put(player, bv::y, y);
    }
    int32_t player = -1;
};

TEST_F(TileFades, TheRectangleHoldsItsLeftRightAndBottomEdgesButNotItsTop) {
    const std::pair<double, double> inside[] = {{100, 120}, {150, 120}, {120, 150}, {120, 100.5}};
    const std::pair<double, double> outside[] = {{120, 100}, {99.9, 120}, {150.1, 120}, {120, 150.1}};
    const int32_t cover = Cover();
    for (const auto& [x, y] : inside) {
        Put(cover, iv::falpha, 1);
        PlayerAt(x, y);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_FLOAT_EQ(Num(Get(cover, iv::falpha)), 0.9) << x << "," << y;
    }
    for (const auto& [x, y] : outside) {
        Put(cover, iv::falpha, 0.5);
        PlayerAt(x, y);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_FLOAT_EQ(Num(Get(cover, iv::falpha)), 0.6) << x << "," << y;
    }
}

TEST_F(TileFades, TheCoverFadesOutAndBackInTurningWhereThePlayerTurns) {
    const int32_t cover = Cover();
    PlayerAt(120, 120);
    ASSERT_EQ(h.Step(4), 4);
    EXPECT_FLOAT_EQ(Alpha(9000001), 0.6);
    EXPECT_FLOAT_EQ(Alpha(9000002), 0.6);
    EXPECT_EQ(Alpha(9000003), 1) << "another passage's cover";
    PlayerAt(300, 120);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FLOAT_EQ(Alpha(9000001), 0.7);
    PlayerAt(120, 120);
    ASSERT_EQ(h.Step(20), 20);
    EXPECT_NEAR(Num(Get(cover, iv::falpha)), 0, 1e-9) << "held within the epsilon of its target";
    EXPECT_NEAR(Alpha(9000001), 0, 1e-9);
}

TEST_F(TileFades, ATileThatLeftTheRoomIsPassedOver) {
    Cover();
    DynValue id;
    Value_SetReal(&id, 9000001);
    gametest::GameHarness::Real(gametest::GameHarness::CallBuiltin("tile_delete", {id}));
    PlayerAt(120, 120);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_FLOAT_EQ(Alpha(9000002), 0.8);
    EXPECT_EQ(h.GameConsole().find("Tile does not exist"), std::string::npos) << h.GameConsole();
    EXPECT_TRUE(h.Running());
}

TEST_F(TileFades, WithoutAPlayerTheCoverCountsAsOutside) {
    bi::instance_destroy(Ctx(player));
    const int32_t cover = Cover();
    Put(cover, iv::falpha, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FLOAT_EQ(Num(Get(cover, iv::falpha)), 0.1);
}

TEST_F(TileFades, AFlickeringLayerListsItsTilesOnTheGridAndGivesThemOneAlphaAStep) {
    const int32_t flicker = Place("oTilesRandomAlpha", 0, 0);
    EXPECT_EQ(Num(Get(flicker, iv::layer)), 99);
    qvl_Object_oTilesRandomAlpha_Other_4(h.Instance(flicker), h.Instance(flicker));
    const rt::Val list = Get(flicker, iv::tile_list);
    EXPECT_EQ(Num(bi::ds_list_size(Ctx(flicker), list)), 5) << "the 32-pixel tile at four grid points";
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(h.Step(1), 1);
        const double alpha = Num(Get(flicker, iv::falpha));
        EXPECT_GE(alpha, 0);
        EXPECT_LT(alpha, 1);
        EXPECT_FLOAT_EQ(Alpha(9000004), alpha);
        EXPECT_FLOAT_EQ(Alpha(9000005), alpha);
    }
    qvl_Object_oTilesRandomAlpha_Other_5(h.Instance(flicker), h.Instance(flicker));
    DynValue id, kind;
    Value_CopyConstruct(&id, &list.v);
    Value_SetReal(&kind, 2);
    EXPECT_EQ(gametest::GameHarness::Real(gametest::GameHarness::CallBuiltin("ds_exists", {id, kind})), 0)
        << "the list ends with the room";
}

}  // namespace
