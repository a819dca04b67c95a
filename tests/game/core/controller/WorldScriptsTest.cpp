// Background sets, time-of-day variants, light presets, liquids and the
// tiles linked to breakable blocks.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

TEST_F(ControllerGame, TowerSetFortyTwoShiftsItsFiveLayers) {
    const int32_t bg = h.Create("oBackground", 0, 0);
    Run(bg, scr::load_bgset, 42);
    EXPECT_EQ(Num(Get(bg, iv::bgno)), 5);
    const double xoff[] = {240, 96, -16, -96, -224};
    const double ratio[] = {0.15, 0.3, 0.5, 0.7, 0.8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Num(Get(bg, iv::xoff, i)), xoff[i]) << i;
        EXPECT_EQ(Num(Get(bg, iv::xratio, i)), ratio[i]) << i;
        EXPECT_EQ(Num(Get(bg, iv::yoff, i)), 0) << i;
        EXPECT_EQ(Num(Get(bg, iv::tile, i)), 1) << i;
    }
    EXPECT_EQ(Num(Get(bg, iv::bgid, 4)), Num(rt::Val(bg::bgA4TowerL5)));
    EXPECT_EQ(Num(Get(bg, iv::i)), 5) << "init_bg's counter is left at the count";
}

TEST_F(ControllerGame, SetsKeepTheirOtherFieldsAndUnknownSetsChangeNothing) {
    const int32_t bg = h.Create("oBackground", 0, 0);
    Run(bg, scr::load_bgset, 1);
    EXPECT_EQ(Num(Get(bg, iv::xscale, 3)), -1);
    EXPECT_EQ(Num(Get(bg, iv::tile, 3)), 0);
    EXPECT_EQ(Num(Get(bg, iv::tile, 0)), 1);
    EXPECT_EQ(Num(Get(bg, iv::yoff, 2)), 598);
    Run(bg, scr::load_bgset, 9);
    EXPECT_EQ(Num(Get(bg, iv::bgno)), 5);
    Run(bg, scr::init_bg, 0);
    EXPECT_EQ(Num(Get(bg, iv::bgno)), 0);
    EXPECT_EQ(Num(Get(bg, iv::xscale, 3)), -1) << "init_bg(0) touches no layer";
}

TEST_F(ControllerGame, NightInTheSurfaceRoomSwapsSkyMountainsShipAndTileLayers) {
    ASSERT_EQ(h.CurrentRoom(), h.RoomIndex("rm_a0h02"));
    const int32_t bg = h.Create("oBackground", 0, 0);
    const int32_t ship = h.Create("oShip1", 0, 0);
    Run(bg, scr::load_bgset, 2);
    const double depths[] = {100, 110, 120, -100, -110, -120, -101, -111, -121};
    rt::Ctx& c = Ctx(bg);
    for (double depth : depths) bi::tile_add(c, bg::tlSurface1, 0, 0, 16, 16, 32, 32, depth);
    Run(bg, scr::load_timeofday_bgs, 2);
    EXPECT_EQ(Num(Get(bg, iv::bgid, 0)), Num(rt::Val(bg::bgA0SkyNight)));
    for (int layer = 1; layer <= 4; ++layer)
        EXPECT_EQ(Num(Get(bg, iv::bgid, layer)), Num(rt::Val(bg::bgA0MountainNight))) << layer;
    EXPECT_EQ(Num(Get(bg, iv::bgno)), 3);
    EXPECT_EQ(Num(Get(ship, bv::sprite_index)), Num(rt::Val(spr::sShipNight)));
    for (double depth : depths) {
        const bool deleted = depth == 110 || depth == 100 || depth == -110 || depth == -100 || depth == -111 ||
                             depth == -101;
        const rt::Val found = bi::tile_layer_find(Ctx(bg), depth, 40, 40);
        EXPECT_EQ(Num(found) == -1, deleted) << depth;
    }
}

