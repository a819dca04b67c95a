// The runner as a program: exit codes, standard output and the console
// files, checked by running kt4v itself on containers written for the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerWriter.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kt4v-program-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // kt4v carries the compiled game, which links only with a container that
    // holds the game's manifest. A game whose room order is empty ends after
    // its first frame; given a creation code id, the manifest's first room
    // is entered first and runs that code.
    fs::path WriteGame(const std::string& name, std::optional<int32_t> firstRoomCode = std::nullopt) {
        const container::Manifest manifest = container::ReadManifest(ReadFile(kGameLinkManifest));
        container::ContainerWriter writer;
        container::HeaderDesc header;
        container::WriteManifest(writer, header, manifest);
        if (firstRoomCode) {
            // The manifest's rooms keep their names and slots; only the first
            // one gains the code.
            std::vector<std::optional<container::RoomDesc>> rooms;
            for (const container::ManifestAsset& asset : manifest.assets) {
                if (asset.kind != "room") continue;
                if (size_t(asset.index) >= rooms.size()) rooms.resize(size_t(asset.index) + 1);
                rooms[size_t(asset.index)].emplace().name = asset.name;
            }
            size_t first = 0;
            while (first < rooms.size() && !rooms[first]) ++first;
            EXPECT_LT(first, rooms.size()) << "the manifest holds no room";
            if (first < rooms.size()) {
                rooms[first]->creationCode = *firstRoomCode;
                header.roomOrder.push_back(int32_t(first));
            }
            writer.Remove(IFF_TAG_ROOM);
            container::WriteRooms(writer, rooms, header.bytecodeVersion);
        }
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, container::OptionsDesc{});
        std::vector<uint8_t> bytes = writer.Build();
        fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path;
    }

    // Runs kt4v with the arguments in the test's folder, without a shell.
    Result Run(const std::vector<std::string>& args) {
        fs::path out = m_dir / "stdout.txt";
        fs::path err = m_dir / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            if (chdir(m_dir.c_str()) != 0) _exit(126);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kKt4vBinary));
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(kKt4vBinary, argv.data());
            _exit(127);
        }
        Result result;
        int status = 0;
        waitpid(pid, &status, 0);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    fs::path m_dir;
};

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
