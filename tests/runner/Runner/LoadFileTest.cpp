// Reading the container from a file: the game folder anywhere on disk, the
// engine options file beside it, and a file that cannot be read.
#include <string>

#include "ContainerRecords.h"
#include "IO/LoadSave_Options.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

class LoadFileTest : public SaveAreaFixture {
protected:
    void TearDown() override {
        Runner_FreeGameData();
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
