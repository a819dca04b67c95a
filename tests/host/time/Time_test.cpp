#include "Platform/Platform_Time.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformTime, SleepLastsAtLeastTheRequestedTime) {
    for (int64_t micros : {int64_t(1), int64_t(1500), int64_t(2999)}) {
        int64_t before = Platform_MonotonicMicros();
        Platform_SleepMicros(micros);
        EXPECT_GE(Platform_MonotonicMicros() - before, micros);
    }
}

TEST(PlatformTime, ClockNeverGoesBackAndEmptySleepsReturn) {
    int64_t last = Platform_MonotonicMicros();
    for (int64_t micros : {int64_t(0), int64_t(-1), INT64_MIN}) {
        Platform_SleepMicros(micros);
        int64_t now = Platform_MonotonicMicros();
        EXPECT_GE(now, last);
        last = now;
    }
}

}  // namespace
