// Chain blocks spreading their break, and step blocks giving way.
#include <gtest/gtest.h>

#include <optional>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

class ChainAndStep : public TerrainGame {
protected:
    void SetUp() override {
        TerrainGame::SetUp();
        stop.emplace(scr::sfx_stop, Silent);
        play.emplace(scr::sfx_play, Silent);
    }
    static DynValue* Silent(CInstance*, CInstance*, DynValue* result, int, DynValue**) { return result; }
    size_t Count(const char* object) { return h.InstancesOf(object).size(); }
    std::optional<rt::ScriptFake> stop, play;
};

// Hit at the end placed last: each signal reaches a block whose alarms this
// step's alarm pass has already counted.
TEST_F(ChainAndStep, ARowOfBombChainBlocksIsGoneFourStepsPerBlockAfterTheHit) {
    const int n = 5;
    std::vector<int32_t> row;
    for (int i = 0; i < n; ++i) row.push_back(Place("oBlockBombChain", 64 + 16 * i, 160));
    EXPECT_EQ(Num(Get(row[0], iv::regentime)), 240) << "its Create runs the solid's";
    Place("oBlockShootChain", 48, 160);  // another kind: not set off
    bi::event_user(Ctx(row[n - 1]), 0);
    EXPECT_EQ(Num(Get(row[n - 2], bv::alarm, 10)), 4);
    ASSERT_EQ(h.Step(4 * (n - 1) - 1), 4 * (n - 1) - 1);
    EXPECT_EQ(Count("oBlockBombChain"), 1u);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Count("oBlockBombChain"), 0u);
    EXPECT_EQ(Count("oBlockShootChain"), 1u);
    for (CInstance* remnant : h.InstancesOf("oDestroyedBlock")) {
        EXPECT_EQ(Num(Get(remnant->id, iv::regentime)), -1);
        EXPECT_EQ(Num(Get(remnant->id, bv::alarm, 0)), -1) << "chains never grow back";
        EXPECT_EQ(Num(Get(remnant->id, iv::type)), 1);
    }
    EXPECT_EQ(Count("oDestroyedBlock"), size_t(n));
}

TEST_F(ChainAndStep, ChainsSpreadAlongRowsAndColumnsOnly) {
    const int32_t centre = Place("oBlockShootChain", 160, 160);
    const int32_t above = Place("oBlockShootChain", 160, 144);
    const int32_t left = Place("oBlockShootChain", 144, 160);
    const int32_t diagonal = Place("oBlockShootChain", 176, 176);
    bi::event_user(Ctx(centre), 0);
    EXPECT_EQ(Num(Get(centre, iv::block1)), above);
    EXPECT_EQ(Num(Get(centre, iv::block2)), -4);
    EXPECT_EQ(Num(Get(centre, iv::block4)), left);
    EXPECT_EQ(Num(Get(diagonal, bv::alarm, 10)), -1);
    ASSERT_EQ(h.Step(4), 4);
    EXPECT_EQ(Count("oBlockShootChain"), 1u);
    EXPECT_NE(h.Instance(diagonal), nullptr);
}

TEST_F(ChainAndStep, LargeBombChainsSetOffBombChainsNotEachOther) {
    SetGlobal(gv::event, 176, 0);
    const int32_t hit = Place("oBlockPBombChain", 160, 160);
    const int32_t twin = Place("oBlockPBombChain", 176, 160);
    const int32_t bomb = Place("oBlockBombChain", 144, 160);
    bi::event_user(Ctx(hit), 0);
    EXPECT_EQ(Num(Get(bomb, bv::alarm, 10)), 4);
    EXPECT_EQ(Num(Get(twin, bv::alarm, 10)), -1);
    EXPECT_EQ(Num(Get(twin, bv::alarm, 0)), -1);
    EXPECT_EQ(Num(Global(gv::event, 176)), 0) << "the flag belongs to rm_a0h13";
    Ctx(twin)[bv::alarm][0] = 1;
    ASSERT_EQ(h.Step(4), 4);
    EXPECT_EQ(Count("oBlockPBombChain"), 0u);
    EXPECT_EQ(Count("oBlockBombChain"), 0u);
}

