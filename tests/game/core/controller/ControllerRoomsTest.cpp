// The controller across rooms and runs: room start bringing the player in,
// quit and reload, the save-slot migration at game start, the capture of the
// screen and its release, and the mini-map neighbourhood.
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

class ControllerRooms : public InputGame {
protected:
    void PrepareGameFolder() override { h.GameFolder(); }
    bool Saved(const std::string& name) { return std::ifstream(h.GameFolder() + name).good(); }
    void RoomStart() { qvl_Object_oControl_Other_4(h.Instance(control), h.Instance(control)); }
};

TEST_F(ControllerRooms, ALoadedGameGetsOnePlayerAtTheSavePoint) {
    rt::ScriptFake fanfare(scr::mus_intro_fanfare, Record<scr::mus_intro_fanfare>);
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::save_x, 120);
    SetGlobal(gv::save_y, 200);
    RoomStart();
    ASSERT_EQ(h.InstancesOf("oCharacter").size(), 1u);
    const int32_t player = h.InstancesOf("oCharacter")[0]->id;
    EXPECT_EQ(Num(Get(player, bv::x)), 120);
    EXPECT_EQ(Num(Get(player, bv::y)), 200);
    EXPECT_EQ(Num(Get(player, iv::juststarted)), 100);
    EXPECT_EQ(Num(Get(control, iv::player)), player);
    EXPECT_EQ(Num(Get(player, bv::persistent)), 1);
    EXPECT_EQ(Num(Get(control, iv::fadedone)), 0);
    RoomStart();
    EXPECT_EQ(h.InstancesOf("oCharacter").size(), 1u) << "none when one is present";
    EXPECT_EQ(FakeCalls().size(), 1u) << "one fanfare";
}

TEST_F(ControllerRooms, AQuitRemovesThePlayAndGoesToTheTitleThroughTheTransition) {
    rt::ScriptFake change(scr::room_change, Record<scr::room_change>);
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::darkness, 2);
    h.Create("oCharacter", 50, 50);
    Put(control, iv::quitgame, 1);
    Put(control, iv::reloadgame, 0);
    Put(control, iv::malpha, 0.5);
    RoomStart();
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
    EXPECT_EQ(Num(Global(gv::darkness)), 0);
    EXPECT_EQ(Num(Get(control, iv::quitgame)), 0);
    EXPECT_TRUE(h.InstancesOf("oCharacter").empty() || h.InstancesOf("oCharacter")[0]->marked);
    ASSERT_EQ(FakeCalls().size(), 1u);
    EXPECT_EQ(FakeCalls()[0].args, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Num(Get(control, iv::malpha)), 0.5) << "the event ends at once";
}

TEST_F(ControllerRooms, AReloadGoesStraightToTheLoadingRoom) {
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::newgame, 1);
    h.Create("oCharacter", 50, 50);
    Put(control, iv::quitgame, 1);
    Put(control, iv::reloadgame, 1);
    RoomStart();
    EXPECT_EQ(Num(Global(gv::newgame)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), 15);
}

TEST_F(ControllerRooms, GameStartCopiesOldSlotsOnlyWhenNoSlotHasItsPresentName) {
    h.PutFile("saveX2", "two");
    h.PutFile("saveX3", "three");
    qvl_Object_oControl_Other_2(h.Instance(control), h.Instance(control));
    EXPECT_FALSE(Saved("save1"));
    EXPECT_TRUE(Saved("save2"));
    EXPECT_TRUE(Saved("save3"));
    EXPECT_TRUE(Saved("saveX2")) << "the old files stay";
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
    EXPECT_EQ(Num(Get(control, iv::debug)), 0);
    EXPECT_TRUE(Saved("config.ini"));

    std::remove((h.GameFolder() + "save2").c_str());
    std::remove((h.GameFolder() + "save3").c_str());
    h.PutFile("save1", "one");
    qvl_Object_oControl_Other_2(h.Instance(control), h.Instance(control));
    EXPECT_FALSE(Saved("save2")) << "one present slot stops the migration";
}

// The display-less harness makes no surfaces: the surface built-ins answer
// as a device would and are recorded.
TEST_F(ControllerRooms, TheCaptureLivesUntilTheNextRoomHasFadedIn) {
    gametest::DrawRecorder surfaces({"surface_exists", "surface_create", "surface_set_target", "draw_surface",
                                     "surface_reset_target", "surface_save", "surface_free"});
    surfaces.Answer("surface_exists", {0, 1});
    surfaces.Answer("surface_create", 7);
    Put(control, iv::fadedone, 0);
    bi::event_user(Ctx(control), 3);
    EXPECT_EQ(Num(Get(control, iv::screen_surface)), 7);
    ASSERT_EQ(surfaces.Calls("surface_create").size(), 1u);
    EXPECT_EQ(surfaces.Calls("surface_create")[0].args, (std::vector<std::string>{"512", "256"}));
    ASSERT_EQ(surfaces.Calls("surface_save").size(), 1u);
    EXPECT_EQ(surfaces.Calls("surface_save")[0].args.at(1), "tempscr");
    bi::event_user(Ctx(control), 3);
    EXPECT_EQ(surfaces.Calls("surface_create").size(), 1u) << "the surface is reused";
    EXPECT_EQ(surfaces.Calls("surface_save").size(), 2u) << "the file is written again";

    h.PutFile("tempscr", "picture");
    SetGlobal(gv::transitiontype, 3);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(surfaces.Calls("surface_free").empty()) << "still fading in";
    EXPECT_TRUE(Saved("tempscr"));
    EXPECT_EQ(Num(Global(gv::transitiontype)), 3);
    Put(control, iv::fadedone, 1);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(surfaces.Calls("surface_free").size(), 1u);
    EXPECT_EQ(surfaces.Calls("surface_free")[0].args, (std::vector<std::string>{"7"}));
    EXPECT_FALSE(Saved("tempscr"));
    EXPECT_EQ(Num(Global(gv::transitiontype)), 0);
}

TEST_F(ControllerRooms, TheMiniMapWindowFollowsThePlayersCellAndTheMarker) {
    for (int x = 0; x < 80; ++x)
        for (int y = 29; y < 33; ++y) {
            Ctx(-1)[gv::map](x, y) = x * 100 + y;
            Ctx(-1)[gv::dmap](x, y) = x % 2;
        }
    SetGlobal(gv::mapposx, 10);
    SetGlobal(gv::mapposy, 31);
    SetGlobal(gv::mapmarker, 1);
    SetGlobal(gv::mapmarkerx, 12);
    SetGlobal(gv::mapmarkery, 30);
    bi::event_user(Ctx(control), 2);
    EXPECT_EQ(Num(Get(control, iv::moffx)), 2);
    EXPECT_EQ(Num(Get(control, iv::moffy)), -1);
    EXPECT_EQ(Str(Get(control, iv::m1)), "1031");
    EXPECT_EQ(Str(Get(control, iv::m2)), "830");
    EXPECT_EQ(Str(Get(control, iv::m15)), "1232");
    EXPECT_EQ(Num(Get(control, iv::dm9)), 1);

    SetGlobal(gv::mapmarker, 0);
    SetGlobal(gv::mapposx, 1);
    bi::event_user(Ctx(control), 2);
    EXPECT_EQ(Num(Get(control, iv::moffx)), 2) << "no marker keeps the offsets";
    EXPECT_EQ(Str(Get(control, iv::m7)), "831") << "a cell left of the map keeps its pair";
    EXPECT_EQ(Str(Get(control, iv::m8)), "31");
}

}  // namespace
