#include "support/SanitizerOptions.h"

#include <cstdlib>

#include "support/BuildPaths.h"

// Read by the sanitizers before main. Allocations keep the fast unwinder:
// the full one deadlocks against the software GL driver's compiler threads.
//
// The address sanitizer's __tls_get_addr hook guesses where a module's
// dynamic TLS block starts from a header that glibc stopped writing long ago:
// a block that malloc places 16 bytes into a page is taken to start wherever
// the allocator's own chunk header points, and the leak check at exit faults
// scanning it ("Tracer caught signal 11"). Which test meets that depends on
// the heap layout, so on the environment. Without the hook the blocks are
// still found, through the thread's DTV.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
extern "C" const char* __lsan_default_options() { return kLsanDefaultOptions; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

void SanitizerOptions_Export() {
    setenv("ASAN_OPTIONS", __asan_default_options(), 0);
    setenv("LSAN_OPTIONS", __lsan_default_options(), 0);
    setenv("UBSAN_OPTIONS", __ubsan_default_options(), 0);
}
