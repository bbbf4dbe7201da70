#pragma once
#include <array>
#include <cstddef>

#include "platform/sim/simFault.h"

// The faults armed on the calls of one sim part, one slot per enumerator of
// Call, whose last enumerator must be `count`. Not locked: the part that owns
// it serialises every use.
template <typename Call>
class simFaults {
public:
    // The nth call of that kind from now on fails with result, and so do the
    // (times - 1) after it. Replaces what was armed on that call.
    void FailCall(Call call, unsigned nth, unsigned times, MMRESULT result) {
        faults_[Index(call)] = simFault(nth, times, result);
    }
    void ClearFaults() { faults_.fill(simFault{}); }
    // Counts one call of that kind; true, with the result to answer, when it
    // is to fail.
    bool TakeFault(Call call, MMRESULT* result) {
        simFault& armed = faults_[Index(call)];
        if (!armed.Strikes()) return false;
        if (result) *result = armed.Result();
        return true;
    }

private:
    static constexpr std::size_t Index(Call call) { return static_cast<std::size_t>(call); }

    std::array<simFault, Index(Call::count)> faults_{};
};
