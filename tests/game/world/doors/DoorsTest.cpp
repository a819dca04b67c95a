// Doors: what each lock lets through, the beam's deflection, the broken lock
// remembered in the event array, the open doorway a player enters through
// and the game lock's release.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"

namespace {

using namespace doorstest;

class Doors : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        Controller();
        player = Player(1000, 1000);
    }
    int32_t Door(double x, double lock, double event = -1) {
        const int32_t id = Place("oDoor", x, 160);
        Put(id, iv::lock, lock);
        Put(id, iv::event, event);
        return id;
    }
    // A weapon's 16-pixel square over the doorway in front of the door at x.
    int32_t Weapon(const char* object, double x, double smissile = 0, double wave = 0) {
        const int32_t id = Place(object, x - 4, 200, SQUARE);
        // The square stays: no animation end, no blast growing from nothing.
        Put(id, bv::image_speed, 0);
        Put(id, bv::image_xscale, 1);
        Put(id, bv::image_yscale, 1);
        Put(id, iv::smissile, smissile);
        Put(id, iv::wbeam, wave);
        return id;
    }
    double Open(int32_t door) { return Num(Get(door, iv::open)); }
    int32_t player = -1;
};

TEST_F(Doors, EachLockOpensOnlyForItsWeapons) {
    struct Case {
        double lock;
        const char* weapon;
        double smissile;
        bool opens;
    };
    const Case cases[] = {
        {0, "oBeam", 0, true},        {0, "oBombExpl", 0, true},     {0, "oPBombExpl", 0, true},
        {0, "oMissileExpl", 0, true}, {1, "oBeam", 0, false},        {1, "oBombExpl", 0, false},
        {1, "oMissileExpl", 0, true}, {1, "oMissileExpl", 1, true},  {2, "oMissileExpl", 0, false},
        {2, "oMissileExpl", 1, true}, {2, "oPBombExpl", 0, false},   {3, "oPBombExpl", 0, true},
        {3, "oMissileExpl", 1, false}, {3, "oBombExpl", 0, false},   {3, "oBeam", 0, false},
        {4, "oBeam", 0, false},       {4, "oMissileExpl", 1, false}, {4, "oPBombExpl", 0, false},
    };
    double x = 100;
    for (const Case& k : cases) {
        const int32_t door = Door(x, k.lock);
        const int32_t block = Num(Get(door, iv::block));
        ASSERT_EQ(h.Step(1), 1);
        const int32_t weapon = Weapon(k.weapon, x, k.smissile);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Open(door), k.opens ? 1 : 0) << "lock " << k.lock << " " << k.weapon << " " << k.smissile;
        EXPECT_EQ(Alive(block), !k.opens);
        EXPECT_EQ(Calls("sfx_play", snd::sndDoorOpen), k.opens ? 1u : 0u);
        FakeCalls().clear();
        if (Alive(weapon)) bi::instance_destroy(Ctx(weapon));
        x += 100;
    }
}

TEST_F(Doors, AMissileDoorDeflectsBeamsLetsWaveBeamsPassAndRemembersItsBrokenLock) {
    SetGlobal(gv::event, 52, 0);
    const int32_t door = Door(320, 1, 52);
    ASSERT_EQ(h.Step(1), 1);
    const int32_t beam = Weapon("oBeam", 320);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Calls("oBeam Other 11", beam), 1u) << "the beam deflects";
    EXPECT_EQ(CallsOf("oBeam Other 10").size(), 0u);
    EXPECT_FALSE(Alive(beam));
    EXPECT_EQ(Open(door), 0);

    const int32_t wave = Weapon("oBeam", 320, 0, 1);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_TRUE(Alive(wave)) << "a wave beam passes";
    EXPECT_EQ(CallsOf("oBeam Other 11").size(), 1u);
    bi::instance_destroy(Ctx(wave));

    const int32_t explosion = Weapon("oMissileExpl", 320);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Open(door), 1);
    EXPECT_EQ(Num(Global(gv::event, 52)), 1);
    EXPECT_EQ(Calls("sfx_play", snd::sndDoorOpen), 1u);

    // The next visit makes the door again, closed, and its lock is broken.
    bi::instance_destroy(Ctx(door));
    bi::instance_destroy(Ctx(explosion));
    const int32_t again = Door(320, 1, 52);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(again, iv::lock)), 0);
    EXPECT_EQ(Open(again), 0);
    const int32_t beam2 = Weapon("oBeam", 320);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Open(again), 1);
    EXPECT_EQ(Calls("oBeam Other 10", beam2), 1u) << "the beam strikes the door it opens";
    EXPECT_FALSE(Alive(beam2));
}

