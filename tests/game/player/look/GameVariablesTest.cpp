// The player's game variables for a new or loaded game.
#include <gtest/gtest.h>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;
using namespace playertest;

TEST_F(LookGame, AFreshGameHasTheGripTheBallAndThirtyMissiles) {
    Control(iv::mod_Mstartingcount, 30);
    SetGlobal(gv::event, 350, 7);
    SetGlobal(gv::item, 5, 1);
    SetGlobal(gv::vordead, 3, 1);
    SetGlobal(gv::playerhealth, 12);
    for (int call = 1; call <= 2; ++call) {
        Run(control, scr::load_character_vars);
        EXPECT_EQ(Num(Global(gv::missiles)), 30) << call;
        EXPECT_EQ(Num(Global(gv::maxmissiles)), 30);
        EXPECT_EQ(Num(Global(gv::playerhealth)), 99);
        EXPECT_EQ(Num(Global(gv::maxhealth)), 99);
        EXPECT_EQ(Num(Global(gv::monstersleft)), 55);
        EXPECT_EQ(Num(Global(gv::monstersarea)), 1);
        EXPECT_EQ(Num(Global(gv::powergrip)), 1);
        EXPECT_EQ(Num(Global(gv::morphball)), 1);
        EXPECT_EQ(Num(Global(gv::spacejump)), 0);
        EXPECT_EQ(Num(Global(gv::vordead, 3)), 0);
        for (int i = 0; i < 350; ++i) ASSERT_EQ(Num(Global(gv::item, i)), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(Num(Global(gv::event, 0)), 0);
        EXPECT_EQ(Num(Global(gv::event, 350)), 7) << "entries past the cleared range survive";
        for (int entry : {0, 1, 4, 5, 10, 20, 30}) EXPECT_EQ(Num(Global(gv::log, entry)), 1) << entry;
        EXPECT_EQ(Num(Global(gv::log, 2)), 0);
    }
}

}  // namespace
