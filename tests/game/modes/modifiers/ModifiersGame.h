// The game booted with a controller made by its own Create, which reads the
// test's "modifiers.ini" (when the test writes one) and sets the item table's
// defaults, then gets what the game's start and the room's start give it;
// the palette swap of another subsystem is faked.
#pragma once

#include <string>

#include "game/core/controller/ControllerGame.h"

namespace modifierstest {

using namespace controllertest;

class ModifiersGame : public ControllerGame {
protected:
    // The game runs from a folder of its own, where the test writes its files.
    void PrepareGameFolder() override { h.GameFolder(); }
    // Writes the modifiers file, then makes the controller.
    void CreateController(const std::string& modifiers = "") {
        if (!modifiers.empty()) h.PutFile("modifiers.ini", modifiers);
        rt::ScriptFake palette(scr::pal_swap_init_system, Record<scr::pal_swap_init_system>);
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
        GiveStartedState(h.Instance(control));
    }
    rt::Val Control(rt::IVar v) { return Get(control, v); }

    int32_t control = rt::NOONE;
};

}  // namespace modifierstest
