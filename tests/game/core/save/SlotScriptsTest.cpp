// The slot in play: save and load around the swap file and the time of day,
// the refill, a new game, erasing and copying slots with the menu's entries
// and flash, the save points and their titles.
#include <gtest/gtest.h>

#include <string>

#include "game/core/save/SaveGame.h"

namespace {

using namespace savetest;

class SlotScripts : public SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        FillState();
        SetGlobal(gv::save_room, 0);
        SetGlobal(gv::difficulty, 1);
        Put(control, iv::seed, 7);
    }
    std::string SwapPath() { return Str(Get(control, bv::working_directory)) + "\\swap.ini"; }
    void PutSwap() {
        rt::Ctx& c = Ctx(control);
        rt::Val fid = bi::file_text_open_write(c, SwapPath().c_str());
        bi::file_text_write_string(c, fid, "[Swap]");
        bi::file_text_close(c, fid);
    }
    bool SwapExists() { return Num(bi::file_exists(Ctx(control), SwapPath().c_str())) > 0.5; }
    // A slot file holding a game whose gametime marks it.
    void PutSlot(int slot, double gametime) {
        SetGlobal(gv::gametime, gametime);
        Call(scr::sv6_save, ("save" + std::to_string(slot + 1)).c_str());
    }
    double SlotTime(int slot) {
        EXPECT_EQ(Num(Call(scr::sv6_load_details, ("save" + std::to_string(slot + 1)).c_str())), 1);
        return Num(Global(gv::gametime));
    }
};

TEST_F(SlotScripts, SavingAndLoadingRemoveTheSwapFile) {
    PutSwap();
    ASSERT_TRUE(SwapExists());
    Call(scr::save_game, "save1");
    EXPECT_TRUE(Exists("save1"));
    EXPECT_FALSE(SwapExists());
    PutSwap();
    Call(scr::load_game, "save1");
    EXPECT_FALSE(SwapExists());
    Call(scr::save_game, "save1");
    EXPECT_TRUE(Exists("save1")) << "nothing to delete is no error";
}

TEST_F(SlotScripts, LoadingMovesTheSurfaceToItsLaterTimeAfterAnyOfFourMarks) {
    const struct {
        const char* mark;
        rt::GVar array;
        int index;
        double swapped;
    } cases[] = {{"event 176", gv::event, 176, 215}, {"vordead 23", gv::vordead, 23, 215},
                 {"vordead 24", gv::vordead, 24, 215}, {"item 215", gv::item, 215, 215},
                 {"the swapped item 60", gv::item, 60, 60}};
    for (const auto& t : cases) {
        for (rt::GVar a : {gv::event, gv::vordead, gv::item})
            for (int n : {176, 23, 24, 215, 60}) SetGlobal(a, n, 0);
        SetGlobal(t.array, t.index, 1);
        // The swap tables travel in the save's randomizer section.
        Put(control, iv::mod_215, t.swapped);
        Call(scr::save_game, "save1");
        Call(scr::load_game, "save1");
        EXPECT_EQ(Num(Global(gv::timeofday)), 1) << t.mark;
        SetGlobal(t.array, t.index, 0);
        Call(scr::save_game, "save1");
        Call(scr::load_game, "save1");
        EXPECT_EQ(Num(Global(gv::timeofday)), 0) << "no mark besides " << t.mark;
    }
}

TEST_F(SlotScripts, TheRefillFillsUpToTheMaximums) {
    const struct {
        rt::GVar value, maximum;
    } pairs[] = {{gv::playerhealth, gv::maxhealth}, {gv::missiles, gv::maxmissiles},
                 {gv::smissiles, gv::maxsmissiles}, {gv::pbombs, gv::maxpbombs}};
    double n = 0;
    for (const auto& p : pairs) {
        SetGlobal(p.value, 500);
        SetGlobal(p.maximum, 30 + ++n);
    }
    SetGlobal(gv::etanks, 4);
    Call(scr::refill_heath_ammo);
    n = 0;
    for (const auto& p : pairs) EXPECT_EQ(Num(Global(p.value)), 30 + ++n);
    EXPECT_EQ(Num(Global(gv::etanks)), 4);
}

TEST_F(SlotScripts, ANewGameReplacesTheSlotAndItsCompanionsAndStartsOnTheShip) {
    SetGlobal(gv::saveslot, 1);
    PutSlot(1, 777);
    for (const char* name : {"random2.ini", "save2.dat", "random1.ini", "save1.dat"}) h.PutFile(name, "x");
    SetGlobal(gv::gametime, 0);
    Call(scr::start_new_game);
    EXPECT_FALSE(Exists("random2.ini"));
    EXPECT_FALSE(Exists("save2.dat"));
    EXPECT_TRUE(Exists("random1.ini"));
    EXPECT_TRUE(Exists("save1.dat"));
    EXPECT_EQ(SlotTime(1), 0) << "the fresh game replaced the old one";
    EXPECT_EQ(Num(Global(gv::targetroom)), 21);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 0);
    EXPECT_EQ(Num(Global(gv::save_x)), 3408);
    EXPECT_EQ(Num(Global(gv::save_y)), 1184);
    EXPECT_EQ(Num(Global(gv::ingame)), 1);
}

