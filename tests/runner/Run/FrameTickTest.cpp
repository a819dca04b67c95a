#include <gtest/gtest.h>

#include <vector>

#include "Base/Common_Random.h"
#include "IO/LoadSave_Options.h"
#include "Main/Main_Messages.h"
#include "Room/Room_Class.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_LoadState.h"
#include "support/CapturedConsole.h"

namespace {

// A clock the test moves: a sleep moves it by the time slept, a reading by
// `readStep` (so a spin always ends), and every sleep is recorded.
struct FakeClock {
    static inline int64_t time = 0;
    static inline int64_t readStep = 1;
    static inline int reads = 0;
    static inline std::vector<int64_t> sleeps;

    static int64_t Now() {
        ++reads;
        return time += readStep;
    }
    static void Sleep(int64_t micros) {
        sleeps.push_back(micros);
        time += micros;
    }
};

constexpr TimingClock FAKE_CLOCK = {FakeClock::Now, FakeClock::Sleep};

class FrameTickTest : public testing::Test {
protected:
    void SetUp() override {
        FakeClock::time = 1000;
        FakeClock::readStep = 1;
        FakeClock::reads = 0;
        FakeClock::sleeps.clear();
        Timing_SetClock(&FAKE_CLOCK);
        Timing_Init();
        g_WindowsOptions.sleepMargin = 10;
        g_WindowsOptions.alternateSyncMethod = false;
        g_FrameLoop.frameWaiting = true;
        Run_NewRoom = ROOM_CHANGE_NONE;
        g_RunGame.debuggerWait = false;
        Messages_Reset();  // a fatal error of an earlier test asked to quit
        // The frame is paced by the room's speed, not a game-speed timer.
        m_newFormat = g_GameHeader.newFormat;
        g_GameHeader.newFormat = false;
    }
    void TearDown() override {
        g_GameHeader.newFormat = m_newFormat;
        Run_Running = 0;
        Run_NewRoom = ROOM_CHANGE_NONE;
        Run_CurrentRoom = nullptr;
        g_WindowsOptions.sleepMargin = 10;
        Timing_SetClock(nullptr);
    }

    // Runs the loop's entry with the clock at `start` microseconds after
    // Timing_Init.
    void Enter() {
        Run_Running = 1;
        MainLoop_Enter();
    }

