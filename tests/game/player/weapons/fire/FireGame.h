// The player with its controller, for the firing control and the beam shot:
// the missile launch and the one-shot sounds are recorded, so the firing
// control's own calls show; the projectiles, bombs and sparks it starts run
// their own events.
#pragma once

#include <string>
#include <vector>

#include "game/player/look/LookGame.h"

namespace firetest {

using controllertest::FakeCalls;
using gametest::GameHarness;
using playertest::FakeCall;
using playertest::Num;

class FireGame : public looktest::LookGame {
protected:
    void SetUp() override;

    // A player standing at (100, 160), facing right, aiming right, with the
    // cannon tip at (+10, -20), no upgrades, the hold style and nothing
    // armed.
    int32_t Shooter();
    // The instances of an object, in the room's order.
    std::vector<int32_t> All(const char* object);
    size_t Count(const char* object) { return h.InstancesOf(object).size(); }
    // Destroys every instance of the object.
    void Clear(const char* object) {
        for (CInstance* i : h.InstancesOf(object)) bi::instance_destroy(Ctx(i->id));
    }
    void Upgrades(double i, double w, double p, double s);
    // An alarm of an instance.
    double Alarm(int32_t id, int n) { return Num(Get(id, bv::alarm, n)); }

    std::optional<rt::ScriptFake> missile, mono;
};

}  // namespace firetest
