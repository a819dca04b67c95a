// The controller's pause paths (Escape and the start control), the player's
// death, the screenshot names, Alt+F4, the HUD layer's placement, and the
// touch poll with a stand-in touch controller.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

class ControllerServices : public InputGame {
protected:
    void PrepareGameFolder() override { h.GameFolder(); }
    // The pause paths read the player's place; its step is not needed.
    void PrepareGame() override {
        InputGame::PrepareGame();
        controllertest::PlayerAsBody(h);
    }
    void InGame() {
        SetGlobal(gv::ingame, 1);
        SetGlobal(gv::enablecontrol, 1);
        SetGlobal(gv::maxhealth, 99);
        SetGlobal(gv::playerhealth, 99);
        player = h.Create("oCharacter", 400, 250);
        camera = h.Create("oCamera", 380, 230);
        Put(player, iv::xVel, 0);
        Put(player, iv::yVel, 0);
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const FakeCall& call : FakeCalls()) names.push_back(call.script);
        return names;
    }
    int32_t player = -4;
    int32_t camera = -4;
};

TEST_F(ControllerServices, EscapePausesIntoPageThreeOfTheSubScreen) {
    rt::ScriptFake mute(scr::Mute_Loops, Record<scr::Mute_Loops>);
    InGame();
    h.KeyDown(27);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
    EXPECT_EQ(Num(Global(gv::targetx)), 400);
    EXPECT_EQ(Num(Global(gv::targety)), 250);
    EXPECT_EQ(Num(Global(gv::camstartx)), 380);
    EXPECT_EQ(Num(Global(gv::camstarty)), 230);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 2);
    EXPECT_EQ(Num(Global(gv::ssmode)), 3);
    EXPECT_EQ(Num(Global(gv::currentroom)), h.RoomIndex("rm_a0h02"));
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"Mute_Loops"}));
    EXPECT_EQ(h.CurrentRoom(), 16);
    EXPECT_EQ(h.Instance(player), nullptr) << "the player stays behind in the paused room";
    EXPECT_EQ(h.Instance(camera), nullptr);
}

TEST_F(ControllerServices, EscapeDoesNothingOutsidePlayOrWithoutControl) {
    InGame();
    for (auto globals : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        SetGlobal(gv::ingame, globals.first);
        SetGlobal(gv::enablecontrol, globals.second);
        h.KeyDown(27);
        ASSERT_EQ(h.Step(1), 1);
        h.KeyUp(27);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_NE(Num(Global(gv::ssmode)), 3);
        EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rm_a0h02"));
    }
}

TEST_F(ControllerServices, TheStartControlPausesIntoTheFirstPageThroughTheTransition) {
    rt::ScriptFake change(scr::room_change, Record<scr::room_change>);
    rt::ScriptFake mute(scr::Mute_Loops, Record<scr::Mute_Loops>);
    InGame();
    SetGlobal(gv::vibL, 1);
    bi::event_user(Ctx(control), 0);
    EXPECT_EQ(Num(Global(gv::targetx)), 400);
    EXPECT_EQ(Num(Global(gv::targety)), 250);
    EXPECT_EQ(Num(Global(gv::ssmode)), 0);
    EXPECT_EQ(Num(Get(control, bv::room_persistent)), 1);
    EXPECT_EQ(Num(Get(camera, bv::persistent)), 0);
    EXPECT_EQ(Num(Global(gv::vibL)), 0);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"room_change", "Mute_Loops"}));
    EXPECT_EQ(FakeCalls()[0].args, (std::vector<std::string>{"16", "3"}));
}

TEST_F(ControllerServices, DeathMakesThePlayerViewRelativeAndGoesToTheDeathRoom) {
    rt::ScriptFake fade(scr::mus_current_fadeout, Record<scr::mus_current_fadeout>);
    rt::ScriptFake stop(scr::sfx_stop_all, Record<scr::sfx_stop_all>);
    rt::ScriptFake play(scr::sfx_play, Record<scr::sfx_play>);
    InGame();
    Ctx(control)[bv::view_xview][0] = 300;
    Ctx(control)[bv::view_yview][0] = 100;
    bi::event_user(Ctx(control), 1);
    EXPECT_EQ(Num(Get(player, bv::x)), 100);
    EXPECT_EQ(Num(Get(player, bv::y)), 150);
    EXPECT_EQ(Num(Get(player, bv::visible)), 0);
    EXPECT_EQ(Num(Get(control, bv::view_xview, 0)), 0);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"mus_current_fadeout", "sfx_stop_all", "sfx_play"}));
    EXPECT_EQ(FakeCalls()[2].args, (std::vector<std::string>{"33"}));
    EXPECT_EQ(Num(Global(gv::gotolog)), -1);
    EXPECT_EQ(Num(Global(gv::transitiontype)), 3);
    EXPECT_EQ(Num(Global(gv::ingame)), 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), 18);
}

