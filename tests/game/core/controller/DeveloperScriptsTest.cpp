// The developer scripts: fixed loadouts, and the prompts that write the game
// state, refusing indices the flag arrays do not hold.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"
#include "host/dialogs/Dialogs_Scripted.h"

namespace {

using namespace controllertest;

class DeveloperScripts : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
    }
    void Answer(const char* typed) {
        dialogs::Answer answer;
        answer.ok = true;
        answer.text = typed;
        backend.QueueModal(answer);
    }
    int32_t control = -4;
    dialogs::ScriptedBackend backend;
};

TEST_F(DeveloperScripts, LoadoutThreeEquipsItsColumn) {
    SetGlobal(gv::item, 8, 7);
    Run(control, scr::get_loadout, 3);
    EXPECT_EQ(Num(Get(control, iv::loadout)), 3);
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 110);
    EXPECT_EQ(Num(Global(gv::smissiles)), 10);
    EXPECT_EQ(Num(Global(gv::maxpbombs)), 0);
    EXPECT_EQ(Num(Global(gv::currentsuit)), 1);
    EXPECT_EQ(Num(Global(gv::playerhealth)), 699);
    EXPECT_EQ(Num(Global(gv::mtanks)), 15);
    EXPECT_EQ(Num(Global(gv::item, 6)), 1);
    EXPECT_EQ(Num(Global(gv::item, 8)), 0);
    EXPECT_EQ(Num(Global(gv::spacejump)), 1);
}

TEST_F(DeveloperScripts, LoadoutsWithoutAColumnWriteOnlyTheNumber) {
    for (double number : {6.0, 7.0, 8.0, 9.0, 11.0}) {
        SetGlobal(gv::missiles, 3);
        SetGlobal(gv::morphball, 0);
        Run(control, scr::get_loadout, number);
        EXPECT_EQ(Num(Get(control, iv::loadout)), number);
        EXPECT_EQ(Num(Global(gv::missiles)), 3) << number;
        EXPECT_EQ(Num(Global(gv::morphball)), 0) << number;
    }
}

TEST_F(DeveloperScripts, LoadoutZeroTakesTheModifiersStartingMissiles) {
    Put(control, iv::mod_Mstartingcount, 50);
    Run(control, scr::get_loadout, 0);
    EXPECT_EQ(Num(Global(gv::missiles)), 50);
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 30);
    EXPECT_EQ(Num(Global(gv::playerhealth)), 99);
}

TEST_F(DeveloperScripts, PromptsWriteTheAnswersIntoTheGameState) {
    Answer("203");
    Answer("5");
    Run(control, scr::set_eventstate);
    EXPECT_EQ(Num(Global(gv::event, 203)), 5);
    SetGlobal(gv::monstersarea, 4);
    Answer("3");
    Run(control, scr::set_lavalevel);
    EXPECT_EQ(Num(Global(gv::lavastate)), 3);
    EXPECT_EQ(Num(Global(gv::monstersarea)), 0);
    ASSERT_EQ(backend.shown.size(), 3u);
    EXPECT_EQ(backend.shown[0].text, "Event Number...");
    EXPECT_EQ(backend.shown[1].text, "Set To State...");
    EXPECT_EQ(backend.shown[2].text, "Set Lava Level...");
}

TEST_F(DeveloperScripts, AMonsterStateIsFollowedByTheAreaCheck) {
    rt::ScriptFake check(scr::check_areaclear, Record<scr::check_areaclear>);
    Answer("12");
    Answer("1");
    Run(control, scr::set_monsterstate);
    EXPECT_EQ(Num(Global(gv::vordead, 12)), 1);
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].script, "check_areaclear");
}

// A typed index outside the flag array, or not whole, writes nothing and
// says why on the console; the state is not asked for.
TEST_F(DeveloperScripts, IndicesOutsideTheFlagArraysAreRefused) {
    const struct {
        const rt::Script& script;
        const char* typed;
    } cases[] = {
        {scr::set_eventstate, "350"}, {scr::set_eventstate, "-1"}, {scr::set_itemstate, "2.5"},
        {scr::set_monsterstate, "100"},
    };
    rt::ScriptFake check(scr::check_areaclear, Record<scr::check_areaclear>);
    SetGlobal(gv::item, 2, 0);
    for (const auto& c : cases) {
        const size_t lines = h.GameConsoleLines().size();
        Answer(c.typed);
        Run(control, c.script);
        EXPECT_EQ(h.GameConsoleLines().size(), lines + 1) << c.script.name << " " << c.typed;
        EXPECT_NE(h.GameConsole().find("is not a whole number from 0 to"), std::string::npos);
    }
    EXPECT_TRUE(FakeCalls().empty()) << "no area check after a refused number";
    EXPECT_EQ(Num(Global(gv::item, 2)), 0) << "2.5 wrote nothing";
}

}  // namespace
