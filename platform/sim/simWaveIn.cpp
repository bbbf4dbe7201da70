/*
 * Simulates the wave-in services in memory, with a script to set up devices, playing programs,
 * sounds, failures and time. Device ids count the devices first and then the listed programs, so a
 * change to either list can shift what an id means. The logged calls on ids and handles run
 * through Serve, which lets a scripted fault answer in place of the operation, logs the result and
 * wakes the clock thread. Sound moves when the clock thread or Advance calls Record, which fills
 * the buffers AddBuffer queued; ReturnFront hands them back with a message to the opener's thread.
 * One mutex guards this state, and the helpers expect it to be held already.
 */
#include "platform/sim/simWaveIn.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <cstdio>
#include <iterator>

#include "platform/call/callDevice.h"
#include "platform/captureFormat.h"
#include "platform/process.h"
#include "platform/program/programList.h"
#include "platform/program/uniqueNames.h"
#include "platform/sim/simCallTake.h"
#include "platform/sim/simProgramTake.h"

namespace {
constexpr std::uint64_t framesPerSecond = captureFormat::samplesPerSecond;
constexpr DWORD frameBytes = captureFormat::blockAlign;
// Frames the fast clock records per hold of the sim's lock, so that a reset
// can land in the middle of a buffer.
constexpr std::uint64_t fastChunkFrames = 4410;
// The longest the clock thread sleeps between two looks at the real clock while a handle is
// started.
constexpr auto realTick = std::chrono::milliseconds(5);
// A meter read after a long pause hears the last second only.
constexpr std::uint64_t meterWindowFrames = framesPerSecond;
// Frames a meter decodes at a time, on the stack.
constexpr std::uint32_t meterChunkFrames = 512;
// A device record's name and a description, as the sound-server backend
// bounds them.
constexpr std::size_t nameCapacity = std::size(WAVEINCAPSW{}.szPname) - 1;
constexpr std::size_t descriptionCapacity = 255;
// Frames a program's take hears before its buffers take them.
constexpr std::uint64_t programChunkFrames = 4410;

// Joins the low byte and the high byte of a 16-bit sample and takes its size without the sign.
// Widening to LONG comes before abs because -32768 has no positive 16-bit twin: bytes 00 80 give
// -32768, then 32768, which the cap brings to 32767.
LONG Magnitude(const std::uint8_t* sample) {
    const auto value = static_cast<std::int16_t>(sample[0] | sample[1] << 8);
    return std::min<LONG>(std::abs(static_cast<LONG>(value)), 32767);
}

// The peaks of frameCount frames of source from firstFrame on.
std::array<LONG, 2> PeaksOf(const simSource& source, std::uint64_t firstFrame,
                            std::uint64_t frameCount) {
    std::array<LONG, 2> peaks{0, 0};
    // The buffer has a fixed size, so a long window is decoded in several rounds and the peaks
    // carry over from one to the next. A count of zero skips the loop and leaves both peaks at 0.
    std::uint8_t chunk[meterChunkFrames * frameBytes];
    while (frameCount > 0) {
        const auto frames = static_cast<std::uint32_t>(std::min<std::uint64_t>(frameCount, meterChunkFrames));
        source.Fill(firstFrame, chunk, frames);
        for (std::uint32_t i = 0; i < frames; ++i)
            for (std::size_t channel = 0; channel < 2; ++channel)
                peaks[channel] = std::max(peaks[channel], Magnitude(chunk + i * frameBytes + 2 * channel));
        firstFrame += frames;
        frameCount -= frames;
    }
    return peaks;
}
}  // namespace

simWaveIn::simWaveIn() : simWaveIn(ownLog_) {}

// The clock thread starts inside the initializer list and may run at once, so the members RunClock
// reads must be declared ahead of clockThread_ in the class.
simWaveIn::simWaveIn(simCallLog& sharedLog) : log_(sharedLog), clockThread_([this] { RunClock(); }) {}

