// The road from start-up to a new game: the controller screen, the title's
// opening and prompt, the hand-over to the main menu, an empty slot's mode
// and difficulty menus, and the loading room's new game.
#include <gtest/gtest.h>

#include "game/interface/title/FrontEndGame.h"

namespace {

using namespace titletest;

class MainRoad : public FrontEndGame {};

TEST_F(MainRoad, TheControllerScreenLeavesInItsHundredEightiethStep) {
    h.Create("oIntroController", 0, 0);
    SetGlobal(gv::targetroom, -1);
    Steps(179);
    EXPECT_EQ(Num(Global(gv::targetroom)), -1);
    Steps(1);
    EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex("titleroom"));
}

TEST_F(MainRoad, TheTitleShowsItsPromptAtStep1600AndHandsOverAfterAPress) {
    h.Create("oPressStart", 160, 184);
    h.Create("oDrawTitleBG", 16, 16);
    const int32_t animation = h.Create("oTitleAnimation", 0, 0);
    const int32_t prompt = First("oPressStart");
    Steps(301);
    EXPECT_EQ(Count("oTitleText1"), 1u);
    Steps(1600 - 301);
    EXPECT_EQ(Num(Get(animation, iv::statetime)), 1600);
    EXPECT_EQ(Num(Get(prompt, bv::visible)), 0);
    Steps(1);
    EXPECT_EQ(Num(Get(prompt, bv::visible)), 1) << "shown in the step whose statetime was 1600";
    EXPECT_EQ(Count("oTitleText1") + Count("oTitleText2"), 0u);
    SetGlobal(gv::gamestarted, 0);
    Confirm();
    EXPECT_EQ(Count("oPressStart"), 0u);
    EXPECT_EQ(Count("oPressStart2"), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"start"});
    // Alarm 60 steps after the press, then 20 steps of fading.
    Steps(60 + 18);
    EXPECT_EQ(Count("oGameSelMenu"), 0u);
    Steps(1);
    EXPECT_EQ(Count("oGameSelMenu"), 1u);
    EXPECT_EQ(Count("oCheats"), 1u);
    EXPECT_EQ(Count("oDrawTitleBG"), 0u);
    EXPECT_EQ(Num(Global(gv::gamestarted)), 1);
}

TEST_F(MainRoad, AHeldPressSkipsTheOpeningFromStep60AndATapDoesNot) {
    h.Create("oPressStart", 160, 184);
    const int32_t animation = h.Create("oTitleAnimation", 0, 0);
    const int32_t prompt = First("oPressStart");
    Put(control, iv::kMenu1, 1);
    Put(control, iv::kMenu1PushedSteps, 1);
    Steps(59);
    EXPECT_EQ(Num(Get(prompt, bv::visible)), 0) << "no skip before step 60";
    Put(control, iv::kMenu1, 0);
    Steps(5);
    Put(control, iv::kMenu1, 1);
    Put(control, iv::kMenu1PushedSteps, 0);
    Steps(1);
    EXPECT_EQ(Num(Get(prompt, bv::visible)), 0) << "a tap is not held";
    Put(control, iv::kMenu1PushedSteps, 1);
    Steps(1);
    EXPECT_EQ(Num(Get(prompt, bv::visible)), 1);
    EXPECT_EQ(Num(Get(animation, iv::active)), 1);
    Put(control, iv::kMenu1, 0);
}

TEST_F(MainRoad, AnEmptySlotLeadsThroughTheModeAndDifficultyMenusToTheIntro) {
    SetGlobal(gv::mod_gamebeaten, 0);
    SetGlobal(gv::mod_quorel_unlocked, 0);
    h.Create("oGameSelMenu", 0, 0);
    Steps(3);
    Down();
    EXPECT_EQ(Cursor(), 0) << "no input before the fifth step";
    Down();
    EXPECT_EQ(Cursor(), 1) << "input from the fifth step";
    Up();
    Confirm();
    ASSERT_EQ(Count("oSlotMenu_normal_only"), 1u);
    const int32_t modes = First("oSlotMenu_normal_only");
    Steps(10);
    EXPECT_EQ(Count("oNormalOptionR"), 4u) << "the main menu's rows only";
    Steps(1);
    EXPECT_EQ(Count("oNormalOptionR"), 5u) << "the option comes in the eleventh step";
    EXPECT_EQ(Num(Get(modes, iv::active)), 1);
    Confirm();
    EXPECT_EQ(Num(Global(gv::gamemode)), 1);
    EXPECT_EQ(Count("oSlotMenu_normal_only"), 0u);
    ASSERT_EQ(Count("oSlotMenu2"), 1u);
    EXPECT_EQ(Cursor(), 1) << "Normal first";
    Steps(8);
    EXPECT_EQ(Count("oNormalOptionR"), 4u);
    Steps(1);
    EXPECT_EQ(Count("oNormalOptionR"), 7u) << "the options come in the ninth step";
    SetGlobal(gv::targetroom, -1);
    Confirm();
    EXPECT_EQ(Num(Global(gv::difficulty)), 1);
    EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), 1);
    EXPECT_EQ(Num(Get(control, iv::mod_quorel)), 0);
    EXPECT_EQ(Num(Global(gv::newgame)), 1);
    EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex("gameintroroom"));
    EXPECT_EQ(Num(Global(gv::transitiontype)), 0);
}

TEST_F(MainRoad, TheLoadingRoomStartsANewGameInTheChosenSlot) {
    SetGlobal(gv::newgame, 1);
    SetGlobal(gv::saveslot, 1);
    for (const char* name : {"random2.ini", "save2.dat"}) h.PutFile(name, "x");
    h.Create("oLoadGame", 16, 16);
    Steps(1);
    EXPECT_FALSE(Exists("random2.ini"));
    EXPECT_FALSE(Exists("save2.dat"));
    EXPECT_TRUE(Exists("save2"));
    EXPECT_EQ(Num(Global(gv::targetroom)), 21);
    EXPECT_EQ(Num(Global(gv::save_x)), 3408);
    EXPECT_EQ(Num(Global(gv::save_y)), 1184);
}

TEST_F(MainRoad, TheLoadingRoomLoadsTheSlotWhenNotANewGame) {
    SetGlobal(gv::save_room, 8);
    Call(scr::sv6_save, "save3");
    SetGlobal(gv::newgame, 0);
    SetGlobal(gv::saveslot, 2);
    SetGlobal(gv::save_room, 0);
    h.Create("oLoadGame", 16, 16);
    Steps(1);
    EXPECT_EQ(Num(Global(gv::save_room)), 8);
    EXPECT_EQ(Num(Global(gv::targetroom)), 90);
}

}  // namespace
