// The runner as a program: exit codes, standard output and the console
// files, checked by running kt4v itself on containers written for the test.
#include <filesystem>
#include <fstream>
#include <string>

#include "ContainerRecords_Manifest.h"
#include "ProgramFixture.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

using ProgramTest = ProgramFixture;

TEST_F(ProgramTest, GameEndsAndTheRunnerConsoleFileHoldsTheStartUp) {
    fs::path game = WriteGame("t.win");
    fs::path log = m_dir / "run.log";
    Result r = Run({"-game", game.string(), "-debugoutput", log.string()});
    EXPECT_EQ(r.code, 0) << r.err;

    std::string text = ReadFile(log);
    EXPECT_EQ(text.rfind("\n***************************************\n*     Pellux Games Runner v1.0(999)[r32908]    *\n", 0),
              0u);
    size_t at = 0;
    for (const char* step : {"RunnerLoadGame: ", "Get Resolution\n", "Create Window\n", "Init Graphics\n",
                             "IO Init\n", "Do The Work\n", "Process Chunk: GEN8", "Process Chunk: OPTN",
                             "Process Chunk: AUDO", "Run_Start\n", "Entering main loop.\n"}) {
        size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << step;
        at = found;
    }
    // Standard output carries the same lines.
    EXPECT_NE(r.out.find("Entering main loop."), std::string::npos);
}

TEST_F(ProgramTest, AGamePathWithBlanksAnywhereOnDiskLoads) {
    fs::path game = WriteGame("some folder/deeper/my game.win");
    Result r = Run({"-game", game.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Loaded File " + game.string()), std::string::npos) << r.out;
}

TEST_F(ProgramTest, HeadlessWritesNothingToStandardOutput) {
    fs::path game = WriteGame("t.win");
    Result r = Run({"-headless", "-game", game.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

// "-headless" ends the program with code 0 as soon as the first room's
// creation code has run, before the main loop. The code id lies past the
// end of the program's code table, so the code runs nothing.
TEST_F(ProgramTest, HeadlessEndsWithZeroRightAfterTheFirstRoomsCreationCode) {
    const int32_t pastTheTable = container::ReadManifest(ReadFile(kGameLinkManifest)).codeCount;
    ASSERT_GT(pastTheTable, 0);
    fs::path game = WriteGame("rooms.win", pastTheTable);
    fs::path log = m_dir / "run.log";
    Result r = Run({"-headless", "-game", game.string(), "-debugoutput", log.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Run_Start"), std::string::npos) << text;
    EXPECT_EQ(text.find("Entering main loop."), std::string::npos) << text;
}

TEST_F(ProgramTest, NoGameExitsWithOneAndSaysSo) {
    Result r = Run({"-game", (m_dir / "missing.win").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Unable to find game!!: " + (m_dir / "missing.win").string()), std::string::npos) << r.err;

    Result quiet = Run({"-headless", "-game", (m_dir / "missing.win").string()});
    EXPECT_EQ(quiet.code, 1);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err.find("Unable to find game"), std::string::npos);
}

// A script or a harness running the game must tell a game that never
// started from one that ended: both a container whose chunks fail to load
// and one cut short end with 1.
TEST_F(ProgramTest, AGameThatFailsToLoadExitsWithOne) {
    std::string bytes = ReadFile(WriteGame("t.win"));
    ASSERT_GT(bytes.size(), 64u);

    std::string unknown = bytes + std::string("ZZZZ\4\0\0\0\0\0\0\0", 12);
    const uint32_t form = uint32_t(unknown.size() - 8);
    for (int i = 0; i < 4; ++i) unknown[size_t(4 + i)] = char(form >> (8 * i));
    std::ofstream(m_dir / "unknown.win", std::ios::binary) << unknown;
    std::ofstream(m_dir / "cut.win", std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    for (const char* name : {"unknown.win", "cut.win"}) {
        Result r = Run({"-game", (m_dir / name).string()});
        EXPECT_EQ(r.code, 1) << name << "\n" << r.err;
        EXPECT_NE(r.out.find("Failed to load the game"), std::string::npos) << name << "\n" << r.out;
    }
}

TEST_F(ProgramTest, AGameStartedWithExitReturnsToThatGame) {
    fs::path first = WriteGame("first.win");
    fs::path back = WriteGame("back.win");
    fs::path log = m_dir / "run.log";
    Result r = Run({"-game", first.string(), "-exit", back.string(), "-debugoutput", log.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string text = ReadFile(log);
    size_t one = text.find("RunnerLoadGame: " + first.string());
    size_t two = text.find("RunnerLoadGame: " + back.string());
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(one, two);
}

TEST_F(ProgramTest, AtFilesOfTheWorkingFolderAreMovedAtLaunch) {
    fs::path game = WriteGame("t.win");
    std::ofstream(m_dir / "saves@one.txt") << "1";
    Result r = Run({"-game", game.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(m_dir / "saves" / "one.txt"));
}

}  // namespace
