// The liquid level's movers, the water surface's wave and fade, splashes on
// the surface, drops and the staged explosion's schedule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Variable/Variable_BuiltIn.h"
#include "game/support/DrawRecorder.h"
#include "game/world/effects/EffectsGame.h"

namespace {

using namespace effectstest;
using controllertest::FakeCall;
using controllertest::FakeCalls;
using gametest::DrawRecorder;

// The measured frame rate, held at a value of the test's while it lives.
class FpsPin {
public:
    explicit FpsPin(double fps) : m_id(Variable_BuiltIn_Find("fps")) {
        s_fps = fps;
        m_previous = g_BuiltinVariables[m_id].getter;
        g_BuiltinVariables[m_id].getter = [](CInstance*, int32_t, DynValue* out) {
            out->kind = VALUE_REAL;
            out->real = s_fps;
            return true;
        };
    }
    ~FpsPin() { g_BuiltinVariables[m_id].getter = m_previous; }

private:
    static inline double s_fps = 0;
    int32_t m_id;
    BuiltinVariableGetter m_previous;
};

class Liquids : public EffectsGame {
protected:
    void TearDown() override {
        SetGlobal(gv::waterlevel, 0);
        SetGlobal(gv::watertype, 0);
        EffectsGame::TearDown();
    }
};

TEST_F(Liquids, AMoverStepsTheLevelOnePixelPerDelayAndEndsAfterArriving) {
    SetGlobal(gv::waterlevel, 100);
    const int32_t mover = Make("oMoveWater");
    Put(mover, iv::targety, 97);
    Put(mover, iv::delay, 2);
    const double expected[] = {99, 99, 98, 98, 97, 97};
    for (double level : expected) {
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(gv::waterlevel)), level);
    }
    EXPECT_TRUE(Alive(mover));
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(mover)) << "one alarm after arriving";
}

TEST_F(Liquids, TheLavaRiserMovesTheLevelAndTheSurfaceForItsTime) {
    SetGlobal(gv::watertype, 1);
    SetGlobal(gv::waterlevel, 300);
    const int32_t lava = Make("oLavaSurface", 0, 300);
    Put(lava, iv::wave, 0);
    const int32_t riser = Make("oLavaRise");
    Put(riser, iv::time, 10);
    Put(riser, iv::rate, 1);
    Put(riser, iv::ydir, 1);
    EXPECT_EQ(StepsUntilGone(riser, 20), 10) << "alarm 1 runs down from alarm 0's own pass";
    EXPECT_EQ(Num(Global(gv::waterlevel)), 309);
    EXPECT_EQ(Num(Get(lava, bv::y)), 309);
}

TEST_F(Liquids, TheWaterSurfaceWavesAndFadesWhileThePlayerDives) {
    SetGlobal(gv::waterlevel, 200);
    const int32_t water = Make("oWater", 0, 200);
    Put(water, iv::wave, 1);
    Put(water, iv::wspeed, 0.05);
    Put(water, iv::wheight, 0.3);
    const int32_t player = Make("oCharacter", 100, 300);
    Put(player, iv::inwater, 1);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(water, iv::yoffset)), -std::cos(0.05) * 0.3, 1e-9);
    EXPECT_NEAR(Num(Get(water, iv::spr_alpha)), 0.39, 1e-9);
    ASSERT_EQ(h.Step(40), 40);
    EXPECT_NEAR(Num(Get(water, iv::spr_alpha)), 0.1, 1e-9) << "held at 0.1";
    Put(player, iv::inwater, 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_NEAR(Num(Get(water, iv::spr_alpha)), 0.11, 1e-9);
    Destroy(player);
}

TEST_F(Liquids, ASplashFollowsTheSurfaceAndBubblesOnlyOverADiver) {
    SetGlobal(gv::waterlevel, 150);
    const int32_t water = Make("oWater", 0, 150);
    Put(water, iv::wave, 0);
    Put(water, iv::yoffset, 3);
    const int32_t player = Make("oCharacter", 100, 200);
    Put(player, iv::inwater, 1);
    const int32_t splash = Make("oSplash", 100, 150);
    Put(splash, iv::bubbles, 1);
    ASSERT_EQ(h.Step(1), 1) << h.GameConsole();
    EXPECT_EQ(Num(Get(splash, bv::y)), 153);
    EXPECT_EQ(Count("oLBubble"), 1u);
    Put(player, bv::y, 100);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Count("oLBubble"), 1u) << "the player left the water";
    EXPECT_EQ(StepsUntilGone(splash, 30), 16) << "18 steps in all at half a frame per step";
    SetGlobal(gv::watertype, 1);
    const int32_t small = Make("oSmallSplash", 50, 150);
    EXPECT_EQ(Num(Get(small, bv::sprite_index)), Num(rt::Val(spr::sLavaSplashSM)));
    EXPECT_EQ(StepsUntilGone(small, 30), 10);
    Destroy(player);
}

