// The muzzle flash: its shift by the aim, its sprite by the upgrades, its
// ride on the player's movement and its end with its animation.
#include <gtest/gtest.h>

#include "game/player/weapons/fire/FireGame.h"

namespace {

using namespace firetest;

class MuzzleFlash : public FireGame {
protected:
    int32_t Flash() { return h.Create("oMflash", 50, 60); }
};

TEST_F(MuzzleFlash, TheAimShiftsTheFlashAheadOfTheCannon) {
    const double dx[] = {2, -2, 3, -3, 3, -3, 0, 0, 0};
    const double dy[] = {0, 0, -3, -3, 3, 3, -2, 2, 0};
    const int32_t p = Shooter();
    for (int aim = 0; aim <= 8; ++aim) {
        Put(p, iv::aimdirection, aim);
        const int32_t f = Flash();
        EXPECT_EQ(V(f, bv::x), 50 + dx[aim]) << aim;
        EXPECT_EQ(V(f, bv::y), 60 + dy[aim]) << aim;
        EXPECT_EQ(V(f, bv::image_speed), 0.5);
    }
}

TEST_F(MuzzleFlash, IceOutranksPlasmaWhichOutranksWave) {
    struct Case {
        double i, w, p;
        const char* sprite;
    };
    const Case cases[] = {{0, 0, 0, "sMflash"}, {0, 1, 0, "sWMflash"}, {0, 1, 1, "sPMflash"},
                          {1, 0, 1, "sIMflash"}, {1, 1, 1, "sIMflash"}, {0, 0.5, 0, "sMflash"}};
    Shooter();
    for (const Case& k : cases) {
        Upgrades(k.i, k.w, k.p, 1);
        EXPECT_EQ(SpriteName(Flash(), bv::sprite_index), k.sprite) << k.i << k.w << k.p;
    }
}

TEST_F(MuzzleFlash, WithoutAPlayerTheFlashStaysWhereItWasMade) {
    Clear("oCharacter");
    Upgrades(1, 0, 0, 0);
    const int32_t f = Flash();
    EXPECT_EQ(SpriteName(f, bv::sprite_index), "sIMflash");
    ASSERT_EQ(h.Step(3), 3);
    EXPECT_EQ(V(f, bv::x), 50);
    EXPECT_EQ(V(f, bv::y), 60);
}

DynValue* Walk(CInstance* self, CInstance* other, DynValue* result, int, DynValue**) {
    rt::Ctx c{self, other, "walk"};
    c[bv::x] += 3;
    c[bv::y] += 2;
    return result;
}

// The player, made first, moves in its step before the flash's.
TEST_F(MuzzleFlash, TheFlashRidesThePlayersMovementAndEndsAfterItsTwoFrames) {
    const int32_t p = Shooter();
    rt::ScriptFake walking(scr::characterStepEvent, Walk);
    const int32_t f = Flash();
    const int32_t still = Flash();
    Put(still, bv::image_speed, 0);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(V(f, bv::x), 52 + 3 * step) << step;
        EXPECT_EQ(V(f, bv::y), 60 + 2 * step) << step;
    }
    EXPECT_EQ(V(still, bv::x), 52) << "on its first frame a flash stays put";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.Instance(f), nullptr) << "gone in the fourth step";
    EXPECT_NE(h.Instance(still), nullptr);
    EXPECT_EQ(V(p, bv::x), 112);
}

}  // namespace
