#include <string>

#include "Runner/Runner_Chunks.h"
#include "Sprite/Sprite_NameMap.h"
#include "SpriteFixture.h"

namespace {

using container::SpriteDesc;

// Two names whose masked hashes are equal.
constexpr const char* TWIN_A = "spr_64232";
constexpr const char* TWIN_B = "spr_73307";

TEST_F(SpriteTest, NamesAreFoundByComparingTheTextsNotOnlyTheirHashes) {
    ASSERT_EQ(NameHashMap::Hash(TWIN_A), NameHashMap::Hash(TWIN_B));
    ASSERT_TRUE(Load(Game({Sprite(TWIN_A, 1, {}), std::nullopt, Sprite(TWIN_B, 1, {}), Sprite("sDoor", 1, {})})));
    EXPECT_EQ(Sprite_Find(TWIN_A), 0);
    EXPECT_EQ(Sprite_Find(TWIN_B), 2);
    EXPECT_EQ(Sprite_Find("sDoor"), 3);
    EXPECT_EQ(Sprite_Find("sdoor"), -1) << "names are case-sensitive";
    EXPECT_EQ(Sprite_Find(""), -1);
    EXPECT_EQ(Sprite_Find(nullptr), -1);

    // Deleting one twin leaves the other findable, whichever goes first.
    EXPECT_TRUE(Sprite_Delete(2));
    EXPECT_EQ(Sprite_Find(TWIN_B), -1);
    EXPECT_EQ(Sprite_Find(TWIN_A), 0);
    EXPECT_TRUE(Sprite_Delete(0));
    EXPECT_EQ(Sprite_Find(TWIN_A), -1);
    EXPECT_EQ(Sprite_Find("sDoor"), 3);
}

TEST_F(SpriteTest, OfTwoSpritesWithOneNameDeletingEitherLeavesTheOther) {
    for (int32_t deleted : {0, 1}) {
        SCOPED_TRACE(deleted);
        ASSERT_TRUE(Load(Game({Sprite("sTwice", 1, {}), Sprite("sTwice", 2, {})})));
        EXPECT_EQ(Sprite_Find("sTwice"), 0) << "the first wins";
        ASSERT_TRUE(Sprite_Delete(deleted));
        EXPECT_EQ(Sprite_Find("sTwice"), 1 - deleted);
    }
}

TEST_F(SpriteTest, AddedSlotsAreAppendedAndDeletedSlotsStayEmpty) {
    ASSERT_TRUE(Load(Game({Sprite("sA", 2, {}), Sprite("sB", 1, {})})));
    int32_t added = Sprite_AddEmpty();
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Sprite_Count(), 3);
    EXPECT_STREQ(Sprite_GetName(2), "__newsprite2");
    EXPECT_EQ(Sprite_Find("__newsprite2"), 2);
    CSprite* empty = Sprite_Get(2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFrameCount(), 0);
    EXPECT_EQ(empty->GetWidth(), 1);
    EXPECT_EQ(empty->GetIndex(), 2);
    EXPECT_EQ(empty->GetName(), Sprite_GetName(2));

    EXPECT_TRUE(Sprite_Delete(0));
    EXPECT_FALSE(Sprite_Exists(0));
    EXPECT_EQ(Sprite_Get(0), nullptr);
    EXPECT_STREQ(Sprite_GetName(0), "<undefined>");
    EXPECT_EQ(Sprite_Find("sA"), -1);
    EXPECT_EQ(Sprite_Count(), 3) << "the slot still counts";
    EXPECT_EQ(Sprite_AddEmpty(), 3) << "indices are never reused";
    EXPECT_EQ(Sprite_Find("sB"), 1);

    for (int32_t index : {0, -1, 4, 99}) EXPECT_FALSE(Sprite_Delete(index)) << index;
    for (int32_t index : {-1, 4}) EXPECT_STREQ(Sprite_GetName(index), "<undefined>") << index;

    // A new load replaces the table and its names.
    ASSERT_TRUE(Load(Game({Sprite("sC", 1, {})})));
    EXPECT_EQ(Sprite_Count(), 1);
    EXPECT_EQ(Sprite_Find("sB"), -1);
    EXPECT_EQ(Sprite_Find("__newsprite2"), -1);
    EXPECT_EQ(Sprite_Find("sC"), 0);
}

// A game of one sprite with one frame and one 4 x 4 mask; the offsets of
// its chunk data and of its record in the container.
struct OneSprite {
    std::vector<uint8_t> bytes;
    size_t chunk;
    size_t record;
};

