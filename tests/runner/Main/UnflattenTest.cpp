#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Main/Main_Unflatten.h"

namespace {

namespace fs = std::filesystem;

class UnflattenTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("kt4v-unflatten-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        m_work = m_root / "work";
        fs::create_directories(m_work);
        m_previous = fs::current_path();
        fs::current_path(m_work);
    }
    void TearDown() override {
        fs::current_path(m_previous);
        std::error_code ec;
        fs::permissions(m_root / "work" / "ro@file", fs::perms::owner_all, ec);
        fs::remove_all(m_root, ec);
    }

    void Make(const fs::path& path, const char* text = "x") { std::ofstream(path) << text; }

    fs::path m_root;
    fs::path m_work;
    fs::path m_previous;
};

TEST_F(UnflattenTest, PlainNamesMoveIntoTheFoldersTheyName) {
    Make(m_work / "saves@slot1.dat", "one");
    Make(m_work / "a@b@c.txt", "two");
    Make(m_work / "plain.txt");
    fs::create_directories(m_work / "existing");
    Make(m_work / "existing@in.txt");

    UnflattenAtFiles();

    EXPECT_TRUE(fs::is_regular_file(m_work / "saves" / "slot1.dat"));
    EXPECT_TRUE(fs::is_regular_file(m_work / "a" / "b" / "c.txt"));
    EXPECT_TRUE(fs::is_regular_file(m_work / "existing" / "in.txt"));
    EXPECT_TRUE(fs::is_regular_file(m_work / "plain.txt"));
    EXPECT_FALSE(fs::exists(m_work / "saves@slot1.dat"));
    EXPECT_FALSE(fs::exists(m_work / "a@b@c.txt"));
}

TEST_F(UnflattenTest, NamesThatWouldLeaveTheFolderOrAreOddStayPut) {
    const char* names[] = {"..@escape.txt", "sub@..@..@escape2.txt", ".@dot.txt", "@lead.txt", "trail@",
                           "a@@b.txt",      "back\\slash@x.txt"};
    for (const char* name : names) Make(m_work / name);
    fs::create_directories(m_root / "outside");
    fs::create_symlink(m_root / "outside", m_work / "link");
    Make(m_work / "link@through.txt");

    UnflattenAtFiles();

    for (const char* name : names) EXPECT_TRUE(fs::exists(m_work / name)) << name;
    EXPECT_FALSE(fs::exists(m_root / "escape.txt"));
    EXPECT_FALSE(fs::exists(m_root / "escape2.txt"));
    EXPECT_TRUE(fs::exists(m_work / "link@through.txt"));
    EXPECT_FALSE(fs::exists(m_root / "outside" / "through.txt"));
}

TEST_F(UnflattenTest, HiddenReadOnlyAndClashingFilesStayPut) {
    Make(m_work / ".hidden@x.txt");
    Make(m_work / "ro@file");
    fs::permissions(m_work / "ro@file", fs::perms::owner_read);
    fs::create_directories(m_work / "dst");
    Make(m_work / "dst" / "taken.txt", "old");
    Make(m_work / "dst@taken.txt", "new");

    UnflattenAtFiles();

    EXPECT_TRUE(fs::exists(m_work / ".hidden@x.txt"));
    EXPECT_FALSE(fs::exists(m_work / ".hidden"));
    EXPECT_TRUE(fs::exists(m_work / "ro@file"));
    EXPECT_FALSE(fs::exists(m_work / "ro"));
    std::ifstream kept(m_work / "dst" / "taken.txt");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "old");
    EXPECT_TRUE(fs::exists(m_work / "dst@taken.txt"));
}

TEST_F(UnflattenTest, AFolderPartThatIsAFileStopsTheMove) {
    Make(m_work / "blocker");
    Make(m_work / "blocker@inside.txt");
    EXPECT_FALSE(UnflattenAtFile(m_work.c_str(), "blocker@inside.txt"));
    EXPECT_TRUE(fs::is_regular_file(m_work / "blocker"));
    EXPECT_TRUE(fs::exists(m_work / "blocker@inside.txt"));
}

}  // namespace
