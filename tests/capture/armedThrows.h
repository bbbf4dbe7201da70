#pragma once
#include <map>
#include <mutex>

// Which calls of a platform part are to throw: the nth call of a kind from
// now on throws, and so do the (times - 1) after it. Calls may come from any
// thread.
template <class Call>
class armedThrows {
public:
    void Arm(Call call, unsigned nth, unsigned times) {
        std::lock_guard guard(mutex_);
        armed_[call] = {nth > 0 ? nth - 1 : 0, times};
    }
    void Clear() {
        std::lock_guard guard(mutex_);
        armed_.clear();
    }
    // Counts one call; true when this one is to throw.
    bool Strikes(Call call) {
        std::lock_guard guard(mutex_);
        auto found = armed_.find(call);
        if (found == armed_.end() || found->second.remaining == 0) return false;
        if (found->second.skip > 0) {
            --found->second.skip;
            return false;
        }
        --found->second.remaining;
        return true;
    }

private:
    struct countdown {
        unsigned skip;
        unsigned remaining;
    };
    std::mutex mutex_;
    std::map<Call, countdown> armed_;
};
