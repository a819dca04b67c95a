#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "IO/IO_FileSystem.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kt4v-fs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

    void Write(const std::string& relative, const std::string& content) const {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << content;
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::set<std::string> Names(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Path(relative))) names.insert(e.path().filename().string());
        return names;
    }

    fs::path m_root;
};

TEST_F(FileSystemTest, WriteReplacingSwapsTheWholeContentAndLeavesNoTemporaryFile) {
    Write("save.dat", "old content that is longer");
    const std::string next = "new";
    ASSERT_TRUE(IO_FileSystem_WriteReplacing(Path("save.dat").c_str(), next.data(), next.size()));
    EXPECT_EQ(Read("save.dat"), "new");
    EXPECT_EQ(Names(""), std::set<std::string>{"save.dat"});

    ASSERT_TRUE(IO_FileSystem_WriteReplacing(Path("empty.dat").c_str(), nullptr, 0));
    EXPECT_TRUE(fs::exists(Path("empty.dat")));
    EXPECT_EQ(fs::file_size(Path("empty.dat")), 0u);
}

TEST_F(FileSystemTest, WriteReplacingThatCannotFinishKeepsTheOldState) {
    // A folder where the file should go: the rename fails and the folder
    // and its content stay as they were.
    Write("slot/inside.txt", "kept");
    EXPECT_FALSE(IO_FileSystem_WriteReplacing(Path("slot").c_str(), "x", 1));
    EXPECT_EQ(Read("slot/inside.txt"), "kept");
    EXPECT_EQ(Names(""), std::set<std::string>{"slot"});

    EXPECT_FALSE(IO_FileSystem_WriteReplacing(Path("missing/file.txt").c_str(), "x", 1));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(FileSystemTest, FilesFoldersAndTheirOperations) {
    Write("a/file.txt", "1");
    EXPECT_TRUE(IO_FileSystem_IsFile(Path("a/file.txt").c_str()));
    EXPECT_FALSE(IO_FileSystem_IsFile(Path("a").c_str()));
    EXPECT_TRUE(IO_FileSystem_IsDirectory(Path("a").c_str()));
    EXPECT_FALSE(IO_FileSystem_IsDirectory(Path("a/file.txt").c_str()));

    EXPECT_TRUE(IO_FileSystem_MakeDirectory(Path("a").c_str()));  // already there
    EXPECT_FALSE(IO_FileSystem_MakeDirectory(Path("a/file.txt").c_str()));
    EXPECT_FALSE(IO_FileSystem_MakeDirectory(Path("x/y").c_str()));

    EXPECT_TRUE(IO_FileSystem_Rename(Path("a/file.txt").c_str(), Path("a/other.txt").c_str()));
    EXPECT_EQ(Read("a/other.txt"), "1");
    EXPECT_FALSE(IO_FileSystem_Delete(Path("a").c_str()));
    EXPECT_TRUE(IO_FileSystem_Delete(Path("a/other.txt").c_str()));
    EXPECT_FALSE(IO_FileSystem_Delete(Path("a/other.txt").c_str()));
}

TEST_F(FileSystemTest, ListGivesEveryEntryOnceWithItsKind) {
    Write("f/one.txt", "");
    Write("f/sub/two.txt", "");
    std::set<std::pair<std::string, bool>> seen;
    auto visit = [](void* user, const char* name, bool isDirectory) {
        static_cast<std::set<std::pair<std::string, bool>>*>(user)->insert({name, isDirectory});
        return true;
    };
    ASSERT_TRUE(IO_FileSystem_List(Path("f").c_str(), visit, &seen));
    EXPECT_EQ(seen, (std::set<std::pair<std::string, bool>>{{"one.txt", false}, {"sub", true}}));
    EXPECT_FALSE(IO_FileSystem_List(Path("none").c_str(), visit, &seen));
}

TEST_F(FileSystemTest, ResolveCaseMatchesExistingPartsAndKeepsTheRest) {
    Write("Game/Data/Level1.TXT", "");
    Write("Game/Data/Other/x", "");
    const std::string fixed = Path("Game") + "/";
    struct Case {
        const char* given;
        const char* expected;
        bool changed;
    } cases[] = {
        {"Data/Level1.TXT", "Data/Level1.TXT", false},
        {"data/level1.txt", "Data/Level1.TXT", true},
        {"DATA/other/X", "Data/Other/x", true},
        {"data/missing/level1.txt", "Data/missing/level1.txt", true},
        {"data/level1.txt2", "Data/level1.txt2", true},
        {"nothing/here", "nothing/here", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string path = fixed + c.given;
        EXPECT_EQ(IO_FileSystem_ResolveCase(path.data(), fixed.size()), c.changed);
        EXPECT_EQ(path, fixed + c.expected);
    }

    // The fixed part is never changed, even when only another case exists.
    std::string path = Path("game") + "/data";
    EXPECT_FALSE(IO_FileSystem_ResolveCase(path.data(), Path("game").size() + 1));
}

TEST_F(FileSystemTest, SaveBaseFollowsTheDataHomeRules) {
    std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    char out[1024];

    setenv("XDG_DATA_HOME", (m_root.string() + "/data//").c_str(), 1);
    setenv("HOME", "/home/player", 1);
    ASSERT_TRUE(IO_FileSystem_GetSaveBase(out, sizeof out));
    EXPECT_EQ(std::string(out), m_root.string() + "/data");

    setenv("XDG_DATA_HOME", "relative/data", 1);
    ASSERT_TRUE(IO_FileSystem_GetSaveBase(out, sizeof out));
    EXPECT_STREQ(out, "/home/player/.local/share");

    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(IO_FileSystem_GetSaveBase(out, sizeof out));
    EXPECT_STREQ(out, "/home/player/.local/share");
    EXPECT_FALSE(IO_FileSystem_GetSaveBase(out, 8));

    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
