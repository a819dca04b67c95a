#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Base/IniFile.h"
#include "Platform/MemoryManager.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

// The text an unnamed file produces: every section and key it kept, in list order.
std::string WrittenForm(IniFile& ini) {
    char* text = ini.GetText();
    std::string out = text;
    MemoryManager_Free(text);
    return out;
}

std::string Reparsed(const std::string& text) {
    IniFile ini(nullptr, false);
    ini.ParseText(text.c_str());
    return WrittenForm(ini);
}

TEST(IniFileParse, KeepsWhatTheTextFormatKeeps) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"k=1\n[s]\nx=2\n", "[s]\r\nx=\"2\"\r\n"},
        {"k=1\nj=2\n", ""},
        {"[ x ]\nk=v", "[ x ]\r\nk=\"v\"\r\n"},
        {"[s]\nk = v ;c\n", "[s]\r\nk=\"v\"\r\n"},
        {"[s]\nk = v # c\n", "[s]\r\nk=\"v\"\r\n"},
        {"[s]\nk = \"v ;c\" ignored\n", "[s]\r\nk=\"v ;c\"\r\n"},
        {"[s]\nk='it''s'\n", "[s]\r\nk=\"it\"\r\n"},
        {"[s]\nk = \"padded \t\"\n", "[s]\r\nk=\"padded\"\r\n"},
        {"[s]\nk=\"unclosed\nj=2\n", "[s]\r\nj=\"2\"\r\nk=\"unclosed\"\r\n"},
        {"[s]\n  key name \t=  value  \n", "[s]\r\nkey name=\"value\"\r\n"},
        // The value must be on the line of its "=".
        {"[s]\nk=\nj=2\n", "[s]\r\nj=\"2\"\r\n"},
        {"[s]\nk= ;note\nj=2\n", "[s]\r\nj=\"2\"\r\n"},
        {"[s]\rk=\rj=2\r", "[s]\r\nj=\"2\"\r\n"},
        // A line without "=" becomes the front of the next key's name.
        {"[s]\nabc\nd=1\n", "[s]\r\nabc\nd=\"1\"\r\n"},
        // LF-only lines with a comment right before a header.
        {"[a]\nx=1\n# note\n[b]\ny=2\n", "[b]\r\ny=\"2\"\r\n[a]\r\nx=\"1\"\r\n"},
        {"; first\n[a]\nx=1\n", "[a]\r\nx=\"1\"\r\n"},
        // Duplicates are all kept, newest first.
        {"[s]\nk=1\n[s]\nk=2\n", "[s]\r\nk=\"2\"\r\n[s]\r\nk=\"1\"\r\n"},
        {"[a]\r\nx=1\r\ny=2\r\n", "[a]\r\ny=\"2\"\r\nx=\"1\"\r\n"},
        {"\xEF\xBB\xBF[s]\nk=1", "[s]\r\nk=\"1\"\r\n"},
        // A header that is never closed does not end the parse.
        {"[s]\nk=1\n[broken\nj=2\n", "[broken]\r\nj=\"2\"\r\n[s]\r\nk=\"1\"\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Reparsed(c.text), c.written);
    }
}

TEST(IniFileParse, LookupsFindTheLastOccurrence) {
    IniFile ini(nullptr, false);
    ASSERT_TRUE(ini.ParseText("[s]\nk=1\nn=12abc\nz=abc\n[s]\nk=2\n"));
    EXPECT_STREQ(ini.ReadString("s", "k", "none"), "2");
    // The key lives only in the earlier section of that name: unreachable.
    EXPECT_STREQ(ini.ReadString("s", "n", "none"), "none");
    EXPECT_STREQ(ini.ReadString("S", "k", "none"), "none");
    EXPECT_STREQ(ini.ReadString(nullptr, "k", "none"), "none");

    ASSERT_TRUE(ini.DeleteSection("s"));
    EXPECT_EQ(ini.ReadInt("s", "n", -1), 12);
    EXPECT_EQ(ini.ReadInt("s", "z", -1), 0);
    EXPECT_EQ(ini.ReadInt("s", "missing", -1), -1);
}