// The thread works on this object's members, so it has to be joined before they are destroyed.
// Buffers still queued are not handed back here; a caller that wants them resets its handles
// first.
simWaveIn::~simWaveIn() {
    {
        // quit_ changes under the lock so that the clock thread cannot test it, miss the change
        // and then sleep through the notification.
        std::lock_guard guard(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    clockThread_.join();
}

// ---- scripting --------------------------------------------------------------

UINT simWaveIn::AddDevice(std::u16string_view name, DWORD formats, std::string key) {
    WAVEINCAPSW caps{};
    caps.wMid = 1;
    caps.wPid = 1;
    caps.vDriverVersion = 0x0100;
    // One unit is kept back for the terminator, which the cleared record already holds. A longer
    // name is cut in the record, while the description below keeps it whole.
    const std::size_t length = std::min(name.size(), std::size(caps.szPname) - 1);
    std::copy_n(name.begin(), length, caps.szPname);
    caps.dwFormats = formats;
    caps.wChannels = 2;
    const UINT id = AddDevice(caps, std::move(key));
    // The other overload takes mutex_ itself, so this one locks only after that call has returned.
    std::lock_guard guard(mutex_);
    devices_[id].description = utf16Text::ToUtf8(name).value_or("");
    return id;
}

UINT simWaveIn::AddDevice(const WAVEINCAPSW& caps, std::string key) {
    // A name may fill the array with no terminator, so the scan stops at the array's end as well
    // as at a zero.
    std::size_t length = 0;
    while (length < std::size(caps.szPname) && caps.szPname[length] != 0) ++length;
    std::string recordName = utf16Text::ToUtf8(std::u16string_view(caps.szPname, length)).value_or("");
    // A device added without a key is known by its record's name, cut to the length the record
    // allows.
    if (key.empty()) key = recordName;
    std::lock_guard guard(mutex_);
    // The device starts on defaultSource_, so a sound set for the whole set also reaches devices
    // added later.
    devices_.push_back(device{caps, std::move(key), false, defaultSource_, {}, nullptr, std::move(recordName)});
    ++deviceChanges_;
    return static_cast<UINT>(devices_.size() - 1);
}

UINT simWaveIn::AddCallDevice(const simSource& microphone, const simSource& speakers,
                              double speakersRate, std::function<callLine()> line) {
    const std::string name = callDevice::name;
    const UINT id = AddDevice(std::u16string(name.begin(), name.end()), WAVE_FORMAT_4S16,
                              callDevice::key);
    std::lock_guard guard(mutex_);
    devices_[id].source = microphone;
    // A non-null call is what marks a call device for the rest of the class. Its speakers start
    // out present, and it has no program chooser until SetCallProgramChooser gives it one.
    devices_[id].call = std::make_shared<callSides>(callSides{speakers, speakersRate, std::move(line), true, {}});
    return id;
}

// Reaches the devices only. The chooser is asked when a handle opens and when a meter is read, so
// a handle already open keeps what was chosen for it.
void simWaveIn::SetCallProgramChooser(std::function<std::optional<playingProgram>()> program) {
    std::lock_guard guard(mutex_);
    for (auto& each : devices_)
        if (each.call) each.call->program = program;
}

void simWaveIn::SetCallSpeakersPresent(bool present) {
    std::lock_guard guard(mutex_);
    for (auto& each : devices_)
        if (each.call) each.call->speakersPresent = present;
    // The device's setting serves handles opened later; takes already running hold their own and
    // must be told separately.
    for (auto& [key, open] : handles_)
        if (open.call) open.call->SetSpeakersPresent(present);
}

void simWaveIn::SwitchCallSpeakers(const simSource& speakers, double speakersRate) {
    std::lock_guard guard(mutex_);
    for (auto& each : devices_) {
        if (!each.call) continue;
        each.call->speakers = speakers;
        each.call->speakersRate = speakersRate;
    }
    for (auto& [key, open] : handles_)
        if (open.call) open.call->SwitchSpeakers(speakers, speakersRate);
}

// Later devices move down one id, and open handles follow. With devices 0, 1 and 2, removing 1
// loses the handles on 1 and turns a handle on 2 into one on 1.
void simWaveIn::RemoveDevice(UINT deviceId) {
    std::lock_guard guard(mutex_);
    if (deviceId >= devices_.size()) return;
    devices_.erase(devices_.begin() + deviceId);
    for (auto& [key, open] : handles_) {
        // A lost handle's id no longer names a device, and a program's handle does not depend on
        // the device list, so neither may be matched against the removed id.
        if (open.deviceGone || open.program) continue;
        if (open.deviceId > deviceId) {
            --open.deviceId;
        } else if (open.deviceId == deviceId) {
            LoseHandle(open);
        }
    }
    ++deviceChanges_;
}

// Program handles are lost here too, unlike in RemoveDevice. The handles stay in the map, so their
// owners can still reset, unprepare and close them although the ids no longer answer.
void simWaveIn::EndServer() {
    std::lock_guard guard(mutex_);
    for (auto& [key, open] : handles_)
        if (!open.deviceGone) LoseHandle(open);
    serverAnswering_ = false;
    ++deviceChanges_;
}

// The caller holds the lock.
void simWaveIn::LoseHandle(openHandle& open) {
    // The order matters: the real time due and the call's held-back sound must go into the buffers
    // while started is still set, since both helpers do nothing for a stopped handle. Only then
    // are the buffers returned, full or not. The empty queue left behind is what lets Close
    // succeed later.
    if (clock_ == simClock::Real) MoveRealClock(open);
    FlushCall(open);
    open.deviceGone = true;
    open.started = false;
    while (!open.queue.empty()) ReturnFront(open);
}

std::uint32_t simWaveIn::PlayProgram(const playingProgram& program, const simSource& sound,
                                     std::uint32_t sink) {
    std::lock_guard guard(mutex_);
    const std::uint32_t stream = programs_.Play(program, sound, sink);
    // Playing a stream can add a program to the list, so ids and the change count are brought up
    // to date under the same lock.
    RelistPrograms();
    return stream;
}

void simWaveIn::EndProgramStream(std::uint32_t stream) {
    std::lock_guard guard(mutex_);
    programs_.End(stream);
    RelistPrograms();
}

void simWaveIn::MoveProgramStream(std::uint32_t stream, std::uint32_t sink) {
    std::lock_guard guard(mutex_);
    // A move changes only the stream's sink and does not relist, so the change count stays as it
    // is.
    programs_.Move(stream, sink);
}

void simWaveIn::QuitProgram(const playingProgram& program) {
    std::lock_guard guard(mutex_);
    programs_.Quit(program);
    RelistPrograms();
}

void simWaveIn::SetDefaultDeviceKey(std::string key) {
    std::lock_guard guard(mutex_);
    defaultKey_ = std::move(key);
}

// Unlike EndServer, this leaves open handles recording; only the questions about ids and new opens
// are refused. Setting the same state twice does not count as a device change.
void simWaveIn::SetServerAnswering(bool answering) {
    std::lock_guard guard(mutex_);
    if (serverAnswering_ == answering) return;
    serverAnswering_ = answering;
    ++deviceChanges_;
}

void simWaveIn::SetCapsFail(UINT deviceId, bool fail) {
    std::lock_guard guard(mutex_);
    if (deviceId < devices_.size()) devices_[deviceId].capsFail = fail;
}

void simWaveIn::SetSource(const simSource& source) {
    std::lock_guard guard(mutex_);
    defaultSource_ = source;
    for (auto& each : devices_) {
        each.source = source;
        // The meter hears the new sound from its first frame. Handles already open are not touched
        // and keep the source they were given on opening.
        each.meter.nextFrame = 0;
    }
}

void simWaveIn::SetSource(UINT deviceId, const simSource& source) {
    std::lock_guard guard(mutex_);
    if (deviceId >= devices_.size()) return;
    devices_[deviceId].source = source;
    devices_[deviceId].meter.nextFrame = 0;
}

void simWaveIn::SetClock(simClock clock) {
    {
        std::lock_guard guard(mutex_);
        clock_ = clock;
        // A real clock starts counting from now, whatever ran before.
        for (auto& [key, open] : handles_) {
            open.clockBase = std::chrono::steady_clock::now();
            open.framesSinceBase = 0;
        }
        for (auto& each : devices_) {
            each.meter.heardAt = std::chrono::steady_clock::now();
            each.meter.advancedFrames = 0;
        }
        for (auto& [key, meter] : programMeters_) {
            meter.heardAt = std::chrono::steady_clock::now();
            meter.advancedFrames = 0;
        }
    }
    // Under the manual clock the thread sleeps with no time limit, so without this it would not
    // notice that the clock had changed.
    wake_.notify_all();
}

// Records on the caller's own thread, so the buffers this fills have been returned by the time it
// comes back. Time passes whether or not anyone listens: a started handle with no buffer loses the
// frames.
void simWaveIn::Advance(std::uint64_t frameCount) {
    std::lock_guard guard(mutex_);
    for (auto& [key, open] : handles_)
        if (open.started) Record(open, frameCount, true);
    // Meters only bank the frames here; they are spent at the next TakePeaks, and only under the
    // manual clock.
    for (auto& each : devices_) each.meter.advancedFrames += frameCount;
    for (auto& [key, meter] : programMeters_) meter.advancedFrames += frameCount;
}

void simWaveIn::FailCall(simWaveInCall call, unsigned nth, unsigned times, MMRESULT result) {
    std::lock_guard guard(mutex_);
    faults_.FailCall(call, nth, times, result);
}

void simWaveIn::OverstateBytesRecorded(unsigned nth, DWORD extraBytes) {
    std::lock_guard guard(mutex_);
    overstate_ = simFault(nth, 1);
    overstateBytes_ = extraBytes;
}

void simWaveIn::ClearFaults() {
    std::lock_guard guard(mutex_);
    faults_.ClearFaults();
    // The overstatement is kept apart from faults_ because ReturnFront draws on it, not Serve, so
    // it needs a reset of its own.
    overstate_ = simFault{};
}

simCallLog& simWaveIn::Log() { return log_; }

bool simWaveIn::TakePeaks(UINT deviceId, std::array<LONG, 2>& peaks) {
    // Asked before locking, because CallChoiceOf takes mutex_ itself and runs the test's choosers
    // with it released.
    const std::optional<playingProgram> callProgram = CallChoiceOf(deviceId).program;
    std::lock_guard guard(mutex_);
    if (!serverAnswering_ || deviceId >= DeviceCount()) return false;
    if (const playingProgram* program = ProgramAt(deviceId)) {
        meterPosition& meter = programMeters_[programList::Key(*program)];
        const std::uint64_t due = MeterFramesDue(meter);
        const std::uint64_t window = std::min(due, meterWindowFrames);
        // Whatever is older than the window is skipped, not heard. With three seconds due, the
        // position jumps two seconds, the last second is measured, and the position then moves
        // past it, so the next read starts where this one ended.
        meter.nextFrame += due - window;
        peaks = ProgramPeaks(*program, meter.nextFrame, window);
        meter.nextFrame += window;
        return true;
    }
    device& heard = devices_[deviceId];
    const std::uint64_t due = MeterFramesDue(heard.meter);
    const std::uint64_t window = std::min(due, meterWindowFrames);
    heard.meter.nextFrame += due - window;
    peaks = PeaksOf(heard.source, heard.meter.nextFrame, window);
    if (heard.call) {
        // The call's two sides, each on a bar of its own: the speakers, or
        // the program the call records in their place.
        std::array<LONG, 2> other{0, 0};
        if (callProgram)
            other = ProgramPeaks(*callProgram, heard.meter.nextFrame, window);
        else if (heard.call->speakersPresent)
            other = PeaksOf(heard.call->speakers, heard.meter.nextFrame, window);
        // For a call the two values are sides, not channels. A microphone at 100 and 300 with
        // speakers at 50 and 20 gives 300 and 50. With the speakers absent and no program chosen,
        // the second value is 0.
        peaks = {std::max(peaks[0], peaks[1]), std::max(other[0], other[1])};
    }
    heard.meter.nextFrame += window;
    return true;
}

// The loudest of the program's streams over the window. The caller holds
// mutex_.
std::array<LONG, 2> simWaveIn::ProgramPeaks(const playingProgram& program, std::uint64_t firstFrame,
                                            std::uint64_t frameCount) const {
    // Streams are compared, not mixed, so two equally loud streams read no louder than one. A
    // program with no playing stream reads 0.
    std::array<LONG, 2> peaks{0, 0};
    for (const playingStream& stream : programs_.Streams()) {
        if (!programList::Plays(program, stream)) continue;
        const auto heard = PeaksOf(*programs_.SoundOf(stream.index), firstFrame, frameCount);
        for (std::size_t channel = 0; channel < 2; ++channel)
            peaks[channel] = std::max(peaks[channel], heard[channel]);
    }
    return peaks;
}

// The frames played since the meter last heard, which it now hears.
std::uint64_t simWaveIn::MeterFramesDue(meterPosition& meter) const {
    // Reading the banked frames also empties the bank, so two reads with no Advance between them
    // give nothing the second time.
    if (clock_ == simClock::Manual) return std::exchange(meter.advancedFrames, 0);
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - meter.heardAt);
    meter.heardAt = now;
    // Multiplying before dividing matters: whole-number division first would turn anything shorter
    // than a second into 0 frames.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(elapsed.count(), 0)) * framesPerSecond /
           1'000'000;
}

std::uint64_t simWaveIn::BuffersReturned() const {
    std::lock_guard guard(mutex_);
    return buffersReturned_;
}

std::uint64_t simWaveIn::FramesReturned() const {
    std::lock_guard guard(mutex_);
    return framesReturned_;
}

std::size_t simWaveIn::QueuedBuffers() const {
    std::lock_guard guard(mutex_);
    std::size_t count = 0;
    for (const auto& [key, open] : handles_) count += open.queue.size();
    return count;
}

std::size_t simWaveIn::OpenHandles() const {
    std::lock_guard guard(mutex_);
    return handles_.size();
}

std::string simWaveIn::HandleTag(HWAVEIN handle) {
    return "h=" + std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

std::string simWaveIn::HeaderTag(const WAVEHDR* header) {
    char text[32];
    std::snprintf(text, sizeof text, "hdr=%p", static_cast<const void*>(header));
    return text;
}

// ---- the wave-in services -----------------------------------------------------

template <typename Operation>
MMRESULT simWaveIn::Serve(simWaveInCall call, std::string entry, Operation operation) {
    {
        std::lock_guard guard(mutex_);
        MMRESULT faultResult;
        // A fault that strikes replaces the operation altogether, so a failed call leaves handles
        // and headers unchanged.
        const outcome served = faults_.TakeFault(call, &faultResult) ? outcome(faultResult) : operation();
        entry += " -> " + std::to_string(served.result);
        if (!served.note.empty()) entry += " " + served.note;
        log_.Add(std::move(entry));
        // A failure returns without waking the clock. On success the lock has been released before
        // the notification, so the woken thread can take it at once.
        if (served.result != MMSYSERR_NOERROR) return served.result;
    }
    // A buffer may have been queued or a handle started.
    wake_.notify_all();
    return MMSYSERR_NOERROR;
}

UINT simWaveIn::GetNumDevs() {
    std::lock_guard guard(mutex_);
    // The count includes the listed programs, and a server that does not answer reports none.
    const auto count = serverAnswering_ ? DeviceCount() : 0;
    log_.Add("waveInGetNumDevs -> " + std::to_string(count));
    return count;
}

DWORD simWaveIn::DeviceChangeCount() {
    std::lock_guard guard(mutex_);
    return deviceChanges_;
}

bool simWaveIn::ServerAnswering() {
    std::lock_guard guard(mutex_);
    return serverAnswering_;
}

MMRESULT simWaveIn::GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) {
    return Serve(simWaveInCall::GetDevCaps, "waveInGetDevCapsW id=" + std::to_string(deviceId),
                 [&]() -> outcome {
                     if (!serverAnswering_ || deviceId >= DeviceCount()) return MMSYSERR_BADDEVICEID;
                     if (ProgramAt(deviceId)) {
                         caps = WAVEINCAPSW{};
                         caps.wMid = 1;
                         caps.wPid = 1;
                         caps.vDriverVersion = 0x0100;
                         const std::u16string name =
                             ProgramNames(nameCapacity)[deviceId - devices_.size()];
                         // The copy has no bound of its own: it relies on names of at most
                         // nameCapacity units, and the cleared record supplies the terminator.
                         std::copy(name.begin(), name.end(), caps.szPname);
                         caps.dwFormats = WAVE_FORMAT_4S16;
                         caps.wChannels = 2;
                         return MMSYSERR_NOERROR;
                     }
                     if (devices_[deviceId].capsFail) return MMSYSERR_NODRIVER;
                     caps = devices_[deviceId].caps;
                     return MMSYSERR_NOERROR;
                 });
}

// Neither is logged: the device lists ask them while they follow the set.
MMRESULT simWaveIn::GetDeviceKey(UINT deviceId, std::string& key) {
    std::lock_guard guard(mutex_);
    if (!serverAnswering_ || deviceId >= DeviceCount()) return MMSYSERR_BADDEVICEID;
    if (const playingProgram* program = ProgramAt(deviceId)) {
        key = programList::Key(*program);
        return MMSYSERR_NOERROR;
    }
    key = devices_[deviceId].key;
    return MMSYSERR_NOERROR;
}

MMRESULT simWaveIn::GetDeviceDescription(UINT deviceId, std::string& description) {
    std::lock_guard guard(mutex_);
    if (!serverAnswering_ || deviceId >= DeviceCount()) return MMSYSERR_BADDEVICEID;
    if (ProgramAt(deviceId)) {
        // The same program may read differently here than in GetDevCaps, since the names are made
        // for a larger capacity.
        description = utf16Text::ToUtf8(ProgramNames(descriptionCapacity)[deviceId - devices_.size()])
                          .value_or("");
        return MMSYSERR_NOERROR;
    }
    description = devices_[deviceId].description;
    return MMSYSERR_NOERROR;
}

MMRESULT simWaveIn::GetDefaultDeviceKey(std::string& key) {
    std::lock_guard guard(mutex_);
    // An unset default and a silent server give the same answer, and key is left as the caller had
    // it.
    if (!serverAnswering_ || defaultKey_.empty()) return MMSYSERR_NODRIVER;
    key = defaultKey_;
    return MMSYSERR_NOERROR;
}

MMRESULT simWaveIn::Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX&, DWORD threadId,
                         DWORD_PTR) {
    const std::string entry =
        "waveInOpen id=" + std::to_string(deviceId) + " thread=" + std::to_string(threadId);
    // This must come before Serve, which holds mutex_ while the operation runs; the operation only
    // receives the finished choice.
    const callChoice choice = CallChoiceOf(deviceId);
    return Serve(simWaveInCall::Open, entry,
                 [&] { return OpenHandle(deviceId, threadId, choice, handle); });
}

