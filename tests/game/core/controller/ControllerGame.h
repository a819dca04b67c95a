// The game as kt4v carries it, booted in a room with nothing placed, for the
// controller's start-up and the world scripts: instances made by the test,
// scripts run on them, and scripts of subsystems not built yet faked.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Object/Instance.h"
#include "game/support/GameHarness.h"
#include "runtime/Calls.h"
#include "runtime/Game.h"

namespace controllertest {

using gametest::GameHarness;

// What the fakes of other subsystems' scripts were called with, in order:
// the script's name and its arguments' texts.
struct FakeCall {
    std::string script;
    std::vector<std::string> args;
};
std::vector<FakeCall>& FakeCalls();

// A fake that records its call and returns undefined.
template <const rt::Script& S>
DynValue* Record(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    FakeCall call{S.name, {}};
    for (int i = 0; i < argc; ++i) {
        DynValue copy;
        Value_CopyConstruct(&copy, args[i]);
        const double real = GameHarness::Real(copy);
        if (!std::isnan(real)) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", real);
            call.args.emplace_back(text);
        } else {
            Value_CopyConstruct(&copy, args[i]);
            call.args.push_back(GameHarness::Text(copy));
        }
    }
    FakeCalls().push_back(std::move(call));
    return result;
}

// A controller made by a test stands in for the one the game starts with:
// it gets what the game's start and the room's start give it, and its
// start-up alarm, which would leave the room, is taken away (so it polls no
// input until a test clears `init`).
inline void GiveStartedState(CInstance* controller) {
    rt::Ctx c{controller, controller, "test"};
    c[iv::debug] = 0;
    c[iv::fadedone] = 1;
    c[iv::malpha] = 1;
    c[bv::alarm][0] = -1;
    c[gv::ingame] = 0;
    c[gv::transitiontype] = 0;
    c[gv::shaders_compiled] = 0;
}

// The player object as a body only, for suites that need its place and the
// fields they put on it, not its step: each of its events is replaced by one
// that does nothing. Call before the boot (in PrepareGame).
inline void PlayerAsBody(GameHarness& h) {
    static const char* const events[] = {"Create 0", "Destroy 0",  "Step 1",   "Step 0",   "Step 2",
                                         "Alarm 0",  "Alarm 1",    "Alarm 2",  "Alarm 3",  "Alarm 4",
                                         "Alarm 11", "Collision 435", "Other 10", "Other 11", "Other 7",
                                         "Other 4",  "Other 5",    "Draw 0",   "KeyPress 34"};
    h.UseGameLink();
    const int32_t nothing = h.Code("player_body_event", [](CInstance*, CInstance*) {});
    std::string lines;
    for (const char* event : events)
        lines += std::string("event oCharacter ") + event + " " + std::to_string(nothing) + "\n";
    h.AddGameLines(lines);
}

class ControllerGame : public testing::Test {
protected:
    void SetUp() override {
        FakeCalls().clear();
        rt::Script_ResetNotBuiltLog();
        PrepareGameFolder();
        PrepareGame();
        ASSERT_TRUE(h.BootGame(BootRoom()));
        ASSERT_EQ(h.Step(1), 1);
    }
    void TearDown() override { FakeCalls().clear(); }
    virtual const char* BootRoom() const { return "rm_a0h02"; }
    // Puts what the scenario needs into the game folder before the boot.
    virtual void PrepareGameFolder() {}
    // Adds what the scenario needs to the game before the boot: instances
    // placed in its rooms, fakes of other objects' events.
    virtual void PrepareGame() {}

    // Runs a script with the instance as self and other.
    template <class... A>
    rt::Val Run(int32_t self, const rt::Script& script, const A&... args) {
        CInstance* instance = h.Instance(self);
        EXPECT_NE(instance, nullptr) << "no instance " << self;
        rt::Ctx c{instance, instance, "test"};
        return script(c, args...);
    }
    // Reads and writes on an instance (or a target) through the game layer.
    rt::Val Get(int32_t id, rt::IVar v) { return Ctx(id)[v]; }
    rt::Val Get(int32_t id, rt::IVar v, int index) { return Ctx(id)[v][index]; }
    rt::Val Get(int32_t id, const rt::BVar& v) { return Ctx(id)[v]; }
    rt::Val Get(int32_t id, const rt::BVar& v, int index) { return Ctx(id)[v][index]; }
    void Put(int32_t id, rt::IVar v, const rt::Val& value) { Ctx(id)[v] = value; }
    void Put(int32_t id, const rt::BVar& v, const rt::Val& value) { Ctx(id)[v] = value; }
    rt::Val Global(rt::GVar v) { return Ctx(-1)[v]; }
    rt::Val Global(rt::GVar v, int index) { return Ctx(-1)[v][index]; }
    void SetGlobal(rt::GVar v, const rt::Val& value) { Ctx(-1)[v] = value; }
    void SetGlobal(rt::GVar v, int index, const rt::Val& value) { Ctx(-1)[v][index] = value; }

    // The player object at (x, y), in a world that has what its step reads:
    // no upgrades, the first options, the room's place on the map, the map's
    // cells and seen cells without a marker, the story flags, god mode off.
    int32_t NewCharacter(double x, double y) {
        for (const rt::GVar g : {gv::gametime, gv::currentsuit, gv::powergrip, gv::morphball, gv::spacejump,
                                 gv::hijump, gv::jumpball, gv::spiderball, gv::screwattack, gv::speedbooster,
                                 gv::opautoclimb, gv::opautomorph, gv::opspdstyle, gv::opmrpstyle, gv::opaimstyle,
                                 gv::classicmode, gv::mapoffsetx, gv::mapoffsety, gv::godmode, gv::mapmarker})
            SetGlobal(g, 0);
        Ctx(-1)[gv::map](0, 0) = 0;
        Ctx(-1)[gv::dmap](0, 0) = 0;
        SetGlobal(gv::event, 0, 0);
        return h.Create("oCharacter", x, y);
    }

    // A context whose self is the instance (none for -1).
    rt::Ctx& Ctx(int32_t id) {
        m_ctx.self = m_ctx.other = id < 0 ? nullptr : h.Instance(id);
        return m_ctx;
    }

    GameHarness h;

private:
    rt::Ctx m_ctx{nullptr, nullptr, "test"};
};

// The number a value holds; NaN for other kinds.
inline double Num(const rt::Val& v) {
    DynValue copy;
    Value_CopyConstruct(&copy, &v.v);
    return GameHarness::Real(copy);
}
inline std::string Str(const rt::Val& v) {
    DynValue copy;
    Value_CopyConstruct(&copy, &v.v);
    return GameHarness::Text(copy);
}

}  // namespace controllertest
