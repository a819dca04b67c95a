// The pure-random mode through a new game in mode 4: every item dealt once,
// the speed-booster walls and guarded locations keep their refused items
// out, a seed repeats its deal, and a draw with nothing acceptable left ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/modes/randomizer/RandomizerGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace {

using namespace modifierstest;

class PureRandom : public RandomizerGame {
protected:
    PureRandom() : RandomizerGame(4) {}
    double Control(rt::IVar v) { return Num(Get(control, v)); }
};

TEST_F(PureRandom, EverySeedDealsEachItemOnceAndKeepsTheRules) {
    std::vector<double> homes;
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) homes.push_back(location.number);
    std::sort(homes.begin(), homes.end());
    const rt::IVar walls[] = {iv::mod_54,  iv::mod_55,  iv::mod_110, iv::mod_161, iv::mod_162, iv::mod_201,
                              iv::mod_204, iv::mod_205, iv::mod_207, iv::mod_208, iv::mod_209, iv::mod_212,
                              iv::mod_301, iv::mod_305, iv::mod_306, iv::mod_307, iv::mod_309, iv::mod_255};
    for (double seed = 1; seed <= 20; ++seed) {
        std::vector<double> table = NewGame(seed);
        std::sort(table.begin(), table.end());
        EXPECT_EQ(table, homes) << seed;
        for (rt::IVar wall : walls)
            for (double refused : {0.0, 4.0, 6.0, 7.0}) EXPECT_NE(Control(wall), refused) << seed;
        EXPECT_NE(Control(iv::mod_110), 8);
        EXPECT_NE(Control(iv::mod_110), 3);
        EXPECT_NE(Control(iv::mod_53), 0);
        for (double refused : {4.0, 6.0}) EXPECT_NE(Control(iv::mod_57), refused);
        EXPECT_NE(Control(iv::mod_259), 8);
        EXPECT_NE(Control(iv::mod_300), 8);
        for (rt::IVar early : {iv::mod_51, iv::mod_56, iv::mod_60}) EXPECT_GE(Control(early), 50) << seed;
        EXPECT_EQ(Control(iv::mod_206), 206);
        EXPECT_EQ(Control(iv::mod_253), 253);
        EXPECT_EQ(Control(iv::mod_purerandombool), 1);
        EXPECT_EQ(Control(iv::mod_randomgamebool), 1);
    }
}

TEST_F(PureRandom, AManualSeedRepeatsItsDealAndTheGeneratorGoesBack) {
    bi::random_set_seed(Ctx(control), 99);
    const std::vector<double> first = NewGame(31337);
    EXPECT_EQ(Num(bi::random_get_seed(Ctx(control))), 99);
    EXPECT_EQ(first, NewGame(31337));
    EXPECT_EQ(Control(iv::seed), 31337);
    Put(control, iv::mod_insanitymode, 1);
    NewGame(31337);
    EXPECT_EQ(Control(iv::mod_254), 254);
    EXPECT_TRUE(h.GameConsole().find("no entry of the pool passes") == std::string::npos) << h.GameConsole();
}

TEST_F(PureRandom, ADrawWithNothingAcceptableLeftTakesTheLastEntryAndSaysSo) {
    rt::Ctx& c = Ctx(control);
    rt::Val pool = bi::ds_list_create(c);
    for (int item : {0, 2, 3}) bi::ds_list_add(c, pool, item);
    Put(control, iv::list_locations, pool);
    Put(control, iv::mod_111, 6);
    const double drawn = Num(Run(control, scr::scr_random_draw_112));
    EXPECT_TRUE(drawn == 0 || drawn == 2 || drawn == 3);
    EXPECT_EQ(Num(bi::ds_list_size(Ctx(control), pool)), 2);
    EXPECT_NE(h.GameConsole().find("scr_random_draw_112: no entry of the pool passes its rule"), std::string::npos);
    bi::ds_list_destroy(Ctx(control), pool);
    pool = bi::ds_list_create(Ctx(control));
    Put(control, iv::list_locations, pool);
    EXPECT_TRUE(Run(control, scr::scr_random_draw_112).undefined()) << "an empty pool gives undefined";
    bi::ds_list_destroy(Ctx(control), pool);
}

TEST_F(PureRandom, TheWallDrawSetsTheFlagsOfWhatItPlaces) {
    rt::Ctx& c = Ctx(control);
    rt::Val pool = bi::ds_list_create(c);
    for (int item : {4, 7, 6, 0}) bi::ds_list_add(c, pool, item);
    Put(control, iv::list_locations, pool);
    for (rt::IVar flag : {iv::bombs_wall, iv::hijump_wall, iv::spacejump_wall, iv::threecount}) Put(control, flag, 0);
    Put(control, iv::threecount, 3);
    EXPECT_EQ(Num(Run(control, scr::scr_logic_SB_wall, 1, 1, 1, 1, 1)), 0) << "three placed, 0 passes";
    EXPECT_EQ(Control(iv::bombs_wall), 1);
    EXPECT_EQ(Control(iv::threecount), 4);
    EXPECT_EQ(Control(iv::checkcounter), 7);
    const double second = Num(Run(control, scr::scr_logic_SB_wall, 0, 1, 1, 1, 1));
    EXPECT_EQ(second, 4) << "6 refused by the first argument, 7 always";
    EXPECT_EQ(Control(iv::hijump_wall), 1);
    bi::ds_list_destroy(Ctx(control), pool);
}

TEST_F(PureRandom, TheClassTests) {
    const struct {
        double n, pu, puOrEt;
    } cases[] = {{0, 1, 1}, {14, 1, 1}, {1, 0, 0}, {15, 0, 0}, {50, 0, 1}, {2.9, 1, 1}, {-0.5, 1, 1},
                 {-1, 0, 0}, {254, 0, 1}, {306, 0, 1}, {253, 0, 0}, {255, 0, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(Num(Run(control, scr::scr_PU, k.n)), k.pu) << k.n;
        EXPECT_EQ(Num(Run(control, scr::scr_PUorET, k.n)), k.puOrEt) << k.n;
    }
}

}  // namespace
