// Text drawn on a display-less device: the built-in font with alignment,
// line separation, transforms and gradients; a game-data font on its page;
// the draw_text built-ins; fonts rendered from a TrueType file into their
// atlas; and sprite fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../Runner/LoadTestFixture.h"
#include "BuiltinCalls.h"
#include "ContainerRecords_Fonts.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerRecords_Textures.h"
#include "Font/Font_Class.h"
#include "Font/Font_Main.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Text.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "IO/LoadSave_Area.h"
#include "Sprite/Sprite_Main.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

namespace {

constexpr int W = 128, H = 96;
constexpr const char* DEJAVU_FOLDER = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* DEJAVU = "DejaVuSans.ttf";

struct Box {
    int left = W, top = H, right = -1, bottom = -1;  // inclusive; right < 0 when nothing is lit
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

class TextDraw : public LoadTest {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        GR_Text_Reset();
        GR_Text_SetFont(-1);
        GR_Draw_Set_Colour(0xFFFFFF);
        GR_D3D_StartFrame();
        Clear();
    }
    void TearDown() override {
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
        GR_Text_Free();
        Font_Free();
        Sprite_Free();
        TPage_FreeEntries();
        SaveArea_Reset();
        LoadTest::TearDown();
    }

    static void Clear() { GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7); }

    // The lit pixels (any channel above half) and their colours.
    static Box Lit(std::vector<uint32_t>* pixels = nullptr) {
        GR_Batch_Flush();
        std::vector<uint32_t> all = gputest::ReadAll(W, H);
        Box box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                uint32_t p = all[size_t(y) * W + x];
                if ((p & 0x80) == 0 && (p & 0x8000) == 0 && (p & 0x800000) == 0) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        if (pixels) *pixels = all;
        return box;
    }
};

TEST_F(TextDraw, AlignmentMovesTheLinesOfTheBuiltinFont) {
    GR_Text_Draw(20, 20, "H", -1, -1);
    const Box plain = Lit();
    ASSERT_GE(plain.right, 0) << "nothing drawn";
    EXPECT_NEAR(plain.left, 21, 1);
    EXPECT_NEAR(plain.top, 21, 1);
    EXPECT_NEAR(plain.Width(), 10, 1);
    EXPECT_EQ(plain.Height(), 13);
    const struct {
        int32_t halign, valign;
        const char* text;
        int32_t separation;
        int dx, dy, extraHeight;
    } cases[] = {
        {TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, "H", -1, -6, 0, 0},
        {TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, "H", -1, -12, 0, 0},
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_MIDDLE, "H", -1, 0, -7, 0},
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_BOTTOM, "H", -1, 0, -15, 0},
        // Three lines of separation 15 in the middle move up by 22.
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_MIDDLE, "H\nH\nH", 15, 0, -22, 30},
        {TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, "H\r\nH", 20, 0, 0, 20},
        // Right alignment is per line: the short line ends where the long one does.
        {TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, "H\nHH", -1, -24, 0, 15},
    };
    for (const auto& c : cases) {
        Clear();
        GR_Text_SetHAlign(c.halign);
        GR_Text_SetVAlign(c.valign);
        GR_Text_Draw(60, 50, c.text, c.separation, -1);
        const Box box = Lit();
        EXPECT_NEAR(box.left, plain.left + 40 + c.dx, 1) << c.text << " " << c.halign << c.valign;
        EXPECT_NEAR(box.top, plain.top + 30 + c.dy, 1) << c.text << " " << c.halign << c.valign;
        EXPECT_NEAR(box.Height(), plain.Height() + c.extraHeight, 1) << c.text;
    }
}

