// The slot entries and their flash, the game-over screen, the gallery, and
// the new game that starts by itself after 100 seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/interface/title/FrontEndGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace titletest;
using gametest::DrawCall;
using gametest::DrawRecorder;

class Screens : public FrontEndGame {
protected:
    int32_t Entry(double slot, double y) {
        const int32_t entry = h.Create("oMenuSaveSlot", 64, y);
        Put(entry, iv::slot, slot);
        bi::event_user(Ctx(entry), 0);
        return entry;
    }
    // What the main menu fills in for a used slot.
    void FillSummary(int32_t entry) {
        Put(entry, iv::saveexists, 1);
        Put(entry, iv::smonsters, 7);
        Put(entry, iv::sprogress, "68");
        Put(entry, iv::sseed, " [12345]");
        Put(entry, iv::timestring, "1:02");
        Put(entry, iv::setanks, 0);
        bi::event_user(Ctx(entry), 0);
    }
};

TEST_F(Screens, EntriesSlideInAndDrawTheirSummary) {
    const int32_t entries[] = {Entry(0, 40), Entry(1, 84), Entry(2, 128)};
    const int arrivals[] = {10, 21, 32};
    int stepped = 0;
    for (int n = 0; n < 3; ++n) {
        Steps(arrivals[n] - 1 - stepped);
        EXPECT_LT(Num(Get(entries[n], bv::y)), Num(Get(entries[n], iv::targety))) << n;
        Steps(1);
        stepped = arrivals[n];
        EXPECT_EQ(Num(Get(entries[n], bv::y)), Num(Get(entries[n], iv::targety))) << n;
    }
    const int32_t entry = entries[1];
    FillSummary(entry);
    Put(entry, iv::sdifficulty, 3);
    Put(entry, iv::smode, 4);
    SetGlobal(gv::saveslot, 1);
    rt::ScriptFake text(scr::get_text, [](CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) -> DynValue* {
        rt::Ctx c{self, other, "get_text", result, argc, args};
        return c.ret(c.arg(1));
    });
    bi::event_user(Ctx(entry), 0);
    EXPECT_EQ(Str(Get(entry, iv::difftext)), "GameSlot_NewGame_Quorel");
    EXPECT_EQ(Str(Get(entry, iv::modeindex)), "GameSlot_NewGame_KT4Vandom");
    const struct {
        double tanks;
        std::vector<std::string> places;
    } cases[] = {{0, {}}, {3, {"68,88", "68,94", "74,88"}}, {12, {"68,88", "68,94", "74,88", "74,94", "80,88",
                                                                    "80,94", "86,88", "86,94", "92,88", "92,94"}}};
    DrawRecorder draw({"draw_sprite_ext", "draw_text"});
    for (const auto& t : cases) {
        Put(entry, iv::setanks, t.tanks);
        draw.Clear();
        Steps(1);
        std::vector<std::string> places;
        for (const DrawCall& call : draw.Calls("draw_sprite_ext"))
            if (call.self == entry) places.push_back(call.args[2] + "," + call.args[3]);
        EXPECT_EQ(places, t.places) << t.tanks << " tanks";
    }
    std::vector<std::string> texts;
    for (const DrawCall& call : draw.Calls("draw_text"))
        if (call.self == entry) texts.push_back(call.args[2]);
    // The outlined texts draw nine times each; the Vorlak count, the title and
    // the difficulty once, between the percentage and the mode line.
    const auto count = std::find(texts.begin(), texts.end(), "07");
    ASSERT_GE(texts.end() - count, 4);
    EXPECT_EQ(std::vector<std::string>(count, count + 4),
              (std::vector<std::string>{"07", "Save00", "GameSlot_NewGame_Quorel", "GameSlot_NewGame_KT4Vandom [12345]"}));
    EXPECT_EQ(*(count - 1), "68%");
}

TEST_F(Screens, AnErasedEntryShowsTheNewGameTextAtOnce) {
    const int32_t entry = Entry(0, 40);
    FillSummary(entry);
    Put(entry, iv::smode, 3);
    DrawRecorder draw({"draw_text"});
    Steps(1);
    Put(entry, iv::saveexists, 0);
    Put(entry, iv::smode, 0);
    bi::event_user(Ctx(entry), 0);
    draw.Clear();
    Steps(1);
    std::vector<DrawCall> texts = draw.Calls("draw_text");
    ASSERT_EQ(texts.size(), 2u);
    const std::string shadowY = std::to_string(int(Num(Get(entry, bv::y)) + 4));
    EXPECT_EQ(texts[0].args, (std::vector<std::string>{"158", shadowY, "[!]"})) << "the shadow";
}