class SpriteBadInput : public SpriteTest {
protected:
    OneSprite Build() {
        container::ContainerWriter writer;
        WriteGame(writer);
        WriteEntries(writer);
        std::vector<size_t> records =
            container::WriteSprites(writer, {Sprite("sOne", 1, {{"#...", ".#..", "..#.", "...#"}})}, false);
        OneSprite game{writer.Build(), 0, 0};
        game.chunk = ChunkData(game.bytes, IFF_TAG_SPRT);
        game.record = game.chunk + records[0];
        return game;
    }
};

TEST_F(SpriteBadInput, LyingCountsSizesAndOffsetsFailTheLoad) {
    OneSprite game = Build();
    size_t entry = ChunkData(game.bytes, IFF_TAG_TPAG) + EntryPosition(0);
    size_t firstFrame = game.record + IFF_Sprite::PLAIN_BODY;
    size_t maskCount = firstFrame + 4;
    uint32_t size = uint32_t(game.bytes.size());
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* logged;
    } cases[] = {
        {"sprite count past the chunk", game.chunk, 1000, "sprite count runs past"},
        {"record past the end", game.chunk + 4, size - 20, "sprite 0 runs past the end"},
        {"frame count past the end", game.record + IFF_Sprite::FRAME_COUNT, 0x40000000, "more frames"},
        {"negative frame count", game.record + IFF_Sprite::FRAME_COUNT, uint32_t(-5), "negative frame count"},
        {"negative width", game.record + IFF_Sprite::WIDTH, uint32_t(-1), "negative size"},
        {"masks wider than the data", game.record + IFF_Sprite::WIDTH, 0x7FFFFFFF, "masks that run past"},
        {"masks taller than the data", game.record + IFF_Sprite::HEIGHT, 0x01000000, "masks that run past"},
        {"mask count past the end", maskCount, 0x7FFFFFFF, "masks that run past"},
        {"negative mask count", maskCount, uint32_t(-2), "negative mask count"},
        {"frame inside an entry", firstFrame, uint32_t(entry + 2), "naming no texture-page entry"},
        {"frame past the end", firstFrame, 0xFFFFFFF0u, "naming no texture-page entry"},
        {"frame at the sprite itself", firstFrame, uint32_t(game.record), "naming no texture-page entry"},
        {"name past the end", game.record + IFF_Sprite::NAME, 0xFFFFFF00u, "no string"},
    };
    ASSERT_TRUE(Load(game.bytes)) << Log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = game.bytes;
        SetWord(bytes, c.at, c.value);
        EXPECT_FALSE(Load(bytes));
        EXPECT_TRUE(Logged(std::string("Bad SPRT chunk: ")));
        EXPECT_TRUE(Logged(c.logged)) << Log();
        EXPECT_EQ(Sprite_Count(), 0);
        EXPECT_EQ(Sprite_Find("sOne"), -1);
    }
}

TEST_F(SpriteBadInput, SpritesCutAnywhereFailWithoutAReadPastTheContainersEnd) {
    // The sprites go last, so every cut shortens them; each cut is handed to
    // the reader in a block of exactly its size.
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.major = 2;
    WriteGame(writer, header);
    WriteEntries(writer);
    writer.Remove(IFF_TAG_SPRT);
    SpriteDesc extended = Sprite("sExt", 2, {{"##", ".#"}, {"#.", "##"}});
    extended.form = container::SpriteForm::Extended;
    container::WriteSprites(writer, {Sprite("sPlain", 3, {{"#..", ".#.", "..#"}}), extended}, true);
    std::vector<uint8_t> whole = writer.Build();
    size_t chunk = ChunkData(whole, IFF_TAG_SPRT);
    ASSERT_TRUE(Load(whole)) << Log();
    ASSERT_EQ(Sprite_Count(), 2);

    for (size_t cut = chunk; cut < whole.size(); ++cut) {
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(Sprite_Load({IFF_TAG_SPRT, bytes.data(), bytes.size(), chunk, cut - chunk})) << "cut at " << cut - chunk;
        EXPECT_EQ(Sprite_Count(), 0) << "cut at " << cut - chunk;
    }
    std::vector<uint8_t> bytes = whole;
    EXPECT_TRUE(Sprite_Load({IFF_TAG_SPRT, bytes.data(), bytes.size(), chunk, bytes.size() - chunk}));
    EXPECT_EQ(Sprite_Find("sExt"), 1);
}

}  // namespace
