// Containers written by the container writer, read back by the two passes.
#include <cmath>
#include <cstring>

#include "Code/Code_Variable.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "LoadTestFixture.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

using namespace container;

TEST_F(LoadTest, HeaderScriptsVariablesAndStringsComeBackAsWritten) {
    ContainerWriter writer;
    HeaderDesc header;
    header.gameId = 4242;
    header.gameName = "Quest";
    header.displayName = "The Quest";
    header.configName = "Release";
    header.windowWidth = 640;
    header.windowHeight = 480;
    header.lastInstanceId = 123456;
    header.lastTileId = 7654321;
    header.infoFlags = IFF_Header::INFO_FULLSCREEN | IFF_Header::INFO_RESIZABLE;
    header.roomOrder = {3, 1, 2};
    header.debuggerPort = 6502;
    WriteGame(writer, header);
    WriteScripts(writer, {ScriptDesc{"scr_first", 10}, std::nullopt, ScriptDesc{"scr_third", 12}});
    WriteVariables(writer, {2, 0, 1}, {{"score", VARIABLE_KIND_GLOBAL, 1, {}}, {"hp", VARIABLE_KIND_INSTANCE, 1, {}}},
                   15);
    std::vector<uint8_t> bytes = writer.Build();

    ASSERT_TRUE(Load(bytes)) << Log();

    const GameHeader& h = g_GameHeader;
    EXPECT_TRUE(h.loaded);
    EXPECT_EQ(h.headerVersion, 800);
    EXPECT_EQ(h.bytecodeVersion, 15);
    EXPECT_TRUE(h.bytecode15);
    EXPECT_EQ(g_GameDebugFlag, 1u);
    EXPECT_EQ(h.gameId, 4242);
    EXPECT_STREQ(h.gameName, "Quest");
    EXPECT_STREQ(GameHeader_DisplayName(), "The Quest");
    EXPECT_STREQ(h.configName, "Release");
    EXPECT_EQ(h.windowWidth, 640);
    EXPECT_EQ(h.windowHeight, 480);
    EXPECT_EQ(h.infoFlags, IFF_Header::INFO_FULLSCREEN | IFF_Header::INFO_RESIZABLE);
    EXPECT_EQ(h.debuggerPort, 6502);
    EXPECT_FALSE(h.newFormat);
    EXPECT_EQ(LastInstanceID, 123456);
    EXPECT_EQ(h.lastTileId, 7654321);
    ASSERT_EQ(h.roomCount, 3);
    EXPECT_EQ(GameHeader_RoomAt(0), 3);
    EXPECT_EQ(GameHeader_RoomAt(2), 2);
    EXPECT_EQ(GameHeader_RoomAt(3), -1);

    ASSERT_EQ(Script_Count(), 3);
    EXPECT_STREQ(Script_GetName(0), "scr_first");
    EXPECT_FALSE(Script_Exists(1));
    EXPECT_STREQ(Script_GetName(2), "scr_third");

    EXPECT_EQ(g_VariableCounts.globals, 2);
    EXPECT_EQ(g_VariableCounts.instances, 2);  // 0 reads as 2
    EXPECT_EQ(Code_Variable_FindGlobalName("score"), 1);
    EXPECT_EQ(Code_Variable_FindInstanceName("hp"), 1);
    EXPECT_TRUE(Logged("got 2 global variables\n"));
    ASSERT_NE(GlobalInstance, nullptr);
    EXPECT_EQ(g_InstanceSlotCount, 2);

    // Every name above went through the string table once.
    EXPECT_GT(g_StringList.count, 0u);
    for (uint32_t i = 0; i < g_StringList.count; ++i) {
        uint32_t record = Word(bytes, g_StringList.offset + 4 * i);
        EXPECT_EQ(bytes[record + 4 + Word(bytes, record)], 0);
    }
}

TEST_F(LoadTest, ProcessChunkLinesFollowTheFileOrder) {
    ASSERT_TRUE(Load(MinimalGame())) << Log();
    std::string expected;
    for (uint32_t tag : IFF_CHUNK_ORDER) expected += std::string("Process Chunk: ") + IFF_TagText(tag).text;
    std::string seen;
    for (size_t at = Log().find("Process Chunk: "); at != std::string::npos; at = Log().find("Process Chunk: ", at + 1))
        seen += Log().substr(at, std::strlen("Process Chunk: ") + 4);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Logged("Process Chunk: DAFL   0\n"));
    EXPECT_LT(Log().find("Get Header Information\n"), Log().find("LoadGameData()\n"));
}

