// The monotonic clock and sleeping. The host layer supplies them, so the
// runner stays free of the system's time headers.
#pragma once

#include <cstdint>

// Microseconds on a clock that never goes back; its zero is arbitrary.
int64_t Platform_MonotonicMicros();
// Suspends the calling thread for at least that long; zero or less returns at once.
void Platform_SleepMicros(int64_t micros);
