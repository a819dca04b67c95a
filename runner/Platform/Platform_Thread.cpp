#include "Platform/Platform_Thread.h"

#include <system_error>

#include "Platform/MemoryManager.h"
#include "Platform/Platform_Time.h"

CThread::~CThread() { WaitForExit(); }

bool CThread::Start(CThreadRoutine newRoutine, void* newArgument) {
    // The previous thread clears `running` on its way out; it must be gone
    // before this start sets the flag again.
    WaitForExit();
    argument = newArgument;
    routine = newRoutine;
    running = true;
    try {
        handle = std::thread(&CThread::ThreadProc, this);
    } catch (const std::system_error& e) {
        last_error = e.code().value();
        running = false;
        return false;
    }
    return true;
}

void CThread::WaitForExit() {
    if (handle.joinable()) handle.join();
}

int32_t CThread::ThreadProc(CThread* record) {
    // The allocation tags belong to the main thread alone.
    MemoryManager_SetThreadTagging(false);
    int32_t result = record->routine(record);
    record->running = false;
    return result;
}

void Thread_Sleep(int32_t milliseconds) { Platform_SleepMicros(int64_t(milliseconds) * 1000); }