struct HeaderVersionCase {
    const char* name;
    uint32_t tag;
    uint8_t version;
    bool inAWindow;
    int32_t headerVersion;
    const char* displayName;
    uint64_t classification;
    uint32_t infoFlags;
};

class LoadHeaderVersionTest : public LoadTest, public testing::WithParamInterface<HeaderVersionCase> {};

TEST_P(LoadHeaderVersionTest, FieldsFollowTheByteCodeVersion) {
    const HeaderVersionCase& c = GetParam();
    ContainerWriter writer;
    HeaderDesc header;
    header.tag = c.tag;
    header.bytecodeVersion = c.version;
    header.displayName = "Shown";
    header.functionClassification = 0x1234;
    header.infoFlags = IFF_Header::INFO_FULLSCREEN | IFF_Header::INFO_KEEP_ASPECT;
    WriteGame(writer, header);
    g_CommandLine.inAWindow = c.inAWindow;
    bool loaded = Load(writer.Build());
    g_CommandLine.inAWindow = false;
    ASSERT_TRUE(loaded) << Log();
    EXPECT_EQ(g_GameHeader.headerVersion, c.headerVersion);
    EXPECT_STREQ(GameHeader_DisplayName(), c.displayName);
    EXPECT_EQ(g_GameHeader.functionClassification, c.classification);
    EXPECT_EQ(g_GameHeader.infoFlags, c.infoFlags);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LoadHeaderVersionTest,
    testing::Values(
        HeaderVersionCase{"Gen8", IFF_TAG_GEN8, 15, false, 800, "Shown", 0x1234, 0x11},
        HeaderVersionCase{"Gen7", IFF_TAG_GEN7, 15, false, 700, "Shown", 0x1234, 0x11},
        HeaderVersionCase{"Genl", IFF_TAG_GENL, 15, false, 700, "Shown", 0x1234, 0x11},
        HeaderVersionCase{"Version9", IFF_TAG_GEN8, 9, false, 800, GAME_DISPLAY_NAME_DEFAULT, ~uint64_t(0), 0x11},
        HeaderVersionCase{"Version11", IFF_TAG_GEN8, 11, false, 800, "Shown", ~uint64_t(0), 0x11},
        HeaderVersionCase{"Version7HasNoWindow", IFF_TAG_GEN8, 7, false, 800, GAME_DISPLAY_NAME_DEFAULT, ~uint64_t(0),
                          0},
        HeaderVersionCase{"InAWindow", IFF_TAG_GEN8, 15, true, 800, "Shown", 0x1234, 0x10}),
    [](const testing::TestParamInfo<HeaderVersionCase>& info) { return std::string(info.param.name); });

TEST_F(LoadTest, NewFormatHeaderSetsTheGameSpeed) {
    ContainerWriter writer;
    HeaderDesc header;
    header.major = 2;
    header.bytecodeVersion = 14;
    header.roomOrder = {0, 1};
    header.gameSpeed = 50.0f;
    WriteGame(writer, header);
    ASSERT_TRUE(Load(writer.Build())) << Log();
    EXPECT_TRUE(g_GameHeader.newFormat);
    EXPECT_TRUE(g_GameHeader.hasGameSpeed);
    EXPECT_EQ(g_GameSpeedTiming.fps, 50.0);
}

TEST_F(LoadTest, OptionsReadTheSameFromBothFormats) {
    OptionsDesc options;
    options.flags = (1ull << IFF_Options::BIT_FULLSCREEN) | (1ull << IFF_Options::BIT_SET_DISPLAY_MODE) |
                    (1ull << IFF_Options::BIT_ERRORS_FATAL) | (1ull << 17);
    options.windowColour = 0x123456;
    options.colourDepth = 2;
    options.resolution = 3;
    options.frequency = 4;
    options.value4 = 77;
    options.text13 = "thirteen";
    options.constants = {{"VersionMajor", "3"}, {"Greeting", "hello"}};

    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old format" : "new format");
        options.oldFormat = old;
        ContainerWriter writer;
        WriteHeader(writer, {});
        WriteOptions(writer, options);
        ASSERT_TRUE(Load(writer.Build())) << Log();
        const GameOptions& o = g_GameOptions;
        EXPECT_TRUE(o.fullScreen);
        EXPECT_TRUE(o.setDisplayMode);
        EXPECT_TRUE(o.everyErrorFatal);
        EXPECT_TRUE(o.option17);
        EXPECT_FALSE(o.showCursor);
        EXPECT_FALSE(o.altEnterSwitchesFullScreen);
        EXPECT_EQ(o.windowColour, 0x123456u);
        EXPECT_EQ(o.colourDepth, 2);
        EXPECT_EQ(o.resolution, 3);
        EXPECT_EQ(o.frequency, 4);
        EXPECT_EQ(o.value4, 77);
        EXPECT_STREQ(o.text13, "thirteen");
        ASSERT_EQ(o.constantCount, 2);
        EXPECT_STREQ(o.constantNames[1], "Greeting");
        EXPECT_STREQ(o.constantValues[1], "hello");
        EXPECT_EQ(o.versionMajor, 3);
        Runner_FreeGameData();
    }
}

