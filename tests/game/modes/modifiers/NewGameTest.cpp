// New-game item preparation by game mode: the extra modes' starting state,
// the mode flags and the randomizer passes each mode runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

class NewGame : public ModifiersGame {
protected:
    // Runs a new game in the mode with the randomizer's passes faked; answers
    // the passes that ran, in order.
    std::vector<std::string> Start(double mode) {
        rt::ScriptFake classic(scr::scr_randomizer, Record<scr::scr_randomizer>);
        rt::ScriptFake pure(scr::scr_randomizer_pure, Record<scr::scr_randomizer_pure>);
        rt::ScriptFake powerups(scr::scr_rand_split_powerups, Record<scr::scr_rand_split_powerups>);
        rt::ScriptFake items(scr::scr_randomizer_split_items, Record<scr::scr_randomizer_split_items>);
        FakeCalls().clear();
        SetGlobal(gv::gamemode, mode);
        SetGlobal(gv::lavastate, 0);
        SetGlobal(gv::monstersarea, 0);
        SetGlobal(gv::monstersleft, 0);
        for (int e : {4, 56, 155, 173, 204, 259}) SetGlobal(gv::event, e, 0);
        Put(control, iv::mod_randomgamebool, 5);
        Run(control, scr::scr_newgame);
        std::vector<std::string> passes;
        for (const FakeCall& call : FakeCalls()) passes.push_back(call.script);
        return passes;
    }
};

TEST_F(NewGame, TheNormalGameAndUnknownModesKeepTheWorld) {
    CreateController();
    for (double mode : {1.0, 0.0, 6.0, -2.0}) {
        EXPECT_TRUE(Start(mode).empty());
        EXPECT_EQ(Num(Global(gv::gamemode)), 1) << mode;
        EXPECT_EQ(Num(Global(gv::lavastate)), 0);
        EXPECT_EQ(Num(Global(gv::monstersarea)), 0);
        EXPECT_EQ(Num(Global(gv::event, 56)), 0);
        EXPECT_EQ(Num(Global(gv::monstersleft)), 47);
        EXPECT_EQ(Num(Get(control, iv::mod_randomgamebool)), 0);
    }
    EXPECT_EQ(Num(Get(control, iv::mod_bombs)), 0) << "the home items stay";
}

TEST_F(NewGame, EachExtraModeOpensTheWorldAndRunsItsPasses) {
    CreateController();
    const struct {
        double mode;
        std::vector<std::string> passes;
        double random, pure, split;
    } cases[] = {
        {2, {}, 0, 0, 0},
        {3, {"scr_randomizer"}, 1, 0, 0},
        {4, {"scr_randomizer_pure"}, 1, 1, 0},
        {5, {"scr_rand_split_powerups", "scr_randomizer_split_items"}, 1, 0, 1},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(Start(k.mode), k.passes) << k.mode;
        EXPECT_EQ(Num(Global(gv::gamemode)), k.mode);
        EXPECT_EQ(Num(Global(gv::lavastate)), 7);
        for (int e : {4, 56, 155, 173, 204, 259}) EXPECT_EQ(Num(Global(gv::event, e)), 1) << e;
        EXPECT_EQ(Num(Global(gv::event, 5)), 0);
        EXPECT_EQ(Num(Global(gv::monstersarea)), 38);
        EXPECT_EQ(Num(Global(gv::monstersleft)), 47);
        EXPECT_EQ(Num(Get(control, iv::mod_randomgamebool)), k.random) << k.mode;
        EXPECT_EQ(Num(Get(control, iv::mod_purerandombool)), k.pure) << k.mode;
        EXPECT_EQ(Num(Get(control, iv::mod_splitrandom)), k.split) << k.mode;
    }
}

}  // namespace