TEST_F(SlotScripts, ErasingClearsTheSlotsEntryAndFlashesItsRow) {
    SetGlobal(gv::saveslot, 2);
    PutSlot(2, 5);
    for (const char* name : {"random3.ini", "save3.dat"}) h.PutFile(name, "x");
    int32_t entries[3];
    for (int n = 0; n < 3; ++n) {
        entries[n] = h.Create("oMenuSaveSlot", 0, 0);
        Put(entries[n], iv::slot, n);
        Put(entries[n], iv::saveexists, 1);
        Put(entries[n], iv::smode, 1);
    }
    Call(scr::erase_save);
    for (const char* name : {"save3", "random3.ini", "save3.dat"}) EXPECT_FALSE(Exists(name)) << name;
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Num(Get(entries[n], iv::saveexists)), n == 2 ? 0 : 1);
        EXPECT_EQ(Num(Get(entries[n], iv::smode)), n == 2 ? 0 : 1);
    }
    std::vector<CInstance*> flashes = h.InstancesOf("oSlotFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->x, 45);
    EXPECT_EQ(flashes[0]->y, 121);
}

TEST_F(SlotScripts, CopyingReplacesTheTargetAndItsCompanions) {
    PutSlot(0, 100);
    PutSlot(2, 300);
    h.PutFile("save3.dat", "old");
    h.PutFile("random3.ini", "x");
    h.PutFile("random1.ini", "x");
    Call(scr::copy_save, 0, 2);
    EXPECT_EQ(Bytes("save3"), Bytes("save1"));
    EXPECT_FALSE(Exists("save3.dat")) << "the source has none";
    EXPECT_FALSE(Exists("random3.ini"));
    EXPECT_TRUE(Exists("random1.ini"));
    std::vector<CInstance*> flashes = h.InstancesOf("oSlotFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->y, 121);

    h.PutFile("save2.dat", "companion");
    PutSlot(1, 200);
    Call(scr::copy_save, 1, 0);
    EXPECT_EQ(Bytes("save1.dat"), "companion");
    EXPECT_EQ(SlotTime(0), 200);
}

TEST_F(SlotScripts, CopyingFromAnEmptySlotOrOntoItselfChangesNothing) {
    PutSlot(0, 100);
    const std::string saved = Bytes("save1");
    Call(scr::copy_save, 0, 0);
    EXPECT_EQ(Bytes("save1"), saved);
    Call(scr::copy_save, 1, 0);
    EXPECT_EQ(Bytes("save1"), saved);
    EXPECT_TRUE(h.InstancesOf("oSlotFlash").empty());
}

TEST_F(SlotScripts, SavePointsGiveTheirRoomAndPosition) {
    const struct {
        double point, event203, room, x, y;
    } cases[] = {{0, 0, 21, 3408, 1184}, {8, 0, 90, 480, 160},  {13, 0, 44, 128, 176},
                 {16, 0, 228, 160, 160}, {16, 1, 199, 192, 160}, {25, 0, 390, 160, 208},
                 {26, 0, 393, 240, 112}};
    for (const auto& t : cases) {
        SetGlobal(gv::save_room, t.point);
        SetGlobal(gv::event, 203, t.event203);
        Call(scr::set_start_location);
        EXPECT_EQ(Num(Global(gv::start_room)), t.room) << t.point;
        EXPECT_EQ(Num(Global(gv::save_x)), t.x) << t.point;
        EXPECT_EQ(Num(Global(gv::save_y)), t.y) << t.point;
    }
    for (double outside : {27.0, -1.0, 2.5}) {
        SetGlobal(gv::save_room, outside);
        Call(scr::set_start_location);
        EXPECT_EQ(Num(Global(gv::start_room)), 393) << outside;
    }
}

TEST_F(SlotScripts, TitlesAreLookedUpByTwoDigitKeys) {
    rt::ScriptFake text(scr::get_text, [](CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) -> DynValue* {
        rt::Ctx c{self, other, "get_text", result, argc, args};
        return c.ret(c.arg(0) + "/" + c.arg(1));
    });
    const struct {
        double number;
        const char* title;
    } cases[] = {{3, "SaveLocation/Save03"}, {3.7, "SaveLocation/Save03"}, {-0.5, "SaveLocation/Save00"},
                 {26, "SaveLocation/Save26"}, {27, nullptr}, {-1, nullptr}, {100, nullptr}};
    for (const auto& t : cases) {
        const rt::Val title = Call(scr::get_save_title, t.number);
        if (t.title) EXPECT_EQ(Str(title), t.title) << t.number;
        else EXPECT_TRUE(title.undefined()) << t.number;
    }
}

}  // namespace
