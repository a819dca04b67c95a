// The runner booted in the test process: the logged start-up sequence, the
// frame loop and its end, the failures of start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Common_Random.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Value.h"
#include "ContainerRecords.h"
#include "ContainerWriter.h"
#include "Main/Main_State.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Load.h"
#include "support/RunnerHarness.h"

namespace {

std::vector<uint8_t> GameContainer(std::vector<int32_t> roomOrder) {
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.roomOrder = std::move(roomOrder);
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, container::OptionsDesc{});
    return writer.Build();
}

// Whether `expected` appears in `lines` in this order (other lines between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return ::testing::AssertionFailure() << "\"" << line << "\" missing or out of order";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

const std::vector<std::string> STARTUP_STEPS = {
    "*     Pellux Games Runner v1.0(999)[r32908]    *",
    "Get Resolution",
    "Get Header Information",
    "InitQVLFunctions",
    "Create Window",
    "Init Graphics",
    "IO Init",
    "Process Messages",
    "Splash!",
    "Start Frame",
    "Part Create Textures",
    "Debug Init Remote Interface",
    "VM Init",
    "Create Score Form",
    "Create Load Form",
    "Create Error Form",
    "Do The Work",
    "LoadGameData()",
    "initialise everything!",
    "PrepareGame()",
    "Finished PrepareGame() ",
    "Run_Start",
    "Entering main loop.",
};

TEST(Startup, LogsEveryStepInOrderAndOneLinePerChunk) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameContainer({0}), link);
    ASSERT_TRUE(harness.Running());
    std::vector<std::string> lines = harness.RunnerLines();
    EXPECT_TRUE(InOrder(lines, STARTUP_STEPS));

    std::vector<std::string> chunks;
    for (const std::string& line : lines)
        if (line.rfind("Process Chunk: ", 0) == 0) chunks.push_back(line.substr(15, 4));
    const std::vector<std::string> order = {"GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND",
                                            "PATH", "SCPT", "GLOB", "SHDR", "FONT", "TMLN", "OBJT", "ROOM",
                                            "DAFL", "TPAG", "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO"};
    EXPECT_EQ(chunks, order);
}

TEST(Startup, FramesRunUntilTheGameEndsThenThePassShutsDown) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameContainer({0}), link);
    EXPECT_EQ(harness.Step(10), 10);
    EXPECT_TRUE(harness.Running());

    Run_NewRoom = ROOM_CHANGE_END_GAME;
    EXPECT_EQ(harness.Step(10), 1);
    EXPECT_FALSE(harness.Running());
    EXPECT_FALSE(harness.Exited());

    harness.End();
    EXPECT_EQ(Runner_GameData(), nullptr);
    EXPECT_EQ(g_CompiledGameLink, nullptr);
    EXPECT_FALSE(g_Main.restart);
    EXPECT_FALSE(g_Main.firstRun);
}

TEST(Startup, AGameWithoutRoomsEndsAfterItsFirstFrame) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameContainer({}), link);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    EXPECT_EQ(harness.Step(10), 1);
    EXPECT_FALSE(harness.Exited());
}

TEST(Startup, PreparationSeedsTheStandardGenerator) {
    RunnerHarness harness;
    TestLink link;
    StdRand_Seed(5);
    harness.Boot(GameContainer({0}), link);
    int32_t first = StdRand_Next();
    StdRand_Seed(STDRAND_GAME_SEED);
    EXPECT_EQ(first, StdRand_Next());
}

TEST(Startup, AnUnknownChunkFailsTheLoadAndNoFrameRuns) {
    container::ContainerWriter writer;
    container::WriteHeader(writer, container::HeaderDesc{});
    writer.AddChunk(IFF_MakeTag("ZZZZ")).U32(7);
    RunnerHarness harness;
    TestLink link;
    harness.Boot(writer.Build(), link);

    std::vector<std::string> lines = harness.RunnerLines();
    EXPECT_TRUE(InOrder(lines, {"Do The Work", "unknown Chunk ZZZZ:1515870810", "Failed to load the game"}));
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "PrepareGame()"), lines.end());
    EXPECT_FALSE(harness.Running());
    EXPECT_EQ(harness.Step(1), 0);
    EXPECT_FALSE(harness.Exited());
}

TEST(Startup, NoGameEndsTheRunWithCodeOne) {
    RunnerHarness harness;
    TestLink link;
    harness.BootCommandLine(link, "kt4v -game /nonexistent/kt4v/t.win");
    EXPECT_TRUE(harness.Exited());
    EXPECT_EQ(harness.ExitCode(), 1);
    ASSERT_EQ(harness.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness.MessageBoxes()[0], "Unable to find game!!: /nonexistent/kt4v/t.win");
    EXPECT_FALSE(harness.Running());
}

TEST(Startup, NoGameWhenStartedByAnotherGameEndsOnlyTheGame) {
    RunnerHarness harness;
    TestLink link;
    g_ReturnGameOnError = true;
    harness.BootCommandLine(link, "kt4v -game /nonexistent/kt4v/t.win");
    g_ReturnGameOnError = false;
    EXPECT_FALSE(harness.Exited());
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    EXPECT_FALSE(harness.Running());
}

TEST(Startup, AGameSwitchQuitsAndSetsUpTheNextPass) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameContainer({0}), link);
    Runner_RequestGameSwitch("/games/new game.win", "/games/", "/games/old.win");
    EXPECT_EQ(harness.Step(10), 1);
    testing::internal::CaptureStdout();
    harness.End();
    std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(g_Main.restart);
    EXPECT_TRUE(g_ReturnGameOnError);
    EXPECT_STREQ(Main_CommandLine(), "-game \"/games/new game.win\" -exit \"/games/old.win\"");
    EXPECT_EQ(printed, "-game \"/games/new game.win\" -exit \"/games/old.win\"\n");
    EXPECT_FALSE(Runner_GameSwitchRequested());
    g_ReturnGameOnError = false;
}

TEST(Startup, CommandLineBuiltinsReadTheParsedLine) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameContainer({0}), link, "kt4v -noaudio \"two words\" rurarire://abc/");

    auto call = [](const char* name, DynValue* args, int argc) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        DynValue result = Value_Undefined();
        DynValue* pointers[1] = {args};
        Builtin_CallById(nullptr, nullptr, &result, argc, id, pointers);
        return result;
    };
    DynValue count = call("parameter_count", nullptr, 0);
    EXPECT_EQ(Value_GetReal(&count), 4.0);
    DynValue index = Value_Real(2.0);
    DynValue second = call("parameter_string", &index, 1);
    EXPECT_STREQ(Value_GetStringText(&second), "two words");
    Value_Free(&second);
    DynValue restarted = call("pxk_player_restarted", nullptr, 0);
    EXPECT_EQ(Value_GetReal(&restarted), 0.0);
    DynValue args = call("pxk_player_launch_args", nullptr, 0);
    EXPECT_STREQ(Value_GetStringText(&args), "abc");
    Value_Free(&args);
}

}  // namespace
