// The runner's lock: re-entrant, as the critical sections the runner was
// designed around are.
#pragma once

#include <mutex>

class Mutex {
public:
    explicit Mutex(const char* name) { (void)name; }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }

    // BasicLockable, for std::lock_guard.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::recursive_mutex m_lock;
};
