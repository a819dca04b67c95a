// The interface fonts replaced by the language fonts of "lang/fonts", sized
// from "sizes.ini" or by their defaults, with the text offsets that belong
// to them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Font/Font_Class.h"
#include "Font/Font_Main.h"
#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

std::string FontFileBytes() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int32_t FontSize(const rt::Val& font) {
    CFontLF* record = Font_Get(font.i32());
    return record ? record->GetSize() : -1;
}

class LanguageFonts : public ControllerGame {
protected:
    void CreateController() {
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
    }
    int32_t control = -4;
};

class TinyFontWithoutSizes : public LanguageFonts {
    void PrepareGameFolder() override {
        ASSERT_FALSE(FontFileBytes().empty()) << "the packaged font is missing";
        h.PutFile("lang/fonts/04b24.ttf", FontFileBytes());
    }
};

TEST_F(TinyFontWithoutSizes, TakesItsDefaultSizeAndOffset) {
    const int32_t before = FontSize(fnt::fontGUIDefault);
    CreateController();
    EXPECT_EQ(Num(Global(gv::fontMenuTiny)), 5);
    EXPECT_EQ(FontSize(Global(gv::fontMenuTiny)), 16);
    EXPECT_EQ(Num(Get(control, iv::subScrItemOffset)), -6);
    EXPECT_EQ(FontSize(Global(gv::fontGUI)), before) << "no 04b09 file, no replacement";
    EXPECT_EQ(Num(Get(control, iv::GUIOffset)), 0);
}

class LargeFontWithSizes : public LanguageFonts {
    void PrepareGameFolder() override {
        h.PutFile("lang/fonts/04b09.ttf", FontFileBytes());
        h.PutFile("lang/fonts/sizes.ini",
                  "[Sizes]\n04b09_(large)=24\n04b24=20\n[Offsets]\n04b09_(large)_offset=2\n04b24_offset=-3\n");
    }
};

TEST_F(LargeFontWithSizes, ReadsTheSizeAndOffsetsOfTheFontsItHas) {
    const int32_t tiny = FontSize(fnt::fontMenuTinyDefault);
    CreateController();
    EXPECT_EQ(FontSize(Global(gv::fontGUI)), 24);
    EXPECT_EQ(FontSize(Global(gv::fontSubScr)), 8) << "the small size's default";
    EXPECT_EQ(Num(Get(control, iv::GUIOffset)), 2);
    EXPECT_EQ(Num(Get(control, iv::subScrHeaderOffset)), 0);
    EXPECT_EQ(FontSize(Global(gv::fontMenuTiny)), tiny) << "no 04b24 file";
    EXPECT_EQ(Num(Get(control, iv::subScrItemOffset)), 0);
}

}  // namespace