TEST(IniFileParse, ArbitraryBytesNeverBreakTheParserAndWriteBackSettles) {
    // Bytes that steer the parser, mixed at random. Once settled, a written
    // form read and written twice (each pass reverses the lists) is the same
    // text again: nothing more is lost.
    const char alphabet[] = "[]=#;'\" \t\r\nab\xEF\xBB\xBF";
    uint32_t state = 12345;
    for (int round = 0; round < 3000; ++round) {
        state = state * 1103515245u + 12345u;
        std::string text;
        int length = int((state >> 16) % 120);
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % (sizeof alphabet - 1)];
        }
        std::string once = Reparsed(Reparsed(text));
        ASSERT_EQ(Reparsed(Reparsed(once)), once) << "from: " << testing::PrintToString(text);
    }
}

TEST(IniFileEdit, WritesAndDeletesChangeTheListsAndTheFlag) {
    IniFile ini(nullptr, false);
    ini.ParseText("[a]\nx=1\n");
    EXPECT_FALSE(ini.IsChanged());

    EXPECT_TRUE(ini.WriteString("a", "x", "one"));
    EXPECT_TRUE(ini.WriteString("a", "y", nullptr));
    EXPECT_TRUE(ini.WriteString("b", "z", "3"));
    EXPECT_FALSE(ini.WriteString(nullptr, "k", "v"));
    EXPECT_TRUE(ini.IsChanged());
    EXPECT_EQ(WrittenForm(ini), "[b]\r\nz=\"3\"\r\n[a]\r\ny=\"\"\r\nx=\"one\"\r\n");
    EXPECT_FALSE(ini.IsChanged());

    EXPECT_FALSE(ini.DeleteKey("a", "missing"));
    EXPECT_FALSE(ini.DeleteSection("missing"));
    EXPECT_FALSE(ini.IsChanged());
    EXPECT_TRUE(ini.DeleteKey("a", "y"));
    EXPECT_TRUE(ini.DeleteSection("b"));
    EXPECT_TRUE(ini.IsChanged());
    EXPECT_EQ(WrittenForm(ini), "[a]\r\nx=\"one\"\r\n");

    // Values lose what the written form cannot carry.
    ini.WriteString("a", "x", "cut\"here");
    ini.WriteString("a", "t", "trail  ");
    IniFile back(nullptr, false);
    back.ParseText(WrittenForm(ini).c_str());
    EXPECT_STREQ(back.ReadString("a", "x", ""), "cut");
    EXPECT_STREQ(back.ReadString("a", "t", ""), "trail");
}

using IniFileOnDisk = SaveAreaFixture;

TEST_F(IniFileOnDisk, LoadsTheInstalledCopyAndWritesBackIntoTheSaveFolder) {
    const std::string installed = "; settings\n[Screen]\nScale=2\n[Sound]\nVolume=5\n";
    WriteFile(m_game + "/config.ini", installed);

    IniFile* ini = new IniFile("config.ini", true);
    EXPECT_EQ(runnerLog.text, "config.ini file contents: " + installed + "\n");
    EXPECT_EQ(ini->ReadInt("Screen", "Scale", 0), 2);

    ini->WriteString("Sound", "Volume", "7");
    MemoryManager_Free(ini->GetText());
    delete ini;
    EXPECT_EQ(ReadFile(m_save + "config.ini"), "[Sound]\r\nVolume=\"7\"\r\n[Screen]\r\nScale=\"2\"\r\n");
    EXPECT_EQ(ReadFile(m_game + "/config.ini"), installed);

    // The saved copy is read from now on.
    IniFile again("config.ini", true);
    EXPECT_EQ(again.ReadInt("Sound", "Volume", 0), 7);
}

TEST_F(IniFileOnDisk, UnchangedFilesStayUnwrittenAndMissingOnesAreCreated) {
    WriteFile(m_game + "/config.ini", "[a]\nx=1\n");
    IniFile ini("config.ini", true);
    MemoryManager_Free(ini.GetText());
    EXPECT_FALSE(Exists(m_save + "config.ini"));

    IniFile missing("nowhere.ini", false);
    EXPECT_FALSE(missing.Parse());
    missing.WriteString("a", "b", "c");
    MemoryManager_Free(missing.GetText());
    EXPECT_EQ(ReadFile(m_save + "nowhere.ini"), "[a]\r\nb=\"c\"\r\n");
}

}  // namespace
