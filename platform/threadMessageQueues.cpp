/*
 * Passes messages between threads through one queue per thread identifier. Register makes the
 * queue and its identifier, which BindCurrentThread notes for the calling thread. Post and Wait
 * look a queue up under the map's lock, then use it under its own, so a thread asleep in Wait
 * holds up neither posts nor lookups.
 */
#include "platform/threadMessageQueues.h"

namespace {
thread_local DWORD boundThreadId = 0;
}

DWORD threadMessageQueues::CurrentThread() { return boundThreadId; }

void threadMessageQueues::BindCurrentThread(DWORD threadId) { boundThreadId = threadId; }

threadMessageQueues& threadMessageQueues::Shared() {
    // Never destroyed: a detached thread unregisters after its routine has
    // returned, which may be while the process runs its exit handlers.
    static auto* queues = new threadMessageQueues;
    return *queues;
}

DWORD threadMessageQueues::Register() {
    std::lock_guard guard(mutex_);
    DWORD id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 is never a thread identifier
    queues_.emplace(id, std::make_shared<queue>());
    return id;
}

void threadMessageQueues::Unregister(DWORD threadId) {
    std::lock_guard guard(mutex_);
    queues_.erase(threadId);
}

std::shared_ptr<threadMessageQueues::queue> threadMessageQueues::Find(DWORD threadId) {
    std::lock_guard guard(mutex_);
    auto found = queues_.find(threadId);
    return found == queues_.end() ? nullptr : found->second;
}

bool threadMessageQueues::Post(DWORD threadId, const MSG& message) {
    // The shared pointer keeps the queue alive if Unregister runs before the push; the message
    // then lands in a queue already out of the map, and Post still returns true.
    auto target = Find(threadId);
    if (!target) return false;
    {
        std::lock_guard guard(target->mutex);
        target->messages.push_back(message);
    }
    target->arrived.notify_one();
    return true;
}

bool threadMessageQueues::Wait(DWORD threadId, MSG* message) {
    auto own = Find(threadId);
    if (!own) return false;
    std::unique_lock guard(own->mutex);
    // A message posted before the wait is taken without sleeping.
    own->arrived.wait(guard, [&] { return !own->messages.empty(); });
    *message = own->messages.front();
    own->messages.pop_front();
    return true;
}
