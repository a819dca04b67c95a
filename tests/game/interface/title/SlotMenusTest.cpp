// The main menu and the box menus of a slot: the cursor and its sounds, the
// hand-back, continuing, erasing, copying over a used slot, and the chains
// of new-game menus once the game is beaten or the parasite mode unlocked.
#include <gtest/gtest.h>

#include "game/interface/title/FrontEndGame.h"

namespace {

using namespace titletest;

class SlotMenus : public FrontEndGame {
protected:
    // The main menu, awake, over the slots the test saved.
    int32_t OpenMainMenu() {
        const int32_t menu = h.Create("oGameSelMenu", 0, 0);
        Steps(5);
        Sounds();
        return menu;
    }
    void SaveSlot(int slot, double gametime) {
        SetGlobal(gv::gametime, gametime);
        Call(scr::sv6_save, ("save" + std::to_string(slot + 1)).c_str());
    }
};

TEST_F(SlotMenus, TheMainMenuCursorWrapsAndFollowsWithTheSlot) {
    OpenMainMenu();
    Up();
    EXPECT_EQ(Cursor(), 6);
    EXPECT_EQ(Num(Global(gv::saveslot)), 6);
    Down();
    EXPECT_EQ(Cursor(), 0);
    Press({{iv::kDown, iv::kDownPushedSteps}, {iv::kUp, iv::kUpPushedSteps}});
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"move", "move", "move", "move"}));
    Put(control, iv::kDown, 1);
    Put(control, iv::kDownPushedSteps, 1);
    Steps(1);
    Put(control, iv::kDown, 0);
    EXPECT_EQ(Cursor(), 0) << "a held input does not repeat";
}

TEST_F(SlotMenus, ALockedGalleryOnlyPlaysItsSound) {
    const int32_t menu = OpenMainMenu();
    const int32_t gallery = GameHarness::Real(h.Slot(menu, iv::op.slot, 4));
    EXPECT_EQ(Num(Get(gallery, iv::enabled)), 0);
    SetGlobal(gv::curropt, 4);
    SetGlobal(gv::targetroom, -1);
    Confirm();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"select"});
    EXPECT_EQ(Num(Global(gv::targetroom)), -1);
}

TEST_F(SlotMenus, OptionsGalleryAndCreditsKeepTheTitleRoomForOneTrip) {
    SetGlobal(gv::gallery, 1, 1);
    const int32_t menu = OpenMainMenu();
    const struct {
        double cursor;
        const char* room;
    } cases[] = {{3, "rm_options"}, {4, "rm_gallery"}, {5, "rm_credits"}};
    for (const auto& t : cases) {
        SetGlobal(gv::curropt, t.cursor);
        SetGlobal(gv::creditsmenuopt, 0);
        Confirm();
        EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex(t.room)) << t.room;
        EXPECT_EQ(Num(Global(gv::creditsmenuopt)), t.cursor == 5 ? 1 : 0) << t.room;
        EXPECT_NE(h.CurrentRoom(), h.RoomIndex("titleroom"));
        bi::room_goto(Ctx(control), rm::titleroom);
        Steps(1);
        ASSERT_NE(h.Instance(menu), nullptr) << "the title room was kept, " << t.room;
        EXPECT_EQ(Num(Get(menu, bv::room_persistent)), 0) << "for one trip only";
        EXPECT_EQ(Num(Get(menu, iv::active)), 1) << "the menu stays active";
        EXPECT_EQ(Cursor(), t.cursor);
    }
    SetGlobal(gv::curropt, 6);
    Confirm();
    EXPECT_EQ(h.Step(1), 0) << "Exit ends the game";
}