// The line a handle on the call device records, asked of the test's
// chooser outside the sim's lock: a chooser may read the sim's mixer, which
// takes its own lock and then the sim's.
simWaveIn::callChoice simWaveIn::CallChoiceOf(UINT deviceId) {
    // The choosers are copied out under the lock, so they can still be called after it is released
    // even if the device is removed meanwhile.
    std::function<callLine()> chooser;
    std::function<std::optional<playingProgram>()> programChooser;
    {
        std::lock_guard guard(mutex_);
        if (deviceId < devices_.size() && devices_[deviceId].call) {
            chooser = devices_[deviceId].call->line;
            programChooser = devices_[deviceId].call->program;
        }
    }
    callChoice choice;
    if (chooser) choice.line = chooser();
    if (programChooser) choice.program = programChooser();
    return choice;
}

// The caller holds mutex_.
simWaveIn::outcome simWaveIn::OpenHandle(UINT deviceId, DWORD threadId, const callChoice& choice,
                                         HWAVEIN* handle) {
    // The id is checked again because the lock was free while the choosers ran, and the list may
    // have changed in that time.
    if (!serverAnswering_ || deviceId >= DeviceCount()) return MMSYSERR_BADDEVICEID;
    const playingProgram* program = ProgramAt(deviceId);
    if (!program && !(devices_[deviceId].caps.dwFormats & WAVE_FORMAT_4S16)) return WAVERR_BADFORMAT;
    // The number only counts up, so a closed handle's value is not given out again and Find does
    // not mistake it for a newer one.
    const auto key = nextHandle_++;
    openHandle open;
    open.handle = reinterpret_cast<HWAVEIN>(key);
    open.deviceId = deviceId;
    open.threadId = threadId;
    // Four kinds of handle follow: a program alone, a call that records a program in place of the
    // speakers, a call with its speakers, and a plain device. The first three get a take, which
    // Record looks for before it falls back on the source.
    if (program) {
        open.program = std::make_shared<simProgramTake>(*program);
    } else if (const auto& sides = devices_[deviceId].call; sides && choice.program) {
        open.source = devices_[deviceId].source;
        open.call = std::make_shared<simCallTake>(open.source, *choice.program, programs_, choice.line);
    } else if (sides) {
        open.source = devices_[deviceId].source;
        open.call = std::make_shared<simCallTake>(open.source, sides->speakers,
                                                  sides->speakersRate, choice.line);
        open.call->SetSpeakersPresent(sides->speakersPresent);
    } else {
        open.source = devices_[deviceId].source;
    }
    // A thread id of 0 asks for no messages. The post comes before the handle is stored, so a
    // failed one leaves no handle behind and the caller's variable unwritten.
    if (threadId &&
        !PostThreadMessageW(threadId, MM_WIM_OPEN, reinterpret_cast<WPARAM>(open.handle), 0))
        return MMSYSERR_INVALPARAM;  // no such thread to notify
    if (threadId) log_.Add("MM_WIM_OPEN " + HandleTag(open.handle));
    handles_.emplace(key, open);
    *handle = open.handle;
    // The new handle may now hold a program, and RelistPrograms can only take that into account
    // once the handle is in the map.
    RelistPrograms();
    return outcome(MMSYSERR_NOERROR, HandleTag(open.handle));
}

