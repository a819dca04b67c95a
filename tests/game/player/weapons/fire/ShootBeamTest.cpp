// The beam shot: projectiles, damage, cooldown, sprite, scales, forward
// offset and sound for every upgrade combination, charged and not; the glow,
// the wave phase, the ice alarms and the aim nudges.
#include <gtest/gtest.h>

#include "game/player/weapons/fire/FireGame.h"

namespace {

using namespace firetest;

class ShootBeam : public FireGame {
protected:
    // The cannon tip of Shooter().
    static constexpr double TIP_X = 110, TIP_Y = 140;

    void Shoot(int32_t p, double direction) { Run(p, scr::shoot_beam, direction); }
    std::string Sprite(int32_t id) { return NameOf(Get(id, bv::sprite_index)); }
    size_t Sounds(const rt::Asset& sound) { return Played("PlaySoundMono", sound); }
};

struct Look {
    const char* sprite;
    double xscale, yscale, offset;
    const rt::Asset* sound;
};

struct Combination {
    double i, w, p, s;
    int count[2];
    double damage[2];
    double nofire;
    Look look[2];
};

// Shot downwards: no nudge, so the offset is the projectile's drop below
// the cannon tip.
// clang-format off
const Combination COMBINATIONS[] = {
    {0, 0, 0, 0, {1, 1}, {5, 15}, 5, {{"sBeam", 1, 1, 0, &snd::sndFireBeam}, {"sBeam2", 1, 1, 4, &snd::sndFireBeamC}}},
    {0, 1, 0, 0, {1, 2}, {7.5, 13.5}, 7, {{"sWBeam", 1, 1, 10, &snd::sndFireBeamW}, {"sWBeam2", 1, 1, 10, &snd::sndFireBeamCW}}},
    {1, 0, 0, 0, {1, 1}, {7.5, 22.5}, 7, {{"sIBeam", 1, 1, 0, &snd::sndFireBeamI}, {"sIBeam2", 1.4, 1, 0, &snd::sndFireBeamCI}}},
    {0, 0, 1, 0, {1, 1}, {6, 18}, 8, {{"sPBeam", 1, 1, 4, &snd::sndFireBeamP}, {"sPBeam2", 1, 1, 4, &snd::sndFireBeamCP}}},
    {0, 0, 0, 1, {3, 3}, {4, 12}, 7, {{"sSBeam", 1, 1, 5, &snd::sndFireBeamS}, {"sSBeam2", 1, 1, 8, &snd::sndFireBeamCS}}},
    {0, 1, 0, 1, {3, 3}, {6, 18}, 9, {{"sWBeam", 1, 1, 12, &snd::sndFireBeamSW}, {"sWBeam2", 1, 1, 12, &snd::sndFireBeamCSW}}},
    {1, 0, 0, 1, {3, 3}, {6, 18}, 9, {{"sISBeam", 0.6, 1, 8, &snd::sndFireBeamSI}, {"sISBeam", 1.2, 1, 8, &snd::sndFireBeamCSI}}},
    {0, 0, 1, 1, {3, 3}, {4.8, 14.4}, 10, {{"sSPBeam", 1, 1, 8, &snd::sndFireBeamSP}, {"sSPBeam2", 1, 1, 8, &snd::sndFireBeamCSP}}},
    {1, 1, 0, 0, {1, 2}, {11.25, 20.25}, 9, {{"sIWBeam", 1, 1, 8, &snd::sndFireBeamWI}, {"sIWBeam2", 1, 1, 8, &snd::sndFireBeamCWI}}},
    {0, 1, 1, 0, {1, 2}, {9, 16.2}, 10, {{"sPBeam", 1, 1, 8, &snd::sndFireBeamWP}, {"sPBeam2", 1, 1, 8, &snd::sndFireBeamCWP}}},
    {1, 0, 1, 0, {1, 1}, {9, 27}, 10, {{"sIPBeam", 0.6, 0.6, 8, &snd::sndFireBeamIP}, {"sIPBeam", 1, 1, 8, &snd::sndFireBeamCIP}}},
    {1, 1, 0, 1, {3, 3}, {9, 27}, 11, {{"sIWBeam", 1, 1, 8, &snd::sndFireBeamSWI}, {"sIWBeam2", 1, 1, 8, &snd::sndFireBeamCSWI}}},
    {0, 1, 1, 1, {3, 3}, {7.2, 21.6}, 12, {{"sPBeam", 1, 1, 8, &snd::sndFireBeamSWP}, {"sPBeam2", 1, 1, 8, &snd::sndFireBeamCSWP}}},
    {1, 0, 1, 1, {3, 3}, {7.2, 21.6}, 12, {{"sISPBeam", 1, 1, 8, &snd::sndFireBeamSIP}, {"sISPBeam2", 1, 1, 8, &snd::sndFireBeamCSIP}}},
    {1, 1, 1, 0, {1, 2}, {13.5, 24.3}, 12, {{"sIPBeam", 0.6, 0.6, 8, &snd::sndFireBeamWIP}, {"sIPBeam", 1, 1, 8, &snd::sndFireBeamCWIP}}},
    {1, 1, 1, 1, {3, 3}, {10.8, 32.4}, 14, {{"sISWPBeam", 1, 1, 8, &snd::sndFireBeamSWIP}, {"sISWPBeam2", 1, 1, 8, &snd::sndFireBeamCSWIP}}},
};
// clang-format on

TEST_F(ShootBeam, EveryCombinationChargedOrNotTakesItsRowAndRules) {
    const int32_t p = Shooter();
    Put(p, iv::aimdirection, 7);
    const double depth = V(h.Create("oBeam", 0, 0), bv::depth);
    for (const Combination& k : COMBINATIONS) {
        for (int charged = 0; charged < 2; ++charged) {
            SCOPED_TRACE(testing::Message() << "I W P S " << k.i << k.w << k.p << k.s << " charged " << charged);
            Clear("oBeam");
            FakeCalls().clear();
            Upgrades(k.i, k.w, k.p, k.s);
            Put(p, iv::chargebeam, charged);
            Shoot(p, 270);
            const std::vector<int32_t> beams = All("oBeam");
            ASSERT_EQ(beams.size(), size_t(k.count[charged]));
            EXPECT_EQ(V(p, iv::beams), k.count[charged]);
            EXPECT_EQ(V(p, iv::i), k.count[charged]);
            EXPECT_EQ(V(p, iv::beam), beams.back());
            EXPECT_EQ(V(p, iv::nofire), k.nofire);
            const Look& look = k.look[charged];
            for (size_t n = 0; n < beams.size(); ++n) {
                const int32_t b = beams[n];
                EXPECT_EQ(V(b, iv::beamid), double(n));
                EXPECT_NEAR(V(b, iv::damage), k.damage[charged], 1e-9);
                EXPECT_EQ(V(b, iv::chargebeam), charged);
                EXPECT_FLOAT_EQ(V(b, bv::speed), charged ? 12 : k.w ? 9 : 6.4);
                EXPECT_EQ(Sprite(b), look.sprite);
                EXPECT_NEAR(V(b, bv::image_xscale), look.xscale, 1e-6);
                EXPECT_NEAR(V(b, bv::image_yscale), look.yscale, 1e-6);
                EXPECT_EQ(V(b, iv::offset), look.offset);
                EXPECT_EQ(V(b, bv::x), TIP_X);
                EXPECT_EQ(V(b, bv::y), TIP_Y + look.offset);
                EXPECT_EQ(V(b, iv::ibeam), k.i);
                EXPECT_EQ(V(b, iv::wbeam), k.w);
                EXPECT_EQ(V(b, iv::pbeam), k.p);
                EXPECT_EQ(V(b, iv::sbeam), k.s);
                EXPECT_EQ(V(b, iv::maindir), 270);
                EXPECT_EQ(V(b, bv::direction), 270);
                EXPECT_EQ(V(b, bv::image_angle), 270);
                EXPECT_EQ(V(b, bv::depth), k.w ? -1000 : depth);
                EXPECT_EQ(Alarm(b, 1), k.p ? 1 : -1);
            }
            EXPECT_EQ(Sounds(*look.sound), 1u);
            EXPECT_EQ(CallsOf("PlaySoundMono").size(), 1u) << "one sound per shot";
            EXPECT_EQ(V(p, iv::chargebeam), charged);
        }
    }
}

TEST_F(ShootBeam, APartialChargeFiresUnchargedAndIsLost) {
    const int32_t p = Shooter();
    for (const double wave : {0.0, 1.0}) {
        Clear("oBeam");
        FakeCalls().clear();
        Upgrades(0, wave, 0, 0);
        Put(p, iv::chargebeam, 0.98);
        Shoot(p, 0);
        const std::vector<int32_t> beams = All("oBeam");
        ASSERT_EQ(beams.size(), 1u) << wave;
        EXPECT_FLOAT_EQ(V(beams[0], bv::speed), wave ? 9 : 6.4);
        EXPECT_EQ(Sprite(beams[0]), wave ? "sWBeam" : "sBeam");
        EXPECT_EQ(V(beams[0], iv::chargebeam), 0);
        EXPECT_EQ(Sounds(wave ? snd::sndFireBeamW : snd::sndFireBeam), 1u);
        EXPECT_EQ(V(p, iv::chargebeam), 0);
    }
}

TEST_F(ShootBeam, OneFlashBeforeTheFirstProjectile) {
    const int32_t p = Shooter();
    Upgrades(0, 0, 0, 1);
    Shoot(p, 0);
    const std::vector<int32_t> flashes = All("oMflash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_LT(flashes[0], All("oBeam").front());
}

// The colour by wave, plasma, ice, the last that applies winning; the Kirvex
// spread widens the glow, a charge makes it whole.
TEST_F(ShootBeam, TheGlowFollowsTheFlagsInOrder) {
    struct Case {
        double i, w, p, s, charge;
        int rgb[3];
        double xscale, yscale;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, {180, 180, 45}, 0.6, 0.6},  {0, 1, 0, 0, 0, {240, 150, 210}, 0.6, 0.6},
        {0, 1, 1, 0, 0, {120, 250, 210}, 0.6, 0.6}, {1, 1, 1, 0, 0, {75, 220, 255}, 0.6, 0.6},
        {0, 0, 0, 1, 0, {180, 180, 45}, 0.8, 0.6},  {0, 0, 0, 1, 1, {180, 180, 45}, 1, 1},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        Clear("oBeam");
        Upgrades(k.i, k.w, k.p, k.s);
        Put(p, iv::chargebeam, k.charge);
        Shoot(p, 0);
        const int32_t b = All("oBeam").front();
        EXPECT_EQ(V(b, iv::fcolor), k.rgb[0] + k.rgb[1] * 256 + k.rgb[2] * 65536) << k.i << k.w << k.p << k.s;
        EXPECT_EQ(V(b, iv::falpha), 0.4);
        EXPECT_EQ(V(b, iv::fxscale), k.xscale);
        EXPECT_EQ(V(b, iv::fyscale), k.yscale);
    }
}

// The phase flips once per wave projectile and carries on from shot to shot.
TEST_F(ShootBeam, WaveProjectilesAlternateTheirPhase) {
    const int32_t p = Shooter();
    Upgrades(0, 1, 0, 0);
    Put(p, iv::chargebeam, 1);
    Shoot(p, 0);
    std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(V(beams[0], iv::wbeamdir), 1);
    EXPECT_EQ(V(beams[1], iv::wbeamdir), 0);
    EXPECT_EQ(V(beams[1], bv::depth), -1000);
    Clear("oBeam");
    Upgrades(0, 1, 0, 1);
    Shoot(p, 0);
    beams = All("oBeam");
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_EQ(V(beams[0], iv::wbeamdir), 1);
    EXPECT_EQ(V(beams[1], iv::wbeamdir), 0);
    EXPECT_EQ(V(beams[2], iv::wbeamdir), 1);
    EXPECT_EQ(Num(Global(gv::wbdir)), 1);
}

// Each ice projectile draws its own delay, in the order they are made.
TEST_F(ShootBeam, EachIceProjectileDrawsItsOwnSparkleDelay) {
    const int32_t p = Shooter();
    Upgrades(1, 0, 0, 1);
    GameHarness::CallBuiltin("random_set_seed", {Value_Real(77)});
    Shoot(p, 0);
    GameHarness::CallBuiltin("random_set_seed", {Value_Real(77)});
    const std::vector<int32_t> beams = All("oBeam");
    ASSERT_EQ(beams.size(), 3u);
    for (const int32_t b : beams) {
        const double drawn = GameHarness::Real(GameHarness::CallBuiltin("random", {Value_Real(5)}));
        EXPECT_EQ(Alarm(b, 0), std::nearbyint(drawn + 1)) << b;
    }
}

TEST_F(ShootBeam, AimNudgesMoveOnlySideAndUpShots) {
    struct Case {
        int aim;
        double direction;
        bool grip, left;
        double dx, dy;
    };
    const Case cases[] = {
        {1, 180, false, false, 4, -1}, {1, 180, true, false, 4, 0}, {0, 0, false, false, -4, 0},
        {6, 90, false, false, 0, 4},   {6, 90, false, true, 1, 4},  {2, 45, false, false, 0, 0},
        {3, 135, false, false, 0, 0},  {4, 315, false, false, 0, 0}, {5, 225, false, false, 0, 0},
        {7, 270, false, false, 0, 0},
    };
    const int32_t p = Shooter();
    for (const Case& k : cases) {
        Clear("oBeam");
        Put(p, iv::aimdirection, k.aim);
        Put(p, iv::state, Get(p, k.grip ? iv::GRIP : iv::STANDING));
        Put(p, iv::facing, Get(p, k.left ? iv::LEFT : iv::RIGHT));
        Shoot(p, k.direction);
        const int32_t b = All("oBeam").front();
        EXPECT_EQ(V(b, bv::x), TIP_X + k.dx) << k.aim << k.grip << k.left;
        EXPECT_EQ(V(b, bv::y), TIP_Y + k.dy) << k.aim << k.grip << k.left;
    }
}

// A flag that is neither 0 nor 1 still counts where it is above 0.5, but
// finds no row: the object's own sprite, no offset, no sound.
TEST_F(ShootBeam, AFlagOtherThanZeroOrOneMatchesNoRow) {
    const int32_t p = Shooter();
    const rt::Val ownSprite = Get(h.Create("oBeam", 0, 0), bv::sprite_index);
    Clear("oBeam");
    Upgrades(0.7, 0, 0, 0);
    Put(p, iv::aimdirection, 7);
    Shoot(p, 270);
    const int32_t b = All("oBeam").front();
    EXPECT_EQ(V(b, bv::sprite_index), Num(ownSprite));
    EXPECT_EQ(V(b, iv::offset), 0);
    EXPECT_EQ(V(b, bv::y), TIP_Y);
    EXPECT_EQ(V(b, iv::damage), 7.5);
    EXPECT_EQ(V(p, iv::nofire), 7);
    EXPECT_TRUE(CallsOf("PlaySoundMono").empty());
}
}  // namespace