TEST_F(TextDraw, TransformedTextTurnsAndScales) {
    GR_Text_Draw_Transformed(20, 20, "HH", -1, -1, 2, 1, 0);
    Box scaled = Lit();
    // The first glyph's advance of 12 and the second glyph's ink of 10, both doubled.
    EXPECT_EQ(scaled.Width(), 12 * 2 + 10 * 2);
    EXPECT_EQ(scaled.left, 20 + 2);
    EXPECT_EQ(scaled.Height(), 13);
    Clear();
    // A quarter turn runs the line upwards from the origin; the glyph tops face left.
    GR_Text_Draw_Transformed(40, 80, "HH", -1, -1, 1, 1, 90);
    Box turned = Lit();
    EXPECT_EQ(turned.Width(), 13);
    EXPECT_NEAR(turned.Height(), 22, 1);
    EXPECT_NEAR(turned.bottom, 78, 1);
    EXPECT_NEAR(turned.left, 41, 1);
    Clear();
    // The next line of turned text lies to its right (down the glyphs).
    GR_Text_Draw_Transformed(40, 80, "H\nH", 20, -1, 1, 1, 90);
    EXPECT_EQ(Lit().Width(), 20 + 13);
}

TEST_F(TextDraw, GradientRunsAcrossTheLine) {
    const uint32_t red = 0x0000FF, blue = 0xFF0000;
    GR_Text_Draw_Colour(10, 20, "HHHHHHHH", -1, -1, red, blue, blue, red, 1);
    std::vector<uint32_t> pixels;
    Box box = Lit(&pixels);
    ASSERT_GE(box.right, 0);
    auto column = [&](int x) {
        for (int y = box.top; y <= box.bottom; ++y)
            if (uint32_t p = pixels[size_t(y) * W + x] & 0xFFFFFF) return p;
        return 0u;
    };
    uint32_t first = column(box.left), last = column(box.right);
    EXPECT_GT(first >> 16 & 0xFF, 0xC0u) << std::hex << first;
    EXPECT_LT(first & 0xFF, 0x40u) << std::hex << first;
    EXPECT_GT(last & 0xFF, 0xC0u) << std::hex << last;
    EXPECT_LT(last >> 16 & 0xFF, 0x40u) << std::hex << last;
}

TEST_F(TextDraw, AGameFontDrawsItsGlyphsFromItsPageEntry) {
    // A 32 x 16 page, opaque blue but for a red "A" (4 x 8) and a green "B"
    // (6 x 8) inside the entry at 8, 4: blue on screen means a wrong texture
    // rectangle.
    container::ContainerWriter writer;
    WriteGame(writer);
    std::vector<uint32_t> page(32 * 16, 0xFF0000FFu);
    for (int y = 4; y < 12; ++y) {
        for (int x = 8; x < 12; ++x) page[size_t(y) * 32 + x] = 0xFFFF0000u;
        for (int x = 16; x < 22; ++x) page[size_t(y) * 32 + x] = 0xFF00FF00u;
    }
    container::WriteTexturePages(writer, {{0, 32, 16, page, {}}});
    std::vector<size_t> entries =
        container::WriteTexturePageEntries(writer, {{8, 4, 16, 8, 0, 0, 16, 8, 16, 8, 0}});
    container::FontDesc font;
    font.name = "fnt_game";
    font.displayName = "Game";
    font.first = 65;
    font.last = 66;
    font.scaleX = 2.0f;
    font.pageEntry = entries[0];
    font.glyphs = {{65, 0, 0, 4, 8, 5, 1}, {66, 8, 0, 6, 8, 7, 0}};
    container::WriteFonts(writer, {font});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    GR_Text_SetFont(Font_Find("fnt_game"));
    ASSERT_EQ(GR_Text_GetFont(), 0);
    EXPECT_EQ(GR_Text_Width("AB", -1), 12);  // unscaled advances
    EXPECT_EQ(GR_Text_Height("AB\nA", -1, -1), 16);

    // The font's own scale doubles x: "A" from 10 + 1 x 2, "B" after an advance of 5 x 2.
    GR_Text_Draw(10, 20, "AB", -1, -1);
    std::vector<uint32_t> pixels;
    const Box box = Lit(&pixels);
    EXPECT_EQ(box.left, 12);
    EXPECT_EQ(box.right, 20 + 12 - 1);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.bottom, 27);
    const struct {
        int x0, x1;
        uint32_t colour;
    } spans[] = {{12, 19, 0xFF0000u}, {20, 31, 0x00FF00u}};
    for (const auto& span : spans)
        for (int y = 20; y <= 27; ++y)
            for (int x = span.x0; x <= span.x1; ++x)
                ASSERT_EQ(pixels[size_t(y) * W + x] & 0xFFFFFF, span.colour) << x << ", " << y;

    // A font that is gone falls back to the built-in one.
    Font_Delete(0);
    EXPECT_EQ(GR_Text_Width("AB", -1), 24);
}

