// The container writer: layout, string table, references, and the
// description format of mkcontainer read back by the runner's loader.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ContainerDescription.h"
#include "ContainerRecords.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Script/Script_Main.h"
#include "support/CapturedConsole.h"
#include "support/ProcessState.h"

namespace {

using namespace container;

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) { return IFF_ReadU32(bytes.data() + at); }

// The chunk tags of a container in file order, and where each one's data is.
std::vector<std::pair<uint32_t, size_t>> Chunks(const std::vector<uint8_t>& bytes) {
    std::vector<std::pair<uint32_t, size_t>> chunks;
    for (size_t at = IFF_Form::FIRST_CHUNK; at < bytes.size(); at += 8 + Word(bytes, at + 4))
        chunks.emplace_back(Word(bytes, at), at + 8);
    return chunks;
}

TEST(ContainerWriter, WritesEveryChunkInFileOrderThenAddedOnes) {
    ContainerWriter writer;
    writer.AddChunk(IFF_MakeTag("XTRA")).U32(7);
    std::vector<uint8_t> bytes = writer.Build();
    EXPECT_EQ(Word(bytes, IFF_Form::MAGIC), IFF_TAG_FORM);
    EXPECT_EQ(Word(bytes, IFF_Form::SIZE), bytes.size() - 8);
    auto chunks = Chunks(bytes);
    ASSERT_EQ(chunks.size(), std::size(IFF_CHUNK_ORDER) + 1);
    for (size_t i = 0; i < std::size(IFF_CHUNK_ORDER); ++i) EXPECT_EQ(chunks[i].first, IFF_CHUNK_ORDER[i]) << i;
    EXPECT_EQ(chunks.back().first, IFF_MakeTag("XTRA"));
    EXPECT_EQ(Word(bytes, chunks.back().second), 7u);
}

TEST(ContainerWriter, StringsAreStoredOnceAndReferredToByTheirFirstByte) {
    ContainerWriter writer;
    ChunkWriter& chunk = writer.AddChunk(IFF_MakeTag("XTRA"));
    chunk.String("alpha");
    chunk.String("beta");
    chunk.String("alpha");
    chunk.NoString();
    std::vector<uint8_t> bytes = writer.Build();
    size_t data = Chunks(bytes).back().second;
    IFF_Reader form(bytes.data(), bytes.size());
    const char* text = nullptr;
    ASSERT_TRUE(form.String(Word(bytes, data), &text));
    EXPECT_STREQ(text, "alpha");
    EXPECT_EQ(Word(bytes, data), Word(bytes, data + 8));
    ASSERT_TRUE(form.String(Word(bytes, data + 4), &text));
    EXPECT_STREQ(text, "beta");
    EXPECT_EQ(Word(bytes, data + 12), 0u);

    size_t strings = 0;
    for (auto [tag, at] : Chunks(bytes))
        if (tag == IFF_TAG_STRG) strings = at;
    ASSERT_EQ(Word(bytes, strings), 2u);
    EXPECT_EQ(Word(bytes, strings + 4) + 4, Word(bytes, data));
}

TEST(ContainerWriter, ReferencesLandOnTheirTargetsWhereverChunksEndUp) {
    ContainerWriter writer;
    ChunkWriter& code = writer.Chunk(IFF_TAG_CODE);
    code.U32(0x11111111);
    size_t target = code.U32(0x22222222);
    ChunkWriter& early = writer.Chunk(IFF_TAG_GEN8);
    early.Ref(IFF_TAG_CODE, target);
    std::vector<uint8_t> bytes = writer.Build();
    uint32_t offset = Word(bytes, Chunks(bytes).front().second);
    EXPECT_EQ(Word(bytes, offset), 0x22222222u);
}

TEST(ContainerWriter, AReferenceToAMissingChunkIsRefused) {
    ContainerWriter writer;
    writer.Chunk(IFF_TAG_GEN8).Ref(IFF_MakeTag("NONE"), 0);
    EXPECT_THROW(writer.Build(), std::invalid_argument);

    ContainerWriter noStrings;
    noStrings.Remove(IFF_TAG_STRG);
    noStrings.Chunk(IFF_TAG_GEN8).String("text");
    EXPECT_THROW(noStrings.Build(), std::invalid_argument);
}

class DescriptionTest : public testing::Test {
protected:
    void TearDown() override {
        ForgetLoadedGame();
    }
    CapturedConsole m_console{g_RunnerConsole};
};

TEST_F(DescriptionTest, TheDescribedGameLoads) {
    std::vector<uint8_t> bytes = BuildFromDescription(
        "# a small game\n"
        "header name=Demo display=\"A Demo Game\" width=640 height=0x1E0 game_id=42\n"
        "room_order 2 0 1\n"
        "options format=old colour=0x112233\n"
        "constant VersionMajor 7\n"
        "script scr_one 3\n"
        "empty_script\n"
        "key hello\n"
        "language English en \"Hello there\"\n"
        "variables 1 2 0\n"
        "variable score -5 0\n");
    ASSERT_TRUE(RunnerLoadGameFromMemory(bytes.data(), bytes.size()));
    GetResolution();
    ASSERT_TRUE(LoadGameData()) << m_console.text;
    EXPECT_STREQ(g_GameHeader.gameName, "Demo");
    EXPECT_STREQ(GameHeader_DisplayName(), "A Demo Game");
    EXPECT_EQ(g_GameHeader.windowWidth, 640);
    EXPECT_EQ(g_GameHeader.windowHeight, 480);
    EXPECT_EQ(g_GameHeader.gameId, 42);
    EXPECT_EQ(GameHeader_RoomAt(0), 2);
    EXPECT_EQ(g_GameOptions.windowColour, 0x112233u);
    EXPECT_EQ(g_GameOptions.versionMajor, 7);
    EXPECT_EQ(Script_Count(), 2);
    EXPECT_STREQ(Script_GetName(0), "scr_one");
    EXPECT_STREQ(g_Languages.languages[0].strings[0], "Hello there");
    EXPECT_EQ(g_VariableCounts.instances, 2);
}

TEST(Description, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"header\nbogus 1\n", "line 2: unknown item \"bogus\""},
        {"script \"open\n", "line 1: unclosed quote"},
        {"\n\nglobal x1\n", "line 3: \"x1\" is not a number"},
        {"header width\n", "line 1: \"width\" is not key=value"},
        {"header colour=1\n", "line 1: unknown key \"colour\""},
        {"chunk TOOLONG\n", "line 1: a tag has four letters"},
        {"chunk XTRA 0g\n", "line 1: \"0g\" is not hex"},
        {"language English en a\n", "needs one text per key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            BuildFromDescription(c.text);
            ADD_FAILURE() << "no fault";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