// Numbers 0 to 999 are padded to four digits; past them the next free
// unpadded number is taken, so nothing is replaced.
TEST_F(ControllerServices, F12NamesTheNextFreeScreenshot) {
    gametest::DrawRecorder shots({"screen_save"});
    shots.Answer("screen_save", 0);
    for (int n = 0; n < 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "snap/snap %04d.png", n);
        h.PutFile(name, "png");
    }
    h.KeyDown(123);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(shots.Calls().size(), 1u);
    EXPECT_EQ(shots.Calls()[0].args, (std::vector<std::string>{"snap/snap 0012.png"}));

    for (int n = 12; n < 1002; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "snap/snap %04d.png", n);
        h.PutFile(name, "png");
    }
    h.KeyUp(123);
    ASSERT_EQ(h.Step(1), 1);
    h.KeyDown(123);
    ASSERT_EQ(h.Step(1), 1);
    ASSERT_EQ(shots.Calls().size(), 2u);
    EXPECT_EQ(shots.Calls()[1].args, (std::vector<std::string>{"snap/snap 1002.png"}));
}

TEST_F(ControllerServices, AltF4EndsTheGameAndF4AloneDoesNot) {
    h.KeyDown(115);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_TRUE(h.Running());
    h.KeyUp(115);
    ASSERT_EQ(h.Step(1), 1);
    h.KeyDown(18);
    h.KeyDown(115);
    h.Step(2);
    EXPECT_FALSE(h.Running());
}

TEST_F(ControllerServices, TheHudLayerIsDrawnAtTheImagesScaleAndPlace) {
    rt::ScriptFake hud(scr::draw_gui, Record<scr::draw_gui>);
    InGame();
    gametest::DrawRecorder draw({"window_get_fullscreen", "window_get_width", "window_get_height", "surface_exists",
                                 "surface_set_target", "surface_reset_target", "draw_surface_ext",
                                 "application_get_position"});
    draw.Answer("window_get_fullscreen", 0);
    draw.Answer("window_get_width", 1600);
    draw.Answer("window_get_height", 1200);
    draw.Answer("surface_exists", 1);
    draw.Answer("draw_surface_ext", 0);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"draw_gui"}));
    // The game image goes first, in the Post-Draw event; the HUD last.
    const auto drawn = draw.Calls("draw_surface_ext");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().args.front(), "0") << "the HUD surface";
    EXPECT_EQ(std::vector<std::string>(drawn.back().args.begin() + 1, drawn.back().args.end()),
              (std::vector<std::string>{"0", "0", "5", "5", "0", "-1", "1"}));

    Put(control, iv::displaygui, 0);
    draw.Clear();
    FakeCalls().clear();
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(draw.Calls("draw_surface_ext").size(), drawn.size() - 1);
    EXPECT_TRUE(FakeCalls().empty());
}

// The touch path is dormant on the desktop: the tests call it with a
// stand-in touch controller whose buttons they hold.
class TouchKeys : public ControllerServices {
protected:
    void SetUp() override {
        ControllerServices::SetUp();
        touch = h.Create("oTouchControls", 0, 0);
        for (rt::IVar button : {iv::fire_pressed, iv::jump_pressed, iv::morph_pressed, iv::aimupleft_pressed,
                                iv::aimdownleft_pressed, iv::aimupright_pressed, iv::aimdownright_pressed,
                                iv::missile_pressed, iv::pause_pressed, iv::up_pressed, iv::down_pressed,
                                iv::left_pressed, iv::right_pressed})
            for (int i = 0; i < 2; ++i) Ctx(touch)[button][i] = -1;
        Put(touch, iv::joyx, 0);
        Put(touch, iv::joyy, 0);
        SetGlobal(gv::controltype, 2);
    }
    void Hold(rt::IVar button) { Ctx(touch)[button][0] = 1; }
    double Raw(rt::IVar v) { return Num(Get(control, v)); }
    int32_t touch = -4;
};

