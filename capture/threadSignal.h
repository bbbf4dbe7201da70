#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// Wakes a thread that waits for another thread's atomic stores to reach a
// condition, without polling. The storing thread changes its atomics inside
// Change, so a waiter that has just found the condition false cannot miss
// the wake-up that follows.
class threadSignal {
public:
    // Runs change with the signal's mutex held, then wakes every waiter.
    // The waker may be the last to touch the object that holds the signal:
    // it wakes while still holding the mutex, so a waiter can return (and
    // destroy the signal) only once the waker has let go of it.
    template <class Store>
    void Change(Store change) {
        std::lock_guard guard(mutex);
        change();
        changed.notify_all();
    }

    template <class Condition>
    void Wait(Condition condition) {
        std::unique_lock guard(mutex);
        changed.wait(guard, condition);
    }

    // False when limit passed with condition still false.
    template <class Condition>
    bool WaitAtMost(std::chrono::milliseconds limit, Condition condition) {
        std::unique_lock guard(mutex);
        return changed.wait_for(guard, limit, condition);
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
};
