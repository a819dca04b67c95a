#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Main/Main_Messages.h"
#include "Run/Run_State.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Options.h"
#include "support/CapturedConsole.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kt4v-console-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    fs::path m_dir;
    SavedCommandLine m_saved;
};

TEST_F(ConsoleTest, EachConsoleAppendsItsLinesToItsOwnFile) {
    fs::path out = m_dir / "game.log";
    fs::path debug = m_dir / "runner.log";
    std::ofstream(out) << "kept\n";
    std::string line = "kt4v -output \"" + out.string() + "\" -debugoutput \"" + debug.string() + "\"";
    ParseCommandLine(line.c_str());

    testing::internal::CaptureStdout();
    g_GameConsole->Output("game %d\n", 1);
    g_RunnerConsole->Output("runner %s\n", "a");
    g_GameConsole->Output("game %d\n", 2);
    g_GameConsole->Output(nullptr);
    std::string stdoutText = testing::internal::GetCapturedStdout();

    EXPECT_EQ(ReadFile(out), "kept\ngame 1\ngame 2\n");
    EXPECT_EQ(ReadFile(debug), "runner a\n");
    EXPECT_EQ(stdoutText, "game 1\nrunner a\ngame 2\n");
}

TEST_F(ConsoleTest, HeadlessWritesNothingToStandardOutputButStillToTheFile) {
    fs::path out = m_dir / "game.log";
    std::string line = "kt4v -headless -output \"" + out.string() + "\"";
    ParseCommandLine(line.c_str());

    testing::internal::CaptureStdout();
    g_GameConsole->Output("quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ReadFile(out), "quiet\n");
}

TEST_F(ConsoleTest, FileLinesAreCutAtACharacterBoundary) {
    fs::path out = m_dir / "game.log";
    std::string line = "kt4v -headless -output \"" + out.string() + "\"";
    ParseCommandLine(line.c_str());

    // Each text runs past the 4095 bytes a line keeps, with a multi-byte
    // character across the cut.
    for (size_t ascii : {CONSOLE_LINE_SIZE - 2, CONSOLE_LINE_SIZE - 3, CONSOLE_LINE_SIZE - 4}) {
        std::error_code ec;
        fs::remove(out, ec);
        std::string text(ascii, 'x');
        text += "\xF0\x9F\x98\x80 and more";
        g_GameConsole->Output("%s", text.c_str());
        EXPECT_EQ(ReadFile(out), std::string(ascii, 'x')) << ascii;
    }
    std::error_code ec;
    fs::remove(out, ec);
    std::string fits(CONSOLE_LINE_SIZE - 5, 'x');
    fits += "\xF0\x9F\x98\x80";
    g_GameConsole->Output("%s", fits.c_str());
    EXPECT_EQ(ReadFile(out), fits);
}

TEST_F(ConsoleTest, AFileThatCannotBeOpenedLosesOnlyTheFileCopy) {
    std::string line = "kt4v -output \"" + (m_dir / "missing" / "game.log").string() + "\"";
    ParseCommandLine(line.c_str());
    testing::internal::CaptureStdout();
    g_GameConsole->Output("still shown\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "still shown\n");
}

// ---- the error path -------------------------------------------------------------------

class ErrorPathTest : public testing::Test {
protected:
    void SetUp() override {
        g_FatalErrorShown = false;
        g_ErrorOccurred = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        Run_Running = 1;
        g_GameOptions.everyErrorFatal = false;
        g_CommandLine.errorBoxes = true;
        s_dialogAnswer = 0;
        s_dialogs = 0;
        g_ShowErrorDialog = Dialog;
    }
    void TearDown() override {
        g_ShowErrorDialog = nullptr;
        g_FatalErrorShown = false;
        g_ErrorOccurred = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        Run_Running = 0;
        g_GameOptions.everyErrorFatal = false;
        g_CommandLine.errorBoxes = true;
        Messages_Reset();
        ErrorForm_Free();
    }

    static int Dialog(const ErrorForm& form) {
        ++s_dialogs;
        s_lastMayContinue = form.mayContinue;
        return s_dialogAnswer;
    }

    static int s_dialogAnswer;
    static int s_dialogs;
    static bool s_lastMayContinue;
    CapturedConsole m_game{g_GameConsole};
};

int ErrorPathTest::s_dialogAnswer = 0;
int ErrorPathTest::s_dialogs = 0;
bool ErrorPathTest::s_lastMayContinue = false;

TEST_F(ErrorPathTest, ANonFatalErrorIsLoggedAndTheGameGoesOn) {
    ShowErrorMessage("soft", false);
    EXPECT_EQ(m_game.text, "ERROR!!! :: soft\n");
    EXPECT_STREQ(Error_LastText(), "soft");
    EXPECT_TRUE(g_ErrorOccurred);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_NONE);
    EXPECT_EQ(s_dialogs, 1);
    EXPECT_TRUE(s_lastMayContinue);
}

TEST_F(ErrorPathTest, AbortingInTheBoxMakesTheErrorFatal) {
    s_dialogAnswer = 1;
    ShowErrorMessage("abort me", false);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_QUIT);
    ProcessMessages();
    EXPECT_EQ(Run_Running, 0);
}

TEST_F(ErrorPathTest, EveryErrorFatalOptionEndsTheGameAndLaterErrorsAreIgnored) {
    g_GameOptions.everyErrorFatal = true;
    ShowErrorMessage("first", false);
    EXPECT_FALSE(s_lastMayContinue);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_QUIT);
    ShowErrorMessage("second", true);
    EXPECT_EQ(m_game.text, "ERROR!!! :: first\n");
    EXPECT_STREQ(Error_LastText(), "first");
}

TEST_F(ErrorPathTest, NoErrorBoxesWithNoErrorsOrHeadless) {
    g_CommandLine.errorBoxes = false;
    ShowErrorMessage("no box", false);
    g_CommandLine.errorBoxes = true;
    g_Headless = true;
    ShowErrorMessage("no box either", false);
    g_Headless = false;
    EXPECT_EQ(s_dialogs, 0);
    EXPECT_EQ(m_game.text, "ERROR!!! :: no box\nERROR!!! :: no box either\n");
}

TEST_F(ErrorPathTest, BoxTextBreaksLinesOnceAndWidensTabs) {
    ShowErrorMessage("a\tb\n\nc\r\nd\re", false);
    ASSERT_NE(g_ErrorForm.text, nullptr);
    EXPECT_EQ(std::string(g_ErrorForm.text),
              "\r\n" + std::string(43, '_') + "\r\na       b\r\nc\r\nd\r\ne");
}

}  // namespace
