#pragma once
#include <chrono>
#include <thread>

// Polls condition until it holds or limit passes; returns whether it held.
// The limit only keeps a broken test from hanging: it is far longer than any
// wait a passing test makes, and nothing is asserted about how long it took.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
