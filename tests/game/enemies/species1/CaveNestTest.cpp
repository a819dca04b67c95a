// The cave nest releasing droppers while the player is near, its own hits,
// flash and destruction, and the dropper's way out, down and into the
// ground.
#include <gtest/gtest.h>

#include "game/enemies/species1/SpeciesGame.h"

namespace {

using namespace speciestest;

class CaveNest : public SpeciesGame {};

TEST_F(CaveNest, ReleasesADropperEvery120StepsWhileThePlayerIsWithin120Pixels) {
    const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
    Steady(vx + 100, vy + 160);  // boxes 71 px apart
    std::set<int32_t> seen;
    std::vector<int> releases;
    for (int step = 1; step <= 241; ++step) {
        Steps(1);
        for (int32_t d : Living("oCavedropper"))
            if (seen.insert(d).second) releases.push_back(step);
    }
    EXPECT_EQ(releases, (std::vector<int>{1, 121, 241}));
    EXPECT_EQ(Num(Get(nest, bv::alarm, 0)), 120);
}

TEST_F(CaveNest, NoPlayerNoDroppers) {
    h.Create("oCaveNest", vx + 100, vy + 60);
    Steps(125);
    EXPECT_EQ(Count("oCavedropper"), 0u);
}

// Released at (x, y + 4), a dropper starts 6 px above the nest's origin.
TEST_F(CaveNest, ADropperReleasedAtTheNestStartsSixPixelsAboveIt) {
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 64);
    EXPECT_EQ(Y(d), vy + 54);
    EXPECT_EQ(Num(Get(d, iv::myhealth)), 5);
    EXPECT_EQ(Num(Get(d, iv::damage)), 6);
    EXPECT_EQ(Num(Get(d, iv::frozenspr)), spr::sCavedropperFrozen.id);
}

TEST_F(CaveNest, ABeamThatMayNoLongerHitStillHurtsTheNestEveryStep) {
    const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
    const int32_t plasma = Beam(vx + 100, vy + 60, 2, 1, 0);
    Put(plasma, iv::dohit, 0);
    Steps(3);
    EXPECT_EQ(Num(Get(nest, iv::myhealth)), 4) << "2 in each of three steps";
    EXPECT_TRUE(Alive(plasma));
    const int32_t shot = Beam(vx + 100, vy + 60, 1, 0, 0);
    Steps(1);
    EXPECT_FALSE(Alive(shot)) << "an ordinary shot ends on the nest";
}

TEST_F(CaveNest, TheDestroyingHitCountsOneKillAndPlaysTheDeathThenTheHitSound) {
    const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
    Beam(vx + 100, vy + 60, 10, 0, 0);
    Steps(1);
    EXPECT_FALSE(Alive(nest));
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sfx_play(" + Sound(snd::sndEDeath1) + ")",
                                                 "PlaySoundMono(" + Sound(snd::sndEHit1) + ")"}));
    const int32_t blast = Newest("oFXAnimSpark");
    ASSERT_GE(blast, 0);
    EXPECT_EQ(Num(Get(blast, bv::sprite_index)), spr::sExpl1.id);
    EXPECT_EQ(Num(Get(blast, bv::depth)), -150);
    EXPECT_EQ(Count("oHPickup") + Count("oMPickup"), 0u) << "a nest drops nothing";
}

TEST_F(CaveNest, TwoDestroyingShotsInOneStepCountOneKill) {
    const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
    Beam(vx + 100, vy + 60, 10, 0, 0);
    Beam(vx + 100, vy + 60, 10, 0, 0);
    Steps(1);
    EXPECT_FALSE(Alive(nest));
    EXPECT_EQ(Num(Global(gv::kills)), 1);
    EXPECT_EQ(CallsOf("sfx_play").size(), 1u);
}

// Explosions hit once per stun; hard difficulty halves the damage, up.
TEST_F(CaveNest, ALastingExplosionHitsOncePerStunAndHardDifficultyHalvesUp) {
    const struct {
        double difficulty, damage, after;
    } cases[] = {{1, 1, 8}, {2, 5, 4}, {2, 1, 8}};
    for (const auto& k : cases) {
        SetGlobal(gv::difficulty, k.difficulty);
        const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
        const int32_t blast = Hitter("oBombExpl", vx + 100, vy + 60, k.damage);
        Steps(5);
        EXPECT_EQ(Num(Get(nest, iv::myhealth)), k.after) << k.difficulty << " " << k.damage;
        bi::instance_destroy(Ctx(nest));
        bi::instance_destroy(Ctx(blast));
        Steps(1);
    }
}

TEST_F(CaveNest, TheFlashOverlayFadesOverFiveDrawnSteps) {
    const int32_t nest = h.Create("oCaveNest", vx + 100, vy + 60);
    const int32_t blast = Hitter("oMissileExpl", vx + 100, vy + 60, 1);
    std::vector<double> flashing;
    for (int n = 0; n < 6; ++n) {
        Steps(1);
        if (Alive(blast)) bi::instance_destroy(Ctx(blast));
        flashing.push_back(Num(Get(nest, iv::flashing)));
    }
    EXPECT_EQ(flashing, (std::vector<double>{5, 4, 3, 2, 1, 0}));
}

// Stunned, the count of 30 pauses while the dropper keeps sliding.
TEST_F(CaveNest, AStunnedDropperSlidesOnWhileItsCountPauses) {
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 64);
    Put(d, iv::stun, 4);
    Steps(30);
    EXPECT_EQ(Num(Get(d, iv::state)), 1);
    EXPECT_EQ(Y(d), vy + 54 + 15);
    Steps(4);
    EXPECT_EQ(Num(Get(d, iv::state)), 2);
}

TEST_F(CaveNest, ADropperFallsAtMostAbout6Point4PixelsAStepAndLeavesTheRoomUncounted) {
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 64);
    Steps(30);
    ASSERT_EQ(Num(Get(d, iv::state)), 2);
    double last = Y(d), fastest = 0;
    while (Alive(d) && Y(d) < Num(Get(d, bv::room_height)) + 20) {
        Steps(1);
        if (Alive(d)) fastest = std::max(fastest, Y(d) - last);
        if (Alive(d)) last = Y(d);
    }
    EXPECT_NEAR(fastest, 6.4, 1e-5);
    Steps(2);
    EXPECT_FALSE(Alive(d));
    EXPECT_EQ(Num(Global(gv::kills)), 0);
    EXPECT_EQ(Count("oFXAnimSpark"), 0u);
}

TEST_F(CaveNest, ADropperLandsOnlyAfterTenCountedStepsOfFalling) {
    const int32_t d = h.Create("oCavedropper", vx + 100, vy + 64);
    Steps(30);
    ASSERT_EQ(Num(Get(d, iv::state)), 2);
    Solid(vx + 92, Y(d) + 2);
    Put(d, bv::gravity, 0);
    Put(d, bv::vspeed, 0);
    Put(d, bv::gravity_direction, 90);
    std::vector<double> states;
    for (int n = 0; n < 12; ++n) {
        Put(d, bv::gravity, 0);
        Put(d, bv::speed, 0);
        Steps(1);
        states.push_back(Alive(d) ? Num(Get(d, iv::state)) : -1);
    }
    EXPECT_EQ(states[9], 2) << "the tenth counted step";
    EXPECT_NE(states[10], 2) << "lands in the eleventh";
}

}  // namespace