TEST_F(ControllerGame, ALightPresetMakesTheEngineAndAFlashlightAtThePlayer) {
    const int32_t control = h.Create("oControl", 0, 0);
    h.Create("oCharacter", 200, 150);
    SetGlobal(gv::darkness, 2);
    Run(control, scr::ApplyLightPreset);
    ASSERT_EQ(h.InstancesOf("oLightEngine").size(), 1u);
    EXPECT_EQ(Num(Get(h.InstancesOf("oLightEngine")[0]->id, bv::image_alpha)), double(0.8f)) << "a float";
    EXPECT_EQ(Num(Get(control, iv::le)), h.InstancesOf("oLightEngine")[0]->id);
    ASSERT_EQ(h.InstancesOf("oFlashlight64").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oFlashlight64")[0]->x, 200);
    EXPECT_EQ(h.InstancesOf("oFlashlight64")[0]->y, 134);
    Run(control, scr::ApplyLightPreset);
    EXPECT_EQ(h.InstancesOf("oLightEngine").size(), 1u) << "nothing when a light engine exists";
    EXPECT_EQ(h.InstancesOf("oFlashlight64").size(), 1u);
}

TEST_F(ControllerGame, LitRoomsGetNoLight) {
    const int32_t control = h.Create("oControl", 0, 0);
    for (double darkness : {0.0, 5.0}) {
        SetGlobal(gv::darkness, darkness);
        Run(control, scr::ApplyLightPreset);
        EXPECT_TRUE(h.InstancesOf("oLightEngine").empty()) << darkness;
    }
}

TEST_F(ControllerGame, FlowingWaterMakesItsSurfaceAndFilterAtTheLevel) {
    const int32_t room = h.Create("oSolid1", 0, 0);
    Run(room, scr::make_liquid, 0, 184, 1, 0, 0, 0, 0);
    EXPECT_EQ(Num(Global(gv::watertype)), 0);
    EXPECT_EQ(Num(Global(gv::waterlevel)), 184);
    ASSERT_EQ(h.InstancesOf("oWater").size(), 1u);
    ASSERT_EQ(h.InstancesOf("oWaterFXV2").size(), 1u);
    const int32_t water = h.InstancesOf("oWater")[0]->id;
    const int32_t filter = h.InstancesOf("oWaterFXV2")[0]->id;
    EXPECT_EQ(Num(Get(room, iv::liquid)), water);
    EXPECT_EQ(Num(Get(room, iv::filter)), filter);
    EXPECT_EQ(h.Instance(water)->y, 184);
    EXPECT_EQ(h.Instance(filter)->y, 184);
    EXPECT_EQ(Num(Get(water, bv::alarm, 0)), 1);
    EXPECT_EQ(Num(Get(water, iv::wave)), 0);
    EXPECT_EQ(Num(Get(water, bv::depth)), -90);
    EXPECT_EQ(Num(Get(filter, bv::depth)), -90);
}

TEST_F(ControllerGame, LavaInFrontWithWaves) {
    const int32_t room = h.Create("oSolid1", 0, 0);
    Run(room, scr::make_liquid, 1, 300, 0, 1, 0.1, 2, 1);
    ASSERT_EQ(h.InstancesOf("oLavaSurface").size(), 1u);
    ASSERT_EQ(h.InstancesOf("oLavaBGFX").size(), 1u);
    const int32_t lava = h.InstancesOf("oLavaSurface")[0]->id;
    EXPECT_EQ(Num(Get(lava, iv::wave)), 1);
    EXPECT_EQ(Num(Get(lava, iv::wspeed)), 0.1);
    EXPECT_EQ(Num(Get(lava, iv::wheight)), 2);
    EXPECT_EQ(Num(Get(lava, bv::depth)), -500);
    EXPECT_EQ(Num(Get(h.InstancesOf("oWaterFXV2")[0]->id, bv::depth)), -500);
    EXPECT_EQ(Num(Get(h.InstancesOf("oLavaBGFX")[0]->id, bv::depth)), 50) << "its own depth";
}

// Another kind of liquid sets the two globals and leaves the older surface
// and filter alone.
TEST_F(ControllerGame, AnUnknownLiquidKindOnlySetsTheGlobals) {
    const int32_t room = h.Create("oSolid1", 0, 0);
    Run(room, scr::make_liquid, 0, 184, 0, 0, 0, 0, 0);
    const int32_t water = h.InstancesOf("oWater")[0]->id;
    Run(room, scr::make_liquid, 2, 64, 1, 1, 3, 3, 1);
    EXPECT_EQ(Num(Global(gv::watertype)), 2);
    EXPECT_EQ(Num(Global(gv::waterlevel)), 64);
    EXPECT_EQ(Num(Get(water, bv::alarm, 0)), -1);
    EXPECT_EQ(Num(Get(water, iv::wave)), 0);
    EXPECT_EQ(Num(Get(water, bv::depth)), -90);
    EXPECT_EQ(h.InstancesOf("oWater").size(), 1u);
}

TEST_F(ControllerGame, DeepWaterFloodsTheWholeRoom) {
    SetGlobal(gv::watertype, 1);
    const int32_t room = h.Create("oSolid1", 0, 0);
    Run(room, scr::make_deep_water);
    EXPECT_EQ(Num(Global(gv::watertype)), 0);
    EXPECT_EQ(Num(Global(gv::waterlevel)), -100);
    EXPECT_EQ(h.InstancesOf("oWater2").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oWaterFXV2").size(), 1u);
}

TEST_F(ControllerGame, LinkedTilesAndGroundTiles) {
    const int32_t block = h.Create("oBlockShoot", 64, 48);
    Run(block, scr::link_tile, bg::tlSurface1, 16, 32);
    const rt::Val tile = Get(block, iv::tileid);
    EXPECT_EQ(Num(bi::tile_layer_find(Ctx(block), -100, 70, 50)), Num(tile));
    SetGlobal(gv::timeofday, 1);
    Run(block, scr::link_surface_tile, 0, 0);
    EXPECT_EQ(Num(bi::tile_layer_find(Ctx(block), -150, 70, 50)), Num(Get(block, iv::tileid)));
    EXPECT_NE(Num(Get(block, iv::tileid)), Num(tile)) << "the second link keeps only its own id";

    EXPECT_EQ(Num(Run(block, scr::get_ground_tile, 70, 50)), Num(tile)) << "-100 before the others";
    EXPECT_EQ(Num(Run(block, scr::get_ground_tile, 500, 400)), -1);
}

TEST_F(ControllerGame, BreakableBlockIndicesAreTwentyFiveToThirtyEight) {
    const int32_t any = h.Create("oSolid1", 0, 0);
    const struct {
        double index;
        double breakable;
    } cases[] = {{38.9, 1}, {24.99, 0}, {39, 0}, {25, 1}, {-25.5, 0}};
    for (const auto& k : cases) EXPECT_EQ(Num(Run(any, scr::is_breakable_block, k.index)), k.breakable) << k.index;
}

TEST_F(ControllerGame, ALinkedGroupBreaksTogether) {
    const int32_t a = h.Create("oBlockShoot", 0, 0);
    const int32_t b = h.Create("oBlockShoot", 16, 0);
    const int32_t loose = h.Create("oBlockShoot", 32, 0);
    for (int32_t block : {a, b}) Put(block, iv::link_id, 1);
    Put(loose, iv::link_id, 0);
    Run(a, scr::check_linkid);
    EXPECT_EQ(Num(Global(gv::link_id)), 1);
    Run(loose, scr::check_linkid);
    EXPECT_EQ(Num(Global(gv::link_id)), 0);
}

// The links lie `step` apart from the first point; the counter stops at the
// first distance not below step × count.
TEST_F(ControllerGame, AChainsCounterWalksItsLinks) {
    const int32_t drawer = h.Create("oSolid1", 0, 0);
    Run(drawer, scr::scrDraw_chain, spr::sShip, 0, 0, 0, 30, 40, 5);
    EXPECT_EQ(Num(Get(drawer, iv::i)), 50);
    Run(drawer, scr::scrDraw_chain, spr::sShip, 0, 0, 0, 30, 40, 3);
    EXPECT_EQ(Num(Get(drawer, iv::i)), 51) << "ceil(50 / 3) = 17, three steps";
    EXPECT_TRUE(h.Running());
}

}  // namespace
