// FONT records written by the container writer and read back into fonts,
// and records that lie about their glyphs.
#include <gtest/gtest.h>

#include "../Runner/LoadTestFixture.h"
#include "ContainerRecords_Fonts.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_TPage.h"

namespace {

class FontRecords : public LoadTest {
protected:
    void TearDown() override {
        Font_Free();
        TPage_FreeEntries();
        LoadTest::TearDown();
    }

    // "fnt_hud": glyphs written out of order, on a 64 x 32 page entry;
    // "fnt_box" also has the missing-character box.
    std::vector<uint8_t> Game(std::vector<size_t>* records = nullptr) {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::FontDesc hud;
        hud.name = "fnt_hud";
        hud.displayName = "Hud Sans";
        hud.size = 9;
        hud.bold = true;
        hud.first = 65;
        hud.charset = 3;
        hud.antialias = 2;
        hud.last = 90;
        hud.scaleX = 2.0f;
        hud.scaleY = 0.5f;
        hud.glyphs = {{66, 10, 0, 7, 11, 8, 1}, {65, 0, 0, 9, 12, 10, -1}, {67, 20, 0, 6, 9, 7, 0}};
        container::FontDesc box = hud;
        box.name = "fnt_box";
        box.bold = false;
        box.glyphs = {{65, 0, 0, 9, 12, 10, 0}, {9647, 30, 0, 5, 14, 6, 0}};
        std::vector<size_t> entries = container::WriteTexturePageEntries(writer, {{0, 0, 64, 32, 0, 0, 64, 32, 64, 32, 0}});
        hud.pageEntry = entries[0];
        box.pageEntry = entries[0];
        std::vector<size_t> written = container::WriteFonts(writer, {hud, std::nullopt, box});
        if (records) *records = written;
        return writer.Build();
    }
};

TEST_F(FontRecords, FieldsAndGlyphsReadBack) {
    ASSERT_TRUE(Load(Game())) << Log();
    ASSERT_EQ(Font_Count(), 3);
    EXPECT_FALSE(Font_Exists(1));
    CFontLF* hud = Font_Get(Font_Find("fnt_hud"));
    ASSERT_NE(hud, nullptr);
    EXPECT_STREQ(hud->GetName(), "Hud Sans");
    EXPECT_EQ(hud->GetSize(), 9);
    EXPECT_TRUE(hud->GetBold());
    EXPECT_FALSE(hud->GetItalic());
    EXPECT_EQ(hud->GetFirst(), 65);
    EXPECT_EQ(hud->GetCharset(), 3);
    EXPECT_EQ(hud->GetAntialias(), 2);
    EXPECT_EQ(hud->GetLast(), 90);
    EXPECT_FLOAT_EQ(hud->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(hud->GetScaleY(), 0.5f);
    EXPECT_EQ(hud->GetHeight(), 12);
    EXPECT_EQ(hud->GetTextureWidth(), 64);
    EXPECT_EQ(hud->GetTextureHeight(), 32);
    EXPECT_EQ(hud->GetPageEntry(), TPage_Get(0));
    ASSERT_EQ(hud->GetGlyphCount(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(hud->GetGlyph(i)->character, 65 + i);
    const FontGlyph* a = hud->FindGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 9);
    EXPECT_EQ(a->advance, 10);
    EXPECT_EQ(a->offset, -1);
    EXPECT_EQ(hud->FindGlyph('Z'), nullptr);
    EXPECT_EQ(hud->LineWidth(u"ABCZ"), 10 + 8 + 7);
    EXPECT_EQ(hud->LineWidth(u""), 0);

    CFontLF* box = Font_Get(Font_Find("fnt_box"));
    ASSERT_NE(box, nullptr);
    const FontGlyph* missing = box->FindGlyph('Q');
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->character, 9647);
    EXPECT_EQ(box->LineWidth(u"AQ"), 16);
}

TEST_F(FontRecords, LyingRecordsFailTheChunk) {
    std::vector<size_t> records;
    const std::vector<uint8_t> good = Game(&records);
    const size_t chunk = ChunkData(good, IFF_TAG_FONT);
    const size_t hud = chunk + records[0];
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
    } lies[] = {
        {"glyph count", hud + 40, 0x7FFFFFFF},
        {"glyph reference", hud + 44, 0xFFFFFFF0},
        {"zero glyph reference", hud + 48, 0},
        {"display name", hud + 4, 0xFFFFFF00},
    };
    for (const auto& lie : lies) {
        std::vector<uint8_t> bytes = good;
        SetWord(bytes, lie.at, lie.value);
        EXPECT_FALSE(Load(bytes)) << lie.what;
        EXPECT_TRUE(Logged("Bad FONT chunk")) << lie.what << "\n" << Log();
        EXPECT_EQ(Font_Count(), 0) << lie.what;
        Runner_FreeGameData();
    }
}

}  // namespace
