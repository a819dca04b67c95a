// The runner's microsecond clock, the frame wait and the game-speed timer.
// The clock and the sleep come through a replaceable pair, so tests pace
// frames on a clock they move themselves.
#pragma once

#include <cstdint>

struct TimingClock {
    int64_t (*now)();               // microseconds on a clock that never goes back
    void (*sleep)(int64_t micros);  // suspends the thread for about that long
};

// Null puts the host's clock back.
void Timing_SetClock(const TimingClock* clock);

// Takes the clock's start value.
void Timing_Init();
// Microseconds since Timing_Init.
int64_t Timing_GetTime();

// The longest wait.
constexpr int64_t TIMING_MAX_SLEEP = 3000000;
// Waits `micros` (at most 3 s): sleeps whole milliseconds up to the sleep
// margin before the deadline, then spins pumping messages until the clock
// reaches the deadline (or reads earlier than the start).
void Timing_Sleep(int64_t micros);
void Timing_SleepInt64(int64_t micros);

// The game-speed timer of the new asset format.
class CTiming {
public:
    void Reset();
    // Accumulates one frame: a fixed step of 1,000,000 / fps when fps is
    // above 0, else the time since the last update.
    void Update();
    void SetFPS(double fps);
    // fps when above 0; else the rate the last delta measures; else 30.
    double GetFPS() const;

    int64_t total = 0;
    int64_t last = 0;
    bool paused = false;
    double fps = 0.0;
    int64_t delta = 0;
};
extern CTiming g_GameSpeedTiming;
