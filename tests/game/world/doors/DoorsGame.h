// The game booted for the room furniture: the transition and death rooms
// hold their one instance, the weapons' and the controller's events the
// furniture runs are fakes that record their calls, and sounds are fakes
// too. A probe sprite gives instances a known collision box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/controller/ControllerGame.h"

namespace doorstest {

using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Num;
using controllertest::Record;
using controllertest::Str;

// A sprite of the test's own: 8 x 32 with its origin at the bottom middle.
inline constexpr int PROBE = 4000;
// A 16 x 16 sprite with its origin at the top-left corner.
inline constexpr int SQUARE = 4001;

class DoorsGame : public controllertest::ControllerGame {
protected:
    void PrepareGame() override;
    void SetUp() override;
    // A failed scenario shows what the game reported.
    void TearDown() override;

    // An instance of the object; the sprite, when given, is its mask.
    int32_t Place(const char* object, double x, double y, int sprite = -1);
    // The controller, with what the game's start and the room's start give
    // it.
    int32_t Controller();
    // The player's body at (x, y) (its own events do nothing here), with the
    // state constants and the still speeds its Create sets.
    int32_t Player(double x, double y);
    // The calls of one script or faked event ("oBeam Other 11").
    std::vector<FakeCall> CallsOf(const std::string& name) const;
    double X(int32_t id) { return Num(Get(id, bv::x)); }
    double Y(int32_t id) { return Num(Get(id, bv::y)); }
    bool Alive(int32_t id);
    // How many times the script or faked event was called with that first
    // argument (an asset, an instance id).
    size_t Calls(const std::string& name, const rt::Val& first) const;

    std::optional<rt::ScriptFake> play, single, loop, stop;
};

}  // namespace doorstest
