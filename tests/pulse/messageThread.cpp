/*
 * Moves messages from a worker thread's queue into a mutex-guarded list, with one condition
 * variable signalling both new arrivals and the thread's end.
 */
#include "messageThread.h"

#include <stdexcept>

#include "platform/process.h"

messageThread::messageThread() {
    if (!CreateThread(Routine, this, &threadId_)) throw std::runtime_error("no thread");
}

messageThread::~messageThread() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this] { return ended_; });
}

DWORD messageThread::Routine(void* parameter) {
    auto* self = static_cast<messageThread*>(parameter);
    MSG message;
    while (GetMessageW(&message) == 1) {
        std::lock_guard guard(self->mutex_);
        self->received_.push_back(message);
        self->changed_.notify_all();
    }
    std::lock_guard guard(self->mutex_);
    self->ended_ = true;
    // Notified while the lock is held, so the destructor cannot wake and destroy changed_ before
    // this call is done.
    self->changed_.notify_all();
    return 0;
}

std::vector<MSG> messageThread::WaitFor(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock guard(mutex_);
    // A timeout is not reported: the list may then hold fewer than count.
    changed_.wait_for(guard, timeout, [&] { return received_.size() >= count; });
    return received_;
}

std::vector<MSG> messageThread::Received() {
    std::lock_guard guard(mutex_);
    return received_;
}
