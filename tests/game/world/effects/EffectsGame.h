// The game booted in an empty room for the effect, liquid and light kinds:
// instances made by the test, stepped frame by frame, their ends observed.
#pragma once

#include "game/core/controller/ControllerGame.h"

namespace effectstest {

using controllertest::Num;

class EffectsGame : public controllertest::ControllerGame {
protected:
    // The player is a body the effects follow: its own events do nothing here.
    void PrepareGame() override { controllertest::PlayerAsBody(h); }
    // A room without liquid, as the controller's start-up leaves it.
    void SetUp() override {
        controllertest::ControllerGame::SetUp();
        SetGlobal(gv::waterlevel, 0);
        SetGlobal(gv::watertype, 0);
        SetGlobal(gv::wateroffset, 0);
    }
    int32_t Make(const char* object, double x = 0, double y = 0) {
        const int32_t id = h.Create(object, x, y);
        EXPECT_GE(id, 100000) << object;
        return id;
    }
    bool Alive(int32_t id) const { return h.Instance(id) != nullptr; }
    // Steps one frame at a time while the instance lives; the number of
    // frames after which it was gone (limit + 1 when it never went).
    int StepsUntilGone(int32_t id, int limit) {
        for (int n = 1; n <= limit; ++n) {
            if (h.Step(1) != 1) {
                ADD_FAILURE() << "the game stopped: " << h.GameConsole();
                return -1;
            }
            if (!Alive(id)) return n;
        }
        return limit + 1;
    }
    void Destroy(int32_t id) {
        if (Alive(id)) bi::instance_destroy(Ctx(id));
    }
    size_t Count(const char* object) const { return h.InstancesOf(object).size(); }
};

}  // namespace effectstest
