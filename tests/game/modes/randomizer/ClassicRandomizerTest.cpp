// The classic randomizer through a new game in mode 3: placements that a
// seed repeats, the class rules of each run type, the expansion deal, and
// the generator left on the seed it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/modes/randomizer/RandomizerGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace {

using namespace modifierstest;

constexpr int MAJORS = 14;

class ClassicRandomizer : public RandomizerGame {
protected:
    ClassicRandomizer() : RandomizerGame(3) {}
    static std::vector<double> Homes(int from, int to) {
        std::vector<double> numbers;
        for (int n = from; n < to; ++n) numbers.push_back(modifiers::LOCATIONS[n].number);
        return Sorted(numbers);
    }
    double Seed() { return Num(bi::random_get_seed(Ctx(control))); }
};

TEST_F(ClassicRandomizer, AManualSeedRepeatsItsPlacement) {
    bi::random_set_seed(Ctx(control), 4242);
    const std::vector<double> first = NewGame(777);
    EXPECT_EQ(Seed(), 4242) << "the generator is back on its entry seed";
    const std::vector<double> second = NewGame(777);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Num(Get(control, iv::seed)), 777);
    EXPECT_EQ(Num(Global(gv::lavastate)), 7);
    for (int e : {4, 56, 155, 173, 204, 259}) EXPECT_EQ(Num(Global(gv::event, e)), 1);
    EXPECT_EQ(Num(Global(gv::monstersarea)), 38);
    EXPECT_EQ(Num(Global(gv::monstersleft)), 47);
    EXPECT_EQ(Num(Get(control, iv::mod_randomgamebool)), 1);
    EXPECT_NE(first, NewGame(778)) << "another seed, another placement";
}

TEST_F(ClassicRandomizer, EverySeedPlacesEachItemOnce) {
    for (double seed = 1; seed <= 25; ++seed) {
        const std::vector<double> table = NewGame(seed);
        EXPECT_EQ(Sorted({table.begin(), table.begin() + MAJORS}), Homes(0, MAJORS)) << seed;
        EXPECT_EQ(Sorted({table.begin() + MAJORS, table.end()}), Homes(MAJORS, modifiers::LOCATION_COUNT)) << seed;
        EXPECT_EQ(Num(Get(control, iv::mod_206)), 206);
        EXPECT_EQ(Num(Get(control, iv::mod_253)), 253);
        const double early[] = {Num(Get(control, iv::mod_bombs)), Num(Get(control, iv::mod_spider)),
                                Num(Get(control, iv::mod_charge))};
        const int bombs = int(std::count(early, early + 3, 0.0));
        const int screws = int(std::count(early, early + 3, 8.0));
        EXPECT_LE(bombs + screws, 1) << "never both key items early: seed " << seed;
    }
}

TEST_F(ClassicRandomizer, ThePowerBombRunKeepsBothKeyItemsLate) {
    Put(control, iv::mod_bombrun, 0);
    Put(control, iv::mod_screwattackrun, 0);
    const std::set<double> powerBombs{58, 59, 112, 160, 212, 213, 253, 258, 301, 302};
    for (double seed = 1; seed <= 10; ++seed) {
        NewGame(seed);
        EXPECT_EQ(Num(Get(control, iv::mod_108)), 58);
        for (rt::IVar early : {iv::mod_bombs, iv::mod_spider, iv::mod_charge}) {
            EXPECT_NE(Num(Get(control, early)), 0) << seed;
            EXPECT_NE(Num(Get(control, early)), 8) << seed;
        }
        for (rt::IVar stage : {iv::mod_101, iv::mod_102, iv::mod_104, iv::mod_105, iv::mod_106, iv::mod_109,
                               iv::mod_100, iv::mod_103, iv::mod_107, iv::mod_111, iv::mod_112})
            EXPECT_EQ(powerBombs.count(Num(Get(control, stage))), 0u) << seed;
    }
}

TEST_F(ClassicRandomizer, MajorsOnlyRunTheBombPassAndKeepTheExpansionsHome) {
    Put(control, iv::mod_randomitems, 0);
    for (double seed = 1; seed <= 10; ++seed) {
        const std::vector<double> table = NewGame(seed);
        for (int n = MAJORS; n < modifiers::LOCATION_COUNT; ++n) EXPECT_EQ(table[n], modifiers::LOCATIONS[n].number);
        const double early[] = {table[0], table[1], table[9]};
        EXPECT_EQ(std::count(early, early + 3, 0.0), 1) << seed;
    }
}

TEST_F(ClassicRandomizer, InsanityKeepsTheLastEnergyTankHome) {
    Put(control, iv::mod_insanitymode, 1);
    for (double seed = 1; seed <= 5; ++seed) {
        const std::vector<double> table = NewGame(seed);
        EXPECT_EQ(Num(Get(control, iv::mod_254)), 254);
        EXPECT_EQ(Sorted({table.begin() + MAJORS, table.end()}), Homes(MAJORS, modifiers::LOCATION_COUNT));
    }
}

}  // namespace