TEST_F(TextDraw, TextBuiltinsDrawWhatTheirArgumentsSay) {
    Code_Function_Free();
    InitGraphicFunctions();
    {
        BuiltinCalls calls;
        auto snapshot = [] {
            GR_Batch_Flush();
            return gputest::ReadAll(W, H);
        };
        const uint32_t red = 0x0000FF, blue = 0xFF0000;
        const struct {
            const char* name;
            std::vector<double> args;  // the text goes in at index 2
            DynValue text;
            void (*direct)();
        } cases[] = {
            {"draw_text", {10, 20}, R(3), [] { GR_Text_Draw(10, 20, "3", -1, -1); }},
            {"draw_text", {10, 20}, R(2.5), [] { GR_Text_Draw(10, 20, "2.50", -1, -1); }},
            {"draw_text_ext", {10, 20, 18, 30}, MakeString("ab cd"), [] { GR_Text_Draw(10, 20, "ab cd", 18, 30); }},
            {"draw_text_transformed", {60, 40, 1.5, 2, 30}, MakeString("Hi"),
             [] { GR_Text_Draw_Transformed(60, 40, "Hi", -1, -1, 1.5f, 2, 30); }},
            {"draw_text_ext_transformed", {60, 40, 18, 30, 1.5, 2, 30}, MakeString("ab cd"),
             [] { GR_Text_Draw_Transformed(60, 40, "ab cd", 18, 30, 1.5f, 2, 30); }},
            {"draw_text_colour", {10, 20, red, blue, blue, red, 0.75}, MakeString("HHH"),
             [] { GR_Text_Draw_Colour(10, 20, "HHH", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 0.75f); }},
            {"draw_text_ext_color", {10, 20, 18, 30, red, blue, blue, red, 1}, MakeString("ab cd"),
             [] { GR_Text_Draw_Colour(10, 20, "ab cd", 18, 30, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1); }},
            {"draw_text_transformed_colour", {60, 40, 1, 2, 45, red, blue, blue, red, 1}, MakeString("Hi"),
             [] {
                 GR_Text_Draw_Transformed_Colour(60, 40, "Hi", -1, -1, 1, 2, 45, 0x0000FF, 0xFF0000, 0xFF0000,
                                                 0x0000FF, 1);
             }},
            {"draw_text_ext_transformed_color", {60, 40, 18, 30, 1, 2, 45, red, blue, blue, red, 1},
             MakeString("ab cd"),
             [] {
                 GR_Text_Draw_Transformed_Colour(60, 40, "ab cd", 18, 30, 1, 2, 45, 0x0000FF, 0xFF0000, 0xFF0000,
                                                 0x0000FF, 1);
             }},
        };
        for (const auto& c : cases) {
            Clear();
            c.direct();
            const std::vector<uint32_t> expected = snapshot();
            Clear();
            std::vector<DynValue> args;
            for (double a : c.args) args.push_back(R(a));
            args.insert(args.begin() + 2, c.text);
            calls.Call(c.name, args);
            EXPECT_EQ(snapshot(), expected) << c.name;
            EXPECT_GE(Lit().right, 0) << c.name << " drew nothing";
        }
    }
    Code_Function_Free();
}

