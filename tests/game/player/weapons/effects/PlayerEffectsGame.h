// The player with the controller, for the effects the player's look makes:
// the look's own choices run with the player's real step, or the player
// holds still as a test puts it (its behaviour step does nothing) while the
// effects follow it. Control flags are written by the tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "game/player/look/LookGame.h"

namespace playereffectstest {

using controllertest::Record;
using playertest::Num;

// One copy of the player's look drawn by draw_character_from_surface.
struct Copy {
    int32_t self;
    double x, y, colour, alpha;
};
std::vector<Copy>& Copies();

class PlayerEffectsGame : public looktest::LookGame {
protected:
    void SetUp() override {
        LookGame::SetUp();
        intake.emplace(scr::chStepControl, Record<scr::chStepControl>);
        SetGlobal(gv::waterlevel, 0);
        Copies().clear();
    }
    void TearDown() override {
        look.reset();
        copies.reset();
        still.reset();
        LookGame::TearDown();
    }

    // From now on the player's behaviour step does nothing: it stays where
    // and as the test puts it.
    void HoldStill();
    // The look's copies are recorded in Copies() instead of drawn, and the
    // look is no longer drawn into the player's surface.
    void RecordCopies();
    // The copies drawn by one instance, in order.
    std::vector<Copy> CopiesBy(int32_t self) const;

    int32_t Make(const char* object, double x, double y) {
        const int32_t id = h.Create(object, x, y);
        EXPECT_GE(id, 100000) << object;
        return id;
    }
    bool Alive(int32_t id) const { return h.Instance(id) != nullptr; }
    size_t Count(const char* object) const { return h.InstancesOf(object).size(); }
    std::vector<int32_t> Ids(const char* object) const;
    // Steps one frame at a time while the instance lives; the frames after
    // which it was gone (limit + 1 when it never went).
    int StepsUntilGone(int32_t id, int limit);

    // A player in a spinning jump at (x, y), rising slowly, facing right.
    int32_t Spinning(double x, double y);
    // A player running right with the speed dash on a long floor at (x, y).
    int32_t Dashing(double x, double y);
    // Keeps the run's control held for one more step and steps.
    void DashOn(int32_t p);

    std::optional<rt::ScriptFake> still, copies, look;
};

}  // namespace playereffectstest
