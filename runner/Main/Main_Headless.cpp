#include "Main/Main_Headless.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

// Only async-signal-safe calls: the process may have crashed anywhere,
// inside the heap or the C library's stream locks included.
void HeadlessExceptionFilter(int) {
    static constexpr char MESSAGE[] = "Exception detected during the unit tests!\n";
    ssize_t written = write(STDERR_FILENO, MESSAGE, sizeof MESSAGE - 1);
    (void)written;
    _exit(1);
}

}  // namespace

void Main_InstallHeadlessHandlers() {
    struct sigaction action {};
    action.sa_handler = HeadlessExceptionFilter;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
}
