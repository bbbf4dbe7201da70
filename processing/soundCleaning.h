#pragma once

// What is taken out of a microphone's sound before it reaches the take.
struct soundCleaning {
    // The speakers' sound, as the microphone heard it from them (a call on a
    // laptop's own speakers).
    bool echoCancel = false;
    // Steady background noise: a fan, a hum, a room.
    bool noiseReduction = false;

    bool Any() const { return echoCancel || noiseReduction; }
    bool operator==(const soundCleaning&) const = default;
};
