#include <gtest/gtest.h>

#include <string>

#include "Function/Function_File_Builtins.h"
#include "IO/File_Tables.h"
#include "runner/IO/FileBuiltinCall.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using namespace filecall;

class FileTables : public SaveAreaFixture {
protected:
    void TearDown() override {
        File_CloseAll();
        SaveAreaFixture::TearDown();
    }

    bool Reported(const std::string& message) {
        bool found = gameLog.text.find(message) != std::string::npos;
        gameLog.text.clear();
        return found;
    }
};

TEST_F(FileTables, ThirtyOneHandlesThenTheLowestFreedOneComesBack) {
    for (int i = 1; i <= 31; ++i)
        ASSERT_EQ(Real(F_FileBinOpen, {S("f" + std::to_string(i)), R(1)}), i);
    EXPECT_EQ(Real(F_FileBinOpen, {S("extra"), R(1)}), -1.0);
    EXPECT_TRUE(Reported("Cannot open another file (maximum exceeded)."));
    EXPECT_EQ(Real(F_FileTextOpenWrite, {S("text")}), 1.0) << "the text table is separate";

    Call(F_FileBinClose, {R(5)});
    EXPECT_EQ(Real(F_FileBinOpen, {S("again"), R(1)}), 5.0);
}

TEST_F(FileTables, BinaryModesDecideWhatReadsAndWritesDo) {
    WriteFile(m_save + "data.bin", "ABCDE");

    double h = Real(F_FileBinOpen, {S("data.bin"), R(0)});
    Call(F_FileBinWriteByte, {R(h), R(90)});
    EXPECT_EQ(gameLog.text, "") << "writing in read mode is silently ignored";
    EXPECT_EQ(Real(F_FileBinReadByte, {R(h)}), 65.0);
    EXPECT_EQ(Real(F_FileBinSize, {R(h)}), 5.0);
    Call(F_FileBinSeek, {R(h), R(-3)});
    EXPECT_EQ(Real(F_FileBinPosition, {R(h)}), 0.0);
    Call(F_FileBinSeek, {R(h), R(5)});
    EXPECT_EQ(Real(F_FileBinReadByte, {R(h)}), 0.0);
    EXPECT_TRUE(Reported("Error reading byte."));
    Call(F_FileBinClose, {R(h)});

    h = Real(F_FileBinOpen, {S("data.bin"), R(2)});
    Call(F_FileBinWriteByte, {R(h), R(0x15A)});
    Call(F_FileBinClose, {R(h)});
    EXPECT_EQ(ReadFile(m_save + "data.bin"), "ZBCDE") << "mode 2 keeps the bytes it does not overwrite";

    h = Real(F_FileBinOpen, {S("data.bin"), R(1)});
    EXPECT_EQ(Real(F_FileBinReadByte, {R(h)}), 0.0);
    EXPECT_TRUE(Reported("Error reading byte."));
    Call(F_FileBinWriteByte, {R(h), R(7)});
    Call(F_FileBinRewrite, {R(h)});
    Call(F_FileBinWriteByte, {R(h), R(8)});
    Call(F_FileBinClose, {R(h)});
    EXPECT_EQ(ReadFile(m_save + "data.bin"), "\x08");
}

TEST_F(FileTables, BadHandlesReportTheirErrors) {
    struct Case {
        BuiltinFunction f;
        double handle;
        const char* message;
    } cases[] = {
        {F_FileBinClose, 7, "Trying to close unopened file."},
        {F_FileBinRewrite, 3, "Trying to rewrite unopened file."},
        {F_FileBinPosition, 0, "File is not opened."},
        {F_FileBinSize, 32, "File is not opened."},
        {F_FileTextClose, 0, "Trying to close text file that has not been opened."},
        {F_FileTextEof, 2, "File is not opened for reading."},
        {F_FileTextWriteln, 2, "File not opened for writing."},
    };
    for (const Case& c : cases) {
        Call(c.f, {R(c.handle)});
        EXPECT_TRUE(Reported(c.message)) << c.message;
    }
    double w = Real(F_FileTextOpenWrite, {S("w.txt")});
    Call(F_FileTextReadString, {R(w)});
    EXPECT_TRUE(Reported("File is not opened for reading.")) << "a write handle is not a read handle";
}

TEST_F(FileTables, AnInstalledFileWrittenGoesToTheSaveFolder) {
    WriteFile(m_game + "/level.dat", "abc");
    double h = Real(F_FileBinOpen, {S("level.dat"), R(2)});
    Call(F_FileBinSeek, {R(h), R(3)});
    Call(F_FileBinWriteByte, {R(h), R('d')});
    Call(F_FileBinClose, {R(h)});
    EXPECT_EQ(ReadFile(m_save + "level.dat"), "abcd");
    EXPECT_EQ(ReadFile(m_game + "/level.dat"), "abc");

    EXPECT_EQ(Real(F_FileBinOpen, {S("missing.dat"), R(0)}), -1.0);
    EXPECT_NE(runnerLog.text.find("Error opening binary file missing.dat"), std::string::npos);
}

