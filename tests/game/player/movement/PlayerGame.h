// The game booted in an empty room with the player object. Tests place
// terrain, write the player's control flags directly (the control intake is
// recorded, not run) and record the sound scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/world/terrain/TerrainGame.h"

namespace playertest {

using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Num;
using controllertest::Record;

class PlayerGame : public terraintest::TerrainGame {
protected:
    void SetUp() override;

    // Events a suite gives the game's objects: manifest event lines whose code
    // it made with h.Code; answers the last code id made (-1: none).
    virtual int32_t MoreEvents(std::string&) { return -1; }

    // A player made as the game makes it, its creation run; its animation
    // stands still until the look chooses a pose, so no animation's end
    // moves a state the test put.
    int32_t NewPlayer(double x, double y) {
        const int32_t p = Place("oCharacter", x, y);
        Put(p, bv::image_speed, 0);
        return p;
    }
    // A player standing on a floor of solids, ready to move: control given,
    // the start's wait over, facing right and standing for `standing` steps.
    int32_t StandingPlayer(double x, double y, int standing = 10);
    // A row of 16x16 solids from (x, y) on, `count` to the right.
    void Floor(double x, double y, int count);
    // A column of 16x16 solids from (x, y) down.
    void Wall(double x, double y, int count);

    // A control held for `pushedSteps` steps after its press (0: pressed now).
    void Hold(int32_t p, rt::IVar held, rt::IVar pushedSteps, int steps = 0) {
        Put(p, held, 1);
        Put(p, pushedSteps, steps);
    }
    void Release(int32_t p, rt::IVar held, rt::IVar pushedSteps) {
        Put(p, held, 0);
        Put(p, pushedSteps, 0);
    }
    // One game step.
    void Step() { ASSERT_EQ(h.Step(1), 1) << h.GameConsole() << h.RunnerConsoleLines().size(); }

    double V(int32_t id, rt::IVar v) { return Num(Get(id, v)); }
    double V(int32_t id, const rt::BVar& v) { return Num(Get(id, v)); }
    bool StateIs(int32_t p, rt::IVar named) { return V(p, iv::state) == V(p, named); }
    static double Index(const rt::Asset& asset) { return Num(rt::Val(asset)); }

    // The calls of one recorded script, and those of a sound script playing
    // one sound.
    std::vector<FakeCall> CallsOf(const char* script) const;
    size_t Played(const char* script, const rt::Asset& sound) const;

    std::optional<rt::ScriptFake> play, loop, stop, loopMono, landing, intake;
};

}  // namespace playertest
