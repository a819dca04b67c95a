#include <optional>
#include <string>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "Background/Background_Main.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Fonts.h"
#include "Font/Font_Main.h"
#include "Path/Path_Main.h"
#include "Script/AssetTable.h"

namespace {

struct Thing {
    virtual ~Thing() = default;
};

TEST(AssetTableGrowth, MostKindsGrowByOneSlotFontsByFive) {
    struct Case {
        int32_t growBy;
        int32_t loaded;
        std::vector<int32_t> lengths;  // after each of six appends
    } cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6}},
        {5, 0, {5, 5, 5, 5, 5, 10}},
        {5, 3, {8, 8, 8, 8, 8, 13}},
        {0, 3, {4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        AssetTable<Thing> table{"Files/Test/AssetTable", c.growBy};
        table.Reset(c.loaded);
        EXPECT_EQ(table.Length(), c.loaded);
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            int32_t index = table.Append(new Thing(), "__newthing");
            EXPECT_EQ(index, c.loaded + int32_t(i));
            EXPECT_EQ(table.Count(), index + 1);
            EXPECT_EQ(table.Length(), c.lengths[i]) << "grow by " << c.growBy << ", append " << i;
            EXPECT_STREQ(table.GetName(index), ("__newthing" + std::to_string(index)).c_str());
        }
        if (c.loaded > 0) {
            EXPECT_FALSE(table.Exists(0)) << "slots made for loading stay empty until filled";
        }
        table.Clear();
        EXPECT_EQ(table.Length(), 0);
    }
}

// Containers whose BGND, PATH and FONT chunks hold records that say no more
// than their names: backgrounds and fonts without pictures, paths without
// points.
class AssetTables : public LoadTest {
protected:
    void TearDown() override {
        Background_Free();
        Path_Init();
        Font_Free();
        LoadTest::TearDown();
    }

    using Names = std::vector<std::optional<std::string>>;

    static void Paths(container::ContainerWriter& writer, const Names& names) {
        container::ChunkWriter& chunk = writer.Chunk(IFF_TAG_PATH);
        std::vector<size_t> slots = container::BeginList(chunk, names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            if (!names[i]) continue;
            size_t record = chunk.String(*names[i]);
            chunk.U32(0x55555555);  // the kind of curve is not the table's
            // Closed flag, precision and an empty point list, which the path
            // reader checks against the data's end.
            for (int word = 0; word < 3; ++word) chunk.U32(0);
            chunk.SetRef(slots[i], IFF_TAG_PATH, record);
        }
    }

    // This game's code-page table: 0 … 127 stand for themselves, the rest for "?".
    static std::vector<uint16_t> CodePage() {
        std::vector<uint16_t> table;
        for (int byte = 0; byte < 256; ++byte) table.push_back(uint16_t(byte < 128 ? byte : '?'));
        return table;
    }

    static void Fonts(container::ContainerWriter& writer, const Names& names) {
        std::vector<std::optional<container::FontDesc>> fonts;
        for (const auto& name : names) {
            if (!name) {
                fonts.emplace_back();
                continue;
            }
            container::FontDesc font;
            font.name = *name;
            font.displayName = "Arial";
            fonts.push_back(font);
        }
        container::WriteFonts(writer, fonts, CodePage());
    }

    static void Backgrounds(container::ContainerWriter& writer, const Names& names) {
        std::vector<std::optional<container::BackgroundDesc>> backgrounds;
        for (const auto& name : names) {
            if (!name) {
                backgrounds.emplace_back();
                continue;
            }
            container::BackgroundDesc background;
            background.name = *name;
            backgrounds.push_back(background);
        }
        container::WriteBackgrounds(writer, backgrounds, false);
    }

    std::vector<uint8_t> Game(const Names& names) {
        container::ContainerWriter writer;
        WriteGame(writer);
        Backgrounds(writer, names);
        Paths(writer, names);
        Fonts(writer, names);
        return writer.Build();
    }
};

TEST_F(AssetTables, BackgroundsPathsAndFontsAreFoundByIndexAndTheFirstOfTwoNames) {
    ASSERT_TRUE(Load(Game({"bg_sky", std::nullopt, "bg_rock", "bg_sky"}))) << Log();
    struct Kind {
        const char* what;
        int32_t (*count)();
        bool (*exists)(int32_t);
        bool (*got)(int32_t);
        const char* (*name)(int32_t);
        int32_t (*find)(const char*);
    } kinds[] = {
        {"backgrounds", Background_Count, Background_Exists, [](int32_t i) { return Background_Get(i) != nullptr; },
         Background_GetName, Background_Find},
        {"paths", Path_Count, Path_Exists, [](int32_t i) { return Path_Get(i) != nullptr; }, Path_GetName, Path_Find},
        {"fonts", Font_Count, Font_Exists, [](int32_t i) { return Font_Get(i) != nullptr; }, Font_GetName, Font_Find},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.count(), 4);
        for (int32_t i : {0, 2, 3}) {
            EXPECT_TRUE(k.exists(i)) << i;
            EXPECT_TRUE(k.got(i)) << i;
        }
        for (int32_t i : {-1, 1, 4}) {
            EXPECT_FALSE(k.exists(i)) << i;
            EXPECT_FALSE(k.got(i)) << i;
            EXPECT_STREQ(k.name(i), "<undefined>") << i;
        }
        EXPECT_STREQ(k.name(2), "bg_rock");
        EXPECT_EQ(k.find("bg_rock"), 2);
        EXPECT_EQ(k.find("bg_sky"), 0) << "the first of two wins";
        EXPECT_EQ(k.find("bg_none"), -1);
        EXPECT_EQ(k.find(nullptr), -1);
    }
}

