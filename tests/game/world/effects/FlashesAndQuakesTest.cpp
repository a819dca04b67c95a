// Screen flashes fade out and end; quakes shake view 0's port within their
// strength and put it back; the big quake runs its schedule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/world/effects/EffectsGame.h"

namespace {

using namespace effectstest;
using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Record;

using Flashes = EffectsGame;

TEST_F(Flashes, EndInTheStepOfTheirLastDecrement) {
    const struct {
        const char* object;
        int steps;
    } cases[] = {{"oScreenFlash", 12}, {"oScreenFlash2", 6}};
    for (const auto& k : cases) {
        const int32_t flash = Make(k.object);
        EXPECT_EQ(StepsUntilGone(flash, 20), k.steps) << k.object;
    }
}

class Quakes : public EffectsGame {
protected:
    void SetUp() override {
        EffectsGame::SetUp();
        probe = Make("oLight");
        SetGlobal(gv::ingame, 1);
        SetGlobal(gv::classicmode, 1);
        SetGlobal(gv::opxjoyvib, 0);
        SetGlobal(gv::lavastate, 0);
        SetGlobal(gv::opsoundvolume, 100);
        Port(80, 40);
    }
    void TearDown() override {
        for (const char* kind : {"oQuake", "oBigQuake"})
            for (CInstance* q : h.InstancesOf(kind)) Destroy(q->id);
        h.Step(1);
        EffectsGame::TearDown();
    }
    void Port(double x, double y) {
        Ctx(probe)[bv::view_xport][0] = x;
        Ctx(probe)[bv::view_yport][0] = y;
    }
    double PortX() { return Num(Get(probe, bv::view_xport, 0)); }
    double PortY() { return Num(Get(probe, bv::view_yport, 0)); }
    int32_t Quake(double duration, double intensity) {
        const int32_t q = Make("oQuake");
        Put(q, iv::delay, 0);
        Put(q, iv::duration, duration);
        Put(q, iv::intensity, intensity);
        return q;
    }
    int32_t probe = -1;
};

TEST_F(Quakes, AShortQuakeShakesWithinItsStrengthThenRestsThePort) {
    const int32_t q = Quake(3, 4);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(h.Step(1), 1);
        const double x = PortX(), y = PortY();
        EXPECT_EQ(x, std::floor(x));
        EXPECT_EQ(y, std::floor(y));
        EXPECT_TRUE(x >= 80 && x <= 84) << "step " << n << ": " << x;
        EXPECT_TRUE(y >= 40 && y <= 44) << "step " << n << ": " << y;
        EXPECT_EQ(Alive(q), n < 3);
    }
    EXPECT_EQ(PortX(), 80);
    EXPECT_EQ(PortY(), 40);
}

TEST_F(Quakes, ANoLengthQuakeShakesOnceAndOutsideAGameNothingMoves) {
    const int32_t once = Quake(0, 4);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(once));
    EXPECT_EQ(PortX(), 80);
    EXPECT_EQ(PortY(), 40);

    SetGlobal(gv::ingame, 0);
    Port(7, 9);
    const int32_t held = Quake(3, 4);
    ASSERT_EQ(h.Step(5), 5);
    EXPECT_TRUE(Alive(held));
    EXPECT_EQ(PortX(), 7);
    EXPECT_EQ(PortY(), 9);
    EXPECT_EQ(Num(Get(held, iv::duration)), 3);
}

TEST_F(Quakes, APlainModeQuakeShakesAboutTheOriginAndAWeakOneStaysPut) {
    SetGlobal(gv::classicmode, 0);
    Port(0, 0);
    Quake(50, 0);
    ASSERT_EQ(h.Step(10), 10);
    EXPECT_EQ(PortX(), 0);
    EXPECT_EQ(PortY(), 0);
}

DynValue* LoopVoice(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Record<scr::sfx_loop>(self, other, result, argc, args);
    result->kind = VALUE_REAL;
    result->real = 17;
    return result;
}

TEST_F(Quakes, TheBigQuakeRumblesShakesVibratesAndLogs) {
    rt::ScriptFake loop(scr::sfx_loop, LoopVoice);
    rt::ScriptFake log(scr::add_log, Record<scr::add_log>);
    rt::ScriptFake stop(scr::sfx_stop, Record<scr::sfx_stop>);
    rt::ScriptFake play(scr::sfx_play, Record<scr::sfx_play>);
    SetGlobal(gv::opxjoyvib, 1);
    SetGlobal(gv::lavastate, 3);
    const int32_t q = Make("oBigQuake");
    auto calls = [](const char* name) {
        int n = 0;
        for (const FakeCall& call : FakeCalls()) n += call.script == name;
        return n;
    };
    ASSERT_EQ(h.Step(594), 594);
    EXPECT_EQ(calls("sfx_loop"), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(calls("sfx_loop"), 1) << "at step 595";
    ASSERT_EQ(h.Step(4), 4);
    EXPECT_EQ(Num(Global(gv::bigquakeshaking)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::bigquakeshaking)), 1) << "at step 600";
    ASSERT_EQ(h.Step(100), 100);
    EXPECT_NEAR(Num(Global(gv::vibL)), 0.6, 1e-9);
    EXPECT_NEAR(Num(Global(gv::vibR)), 0.6, 1e-9);
    EXPECT_TRUE(PortX() >= 80 && PortX() <= 84);
    ASSERT_EQ(h.Step(499), 499);
    EXPECT_TRUE(Alive(q));
    EXPECT_EQ(calls("add_log"), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(q)) << "gone at step 1200";
    EXPECT_EQ(PortX(), 80);
    EXPECT_EQ(PortY(), 40);
    EXPECT_EQ(Num(Global(gv::bigquakeshaking)), 0);
    EXPECT_EQ(Num(Global(gv::vibL)), 0);
    EXPECT_EQ(calls("add_log"), 1);
    for (const FakeCall& call : FakeCalls()) {
        if (call.script == "add_log") EXPECT_EQ(call.args, std::vector<std::string>{"3"});
    }
    EXPECT_EQ(calls("sfx_stop"), 1);
    EXPECT_EQ(calls("sfx_play"), 0) << "no roar below lava stage 10";
}

TEST_F(Quakes, TheBigQuakeStandsStillOutsideAGameWithThePortAtTheOrigin) {
    const int32_t q = Make("oBigQuake");
    ASSERT_EQ(h.Step(10), 10);
    SetGlobal(gv::ingame, 0);
    ASSERT_EQ(h.Step(10), 10);
    EXPECT_EQ(Num(Get(q, iv::statetime)), 10);
    EXPECT_EQ(PortX(), 0) << "in classic mode too";
    EXPECT_EQ(PortY(), 0);
}

}  // namespace
