// The Bramwicks: the random spawner's room-entry rules and block tests, the
// scavengers above an egg, the ability checks, the camouflage and debris
// sprites, the sound that never repeats, and the Tuvarn lure's variants.
#include <gtest/gtest.h>

#include "Base/Common_Random.h"
#include "Function/Function_Math_Random.h"
#include "game/enemies/common/EnemyGame.h"

namespace {

using namespace enemytest;
using gametest::GameHarness;

// The ground: a tile at every point at or below `groundTop`, none above.
double g_groundTop = 0;
double g_groundTile = -1;
DynValue* FakeGroundTile(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    const double y = argc > 1 ? GameHarness::Real(*args[1]) : 0;
    *result = Value_Real(y >= g_groundTop ? g_groundTile : -1);
    return result;
}

class Bramwicks : public EnemyGame {
protected:
    void SetUp() override {
        EnemyGame::SetUp();
        fakes.emplace_back(scr::get_ground_tile, FakeGroundTile);
        g_groundTop = 150;
        g_groundTile = Tile(bg::tlRock1AN);
        SetGlobal(gv::lastSpawnRoom, -1);
        SetGlobal(gv::roomsSinceLastSpawn, 0);
        SetGlobal(gv::lastBramwickSound, -1);
        for (int n = 99; n >= 0; --n) SetGlobal(gv::vordead, n, 0);
        for (int n = 9; n >= 0; --n) SetGlobal(gv::item, n, 0);
        SetGlobal(gv::event, 0, 1);
    }
    // A tile of the tile set, somewhere out of the way.
    double Tile(const rt::Asset& tiles) {
        std::vector<DynValue> args;
        for (double v : {double(tiles.id), 0.0, 0.0, 16.0, 16.0, 0.0, 1000.0, -100.0}) args.push_back(Value_Real(v));
        return GameHarness::Real(GameHarness::CallBuiltin("tile_add", std::move(args)));
    }
    int32_t ThePlayer() {
        const int32_t p = Player(40, 40);
        Put(p, iv::juststarted, 0);
        return p;
    }
    std::vector<std::pair<float, float>> Babies() {
        std::vector<std::pair<float, float>> at;
        for (CInstance* b : h.InstancesOf("oBabyBramwick")) at.emplace_back(b->x, b->y);
        return at;
    }
};

TEST_F(Bramwicks, TheSpawnerPutsBabiesOnlyOnFreeUnscaledSolidBlocks) {
    Solid(112, 176);                           // hosts one at its centre
    Solid(160, 176);                           // a solid 16 px above: none
    Solid(160, 160);                           // its top is free: hosts one
    const int32_t scaled = Solid(176, 200);    // scaled: none
    Put(scaled, bv::image_xscale, 2);
    Solid(16, 176);                            // too near the left edge
    Place("oBlockBomb", 128, 200, &spr::sSolid);  // breakable: none
    const int32_t p = ThePlayer();
    Run(p, scr::spawn_random_bramwick, 1, 10, 100);
    auto at = Babies();
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{120, 176}, {168, 160}}));
    for (CInstance* b : h.InstancesOf("oBabyBramwick"))
        EXPECT_EQ(Num(Get(b->id, bv::sprite_index)), spr::sBramwick_tlRock1A.id);
    EXPECT_EQ(Num(Global(gv::roomsSinceLastSpawn)), 3);
    EXPECT_EQ(Num(Global(gv::lastSpawnRoom)), Num(Get(p, bv::room)));
}

// The draw k names the k-th solid in the order instance_find gives.
TEST_F(Bramwicks, TheDrawnNumberPicksTheSolidInInstanceOrder) {
    const uint32_t saved = Random_GetSeed();
    for (int n = 0; n < 6; ++n) Solid(96 + 16 * n, 176 - 32 * (n % 2));
    const int32_t p = ThePlayer();
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        for (CInstance* b : h.InstancesOf("oBabyBramwick")) bi::instance_destroy(Ctx(b->id));
        ASSERT_EQ(h.Step(1), 1);
        SetGlobal(gv::lastSpawnRoom, -1);
        SetGlobal(gv::roomsSinceLastSpawn, 0);
        Random_SetSeed(seed);
        Run(p, scr::spawn_random_bramwick, 1, 1, 100);
        Random_SetSeed(seed);
        Irandom_Direct(99);
        const int64_t k = Irandom_Direct(5);
        const double solid = GameHarness::Real(
            GameHarness::CallBuiltin("instance_find", {Value_Real(obj::oSolid.id), Value_Real(double(k))}));
        ASSERT_EQ(Count("oBabyBramwick"), 1u) << seed;
        EXPECT_EQ(h.InstancesOf("oBabyBramwick")[0]->x, h.Instance(int32_t(solid))->x + 8) << seed;
    }
    Random_SetSeed(saved);
}

