// The frame loop: Run_Start, the main-loop entry and the frame tick that
// paces each frame, runs the game step and acts on the pending room change.
#pragma once

#include <cstdint>

struct FrameLoopState {
    int64_t frameStart;
    int64_t tickStart;
    int64_t fpsWindowStart;  // start of the current one-second window
    int32_t fpsFrames;       // frames counted in it
    int32_t fps;             // the count of the last completed window
    int32_t targetRate;      // frames per second of this tick
    int64_t wait;            // microseconds this tick waited
    int64_t elapsed;         // microseconds of the frame spent before the wait
    bool frameWaiting;       // cleared by the remote debugger
    int32_t displayResetCountdown;
    int64_t lastStepTime;
};
extern FrameLoopState g_FrameLoop;

// The wait before a frame at `rate` frames per second when `elapsed`
// microseconds of it have passed: never below 0 nor above one second.
int64_t FrameTick_Wait(int32_t rate, int64_t elapsed);

// The frames per second this tick paces to: the game-speed timer's in the
// new asset format, else the current room's speed (raised to 1 when 0 or
// less), 60 without a room.
int32_t FrameTick_TargetRate();

// Starts the running state (starting the game when it is not running yet)
// and enters the main loop.
void Run_Start();
// Resets the frame clock and the frames-per-second window, logs the
// main-loop banner.
void MainLoop_Enter();
// One frame; returns the rate it paced to (60 when the loop stops).
int64_t FrameTick();