TEST_F(FileTables, TextLinesReadAsStringThenLineEnd) {
    WriteFile(m_game + "/lines.txt", "\xEF\xBB\xBF" "a\r\nb");
    double h = Real(F_FileTextOpenRead, {S("lines.txt")});
    ASSERT_GE(h, 1.0);
    EXPECT_EQ(Text(F_FileTextReadString, {R(h)}), "a");
    EXPECT_EQ(Real(F_FileTextEoln, {R(h)}), 1.0);
    EXPECT_EQ(Text(F_FileTextReadln, {R(h)}), "\r\n");
    EXPECT_EQ(Real(F_FileTextEof, {R(h)}), 0.0);
    EXPECT_EQ(Text(F_FileTextReadString, {R(h)}), "b");
    EXPECT_EQ(Real(F_FileTextEof, {R(h)}), 1.0);
    EXPECT_EQ(Text(F_FileTextReadln, {R(h)}), "");
    Call(F_FileTextClose, {R(h)});

    h = Real(F_FileTextOpenFromString, {S("  12.5 rest\n7")});
    EXPECT_EQ(Real(F_FileTextReadReal, {R(h)}), 12.5);
    EXPECT_EQ(Text(F_FileTextReadString, {R(h)}), " rest");
    Text(F_FileTextReadln, {R(h)});
    EXPECT_EQ(Real(F_FileTextReadReal, {R(h)}), 7.0);
    EXPECT_EQ(Real(F_FileTextEof, {R(h)}), 1.0);

    Call(F_FileTextClose, {R(h)});
    h = Real(F_FileTextOpenFromString, {S("x\xFFy\rz")});
    EXPECT_EQ(Text(F_FileTextReadString, {R(h)}), "xy") << "a 255 byte is never part of the text";
    EXPECT_EQ(Text(F_FileTextReadln, {R(h)}), "\rz");

    EXPECT_EQ(Real(F_FileTextOpenRead, {S("nowhere.txt")}), -1.0);
    EXPECT_NE(runnerLog.text.find("ERROR!!! :: Failed to open file: nowhere.txt"), std::string::npos);
    EXPECT_EQ(Real(F_FileTextOpenFromString, {R(3)}), -1.0);
}

TEST_F(FileTables, TextWritesUseCarriageReturnLineFeed) {
    double h = Real(F_FileTextOpenWrite, {S("out/notes.txt")});
    Call(F_FileTextWriteString, {R(h), S("x\ny\r\nz")});
    Call(F_FileTextWriteReal, {R(h), R(1.5)});
    Call(F_FileTextWriteln, {R(h)});
    Call(F_FileTextClose, {R(h)});
    EXPECT_EQ(ReadFile(m_save + "out/notes.txt"), "x\r\ny\r\nz1.5 \r\n");

    WriteFile(m_game + "/log.txt", "old\r\n");
    h = Real(F_FileTextOpenAppend, {S("log.txt")});
    Call(F_FileTextWriteString, {R(h), S("new")});
    Call(F_FileTextClose, {R(h)});
    EXPECT_EQ(ReadFile(m_save + "log.txt"), "old\r\nnew");
    EXPECT_EQ(ReadFile(m_game + "/log.txt"), "old\r\n");
}

TEST_F(FileTables, GameEndWritesBackEveryFileOpenForWriting) {
    double t = Real(F_FileTextOpenWrite, {S("pending.txt")});
    Call(F_FileTextWriteString, {R(t), S("kept")});
    double b = Real(F_FileBinOpen, {S("pending.bin"), R(1)});
    Call(F_FileBinWriteByte, {R(b), R(1)});
    Call(F_FileOpenWrite, {S("legacy.txt")});
    Call(F_FileWriteString, {S("also")});

    File_CloseAll();
    EXPECT_EQ(ReadFile(m_save + "pending.txt"), "kept");
    EXPECT_EQ(ReadFile(m_save + "pending.bin"), "\x01");
    EXPECT_EQ(ReadFile(m_save + "legacy.txt"), "also");
    EXPECT_EQ(Real(F_FileTextOpenWrite, {S("next.txt")}), 1.0);
    EXPECT_EQ(Real(F_FileBinOpen, {S("next.bin"), R(1)}), 1.0);
}

TEST_F(FileTables, SingleFileFunctionsStayInsideTheTwoFolders) {
    Call(F_FileOpenWrite, {S("single.txt")});
    Call(F_FileWriteReal, {R(1.5)});
    Call(F_FileWriteln, {});
    Call(F_FileWriteString, {S("word\nnext")});
    Call(F_FileClose, {});
    EXPECT_EQ(ReadFile(m_save + "single.txt"), "    1.5000\r\nword\r\nnext");
    EXPECT_FALSE(Exists(m_work + "/single.txt"));

    Call(F_FileOpenRead, {S("single.txt")});
    EXPECT_EQ(Real(F_FileReadReal, {}), 1.5);
    EXPECT_EQ(Text(F_FileReadString, {}), "");
    EXPECT_EQ(Text(F_FileReadString, {}), "word") << "a CR LF pair ends one line";
    EXPECT_EQ(Text(F_FileReadln, {}), "next");
    EXPECT_EQ(Real(F_FileEof, {}), 1.0);

    WriteFile(m_root + "/outside.txt", "secret");
    Call(F_FileOpenRead, {S(m_root + "/outside.txt")});
    Call(F_FileReadString, {});
    EXPECT_TRUE(Reported("File not opened for reading."));
    Call(F_FileOpenWrite, {S(m_root + "/outside.txt")});
    Call(F_FileWriteString, {S("overwritten")});
    EXPECT_TRUE(Reported("File not opened for writing."));
    EXPECT_EQ(ReadFile(m_root + "/outside.txt"), "secret");

    Call(F_FileOpenWrite, {R(1)});
    EXPECT_TRUE(Reported("Error opening file for writing."));
}

}  // namespace