TEST_F(Bramwicks, TheSpawnerRollsOncePerRoomEntryAndEveryThirdRoom) {
    Solid(112, 176);
    const int32_t p = ThePlayer();
    Run(p, scr::spawn_random_bramwick, 1, 1, 100);
    EXPECT_EQ(Count("oBabyBramwick"), 1u);
    Run(p, scr::spawn_random_bramwick, 1, 1, 100);
    EXPECT_EQ(Count("oBabyBramwick"), 1u) << "the same room again";
    for (double expected : {2.0, 1.0}) {
        SetGlobal(gv::lastSpawnRoom, -1);  // as if another room came between
        Run(p, scr::spawn_random_bramwick, 1, 1, 100);
        EXPECT_EQ(Num(Global(gv::roomsSinceLastSpawn)), expected);
        EXPECT_EQ(Count("oBabyBramwick"), 1u);
    }
    SetGlobal(gv::lastSpawnRoom, -1);
    Run(p, scr::spawn_random_bramwick, 1, 1, 100);
    EXPECT_EQ(Count("oBabyBramwick"), 2u) << "the third room rolls again";
}

TEST_F(Bramwicks, AJustStartedPlayerARoomWithAnItemOrAnEncounterGetsNone) {
    Solid(112, 176);
    const int32_t p = ThePlayer();
    Put(p, iv::juststarted, 1);
    Run(p, scr::spawn_random_bramwick, 1, 1, 100);
    EXPECT_EQ(Num(Global(gv::lastSpawnRoom)), -1);
    Put(p, iv::juststarted, 0);
    for (const char* blocker : {"oSaveStation", "oMGammaTriggerProx", "oMOmega"}) {
        SetGlobal(gv::lastSpawnRoom, -1);
        const int32_t b = h.Create(blocker, 0, 0);
        Run(p, scr::spawn_random_bramwick, 1, 1, 100);
        EXPECT_EQ(Count("oBabyBramwick"), 0u) << blocker;
        EXPECT_EQ(Num(Global(gv::roomsSinceLastSpawn)), 0) << blocker << ": no count-down";
        bi::instance_destroy(Ctx(b));
        ASSERT_EQ(h.Step(1), 1);
    }
}

TEST_F(Bramwicks, ScavengersFollowTheShareOfTheAreasDeadVorlak) {
    const int32_t egg = Place("oMEgg2", 200, 200);
    Put(egg, bv::depth, -90);
    Run(egg, scr::spawn_scavenger_bramwick);
    EXPECT_EQ(Count("oBabyBramwick"), 0u);
    SetGlobal(gv::vordead, 0, 1);
    Run(egg, scr::spawn_scavenger_bramwick);
    ASSERT_EQ(Count("oBabyBramwick"), 3u);
    EXPECT_EQ(Num(Get(egg, bv::image_index)), 2);
    const struct {
        float x;
        double depth;
    } expected[] = {{187, -91}, {200, -93}, {213, -92}};
    const std::vector<CInstance*> babies = h.InstancesOf("oBabyBramwick");
    for (size_t n = 0; n < 3; ++n) {
        const int32_t b = babies[n]->id;
        EXPECT_EQ(babies[n]->x, expected[n].x);
        EXPECT_EQ(babies[n]->y, 177);
        EXPECT_EQ(Num(Get(b, bv::depth)), expected[n].depth);
        EXPECT_EQ(Num(Get(b, iv::scavenge)), egg);
        EXPECT_EQ(Num(Get(b, iv::amplitude_x)), 3);
        EXPECT_EQ(Num(Get(b, iv::amplitude_y)), 5);
        EXPECT_EQ(Num(Get(b, bv::alarm, 0)), 1);
        const double fx = std::abs(Num(Get(b, iv::frequency_x))), fy = std::abs(Num(Get(b, iv::frequency_y)));
        EXPECT_TRUE(fx >= 0.015 && fx <= 0.025) << fx;
        EXPECT_TRUE(fy >= 0.03 && fy <= 0.05) << fy;
    }
    const int32_t first = Place("oMEgg1", 300, 200);
    Run(first, scr::spawn_scavenger_bramwick);
    EXPECT_EQ(Num(Get(first, iv::frame)), 6);
    h.Create("oMAlphaTriggerA2", 0, 0);
    Run(first, scr::spawn_scavenger_bramwick);
    EXPECT_EQ(Count("oBabyBramwick"), 6u) << "an encounter in the room stops it";
}

