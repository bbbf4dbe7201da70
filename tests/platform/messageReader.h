#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/waitUntil.h"

// A thread started by CreateThread that keeps every message it reads, until
// MM_WIM_CLOSE or WM_QUIT. The destructor waits for the thread to end.
class messageReader {
public:
    messageReader() { started = CreateThread(&Read, this, &threadId); }
    ~messageReader() {
        // Unbounded: the thread writes into this object, so it must end
        // before the object goes, however long that takes.
        if (started)
            while (!WaitUntilDone()) {
            }
    }

    // Whether the thread ended within the shared limit.
    bool WaitUntilDone() const {
        return WaitUntil([this] { return done.load(); });
    }

    std::vector<MSG> Messages() const {
        std::lock_guard guard(mutex);
        return messages;
    }

    bool started = false;
    DWORD threadId = 0;
    std::atomic<int> lastResult{1};  // what GetMessageW returned last

private:
    static DWORD Read(void* parameter) {
        auto* reader = static_cast<messageReader*>(parameter);
        MSG message;
        int result;
        while ((result = GetMessageW(&message)) == 1) {
            {
                std::lock_guard guard(reader->mutex);
                reader->messages.push_back(message);
            }
            if (message.message == MM_WIM_CLOSE) break;
        }
        reader->lastResult = result;
        reader->done = true;
        return 0;
    }

    mutable std::mutex mutex;
    std::vector<MSG> messages;
    std::atomic<bool> done{false};
};
