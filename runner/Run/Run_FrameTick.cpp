#include "Run/Run_FrameTick.h"

#include <algorithm>

#include "Base/Common_Random.h"
#include "Debug/Debug_Link.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Debug/Debug_Overlay.h"
#include "Main/Main_Messages.h"
#include "Profiler/Profiler.h"
#include "IO/Gamepad_Class.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_Options.h"
#include "Room/Room_Class.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Main/Main_State.h"
#include "Runner/Runner_LoadState.h"
#include "Sound/Sound_Hardware.h"

FrameLoopState g_FrameLoop = {
    .frameStart = 0,
    .tickStart = 0,
    .fpsWindowStart = 0,
    .fpsFrames = 0,
    .fps = 0,
    .targetRate = 60,
    .wait = 0,
    .elapsed = 0,
    .frameWaiting = true,
    .displayResetCountdown = 0,
    .lastStepTime = 0,
};

namespace {

constexpr int32_t RATE_WITHOUT_ROOM = 60;
constexpr int64_t MICROS_PER_SECOND = 1000000;

// The room's speed, raised to 1 (and stored so) when 0 or less.
int32_t RoomRate() {
    if (!Run_CurrentRoom) return RATE_WITHOUT_ROOM;
    if (Run_CurrentRoom->GetSpeed() <= 0) Run_CurrentRoom->speed = 1;
    return Run_CurrentRoom->GetSpeed();
}

// The rate the tick returns.
int64_t ReturnedRate() {
    if (g_GameHeader.newFormat) return int64_t(g_GameSpeedTiming.GetFPS());
    return RoomRate();
}

// Loading a saved game is not built yet: the request is dropped.
void DoGameLoad() { Run_NewRoom = ROOM_CHANGE_NONE; }

void RestartGame() {
    Game_End();
    Game_Start();
    Gamepad_PostDiscoveredEvents();
    StdRand_Seed(STDRAND_GAME_SEED);
}

}  // namespace

int64_t FrameTick_Wait(int32_t rate, int64_t elapsed) {
    if (rate <= 0) rate = 1;
    int64_t wait = MICROS_PER_SECOND / rate - elapsed;
    if (wait < 0) return 0;
    if (wait > MICROS_PER_SECOND) return MICROS_PER_SECOND;
    return wait;
}

int32_t FrameTick_TargetRate() {
    if (g_GameHeader.newFormat) {
        g_GameSpeedTiming.Update();
        return g_GameSpeedTiming.fps > 0.0 ? int32_t(g_GameSpeedTiming.GetFPS()) : RATE_WITHOUT_ROOM;
    }
    return RoomRate();
}

void MainLoop_Enter() {
    int64_t now = Timing_GetTime();
    g_FrameLoop.frameStart = now;
    g_FrameLoop.fps = 0;
    g_FrameLoop.fpsFrames = 0;
    g_FrameLoop.fpsWindowStart = now;
    ProcessMessages();
    g_RunnerConsole->Output("**********************************.\n");
    g_RunnerConsole->Output("Entering main loop.\n");
    g_RunnerConsole->Output("**********************************.\n");
    g_FrameLoop.lastStepTime = Timing_GetTime();
}

void Run_Start() {
    // A game that waits for the debugger starts no room until the debugger
    // releases it (Debug_Update starts it then).
    g_RunGame.debuggerWait = Debug_WaitingForDebugger();
    if (Run_Running == 0) {
        Run_Running = 1;
        Game_Start();
    }
    Run_Running = 1;
    if (!Profiler::State().initialised) {
        if (g_RunGame.debuggerWait) {
            Profiler::Init(nullptr, 0.0);
            g_RunnerConsole->Output("...Waiting for debugger to connect...\n");
        } else if (g_CommandLine.profileDumpFile && *g_CommandLine.profileDumpFile) {
            Profiler::Init(g_CommandLine.profileDumpFile, double(g_CommandLine.profileDumpFrames));
        }
    }
    MainLoop_Enter();
}

int64_t FrameTick() {
    FrameLoopState& f = g_FrameLoop;
    Profiler::BeginFrame();
    // Ends the profiler's frame on every way out of the tick.
    struct FrameEnd {
        ~FrameEnd() { Profiler::EndFrame(); }
    } frameEnd;
    f.tickStart = Timing_GetTime();
    if (f.tickStart < f.frameStart) f.frameStart = f.tickStart;

    f.targetRate = FrameTick_TargetRate();
    f.elapsed = f.tickStart - f.frameStart;
    // The profiler's own bookkeeping is no part of the game's frame time.
    if (g_ProfilingActive) f.elapsed = std::max<int64_t>(f.elapsed - Profiler::PreviousOverhead(), 0);
    f.wait = FrameTick_Wait(f.targetRate, f.elapsed);
    if (g_GameHeader.newFormat && g_GameSpeedTiming.fps <= 0.0) f.wait = 0;

    if (f.frameWaiting) {
        if (g_WindowsOptions.alternateSyncMethod) f.wait = 0;
        const bool profiled = g_ProfilingActive;
        if (profiled) Profiler::Begin(PROFILE_KIND_PHASE, PROFILE_PHASE_ROOM_SPEED_SYNC);
        DebugTimeBar_Begin(TIMEBAR_WAIT, "TimingWait");
        Timing_SleepInt64(f.wait);
        DebugTimeBar_End();
        if (profiled && g_ProfilingActive) Profiler::End();
    }
    if (Run_Running == 0) return RATE_WITHOUT_ROOM;

    int64_t now = Timing_GetTime();
    f.frameStart = now;
    // A clock that went back restarts the window at the new reading.
    if (now / MICROS_PER_SECOND > f.fpsWindowStart / MICROS_PER_SECOND || now < f.fpsWindowStart) {
        f.fps = f.fpsFrames;
        f.fpsFrames = 0;
        f.fpsWindowStart = now;
    }
    ++f.fpsFrames;
    Sound_Tick();
    // While the debugger holds the game no step runs and nothing is drawn.
    if (Debug_Update(double(f.fps))) return ReturnedRate();

    if (!g_RunGame.debuggerWait) {
        if (f.displayResetCountdown > 1) {
            GR_Window_ApplyPendingSize();
            --f.displayResetCountdown;
        } else if (f.displayResetCountdown == 1) {
            GR_D3D_ResetAndRestore();
            f.displayResetCountdown = 0;
        }

        GR_D3D_StartFrame();
        const bool profiled = g_ProfilingActive;
        if (profiled) Profiler::BeginStep();
        GameStep();
        if (profiled && g_ProfilingActive) Profiler::EndStep();
        IO_DrawVirtualKeys();
        DebugOverlay_Draw();
        GR_D3D_FinishFrame(Run_NewRoom < 0 && g_RunGame.drawEventEnabled);

        if (Runner_GameSwitchRequested()) Run_NewRoom = ROOM_CHANGE_QUIT;
        switch (Run_NewRoom) {
        case ROOM_CHANGE_QUIT:
        case ROOM_CHANGE_END_GAME:
            Run_Running = 0;
            return RATE_WITHOUT_ROOM;
        case ROOM_CHANGE_LOAD_GAME:
            DoGameLoad();
            break;
        case ROOM_CHANGE_RESTART:
            RestartGame();
            break;
        case ROOM_CHANGE_NONE:
            break;
        default:
            SwitchRoom(Run_NewRoom);
            break;
        }
    }
    return ReturnedRate();
}
