// The high-score table: insertion order, the file's bytes, loading bad files
// and the rows draw_highscore lays out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Function/Function_HighScore.h"
#include "IO/HighScore.h"
#include "runner/IO/FileBuiltinCall.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using namespace filecall;

class HighScoreTable : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        HighScore_SetStrings("Top Ten Players", "<nobody>", "press <Escape> to close");
        HighScore_Init();
        HighScore_Load();  // no file yet: clears the changed flag only
    }
    void TearDown() override {
        HighScore_Free();
        SaveAreaFixture::TearDown();
    }
    std::string FilePath() const { return m_save + HIGHSCORE_FILE; }

    static std::vector<int32_t> Scores() {
        std::vector<int32_t> out;
        for (int p = 1; p <= 10; ++p) out.push_back(HighScore_GetScore(p));
        return out;
    }
};

TEST_F(HighScoreTable, EqualScoresGoBelowAndTheLastPlaceDropsOut) {
    HighScore_Set(1, "a", 100);
    HighScore_Set(2, "b", 50);
    Call(F_HighscoreAdd, {S("new"), R(50)});
    EXPECT_EQ(Scores(), (std::vector<int32_t>{100, 50, 50, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(F_HighscoreName, {R(2)}), "b");
    EXPECT_EQ(Text(F_HighscoreName, {R(3)}), "new");
    for (int i = 0; i < 8; ++i) HighScore_Add("x", 10 + i);
    EXPECT_EQ(Scores(), (std::vector<int32_t>{100, 50, 50, 17, 16, 15, 14, 13, 12, 11}));
    // Places outside 1 to 10 read as nothing.
    EXPECT_EQ(Real(F_HighscoreValue, {R(0)}), 0.0);
    EXPECT_EQ(Text(F_HighscoreName, {R(11)}), "");
}

TEST_F(HighScoreTable, FileIsWrittenOnlyWhenTheTableChanged) {
    HighScore_Add("zero", 0);  // not above any place
    EXPECT_FALSE(HighScore_Changed());
    Call(F_HighscoreClear, {});
    HighScore_Save();
    EXPECT_FALSE(Exists(FilePath()));

    HighScore_Add("Ann", 5);
    EXPECT_TRUE(HighScore_Changed());
    HighScore_Save();
    EXPECT_FALSE(HighScore_Changed());
    ASSERT_TRUE(Exists(FilePath()));
}

TEST_F(HighScoreTable, FileBytesAreLaidOutRecordByRecord) {
    HighScore_SetStrings("c", "", "h");
    HighScore_Clear();
    HighScore_Add("Fives", -2);  // below nothing: all places hold 0
    HighScore_Add("Fives", 258);
    HighScore_Save();
    std::string bytes = ReadFile(FilePath());

    std::string expected = "HISC";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) expected += char(v >> (8 * i));
    };
    u32(0);  // patched below
    u32(5);
    expected += "Fives";
    expected += std::string(3, char(0xF0));
    u32(258);
    for (int i = 0; i < 9; ++i) {
        u32(0);  // the empty default name
        u32(0);
    }
    const uint32_t total = uint32_t(expected.size());
    for (int i = 0; i < 4; ++i) expected[4 + i] = char(total >> (8 * i));
    EXPECT_EQ(bytes, expected);
}

TEST_F(HighScoreTable, SavedTableLoadsBackAndBadFilesAreRefused) {
    HighScore_Add("\xC3\xA9l\xC3\xA8ve", 900);
    HighScore_Add("abcd", 700);
    HighScore_Save();
    const std::string good = ReadFile(FilePath());

    HighScore_Clear();
    HighScore_Load();
    EXPECT_EQ(std::string(HighScore_GetName(1)), "\xC3\xA9l\xC3\xA8ve");
    EXPECT_EQ(HighScore_GetScore(2), 700);
    EXPECT_EQ(std::string(HighScore_GetName(3)), "<nobody>");

    struct Case {
        const char* name;
        std::string bytes;
        int32_t place1;  // score of place 1 after loading
        int32_t place2;
    } cases[] = {
        {"stored length above size", [&] { std::string b = good; b[4] = char(0xFF); return b; }(), 0, 0},
        {"bad magic", "HISX" + good.substr(4), 0, 0},
        {"short", "HIS", 0, 0},
        // A cut after the first record keeps that one and leaves the rest.
        {"cut", [&] { std::string b = good.substr(0, 8 + 4 + 8 + 4 + 2); b[4] = char(b.size()); b[5] = b[6] = b[7] = 0; return b; }(), 900, 0},
        // A name length above 256 stops at that record.
        {"long name", [&] { std::string b = good; b[8 + 16 + 0] = char(0x01); b[8 + 16 + 1] = char(0x01); return b; }(), 900, 0},
    };
    for (const Case& c : cases) {
        HighScore_Clear();
        WriteFile(FilePath(), c.bytes);
        HighScore_Load();
        EXPECT_EQ(HighScore_GetScore(1), c.place1) << c.name;
        EXPECT_EQ(HighScore_GetScore(2), c.place2) << c.name;
        EXPECT_FALSE(HighScore_Changed()) << c.name;
    }
}

struct Row {
    float x, y;
    std::string text;
    bool right;
};
std::vector<Row> g_rows;
void RecordRow(float x, float y, const char* text, bool right) { g_rows.push_back({x, y, text, right}); }

TEST_F(HighScoreTable, DrawLaysOutTenRowsAtTheIntegerStep) {
    HighScore_Add("top", 42);
    HighscoreTextDrawer previous = g_HighscoreDrawText;
    g_HighscoreDrawText = RecordRow;
    g_rows.clear();
    Call(F_DrawHighscore, {R(0), R(0), R(200), R(95)});
    g_HighscoreDrawText = previous;
    ASSERT_EQ(g_rows.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g_rows[2 * i].y, float(9 * i));
        EXPECT_EQ(g_rows[2 * i].x, 0.0f);
        EXPECT_FALSE(g_rows[2 * i].right);
        EXPECT_EQ(g_rows[2 * i + 1].x, 200.0f);
        EXPECT_TRUE(g_rows[2 * i + 1].right);
    }
    EXPECT_EQ(g_rows[0].text, "top");
    EXPECT_EQ(g_rows[1].text, "42");
    EXPECT_EQ(g_rows[3].text, "0");
}

}  // namespace
