#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/IniFile.h"
#include "Extension/Extension_DLL.h"
#include "IO/LoadSave_Options.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Options.h"
#include "support/ProcessState.h"

namespace {

// Every test parses from the program's start values.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override { StartCommandLineAfresh(); }

    static std::vector<std::string> Tokens() {
        std::vector<std::string> tokens;
        for (int32_t i = 0; i < CommandLine_TokenCount(); ++i) tokens.emplace_back(CommandLine_Token(i));
        return tokens;
    }

    static std::string Text(const char* text) { return text ? text : "<none>"; }

private:
    SavedCommandLine m_saved;
};

TEST_F(CommandLineTest, TokensSplitAtBlanksAndQuotesJoinThem) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"kt4v", {"kt4v"}},
        {"  kt4v\t-noaudio  ", {"kt4v", "-noaudio"}},
        {"kt4v -game \"my games/t.win\" -x", {"kt4v", "-game", "my games/t.win", "-x"}},
        {"kt4v a\"b c\"d", {"kt4v", "ab cd"}},
        {"kt4v \"\" x", {"kt4v", "", "x"}},
        {"kt4v \"unclosed quote stays one", {"kt4v", "unclosed quote stays one"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ParseCommandLine(c.line);
        EXPECT_EQ(Tokens(), c.tokens) << c.line;
    }
}

TEST_F(CommandLineTest, OptionsAreExactAndCaseSensitiveAndUnknownTokensAreListedOnly) {
    ParseCommandLine("kt4v -NOAUDIO -noaudiox --noaudio -ext -noerrors -oldexec -inawindow");
    EXPECT_TRUE(g_CommandLine.audio);
    EXPECT_TRUE(g_ExternalCallsDisabled);
    EXPECT_FALSE(g_CommandLine.errorBoxes);
    EXPECT_FALSE(g_CommandLine.oldExec);
    EXPECT_TRUE(g_CommandLine.inAWindow);
    EXPECT_EQ(CommandLine_TokenCount(), 8);

    // A new parse starts again from the start values of the reset flags.
    ParseCommandLine("kt4v");
    EXPECT_FALSE(g_ExternalCallsDisabled);
    EXPECT_TRUE(g_CommandLine.oldExec);
    EXPECT_FALSE(g_CommandLine.inAWindow);
}

TEST_F(CommandLineTest, OptionsWithArgumentsReadTheNextTokens) {
    ParseCommandLine(
        "kt4v -game \"/a b/t.win\" -exit back.win -dir d -output out.log -debugoutput dbg.log "
        "-profiledump prof.txt 120 -sleepmargin 4 -headless -steam -software -intel -vanillaGFX "
        "-audiodebug -networkdebug -compresstextures -nodirectinput -trace");
    const CommandLineOptions& o = g_CommandLine;
    EXPECT_EQ(Text(o.gameFile), "/a b/t.win");
    EXPECT_EQ(Text(o.exitGame), "back.win");
    EXPECT_EQ(Text(o.directory), "d");
    EXPECT_EQ(Text(o.outputFile), "out.log");
    EXPECT_EQ(Text(o.debugOutputFile), "dbg.log");
    EXPECT_EQ(Text(o.profileDumpFile), "prof.txt");
    EXPECT_EQ(o.profileDumpFrames, 120);
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 4);
    EXPECT_TRUE(g_Headless);
    EXPECT_TRUE(o.steam);
    EXPECT_TRUE(o.softwareVertexProcessing);
    EXPECT_TRUE(o.manualClears);
    EXPECT_TRUE(o.batchWorkaround);
    EXPECT_TRUE(o.vanillaGraphics);
    EXPECT_EQ(o.debugOverlayFlags, DEBUG_OVERLAY_AUDIO);
    EXPECT_TRUE(o.networkDebug);
    EXPECT_TRUE(o.compressTextures);
    EXPECT_TRUE(o.noDirectInput);
    EXPECT_TRUE(o.trace);
    // The program path and every argument are parameters.
    EXPECT_EQ(CommandLine_TokenCount(), 26);
    EXPECT_STREQ(CommandLine_Token(2), "/a b/t.win");
    EXPECT_STREQ(CommandLine_Token(26), "");
    EXPECT_STREQ(CommandLine_Token(-1), "");
}

