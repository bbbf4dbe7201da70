#pragma once
#include "platform/mmTypes.h"

// A fault armed on one kind of call: it lets nth - 1 calls pass, then
// strikes the next `times` calls (every one after them with `always`), each
// answered with `result`.
class simFault {
public:
    static constexpr unsigned always = ~0u;

    simFault() = default;
    simFault(unsigned nth, unsigned times, MMRESULT result = MMSYSERR_ERROR)
        : skip_(nth > 0 ? nth - 1 : 0), remaining_(times), result_(result) {}

    // Counts one call; true when this one is to fail.
    bool Strikes() {
        if (remaining_ == 0) return false;
        if (skip_ > 0) {
            --skip_;
            return false;
        }
        if (remaining_ != always) --remaining_;
        return true;
    }
    MMRESULT Result() const { return result_; }

private:
    unsigned skip_ = 0;
    unsigned remaining_ = 0;
    MMRESULT result_ = MMSYSERR_ERROR;
};