TEST_F(TextDraw, ATrueTypeFontRendersIntoItsAtlas) {
    SaveArea_SetGameFolder(DEJAVU_FOLDER);
    CFontLF font;
    font.CreateFromFile(DEJAVU, 24, false, false, 32, 1000);
    EXPECT_EQ(font.GetLast(), 255);
    ASSERT_GT(font.GetGlyphCount(), 1000) << Log();
    EXPECT_EQ(font.GetCache().width, 512);
    EXPECT_GE(font.GetHeight(), 24);
    const FontGlyph* h = font.FindGlyph('H');
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->x, GLYPH_NOT_CACHED);
    EXPECT_GT(h->width, 10);
    EXPECT_GT(h->advance, h->width);
    EXPECT_GT(font.LineWidth(u"HH"), font.LineWidth(u"H"));
    font.DrawLine(20, 20, u"H", 0xFFFFFF, 1);
    Box box = Lit();
    ASSERT_GE(box.right, 0);
    EXPECT_NEAR(box.Width(), h->width, 2);
    EXPECT_LT(box.top, 20 + h->height);
    EXPECT_GT(box.top, 20);

    CFontLF large;
    large.CreateFromFile(DEJAVU, 160, false, false, 0, 255);
    ASSERT_GT(large.GetGlyphCount(), 1);
    EXPECT_GE(large.GetCache().width, 1024);
    // More distinct characters in one frame than slots: the oldest gives its slot up.
    const int32_t slots = large.GetCache().slotCount;
    ASSERT_GT(slots, 0);
    char16_t text[2] = {0, 0};
    // "A" queued, then as many other characters as it takes to hand its slot
    // on: the queued quad must still show "A".
    Clear();
    large.DrawLine(0, 0, u"A", 0xFFFFFF, 1);
    GR_Batch_Flush();
    const std::vector<uint32_t> alone = gputest::ReadAll(W, H);
    Clear();
    large.DrawLine(0, 0, u"A", 0xFFFFFF, 1);
    for (int32_t i = 1; i <= slots; ++i) {
        text[0] = char16_t('A' + i);
        large.DrawLine(2000, 2000, text, 0xFFFFFF, 1);
    }
    for (int32_t i = 0; i < large.GetGlyphCount(); ++i) {
        if (large.GetGlyph(i)->character == 'A') {
            EXPECT_EQ(large.GetGlyph(i)->x, GLYPH_NOT_CACHED);
        }
    }
    GR_Batch_Flush();
    EXPECT_TRUE(gputest::ReadAll(W, H) == alone) << "a slot was overwritten under a queued quad";
    Clear();
    for (int32_t i = 0; i <= slots; ++i) {
        text[0] = char16_t('A' + i);
        large.DrawLine(0, 0, text, 0xFFFFFF, 1);
    }
    EXPECT_EQ(large.FindGlyph('A' + slots)->x != GLYPH_NOT_CACHED, true);
    int32_t cached = 0;
    for (int32_t i = 0; i <= slots; ++i) cached += large.GetGlyph(i)->x != GLYPH_NOT_CACHED;
    EXPECT_LE(cached, slots);
}

TEST_F(TextDraw, BrokenTrueTypeFilesLeaveAnEmptyFont) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path folder =
        (data && *data ? std::filesystem::path(data) : std::filesystem::temp_directory_path()) / "broken_fonts";
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "garbage.ttf", std::ios::binary) << std::string(4096, '\x5A');
        std::ifstream whole(std::string(DEJAVU_FOLDER) + DEJAVU, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(folder / "cut.ttf", std::ios::binary) << bytes.substr(0, 3000);
    }
    SaveArea_SetGameFolder((folder.string() + "/").c_str());
    const struct {
        const char* file;
        int32_t size;
        const char* message;
    } cases[] = {
        {"absent.ttf", 12, "FreeType :: unable to find font file absent.ttf"},
        {"garbage.ttf", 12, "Unable to open font file garbage.ttf"},
        {"cut.ttf", 12, "FreeType :: error = "},
    };
    for (const auto& c : cases) {
        CFontLF font;
        font.CreateFromFile(c.file, c.size, false, false, 0, 255);
        EXPECT_TRUE(Logged(c.message)) << c.file << "\n" << Log();
        EXPECT_EQ(font.GetGlyphCount(), 0) << c.file;
        EXPECT_EQ(font.LineWidth(u"abc"), 0) << c.file;
        font.DrawLine(10, 10, u"abc", 0xFFFFFF, 1);
    }
    std::filesystem::remove_all(folder);
    EXPECT_LT(Lit().right, 0);

    // Sizes FreeType or the device cannot take: a message and an empty font,
    // never an atlas the size of the request.
    SaveArea_SetGameFolder(DEJAVU_FOLDER);
    const struct {
        int32_t size;
        const char* message;
    } sizes[] = {
        {20000, "FreeType :: font size 20000 needs a glyph atlas larger than"},
        {100000, "Unable to set font pixel size"},
    };
    for (const auto& c : sizes) {
        CFontLF font;
        font.CreateFromFile(DEJAVU, c.size, false, false, 0, 255);
        EXPECT_TRUE(Logged(c.message)) << c.size << "\n" << Log();
        EXPECT_EQ(font.GetGlyphCount(), 0) << c.size;
        EXPECT_EQ(font.GetCache().textureId, -1) << c.size;
        font.DrawLine(10, 10, u"abc", 0xFFFFFF, 1);
    }
    EXPECT_LT(Lit().right, 0);
}

