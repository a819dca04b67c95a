// The front end in the title room, with the controller's menu inputs pressed
// by the test: a press holds a flag with its counter at 0 for one step.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Object/Instance.h"
#include "game/core/save/SaveGame.h"

namespace titletest {

using namespace savetest;

class FrontEndGame : public SaveGame {
protected:
    const char* BootRoom() const override { return "titleroom"; }
    void SetUp() override {
        SaveGame::SetUp();
        FillState();
        // What the controller's game start reads into the unlock arrays.
        Call(scr::init_stats);
        m_sounds = std::make_unique<rt::ScriptFake>(scr::sfx_play, Record<scr::sfx_play>);
    }

    // A failed scenario shows what the game reported.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : h.GameConsoleLines()) std::printf("game: %s\n", line.c_str());
        SaveGame::TearDown();
    }

    // Steps once with the inputs freshly pressed, then lets them go.
    void Press(std::initializer_list<std::pair<rt::IVar, rt::IVar>> inputs) {
        for (const auto& in : inputs) {
            Put(control, in.first, 1);
            Put(control, in.second, 0);
        }
        ASSERT_EQ(h.Step(1), 1);
        for (const auto& in : inputs) Put(control, in.first, 0);
    }
    void Down() { Press({{iv::kDown, iv::kDownPushedSteps}}); }
    void Up() { Press({{iv::kUp, iv::kUpPushedSteps}}); }
    void Confirm() { Press({{iv::kMenu1, iv::kMenu1PushedSteps}}); }
    void Cancel() { Press({{iv::kMenu2, iv::kMenu2PushedSteps}}); }
    void Steps(int n) { ASSERT_EQ(h.Step(n), n); }

    size_t Count(const char* object) { return h.InstancesOf(object).size(); }
    int32_t First(const char* object) {
        std::vector<CInstance*> all = h.InstancesOf(object);
        return all.empty() ? rt::NOONE : all[0]->id;
    }
    double Cursor() { return Num(Global(gv::curropt)); }
    // The menu sounds played since the last call, by name.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        const std::pair<const rt::Asset*, const char*> known[] = {{&snd::sndMenuMove, "move"},
                                                                   {&snd::sndMenuSel, "select"},
                                                                   {&snd::sndMenuCancel, "cancel"},
                                                                   {&snd::sndStartButton, "start"}};
        for (const FakeCall& call : FakeCalls()) {
            if (call.script != std::string("sfx_play")) continue;
            std::string name = call.args[0];
            for (const auto& k : known)
                if (std::stod(call.args[0]) == Num(rt::Val(*k.first))) name = k.second;
            names.push_back(name);
        }
        FakeCalls().clear();
        return names;
    }

private:
    std::unique_ptr<rt::ScriptFake> m_sounds;
};

}  // namespace titletest