TEST_F(AssetTables, AddedSlotsComeAtTheEndAndDeletedSlotsAreNeverReused) {
    ASSERT_TRUE(Load(Game({"a", "b"})));
    EXPECT_EQ(Background_AddEmpty(), 2);
    EXPECT_STREQ(Background_GetName(2), "__newbackground2");
    EXPECT_EQ(Background_Find("__newbackground2"), 2);
    EXPECT_EQ(Path_Add(), 2);
    EXPECT_STREQ(Path_GetName(2), "__newpath2");

    struct Kind {
        const char* what;
        bool (*remove)(int32_t);
        bool (*exists)(int32_t);
        int32_t (*find)(const char*);
        int32_t (*count)();
    } kinds[] = {
        {"backgrounds", Background_Delete, Background_Exists, Background_Find, Background_Count},
        {"paths", Path_Delete, Path_Exists, Path_Find, Path_Count},
        {"fonts", Font_Delete, Font_Exists, Font_Find, Font_Count},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        int32_t count = k.count();
        EXPECT_TRUE(k.remove(0));
        EXPECT_FALSE(k.exists(0));
        EXPECT_EQ(k.find("a"), -1);
        EXPECT_EQ(k.find("b"), 1);
        EXPECT_EQ(k.count(), count);
        for (int32_t index : {0, -1, count}) EXPECT_FALSE(k.remove(index)) << index;
    }
    EXPECT_EQ(Background_AddEmpty(), 3);
    EXPECT_EQ(Path_Add(), 3);
}

TEST_F(AssetTables, TheCodePageTableEndsTheFontChunkEvenWithoutFonts) {
    container::ContainerWriter writer;
    WriteGame(writer);
    Fonts(writer, {});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    EXPECT_EQ(Font_Count(), 0);
    EXPECT_EQ(Font_CodePage('A'), 'A');
    EXPECT_EQ(Font_CodePage(0), 0);
    EXPECT_EQ(Font_CodePage(127), 127);
    EXPECT_EQ(Font_CodePage(128), '?');
    EXPECT_EQ(Font_CodePage(255), '?');
    EXPECT_EQ(Font_CodePage(256), -1);
    EXPECT_EQ(Font_CodePage(-1), -1);
}

TEST_F(AssetTables, LyingChunksLoadNothing) {
    std::vector<uint8_t> good = Game({"a", "b"});
    struct Case {
        const char* what;
        uint32_t tag;
        size_t at;             // in the chunk data
        bool inSecondRecord;   // at is then in the second record
        uint32_t value;
        const char* logged;
        int32_t (*count)();
    } cases[] = {
        {"background count", IFF_TAG_BGND, 0, false, 99, "Bad BGND chunk: the background count runs past",
         Background_Count},
        {"path record past the end", IFF_TAG_PATH, 4, false, uint32_t(good.size() - 2),
         "Bad PATH chunk: path 0 has no name", Path_Count},
        {"background name past the end", IFF_TAG_BGND, 0, true, 0xFFFFFF00u,
         "Bad BGND chunk: background 1 has no name", Background_Count},
        {"font count into the code page", IFF_TAG_FONT, 0, false, 100, "Bad FONT chunk: the font count runs past",
         Font_Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        size_t chunk = ChunkData(bytes, c.tag);
        size_t at = (c.inSecondRecord ? Word(bytes, chunk + 8) : chunk) + c.at;
        SetWord(bytes, at, c.value);
        EXPECT_FALSE(Load(bytes));
        EXPECT_TRUE(Logged(c.logged)) << Log();
        EXPECT_EQ(c.count(), 0);
    }

    container::ContainerWriter writer;
    WriteGame(writer);
    writer.Chunk(IFF_TAG_FONT).U32(0);
    EXPECT_FALSE(Load(writer.Build()));
    EXPECT_TRUE(Logged("Bad FONT chunk: the code-page table is cut off"));
    EXPECT_EQ(Font_CodePage(65), -1);
}

}  // namespace
