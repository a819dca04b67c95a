// GL drivers load modules whose TLS glibc allocates with malloc. Wherever
// such a block lands, a sanitized test program must still end cleanly
// through the leak check.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/BuildPaths.h"

namespace {

struct ProbeRun {
    int status = -1;
    std::string output;
    uintptr_t block = 0;  // where the module's TLS block starts
};

// With no room left in static TLS the module's block comes from malloc, in
// the size class the probe fills.
ProbeRun RunProbe(long fill) {
    const std::string command = std::string("GLIBC_TUNABLES=glibc.rtld.optional_static_tls=0 exec ") +
                                kTlsExitProbe + " " + kTlsProbeModule + " " + std::to_string(fill) + " 2>&1";
    ProbeRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char line[512];
    while (fgets(line, sizeof line, pipe)) run.output += line;
    run.status = pclose(pipe);
    run.block = std::strtoull(run.output.c_str(), nullptr, 16);
    return run;
}

constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kBadOffset = 16;  // where the sanitizer reads a header before the block
constexpr uintptr_t kChunkStride = 32;  // the allocator's size class for 16 bytes

}  // namespace

TEST(LeakCheckAtExit, EndsCleanlyWhenAModulesTlsBlockLiesSixteenBytesIntoAPage) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only a sanitized build checks for leaks at exit";
#endif
    const ProbeRun first = RunProbe(0);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_NE(first.block, 0u) << first.output;

    // Each filler allocation moves the block one chunk along.
    const uintptr_t gap = (kBadOffset - first.block % kPage + kPage) % kPage;
    if (gap % kChunkStride != 0) GTEST_SKIP() << "the block does not move in steps of " << kChunkStride;
    const long aim = long(gap / kChunkStride);
    for (long fill = aim; fill < aim + 4; ++fill) {
        const ProbeRun run = RunProbe(fill);
        EXPECT_EQ(run.status, 0) << "fill " << fill << ":\n" << run.output;
        if (run.block % kPage == kBadOffset) return;
    }
    GTEST_SKIP() << "the allocator placed the block elsewhere";
}