TEST_F(LoadTest, OptionsOfAnUnknownNewFormatVersionLeaveTheDefaults) {
    ContainerWriter writer;
    WriteHeader(writer, {});
    OptionsDesc options;
    options.newFormatVersion = 3;
    options.windowColour = 0x123456;
    WriteOptions(writer, options);
    ASSERT_TRUE(Load(writer.Build())) << Log();
    EXPECT_EQ(g_GameOptions.windowColour, 0xFFFFFFu);
}

TEST_F(LoadTest, LanguagesComeBackAsWritten) {
    ContainerWriter writer;
    WriteGame(writer);
    WriteLanguages(writer, {"hello", "bye"},
                   {{"English", "en", {"Hello", "Bye"}}, {"Deutsch", "de", {"Hallo", "Tschuess"}}});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    ASSERT_EQ(g_Languages.languageCount, 2);
    ASSERT_EQ(g_Languages.keyCount, 2);
    EXPECT_EQ(g_Languages.current, 0);
    EXPECT_STREQ(g_Languages.keys[1], "bye");
    EXPECT_STREQ(g_Languages.languages[1].name, "Deutsch");
    EXPECT_STREQ(g_Languages.languages[1].region, "de");
    EXPECT_STREQ(g_Languages.languages[1].strings[1], "Tschuess");
    EXPECT_STREQ(g_Languages.languages[0].strings[0], "Hello");
}

TEST_F(LoadTest, NoLanguagesLeaveNoCurrentLanguage) {
    ContainerWriter writer;
    WriteGame(writer);
    WriteLanguages(writer, {"hello"}, {});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    EXPECT_EQ(g_Languages.languageCount, 0);
    EXPECT_EQ(g_Languages.current, -1);
}

TEST_F(LoadTest, AnUnknownChunkFailsTheLoadAndTheReadingGoesOn) {
    ContainerWriter writer;
    WriteGame(writer);
    writer.Remove(IFF_TAG_SCPT);
    writer.AddChunk(IFF_MakeTag("ZZZZ")).U32(1);
    WriteScripts(writer, {ScriptDesc{"scr_after", 0}});
    ASSERT_FALSE(Load(writer.Build()));
    EXPECT_TRUE(Logged("unknown Chunk ZZZZ:" + std::to_string(int32_t(IFF_MakeTag("ZZZZ"))) + "\n"));
    EXPECT_EQ(Script_Count(), 1);
}

TEST_F(LoadTest, AnEmptyUnknownChunkIsSkipped) {
    ContainerWriter writer;
    WriteGame(writer);
    writer.AddChunk(IFF_MakeTag("ZZZZ"));
    EXPECT_TRUE(Load(writer.Build())) << Log();
    EXPECT_FALSE(Logged("unknown Chunk"));
}

TEST_F(LoadTest, AFormSizeMismatchReadsNoChunk) {
    ContainerWriter writer;
    WriteGame(writer);
    WriteScripts(writer, {ScriptDesc{"scr", 0}});
    std::vector<uint8_t> bytes = writer.Build();
    SetWord(bytes, IFF_Form::SIZE, uint32_t(bytes.size()));
    EXPECT_TRUE(Load(bytes));
    EXPECT_FALSE(Logged("Get Header Information"));
    EXPECT_FALSE(Logged("Process Chunk"));
    EXPECT_EQ(Script_Count(), 0);
}

TEST_F(LoadTest, TheMagicMayBeWrittenInTheOtherByteOrder) {
    std::vector<uint8_t> bytes = MinimalGame();
    SetWord(bytes, IFF_Form::MAGIC, IFF_TAG_FORM_REVERSED);
    EXPECT_TRUE(Load(bytes)) << Log();
    EXPECT_TRUE(Logged("IFF wad found\n"));
}

TEST_F(LoadTest, TheCallersBytesAreNeverPatched) {
    std::vector<uint8_t> bytes = MinimalGame();
    std::vector<uint8_t> copy = bytes;
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(bytes, copy);
    EXPECT_NE(Runner_GameData(), bytes.data());
}

}  // namespace
