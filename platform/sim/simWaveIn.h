#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/IWaveInService.h"
#include "platform/call/callMix.h"
#include "platform/sim/simCallLog.h"
#include "platform/sim/simFault.h"
#include "platform/sim/simFaults.h"
#include "platform/sim/simPrograms.h"
#include "platform/sim/simSource.h"

class simCallTake;
class simProgramTake;

// How time passes for the simulated microphone.
//   Real    44100 frames a second from waveInStart, kept by the sim's own
//           clock thread; frames that find no queued buffer are lost (the
//           source moves on), as on real hardware, and waveInGetLostBytes
//           counts them.
//   Fast    the clock thread fills each queued buffer of a started handle as
//           fast as it can and returns it, so an hour of sound takes seconds.
//           It waits for a buffer rather than losing frames, so the frames a
//           receiver sees are continuous.
//   Manual  time moves only when a test calls Advance; as on the real clock,
//           frames that find no queued buffer are lost, and counted.
enum class simClock { Real, Fast, Manual };

// The operations a test can make fail.
enum class simWaveInCall { GetDevCaps, Open, PrepareHeader, UnprepareHeader, AddBuffer, Start, Reset, Close, count };

// A scriptable sound card serving the wave-in functions of platform/waveIn.h.
//
//   simWaveIn sim;                         // or simWaveIn sim(sharedLog);
//   sim.AddDevice(u"Microphone");          // identifier 0, WAVE_FORMAT_4S16
//   sim.SetSource(simSource::Tone(1000));  // what every device hears
//   sim.SetClock(simClock::Fast);
//   sim.FailCall(simWaveInCall::AddBuffer, 3);  // the 3rd add from now fails
//   platformServices::InstallWaveIn(&sim);
//   ... run the engine ...
//   platformServices::InstallWaveIn(nullptr);
//   sim.Log().Entries();                   // every call with its arguments
//
// Calls the front of platform/waveIn.cpp refuses never reach the sim and are
// not logged.
// Log lines (results after "->"; headers by address, handles by number):
//   waveInGetNumDevs -> 2
//   waveInGetDevCapsW id=0 size=80 -> 0
//   waveInOpen id=0 thread=7 -> 0 h=1
//   waveInPrepareHeader h=1 hdr=0x55d0c8a0 length=352800 -> 0
//   waveInAddBuffer / waveInUnprepareHeader h=1 hdr=0x... -> 0
//   waveInStart h=1 -> 0, waveInReset h=1 -> 0, waveInClose h=1 -> 33
//   MM_WIM_OPEN h=1, MM_WIM_DATA h=1 hdr=0x... bytes=352800, MM_WIM_CLOSE h=1
// HandleTag and HeaderTag give the "h=" and "hdr=" words for a test to match.
//
// Behaviour the engine may rely on, and what it must not:
//   - waveInOpen posts MM_WIM_OPEN to the callback thread before it returns.
//   - A buffer comes back by MM_WIM_DATA (lParam: the header) with WHDR_DONE
//     set and WHDR_INQUEUE cleared; the sim never touches it again until it
//     is added anew.
//   - waveInReset stops input and returns every queued buffer at once, the
//     filling one with its bytes so far and the others with 0. It never waits
//     for the thread that receives them.
//   - waveInClose fails with WAVERR_STILLPLAYING while buffers are queued and
//     posts MM_WIM_CLOSE when it succeeds.
//   - Each open handle reads its source from frame 0 on; buffers queued before
//     waveInStart wait, unfilled.
//   - Nothing is held back for a buffer queued late: what is lost is lost at
//     once. waveInGetLostBytes is not logged, being polled.
// Every scripting and observing operation may be called from any thread.
class simWaveIn : public IWaveInService {
public:
    simWaveIn();
    explicit simWaveIn(simCallLog& sharedLog);
    ~simWaveIn() override;
    simWaveIn(const simWaveIn&) = delete;
    simWaveIn& operator=(const simWaveIn&) = delete;

