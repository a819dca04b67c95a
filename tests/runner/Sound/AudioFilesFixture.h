// The audio engine with a game installed in a temporary folder and a save
// folder of its own, so group files and streams can be written where the
// engine looks for them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestFixture.h"
#include "IO/LoadSave.h"

class AudioFilesTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kt4v-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_game = fs::canonical(pattern).string();
        SaveArea_SetGameName("AudioFilesTest");
        SaveArea_SetGameFolder(m_game.c_str());
        SaveArea_SetProgramDirectory(m_game.c_str());
        m_save = SaveArea_GetSaveRoot();
    }

    void TearDown() override {
        AudioTest::TearDown();
        SaveArea_Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_game, ec);
        std::filesystem::remove_all(m_save, ec);
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    void WriteGameFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        WriteBytes(m_game + "/" + name, bytes);
    }
    void WriteSaveFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        WriteBytes(m_save + name, bytes);
    }

    std::string m_game;  // the game's folder, no final "/"
    std::string m_save;  // the save folder, ending with "/"
};
