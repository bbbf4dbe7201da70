#pragma once
#include <sys/types.h>

#include <string>

// A 1 kHz tone at -6.02 dBFS on both channels (16-bit, 44100 Hz) that paplay
// plays into the test sink while this object lives, for seconds at most, in
// blocks of latencyMs as a sound card plays them. Made, it has waited past
// what the idle null sink had rendered ahead, so the sink's monitor carries
// the tone from then on.
class playingTone {
public:
    playingTone(double seconds, int latencyMs);
    ~playingTone();
    playingTone(const playingTone&) = delete;
    playingTone& operator=(const playingTone&) = delete;

    // paplay started and was still playing after the wait.
    bool Playing() const { return playing_; }

private:
    std::string path_;
    pid_t player_ = -1;
    bool playing_ = false;
};
