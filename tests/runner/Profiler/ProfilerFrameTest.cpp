// The frame loop drives the profiler: one frame, its wait and its step.
#include <gtest/gtest.h>

#include "Debug/Debug_Overlay.h"
#include "IO/LoadSave_Options.h"
#include "Main/Main_Messages.h"
#include "Profiler/Profiler.h"
#include "Room/Room_Class.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "support/CapturedConsole.h"

namespace {

struct TickClock {
    static inline int64_t time = 0;
    static int64_t Now() { return time += 1; }
    static void Sleep(int64_t micros) { time += micros; }
};
constexpr TimingClock TICK_CLOCK = {TickClock::Now, TickClock::Sleep};

TEST(ProfilerFrame, TheFrameLoopCountsItsWaitAndStep) {
    CapturedConsole console{g_RunnerConsole};
    TickClock::time = 1000;
    Timing_SetClock(&TICK_CLOCK);
    Timing_Init();
    g_WindowsOptions.sleepMargin = 10;
    g_FrameLoop.frameWaiting = true;
    Run_NewRoom = ROOM_CHANGE_NONE;
    Run_CurrentRoom = nullptr;
    Messages_Reset();  // a fatal error of an earlier test asked to quit
    // Paced as a game without a game-speed timer.
    const bool newFormat = g_GameHeader.newFormat;
    g_GameHeader.newFormat = false;
    Profiler::Init("/nonexistent-folder/profile.txt", 0.0);
    Run_Running = 1;
    MainLoop_Enter();
    for (int i = 0; i < 3; ++i) FrameTick();
    const ProfilerState& p = Profiler::State();
    EXPECT_EQ(p.frameCount, 3);
    EXPECT_FALSE(p.inFrame);
    bool wait = false, step = false;
    for (const ProfilerNode& node : p.nodes) {
        if (node.key == Profiler_NodeKey(PROFILE_KIND_PHASE, PROFILE_PHASE_ROOM_SPEED_SYNC)) {
            wait = true;
            EXPECT_EQ(node.calls, 3u);
            // Without a room the frame is paced at 60 a second: nearly all
            // of it is the wait.
            EXPECT_GT(node.time, 3u * 15000u);
        }
        if (node.key == Profiler_NodeKey(PROFILE_KIND_PHASE, PROFILE_PHASE_DO_A_STEP)) {
            step = true;
            EXPECT_EQ(node.calls, 3u);
        }
    }
    EXPECT_TRUE(wait);
    EXPECT_TRUE(step);
    // The wait shows as a timing bar of the frame.
    ASSERT_GE(DebugTimeBar_Count(), 2);
    EXPECT_STREQ(DebugTimeBar_At(1).label, "TimingWait");
    Profiler::Free();
    Run_Running = 0;
    Timing_SetClock(nullptr);
    g_GameHeader.newFormat = newFormat;
}

}  // namespace
