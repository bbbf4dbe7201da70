#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/mmTypes.h"

// A thread with a message queue, as the engine's capture thread has, that
// keeps every message it receives until WM_QUIT, so a test can see which
// notifications arrived and in what order.
class messageThread {
public:
    messageThread();
    ~messageThread();  // posts WM_QUIT and waits for the thread to end
    messageThread(const messageThread&) = delete;
    messageThread& operator=(const messageThread&) = delete;

    DWORD Id() const { return threadId_; }
    // Waits until count messages have arrived or timeout passes; returns all
    // received so far.
    std::vector<MSG> WaitFor(std::size_t count, std::chrono::milliseconds timeout);
    std::vector<MSG> Received();

private:
    static DWORD Routine(void* parameter);

    DWORD threadId_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<MSG> received_;
    bool ended_ = false;
};
