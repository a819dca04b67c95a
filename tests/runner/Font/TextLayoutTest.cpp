// Line splitting, wrapping and measuring with the built-in font (every
// glyph 12 wide, 15 high), and the text built-ins that measure and set the
// text state. No device: the font measures without its image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Graphics/BuiltinCalls.h"
#include "Font/Font_Builtin.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Text.h"
#include "support/ErrorCapture.h"

namespace {

constexpr int32_t ADVANCE = 12;
constexpr int32_t HEIGHT = 15;

std::vector<std::string> Split(const char* text, int32_t wrap) {
    TStringList lines;
    GR_Text_SplitLines(text, wrap, &lines);
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.count; ++i) {
        std::string line;
        for (const char16_t* c = lines.Line(i); *c; ++c) line += char(*c);
        out.push_back(line);
    }
    return out;
}

class TextLayout : public testing::Test {
protected:
    void SetUp() override { GR_Text_SetFont(-1); }
    void TearDown() override { GR_Text_Free(); }
};

TEST_F(TextLayout, LinesEndAtBreaksWithoutAWrapWidth) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"#a#b#", {"#a#b#"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text, -1), c.lines) << c.text;
}

TEST_F(TextLayout, WrappingBreaksAtSpacesAndCutsLongWords) {
    const struct {
        const char* text;
        int32_t wrap;
        std::vector<std::string> lines;
    } cases[] = {
        // A line feed is an ordinary character without a glyph when wrapping.
        {"a\nb", 100, {"a\nb"}},
        {"ab\rcd", 100, {"ab", "cd"}},
        {"aaa bbb", 50, {"aaa", "bbb"}},
        {"aaa bbb ccc", 90, {"aaa bbb", "ccc"}},
        // Spaces after the break stay at the start of the next line.
        {"aa   bb", 40, {"aa", " bb"}},
        {"  ab", 100, {"  ab"}},
        {"abcdefgh", 50, {"abcd", "efgh"}},
        {"abcdefghij", 24, {"ab", "cd", "ef", "gh", "ij"}},
        // A first character wider than the width ends the splitting.
        {"abc", 5, {}},
        {"ab c", 12, {"a", "b", "c"}},
        // The sum reaching the width exactly keeps the character.
        {"abc", 36, {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text, c.wrap), c.lines) << c.text << " / " << c.wrap;
}

TEST_F(TextLayout, WidthsAndHeightsFollowTheLines) {
    EXPECT_EQ(GR_Text_Font()->GetHeight(), HEIGHT);
    const struct {
        const char* text;
        int32_t separation, wrap;
        int32_t width, height;
    } cases[] = {
        {"ab\ncde", -1, -1, 3 * ADVANCE, 2 * HEIGHT},
        {"ab\ncde", 20, -1, 3 * ADVANCE, HEIGHT + 20},
        {"a\n\n\nb", 5, -1, ADVANCE, HEIGHT + 15},
        {"", -1, -1, 0, 0},
        {"abc", -1, 5, 0, 0},
        {"aaa bbb", -1, 50, 3 * ADVANCE, 2 * HEIGHT},
        // Characters the font lacks measure nothing.
        {"a\x01" "b", -1, -1, 2 * ADVANCE, HEIGHT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GR_Text_Width(c.text, c.wrap), c.width) << c.text;
        EXPECT_EQ(GR_Text_Height(c.text, c.separation, c.wrap), c.height) << c.text;
    }
}

TEST_F(TextLayout, TheBuiltinTableStaysInsideItsImageAndEveryGlyphHasInk) {
    uint8_t table[4 * FONT_BUILTIN_COUNT];
    Font_BuiltinTable(table);
    std::vector<uint8_t> image(FONT_BUILTIN_IMAGE_WIDTH * FONT_BUILTIN_IMAGE_HEIGHT);
    Font_BuiltinImage(image.data());
    for (int32_t i = 0; i < FONT_BUILTIN_COUNT; ++i) {
        const uint8_t* g = table + 4 * i;
        ASSERT_LE(g[0] + g[2], FONT_BUILTIN_IMAGE_WIDTH) << i;
        ASSERT_LE(g[1] + g[3], FONT_BUILTIN_IMAGE_HEIGHT) << i;
        int ink = 0;
        for (int y = g[1]; y < g[1] + g[3]; ++y)
            for (int x = g[0]; x < g[0] + g[2]; ++x) ink += image[size_t(y) * FONT_BUILTIN_IMAGE_WIDTH + x] != 0;
        EXPECT_EQ(ink == 0, i == 0) << "character " << 32 + i;
        // The quads' half-texel border reaches one texel past the glyph: that ring stays clear.
        for (int y = g[1] - 1; y <= g[1] + g[3]; ++y)
            for (int x = g[0] - 1; x <= g[0] + g[2]; ++x) {
                bool ring = y == g[1] - 1 || y == g[1] + g[3] || x == g[0] - 1 || x == g[0] + g[2];
                if (!ring || x < 0 || y < 0 || x >= FONT_BUILTIN_IMAGE_WIDTH || y >= FONT_BUILTIN_IMAGE_HEIGHT)
                    continue;
                EXPECT_EQ(image[size_t(y) * FONT_BUILTIN_IMAGE_WIDTH + x], 0)
                    << "beside character " << 32 + i << " at " << x << ", " << y;
            }
        for (int32_t j = 0; j < i; ++j) {
            const uint8_t* h = table + 4 * j;
            bool apart = g[0] >= h[0] + h[2] || h[0] >= g[0] + g[2] || g[1] >= h[1] + h[3] || h[1] >= g[1] + g[3];
            EXPECT_TRUE(apart) << 32 + i << " overlaps " << 32 + j;
        }
    }
}

class TextBuiltins : public TextLayout, public BuiltinCalls {
protected:
    void SetUp() override {
        TextLayout::SetUp();
        Code_Function_Free();
        InitGraphicFunctions();
    }
    void TearDown() override {
        Code_Function_Free();
        TextLayout::TearDown();
    }
};

TEST_F(TextBuiltins, MeasuresAndTextState) {
    EXPECT_EQ(Real("string_width", {MakeString("ab\nabc")}), 3 * ADVANCE);
    EXPECT_EQ(Real("string_height", {MakeString("ab\nabc")}), 2 * HEIGHT);
    EXPECT_EQ(Real("string_width_ext", {MakeString("aaa bbb"), R(-1), R(50)}), 3 * ADVANCE);
    EXPECT_EQ(Real("string_height_ext", {MakeString("ab\ncd"), R(20), R(-1)}), HEIGHT + 20);
    Call("draw_set_font", {R(12345)});
    EXPECT_EQ(GR_Text_GetFont(), -1);
    const struct {
        double value;
        int32_t set;
    } aligns[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}};
    for (const auto& a : aligns) {
        Call("draw_set_halign", {R(a.value)});
        Call("draw_set_valign", {R(a.value)});
        EXPECT_EQ(GR_Text_GetHAlign(), a.set) << a.value;
        EXPECT_EQ(GR_Text_GetVAlign(), a.set) << a.value;
    }
    ErrorCapture capture;
    Call("string_width", {R(5)});
    EXPECT_TRUE(capture.Raised());
}

}  // namespace
