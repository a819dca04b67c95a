// The player object on its own: the control intake runs, the controller is
// there with its flags and modifiers, and the look is chosen and drawn from
// what a test puts on the player.
#pragma once

#include "game/player/movement/PlayerGame.h"

namespace looktest {

using playertest::Num;

class LookGame : public playertest::PlayerGame {
protected:
    void SetUp() override;

    // A player standing still at (x, y), facing right, control given.
    int32_t Player(double x = 100, double y = 160);
    // Runs the sprite selection on the player.
    void Select(int32_t p) { Run(p, scr::chStepSetSprite); }
    // The sprite index a variable holds, as the sprite's name.
    std::string SpriteName(int32_t id, const rt::BVar& v) { return NameOf(Get(id, v)); }
    std::string SpriteName(int32_t id, rt::IVar v) { return NameOf(Get(id, v)); }
    std::string NameOf(const rt::Val& sprite);
    // The controller's variable.
    void Control(rt::IVar v, const rt::Val& value) { Put(control, v, value); }

    int32_t control = -4;
};

}  // namespace looktest