TEST_F(Bramwicks, TheAbilityChecksAnswerOneForAnyCollectedItemOfTheirName) {
    const struct {
        const rt::Script* check;
        int item;
        double answer;
    } cases[] = {{&scr::scr_bramwicks_02467, 0, 1}, {&scr::scr_bramwicks_2467, 0, 0}, {&scr::scr_bramwicks_2467, 7, 1},
                 {&scr::scr_bramwicks_246, 7, 0},   {&scr::scr_bramwicks_2468, 8, 1},  {&scr::scr_bramwicks_48, 6, 0},
                 {&scr::scr_bramwicks_67, 6, 1},    {&scr::scr_bramwicks_46, 4, 1},    {&scr::scr_bramwicks_26, 4, 0},
                 {&scr::scr_bramwicks_267, 2, 1}};
    const int32_t elder = Enemy(0, 0);
    for (const auto& k : cases) {
        SetGlobal(gv::item, k.item, 1);
        EXPECT_EQ(Num(Run(elder, *k.check)), k.answer) << k.check->name << " item " << k.item;
        SetGlobal(gv::item, k.item, 0.5);
        EXPECT_EQ(Num(Run(elder, *k.check)), 0) << "only exactly 1 is collected";
        SetGlobal(gv::item, k.item, 0);
    }
}

TEST_F(Bramwicks, TheCamouflageComesFromTheGroundsTileSet) {
    const int32_t caller = Enemy(0, 0);
    const struct {
        const rt::Asset* tiles;
        double sprite;
    } cases[] = {{&bg::tlRock1AN, double(spr::sBramwick_tlRock1A.id)},
                 {&bg::tlSurface1Night, double(spr::sBramwickNight.id)},
                 {&bg::tlRock7B, double(spr::sBramwick_tlRock7B.id)},
                 {&bg::tlRock3A, double(spr::sBramwick_tlRock3A.id)},  // a room numbered 02
                 {&bg::tlSandBlocks, -1}};
    for (const auto& k : cases) {
        g_groundTile = Tile(*k.tiles);
        EXPECT_EQ(Num(Run(caller, scr::baby_bramwick_sprite, 10, 200)), k.sprite) << k.tiles->name;
    }
    EXPECT_EQ(Num(Run(caller, scr::baby_bramwick_sprite, 10, 100)), -1) << "open air";
}

TEST_F(Bramwicks, DebrisMatchesTheCamouflage) {
    const int32_t baby = Enemy(0, 0);
    const struct {
        const rt::Asset* baby;
        double debris;
    } cases[] = {{&spr::sBramwick, double(spr::sDirtPiece.id)},
                 {&spr::sBramwick_Quindle, double(spr::sRockPieceA3.id)},
                 {&spr::sBramwick_tlSurface2, double(spr::sRockPieceSurface2.id)},
                 {&spr::sBramwickEyes, -1}};
    for (const auto& k : cases) {
        Put(baby, bv::sprite_index, *k.baby);
        EXPECT_EQ(Num(Run(baby, scr::bramwick_particle_sprite)), k.debris) << k.baby->name;
    }
}

TEST_F(Bramwicks, TheSoundNeverRepeats) {
    const int32_t baby = Enemy(0, 0);
    std::string last;
    for (int n = 0; n < 30; ++n) {
        FakeCalls().clear();
        Run(baby, scr::play_bramwick_sound);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_NE(Calls()[0], last);
        last = Calls()[0];
        EXPECT_EQ("sfx_play(" + std::to_string(int(Num(Global(gv::lastBramwickSound)))) + ")", last);
    }
}

TEST_F(Bramwicks, TheLureTakesTheVariantOfTheRoomsArea) {
    const int32_t here = Enemy(0, 0);
    EXPECT_EQ(Num(Run(here, scr::tuvarn_get_lure, spr::sTuvarnLureUpV)), spr::sTuvarnLureUpV.id) << "area 0h";
    const struct {
        const rt::Asset* room;
        const rt::Asset* variant;
    } cases[] = {{&rm::rm_a6a03, &spr::sTuvarnLureUpVA6}, {&rm::rm_a6b01, &spr::sTuvarnLureUpVA6b}};
    for (const auto& k : cases) {
        GameHarness::CallBuiltin("room_goto", {Value_Real(k.room->id)});
        ASSERT_EQ(h.Step(2), 2);
        const int32_t lure = Place("oTuvarnLure", 0, 0);
        EXPECT_EQ(Num(Run(lure, scr::tuvarn_get_lure, spr::sTuvarnLureUpV)), k.variant->id) << k.room->name;
        EXPECT_EQ(Num(Run(lure, scr::tuvarn_get_lure, spr::sBramwick)), -1) << "a sprite without the variant";
    }
}

}  // namespace