TEST_F(TouchKeys, TheFireButtonDrivesJumpAndMenuConfirm) {
    Hold(iv::fire_pressed);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_A), 1);
    EXPECT_EQ(Raw(iv::ctrl_Menu1), 1);
    EXPECT_EQ(Raw(iv::ctrl_B), 0);
    EXPECT_EQ(Num(Global(gv::controltype)), 0);
}

TEST_F(TouchKeys, AnAimButtonTurnsAPlayerFacingAwayExceptInBallForm) {
    InGame();
    const struct {
        rt::IVar v;
        double value;
    } player_[] = {{iv::LEFT, 18}, {iv::RIGHT, 19}, {iv::BALL, 23}, {iv::AIRBALL, 24}, {iv::SPIDERBALL, 27},
                   {iv::GRABBEDQUEENMORPH, 54}, {iv::GRABBEDQUEENBELLY, 55}, {iv::facing, 19}, {iv::state, 10}};
    for (const auto& p : player_) Put(player, p.v, p.value);
    SetGlobal(gv::ingame, 0);
    Hold(iv::aimupleft_pressed);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_L), 1);
    EXPECT_EQ(Raw(iv::ctrl_Left), 1);
    Put(player, iv::state, 23);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_L), 1);
    EXPECT_EQ(Raw(iv::ctrl_Left), 0);
    SetGlobal(gv::opaimstyle, 0);
    Ctx(touch)[iv::aimupleft_pressed][0] = -1;
    Hold(iv::aimdownleft_pressed);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_L2), 0) << "aim 2 needs the aiming style";
}

TEST_F(TouchKeys, TheStickIsGatedCrosswiseByTheArrows) {
    SetGlobal(gv::opxjoydz, 30);
    Put(touch, iv::joyx, -0.8);
    Run(control, scr::touch_keys);
    EXPECT_NEAR(Raw(iv::ctrl_Left), 0.8, 1e-9);
    EXPECT_EQ(Num(Global(gv::controltype)), 2);
    Hold(iv::up_pressed);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_Left), 0);
    Ctx(touch)[iv::up_pressed][0] = -1;
    Put(touch, iv::joyx, 0);
    Put(touch, iv::joyy, -0.5);
    Run(control, scr::touch_keys);
    EXPECT_EQ(Raw(iv::ctrl_Up), 1);
}

// A pad connected to the touch device: standard mode takes the Back key for
// a select binding, compatibility mode does not, and 0.7 runs neither mode.
TEST_F(TouchKeys, ThePadModesFollowTheCompatibilitySetting) {
    gametest::DrawRecorder pad({"gamepad_is_supported", "gamepad_is_connected", "gamepad_axis_value",
                                "gamepad_button_check"});
    pad.Answer("gamepad_is_supported", 1);
    pad.Answer("gamepad_is_connected", 1);
    pad.Answer("gamepad_axis_value", 0);
    pad.Answer("gamepad_button_check", 0);
    SetGlobal(gv::joydetected, 1);
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::opxjoybtn_sel, 32777);
    h.KeyDown(8);
    ASSERT_EQ(h.Step(1), 1);
    const struct {
        double mode, select, axisReads;
    } cases[] = {{0, 1, 2}, {1, 0, 2}, {0.7, 0, 0}};
    for (const auto& k : cases) {
        SetGlobal(gv::compatibilitymode, k.mode);
        pad.Clear();
        Run(control, scr::touch_keys);
        EXPECT_EQ(Raw(iv::ctrl_Select), k.select) << k.mode;
        EXPECT_EQ(double(pad.Calls("gamepad_axis_value").size()), k.axisReads) << k.mode;
    }
}

TEST_F(TouchKeys, ATouchPositionIsScaledToTheGuiLayer) {
    gametest::DrawRecorder sizes({"display_get_gui_width", "window_get_width", "display_get_width"});
    sizes.Answer("display_get_gui_width", 320);
    sizes.Answer("window_get_width", 640);
    sizes.Answer("display_get_width", 1920);
    EXPECT_EQ(Num(Run(control, scr::scr_mouse_gui_x, 160)), 80);
}

}  // namespace
