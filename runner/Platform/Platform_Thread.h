// The runner's worker thread: a record that owns one thread running a
// routine. The routine gets the record itself and finds its argument, the
// owner's terminate request and the shared mutex there.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "Platform/Mutex.h"

class CThread;
using CThreadRoutine = int32_t (*)(CThread* thread);

class CThread {
public:
    CThread() = default;
    // Waits for a thread still running: it writes `running` into the record
    // as its last act, so the record must outlive it.
    ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // False when the system refused the thread; the reason is in last_error
    // and the routine never runs. An earlier thread of the record is waited
    // for before the new one starts.
    bool Start(CThreadRoutine routine, void* argument);
    // Returns once the thread has ended; at once when there is none.
    void WaitForExit();

    std::thread handle;
    int32_t last_error = 0;
    // Set by the owner to ask a polling routine to return; read and written under `mutex`.
    bool terminate = false;
    // Read by the owner without the lock while the thread clears it.
    std::atomic<bool> running{false};
    void* argument = nullptr;
    CThreadRoutine routine = nullptr;
    // Guards `terminate` and whatever the owner shares with the routine.
    Mutex mutex{"TermMutex"};

private:
    static int32_t ThreadProc(CThread* record);
};

void Thread_Sleep(int32_t milliseconds);
