#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "Support/Support_Data_Structures.h"
#include "Support/Support_Various.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

class CsvGrid : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        Ds_DestroyAll();
    }
    void TearDown() override {
        Ds_DestroyAll();
        SaveAreaFixture::TearDown();
    }

    // The grid's cells row by row, "|" between cells and "/" after each row;
    // a cell that holds no string shows as "#".
    static std::string Show(int32_t id) {
        CDS_Grid* grid = g_DsGridTable.Find(id);
        if (!grid) return "<none>";
        std::string out;
        for (int32_t y = 0; y < grid->m_Height; ++y) {
            for (int32_t x = 0; x < grid->m_Width; ++x) {
                const char* text = Value_Kind(grid->Cell(x, y)) == VALUE_STRING ? Value_GetStringText(grid->Cell(x, y)) : "#";
                out += std::string(x ? "|" : "") + text;
            }
            out += "/";
        }
        return out;
    }

    std::string Load(const std::string& content) {
        WriteFile(m_save + "table.csv", content);
        return Show(DsGrid_LoadCSV("table.csv"));
    }
};

TEST_F(CsvGrid, CellsQuotesAndLines) {
    struct Case {
        const char* what;
        std::string text;
        std::string grid;
    } cases[] = {
        {"quoted comma", "a,\"b,c\",d\r\n1,2\r\n", "a|b,c|d/1|2|#/"},
        {"doubled quotes", "\"say \"\"hi\"\"\",x\n", "say \"hi\"|x/"},
        {"numbers stay text", "1.5,-2\n", "1.5|-2/"},
        {"longer lines lose their extra cells", "a\nb,c\n", "a/b/"},
        {"last line without a line end", "a,b\nc,d", "a|b/c|d/"},
        {"empty line keeps its row", "a\n\nb\n", "a/" "/" "b/"},
        {"lone return ends a line", "a\rb\r", "a/b/"},
        {"quotes inside a cell pair up", "a\"b\"c,d\n", "ab\"c|d/"},
    };
    for (const Case& c : cases) EXPECT_EQ(Load(c.text), c.grid) << c.what;
}

TEST_F(CsvGrid, MissingFilesAndTextsWithoutLineEndsGiveNoGrid) {
    EXPECT_EQ(DsGrid_LoadCSV("missing.csv"), -1);
    WriteFile(m_save + "one.csv", "a,b");
    EXPECT_EQ(DsGrid_LoadCSV("one.csv"), -1);
    WriteFile(m_save + "empty.csv", "");
    EXPECT_EQ(DsGrid_LoadCSV("empty.csv"), -1);
    EXPECT_EQ(DsGrid_LoadCSV("../outside.csv"), -1);
    int32_t count = 0;
    for (int32_t i = 0; i < g_DsGridTable.count; ++i) count += g_DsGridTable.objects[i] != nullptr;
    EXPECT_EQ(count, 0);

    WriteFile(m_game + "/shipped.csv", "x\n");
    EXPECT_EQ(Show(DsGrid_LoadCSV("shipped.csv")), "x/");
}

TEST_F(CsvGrid, TheBuiltinWantsAFileName) {
    int32_t id;
    if (!Code_Function_Find("load_csv", &id)) InitFileFunctions();
    ASSERT_TRUE(Code_Function_Find("load_csv", &id));
    WriteFile(m_save + "t.csv", "q\n");
    DynValue name = MakeString("t.csv"), number = Value_Real(3), result = Value_Undefined();
    DynValue* args[] = {&name};
    Builtin_CallById(nullptr, nullptr, &result, 1, id, args);
    EXPECT_EQ(Show(int32_t(result.real)), "q/");
    args[0] = &number;
    Builtin_CallById(nullptr, nullptr, &result, 1, id, args);
    EXPECT_EQ(result.real, -1);
    EXPECT_NE(gameLog.text.find("load_csv - parameter should be a filename"), std::string::npos);
    Value_Release(&name);
}

TEST(TextLines, CountingAndLegacyLineBreaks) {
    struct Count {
        const char* text;
        int32_t lines;
    } counts[] = {{nullptr, 0}, {"", 0}, {"a", 0}, {"a\n", 1}, {"a\r\n", 1}, {"\n\r", 2}, {"\r\r\n\n", 3}};
    for (const Count& c : counts) EXPECT_EQ(Text_CountLines(c.text), c.lines) << (c.text ? c.text : "null");

    struct Hash {
        std::string text, converted;
        int32_t characters;
    } hashes[] = {
        {"a#b", "a\rb", 3},
        {"a\\#b", "a#b", 3},
        {"\\\\#", "\\#", 2},
        {"h\xC3\xA9#", "h\xC3\xA9\r", 3},
        {"x\xE2\x82", "x\xE2\x82", 2},  // cut short: kept as it was
        {"", "", 0},
    };
    for (const Hash& h : hashes) {
        std::string text = h.text;
        EXPECT_EQ(String_HashToNewline(text.data()), h.characters) << h.text;
        EXPECT_STREQ(text.c_str(), h.converted.c_str()) << h.text;
    }
    EXPECT_EQ(String_HashToNewline(nullptr), 0);
}

}  // namespace