TEST_F(SlotMenus, AUsedSlotContinuesAndACancelHandsBack) {
    SaveSlot(1, 500);
    const int32_t menu = OpenMainMenu();
    Down();
    Confirm();
    ASSERT_EQ(Count("oSlotMenu1"), 1u);
    EXPECT_EQ(Num(Get(menu, iv::active)), 0);
    const int32_t box = First("oSlotMenu1");
    EXPECT_EQ(Num(Get(box, bv::x)), 270);
    EXPECT_EQ(Num(Get(box, bv::y)), 104);
    Steps(9);
    Down();
    EXPECT_EQ(Cursor(), 1);
    Cancel();
    EXPECT_EQ(Cursor(), 10);
    // The cancel's own step is the first of nine closing steps.
    Steps(7);
    EXPECT_EQ(Count("oSlotMenu1"), 1u);
    Steps(1);
    EXPECT_EQ(Count("oSlotMenu1"), 0u);
    EXPECT_EQ(Cursor(), 1) << "back on the slot";
    Steps(4);
    EXPECT_EQ(Num(Get(menu, iv::active)), 0);
    Steps(1);
    EXPECT_EQ(Num(Get(menu, iv::active)), 1);
    Confirm();
    Steps(9);
    SetGlobal(gv::newgame, 5);
    Confirm();
    EXPECT_EQ(Num(Global(gv::newgame)), 0);
    EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex("rm_loading"));
}

TEST_F(SlotMenus, EraseAsksAndAnswersNoUnlessMovedToYes) {
    SaveSlot(0, 500);
    OpenMainMenu();
    for (bool yes : {false, true}) {
        Confirm();
        Steps(9);
        Down();
        Down();
        Confirm();
        Steps(9);
        ASSERT_EQ(Count("oSlotMenuErase"), 1u);
        EXPECT_EQ(Cursor(), 1) << "No first";
        Steps(9);
        ASSERT_EQ(Count("oMenuLabelR"), 1u);
        if (yes) Up();
        Confirm();
        EXPECT_EQ(Cursor(), 10);
        EXPECT_EQ(Exists("save1"), !yes);
        EXPECT_EQ(Count("oSlotFlash"), yes ? 1u : 0u);
        Steps(9);
        EXPECT_EQ(Count("oSlotMenuErase"), 0u);
        EXPECT_EQ(Cursor(), 0);
        Steps(5);
    }
    const int32_t entry = First("oMenuSaveSlot");
    EXPECT_EQ(Num(Get(entry, iv::saveexists)), 0);
}

