#include "Run/Run_Timing.h"

#include "IO/LoadSave_Options.h"
#include "Main/Main_Messages.h"
#include "Platform/Platform_Time.h"

CTiming g_GameSpeedTiming;

namespace {

constexpr int64_t SPIN_MESSAGE_INTERVAL = 1000;
constexpr TimingClock HOST_CLOCK = {Platform_MonotonicMicros, Platform_SleepMicros};

TimingClock g_clock = HOST_CLOCK;
int64_t g_start = 0;

}  // namespace

void Timing_SetClock(const TimingClock* clock) { g_clock = clock ? *clock : HOST_CLOCK; }

void Timing_Init() { g_start = g_clock.now(); }

int64_t Timing_GetTime() { return g_clock.now() - g_start; }

void Timing_Sleep(int64_t micros) {
    if (micros <= 0) return;
    if (micros >= TIMING_MAX_SLEEP) micros = TIMING_MAX_SLEEP;
    int64_t start = Timing_GetTime();
    int64_t deadline = start + micros;

    int64_t ms = (micros - int64_t(g_WindowsOptions.sleepMargin) * 1000) / 1000;
    if (ms > 0) g_clock.sleep(ms * 1000);

    // The spin reads the clock as fast as it can, but pumping the window's
    // messages costs system calls: once a millisecond of the spin keeps the
    // window answering without burning the wait on them.
    int64_t now = start;
    int64_t pumped = start - SPIN_MESSAGE_INTERVAL;
    for (;;) {
        if (now - pumped >= SPIN_MESSAGE_INTERVAL) {
            ProcessMessages();
            pumped = now;
        }
        now = Timing_GetTime();
        if (now >= deadline || now < start) break;
    }
}

void Timing_SleepInt64(int64_t micros) { Timing_Sleep(micros); }

void CTiming::Reset() {
    total = 0;
    delta = 0;
    paused = false;
    last = fps > 0.0 ? Timing_GetTime() : 0;
}

void CTiming::Update() {
    int64_t now = fps > 0.0 ? last + int64_t(1000000.0 / fps) : Timing_GetTime();
    delta = now - last;
    if (!paused) total += delta;
    last = now;
}

void CTiming::SetFPS(double x) {
    fps = x;
    Reset();
}

double CTiming::GetFPS() const {
    if (fps > 0.0) return fps;
    if (delta > 0) return 1000000.0 / double(delta);
    return 30.0;
}