TEST_F(CommandLineTest, MissingArgumentsAtTheEndReadAsEmptyOrZero) {
    ParseCommandLine("kt4v -sleepmargin 7 -output o.log");
    ParseCommandLine("kt4v -output");
    EXPECT_EQ(Text(g_CommandLine.outputFile), "");
    ParseCommandLine("kt4v -sleepmargin");
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 0);
}

TEST_F(CommandLineTest, DebugCountsOnlyWhileNoGameIsKnown) {
    ParseCommandLine("kt4v -debug");
    EXPECT_TRUE(g_CommandLine.debug);
    EXPECT_EQ(g_CommandLine.debugOverlayFlags, DEBUG_OVERLAY_SHOWN);

    CommandLine_Free();
    ParseCommandLine("kt4v -game t.win -debug");
    EXPECT_FALSE(g_CommandLine.debug);

    // The game found beside the program is known before parsing.
    CommandLine_Free();
    CommandLine_SetGameFile("/games/data.win");
    ParseCommandLine("kt4v -debug");
    EXPECT_FALSE(g_CommandLine.debug);
}

TEST_F(CommandLineTest, GameOptionReplacesTheGameBesideTheProgram) {
    CommandLine_SetGameFile("/programs/data.win");
    ParseCommandLine("kt4v -game other.win");
    EXPECT_EQ(Text(g_CommandLine.gameFile), "other.win");
}

TEST_F(CommandLineTest, LaunchTokenGivesItsArguments) {
    struct Case {
        const char* line;
        const char* args;
    };
    const Case cases[] = {
        {"kt4v rurarire://abc/", "abc"},
        {"kt4v rurarire:abc", "abc"},
        {"kt4v rurarire://a/b//", "a/b/"},
        {"kt4v rurarire:", ""},
    };
    for (const Case& c : cases) {
        CommandLine_Free();
        ParseCommandLine(c.line);
        EXPECT_EQ(Text(g_CommandLine.launchArgs), c.args) << c.line;
    }
}

TEST_F(CommandLineTest, PlaybackWinsOverRecordingAndSharesTheFile) {
    ParseCommandLine("kt4v -record rec.bin -playback play.bin");
    EXPECT_TRUE(g_CommandLine.recordInput);
    EXPECT_TRUE(g_CommandLine.playbackInput);
    EXPECT_EQ(Text(g_CommandLine.inputFile), "play.bin");
}

TEST_F(CommandLineTest, VertexBufferOptions) {
    ParseCommandLine("kt4v -novb");
    EXPECT_TRUE(g_CommandLine.noVertexBuffer);
    EXPECT_TRUE(g_CommandLine.singleVertexBuffer);
    EXPECT_EQ(g_WindowsOptions.vertexBufferMethod, VERTEX_BUFFER_NONE);
    ParseCommandLine("kt4v -multivb -manualvsync");
    EXPECT_EQ(g_WindowsOptions.vertexBufferMethod, VERTEX_BUFFER_MULTIPLE);
    EXPECT_TRUE(g_WindowsOptions.alternateSyncMethod);
}

TEST_F(CommandLineTest, TokenListKeepsTheFirstHundredTokens) {
    std::string line = "kt4v";
    for (int i = 1; i < 120; ++i) line += " t" + std::to_string(i);
    line += " -noaudio";
    ParseCommandLine(line.c_str());
    EXPECT_EQ(CommandLine_TokenCount(), COMMAND_LINE_MAX_TOKENS);
    EXPECT_STREQ(CommandLine_Token(99), "t99");
    // Tokens past the list are still options.
    EXPECT_FALSE(g_CommandLine.audio);
}

