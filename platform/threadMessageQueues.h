#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/mmTypes.h"

// The message queues of the threads that CreateThread started, by thread
// identifier. A queue is registered before its thread runs and removed when
// its routine returns, so a post to a finished thread fails instead of
// piling up.
class threadMessageQueues {
public:
    static threadMessageQueues& Shared();

    DWORD Register();
    void Unregister(DWORD threadId);
    bool Post(DWORD threadId, const MSG& message);
    // Blocks until a message arrives on threadId's queue; false if there is
    // no such queue.
    bool Wait(DWORD threadId, MSG* message);

    // The identifier of the queue the calling thread reads (0: none).
    static DWORD CurrentThread();
    static void BindCurrentThread(DWORD threadId);

private:
    struct queue {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<MSG> messages;
    };
    std::shared_ptr<queue> Find(DWORD threadId);

    std::mutex mutex_;
    DWORD nextId_ = 1;
    std::unordered_map<DWORD, std::shared_ptr<queue>> queues_;
};
