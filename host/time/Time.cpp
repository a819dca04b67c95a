#include "Platform/Platform_Time.h"

#include <cerrno>
#include <time.h>

namespace {

constexpr int64_t NANOS_PER_SECOND = 1000000000;

}  // namespace

int64_t Platform_MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void Platform_SleepMicros(int64_t micros) {
    if (micros <= 0) return;
    // An absolute deadline, so a signal that interrupts the sleep does not
    // stretch it when it is resumed.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    int64_t nanos = int64_t(deadline.tv_nsec) + (micros % 1000000) * 1000;
    deadline.tv_sec += time_t(micros / 1000000 + nanos / NANOS_PER_SECOND);
    deadline.tv_nsec = long(nanos % NANOS_PER_SECOND);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}
