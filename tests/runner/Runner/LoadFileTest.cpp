// Reading the container from a file: the game folder anywhere on disk, the
// engine options file beside it, and a file that cannot be read.
#include <string>

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Code/VM_Lines.h"
#include "ContainerRecords.h"
#include "IO/LoadSave_Options.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/ProcessState.h"

namespace {

class LoadFileTest : public SaveAreaFixture {
protected:
    void TearDown() override {
        ForgetLoadedGame();
        SaveAreaFixture::TearDown();
    }
    std::string WriteGame() {
        container::ContainerWriter writer;
        container::WriteHeader(writer, {});
        container::WriteOptions(writer, {});
        std::vector<uint8_t> bytes = writer.Build();
        std::string path = m_game + "/data.win";
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    bool Logged(const std::string& text) const { return runnerLog.text.find(text) != std::string::npos; }
};

TEST_F(LoadFileTest, AGameOutsideTheWorkingFolderIsReadWithItsOptionsFile) {
    std::string path = WriteGame();
    WriteFile(m_game + "/options.ini", "[Windows]\nSleepMargin=3\n");
    g_WindowsOptions.sleepMarginFromCommandLine = false;
    ASSERT_TRUE(RunnerLoadGame(path.c_str())) << runnerLog.text;
    EXPECT_TRUE(Logged("Checking if INIFile " + m_game + "/options.ini Exists\n"));
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 3);
    EXPECT_TRUE(Logged("Loaded File " + path + "(" + std::to_string(Runner_GameDataSize()) + ")\n"));
    EXPECT_TRUE(Logged("IFF wad found\n"));
    GetResolution();
    EXPECT_TRUE(LoadGameData()) << runnerLog.text;
}

TEST_F(LoadFileTest, TheDebugSideFileBesideTheGameIsKeptForTheDebugger) {
    std::string path = WriteGame();
    container::ContainerWriter side;
    side.AddChunk(IFF_TAG_DBGI).U32(1);
    side.AddChunk(IFF_TAG_INST).U32(3);
    std::vector<uint8_t> bytes = side.Build();
    WriteFile(m_game + "/data.zqdebug", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(RunnerLoadGame(path.c_str())) << runnerLog.text;
    EXPECT_NE(g_DebugInfo.dbgi, nullptr);
    EXPECT_EQ(g_DebugInfo.instCount, 3);
    EXPECT_TRUE(Logged("Process Chunk: INST   4\n"));
    Runner_FreeGameData();
    EXPECT_EQ(g_DebugInfo.dbgi, nullptr);
}

// The side file's DBGI and SCPT entries of a code index become that code's
// line table and source text; an index without entries gets neither.
TEST_F(LoadFileTest, TheSideFileGivesByteCodeItsLinesAndSource) {
    container::ContainerWriter writer;
    container::WriteHeader(writer, {});
    container::WriteOptions(writer, {});
    const std::vector<uint8_t> code = {0x01, 0x00, 0x0F, 0x84, 0x00, 0x00, 0x02, 0x9E, 0x00, 0x00, 0x00, 0x9D};
    container::WriteCode(writer, {{"gml_Script_first", code}, {"gml_Script_second", code}}, 15);
    std::vector<uint8_t> game = writer.Build();
    std::string path = m_game + "/data.win";
    WriteFile(path, std::string(game.begin(), game.end()));

    container::ContainerWriter side;
    container::ChunkWriter& lines = side.AddChunk(IFF_TAG_DBGI);
    lines.U32(2);
    const size_t firstEntry = lines.U32(0);
    lines.U32(0);
    const size_t table = lines.U32(4);
    for (uint32_t word : {0u, 0u, 8u, 3u}) lines.U32(word);
    lines.SetRef(firstEntry, IFF_TAG_DBGI, table);
    container::ChunkWriter& sources = side.Chunk(IFF_TAG_SCPT);
    sources.U32(2);
    sources.String("a\nb");
    sources.U32(0);
    std::vector<uint8_t> bytes = side.Build();
    WriteFile(m_game + "/data.zqdebug", std::string(bytes.begin(), bytes.end()));

    // The code runs as byte code; the flags go back whatever the checks find.
    struct Restore {
        bool compiled = g_GameIsCompiled;
        ~Restore() {
            g_GameIsCompiled = compiled;
            g_GameHasByteCode = false;
        }
    } restore;
    g_GameIsCompiled = false;
    ASSERT_TRUE(RunnerLoadGame(path.c_str())) << runnerLog.text;
    GetResolution();
    EXPECT_TRUE(LoadGameData()) << runnerLog.text;
    const VMBuffer* table0 = VM_CodeTable_Lines(0);
    ASSERT_NE(table0, nullptr);
    ASSERT_EQ(table0->size, 16);
    const auto* entries = reinterpret_cast<const VMLineEntry*>(table0->code);
    EXPECT_EQ(entries[1].codeOffset, 8);
    EXPECT_EQ(entries[1].sourcePosition, 3);
    EXPECT_EQ(Code_LineNumberForOffset(Code_FindLineEntry(table0, 8), "a\nb", nullptr), 2);
    EXPECT_EQ(VM_CodeTable_Lines(1), nullptr);

    CCode first(0, false);
    CCode second(1, false);
    ASSERT_NE(VM_CodeOf(&first), nullptr);
    ASSERT_NE(VM_CodeOf(&second), nullptr);
    EXPECT_STREQ(first.text, "a\nb");
    EXPECT_STREQ(second.text, "");
}

TEST_F(LoadFileTest, WithoutAnOptionsFileTheGameStillLoads) {
    std::string path = WriteGame();
    ASSERT_TRUE(RunnerLoadGame(path.c_str())) << runnerLog.text;
    EXPECT_TRUE(Logged("!!!!No INI File " + m_game + "/options.ini\n"));
}

TEST_F(LoadFileTest, AFileThatCannotBeReadIsReported) {
    std::string path = m_game + "/missing.win";
    EXPECT_FALSE(RunnerLoadGame(path.c_str()));
    EXPECT_TRUE(Logged("FAILED to load File"));
    EXPECT_EQ(Runner_GameData(), nullptr);
    EXPECT_FALSE(RunnerLoadGame(""));
}

}  // namespace
