// Tests that run kt4v itself: a scratch folder, games the compiled game links
// with, and runs of the program without a shell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ProgramFixture : public testing::Test {
public:
    struct Result {
        int code = -1;
        std::string out;
        std::string err;
    };

    static std::string ReadFile(const std::filesystem::path& path);

protected:
    void SetUp() override;
    void TearDown() override;

    // kt4v carries the compiled game, which links only with a container that
    // holds the game's manifest. A game whose room order is empty ends after
    // its first frame; given a creation code id, the manifest's first room
    // is entered first and runs that code.
    std::filesystem::path WriteGame(const std::string& name, std::optional<int32_t> firstRoomCode = std::nullopt);
    // Runs kt4v with the arguments in the test's folder.
    Result Run(const std::vector<std::string>& args);

    std::filesystem::path m_dir;
};
