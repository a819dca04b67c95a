// "-headless": the program ends with code 0 as soon as the first room's
// creation code has run, before the main loop; checked on kt4v itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerWriter.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessExit : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kt4v-headless-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // One room with creation code (code id 0; the program's code table has
    // no entry for it, so the code runs nothing).
    fs::path WriteGame() {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, container::OptionsDesc{});
        container::RoomDesc room;
        room.name = "rm_only";
        room.creationCode = 0;
        container::WriteRooms(writer, {room}, header.bytecodeVersion);
        std::vector<uint8_t> bytes = writer.Build();
        fs::path path = m_dir / "game.win";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Runs kt4v without a shell; returns its exit code and standard output.
    int Run(const std::vector<std::string>& args, std::string* out) {
        fs::path outFile = m_dir / "stdout.txt";
        pid_t pid = fork();
        if (pid == 0) {
            int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, STDOUT_FILENO);
            if (chdir(m_dir.c_str()) != 0) _exit(126);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(KT4V_BINARY));
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(KT4V_BINARY, argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        *out = ReadFile(outFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path m_dir;
};

TEST_F(HeadlessExit, EndsWithZeroRightAfterTheFirstRoomsCreationCode) {
    const fs::path game = WriteGame();
    const fs::path log = m_dir / "runner.log";
    std::string out;
    EXPECT_EQ(Run({"-headless", "-game", game.string(), "-debugoutput", log.string()}, &out), 0);
    EXPECT_EQ(out, "");
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Run_Start"), std::string::npos) << text;
    EXPECT_EQ(text.find("Entering main loop."), std::string::npos) << text;
}

}  // namespace
