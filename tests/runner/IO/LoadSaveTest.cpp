#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using LoadSaveTranslate = SaveAreaFixture;

std::string SavePath(const std::string& name) {
    char out[LOADSAVE_PATH_SIZE];
    LoadSave_TranslateSavePath(out, sizeof out, name.c_str());
    return out;
}

std::string BundlePath(const std::string& name) {
    char out[LOADSAVE_PATH_SIZE];
    LoadSave_TranslateBundlePath(out, sizeof out, name.c_str());
    return out;
}

TEST_F(LoadSaveTranslate, NamesInTheWorkingOrGameFolderLandInTheSaveFolder) {
    struct Case {
        std::string name;
        std::string expected;  // relative to the save folder; "-" for refused
    } cases[] = {
        {"saves/game1.sav", "saves/game1.sav"},
        {"saves\\game1.sav", "saves/game1.sav"},
        {m_work + "/saves/game1.sav", "saves/game1.sav"},
        {m_game + "/saves/game1.sav", "saves/game1.sav"},
        {"a/./b/../c.sav", "a/c.sav"},
        {"saves/", "saves/"},
        {"../work/x.sav", "x.sav"},
        {m_save + "kept.sav", "kept.sav"},
        {"../outside.sav", "-"},
        {"/etc/passwd", "-"},
        {"saves/../../../../../../etc/passwd", "-"},
        {m_root + "/workX/file.sav", "-"},
        {m_root + "/gameX/file.sav", "-"},
        {m_save.substr(0, m_save.size() - 1) + "X/file.sav", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runnerLog.text.clear();
        if (c.expected == "-") {
            EXPECT_EQ(SavePath(c.name), "");
            EXPECT_NE(runnerLog.text.find("Error! not allowing save with filename '"), std::string::npos);
        } else {
            EXPECT_EQ(SavePath(c.name), m_save + c.expected);
            EXPECT_EQ(runnerLog.text, "");
        }
    }
}

TEST_F(LoadSaveTranslate, NamesAreReadFromTheGameFolderOnly) {
    struct Case {
        std::string name;
        std::string expected;  // relative to the game folder; "-" for refused
    } cases[] = {
        {"data/level.txt", "data/level.txt"},
        {"data\\level.txt", "data/level.txt"},
        {m_work + "/data/level.txt", "data/level.txt"},
        {m_game + "/data/level.txt", "data/level.txt"},
        {"/etc/passwd", "-"},
        {"../outside.txt", "-"},
        {m_root + "/gameX/level.txt", "-"},
        {m_save + "file.txt", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BundlePath(c.name), c.expected == "-" ? std::string() : m_game + "/" + c.expected);
    }
    EXPECT_EQ(runnerLog.text, "");
}

TEST_F(LoadSaveTranslate, NoNameOrNoSaveFolderGivesNothing) {
    char out[LOADSAVE_PATH_SIZE] = "stale";
    EXPECT_FALSE(LoadSave_TranslateSavePath(out, sizeof out, nullptr));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(LoadSave_TranslateBundlePath(out, sizeof out, ""));
    EXPECT_STREQ(out, "");

    // Without a game name nothing may be written, not even next to the game.
    SaveArea_SetGameName("..");
    EXPECT_STREQ(SaveArea_GetSaveRoot(), "");
    EXPECT_EQ(SavePath("x.sav"), "");
    EXPECT_FALSE(LoadSave_WriteSaveFile("x.sav", "1", 1));
    EXPECT_FALSE(Exists(m_work + "/x.sav"));
    EXPECT_FALSE(Exists(m_game + "/x.sav"));

    SaveArea_SetGameName("My/Game\\Two");
    EXPECT_EQ(std::string(SaveArea_GetSaveRoot()), std::string(std::getenv("XDG_DATA_HOME")) + "/My_Game_Two/");
}

TEST_F(LoadSaveTranslate, AResultThatDoesNotFitIsRefusedNotCut) {
    std::string deep = "a/" + std::string(1100, 'n') + ".sav";
    EXPECT_EQ(SavePath(deep), "");

    std::string name(200, 'n');
    char small[64];
    EXPECT_FALSE(LoadSave_TranslateSavePath(small, sizeof small, name.c_str()));
    EXPECT_STREQ(small, "");
}

TEST_F(LoadSaveTranslate, TheSaveFolderBelowTheWorkingDirectoryKeepsItsOwnNames) {
    // Started from the data folder, the save folder lies below the working
    // directory: a name in it must not be nested a second time.
    std::filesystem::current_path(std::getenv("XDG_DATA_HOME"));
    EXPECT_EQ(SavePath(m_save + "slot.sav"), m_save + "slot.sav");
    EXPECT_EQ(SavePath("TestGame/slot.sav"), m_save + "slot.sav");
    EXPECT_EQ(SavePath("other.sav"), m_save + "other.sav");
}

TEST_F(LoadSaveTranslate, AGameFolderOutsideTheWorkingDirectoryIsReadable) {
    // A game named on the command line, before its start-up path is known.
    SaveArea_SetProgramDirectory(nullptr);
    EXPECT_EQ(BundlePath(m_game + "/options.ini"), m_game + "/options.ini");
    EXPECT_EQ(BundlePath("options.ini"), m_game + "/options.ini");
    EXPECT_EQ(BundlePath(m_root + "/game2/options.ini"), "");
}

TEST_F(LoadSaveTranslate, ChosenPathsOutsideTheAreasAreUsedAsTheyAre) {
    const std::string chosen = m_root + "/elsewhere/picked.sav";
    const std::string folder = m_root + "/export";
    EXPECT_EQ(SavePath(chosen), "");
    EXPECT_EQ(BundlePath(chosen), "");

    LoadSave_AddPathToList(&g_LoadSaveSaveList, chosen.c_str(), false);
    LoadSave_AddPathToList(&g_LoadSaveSaveList, (folder + "/").c_str(), true);
    LoadSave_AddPathToList(&g_LoadSaveReadList, chosen.c_str(), false);

    runnerLog.text.clear();
    EXPECT_EQ(SavePath(chosen), chosen);
    EXPECT_EQ(SavePath(folder + "/a/b.sav"), folder + "/a/b.sav");
    EXPECT_EQ(SavePath(folder), folder);
    EXPECT_EQ(runnerLog.text, "");
    EXPECT_EQ(BundlePath(chosen), chosen);

    // A prefix covers whole folder names only, and an exact entry only itself.
    EXPECT_EQ(SavePath(folder + "X/b.sav"), "");
    EXPECT_EQ(SavePath(chosen + ".bak"), "");
    EXPECT_EQ(BundlePath(folder + "/a/b.sav"), "");
    EXPECT_TRUE(LoadSave_PathHasPrefixInList(g_LoadSaveSaveList, (folder + "/a").c_str()));
    EXPECT_FALSE(LoadSave_PathHasPrefixInList(g_LoadSaveSaveList, chosen.c_str()));

    // A chosen file inside the working directory is still re-rooted, with a warning.
    LoadSave_AddPathToList(&g_LoadSaveSaveList, "slot.sav", false);
    runnerLog.text.clear();
    EXPECT_EQ(SavePath("slot.sav"), m_save + "slot.sav");
    EXPECT_EQ(runnerLog.text, "Warning! Save location - redirected to: '" + m_save + "slot.sav'\n");
}

TEST_F(LoadSaveTranslate, FileNamesIgnoreCaseWhenTheExactNameIsMissing) {
    WriteFile(m_game + "/Data/Level1.TXT", "game");
    WriteFile(m_save + "Saves/Slot.SAV", "save");
    EXPECT_EQ(BundlePath("data/level1.txt"), m_game + "/Data/Level1.TXT");
    EXPECT_TRUE(LoadSave_BundleFileExists("DATA/LEVEL1.txt"));
    EXPECT_EQ(SavePath("saves/slot.sav"), m_save + "Saves/Slot.SAV");
    // A new file goes into the folder that already exists.
    EXPECT_EQ(SavePath("SAVES/new.sav"), m_save + "Saves/new.sav");
}

class LoadSaveFiles : public SaveAreaFixture {};

// The whole content a reader gives, or "<none>".
std::string Content(uint8_t* (*reader)(const char*, size_t*), const std::string& name) {
    size_t size = 99;
    uint8_t* block = reader(name.c_str(), &size);
    if (!block) return size == 0 ? "<none>" : "<size not cleared>";
    std::string text(reinterpret_cast<const char*>(block), size);
    MemoryManager_Free(block);
    return text;
}

TEST_F(LoadSaveFiles, ReadersPreferTheSaveFolder) {
    WriteFile(m_game + "/both.txt", "installed");
    WriteFile(m_save + "both.txt", "written");
    WriteFile(m_game + "/only.txt", "installed");

    EXPECT_TRUE(LoadSave_SaveFileExists("both.txt"));
    EXPECT_EQ(Content(LoadSave_ReadSaveFile, "both.txt"), "written");
    EXPECT_EQ(Content(LoadSave_ReadBundleFile, "both.txt"), "installed");

    EXPECT_FALSE(LoadSave_SaveFileExists("only.txt"));
    EXPECT_TRUE(LoadSave_BundleFileExists("only.txt"));
    EXPECT_EQ(Content(LoadSave_ReadSaveFile, "only.txt"), "<none>");
}

TEST_F(LoadSaveFiles, WholeFileReadsGiveExactBytes) {
    WriteFile(m_game + "/empty.bin", "");
    WriteFile(m_game + "/bytes.bin", std::string("a\0b\r\n", 5));
    EXPECT_EQ(Content(LoadSave_ReadBundleFile, "empty.bin"), "");
    EXPECT_EQ(Content(LoadSave_ReadBundleFile, "bytes.bin"), std::string("a\0b\r\n", 5));

    // Folders and missing files are not files.
    EXPECT_EQ(Content(LoadSave_ReadFile, m_game), "<none>");
    EXPECT_FALSE(LoadSave_FileExists(m_game.c_str()));
    EXPECT_EQ(Content(LoadSave_ReadFile, m_game + "/none"), "<none>");
    EXPECT_FALSE(LoadSave_FileExists(""));
}

TEST_F(LoadSaveFiles, WritesGoToTheSaveFolderWithTheirFolders) {
    ASSERT_TRUE(LoadSave_WriteSaveFile("slots/a/slot1.sav", "first", 5));
    EXPECT_EQ(ReadFile(m_save + "slots/a/slot1.sav"), "first");
    ASSERT_TRUE(LoadSave_WriteSaveFile((m_game + "/slots/a/slot1.sav").c_str(), "2nd", 3));
    EXPECT_EQ(ReadFile(m_save + "slots/a/slot1.sav"), "2nd");
    EXPECT_FALSE(Exists(m_game + "/slots"));
    EXPECT_FALSE(Exists(m_work + "/slots"));

    // Only the file itself is left: the replacement went through a renamed temporary.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_save + "slots/a")) {
        EXPECT_EQ(e.path().filename(), "slot1.sav");
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    EXPECT_FALSE(LoadSave_WriteSaveFile((m_root + "/outside.sav").c_str(), "x", 1));
    EXPECT_FALSE(Exists(m_root + "/outside.sav"));

    EXPECT_TRUE(LoadSave_DeleteSaveFile("slots/a/slot1.sav"));
    EXPECT_FALSE(Exists(m_save + "slots/a/slot1.sav"));
    EXPECT_FALSE(LoadSave_DeleteSaveFile("slots/a/slot1.sav"));
}

TEST_F(LoadSaveFiles, FolderCreationMakesEveryMissingParent) {
    const std::string base = m_root + "/made";
    EXPECT_TRUE(CreateDirectoryForFile((base + "\\a\\b\\c.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    EXPECT_FALSE(Exists(base + "/a/b/c.txt"));
    EXPECT_FALSE(CreateDirectoryForFile("c.txt"));

    EXPECT_TRUE(CreateDirectoryTree((base + "/x/y/").c_str()));
    EXPECT_TRUE(CreateDirectoryTree((base + "/x/y").c_str()));
    EXPECT_TRUE(CreateDirectoryTree("/"));
    EXPECT_FALSE(CreateDirectoryTree(""));

    // A file standing where a folder is needed stops the creation there.
    WriteFile(base + "/file", "");
    EXPECT_FALSE(CreateDirectoryTree((base + "/file/sub/deeper").c_str()));
    EXPECT_FALSE(Exists(base + "/file/sub"));
}

TEST_F(LoadSaveFiles, RunnerFilesOpenAsGiven) {
    FILE* f = LoadSave_fopenUTF8((m_root + "\\runner.log").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("line", f);
    std::fclose(f);
    EXPECT_EQ(ReadFile(m_root + "/runner.log"), "line");
    EXPECT_EQ(LoadSave_fopenUTF8(nullptr, "rb"), nullptr);
}

}  // namespace
