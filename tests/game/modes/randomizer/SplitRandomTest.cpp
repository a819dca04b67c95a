// The split mode through a new game in mode 5: the majors and the
// expansions each shuffled among their own locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/modes/randomizer/RandomizerGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace {

using namespace modifierstest;

class SplitRandom : public RandomizerGame {
protected:
    SplitRandom() : RandomizerGame(5) {}
};

TEST_F(SplitRandom, EachClassIsShuffledAmongItsOwnLocations) {
    std::vector<double> homes;
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) homes.push_back(location.number);
    bi::random_set_seed(Ctx(control), 5);
    const std::vector<double> first = NewGame(2024);
    EXPECT_EQ(Num(bi::random_get_seed(Ctx(control))), 5);
    EXPECT_EQ(first, NewGame(2024));
    EXPECT_EQ(Num(Get(control, iv::seed)), 2024);
    for (double seed = 1; seed <= 10; ++seed) {
        const std::vector<double> table = NewGame(seed);
        EXPECT_EQ(Sorted({table.begin(), table.begin() + 14}), Sorted({homes.begin(), homes.begin() + 14}));
        EXPECT_EQ(Sorted({table.begin() + 14, table.end()}), Sorted({homes.begin() + 14, homes.end()}));
        EXPECT_EQ(Num(bi::ds_list_size(Ctx(control), Get(control, iv::list_locations))), 0);
        EXPECT_EQ(Num(Get(control, iv::mod_206)), 206);
        EXPECT_EQ(Num(Get(control, iv::mod_253)), 253);
        EXPECT_EQ(Num(Get(control, iv::mod_splitrandom)), 1);
        EXPECT_EQ(Num(Get(control, iv::mod_randomgamebool)), 1);
        EXPECT_EQ(Num(Get(control, iv::mod_purerandombool)), 0);
    }
}

}  // namespace
