#include "Platform/Platform_Thread.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"

namespace {

// A one-way signal between the test and a routine. The bound of the wait
// only keeps a broken build from hanging; no test measures it.
class Signal {
public:
    void Raise() {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_set = true;
        }
        m_changed.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(60), [this] { return m_set; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set = false;
};

struct Observed {
    CThread* record = nullptr;
    void* argument = nullptr;
    std::thread::id thread;
    bool running = false;
    bool terminate = false;
    int passes = 0;
    int tagDepth = -1;
    Signal entered;
    Signal release;
};

Observed* ObservedOf(CThread* t) { return static_cast<Observed*>(t->argument); }

int32_t Record(CThread* t) {
    Observed* seen = ObservedOf(t);
    seen->record = t;
    seen->argument = t->argument;
    seen->thread = std::this_thread::get_id();
    seen->running = t->running;
    {
        std::lock_guard<Mutex> guard(t->mutex);
        seen->terminate = t->terminate;
    }
    // Left pushed on purpose: a worker that could tag would leave it behind.
    MemoryManager_PushTag("worker");
    MemoryManager_Free(String_Duplicate("allocated on a worker"));
    seen->tagDepth = MemoryManager_TagDepth();
    seen->passes++;
    seen->entered.Raise();
    return 7;
}

int32_t HoldUntilReleased(CThread* t) {
    Observed* seen = ObservedOf(t);
    seen->entered.Raise();
    if (!seen->release.Wait()) return -1;
    seen->passes++;
    return 0;
}

int32_t PollTerminate(CThread* t) {
    Observed* seen = ObservedOf(t);
    for (;;) {
        seen->passes++;
        if (seen->passes == 1) seen->entered.Raise();
        bool stop;
        {
            std::lock_guard<Mutex> guard(t->mutex);
            stop = t->terminate;
        }
        if (stop) return 0;
        Thread_Sleep(1);
    }
}

TEST(CThread, RoutineRunsOnItsOwnThreadWithTheRecordAndTagsNothing) {
    MemoryManager_PushTag("ThreadTest");
    const int mainDepth = MemoryManager_TagDepth();

    Observed seen;
    CThread t;
    ASSERT_TRUE(t.Start(Record, &seen));
    t.WaitForExit();

    EXPECT_EQ(seen.record, &t);
    EXPECT_EQ(seen.argument, &seen);
    EXPECT_NE(seen.thread, std::this_thread::get_id());
    EXPECT_TRUE(seen.running);
    EXPECT_FALSE(t.running);
    EXPECT_FALSE(t.handle.joinable());
    EXPECT_EQ(seen.tagDepth, mainDepth);
    EXPECT_EQ(MemoryManager_TagDepth(), mainDepth);
    t.WaitForExit();

    MemoryManager_PopTag();
}

TEST(CThread, RunningStaysSetUntilTheRoutineReturns) {
    Observed seen;
    CThread t;
    ASSERT_TRUE(t.Start(HoldUntilReleased, &seen));
    ASSERT_TRUE(seen.entered.Wait());
    EXPECT_TRUE(t.running);

    seen.release.Raise();
    t.WaitForExit();
    EXPECT_FALSE(t.running);
    EXPECT_EQ(seen.passes, 1);
}

TEST(CThread, PollingRoutineReturnsOnceTerminateIsRequested) {
    Observed seen;
    CThread t;
    ASSERT_TRUE(t.Start(PollTerminate, &seen));
    ASSERT_TRUE(seen.entered.Wait());
    {
        // The owner's lock is re-entrant, as the callers expect of it.
        std::lock_guard<Mutex> outer(t.mutex);
        std::lock_guard<Mutex> inner(t.mutex);
        t.terminate = true;
    }
    t.WaitForExit();
    EXPECT_FALSE(t.running);
    EXPECT_GE(seen.passes, 1);
}

TEST(CThread, StartAgainRunsTheNewRoutineAndKeepsTheTerminateRequest) {
    Observed first, second;
    CThread t;
    ASSERT_TRUE(t.Start(Record, &first));
    // No wait between the starts: the second one waits for the first thread.
    ASSERT_TRUE(t.Start(HoldUntilReleased, &second));
    ASSERT_TRUE(second.entered.Wait());
    EXPECT_EQ(first.passes, 1);
    EXPECT_TRUE(t.running);
    second.release.Raise();
    t.WaitForExit();
    EXPECT_EQ(second.passes, 1);

    {
        std::lock_guard<Mutex> guard(t.mutex);
        t.terminate = true;
    }
    Observed third;
    ASSERT_TRUE(t.Start(Record, &third));
    t.WaitForExit();
    EXPECT_EQ(third.argument, &third);
    EXPECT_TRUE(third.terminate);
    EXPECT_EQ(first.passes, 1);
}

TEST(CThread, DestroyingARecordNeedsNoWaitOnceTheRoutineHasEnded) {
    { CThread neverStarted; }

    Observed seen;
    {
        CThread t;
        ASSERT_TRUE(t.Start(Record, &seen));
        ASSERT_TRUE(seen.entered.Wait());
    }
    EXPECT_EQ(seen.passes, 1);
}

bool g_failedRoutineRan = false;

int32_t MarkRan(CThread*) {
    g_failedRoutineRan = true;
    return 0;
}

// Runs in a child process: the address space is capped just above what is
// mapped, so the system cannot map the new thread's stack.
[[noreturn, maybe_unused]] void StartWithoutRoomForAStack() {
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) _exit(10);
    std::fclose(statm);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) _exit(11);
    limit.rlim_cur = rlim_t(pages + 256) * rlim_t(sysconf(_SC_PAGESIZE));
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(11);

    CThread t;
    if (t.Start(MarkRan, &t)) _exit(12);
    if (t.running || t.handle.joinable()) _exit(13);
    if (t.last_error != EAGAIN) _exit(14);
    if (t.argument != &t || t.routine != MarkRan) _exit(15);
    t.WaitForExit();
    _exit(g_failedRoutineRan ? 16 : 0);
}

TEST(CThread, FailedStartKeepsTheSystemErrorAndNeverRunsTheRoutine) {
#if defined(KT4V_SANITIZE)
    GTEST_SKIP() << "the sanitizers reserve more address space than any cap allows";
#else
    EXPECT_EXIT(StartWithoutRoomForAStack(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