TEST_F(TextDraw, SpriteFontsDrawFramesAndGainASpace) {
    // Three 8 x 8 frames of a 16 x 8 sprite: red, green, blue, trimmed to
    // widths 8, 4 and 6 placed at x 0, 2 and 5 of the frame.
    container::ContainerWriter writer;
    WriteGame(writer);
    std::vector<container::TexturePageEntryDesc> entries = {{0, 0, 8, 8, 0, 0, 8, 8, 16, 8, 0},
                                                           {8, 0, 4, 8, 2, 0, 4, 8, 16, 8, 0},
                                                           {16, 0, 6, 8, 5, 0, 6, 8, 16, 8, 0}};
    std::vector<size_t> positions = container::WriteTexturePageEntries(writer, entries);
    container::SpriteDesc sprite;
    sprite.name = "spr_glyphs";
    sprite.width = 16;
    sprite.height = 8;
    for (size_t p : positions) sprite.frames.push_back(p);
    container::WriteSprites(writer, {sprite}, false);
    std::vector<uint32_t> pixels;
    const uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) pixels.push_back(colours[x / 8]);
    container::WriteTexturePages(writer, {{0, 24, 8, pixels, {}}});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    const int32_t index = Sprite_Find("spr_glyphs");

    CFontLF fixed;
    fixed.CreateFromSprite(index, "ABCD", false, 1);
    ASSERT_EQ(fixed.GetGlyphCount(), 4);  // D has no frame; a space is added
    EXPECT_EQ(fixed.GlyphAdvance('A'), 17);
    EXPECT_EQ(fixed.GlyphAdvance(' '), 17);
    EXPECT_EQ(fixed.FindGlyph('D'), nullptr);
    EXPECT_EQ(fixed.GetHeight(), 8);
    EXPECT_EQ(fixed.GetFirst(), ' ');

    CFontLF proportional;
    proportional.CreateFromSprite(index, "ABC", true, 2);
    EXPECT_EQ(proportional.GlyphAdvance('A'), 10);
    EXPECT_EQ(proportional.GlyphAdvance('B'), 6);
    EXPECT_EQ(proportional.GlyphAdvance('C'), 8);
    EXPECT_EQ(proportional.GlyphAdvance(' '), 10);
    EXPECT_EQ(proportional.FindGlyph('B')->offset, -2);
    EXPECT_EQ(proportional.LineWidth(u"A B"), 26);

    // "B" drawn at 20 puts its trimmed image at 20 - 2 + 2: the frame's own offset is undone.
    proportional.DrawLine(20, 30, u"B", 0xFFFFFF, 1);
    Box box = Lit();
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.Width(), 4);
    EXPECT_EQ(box.top, 30);
    EXPECT_EQ(gputest::BackPixel(21, 31) & 0xFFFFFF, 0x00FF00u);

    // Transformed, the offset and the frame scale together; a space only advances.
    Clear();
    proportional.DrawLineTransformed(20, 30, u" B", 2, 3, 0, 0xFFFFFF, 1);
    box = Lit();
    EXPECT_EQ(box.left, 20 + 2 * 10);
    EXPECT_EQ(box.Width(), 2 * 4);
    EXPECT_EQ(box.top, 30);
    EXPECT_EQ(box.Height(), 3 * 8);

    CFontLF none;
    none.CreateFromSprite(9999, "AB", true, 0);
    EXPECT_EQ(none.GetGlyphCount(), 0);
}

}  // namespace