TEST_F(Liquids, SplashesInADeepWaterRoomSitAtTheLevelAboveTheRoom) {
    SetGlobal(gv::waterlevel, -100);
    Make("oWater2");
    const int32_t big = Make("oSplash", 40, 0);
    const int32_t small = Make("oSmallSplash", 80, 0);
    ASSERT_EQ(h.Step(1), 1) << h.GameConsole();
    EXPECT_EQ(Num(Get(big, bv::y)), -100);
    EXPECT_EQ(Num(Get(small, bv::y)), -100) << "no surface offset without an oWater";
}

TEST_F(Liquids, ADropBurstsOnTheWaterLineAndStartsAgainAtItsPlace) {
    rt::ScriptFake sound(scr::PlaySoundVisible, controllertest::Record<scr::PlaySoundVisible>);
    SetGlobal(gv::waterlevel, 200);
    const int32_t drop = Make("oWaterDrop", 60, 100);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(Alive(drop)) << "above the line a waiting drop stays";
    Put(drop, bv::y, 195);
    Put(drop, bv::vspeed, 2);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_FALSE(Alive(drop));
    const auto drops = h.InstancesOf("oWaterDrop");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->x, 60);
    EXPECT_EQ(drops[0]->y, 100);
    EXPECT_EQ(Count("oSmallSplash"), 1u);
    size_t particles = 0;
    for (CInstance* spark : h.InstancesOf("oFXAnimSpark"))
        particles += Num(Get(spark->id, bv::sprite_index)) == Num(rt::Val(spr::sWaterParticle));
    EXPECT_EQ(particles, 4u);
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args.size(), 3u);
}

TEST_F(Liquids, TheFilterHasItsStripHeightFollowTheFrameRate) {
    DrawRecorder draws({"surface_create", "surface_exists", "surface_copy", "draw_surface_part_ext"});
    draws.Answer("surface_create", 9);
    draws.Answer("surface_exists", 1);
    draws.Answer("surface_copy", 1);
    draws.Answer("draw_surface_part_ext", 1);
    SetGlobal(gv::wave_height, 1);
    const int32_t filter = Make("oWaterFXV2", 0, 0);
    {
        FpsPin fps(60);
        ASSERT_EQ(h.Step(3), 3);
        EXPECT_EQ(Num(Global(gv::wave_height)), 1) << "at full speed";
    }
    FpsPin fps(30);
    const double heights[] = {3, 5, 7, 8};
    for (double height : heights) {
        draws.Clear();
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(gv::wave_height)), height);
    }
    EXPECT_EQ(draws.Calls("surface_copy").size(), 1u);
    EXPECT_EQ(draws.Calls("draw_surface_part_ext").size(), 30u + 1) << "strips from row 0, and the empty top one";
    ASSERT_EQ(h.Step(7), 7);
    EXPECT_EQ(Num(Global(gv::wave_height)), 15) << "settled after eleven frames";
    Destroy(filter);
}

TEST_F(Liquids, TheStagedExplosionKeepsItsSchedule) {
    std::vector<int> made;
    int step = 0;
    auto fake = [](CInstance*, CInstance*, DynValue* result, int, DynValue**) -> DynValue* {
        FakeCalls().push_back({"made", {}});
        result->kind = VALUE_REAL;
        result->real = -4;
        return result;
    };
    rt::ScriptFake big(scr::make_explosion1big, fake);
    rt::ScriptFake one(scr::make_explosion1, fake);
    rt::ScriptFake smoke(scr::make_smoke_explosion, fake);
    rt::ScriptFake puff(scr::make_smoke_explosion2, fake);
    const int32_t driver = Make("oExplosionSmoke", 100, 100);
    EXPECT_EQ(FakeCalls().size(), 1u) << "the centre blast";
    while (Alive(driver) && step < 200) {
        const size_t before = FakeCalls().size();
        ASSERT_EQ(h.Step(1), 1);
        ++step;
        if (FakeCalls().size() != before) made.push_back(step);
    }
    EXPECT_EQ(step, 84) << "ends at pass 84 with the defaults";
    ASSERT_EQ(made.size(), 5u + 19u);
    EXPECT_EQ(made[0], 5);
    EXPECT_EQ(made[4], 25);
    EXPECT_EQ(made[5], 29);
    EXPECT_EQ(made.back(), 83);
    EXPECT_EQ(FakeCalls().size(), 1u + 5 * 2 + 19);
}

}  // namespace
