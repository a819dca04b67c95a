// The player's own pictures: without a mods folder everything keeps the
// game's values; palettes and trail colours come from the files that exist,
// a second run replaces its palette sprites rather than piling them up, and
// another caller than the controller adds no Vorlak palettes. (The colours
// read back from a surface are not checked: the display-less device reads 0.)
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

// A PNG of one pixel of the colour.
std::string OnePixelPng(uint8_t red, uint8_t green, uint8_t blue) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const uint8_t pixel[4] = {red, green, blue, 255};
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixel, 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixel, 0, nullptr));
    return bytes;
}

class ReplaceableResources : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    double Control(rt::IVar v) { return Num(Get(control, v)); }
    bool SpriteExists(double sprite) { return rt::set(bi::sprite_exists(Ctx(control), sprite)); }
};

TEST_F(ReplaceableResources, WithoutAModsFolderTheGameKeepsItsOwn) {
    Run(control, scr::load_resources);
    for (rt::IVar palette : {iv::PowerPalette, iv::OstrelPalette, iv::GravityPalette, iv::AlphaPalette,
                             iv::GammaPalette, iv::ZetaPalette, iv::OmegaPalette, iv::QueenPalette})
        EXPECT_EQ(Control(palette), -1);
    EXPECT_EQ(Control(iv::mod_xcoordinate), 57);
    EXPECT_EQ(Control(iv::mod_ycoordinate), 22);
    EXPECT_EQ(Control(iv::mod_backgroundframes), 60);
    EXPECT_EQ(Control(iv::mod_backgroundspeed), 8);
    EXPECT_EQ(Control(iv::VorlakPalettesQuorelOnly), 1);
    EXPECT_EQ(Control(iv::Trail_P_R), 255);
    EXPECT_EQ(Control(iv::Trail_V_B_F), 135);
    for (rt::IVar component : {iv::Trail_P_R_F_QT, iv::Trail_V_G_F_QT, iv::Trail_G_B_F_QT}) {
        const double value = Control(component);
        EXPECT_TRUE(value >= 0 && value <= 255 && value == double(int(value))) << value;
    }
    EXPECT_TRUE(h.MessageBoxes().empty());
}

TEST_F(ReplaceableResources, PalettesAndTrailColoursComeFromTheFiles) {
    h.PutFile("mods/palettes/suits/power.png", OnePixelPng(1, 2, 3));
    h.PutFile("mods/palettes/vorlaks/zeta.png", OnePixelPng(1, 2, 3));
        h.PutFile("mods/palettes/suits/MorphTrailColors/gravity.png", "not a picture");
    h.PutFile("mods/palettes/vorlaks/config.ini", "[PaletteMode]\nQuorelOnly=0\n");
    Run(control, scr::load_resources);
    const double power = Control(iv::PowerPalette);
    const double zeta = Control(iv::ZetaPalette);
    EXPECT_TRUE(SpriteExists(power));
    EXPECT_TRUE(SpriteExists(zeta));
    EXPECT_EQ(Control(iv::OstrelPalette), -1);
    EXPECT_EQ(Control(iv::Trail_G_R), 0) << "an undecodable file leaves its colours";
    EXPECT_EQ(Control(iv::Trail_G_G), 255);
    EXPECT_EQ(Control(iv::VorlakPalettesQuorelOnly), 0);

    Run(control, scr::load_resources);
    EXPECT_TRUE(SpriteExists(Control(iv::PowerPalette)));
    EXPECT_TRUE(SpriteExists(Control(iv::ZetaPalette)));
    EXPECT_FALSE(SpriteExists(power) && power != Control(iv::PowerPalette)) << "the first run's sprite went";
    EXPECT_FALSE(SpriteExists(zeta) && zeta != Control(iv::ZetaPalette));

    const int32_t page = h.Create("oSolid1", 0, 0);
    const double before = Control(iv::ZetaPalette);
    Run(page, scr::load_resources);
    EXPECT_EQ(Num(Get(page, iv::ZetaPalette)), -1) << "the page keeps no Vorlak palette";
    EXPECT_EQ(Control(iv::ZetaPalette), before);
    EXPECT_TRUE(SpriteExists(before));
}

}  // namespace
