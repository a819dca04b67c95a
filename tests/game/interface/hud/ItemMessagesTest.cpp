// The hand-off to the item room for a major upgrade, and the pop-up line of
// an expansion.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace controllertest;
using gametest::DrawRecorder;

class ItemMessages : public ControllerGame {};

TEST_F(ItemMessages, APopupReplacesTheOneOnScreen) {
    const int32_t caller = NewCharacter(0, 0);
    Run(caller, scr::popup_text, "first");
    Run(caller, scr::popup_text, "second");
    const auto popups = h.InstancesOf("oPopupText");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(Str(Get(popups[0]->id, iv::text)), "second");
    EXPECT_EQ(Num(Get(popups[0]->id, bv::x)), 0);
    EXPECT_EQ(Num(Get(popups[0]->id, bv::y)), 0);
}

TEST_F(ItemMessages, TheItemMessageLeavesTheRoomWaitingForTheWayBack) {
    const int32_t room = h.CurrentRoom();
    const int32_t player = NewCharacter(120, 64);
    // The player's creation made the camera.
    const int32_t camera = h.InstancesOf("oCamera").back()->id;
    Put(camera, bv::x, 100);
    Put(camera, bv::y, 40);
    const int32_t control = h.Create("oControl", 0, 0);
    ASSERT_GT(control, 0);
    Put(camera, iv::targetx, 7);
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::offsetx, 9);
    DrawRecorder calls({"event_user", "room_goto"});
    Run(player, scr::display_itemmsg, "A", "B", "Jump", "");
    EXPECT_EQ(Str(Global(gv::itmtext1)), "A");
    EXPECT_EQ(Str(Global(gv::itmtext2)), "B");
    EXPECT_EQ(Str(Global(gv::btn1_name)), "Jump");
    EXPECT_EQ(Str(Global(gv::btn2_name)), "");
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
    EXPECT_EQ(Num(Global(gv::targetx)), 120);
    EXPECT_EQ(Num(Global(gv::targety)), 64);
    EXPECT_EQ(Num(Global(gv::offsetx)), 0);
    EXPECT_EQ(Num(Global(gv::offsety)), 0);
    EXPECT_EQ(Num(Global(gv::camstartx)), 100);
    EXPECT_EQ(Num(Global(gv::camstarty)), 40);
    EXPECT_EQ(Num(Get(camera, iv::targetx)), 100);
    EXPECT_EQ(Num(Get(camera, iv::targety)), 40);
    EXPECT_EQ(Num(Get(player, bv::room_persistent)), 1);
    EXPECT_EQ(Num(Get(player, bv::persistent)), 0);
    EXPECT_EQ(Num(Get(camera, bv::persistent)), 0);
    EXPECT_EQ(Num(Global(gv::currentroom)), room);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 3);
    ASSERT_EQ(calls.Calls().size(), 2u);
    EXPECT_EQ(calls.Calls()[0].name, "event_user");
    EXPECT_EQ(calls.Calls()[0].self, control) << "the controller copies the picture";
    EXPECT_EQ(calls.Calls()[0].args, std::vector<std::string>{"3"});
    EXPECT_EQ(calls.Calls()[1].name, "room_goto");
    h.Step(1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("itemroom"));
    EXPECT_EQ(h.CurrentRoom(), 10);
}

TEST_F(ItemMessages, ANotificationReplacesTheOneShowingWithTheCallersTime) {
    const int32_t caller = NewCharacter(0, 0);
    Run(caller, scr::make_notification, "Old", "Old text", 300, "", "");
    Run(caller, scr::make_notification, "Controls", "Steer | fire |", 500, "Jump", "Fire");
    const auto notices = h.InstancesOf("oNotification");
    ASSERT_EQ(notices.size(), 1u);
    const int32_t notice = notices[0]->id;
    EXPECT_EQ(Num(Get(caller, iv::notif)), notice);
    EXPECT_EQ(Str(Get(notice, iv::text1)), "Controls");
    EXPECT_EQ(Str(Get(notice, iv::text2)), "Steer | fire |");
    EXPECT_EQ(Num(Get(notice, bv::alarm, 0)), 500);
    EXPECT_EQ(Str(Get(notice, iv::btn1_name)), "Jump");
    EXPECT_EQ(Str(Get(notice, iv::btn2_name)), "Fire");
}

}  // namespace
