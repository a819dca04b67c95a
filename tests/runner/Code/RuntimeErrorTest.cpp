#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "Code/Code_Link.h"
#include "Main/Main_Exit.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"

namespace {

// Two compiled functions, the outer calling the inner, each keeping its
// stack-trace frame as the compiled game does.
void Inner() {
    StackTraceFrame frame{StackTraceHead, "qvl_Script_inner", 0};
    StackTraceHead = &frame;
    frame.line = 7;
    VMError("something went wrong: %d", 42);
    StackTraceHead = frame.previous;
}

void Outer() {
    StackTraceFrame frame{StackTraceHead, "qvl_Object_oOuter_Step_0", 0};
    StackTraceHead = &frame;
    frame.line = 3;
    Inner();
    StackTraceHead = frame.previous;
}

TEST(RuntimeErrorDeathTest, ReportListsTheCallStackInnermostFirstAndExitsWithOne) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to the game console
            Outer();
        },
        testing::ExitedWithCode(1),
        "ERROR!!! :: #+\nFATAL ERROR in\naction number 1\n.*something went wrong: 42\n#+\n-+\n"
        "called from - qvl_Script_inner \\(line 7\\)\ncalled from - qvl_Object_oOuter_Step_0 \\(line 3\\)\n");
}

TEST(RuntimeErrorDeathTest, InterpreterErrorsExitWithMinusOne) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            VM_ExecError(nullptr, "DoRem :: Divide by zero");
        },
        testing::ExitedWithCode(255), "DoRem :: Divide by zero");
}

TEST(RuntimeError, CaptureOnlyMarks) {
    g_ErrorCapture = true;
    g_ErrorMark = false;
    bool previous = g_ErrorOccurred;
    VMError("%s", "never shown");
    EXPECT_TRUE(g_ErrorMark);
    EXPECT_EQ(g_ErrorOccurred, previous);
    g_ErrorCapture = false;
    g_ErrorMark = false;
}

int g_recordedExit = 0;

TEST(RuntimeError, ReturnGameEndsOnlyTheRunningGame) {
    g_ReturnGameOnError = true;
    Runner_SetExitHandler([](int code) { g_recordedExit = code; });
    Run_NewRoom = ROOM_CHANGE_NONE;
    testing::internal::CaptureStdout();
    VMError("soft failure");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("soft failure"), std::string::npos);
    EXPECT_EQ(g_recordedExit, 0);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    Runner_SetExitHandler(nullptr);
    g_ReturnGameOnError = false;
    g_FatalErrorShown = false;
    Run_NewRoom = ROOM_CHANGE_NONE;
}

TEST(RuntimeErrorDeathTest, LongMessagesAreCutSafely) {
    std::string huge(5000, 'm');
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            VMError("%s", huge.c_str());
        },
        testing::ExitedWithCode(1), "\n\n\nm{1023}\n#");
}

TEST(ErrStreamConsole, GrowsOnceAndKeepsTheWholeText) {
    TErrStreamConsole console;
    EXPECT_EQ(console.Capacity(), 102400);
    std::string chunk(10000, 'z');
    for (int i = 0; i < 15; ++i) console.Output("%s", chunk.c_str());
    EXPECT_EQ(std::string(console.Text()).size(), 150000u);
    EXPECT_GT(console.Capacity(), 150000);
    EXPECT_LT(console.Capacity(), 150000 + 102400);
}

}  // namespace
