// The drops of dying enemies: the draws in their order, the kind chosen by
// need, cap and fallback, the parasite mode's hand-over, and the boss scatter.
#include <gtest/gtest.h>

#include "Base/Common_Random.h"
#include "Function/Function_Math_Random.h"
#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

class PickupDrops : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        GiveStartedState(h.Instance(control));
        Put(control, iv::mod_quorel, 0);
        Put(control, iv::mod_insanitymode, 0);
        enemy = h.Create("oSolid1", 100, 50);  // a 16-pixel box: its centre is (107.5, 57.5)
        Put(enemy, iv::canbeX, 0);
        SetGlobal(gv::playerhealth, 99);
        SetGlobal(gv::maxhealth, 99);
        SetGlobal(gv::missiles, 10);
        SetGlobal(gv::maxmissiles, 30);
        SetGlobal(gv::smissiles, 0);
        SetGlobal(gv::maxsmissiles, 0);
        SetGlobal(gv::pbombs, 0);
        SetGlobal(gv::maxpbombs, 0);
        SetGlobal(gv::item, 0, 1);
    }
    void TearDown() override {
        Random_SetSeed(saved);
        ControllerGame::TearDown();
    }
    size_t Count(const char* object) { return h.InstancesOf(object).size(); }

    uint32_t saved = Random_GetSeed();
    int32_t control = -4, enemy = -4;
};

TEST_F(PickupDrops, ANeedForMissilesDrawsTwiceAndDropsOneAtTheCentre) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (CInstance* pickup : h.InstancesOf("oPickup")) h.Instance(pickup->id)->marked = true;
        h.Step(1);
        Random_SetSeed(seed);
        Run(enemy, scr::spawn_rnd_pickup, 100);
        const double next = Random_Real(1.0);
        Random_SetSeed(seed);
        Random_Real(100.0);
        const int64_t kind = Irandom_Direct(3);
        EXPECT_EQ(Random_Real(1.0), next) << "exactly random(100) and irandom(3), seed " << seed;
        EXPECT_EQ(Num(Get(enemy, iv::pickup)), kind == 3 ? 3 : 2) << "energy full falls back to missiles";
        ASSERT_EQ(Count("oMPickup"), kind == 3 ? 0u : 1u) << "seed " << seed;
        EXPECT_EQ(Count("oPickup"), Count("oMPickup"));
        // Made at the centre (107.5, 57.5), the pickup rests on whole pixels.
        if (kind != 3) {
            EXPECT_EQ(h.InstancesOf("oMPickup")[0]->x, 108.0f);
            EXPECT_EQ(h.InstancesOf("oMPickup")[0]->y, 58.0f);
        }
    }
}

TEST_F(PickupDrops, ChanceZeroNeverDropsAndCapsHoldBack) {
    Run(enemy, scr::spawn_rnd_pickup, 0);
    EXPECT_EQ(Count("oPickup"), 0u);
    // Eight missile pickups lie about: the cap of 7 is passed, so a missile
    // drop falls back to super missiles, which the player cannot carry.
    for (int n = 0; n < 8; ++n) h.Create("oMPickup", 0, 0);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Random_SetSeed(seed);
        Run(enemy, scr::spawn_rnd_pickup, 100);
        EXPECT_EQ(Count("oPickup"), 8u) << seed;
    }
}

TEST_F(PickupDrops, ThePowerBombRedrawComesWithoutBombsButWithCapacity) {
    SetGlobal(gv::item, 0, 0);
    SetGlobal(gv::maxpbombs, 2);
    Random_SetSeed(7);
    Run(enemy, scr::spawn_rnd_pickup, 100);
    const double next = Random_Real(1.0);
    Random_SetSeed(7);
    Random_Real(100.0);
    Irandom_Direct(3);
    Irandom_Direct(4);
    EXPECT_EQ(Random_Real(1.0), next) << "random(100), irandom(3), irandom(4)";
}