TEST_F(Screens, AFlashFadesOverTenStepsAndGoesInTheEleventh) {
    Call(scr::saveslot_flash, 1);
    const int32_t flash = First("oSlotFlash");
    EXPECT_EQ(Num(Get(flash, bv::y)), 77);
    Steps(10);
    EXPECT_EQ(Count("oSlotFlash"), 1u);
    EXPECT_NEAR(Num(Get(flash, bv::image_alpha)), 0, 1e-6);
    Steps(1);
    EXPECT_EQ(Count("oSlotFlash"), 0u);
}

TEST_F(Screens, GameOverWaitsFiveStepsThenContinuesOrExits) {
    const struct {
        int downs;
        const char* room;
        double newgame;
    } cases[] = {{0, "rm_loading", 0}, {1, "titleroom", 5}, {2, "rm_loading", 0}};
    for (const auto& t : cases) {
        h.Create("oGameOverText", 160, 96);
        const int32_t menu = h.Create("oGameOverMenu", 160, 128);
        EXPECT_EQ(Count("oNormalOptionC"), 2u);
        SetGlobal(gv::newgame, 5);
        SetGlobal(gv::targetroom, -1);
        Steps(3);
        Down();
        EXPECT_EQ(Cursor(), 0) << "inert for five steps";
        for (int n = 0; n < t.downs; ++n) Down();
        Sounds();
        Confirm();
        EXPECT_EQ(Sounds(), std::vector<std::string>{"select"});
        EXPECT_EQ(Num(Global(gv::newgame)), t.newgame);
        if (std::string(t.room) == "titleroom") {
            EXPECT_EQ(Num(Global(gv::targetroom)), h.RoomIndex("titleroom"));
            EXPECT_EQ(Num(Global(gv::transitiontype)), 1);
            bi::event_user(Ctx(menu), 1);
            EXPECT_EQ(Count("oNormalOptionC"), 0u);
        } else {
            EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_loading"));
            ASSERT_TRUE(h.BootGame(BootRoom()));
            Steps(1);
            CreateController();
        }
        for (CInstance* i : h.InstancesOf("oGameOverText")) bi::instance_destroy(Ctx(i->id));
        for (CInstance* i : h.InstancesOf("oGameOverMenu")) bi::instance_destroy(Ctx(i->id));
        Steps(1);
    }
}

TEST_F(Screens, TheGalleryPassesOverLockedPictures) {
    SetGlobal(gv::gallery, 1, 1);
    const int32_t menu = h.Create("oGalleryMenu", 0, 0);
    int32_t options[3];
    const double xs[] = {16, 120, 224};
    for (int n = 0; n < 3; ++n) {
        options[n] = h.Create("oGalleryOption", xs[n], 16);
        Put(options[n], iv::optionid, n);
    }
    EXPECT_EQ(Cursor(), 1) << "the first unlocked picture";
    Steps(5);
    const struct {
        rt::IVar flag, counter;
        double cursor;
    } moves[] = {{iv::kLeft, iv::kLeftPushedSteps, 1},
                 {iv::kRight, iv::kRightPushedSteps, 1},
                 {iv::kDown, iv::kDownPushedSteps, 3},
                 {iv::kUp, iv::kUpPushedSteps, 1},
                 {iv::kDown, iv::kDownPushedSteps, 3},
                 {iv::kRight, iv::kRightPushedSteps, 1}};
    for (const auto& m : moves) {
        Press({{m.flag, m.counter}});
        EXPECT_EQ(Cursor(), m.cursor);
    }
    Confirm();
    EXPECT_EQ(Num(Get(menu, iv::state)), 2);
    EXPECT_EQ(Num(Get(menu, iv::bg_id)), Num(rt::Val(bg::bgEnding2)));
    // The opening step is the first of twenty steps of fading in.
    Steps(17);
    Confirm();
    EXPECT_EQ(Num(Get(menu, iv::img_fadeout)), 0) << "not yet fully shown";
    Confirm();
    EXPECT_EQ(Num(Get(menu, iv::img_fadeout)), 1);
    Steps(21);
    EXPECT_EQ(Num(Get(menu, iv::state)), 1);
    EXPECT_EQ(Num(Get(menu, iv::active)), 0);
    Steps(5);
    Down();
    Confirm();
    EXPECT_EQ(Cursor(), 4) << "the main menu's Gallery row";
    Steps(1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("titleroom"));
}

TEST_F(Screens, TheSelfStartingNewGameLeavesAfter6000Steps) {
    SetGlobal(gv::newgame, 0);
    h.Create("oNewGameIntro", 0, 0);
    Steps(5999);
    EXPECT_EQ(Num(Global(gv::newgame)), 0);
    Steps(1);
    EXPECT_EQ(Num(Global(gv::newgame)), 1);
    Steps(1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_loading"));
}

}  // namespace