class WallRoom : public ChainAndStep {
protected:
    const char* BootRoom() const override { return "rm_a0h13"; }
};

TEST_F(WallRoom, TheLargeBombWallOfItsRoomRecordsItsBreakAndStaysOpen) {
    SetGlobal(gv::event, 176, 0);
    const int32_t block = Place("oBlockPBombChain", 160, 160);
    bi::event_user(Ctx(block), 0);
    EXPECT_EQ(Num(Global(gv::event, 176)), 1);
    const int32_t again = h.Create("oBlockPBombChain", 160, 160);
    EXPECT_FALSE(rt::set(bi::instance_exists(Ctx(-1), again))) << "it destroys itself at Create";
}

TEST_F(ChainAndStep, AStepBlockBreaksWhenStoodOnOrSixStepsAfterADash) {
    const int32_t plain = Place("oBlockStep", 160, 160);
    EXPECT_EQ(Num(Get(plain, iv::regentime)), 40);
    EXPECT_EQ(Num(Get(plain, iv::delay)), 0);
    bi::event_user(Ctx(plain), 0);
    EXPECT_FALSE(rt::set(bi::instance_exists(Ctx(-1), plain))) << "breaks in the step stood on";
    const std::vector<CInstance*> remnants = h.InstancesOf("oDestroyedBlock");
    ASSERT_EQ(remnants.size(), 1u);
    EXPECT_EQ(Num(Get(remnants[0]->id, bv::alarm, 0)), 40);
    EXPECT_EQ(Num(Get(remnants[0]->id, iv::type)), 5);

    const int32_t dashed = Place("oBlockStep", 192, 160);
    Run(dashed, scr::link_tile, bg::tlSandBlocks, 0, 0);
    const rt::Val tile = Get(dashed, iv::tileid);
    Put(dashed, iv::sboost, 1);
    bi::event_user(Ctx(dashed), 0);
    EXPECT_FALSE(rt::set(bi::tile_exists(Ctx(-1), tile))) << "the tile goes at the first touch";
    EXPECT_EQ(Num(Get(dashed, iv::tileid)), Num(tile));
    EXPECT_EQ(Num(Get(dashed, bv::visible)), 1);
    EXPECT_EQ(Num(Get(dashed, bv::sprite_index)), Num(rt::Val(spr::sBlockDestroy)));
    ASSERT_EQ(h.Step(5), 5);
    bi::event_user(Ctx(dashed), 0);
    EXPECT_EQ(Num(Get(dashed, bv::alarm, 0)), 1) << "standing on it longer does not reset the countdown";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.Instance(dashed), nullptr);
}

TEST_F(ChainAndStep, AStepBlockGrowsBackAsAFreshStepBlock) {
    const int32_t block = Place("oBlockStep", 160, 160);
    Put(block, iv::delay, 2);
    Put(block, iv::regentime, 10);
    bi::event_user(Ctx(block), 0);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(h.Instance(block), nullptr);
    const int32_t r = h.InstancesOf("oDestroyedBlock").at(0)->id;
    EXPECT_EQ(Num(Get(r, bv::sprite_index)), Num(rt::Val(spr::sBlockDestroy))) << "no symbol steps";
    EXPECT_EQ(Num(Get(r, bv::image_index)), 0.5);
    ASSERT_EQ(h.Step(20), 20);
    const std::vector<CInstance*> grown = h.InstancesOf("oBlockStep");
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(Num(Get(grown[0]->id, iv::delay)), 2);
    EXPECT_EQ(Num(Get(grown[0]->id, iv::regentime)), 10);
    EXPECT_EQ(Num(Get(grown[0]->id, iv::breaking)), 0);
}

}  // namespace
