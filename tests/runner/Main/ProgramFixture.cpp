#include "ProgramFixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ContainerRecords.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerWriter.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

std::string ProgramFixture::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ProgramFixture::SetUp() {
    m_dir = fs::temp_directory_path() / ("kt4v-program-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
}

void ProgramFixture::TearDown() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

fs::path ProgramFixture::WriteGame(const std::string& name, std::optional<int32_t> firstRoomCode) {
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

ProgramFixture::Result ProgramFixture::Run(const std::vector<std::string>& args) {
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