    CapturedConsole m_console{g_RunnerConsole};
    bool m_newFormat = false;
};

TEST(FrameTickWait, IsTheFrameTimeLeftWithinOneSecond) {
    struct Case {
        int32_t rate;
        int64_t elapsed;
        int64_t wait;
    };
    const Case cases[] = {
        {30, 10000, 23333}, {30, 40000, 0}, {60, 0, 16666}, {1, 0, 1000000}, {1, 999999, 1}, {0, 0, 1000000},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameTick_Wait(c.rate, c.elapsed), c.wait) << c.rate << " " << c.elapsed;
}

TEST_F(FrameTickTest, SleepUsesTheTimerUpToTheMarginAndSpinsTheRest) {
    struct Case {
        int32_t margin;
        int64_t wait;
        std::vector<int64_t> timer;
    };
    const Case cases[] = {
        {10, 30000, {20000}},
        {40, 30000, {}},
        {0, 25500, {25000}},
        {10, 10999, {}},
        {10, 5000000, {2990000}},
        {10, 0, {}},
        {10, -5, {}},
    };
    for (const Case& c : cases) {
        g_WindowsOptions.sleepMargin = c.margin;
        FakeClock::sleeps.clear();
        int64_t start = Timing_GetTime();
        Timing_Sleep(c.wait);
        int64_t end = Timing_GetTime();
        EXPECT_EQ(FakeClock::sleeps, c.timer) << c.margin << " " << c.wait;
        int64_t waited = c.wait > TIMING_MAX_SLEEP ? TIMING_MAX_SLEEP : c.wait;
        if (waited > 0)
            EXPECT_GE(end - start, waited) << c.wait;
        else
            EXPECT_LE(end - start, 2) << c.wait;
    }
}

TEST_F(FrameTickTest, SpinStopsWhenTheClockGoesBack) {
    g_WindowsOptions.sleepMargin = 100;
    FakeClock::readStep = -1000;
    Timing_Sleep(50000);
    EXPECT_LT(FakeClock::reads, 5);
}

TEST_F(FrameTickTest, SpinStillTakesTheWindowsMessages) {
    // However rarely the spin pumps messages, it pumps them: a quit posted
    // before the wait ends the run.
    Run_Running = 1;
    PostQuitToMainWindow();
    Timing_Sleep(1000);
    EXPECT_EQ(Run_Running, 0);
}

TEST_F(FrameTickTest, TickWaitsForTheRestOfTheFrame) {
    Enter();
    // No room: 60 frames per second; 4 ms of the frame already passed.
    FakeClock::time += 4000;
    EXPECT_EQ(FrameTick(), 60);
    EXPECT_EQ(g_FrameLoop.targetRate, 60);
    EXPECT_GE(g_FrameLoop.elapsed, 4000);
    EXPECT_LE(g_FrameLoop.elapsed, 4010);
    EXPECT_EQ(g_FrameLoop.wait, FrameTick_Wait(60, g_FrameLoop.elapsed));
}

TEST_F(FrameTickTest, ManualSyncAndDebuggerSwitchTheWaitOff) {
    Enter();
    g_WindowsOptions.alternateSyncMethod = true;
    FrameTick();
    EXPECT_TRUE(FakeClock::sleeps.empty());
    g_WindowsOptions.alternateSyncMethod = false;
    g_FrameLoop.frameWaiting = false;
    FrameTick();
    EXPECT_TRUE(FakeClock::sleeps.empty());
}

TEST_F(FrameTickTest, RoomSpeedPacesTheFrameAndIsRaisedToOne) {
    CRoom* room = new CRoom();
    room->speed = 0;
    Run_CurrentRoom = room;
    Enter();
    EXPECT_EQ(FrameTick(), 1);
    EXPECT_EQ(room->GetSpeed(), 1);
    room->speed = 30;
    FrameTick();
    EXPECT_EQ(g_FrameLoop.targetRate, 30);
    Run_CurrentRoom = nullptr;
    delete room;
}

TEST_F(FrameTickTest, FramesPerSecondCountsTheLastWholeSecond) {
    Enter();
    int ticks = 0;
    while (Timing_GetTime() < 1000000 - 20000) {
        FrameTick();
        ++ticks;
        EXPECT_EQ(g_FrameLoop.fps, 0);
    }
    while (Timing_GetTime() < 2000000 - 20000) FrameTick();
    EXPECT_GE(g_FrameLoop.fps, 59);
    EXPECT_LE(g_FrameLoop.fps, 61);
    EXPECT_GT(ticks, 50);
}

TEST_F(FrameTickTest, EndAndQuitRequestsStopTheLoopAfterTheTick) {
    for (int request : {ROOM_CHANGE_END_GAME, ROOM_CHANGE_QUIT}) {
        Enter();
        Run_NewRoom = request;
        EXPECT_EQ(FrameTick(), 60);
        EXPECT_EQ(Run_Running, 0) << request;
    }
}

TEST_F(FrameTickTest, LoadRequestIsTakenAndTheLoopGoesOn) {
    Enter();
    Run_NewRoom = ROOM_CHANGE_LOAD_GAME;
    FrameTick();
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_NONE);
    EXPECT_EQ(Run_Running, 1);
}

TEST_F(FrameTickTest, RestartReseedsTheStandardGenerator) {
    StdRand_Seed(STDRAND_GAME_SEED);
    int32_t expected[3] = {StdRand_Next(), StdRand_Next(), StdRand_Next()};
    Enter();
    StdRand_Seed(77);
    Run_NewRoom = ROOM_CHANGE_RESTART;
    FrameTick();
    for (int32_t value : expected) EXPECT_EQ(StdRand_Next(), value);
    EXPECT_EQ(Run_FrameCount, 0);
}

TEST_F(FrameTickTest, WhileWaitingForTheDebuggerNoRequestIsActedOn) {
    Enter();
    g_RunGame.debuggerWait = true;
    Run_NewRoom = ROOM_CHANGE_END_GAME;
    FrameTick();
    EXPECT_EQ(Run_Running, 1);
    g_RunGame.debuggerWait = false;
    FrameTick();
    EXPECT_EQ(Run_Running, 0);
}

TEST_F(FrameTickTest, MainLoopEntryLogsItsBanner) {
    Enter();
    EXPECT_EQ(m_console.text,
              "**********************************.\nEntering main loop.\n**********************************.\n");
}

TEST(GameSpeedTiming, FixedRateStepsAndMeasuredRate) {
    FakeClock::time = 0;
    FakeClock::readStep = 0;
    Timing_SetClock(&FAKE_CLOCK);
    Timing_Init();
    CTiming timing;
    timing.SetFPS(50.0);
    timing.Update();
    timing.Update();
    EXPECT_EQ(timing.delta, 20000);
    EXPECT_EQ(timing.total, 40000);
    EXPECT_DOUBLE_EQ(timing.GetFPS(), 50.0);

    timing.SetFPS(0.0);
    EXPECT_DOUBLE_EQ(timing.GetFPS(), 30.0);
    FakeClock::time += 25000;
    timing.Update();
    EXPECT_DOUBLE_EQ(timing.GetFPS(), 40.0);
    timing.paused = true;
    FakeClock::time += 25000;
    timing.Update();
    EXPECT_EQ(timing.total, 25000);
    Timing_SetClock(nullptr);
}

}  // namespace
