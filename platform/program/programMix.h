#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The sound of one program: every stream it plays (a voice here) added into
// one time line of 16-bit stereo frames, frame 0 being the take's start.
//
// The time line runs on the clock, not on the voices: Take lets out the
// frames up to a moment whether or not anything was heard in them, so a
// program that plays nothing is silence in its place and the take goes on.
// A voice is placed where its sound arrived and then goes on frame after
// frame; when its arrival comes later than where its frames have got to by
// more than straySlack (a stream that stalled, a sink on a slower clock) it
// is placed again where it arrives.
//
// Sound arriving early is told by how it came. A server renders a stream
// that asked for a long latency ahead in bursts, and hands a fragment on
// whole: one batch jumps ahead of the last by more than straySlack at once,
// and the voice goes on where it has got to, the burst kept whole, unless it
// comes earlier than burstFrames (or straySlack, the larger), past what any
// burst brings. A sink on a faster clock of its own runs ahead a little on
// every batch instead: once its arrival has crept straySlack ahead of where
// the bursts put it, the voice is placed again where it arrives. Sound that
// arrives for frames already let out is too late and is dropped; so is
// sound further ahead than the ring holds.
//
// One thread; never allocates after the constructor.
class programMix {
public:
    static constexpr std::uint32_t channels = 2;

    struct voice {
        std::int64_t next = 0;  // the time line's frame its next frame goes to
        bool placed = false;
        // How far its last batch arrived ahead of where its frames had got
        // to, and how much of that its bursts brought.
        std::int64_t ahead = 0;
        std::int64_t burstAhead = 0;
    };

    // aheadFrames: how far past what was let out sound may be held.
    // straySlack: frames an arrival may stray before its voice is placed anew.
    // burstFrames: frames an arrival may come early, ahead in a burst.
    programMix(std::uint32_t aheadFrames, std::uint32_t straySlack, std::uint32_t burstFrames);

    // A fresh take at frame 0: nothing of the last one is heard in it. The
    // voices' owner places them anew (a voice{}).
    void Restart();
    // frameCount frames of one voice, the last of which arrived at frame
    // arrived of the time line.
    void Hear(voice& which, std::int64_t arrived, const std::int16_t* frames,
              std::uint32_t frameCount);
    // Lets out the time line's frames before until, up to frameCount of them,
    // into out; returns how many.
    std::uint32_t Take(std::int64_t until, std::int16_t* out, std::uint32_t frameCount);
    // The first frame not yet let out.
    std::int64_t Taken() const { return taken_; }
    // The loudest sample let out since the previous call, of each channel.
    std::array<std::int32_t, 2> TakePeaks();

private:
    bool GoesOn(voice& which, std::int64_t begun) const;
    void Add(std::int64_t at, const std::int16_t* frames, std::uint32_t frameCount);
    void TakeSpan(std::int32_t* sums, std::int16_t* out, std::size_t frameCount);

    std::uint32_t straySlack_;
    std::uint32_t burstFrames_;
    // A ring of sums, one per sample, from the frame taken_ on.
    std::vector<std::int32_t> ring_;
    std::uint32_t ringFrames_;
    std::int64_t taken_ = 0;
    std::array<std::int32_t, 2> peaks_{};
};