    // Devices. An identifier is a position: removing a device renumbers those
    // after it, as a fresh enumeration would. A handle open on a removed
    // device stops: every queued buffer comes back by MM_WIM_DATA, and
    // waveInAddBuffer on it fails with MMSYSERR_NODRIVER from then on; it can
    // still be reset, unprepared and closed.
    // A device's key (waveInGetDeviceKey) is the one given, or else its
    // name in UTF-8: twins that share a name need keys of their own. Its
    // description is the whole name, its record's name the first 31 units.
    UINT AddDevice(std::u16string_view name, DWORD formats = WAVE_FORMAT_4S16,
                   std::string key = {});
    // A device whose capabilities are exactly this record, terminated or not.
    UINT AddDevice(const WAVEINCAPSW& caps, std::string key = {});
    // The call device, listed as callDevice::name under callDevice::key:
    // its handles record the microphone (the device's source, on the take's
    // clock) and the speakers (on a clock of speakersRate frames a second),
    // mixed as the sound-server backend mixes them, on the line that line
    // names when a handle opens (asked without the sim's lock held). A stop
    // or a loss delivers the microphone's last moments that the mix holds
    // back. Its meter hears the microphone on channel 0 and on channel 1 the
    // speakers, or the program the chooser (SetCallProgramChooser) names.
    UINT AddCallDevice(const simSource& microphone, const simSource& speakers,
                       double speakersRate, std::function<callLine()> line);
    // The program a call handle records in place of the speakers, asked
    // with its line when it opens: none (the default), the speakers. Its
    // side is the program's take (see PlayProgram) on the microphone's
    // clock.
    void SetCallProgramChooser(std::function<std::optional<playingProgram>()> program);
    // The call's speakers, on open call handles and on those opened later:
    // gone or back (a stream the server ended), or another card at another
    // rate (the server's default sink changed).
    void SetCallSpeakersPresent(bool present);
    void SwitchCallSpeakers(const simSource& speakers, double speakersRate);
    // Programs that play. While a program plays, or while its client is
    // connected after it played, or while a handle records it, the devices
    // end with one for it, after every added device (so after the call
    // device), named, keyed and ordered as the sound-server backend names
    // them (programList, uniqueNames): "Firefox", then "Firefox 2" for a
    // twin of another binary. A handle on it records every stream of the
    // program (simProgramTake), on the take's clock; its meter hears the
    // loudest of the program's streams, and nothing of any other program. Each list change moves the device change
    // count on. PlayProgram returns the stream's index; a stream plays its
    // sound from its start, and a moved one goes on where it was.
    std::uint32_t PlayProgram(const playingProgram& program, const simSource& sound,
                              std::uint32_t sink = 0);
    void EndProgramStream(std::uint32_t stream);
    void MoveProgramStream(std::uint32_t stream, std::uint32_t sink);
    // The program's streams end and its client leaves.
    void QuitProgram(const playingProgram& program);
    // The key waveInGetDefaultDeviceKey answers; none at first (empty), as
    // with a server that names no default.
    void SetDefaultDeviceKey(std::string key);
    void RemoveDevice(UINT deviceId);
    // While the server is down the sim lists no devices and opens none
    // (MMSYSERR_BADDEVICEID); handles already open go on. Going down and
    // coming back each move the device change count on, as adding or
    // removing a device does. The server answers from the start.
    void SetServerAnswering(bool answering);
    // The server goes away, as a restart does: it answers no more, and every
    // open handle stops as one on a removed device does. SetServerAnswering
    // (true) brings it back with the devices it had.
    void EndServer();
    // waveInGetDevCapsW fails for this device until cleared.
    void SetCapsFail(UINT deviceId, bool fail = true);

    // The source of every device, or of one; a handle takes its device's
    // source when it opens. The default is Pattern().
    void SetSource(const simSource& source);
    void SetSource(UINT deviceId, const simSource& source);

    void SetClock(simClock clock);  // the default is Real
    // Manual clock: the microphone hears frameCount more frames on every
    // started handle; buffers that fill are returned (posted) before this
    // returns.
    void Advance(std::uint64_t frameCount);

    // The nth call of that operation from now on fails with result, and so do
    // the (times - 1) calls after it; the call then has no other effect. A
    // new FailCall for the same operation replaces the old one.
    void FailCall(simWaveInCall call, unsigned nth = 1, unsigned times = 1,
                  MMRESULT result = MMSYSERR_ERROR);
    // The nth buffer returned from now on claims extraBytes more than its
    // length in dwBytesRecorded (the data themselves are as recorded).
    void OverstateBytesRecorded(unsigned nth = 1, DWORD extraBytes = 4096);
    void ClearFaults();

    simCallLog& Log();

    // What a peak meter on device deviceId hears: for each channel, the
    // largest magnitude (0..32767) the device's source played since the
    // previous call for that device, at most the last second of it. The
    // source plays whether or not a capture runs: on the real and the fast
    // clock as time passes, on the manual clock by Advance. False for a
    // device that is not listed.
    bool TakePeaks(UINT deviceId, std::array<LONG, 2>& peaks);

    // Observation, over every handle since the sim was made.
    std::uint64_t BuffersReturned() const;
    std::uint64_t FramesReturned() const;  // frames really recorded into returned buffers
    std::size_t QueuedBuffers() const;     // on handles still open
    std::size_t OpenHandles() const;

    static std::string HandleTag(HWAVEIN handle);        // "h=3"
    static std::string HeaderTag(const WAVEHDR* header);  // "hdr=0x..."

    // IWaveInService
    UINT GetNumDevs() override;
    DWORD DeviceChangeCount() override;
    bool ServerAnswering() override;
    MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) override;
    MMRESULT GetDeviceKey(UINT deviceId, std::string& key) override;
    MMRESULT GetDeviceDescription(UINT deviceId, std::string& description) override;
    MMRESULT GetDefaultDeviceKey(std::string& key) override;
    MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format, DWORD threadId,
                  DWORD_PTR instance) override;
    MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT Start(HWAVEIN handle) override;
    MMRESULT Reset(HWAVEIN handle) override;
    MMRESULT Close(HWAVEIN handle) override;
    MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) override;

