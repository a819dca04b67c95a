// Loads a module with TLS after `fill` small allocations, prints where the
// module's TLS block lies and returns from main, so the process ends through
// the leak check. A test moves the block by choosing `fill`.
//
//   kt4v_tls_exit_probe MODULE FILL
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#include "support/SanitizerOptions.h"

namespace {
constexpr long kMaxFill = 8192;
void* g_filler[kMaxFill];  // keeps the allocations reachable
}

int main(int argc, char** argv) {
    SanitizerOptions_Export();
    if (argc != 3) return 2;
    const long fill = std::strtol(argv[2], nullptr, 10);
    if (fill < 0 || fill > kMaxFill) return 2;
    for (long i = 0; i < fill; ++i) g_filler[i] = std::malloc(16);
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) return 3;
    auto slot = reinterpret_cast<void* (*)()>(dlsym(module, "TlsProbeSlot"));
    if (!slot) return 3;
    std::printf("%p\n", slot());
    std::fflush(stdout);  // the leak check runs before stdio is flushed
    return 0;
}