TEST_F(Doors, ADoorwayEnteredIsOpenSilentlyAndClosesOnceThePlayerIsAway) {
    for (const double stayopen : {0, 1}) {
        Put(player, bv::x, 320);
        Put(player, bv::y, 200);
        const int32_t door = Door(320, 1);
        Put(door, iv::stayopen, stayopen);
        const int32_t block = Num(Get(door, iv::block));
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Open(door), 1);
        EXPECT_EQ(Num(Get(door, bv::image_index)), 7) << "fully open at once";
        EXPECT_FALSE(Alive(block));
        EXPECT_EQ(CallsOf("sfx_play").size(), 0u) << "silent";
        // The close-behind test ran in that step too, with the player in
        // the doorway.
        Put(player, bv::x, 341);
        ASSERT_EQ(h.Step(4), 4);
        EXPECT_EQ(Open(door), 1) << "tested every 5 steps";
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Open(door), stayopen ? 1 : 0);
        EXPECT_EQ(Calls("sfx_play_single", snd::sndDoorClose), stayopen ? 0u : 1u);
        bi::instance_destroy(Ctx(door));
        FakeCalls().clear();
    }
}

TEST_F(Doors, AGameLockShowsAgainAfterClosingAndIsReleasedWithAPulseAndALateSound) {
    const int32_t door = Door(320, 4);
    ASSERT_EQ(h.Step(1), 1);
    bi::event_user(Ctx(door), 2);
    bi::event_user(Ctx(door), 0);
    EXPECT_EQ(Calls("sfx_play_single", snd::sndDoorClose), 1u);
    EXPECT_EQ(Num(Get(door, iv::showlock)), 0);
    ASSERT_EQ(h.Step(14), 14);
    EXPECT_EQ(Num(Get(door, bv::image_index)), 0) << "two steps a frame";
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Num(Get(door, iv::showlock)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(door, iv::showlock)), 1) << "the third step after frame 0";
    EXPECT_EQ(Calls("sfx_play_single", snd::sndDoorLock), 1u);

    bi::event_user(Ctx(door), 3);
    EXPECT_EQ(Num(Get(door, iv::lock)), 0);
    EXPECT_EQ(Num(Get(door, iv::highlight)), 1);
    ASSERT_EQ(h.Step(29), 29);
    EXPECT_EQ(CallsOf("sfx_play").size() + Calls("sfx_play_single", snd::sndDoorUnlock), 0u);
    EXPECT_GT(Num(Get(door, iv::hlalpha)), 0) << "the type-4 indicator pulses";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Calls("sfx_play_single", snd::sndDoorUnlock), 1u);
    bi::event_user(Ctx(door), 3);
    EXPECT_EQ(Num(Get(door, iv::highlight)), 1) << "released once";
}

TEST_F(Doors, DestroyingADoorRemovesItsBlock) {
    const int32_t door = Door(320, 0);
    const int32_t block = Num(Get(door, iv::block));
    EXPECT_TRUE(Alive(block));
    bi::instance_destroy(Ctx(door));
    EXPECT_FALSE(Alive(block));
}

}  // namespace
