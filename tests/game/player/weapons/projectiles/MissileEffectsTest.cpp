// The missile's blast, smoke trail and flame: what a blast breaks and how
// long it lasts, the trail's growth, glide and fade, and how both are drawn.
#include <gtest/gtest.h>


#include "game/player/weapons/projectiles/ProjectilesGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace projectilestest;
using gametest::DrawRecorder;

class MissileEffects : public ProjectilesGame {
protected:
    // A blast at (x, y) set up as a missile's or a super missile's.
    int32_t Blast(double x, double y, bool super) {
        const int32_t id = Make("oMissileExpl", x, y);
        if (!super) {
            Put(id, bv::image_xscale, 0.6);
            Put(id, bv::image_yscale, 0.6);
        }
        Put(id, iv::damage, super ? 25 : 5);
        Put(id, iv::smissile, super ? 1 : 0);
        return id;
    }
    int StepsUntilGone(int32_t id, int limit) {
        for (int n = 1; n <= limit; ++n) {
            if (h.Step(1) != 1) return -1;
            if (!Alive(id)) return n;
        }
        return limit + 1;
    }
    void ClearRoom() {
        for (const char* object : {"oMissileExpl", "oSolid", "oDestroyedBlock", "oFXAnimSpark"})
            for (CInstance* i : h.InstancesOf(object)) bi::instance_destroy(Ctx(i->id));
    }
};

// Every block a blast overlaps breaks in the same step; a super-missile
// block only under a super missile's blast.
TEST_F(MissileEffects, ABlastBreaksTheBlocksThatGiveWayToItsKind) {
    const char* const kinds[] = {"oBlockMissile", "oBlockSMissile", "oBlockSand", "oBlockShootChain", "oBlockShoot"};
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super ? "super missile" : "missile");
        std::vector<int32_t> blocks;
        for (int k = 0; k < 5; ++k) blocks.push_back(Make(kinds[k], 60 + 80 * k, 92));
        std::vector<int32_t> blasts;
        for (int k = 0; k < 5; ++k) blasts.push_back(Blast(68 + 80 * k, 100, super));
        Step();
        for (int k = 0; k < 5; ++k) {
            const bool smissileBlock = k == 1;
            EXPECT_EQ(Alive(blocks[k]), smissileBlock && !super) << kinds[k];
        }
        for (const int32_t b : blasts) EXPECT_TRUE(Alive(b)) << "a blast stays whatever it breaks";
        ClearRoom();
    }
}

TEST_F(MissileEffects, AMissilesBlastReachesOnlyWithinItsScaledArea) {
    for (const bool super : {false, true}) {
        const int32_t block = Make("oBlockMissile", 120, 92);
        Blast(100, 100, super);
        Step();
        EXPECT_EQ(Alive(block), !super) << "19 pixels reach short of 20, 32 reach past it";
        ClearRoom();
    }
}

TEST_F(MissileEffects, ABlastLastsItsSeventeenFramesAndCarriesNoBeamKind) {
    const int32_t blast = Blast(100, 100, true);
    EXPECT_EQ(Num(Get(blast, bv::image_speed)), 1);
    for (const rt::IVar flag : {iv::pbeam, iv::ibeam, iv::wbeam, iv::sbeam}) EXPECT_EQ(Var(blast, flag), 0);
    EXPECT_EQ(Var(blast, iv::ulvaneDmg), 1);
    EXPECT_EQ(StepsUntilGone(blast, 30), 17);
}

// The streak grows to twice its sprite, glides at the speed it was handed
// until its alarm, then stands and fades in 15 steps.
TEST_F(MissileEffects, ATrailGrowsGlidesStopsAndFades) {
    const int32_t trail = Make("oMissileTrail", 100, 100);
    EXPECT_EQ(Num(Get(trail, bv::image_xscale)), 0);
    EXPECT_NEAR(Num(Get(trail, bv::image_alpha)), 0.7, 1e-6);
    Put(trail, iv::fadein_speed, 0.1);
    Step(10);
    EXPECT_NEAR(Num(Get(trail, bv::image_xscale)), 1, 1e-5);
    Put(trail, bv::direction, 0);
    Put(trail, bv::speed, 3);
    Ctx(trail)[bv::alarm][0] = 2;
    Step(2);
    EXPECT_NEAR(X(trail), 103, 1e-4) << "it glided one step, then stopped";
    EXPECT_EQ(Num(Get(trail, bv::speed)), 0);
    EXPECT_EQ(Var(trail, iv::fadeout), 1);
    const double scale = Num(Get(trail, bv::image_xscale));
    EXPECT_NEAR(scale, 1.1, 1e-5) << "it grew while it glided";
    EXPECT_NEAR(Num(Get(trail, bv::image_alpha)), 0.65, 1e-6);
    const int more = StepsUntilGone(trail, 30);
    EXPECT_EQ(more, 14) << "destroyed in the 15th step of fading";

    const int32_t full = Make("oMissileTrail", 100, 100);
    Put(full, iv::fadein_speed, 0.04);
    Step(60);
    // image_xscale is a single-precision field: fifty steps of 0.04 leave
    // 1.9999992, below 2 by more than the comparison tolerance, so the streak
    // grows once more.
    EXPECT_NEAR(Num(Get(full, bv::image_xscale)), 2.04, 1e-5);
}

TEST_F(MissileEffects, TrailAndFlameAreDrawnAdditivelyUntinted) {
    const int32_t trail = Make("oMissileTrail", 100, 100);
    Put(trail, iv::fadein_speed, 0.25);
    Put(trail, bv::direction, 135);
    const int32_t flame = Make("oMissileFlame", 50, 60);
    EXPECT_EQ(Num(Get(flame, bv::image_speed)), 0.5);
    Put(flame, bv::image_angle, 45);
    Put(flame, bv::image_xscale, 3);
    DrawRecorder draws({"draw_set_blend_mode", "draw_sprite_ext"});
    Step();
    const struct {
        int32_t id;
        std::vector<std::string> args;
    } cases[] = {
        {trail, {Text(spr::sMissileTrail1), Fmt(Num(Get(trail, bv::image_index))), "100", "100", "0.25", "1", "135",
                 "16777215", Fmt(Num(Get(trail, bv::image_alpha)))}},
        {flame, {Text(spr::sMissileFlame), "0.5", "50", "60", "1", "1", "45", "16777215", "1"}},
    };
    for (const auto& k : cases) {
        std::vector<gametest::DrawCall> own;
        for (const gametest::DrawCall& call : draws.Calls())
            if (call.self == k.id) own.push_back(call);
        ASSERT_EQ(own.size(), 3u);
        EXPECT_EQ(own[0].args, std::vector<std::string>{"1"});
        EXPECT_EQ(own[1].args, k.args);
        EXPECT_EQ(own[2].args, std::vector<std::string>{"0"});
    }
}

}  // namespace
