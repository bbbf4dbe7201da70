#pragma once
#include <mutex>
#include <string>
#include <vector>

// Every call a sim part received, in order, as one line each
// ("waveInOpen id=0 flags=0x20000"), so a test can check order and values.
// Shared by the sim's wave-in, mixer and process parts.
class simCallLog {
public:
    void Add(std::string entry) {
        std::lock_guard guard(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() const {
        std::lock_guard guard(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard guard(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};
