#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A mutex whose lock can give up at a deadline (the standard's timed-mutex
// requirements: lock, try_lock, try_lock_until, unlock), built on a plain
// mutex and a condition variable: the waits are the ones every thread tool
// and every C library understands, which a timed lock of the C library's own
// is not everywhere.
class timedMutex {
public:
    void lock() {
        std::unique_lock guard(mutex);
        released.wait(guard, [this] { return !held; });
        held = true;
    }

    bool try_lock() {
        std::lock_guard guard(mutex);
        if (held) return false;
        held = true;
        return true;
    }

    template <class Clock, class Duration>
    bool try_lock_until(const std::chrono::time_point<Clock, Duration>& deadline) {
        std::unique_lock guard(mutex);
        if (!released.wait_until(guard, deadline, [this] { return !held; })) return false;
        held = true;
        return true;
    }

    void unlock() {
        {
            std::lock_guard guard(mutex);
            held = false;
        }
        released.notify_one();
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};
