#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/IPlaybackService.h"

// A sound output that keeps what reaches it, taking each write at the pace
// a real output would play it. Tests read what was heard, and how many
// discards (a pause, a seek) came.
class simPlayback : public IPlaybackService {
public:
    std::unique_ptr<IPlaybackStream> Open(int sampleRate, int channels, std::string& why) override;

    // Interleaved, as written, in the order heard.
    std::vector<std::int16_t> Heard() const;
    int SampleRate() const;
    int Channels() const;
    int Discards() const;
    // Streams opened so far.
    int Opened() const;
    // The next Open fails with this reason, when not empty.
    void FailOpen(std::string why);

private:
    class stream;

    mutable std::mutex lock;
    std::vector<std::int16_t> heard;
    int sampleRate = 0;
    int channels = 0;
    int discards = 0;
    int opened = 0;
    std::string openFailure;
};
