// A controller ready for new games in one of the randomizer modes.
#pragma once

#include <algorithm>
#include <vector>

#include "game/modes/modifiers/ModifiersGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace modifierstest {

class RandomizerGame : public ModifiersGame {
protected:
    explicit RandomizerGame(double mode) : m_mode(mode) {}
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    // A new game in the fixture's mode from the home items, on a manual
    // seed; the 88 location values.
    std::vector<double> NewGame(double manualSeed) {
        Put(control, iv::mod_usemanualseed, 1);
        Put(control, iv::mod_seed, manualSeed);
        Run(control, scr::scr_default_global_items);
        SetGlobal(gv::gamemode, m_mode);
        Run(control, scr::scr_newgame);
        std::vector<double> table;
        for (const modifiers::ItemLocation& location : modifiers::LOCATIONS)
            table.push_back(Num(Get(control, location.variable)));
        return table;
    }
    static std::vector<double> Sorted(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values;
    }

private:
    double m_mode;
};

}  // namespace modifierstest
