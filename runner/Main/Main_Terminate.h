// SIGTERM. The first asks the game to quit, as closing its window does, and
// gives a running script a few seconds to return; a second one, or a script
// still running when the time is up, ends the process at once.
#pragma once

constexpr unsigned TERMINATION_GRACE_SECONDS = 5;

// Installs the handlers of SIGTERM and of the deadline's alarm (the real
// program only).
void Main_InstallTerminationHandlers();

// What the handlers do; tests call them directly.
void Main_OnTerminationSignal();
void Main_OnTerminationDeadline();

// True once after the first signal: the message pump turns it into a quit.
bool Main_TakeTerminationRequest();
// The frame loop came round after the quit was taken: every script of the
// frame returned, so the deadline is called off.
void Main_TerminationFrameEnded();

// How the deadline is armed (0 calls it off) and how the process ends;
// tests put recorders in their place. Null restores the real ones, and the
// state starts afresh.
struct TerminationHooks {
    void (*arm)(unsigned seconds);
    void (*end)();
};
void Main_SetTerminationHooks(const TerminationHooks* hooks);