TEST_F(SlotMenus, CopyingOverAUsedSlotAsksFirst) {
    SaveSlot(0, 100);
    SaveSlot(2, 300);
    const int32_t menu = OpenMainMenu();
    Confirm();
    Steps(9);
    Down();
    Confirm();
    Steps(9);
    ASSERT_EQ(Count("oSlotMenuCopy"), 1u);
    const int32_t chooser = First("oSlotMenuCopy");
    EXPECT_EQ(Num(Get(chooser, iv::targetslot)), 1);
    Steps(5);
    Down();
    EXPECT_EQ(Num(Get(chooser, iv::targetslot)), 2);
    EXPECT_EQ(Num(Get(chooser, bv::y)), 128);
    Confirm();
    ASSERT_EQ(Count("oSlotMenuOverwrite"), 1u);
    const int32_t overwrite = First("oSlotMenuOverwrite");
    EXPECT_EQ(Num(Get(overwrite, bv::x)), 270);
    EXPECT_EQ(Num(Get(overwrite, bv::y)), 148);
    EXPECT_EQ(Cursor(), 1) << "on No";
    Steps(9);
    Sounds();
    Up();
    Confirm();
    EXPECT_EQ(Bytes("save3"), Bytes("save1"));
    EXPECT_EQ(Count("oSlotMenuCopy"), 0u);
    std::vector<CInstance*> flashes = h.InstancesOf("oSlotFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->x, 45);
    EXPECT_EQ(flashes[0]->y, 121);
    const int32_t third = GameHarness::Real(h.Slot(menu, iv::op.slot, 2));
    EXPECT_EQ(Num(Get(third, iv::saveexists)), 1) << "the summaries were read again";
    EXPECT_EQ(Cursor(), 0);
    Steps(4);
    EXPECT_EQ(Num(Get(menu, iv::active)), 0);
    Steps(1);
    EXPECT_EQ(Num(Get(menu, iv::active)), 1);
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(SlotMenus, TheCopyTargetNeverIsTheSource) {
    SaveSlot(1, 100);
    OpenMainMenu();
    Down();
    Confirm();
    Steps(9);
    Down();
    Confirm();
    Steps(9 + 5);
    const int32_t chooser = First("oSlotMenuCopy");
    std::vector<double> targets{Num(Get(chooser, iv::targetslot))};
    for (int n = 0; n < 3; ++n) {
        if (n % 2) Up();
        else Down();
        targets.push_back(Num(Get(chooser, iv::targetslot)));
    }
    EXPECT_EQ(targets, (std::vector<double>{0, 2, 0, 2}));
    Confirm();
    EXPECT_EQ(Bytes("save3"), Bytes("save2")) << "an empty target is copied into at once";
}

TEST_F(SlotMenus, ABeatenGameOffersTheModesAndTheParasiteMode) {
    SetGlobal(gv::mod_gamebeaten, 1);
    SetGlobal(gv::mod_quorel_unlocked, 1);
    OpenMainMenu();
    Confirm();
    ASSERT_EQ(Count("oSlotMenu_gametypes"), 1u);
    Steps(9);
    Down();
    Down();
    Confirm();
    ASSERT_EQ(Count("oSlotMenu_random"), 1u);
    SetGlobal(gv::gamemode, 7);
    Steps(9);
    Confirm();
    EXPECT_EQ(Num(Global(gv::gamemode)), 3);
    ASSERT_EQ(Count("oSlotMenu_classic"), 1u);
    Steps(6);
    Down();
    Confirm();
    EXPECT_EQ(Num(Get(control, iv::mod_randomitems)), 1);
    ASSERT_EQ(Count("oSlotMenu_Quorel"), 1u);
    const int32_t difficulty = First("oSlotMenu_Quorel");
    EXPECT_EQ(Num(Get(difficulty, bv::y)), 60);
    Steps(10);
    EXPECT_EQ(Num(Get(difficulty, iv::active)), 0);
    Steps(1);
    EXPECT_EQ(Num(Get(difficulty, iv::active)), 1);
    Down();
    Down();
    EXPECT_EQ(Cursor(), 3);
    Confirm();
    EXPECT_EQ(Num(Global(gv::difficulty)), 2);
    EXPECT_EQ(Num(Get(control, iv::mod_quorel)), 1);
    EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), 4);
    EXPECT_EQ(Num(Global(gv::newgame)), 1);
}

TEST_F(SlotMenus, EveryChainEndsInTheDifficultyMenuOfTheUnlockState) {
    const struct {
        double quorelUnlocked;
        const char* ending;
    } cases[] = {{0, "oSlotMenu2"}, {1, "oSlotMenu_Quorel"}};
    for (const auto& t : cases) {
        SetGlobal(gv::mod_gamebeaten, 1);
        SetGlobal(gv::mod_quorel_unlocked, t.quorelUnlocked);
        const int32_t menu = OpenMainMenu();
        Confirm();
        Steps(9);
        Down();
        Confirm();
        EXPECT_EQ(Num(Global(gv::gamemode)), 2) << "new game plus";
        EXPECT_EQ(Count(t.ending), 1u) << t.ending;
        Steps(11);
        Cancel();
        Steps(12);
        EXPECT_EQ(Count(t.ending), 0u) << t.ending;
        EXPECT_EQ(Num(Get(control, iv::mod_quorel)), 0);
        EXPECT_EQ(Num(Global(gv::gamemode)), 2) << "a cancel keeps what the chain wrote";
        bi::instance_destroy(Ctx(menu));
        Steps(1);
    }
}

}  // namespace
