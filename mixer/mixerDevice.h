#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "mixer/mixerLine.h"

// The mixer of one capture device. Open lists the input lines of its wave-in
// destination; Close destroys them.
class mixerDevice {
public:
    explicit mixerDevice(std::uint32_t mixerId);
    ~mixerDevice();
    mixerDevice(const mixerDevice&) = delete;
    mixerDevice& operator=(const mixerDevice&) = delete;

    // Raises engineError(mixerNotOpened). Opening an open mixer
    // changes nothing.
    void Open();
    // name may be null. Raises engineError(lineNotFound).
    mixerLine* FindLine(const WCHAR* name);
    void Close();

    std::uint32_t mixerId;
    HMIXER handle = nullptr;
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<mixerLine>> lines;  // read between Open and Close

private:
    void ListLines();
};