TEST_F(PickupDrops, TheParasiteModeReleasesAParasiteAndHandsItTheEnemy) {
    Put(control, iv::mod_quorel, 1);
    Put(enemy, iv::canbeX, 1);
    Put(enemy, iv::timer, 17);
    Put(enemy, iv::xParasite, 12345);
    SetGlobal(gv::missiles, 30);  // all full: kinds 0 to 2 may come anyway
    for (uint32_t seed = 1; seed <= 12 && Count("oXPickup") == 0; ++seed) {
        Random_SetSeed(seed);
        Run(enemy, scr::spawn_rnd_pickup, 100);
    }
    ASSERT_EQ(Count("oXPickup"), 1u);
    EXPECT_EQ(Count("oPickup"), 0u);
    const int32_t parasite = h.InstancesOf("oXPickup")[0]->id;
    EXPECT_EQ(Num(Get(enemy, iv::xParasite)), parasite);
    EXPECT_EQ(Num(Get(parasite, iv::lastEnemyX)), 100);
    EXPECT_EQ(Num(Get(parasite, iv::lastEnemyTimer)), 17);
    EXPECT_EQ(Num(Get(parasite, iv::lastEnemy)), h.ObjectIndex("oSolid1"));
}

// The reset parasite is a text: with no drop it names no instance, and the
// hand-over is skipped without an error.
TEST_F(PickupDrops, AParasiteEnemyThatDropsNothingHandsNothingOver) {
    Put(control, iv::mod_quorel, 1);
    Put(enemy, iv::canbeX, 1);
    SetGlobal(gv::missiles, 30);
    SetGlobal(gv::maxsmissiles, 5);
    SetGlobal(gv::smissiles, 5);
    const size_t lines = h.GameConsoleLines().size();
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Random_SetSeed(seed);
        Run(enemy, scr::spawn_rnd_pickup, 100);
        if (Count("oXPickup") == 0) EXPECT_EQ(Str(Get(enemy, iv::xParasite)), "") << seed;
    }
    EXPECT_EQ(Count("oPickup"), 0u);
    EXPECT_EQ(h.GameConsoleLines().size(), lines) << h.GameConsole();
    EXPECT_TRUE(h.Running());
}

TEST_F(PickupDrops, ADropAtAPointAcceptsEqualityAndTunesTheParasite) {
    rt::ScriptFake sound(scr::PlaySoundMono, Record<scr::PlaySoundMono>);
    Put(control, iv::mod_quorel, 1);
    Put(enemy, iv::canbeX, 1);
    SetGlobal(gv::playerhealth, 50);
    rt::Val made;
    for (uint32_t seed = 1; seed <= 12 && Count("oXPickup") == 0; ++seed) {
        Random_SetSeed(seed);
        made = Run(enemy, scr::spawn_rnd_pickup_at, 300, 200, 100);
    }
    ASSERT_EQ(Count("oXPickup"), 1u);
    const CInstance* parasite = h.InstancesOf("oXPickup")[0];
    EXPECT_EQ(Num(made), parasite->id);
    EXPECT_EQ(parasite->x, 300);
    EXPECT_EQ(Num(Get(parasite->id, iv::sizeX)), 5.8);
    EXPECT_EQ(Num(Get(parasite->id, iv::statetime)), 40);
    EXPECT_EQ(Num(Get(parasite->id, iv::reform)), -1);
    ASSERT_FALSE(FakeCalls().empty());
    EXPECT_EQ(FakeCalls().back().script, "PlaySoundMono");
}

TEST_F(PickupDrops, ABossScattersItsPickupsOverTheRectangle) {
    SetGlobal(gv::maxmissiles, 0);
    SetGlobal(gv::maxsmissiles, 5);
    SetGlobal(gv::maxpbombs, 2);
    Run(enemy, scr::spawn_many_powerups, 64, 32, 128, 128);
    EXPECT_EQ(Count("oHPickupBig"), 20u);
    EXPECT_EQ(Count("oSMPickup"), 5u);
    EXPECT_EQ(Count("oPickup"), 25u);
    // Each rests on the whole pixel nearest its point, so the far edges count.
    for (CInstance* pickup : h.InstancesOf("oPickup")) {
        EXPECT_TRUE(pickup->x >= 64 && pickup->x <= 192) << pickup->x;
        EXPECT_TRUE(pickup->y >= 32 && pickup->y <= 160) << pickup->y;
    }
}

TEST_F(PickupDrops, InInsanityModeOnlyTheTankScatterDropsBombsWithoutCapacity) {
    Put(control, iv::mod_insanitymode, 1);
    Run(enemy, scr::spawn_many_powerups, 0, 0, 64, 64);
    EXPECT_EQ(Count("oPBPickup"), 0u);
    Run(enemy, scr::spawn_many_powerups_tank, 0, 0, 64, 64);
    EXPECT_EQ(Count("oPBPickup"), 5u);
}

}  // namespace
