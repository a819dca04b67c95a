// Key, axis and button names, the three pad labellings and the button
// prompt pictures.
#include <gtest/gtest.h>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

TEST_F(InputGame, KeyNamesAreCharactersLanguageTextsOrTheCodesDigits) {
    rt::ScriptFake text(scr::get_text, KeyText);
    const struct {
        double code;
        const char* name;
    } cases[] = {
        {65, "A"}, {90, "Z"}, {48, "0"}, {222, "'"}, {220, "\\"}, {192, "`"}, {112, "112"}, {0, "0"}, {108, "108"},
        {164, "<AltLeft>"}, {16, "<Shift>"}, {161, "<RShift>"}, {105, "<NumPad9>"}, {32, "<SpaceBar>"},
    };
    for (const auto& k : cases) EXPECT_EQ(Str(Run(control, scr::get_keyname, k.code)), k.name) << k.code;
    EXPECT_EQ(Str(Run(control, scr::get_joyaxisname, 6)), "<POV>");
    EXPECT_EQ(Str(Run(control, scr::get_joyaxisname, 7)), "<POV>");
    EXPECT_TRUE(Run(control, scr::get_joyaxisname, 8).undefined());
}

TEST_F(InputGame, PadButtonNamesFollowThePromptStyle) {
    rt::ScriptFake text(scr::get_text, KeyText);
    const struct {
        double style;
        double button;
        const char* name;
    } cases[] = {
        {0, 32769, "A"},        {3, 32769, "B"},          {2, 32770, "A"},        {1.9, 32769, "<Cross>"},
        {4, 32772, "Y"},        {-1, 32777, "<Back>"},    {1, 32777, "<Select>"}, {2, 32775, "<ZL>"},
        {0, 32781, ""},         {1, 0, ""},
    };
    for (const auto& k : cases) {
        Put(control, iv::mod_buttonsconfig, k.style);
        EXPECT_EQ(Str(Run(control, scr::get_xjoybtnname, k.button)), k.name) << k.style << " " << k.button;
    }
}

TEST_F(InputGame, PromptSpritesFollowTheDeviceInUse) {
    rt::ScriptFake text(scr::get_text, KeyText);
    SetGlobal(gv::controltype, 0);
    EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "DPad")), spr::sKArrows.id);
    EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "Down")), rt::NOONE);
    EXPECT_EQ(Str(Run(control, scr::get_button_string, "Down")), "[<Down>]");
    EXPECT_EQ(Str(Run(control, scr::get_button_string, "Jump")), "[Z]");
    EXPECT_EQ(Str(Run(control, scr::get_button_string, "")), "");
    EXPECT_TRUE(Run(control, scr::get_button_string, "DPad").undefined());

    SetGlobal(gv::controltype, 2);
    Put(control, iv::mod_buttonsconfig, 5);
    SetGlobal(gv::opxjoybtn_a, 32770);
    EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "Jump")), spr::sOuyaBtnA.id);
    SetGlobal(gv::opxjoybtn_a, 32773);
    EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "Jump")), spr::sXJoyBtnLB.id) << "shoulders stay Xbox";
    EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "")), rt::NOONE);
    EXPECT_TRUE(Run(control, scr::get_button_sprite, "fire").undefined());

    SetGlobal(gv::controltype, 1);
    const struct {
        double button;
        const rt::Asset* sprite;
    } joy[] = {{16, &spr::sJoyBtn16}, {17, &spr::sJoyBtn17}, {32, &spr::sJoyBtnN}, {0, &spr::sJoyBtnN},
               {38, &spr::sDPadBtn}};
    for (const auto& k : joy) {
        SetGlobal(gv::opjoybtn_b, k.button);
        EXPECT_EQ(Num(Run(control, scr::get_button_sprite, "Fire")), k.sprite->id) << k.button;
    }
}

}  // namespace
