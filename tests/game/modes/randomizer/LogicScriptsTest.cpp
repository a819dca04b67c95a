// The uncalled logic scripts: the argument-pair draw and the coin shuffles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

class LogicScripts : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    rt::Val Pool(std::initializer_list<int> items) {
        rt::Ctx& c = Ctx(control);
        rt::Val pool = bi::ds_list_create(c);
        for (int item : items) bi::ds_list_add(c, pool, item);
        Put(control, iv::list_locations, pool);
        return pool;
    }
};

TEST_F(LogicScripts, TheMiscDrawRefusesByItsArgumentPairs) {
    rt::Val pool = Pool({5, 58, 7, 6, 0});
    const double drawn = Num(Run(control, scr::scr_logic_misc, 1, 0, 1, 0, 1, 0, 1, 0));
    EXPECT_EQ(drawn, 5) << "bombs, power bombs, speed booster and space jump refused";
    EXPECT_EQ(Num(Get(control, iv::checkcounter)), 4);
    EXPECT_EQ(Num(Get(control, iv::temp_mod)), 5);
    EXPECT_EQ(Num(bi::ds_list_size(Ctx(control), pool)), 4);
    const double last = Num(bi::ds_list_find_value(Ctx(control), pool, 3));
    EXPECT_EQ(Num(Run(control, scr::scr_logic_misc, 1, 1, 0, 0, 0, 0, 0, 0)), last) << "a pair 1, 1 refuses nothing";
    bi::ds_list_destroy(Ctx(control), pool);
}

TEST_F(LogicScripts, TheMiscDrawEndsWhenNothingPasses) {
    rt::Val pool = Pool({0, 0});
    EXPECT_EQ(Num(Run(control, scr::scr_logic_misc, 1, 0, 0, 0, 0, 0, 0, 0)), 0);
    EXPECT_NE(h.GameConsole().find("scr_logic_misc: no entry of the pool passes its rule"), std::string::npos);
    bi::ds_list_destroy(Ctx(control), pool);
    pool = Pool({});
    EXPECT_TRUE(Run(control, scr::scr_logic_misc, 0, 0, 0, 0, 0, 0, 0, 0).undefined());
    bi::ds_list_destroy(Ctx(control), pool);
}

TEST_F(LogicScripts, ACoinShuffleKeepsItsEntries) {
    rt::Ctx& c = Ctx(control);
    rt::Val coins = bi::ds_list_create(c);
    bi::ds_list_add(c, coins, 1);
    Put(control, iv::list_speedbooster, coins);
    EXPECT_EQ(Num(Run(control, scr::scr_logic_SB_shuffle)), 1);
    EXPECT_EQ(Num(bi::ds_list_size(Ctx(control), coins)), 1);
    bi::ds_list_destroy(Ctx(control), coins);
    coins = bi::ds_list_create(Ctx(control));
    Put(control, iv::list_bombs, coins);
    EXPECT_TRUE(Run(control, scr::scr_logic_bomb_shuffle).undefined()) << "an empty coin list";
    bi::ds_list_destroy(Ctx(control), coins);
}

}  // namespace
