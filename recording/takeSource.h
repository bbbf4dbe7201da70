#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/mmTypes.h"
#include "recording/recordingRequest.h"

class takeTimeline;
class waveInDevice;
class waveInDeviceList;

// The source a take records from, followed while it comes and goes. When it
// stops delivering (unplugged, or its server went) the take does not end: the
// device is stopped, the time it is away goes into the file as silence, and
// once a source of the same lasting identity (waveInGetDeviceKey) is listed
// again, its line is prepared as the take asked and the capture goes on into
// the same stream. A source away longer than the gap limit is given up.
// A source that stays but delivers nothing (its server stalled) is away as
// well, for as long as that lasts: the device itself keeps that time as
// silence, and it counts and is told as an absence.
//
// Positions are those of takeTimeline: bytes of the capture stream from the
// take's start, the take's time at the capture format's rate. Used on the
// thread that runs the take (the user-interface thread), about once a second,
// and more often while the source is away, so that a source listed again
// is taken back at once: enumerating waits for the device set to change,
// which the server tells as it happens.
class takeSource {
public:
    static constexpr std::chrono::seconds defaultGapLimit{std::chrono::hours(1)};
    // A source listed again but refusing to start is tried this often, and
    // whenever the device set changes.
    static constexpr std::chrono::seconds retryInterval{5};

    using positionFunction = std::function<std::uint64_t()>;

    // positionNow: the take's position at the moment it is called, where a
    // source taken back begins.
    takeSource(waveInDeviceList& devices, takeTimeline& timeline, const recordingRequest& request,
               positionFunction positionNow, std::chrono::seconds gapLimit = defaultGapLimit);
    takeSource(const takeSource&) = delete;
    takeSource& operator=(const takeSource&) = delete;

    // Unmutes the request's line on device, sets its volume and makes it the
    // recording source. Raises engineError.
    static void PrepareLine(waveInDevice& device, const recordingRequest& request);

    // Starts device into the timeline and remembers who it is. Raises
    // engineError as waveInDevice::Start does.
    void Start(waveInDevice& device);
    // Notices a source that stopped delivering and bridges its absence up to
    // position.
    void Notice(std::uint64_t position);
    // Notice, and takes the source back once it is there again.
    void Follow(std::uint64_t position);

    // The device capturing now; null while the source is away.
    waveInDevice* Device() const { return device; }
    // The device of a source that went while its capture thread was held
    // up in a write: it may yet hand the timeline the last of its sound, so
    // the take's writer waits for it (DeliveriesEnded). Null otherwise.
    waveInDevice* Leaving() const { return leaving; }
    bool Waiting() const { return device == nullptr && !gaveUp; }
    // Whether the source is away now: gone and waited for, or stalled.
    bool Away() const { return Waiting() || stalled; }
    bool Stalled() const { return stalled; }
    bool GaveUp() const { return gaveUp; }
    // Whether any run of the take had its echo cancelled by the device.
    bool EchoCancelled() const { return echoCancelled; }
    // Whether any run of the take had its steady noise reduced.
    bool NoiseReduced() const { return noiseReduced; }

    // The gaps so far: the source's absences, counted from the moment each
    // began, and the sound the capture lost on the way (the file not written
    // fast enough), one gap for each stretch in which that grew. Their
    // length in bytes of the stream, up to position for a gap still open.
    int Gaps() const { return absences + lostStretches; }
    std::uint64_t GapBytes(std::uint64_t position);
    // Sound the capture lost over every run of the take.
    std::uint64_t LostBytes();
    // Where the stream stood when the source went or stalled, while it is
    // away.
    std::uint64_t AbsentFrom() const { return absentFrom; }
    // The length of the last absence that has ended; 0 before any.
    std::uint64_t LastAbsenceBytes() const { return lastAbsence; }

private:
    void HearCleaning(const waveInDevice& started);
    void Lose();
    void FollowStall(std::uint64_t position);
    void CountLostSound();
    void TryRejoin(std::uint64_t position);
    waveInDevice* FindAgain();
    bool IsTheSource(waveInDevice& candidate) const;

    waveInDeviceList& devices;
    takeTimeline& timeline;
    recordingRequest request;
    positionFunction positionNow;
    std::chrono::seconds gapLimit;
    waveInDevice* device = nullptr;
    bool echoCancelled = false;
    bool noiseReduced = false;
    waveInDevice* leaving = nullptr;
    // The source's lasting identity; its name where the backend names none.
    std::string key;
    bool gaveUp = false;
    bool stalled = false;
    // Where the stream stood when the source went, while it is away.
    std::uint64_t absentFrom = 0;
    DWORD knownChanges = 0;
    std::uint64_t retryAt = 0;
    int absences = 0;
    std::uint64_t absentBytes = 0;
    std::uint64_t lastAbsence = 0;
    // The lost sound of the runs that have ended, and how the count stood at
    // the last look.
    std::uint64_t lostBefore = 0;
    std::uint64_t lostSeen = 0;
    bool lostGrowing = false;
    int lostStretches = 0;
};
