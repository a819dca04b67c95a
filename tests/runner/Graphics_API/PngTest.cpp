#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../IO/SaveAreaFixture.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/PNG_Main.h"
#include "PngTestImages.h"
#include "Runner/Runner_Console.h"
#include "support/CapturedConsole.h"

namespace {

using pngtest::ImageDesc;

struct DecodeCase {
    const char* name;
    ImageDesc image;
    std::vector<uint32_t> expected;  // 0xAARRGGBB
};

std::vector<DecodeCase> DecodeCases() {
    std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    return {
        {"rgba", {2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}},
         {0x44112233, 0xDDAABBCC}},
        {"rgb is opaque", {2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}}, {0xFF010203, 0xFF040506}},
        {"grey is opaque grey", {2, 1, 8, PNG_COLOR_TYPE_GRAY, {0x40, 0xC0}}, {0xFF404040, 0xFFC0C0C0}},
        // Low bit depths are widened first, so the filler must be opaque at 8 bits.
        {"one-bit grey", {3, 1, 1, PNG_COLOR_TYPE_GRAY, {0xA0}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey with alpha", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0x80, 0x20}}, {0x20808080}},
        {"4-bit palette", {3, 1, 4, PNG_COLOR_TYPE_PALETTE, {0x01, 0x30}, palette},
         {0xFFFF0000, 0xFF00FF00, 0xFF0A141E}},
        {"palette with transparency", {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {2, 0}, palette, {0x80, 0xFF, 0x10}},
         {0x100000FF, 0x80FF0000}},
        {"16-bit channels", {1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}},
         {0xDE12569A}},
        {"interlaced", {3, 3, 8, PNG_COLOR_TYPE_GRAY, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}, true},
         {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404, 0xFF050505, 0xFF060606, 0xFF070707, 0xFF080808,
          0xFF090909}},
    };
}

TEST(PngTest, EveryColourTypeDecodesToBgraPixels) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> png = pngtest::Write(c.image);
        ASSERT_FALSE(png.empty());
        int32_t width = 0, height = 0;
        uint32_t* pixels = ReadPNG(png.data(), png.size(), &width, &height);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, c.image.width);
        EXPECT_EQ(height, c.image.height);
        EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + c.expected.size()), c.expected);
        PNG_Release();
    }
}

TEST(PngTest, BadDataGivesNoPixelsAndSaysWhy) {
    std::vector<uint8_t> good = pngtest::Write({4, 4, 8, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(16, 7)});
    std::vector<uint8_t> notPng = good;
    notPng[1] = 'X';
    std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
    std::vector<uint8_t> larger = good;
    pngtest::SetHeaderSize(larger, 64, 64);
    std::vector<uint8_t> huge = good;
    pngtest::SetHeaderSize(huge, 1000000, 1000000);
    std::vector<uint8_t> badCrc = good;
    badCrc[30] ^= 0xFF;

    struct Case {
        const char* name;
        const std::vector<uint8_t>* data;
        const char* message;
    } cases[] = {
        {"no signature", &notPng, "Not a PNG"},
        {"cut short", &cut, "ReadPNG :: a PNG error occured"},
        {"header claims more rows than the data holds", &larger, "ReadPNG :: a PNG error occured"},
        {"header beyond the size limit", &huge, "ReadPNG :: a PNG error occured"},
        {"damaged header", &badCrc, "ReadPNG :: a PNG error occured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedConsole console(g_RunnerConsole);
        int32_t width = 5, height = 5;
        EXPECT_EQ(ReadPNG(c.data->data(), c.data->size(), &width, &height), nullptr);
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
        EXPECT_NE(console.text.find(c.message), std::string::npos) << console.text;
    }
    CapturedConsole console(g_RunnerConsole);
    EXPECT_EQ(ReadPNG(nullptr, 0, nullptr, nullptr), nullptr);
    EXPECT_NE(console.text.find("Not a PNG"), std::string::npos);
}

TEST(PngTest, ImagesDecodedBeforeAReleaseStayValidUntilIt) {
    std::vector<uint8_t> red = pngtest::Write({1, 1, 8, PNG_COLOR_TYPE_RGB, {255, 0, 0}});
    std::vector<uint8_t> blue = pngtest::Write({1, 1, 8, PNG_COLOR_TYPE_RGB, {0, 0, 255}});
    int32_t w = 0, h = 0;
    uint32_t* first = ReadPNG(red.data(), red.size(), &w, &h);
    uint32_t* second = ReadPNG(blue.data(), blue.size(), &w, &h);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, 0xFFFF0000u);
    EXPECT_EQ(*second, 0xFF0000FFu);
    PNG_DecodeToRGBA(red.data(), red.size(), &w, &h, 0);
    PNG_FreeDecodeBuffers();
}

TEST(PngTest, ReadSizeReadsOnlyTheHeaderAndAppliesTheGlobalScale) {
    std::vector<uint8_t> png = pngtest::Write({40, 24, 8, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(40 * 24)});
    // The pixel data may be missing: only the header is read.
    png.resize(60);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(PNG_ReadSize(png.data(), png.size(), &w, &h, false));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 24);
    GR_TextureGlobalScale = 4;
    ASSERT_TRUE(PNG_ReadSize(png.data(), png.size(), &w, &h, true));
    GR_TextureGlobalScale = 1;
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 6);

    CapturedConsole console(g_RunnerConsole);
    EXPECT_FALSE(PNG_ReadSize(png.data(), 12, &w, &h, false));
    EXPECT_EQ(w, -1);
}

class PngWriteTest : public SaveAreaFixture {};

TEST_F(PngWriteTest, WritesAnRgbaFileIntoANewFolderOfTheSaveArea) {
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4};
    ASSERT_TRUE(write_png_file("shots/today/screen.png", pixels, 2, 2));
    std::string file = ReadFile(m_save + "shots/today/screen.png");
    ASSERT_FALSE(file.empty());

    int32_t w = 0, h = 0;
    uint32_t* decoded = ReadPNG(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &w, &h);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint32_t>(decoded, decoded + 4),
              (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00, 0x000000FF, 0x04010203}));
    PNG_Release();
}

TEST_F(PngWriteTest, AnImageThatCannotBeEncodedWritesNothing) {
    const uint8_t pixels[4] = {};
    EXPECT_FALSE(write_png_file("empty.png", pixels, 0, 1));
    EXPECT_NE(runnerLog.text.find("[write_png_file] Error during writing header"), std::string::npos);
    EXPECT_FALSE(Exists(m_save + "empty.png"));
}

TEST_F(PngWriteTest, AFailedWriteKeepsTheOldFile) {
    WriteFile(m_save + "keep.png", "old");
    const uint8_t pixels[4] = {};
    EXPECT_FALSE(write_png_file("keep.png", pixels, -3, 1));
    EXPECT_EQ(ReadFile(m_save + "keep.png"), "old");
    EXPECT_FALSE(write_png_file((m_root + "/elsewhere/x.png").c_str(), pixels, 1, 1));
    EXPECT_FALSE(Exists(m_root + "/elsewhere/x.png"));
}

}  // namespace