private:
    // What a device's meter has heard: the source position it reached, and
    // the time played since (real and fast clocks: from heardAt; manual
    // clock: the frames advanced).
    struct meterPosition {
        std::uint64_t nextFrame = 0;
        std::chrono::steady_clock::time_point heardAt = std::chrono::steady_clock::now();
        std::uint64_t advancedFrames = 0;
    };
    // What makes a device the call device: its source is the microphone.
    struct callSides {
        simSource speakers;
        double speakersRate;
        std::function<callLine()> line;
        bool speakersPresent = true;
        std::function<std::optional<playingProgram>()> program;
    };
    struct device {
        WAVEINCAPSW caps;
        std::string key;
        bool capsFail = false;
        simSource source;
        meterPosition meter{};
        std::shared_ptr<callSides> call;
        // The whole name it was added under; the record holds 31 units.
        std::string description;
    };
    struct openHandle {
        HWAVEIN handle = nullptr;
        UINT deviceId = 0;
        bool deviceGone = false;
        DWORD threadId = 0;  // 0: no notifications
        simSource source = simSource::Silence();
        bool started = false;
        std::deque<WAVEHDR*> queue;   // the front one is filling
        std::uint64_t nextFrame = 0;  // the source position
        std::uint64_t lostFrames = 0;  // heard while started, with no buffer queued
        std::chrono::steady_clock::time_point clockBase;  // real clock: frame 0 of this start
        std::uint64_t framesSinceBase = 0;
        std::shared_ptr<simCallTake> call;  // on the call device: what it records
        std::shared_ptr<simProgramTake> program;  // on a program's device
    };
    // What one call answers, and what its log line adds after the result.
    struct outcome {
        outcome(MMRESULT result, std::string note = {}) : result(result), note(std::move(note)) {}
        MMRESULT result;
        std::string note;
    };
    // Serves one call under the sim's lock: the armed fault, else operation;
    // logs "entry -> result" and wakes the clock.
    template <typename Operation>
    MMRESULT Serve(simWaveInCall call, std::string entry, Operation operation);
    // The open handle, or null; for an operation served by Serve.
    openHandle* Find(HWAVEIN handle);
    // What a handle on the call device records.
    struct callChoice {
        callLine line = callLine::mixed;
        std::optional<playingProgram> program;
    };
    outcome OpenHandle(UINT deviceId, DWORD threadId, const callChoice& choice, HWAVEIN* handle);
    callChoice CallChoiceOf(UINT deviceId);
    std::uint64_t RecordCall(openHandle& open, std::uint64_t frameCount, bool loseUnbuffered);
    // A call's or a program's take's frames into the queued buffers.
    template <typename take>
    void HandOut(openHandle& open, take& made);
    void FlushCall(openHandle& open);
    std::uint64_t RecordProgram(openHandle& open, std::uint64_t frameCount, bool loseUnbuffered);
    // The program behind a device identifier past the added devices; null
    // for any other.
    const playingProgram* ProgramAt(UINT deviceId) const;
    std::array<LONG, 2> ProgramPeaks(const playingProgram& program, std::uint64_t firstFrame,
                                     std::uint64_t frameCount) const;
    // The listed programs' names as the backend makes them unique among
    // every device's.
    std::vector<std::u16string> ProgramNames(std::size_t capacity) const;
    void RelistPrograms();
    UINT DeviceCount() const;

    std::uint64_t MeterFramesDue(meterPosition& meter) const;
    std::uint64_t Record(openHandle& open, std::uint64_t frameCount, bool loseUnbuffered);
    void ReturnFront(openHandle& open);
    void LoseHandle(openHandle& open);
    void Notify(const openHandle& open, UINT message, WAVEHDR* header);
    void MoveRealClock(openHandle& open);
    bool FillFastChunk();
    bool AnyStarted() const;
    void RunClock();

    simCallLog ownLog_;
    simCallLog& log_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    simClock clock_ = simClock::Real;
    std::vector<device> devices_;
    simPrograms programs_;
    std::map<std::string, meterPosition> programMeters_;  // by program key
    simSource defaultSource_ = simSource::Pattern();
    std::map<std::uintptr_t, openHandle> handles_;
    std::uintptr_t nextHandle_ = 1;
    simFaults<simWaveInCall> faults_;
    simFault overstate_;
    DWORD overstateBytes_ = 0;
    std::uint64_t buffersReturned_ = 0;
    std::uint64_t framesReturned_ = 0;
    bool serverAnswering_ = true;
    std::string defaultKey_;
    DWORD deviceChanges_ = 0;

    std::thread clockThread_;  // last: it starts once everything above exists
};
