// Rebinding swaps the new value away from the control of the same group
// that held it.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

TEST_F(InputGame, RebindingJumpToTheFireKeySwapsTheTwo) {
    SetGlobal(gv::opkeybtn_a, 90);
    SetGlobal(gv::opkeybtn_b, 88);
    SetGlobal(gv::curropt, 4);
    Run(control, scr::remap_duplicate_kbkey, 88);
    EXPECT_EQ(Num(Global(gv::opkeybtn_b)), 90);
    Run(control, scr::map_kbkey, 4, 88);
    EXPECT_EQ(Num(Global(gv::opkeybtn_a)), 88);
    EXPECT_EQ(Num(Global(gv::opkeybtn_menu2)), 88) << "the menu keys are another group";
}

TEST_F(InputGame, JoystickAxesSwapAndPadRowsMapToTheirBindings) {
    SetGlobal(gv::opjoybtn_xax, 0);
    SetGlobal(gv::opjoybtn_yax, 1);
    SetGlobal(gv::curropt, 3);
    Run(control, scr::remap_duplicate_joyaxis, 1);
    Run(control, scr::map_joyaxisbtn, 3, 1);
    EXPECT_EQ(Num(Global(gv::opjoybtn_xax)), 1);
    EXPECT_EQ(Num(Global(gv::opjoybtn_yax)), 0);

    Run(control, scr::map_xjoybtn, 13, 32772);
    EXPECT_EQ(Num(Global(gv::opxjoybtn_menu2)), 32772);
    EXPECT_EQ(Num(Run(control, scr::get_control_xjoybtn, 13)), 32772);
    EXPECT_EQ(Num(Run(control, scr::get_control_joyaxisbtn, 8)), 38);
    EXPECT_TRUE(Run(control, scr::get_control_keycode, 15).undefined()) << "a row without a binding";
}

TEST_F(InputGame, OnlyTheFirstSharingMemberTakesTheOldValue) {
    SetGlobal(gv::opkeybtn_up, 70);
    SetGlobal(gv::opkeybtn_x, 70);
    SetGlobal(gv::opkeybtn_select, 83);
    SetGlobal(gv::curropt, 11);
    Run(control, scr::remap_duplicate_kbkey, 70);
    EXPECT_EQ(Num(Global(gv::opkeybtn_up)), 83);
    EXPECT_EQ(Num(Global(gv::opkeybtn_x)), 70);
    SetGlobal(gv::curropt, 20);
    Run(control, scr::remap_duplicate_kbkey, 83);
    EXPECT_EQ(Num(Global(gv::opkeybtn_up)), 0) << "a rebound row without a binding hands over 0";
}

}  // namespace