MMRESULT simWaveIn::PrepareHeader(HWAVEIN handle, WAVEHDR& header) {
    const std::string entry = "waveInPrepareHeader " + HandleTag(handle) + " " + HeaderTag(&header) +
                              " length=" + std::to_string(header.dwBufferLength);
    return Serve(simWaveInCall::PrepareHeader, entry, [&]() -> outcome {
        if (!Find(handle)) return MMSYSERR_INVALHANDLE;
        header.dwFlags |= WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::UnprepareHeader(HWAVEIN handle, WAVEHDR& header) {
    const std::string entry = "waveInUnprepareHeader " + HandleTag(handle) + " " + HeaderTag(&header);
    return Serve(simWaveInCall::UnprepareHeader, entry, [&]() -> outcome {
        if (!Find(handle)) return MMSYSERR_INVALHANDLE;
        header.dwFlags &= ~WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::AddBuffer(HWAVEIN handle, WAVEHDR& header) {
    const std::string entry = "waveInAddBuffer " + HandleTag(handle) + " " + HeaderTag(&header);
    return Serve(simWaveInCall::AddBuffer, entry, [&]() -> outcome {
        openHandle* open = Find(handle);
        if (!open) return MMSYSERR_INVALHANDLE;
        if (open->deviceGone) return MMSYSERR_NODRIVER;
        // Record and HandOut use this count as the place to write next, so a buffer queued again
        // must start from zero.
        header.dwBytesRecorded = 0;
        header.dwFlags = (header.dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
        // The queue keeps the address of the caller's header, so the header and its data must stay
        // in place until ReturnFront has given them back.
        open->queue.push_back(&header);
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::Start(HWAVEIN handle) {
    return Serve(simWaveInCall::Start, "waveInStart " + HandleTag(handle), [&]() -> outcome {
        openHandle* open = Find(handle);
        if (!open) return MMSYSERR_INVALHANDLE;
        if (open->deviceGone) return MMSYSERR_NODRIVER;
        // Starting a running handle changes nothing. Moving its clock base would forget the time
        // that has passed but is not yet recorded.
        if (!open->started) {
            open->started = true;
            open->clockBase = std::chrono::steady_clock::now();
            open->framesSinceBase = 0;
        }
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::Reset(HWAVEIN handle) {
    return Serve(simWaveInCall::Reset, "waveInReset " + HandleTag(handle), [&]() -> outcome {
        openHandle* open = Find(handle);
        if (!open) return MMSYSERR_INVALHANDLE;
        // As in LoseHandle, the time due and the call's last sound are written before started is
        // cleared and the buffers go back. nextFrame is kept, so a later Start carries on in the
        // source from there.
        if (clock_ == simClock::Real) MoveRealClock(*open);
        FlushCall(*open);
        open->started = false;
        while (!open->queue.empty()) ReturnFront(*open);
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::Close(HWAVEIN handle) {
    return Serve(simWaveInCall::Close, "waveInClose " + HandleTag(handle), [&]() -> outcome {
        openHandle* open = Find(handle);
        if (!open) return MMSYSERR_INVALHANDLE;
        // Queued buffers still belong to the handle; Reset returns them and so has to come first.
        if (!open->queue.empty()) return WAVERR_STILLPLAYING;
        // The message needs the handle's record, so it goes out before the erase. Relisting
        // follows the erase, because a program this handle held may leave the list only once the
        // handle is gone.
        Notify(*open, MM_WIM_CLOSE, nullptr);
        handles_.erase(reinterpret_cast<std::uintptr_t>(handle));
        RelistPrograms();
        return MMSYSERR_NOERROR;
    });
}

MMRESULT simWaveIn::GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) {
    std::lock_guard guard(mutex_);
    const openHandle* open = Find(handle);
    if (!open) return MMSYSERR_INVALHANDLE;
    lostBytes = open->lostFrames * frameBytes;
    return MMSYSERR_NOERROR;
}

// ---- helpers (the caller holds mutex_) -----------------------------------------

simWaveIn::openHandle* simWaveIn::Find(HWAVEIN handle) {
    auto found = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == handles_.end() ? nullptr : &found->second;
}

// Records up to frameCount frames into the queued buffers, returning each one
// that fills. Frames that find no buffer are lost when loseUnbuffered (time
// goes on without a listener) and otherwise wait. Returns the frames taken.
std::uint64_t simWaveIn::Record(openHandle& open, std::uint64_t frameCount, bool loseUnbuffered) {
    if (open.call) return RecordCall(open, frameCount, loseUnbuffered);
    if (open.program) return RecordProgram(open, frameCount, loseUnbuffered);
    std::uint64_t done = 0;
    while (done < frameCount) {
        if (open.queue.empty()) {
            if (loseUnbuffered) {
                // The position moves past lost frames as well, so the sound recorded afterwards
                // still matches the time that has passed.
                open.nextFrame += frameCount - done;
                open.lostFrames += frameCount - done;
                done = frameCount;
            }
            break;
        }
        WAVEHDR* header = open.queue.front();
        // Only whole frames are written. The second operand of the minimum keeps the last round
        // within frameCount and may leave the buffer partly filled at the front for the next call.
        const DWORD room = (header->dwBufferLength - header->dwBytesRecorded) / frameBytes;
        const auto frames = static_cast<DWORD>(std::min<std::uint64_t>(room, frameCount - done));
        open.source.Fill(open.nextFrame,
                         reinterpret_cast<std::uint8_t*>(header->lpData) + header->dwBytesRecorded, frames);
        header->dwBytesRecorded += frames * frameBytes;
        open.nextFrame += frames;
        done += frames;
        // Less than one frame of room counts as full. With 4-byte frames, a 10-byte buffer goes
        // back at 8 bytes. A buffer too small for any frame goes back with 0 bytes, which keeps
        // the loop from standing still.
        if (header->dwBufferLength - header->dwBytesRecorded < frameBytes) ReturnFront(open);
    }
    return done;
}

template <typename take>
void simWaveIn::HandOut(openHandle& open, take& made) {
    while (!open.queue.empty()) {
        WAVEHDR* header = open.queue.front();
        const DWORD room = (header->dwBufferLength - header->dwBytesRecorded) / frameBytes;
        auto* into = reinterpret_cast<std::uint8_t*>(header->lpData) + header->dwBytesRecorded;
        const std::uint32_t frames = made.Take(into, room);
        header->dwBytesRecorded += frames * frameBytes;
        // Fewer frames than asked for means the take has run out for now; the buffer stays at the
        // front and is topped up next time. A buffer filled exactly goes back, and the next one is
        // tried.
        if (frames < room) return;
        ReturnFront(open);
    }
}

// The call's microphone hears frameCount frames; the take's frames its mix
// makes go into the queued buffers, and what finds no buffer waits for
// one, or is lost when loseUnbuffered, as for any device.
std::uint64_t simWaveIn::RecordCall(openHandle& open, std::uint64_t frameCount,
                                    bool loseUnbuffered) {
    open.call->Hear(frameCount);
    // This counts the frames the microphone heard, not those delivered: the mix may hold some
    // back, and unbuffered ones may wait in the take.
    open.nextFrame += frameCount;
    HandOut(open, *open.call);
    // Dropping comes after handing out, so only frames that found no room are counted as lost.
    if (loseUnbuffered) open.lostFrames += open.call->Drop();
    return frameCount;
}

// A started call handle stops: the microphone's last moments that its mix
// holds back go into the queued buffers, as far as they have room.
void simWaveIn::FlushCall(openHandle& open) {
    // The check on started means callers must flush before they clear it. A stopped or plain
    // handle passes through unchanged.
    if (!open.call || !open.started) return;
    open.call->Finish();
    HandOut(open, *open.call);
    open.lostFrames += open.call->Drop();
}

// The program's take hears frameCount frames a stretch at a time, each
// handed to the queued buffers as it comes; what finds no buffer waits for
// one, or is lost when loseUnbuffered, as for any device.
std::uint64_t simWaveIn::RecordProgram(openHandle& open, std::uint64_t frameCount,
                                       bool loseUnbuffered) {
    for (std::uint64_t done = 0; done < frameCount;) {
        // An advance of 10,000 frames goes in stretches of 4410, 4410 and 1180. Handing out after
        // each one keeps down what the take has to hold.
        const std::uint64_t part = std::min(frameCount - done, programChunkFrames);
        open.program->Hear(programs_, part);
        HandOut(open, *open.program);
        if (loseUnbuffered) open.lostFrames += open.program->Drop();
        done += part;
    }
    open.nextFrame += frameCount;
    return frameCount;
}

UINT simWaveIn::DeviceCount() const {
    return static_cast<UINT>(devices_.size() + programs_.Listed().size());
}

const playingProgram* simWaveIn::ProgramAt(UINT deviceId) const {
    // With two devices and three programs, ids 2 to 4 are programs, and id 3 gives the second of
    // them. Null means either a device or an id past the end, so callers check the range first.
    if (deviceId < devices_.size() || deviceId >= DeviceCount()) return nullptr;
    return &programs_.Listed()[deviceId - devices_.size()];
}

// The devices' descriptions go in with the programs' names so that the names made are distinct
// across both. Their part is then cut off the front, leaving a program's name at its id less the
// number of devices.
std::vector<std::u16string> simWaveIn::ProgramNames(std::size_t capacity) const {
    std::vector<std::string> descriptions;
    for (const device& each : devices_) descriptions.push_back(each.description);
    for (const playingProgram& program : programs_.Listed()) descriptions.push_back(program.name);
    std::vector<std::u16string> names = uniqueNames::Make(descriptions, capacity);
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(devices_.size()));
    return names;
}

// A program a handle records stays listed until the handle closes.
void simWaveIn::RelistPrograms() {
    // Both ways of holding a program count: a handle on the program itself, and a call handle that
    // records one in place of the speakers.
    std::vector<playingProgram> held;
    for (const auto& [key, open] : handles_) {
        if (open.program) held.push_back(open.program->Program());
        if (open.call && open.call->Program()) held.push_back(*open.call->Program());
    }
    // An unchanged list ends the work here, so opening or closing an ordinary handle is not
    // reported as a device change.
    if (!programs_.Relist(held)) return;
    ++deviceChanges_;
    // A program's meter hears it from when it is listed.
    std::map<std::string, meterPosition> meters;
    // A fresh map keeps the position of programs that stay listed and drops those that left, so a
    // program that comes back later starts anew.
    for (const playingProgram& program : programs_.Listed()) {
        const std::string key = programList::Key(program);
        const auto found = programMeters_.find(key);
        meters[key] = found != programMeters_.end() ? found->second : meterPosition{};
    }
    programMeters_ = std::move(meters);
}

void simWaveIn::ReturnFront(openHandle& open) {
    WAVEHDR* header = open.queue.front();
    open.queue.pop_front();
    ++buffersReturned_;
    // Counted before the overstatement below, so the total stays with the frames really recorded.
    framesReturned_ += header->dwBytesRecorded / frameBytes;
    if (overstate_.Strikes()) header->dwBytesRecorded = header->dwBufferLength + overstateBytes_;
    // The header leaves the queue and is marked done before the message goes out, because the
    // receiving thread may look at it straight away without this lock.
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    Notify(open, MM_WIM_DATA, header);
}

void simWaveIn::Notify(const openHandle& open, UINT message, WAVEHDR* header) {
    if (!open.threadId) return;
    std::string entry = message == MM_WIM_DATA ? "MM_WIM_DATA " : "MM_WIM_CLOSE ";
    entry += HandleTag(open.handle);
    if (header) entry += " " + HeaderTag(header) + " bytes=" + std::to_string(header->dwBytesRecorded);
    // The entry, with its byte count, is made before the post; after it, the receiver may already
    // be reusing the header.
    log_.Add(std::move(entry));
    PostThreadMessageW(open.threadId, message, reinterpret_cast<WPARAM>(open.handle),
                       reinterpret_cast<LPARAM>(header));
}

void simWaveIn::MoveRealClock(openHandle& open) {
    if (!open.started) return;
    const auto elapsed = std::chrono::steady_clock::now() - open.clockBase;
    // Counting from a fixed base keeps rounding from piling up. At 44,100 frames a second, 5 ms
    // gives 220 frames and 10 ms gives 441, so the second look records 221 and wins back the half
    // frame cut from the first.
    const auto due = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) *
        framesPerSecond / 1'000'000;
    // The comparison also guards the unsigned subtraction, which would wrap if less were due than
    // already taken.
    if (due > open.framesSinceBase) Record(open, due - open.framesSinceBase, true);
    open.framesSinceBase = std::max(due, open.framesSinceBase);
}

bool simWaveIn::FillFastChunk() {
    bool worked = false;
    for (auto& [key, open] : handles_)
        if (open.started && !open.queue.empty()) worked |= Record(open, fastChunkFrames, false) > 0;
    return worked;
}

bool simWaveIn::AnyStarted() const {
    return std::any_of(handles_.begin(), handles_.end(), [](const auto& entry) { return entry.second.started; });
}

void simWaveIn::RunClock() {
    std::unique_lock guard(mutex_);
    // The lock is held except while waiting or yielding. The waits carry no condition, because an
    // early wake-up only leads round the loop, which looks at quit_ and clock_ again.
    while (!quit_) {
        switch (clock_) {
        case simClock::Fast:
            if (FillFastChunk()) {
                // Let the engine's calls in between chunks.
                guard.unlock();
                std::this_thread::yield();
                guard.lock();
            } else {
                // With no started handle that has a buffer, the thread sleeps until Serve reports
                // a successful call, such as AddBuffer or Start.
                wake_.wait(guard);
            }
            break;
        case simClock::Real:
            for (auto& [key, open] : handles_) MoveRealClock(open);
            // Once a handle is started, time alone makes frames due, so the sleep needs a limit.
            // With none started, the wake-up from Start is enough.
            if (AnyStarted())
                wake_.wait_for(guard, realTick);
            else
                wake_.wait(guard);
            break;
        case simClock::Manual:
            // Advance does the recording under this clock; the thread waits only for a change of
            // clock or the end.
            wake_.wait(guard);
            break;
        }
    }
}
