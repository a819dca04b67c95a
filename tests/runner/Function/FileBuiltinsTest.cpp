#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Function/Function_File_Builtins.h"
#include "IO/File_Program.h"
#include "runner/IO/FileBuiltinCall.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using namespace filecall;

class FileBuiltins : public SaveAreaFixture {
protected:
    // An archive holding each (name, content) pair; a name ending in "/" is
    // a folder entry.
    static void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, content] : entries) {
            if (!name.empty() && name.back() == '/') {
                ASSERT_GE(zip_dir_add(archive, name.c_str(), 0), 0) << name;
                continue;
            }
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
};

TEST(FileNameParts, SplitAtTheLastSeparator) {
    struct Case {
        BuiltinFunction f;
        const char* path;
        const char* expected;
    } cases[] = {
        {F_FilenameName, "C:\\games\\save.dat", "save.dat"},
        {F_FilenameName, "dir/sub/file.txt", "file.txt"},
        {F_FilenameName, "plain", "plain"},
        {F_FilenamePath, "C:\\games\\save.dat", "C:\\games\\"},
        {F_FilenamePath, "dir/sub/file.txt", "dir/sub/"},
        {F_FilenameDir, "C:\\games\\save.dat", "C:\\games"},
        {F_FilenameDir, "dir//file.txt", "dir"},
        {F_FilenameDrive, "C:\\games\\save.dat", "C:"},
        {F_FilenameDrive, "/home/save.dat", ""},
        {F_FilenameExt, "dir/file.tar.gz", ".gz"},
        {F_FilenameExt, "my.dir/file", ""},
        {F_FilenameExt, "caf\xC3\xA9.png", ".png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.f, {S(c.path)}), c.expected) << c.path;
}

TEST(FileNameParts, ChangeExtension) {
    struct Case {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"a/picture.txt", ".png", "a/picture.png"},
        {"a/picture", "png", "a/picture.png"},
        {"a/picture", ".png", "a/picture.png"},
        {"a/picture", "", "a/picture"},
        {"a/picture.txt", "", "a/picture"},
        {"my.dir/picture", ".png", "my.dir/picture.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(F_FilenameChangeExt, {S(c.path), S(c.extension)}), c.expected);
    EXPECT_EQ(Text(F_FilenameChangeExt, {R(4), S(".png")}), "");
}

TEST_F(FileBuiltins, BareNamesTakeTheFolderTheyAreFoundIn) {
    WriteFile(m_save + "saved.dat", "1");
    WriteFile(m_game + "/installed.dat", "1");
    EXPECT_EQ(Text(F_FilenamePath, {S("saved.dat")}), m_save);
    EXPECT_EQ(Text(F_FilenameDir, {S("installed.dat")}), m_game);
    EXPECT_EQ(Text(F_FilenamePath, {S("absent.dat")}), "");
}

TEST_F(FileBuiltins, DeleteRenameAndCopyWorkOnTheSaveFolderOnly) {
    WriteFile(m_game + "/installed.dat", "game");
    DynValue r = Call(F_FileDelete, {S("installed.dat")});
    EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED);
    EXPECT_TRUE(Exists(m_game + "/installed.dat"));
    EXPECT_EQ(Real(F_FileExists, {S("installed.dat")}), 1.0);

    EXPECT_EQ(Real(F_FileCopy, {S("installed.dat"), S("copies/one.dat")}), 0.0);
    EXPECT_EQ(ReadFile(m_save + "copies/one.dat"), "game");
    WriteFile(m_save + "taken.dat", "mine");
    EXPECT_EQ(Real(F_FileRename, {S("copies/one.dat"), S("taken.dat")}), 0.0);
    EXPECT_EQ(ReadFile(m_save + "taken.dat"), "mine") << "a rename never replaces a file";
    EXPECT_EQ(Real(F_FileRename, {S("copies/one.dat"), S("two.dat")}), 1.0);
    EXPECT_EQ(ReadFile(m_save + "two.dat"), "game");
    EXPECT_EQ(Real(F_FileDelete, {S("two.dat")}), 1.0);
    EXPECT_FALSE(Exists(m_save + "two.dat"));

    EXPECT_EQ(Real(F_FileCopy, {S("absent.dat"), S("x.dat")}), -1.0);
    EXPECT_NE(runnerLog.text.find("Unable to open source file absent.dat"), std::string::npos);
    WriteFile(m_root + "/outside.dat", "keep");
    EXPECT_EQ(Real(F_FileCopy, {S("installed.dat"), S(m_root + "/outside.dat")}), -1.0);
    EXPECT_EQ(ReadFile(m_root + "/outside.dat"), "keep");
}

TEST_F(FileBuiltins, FoldersAreMadeAndRemovedInTheSaveFolder) {
    EXPECT_EQ(Real(F_DirectoryCreate, {S("a/b/c")}), 1.0);
    EXPECT_TRUE(std::filesystem::is_directory(m_save + "a/b/c"));
    WriteFile(m_save + "a/b/file.txt", "x");
    std::filesystem::permissions(m_save + "a/b/file.txt", std::filesystem::perms::owner_read);
    EXPECT_EQ(Real(F_DirectoryExists, {S("a/b")}), 1.0);
    std::filesystem::create_directories(m_game + "/installed");
    EXPECT_EQ(Real(F_DirectoryExists, {S("installed")}), 1.0);

    std::filesystem::create_directories(m_root + "/elsewhere");
    WriteFile(m_root + "/elsewhere/keep.txt", "x");
    std::filesystem::create_directory_symlink(m_root + "/elsewhere", m_save + "a/link");
    Call(F_DirectoryDestroy, {S("a")});
    EXPECT_FALSE(Exists(m_save + "a"));
    EXPECT_TRUE(Exists(m_root + "/elsewhere/keep.txt")) << "a link is removed, not followed";

    Call(F_DirectoryDestroy, {S(m_root + "/elsewhere")});
    EXPECT_TRUE(Exists(m_root + "/elsewhere/keep.txt")) << "a refused name removes nothing";
    WriteFile(m_save + "slot1.sav", "x");
    Call(F_DirectoryDestroy, {S(".")});
    EXPECT_TRUE(Exists(m_save + "slot1.sav")) << "the save folder itself is never removed";
}

TEST_F(FileBuiltins, ProgramsGetArgumentsWithoutAShell) {
    EXPECT_EQ(Program_SplitArguments("a  \"b c\" d\\\"e \"\""),
              (std::vector<std::string>{"a", "b c", "d\"e", ""}));

    EXPECT_EQ(Real(F_ExecuteProgram, {S("touch"), S("\"two words\" $(id) ;x"), R(1)}), 0.0);
    EXPECT_TRUE(Exists(m_work + "/two words"));
    EXPECT_TRUE(Exists(m_work + "/$(id)"));
    EXPECT_TRUE(Exists(m_work + "/;x"));

    EXPECT_EQ(Real(F_ExecuteProgram, {S(m_root + "/no-such-program"), S(""), R(1)}), -1.0);
    EXPECT_NE(runnerLog.text.find("Cannot execute " + m_root + "/no-such-program"), std::string::npos);
    for (const char* refused : {"ftp://example.invalid/", "file:/etc/passwd", "javascript:alert(1)", "smb:share"})
        EXPECT_EQ(Real(F_ExecuteShell, {S(refused), S("")}), -1.0) << refused;
    EXPECT_FALSE(Program_OpenWithDesktop("relative/doc.txt"));
    EXPECT_EQ(Real(F_ExecuteShell, {S("absent.txt"), S("")}), -1.0);
}

TEST_F(FileBuiltins, UnzipKeepsEveryEntryInsideTheDestination) {
    WriteZip(m_game + "/pack.zip", {{"a.txt", "hello"},
                                    {"sub/b.txt", "bee"},
                                    {"folder/", ""},
                                    {"empty.txt", ""},
                                    {"../escape.txt", "out"},
                                    {"sub/../../up.txt", "out"},
                                    {"/abs.txt", "out"},
                                    {"..\\back.txt", "out"}});
    EXPECT_EQ(Real(F_ZipUnzip, {S("pack.zip"), S("unpacked")}), 8.0) << "the result counts every entry";
    EXPECT_EQ(ReadFile(m_save + "unpacked/a.txt"), "hello");
    EXPECT_EQ(ReadFile(m_save + "unpacked/sub/b.txt"), "bee");
    EXPECT_FALSE(Exists(m_save + "unpacked/empty.txt")) << "empty entries are not written";
    EXPECT_FALSE(Exists(m_save + "escape.txt"));
    EXPECT_FALSE(Exists(m_save + "up.txt"));
    EXPECT_FALSE(Exists(m_save + "back.txt"));
    EXPECT_FALSE(Exists("/abs.txt"));
    EXPECT_FALSE(Exists(m_game + "/unpacked")) << "extraction goes to the save folder";

    EXPECT_EQ(Real(F_ZipUnzip, {S("absent.zip"), S("unpacked")}), 0.0);
    EXPECT_NE(runnerLog.text.find("for decompression"), std::string::npos);
    WriteFile(m_save + "broken.zip", "not an archive");
    EXPECT_EQ(Real(F_ZipUnzip, {S("broken.zip"), S("unpacked")}), 0.0);

    std::filesystem::create_directories(m_root + "/elsewhere");
    EXPECT_EQ(Real(F_ZipUnzip, {S("pack.zip"), S(m_root + "/elsewhere")}), 0.0);
    EXPECT_FALSE(Exists(m_root + "/elsewhere/a.txt")) << "a refused destination extracts nothing";
    EXPECT_FALSE(Exists("/a.txt"));
}

TEST(Environment, VariablesReadAsText) {
    setenv("KT4V_FILE_TEST", "value", 1);
    EXPECT_EQ(Text(F_EnvironmentGetVariable, {S("KT4V_FILE_TEST")}), "value");
    EXPECT_EQ(Text(F_EnvironmentGetVariable, {S("KT4V_FILE_TEST_UNSET")}), "");
}

}  // namespace
