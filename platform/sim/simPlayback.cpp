/*
 * Each stream appends the samples written to it to one buffer kept by the simPlayback, then sleeps
 * for as long as those frames take to play. Streams and readers share the buffer, the format and
 * the counters under one lock. A stream refers back to its output, so the output must outlive it.
 */
#include "platform/sim/simPlayback.h"

#include <chrono>
#include <thread>
#include <utility>

class simPlayback::stream : public IPlaybackStream {
public:
    stream(simPlayback& output, int sampleRate, int channels)
        : output(output), sampleRate(sampleRate), channels(channels) {}

    bool Write(const std::int16_t* samples, std::size_t frames, std::string&) override {
        {
            // Held for the append alone, so readers and Discard get in while the write sleeps.
            std::lock_guard hold(output.lock);
            // 441 stereo frames add 882 values, then sleep 10 ms at 44100 Hz.
            output.heard.insert(output.heard.end(), samples, samples + frames * std::size_t(channels));
        }
        // Paced as the output plays it, so a pause or a seek comes in the
        // middle of a take, not after it was all written.
        std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t(frames) * 1000000 / sampleRate));
        return true;
    }

    void Discard() override {
        std::lock_guard hold(output.lock);
        // Only counted: samples already heard stay in the buffer.
        ++output.discards;
    }

    void Finish() override {}

private:
    simPlayback& output;
    const int sampleRate;
    const int channels;
};

std::unique_ptr<IPlaybackStream> simPlayback::Open(int rate, int count, std::string& why) {
    std::lock_guard hold(lock);
    if (!openFailure.empty()) {
        // Emptying the reason as it is handed over limits the failure to one Open.
        why = std::exchange(openFailure, {});
        return nullptr;
    }
    sampleRate = rate;
    channels = count;
    ++opened;
    return std::make_unique<stream>(*this, rate, count);
}

std::vector<std::int16_t> simPlayback::Heard() const {
    std::lock_guard hold(lock);
    return heard;
}

int simPlayback::SampleRate() const {
    std::lock_guard hold(lock);
    return sampleRate;
}

int simPlayback::Channels() const {
    std::lock_guard hold(lock);
    return channels;
}

int simPlayback::Discards() const {
    std::lock_guard hold(lock);
    return discards;
}

int simPlayback::Opened() const {
    std::lock_guard hold(lock);
    return opened;
}

void simPlayback::FailOpen(std::string why) {
    std::lock_guard hold(lock);
    openFailure = std::move(why);
}
