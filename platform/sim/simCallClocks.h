#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/call/callMix.h"
#include "platform/sim/simSource.h"

// The two sides of a call on two clocks of known rates, on the fast clock:
// each side delivers blocks of its own size at its own rate, and they are
// heard in the order they would arrive in real time, as fast as the mix
// runs, so two hours of a call take seconds.
//
//   simCallClocks call(mix, {simSource::Tone(500), 44100, 441},
//                      {simSource::Tone(1000), 44100 * 1.0001, 1024});
//   call.Run(2 * 3600 * 44100, [&](const std::int16_t* frames, std::uint32_t count) {...});
class simCallClocks {
public:
    // What a side plays when it is not a source: the next frameCount
    // frames of something that runs on (a program's take), 4 bytes each.
    using player = std::function<void(std::uint8_t* out, std::uint32_t frameCount)>;
    struct side {
        simSource source;
        double framesPerSecond;
        std::uint32_t blockFrames;
        player plays = nullptr;  // in place of source when set
    };
    // The take's frames as the mix makes them, a microphone block at a time.
    using takeSink = std::function<void(const std::int16_t* frames, std::uint32_t frameCount)>;

    simCallClocks(callMix& mix, side microphone, side speakers);

    // Runs until the microphone has delivered frameCount more frames.
    void Run(std::uint64_t frameCount, const takeSink& take);
    // The take ends now: what the mix still holds of the microphone.
    void Finish(const takeSink& take);
    // A side that is gone delivers nothing until it is back; a side that
    // comes back goes on from where its source is now, in real time (a fresh
    // stream on the same card).
    void SetSpeakersPresent(bool present);
    // The speakers' stream moves to another card, of another rate (the
    // server's default sink changed), and the sides are realigned.
    void SwitchSpeakers(const simSource& source, double framesPerSecond);
    // How a side's blocks reach the program from now on, as a sound server
    // that changes a source's latency or block size delivers them:
    // blockFrames at a time, each arriving late seconds after its last
    // frame was heard (less than 0: a sink's monitor rendering ahead), and
    // up to jitter seconds later still. A block due before the last one
    // arrived comes with it, in a burst. creep: the blocks come later by
    // that many seconds a second for creepSeconds, then stay as late (a
    // monitor that delivers slower than its source runs for a while after
    // a stream starts). catchUp: then they are on time again at once, and
    // creep again, over and over (a null sink's monitor on PulseAudio: 1.07
    // ms a second for 17 s, then 18 ms earlier in one block).
    struct delivery {
        std::uint32_t blockFrames;
        double late = 0;
        double jitter = 0;
        double creep = 0;
        double creepSeconds = 0;
        bool catchUp = false;
    };
    void SetSpeakersDelivery(const delivery& how) { Shape(speakers_, how); }
    void SetMicrophoneDelivery(const delivery& how) { Shape(microphone_, how); }

    double Seconds() const { return now_; }

private:
    static constexpr std::uint32_t flushFrames = 1000;

    struct clock {
        side heard;
        std::uint64_t delivered = 0;  // frames of the source so far
        double startedAt = 0;         // real time of its frame 0
        double late = 0;
        double jitter = 0;
        double creep = 0;
        std::uint64_t creepFrom = 0;  // the frame the creep began at
        double creepFrames = 0;
        bool catchUp = false;
        std::uint32_t random = 12345;
        double arrived = 0;  // when its last block reached the program
        double NextAt() const {
            const auto since = static_cast<double>(delivered - creepFrom);
            const double crept =
                (catchUp && creepFrames > 0 ? std::fmod(since, creepFrames)
                                            : std::min(since, creepFrames)) /
                heard.framesPerSecond;
            return startedAt + late + creep * crept +
                   static_cast<double>(delivered + heard.blockFrames) / heard.framesPerSecond;
        }
    };
    void Deliver(clock& side, std::vector<std::int16_t>& block);
    static void Shape(clock& side, const delivery& how);
    // When the block now delivered reaches the program.
    double Arrival(clock& side);

    callMix& mix_;
    clock microphone_;
    clock speakers_;
    bool speakersPresent_ = true;
    double now_ = 0;
    std::vector<std::int16_t> micBlock_;
    std::vector<std::int16_t> speakerBlock_;
    std::vector<std::int16_t> take_;
};
