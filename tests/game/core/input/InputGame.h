// The game booted with a started controller: its Create run with the
// modifier, item and palette scripts faked, its start-up alarm taken away
// and `init` cleared, so every step polls input; the default bindings in
// place.
#pragma once

#include <string>

#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

// Events the tests run directly, as the runner would.
void qvl_Object_oControl_Alarm_2(CInstance* self, CInstance* other);
void qvl_Object_oControl_Other_2(CInstance* self, CInstance* other);
void qvl_Object_oControl_Other_4(CInstance* self, CInstance* other);
void qvl_Object_oControl_Other_5(CInstance* self, CInstance* other);
void qvl_Object_oCamera_Other_4(CInstance* self, CInstance* other);

namespace inputtest {

using namespace controllertest;

// A fake get_text: the key it was asked for, in angle brackets.
inline DynValue* KeyText(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    rt::Val key = argc > 1 ? rt::Val(*args[1]) : rt::Val();
    rt::Val text = rt::Val("<") + key + ">";
    Value_Assign(result, &text.v);
    return result;
}

class InputGame : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        {
            rt::ScriptFake mods(scr::scr_load_mods, Record<scr::scr_load_mods>);
            rt::ScriptFake items(scr::scr_default_global_items, Record<scr::scr_default_global_items>);
            rt::ScriptFake palette(scr::pal_swap_init_system, Record<scr::pal_swap_init_system>);
            control = h.Create("oControl", 0, 0);
        }
        ASSERT_GT(control, 0);
        GiveStartedState(h.Instance(control));
        Put(control, iv::init, 0);
        Run(control, scr::set_default_keys);
        Run(control, scr::set_default_joypad);
        Run(control, scr::set_default_xjoypad);
        // The options the poll reads besides the bindings.
        SetGlobal(gv::opexitkeyenable, 0);
        SetGlobal(gv::opaimstyle, 1);
        SetGlobal(gv::joydetected, 0);
        FakeCalls().clear();
    }
    void TearDown() override {
        if (HasFailure()) {
            std::fprintf(stderr, "GAME CONSOLE:\n%s\n", h.GameConsole().c_str());
            for (const std::string& line : h.RunnerConsoleLines()) std::fprintf(stderr, "RUNNER: %s\n", line.c_str());
            for (const std::string& line : h.MessageBoxes()) std::fprintf(stderr, "BOX: %s\n", line.c_str());
        }
        ControllerGame::TearDown();
    }
    double Flag(rt::IVar v) { return Num(Get(control, v)); }

    int32_t control = -4;
};

}  // namespace inputtest
