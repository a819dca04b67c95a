#include "Main/Main_Terminate.h"

#include <csignal>
#include <unistd.h>

namespace {

// Only async-signal-safe calls below: the handlers run wherever the main
// thread happens to be.
void Arm(unsigned seconds) { alarm(seconds); }

void End() {
    static constexpr char MESSAGE[] = "Terminated: the game did not stop in time\n";
    ssize_t written = write(STDERR_FILENO, MESSAGE, sizeof MESSAGE - 1);
    (void)written;
    _exit(128 + SIGTERM);
}

constexpr TerminationHooks REAL_HOOKS = {Arm, End};
TerminationHooks g_hooks = REAL_HOOKS;

volatile sig_atomic_t g_signals = 0;      // SIGTERMs received
volatile sig_atomic_t g_quitPending = 0;  // the first one, not yet taken as a quit
volatile sig_atomic_t g_waiting = 0;      // the deadline runs

void OnSignal(int) { Main_OnTerminationSignal(); }
void OnAlarm(int) { Main_OnTerminationDeadline(); }

}  // namespace

void Main_InstallTerminationHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = OnAlarm;
    sigaction(SIGALRM, &action, nullptr);
}

void Main_OnTerminationSignal() {
    if (g_signals >= 1) {
        g_hooks.end();
        return;
    }
    g_signals = 1;
    g_quitPending = 1;
    g_waiting = 1;
    g_hooks.arm(TERMINATION_GRACE_SECONDS);
}

void Main_OnTerminationDeadline() {
    if (g_waiting) g_hooks.end();
}

bool Main_TakeTerminationRequest() {
    if (!g_quitPending) return false;
    g_quitPending = 0;
    return true;
}

void Main_TerminationFrameEnded() {
    if (!g_waiting || g_quitPending) return;
    g_waiting = 0;
    g_hooks.arm(0);
}

void Main_SetTerminationHooks(const TerminationHooks* hooks) {
    g_hooks = hooks ? *hooks : REAL_HOOKS;
    g_signals = 0;
    g_quitPending = 0;
    g_waiting = 0;
}