TEST_F(CommandLineTest, OverlongTokensAreCutWithoutSplittingACharacter) {
    // 4094 ASCII bytes then a two-byte character: the character would end
    // past the 4095 bytes a token keeps, so it is dropped whole.
    std::string longToken(COMMAND_LINE_TOKEN_SIZE - 2, 'a');
    longToken += "\xC3\xA9" "tail";
    std::string line = "kt4v " + longToken + " -noaudio";
    ParseCommandLine(line.c_str());
    ASSERT_EQ(CommandLine_TokenCount(), 3);
    EXPECT_EQ(std::string(CommandLine_Token(1)), std::string(COMMAND_LINE_TOKEN_SIZE - 2, 'a'));
    EXPECT_FALSE(g_CommandLine.audio);
}

TEST_F(CommandLineTest, SleepMarginOfTheCommandLineKeepsTheOptionsFileFromChangingIt) {
    IniFile* ini = new IniFile(nullptr, false);
    ASSERT_TRUE(ini->ParseText(
        "[Windows]\nSleepMargin=25\nVertexBufferMethod=1\nAlternateSyncMethod=1\nCreateTexturesOnDemand=1\n"
        "[DEFAULT]\nOrientPortrait=0\nTrace=1\n"));

    ParseCommandLine("kt4v -sleepmargin -40");
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 0) << "a negative margin would oversleep";
    ParseCommandLine("kt4v -sleepmargin 0 -novb");
    ReadOptionsIni(ini);
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 0);
    EXPECT_EQ(g_WindowsOptions.vertexBufferMethod, VERTEX_BUFFER_NONE);
    EXPECT_TRUE(g_WindowsOptions.alternateSyncMethod);
    EXPECT_TRUE(g_WindowsOptions.createTexturesOnDemand);
    EXPECT_TRUE(g_EngineIniOptions.orientLandscape);
    EXPECT_FALSE(g_EngineIniOptions.orientPortrait);
    EXPECT_TRUE(g_CommandLine.trace);

    g_WindowsOptions = WindowsOptions{false, VERTEX_BUFFER_SINGLE, false, 10, false, false, false};
    ParseCommandLine("kt4v");
    ReadOptionsIni(ini);
    EXPECT_EQ(g_WindowsOptions.sleepMargin, 25);
    EXPECT_EQ(g_WindowsOptions.vertexBufferMethod, VERTEX_BUFFER_MULTIPLE);
    delete ini;
}

// A stray options file must not open the debugger's sockets nor hold the
// first room: only the option typed on the command line does.
TEST_F(CommandLineTest, DebugKeyOfTheOptionsFileShowsTheOverlayButOpensNoDebuggerLink) {
    IniFile* ini = new IniFile(nullptr, false);
    ASSERT_TRUE(ini->ParseText("[DEFAULT]\nDebug=1\n"));
    CommandLine_SetGameFile("/games/t.win");
    ParseCommandLine("kt4v");
    ReadOptionsIni(ini);
    EXPECT_TRUE(g_CommandLine.debug);
    EXPECT_EQ(g_CommandLine.debugOverlayFlags, DEBUG_OVERLAY_SHOWN);
    EXPECT_FALSE(g_CommandLine.debugLink);
    delete ini;

    CommandLine_SetGameFile(nullptr);
    ParseCommandLine("kt4v -debug");
    EXPECT_TRUE(g_CommandLine.debugLink);
}

TEST_F(CommandLineTest, InAWindowKeepsTheGameOutOfFullScreen) {
    // A new-format record asking for full screen, without texts.
    uint8_t record[68] = {};
    record[0] = record[1] = record[2] = record[3] = 0xFF;
    record[4] = 2;
    record[8] = 1;
    for (const char* line : {"kt4v", "kt4v -inawindow"}) {
        ParseCommandLine(line);
        Options_SetDefaults();
        ASSERT_TRUE(Option_Load(record, sizeof record, record, sizeof record, 15)) << line;
        EXPECT_EQ(g_GameOptions.fullScreen, !g_CommandLine.inAWindow) << line;
    }
}

}  // namespace
