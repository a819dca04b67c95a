// A game installed in a temporary folder, run from a working folder beside
// it, saving into the test process's own data folder; the runner console's
// lines are kept so tests can read what was logged.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "Code/Code_Link.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "support/CapturedConsole.h"

class SaveAreaFixture : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kt4v-area-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Resolved, so paths compare equal to what the working directory reads.
        m_root = fs::canonical(pattern).string();
        m_work = m_root + "/work";
        m_game = m_root + "/game";
        fs::create_directories(m_work);
        fs::create_directories(m_game);
        m_previousDirectory = fs::current_path().string();
        ASSERT_EQ(chdir(m_work.c_str()), 0);

        SaveArea_SetGameName("TestGame");
        SaveArea_SetGameFolder(m_game.c_str());
        SaveArea_SetProgramDirectory(m_game.c_str());
        m_save = std::string(SaveArea_GetSaveRoot());
        ASSERT_EQ(m_save, std::string(std::getenv("XDG_DATA_HOME")) + "/TestGame/");
    }

    void TearDown() override {
        LoadSave_FreePathList(&g_LoadSaveReadList);
        LoadSave_FreePathList(&g_LoadSaveSaveList);
        SaveArea_Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_save, ec);
        std::filesystem::current_path(m_previousDirectory, ec);
        std::filesystem::remove_all(m_root, ec);
    }

    static void WriteFile(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    CapturedConsole runnerLog{g_RunnerConsole};
    CapturedConsole gameLog{g_GameConsole};
    std::string m_root;  // holds work/, game/ and folders outside both
    std::string m_work;  // the working directory
    std::string m_game;  // the game's folder
    std::string m_save;  // the save folder, ending with "/"

private:
    std::string m_previousDirectory;
};
