// The solid base: set-up one step after creation, material hand-off, and
// uncovering the tiles that draw and decorate a solid.
#include <gtest/gtest.h>

#include "game/player/weapons/projectiles/Shots.h"
#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;

TEST_F(TerrainGame, ASolidTakesTheRoomsMaterialAndHidesBehindItsTileAStepLater) {
    SetGlobal(gv::floormaterial, 3);
    const int32_t plain = Solid(100, 200);
    const int32_t linked = Solid(116, 200);
    const int32_t surface = Solid(132, 200);
    Put(surface, iv::material, 1);
    Run(linked, scr::link_tile, bg::tlSandBlocks, 0, 0);
    EXPECT_EQ(Num(Get(plain, iv::active)), 0);
    EXPECT_EQ(Num(Get(plain, iv::material)), -1);
    EXPECT_EQ(Num(Get(plain, iv::regentime)), 240);
    EXPECT_EQ(Num(Get(plain, iv::tl1_delete_layer)), -111);
    EXPECT_EQ(Num(Get(plain, iv::tl2_delete_layer)), -112);
    Put(plain, bv::visible, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(plain, iv::active)), 1);
    EXPECT_EQ(Num(Get(plain, iv::material)), 3);
    EXPECT_EQ(Num(Get(surface, iv::material)), 1) << "only -1 is replaced";
    EXPECT_EQ(Num(Get(plain, bv::visible)), 1) << "no tile: the visibility stays";
    EXPECT_EQ(Num(Get(linked, bv::visible)), 0);

    // The floor material under the player is the solid's.
    const int32_t p = Player(108, 200);
    EXPECT_EQ(Num(Run(p, scr::get_floor_material)), 3);
}

TEST_F(TerrainGame, UncoveringRemovesTheLinkedTileAndTheDecorationsAtTheCorner) {
    const int32_t s = Solid(100, 200);
    Run(s, scr::link_tile, bg::tlSandBlocks, 0, 0);
    const rt::Val tile = Get(s, iv::tileid);
    rt::Ctx& c = Ctx(s);
    const rt::Val upper = bi::tile_add(c, bg::tlSandBlocks, 0, 0, 16, 16, 96, 196, -111);
    const rt::Val lower = bi::tile_add(c, bg::tlSandBlocks, 0, 0, 16, 16, 100, 200, -112);
    const rt::Val away = bi::tile_add(c, bg::tlSandBlocks, 0, 0, 16, 16, 101, 201, -120);
    ASSERT_EQ(h.Step(1), 1);
    bi::event_user(Ctx(s), 1);
    EXPECT_EQ(Num(Get(s, iv::tileid)), -1);
    EXPECT_EQ(Num(Get(s, bv::visible)), 1) << "the solid's own sprite shows";
    for (const rt::Val* t : {&tile, &upper, &lower})
        EXPECT_FALSE(rt::set(bi::tile_exists(Ctx(s), *t))) << Num(*t);
    EXPECT_TRUE(rt::set(bi::tile_exists(Ctx(s), away)));
    bi::event_user(Ctx(s), 1);
    EXPECT_EQ(Num(Get(s, iv::tileid)), -1) << "a second uncovering is harmless";
}

TEST_F(TerrainGame, DestroyingASolidUncoversIt) {
    const int32_t s = Solid(100, 200);
    Run(s, scr::link_tile, bg::tlSandBlocks, 0, 0);
    const rt::Val tile = Get(s, iv::tileid);
    bi::instance_destroy(Ctx(s));
    EXPECT_FALSE(rt::set(bi::tile_exists(Ctx(-1), tile)));
}

TEST_F(TerrainGame, MaterialVariantsOnlySetTheirMaterial) {
    const struct {
        const char* object;
        double material;
    } cases[] = {{"oSolid2x2Stone", 3}, {"oSolid1Normal", 0}, {"oSlope2BMetal", 4},
                 {"oSlope1Rock", 1},    {"oSolid8x1Wet", 5},  {"oSolid4x1Grass", 2}};
    for (const auto& k : cases) {
        const int32_t v = Place(k.object, 0, 0);
        EXPECT_EQ(Num(Get(v, iv::material)), k.material) << k.object;
        EXPECT_EQ(Get(v, iv::tileid).kind(), VALUE_UNSET) << k.object << " runs no base Create";
        EXPECT_EQ(Num(Get(v, bv::alarm, 5)), -1) << k.object;
    }
}

TEST_F(TerrainGame, ABeamOpensTheSolidInFrontOfAnItem) {
    const int32_t s = Place("oSolidItem", 100, 200);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NE(h.Instance(s), nullptr);
    projectilestest::AsFired(h, Place("oBeam", 100, 200, &spr::sSolid));
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(h.InstancesOf("oSolidItem").empty());
}

TEST_F(TerrainGame, AMoveableSolidStartsStill) {
    const int32_t s = Place("oMoveableSolid", 0, 0);
    EXPECT_EQ(Num(Get(s, iv::yVel)), 0);
    EXPECT_EQ(Get(s, iv::regentime).kind(), VALUE_UNSET);
}

}  // namespace
