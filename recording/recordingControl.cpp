#include "recording/recordingControl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "encoding/mpegBitRate.h"
#include "platform/captureFormat.h"
#include "platform/engineError.h"
#include "platform/process.h"
#include "platform/utf16Text.h"
#include "recording/markLabelFile.h"
#include "recording/soundPath.h"
#include "recording/takeSource.h"

recordingControl* recordingControl::activeTake = nullptr;

namespace fs = std::filesystem;

namespace {

// The most a source holds back at a stop: a capture buffer.
constexpr std::uint64_t stopFillLimit = captureFormat::bufferBytes;

recordingControl::takeFault FixedFault(engineFault kind) { return {kind, FaultText(kind)}; }

}  // namespace


recordingControl::recordingControl(waveInDeviceList& devices)
    : devices(devices),
      pause([](std::chrono::milliseconds wait) { Sleep(DWORD(wait.count())); }),
      now([] { return std::chrono::steady_clock::now(); }),
      gapLimit(takeSource::defaultGapLimit) {}

recordingControl::~recordingControl() {
    if (recording)
        Stop();
    // A writer still stuck may yet be handed sound by its capture thread, so
    // it is left to that thread rather than freed under it.
    if (!FinishLateTake(waveInDevice::platformWaitLimit)) {
        (void)latePath.release();
        (void)lateWriter.release();
    }
    if (activeTake == this)
        activeTake = nullptr;
}

void recordingControl::SetPause(pauseFunction newPause) { pause = std::move(newPause); }

void recordingControl::SetClock(clockFunction clock) { now = std::move(clock); }

void recordingControl::SetDiskSpace(diskRoom::spaceFunction space) { diskSpace = std::move(space); }

std::optional<recordingControl::takeProgress> recordingControl::TakeProgress() const {
    if (!recording)
        return endedTake;
    if (stopping) {
        takeProgress ending = *stopping;
        ending.bytes = writer ? writer->BytesWritten() : 0;
        ending.fileWrittenAgain = writer ? writer->TimesWrittenAgain() : 0;
        return ending;
    }
    const std::chrono::steady_clock::time_point at = now();
    takeProgress progress;
    progress.elapsed = Recorded(at);
    progress.bytes = writer ? writer->BytesWritten() : 0;
    progress.paused = paused;
    progress.marks = int(marks.size());
    progress.lost = StreamTime(source->LostBytes());
    if (source->Away())
        progress.inputLostAt = inputLostAt;
    else if (source->LastAbsenceBytes() > 0) {
        progress.inputBackAfter = StreamTime(source->LastAbsenceBytes());
        progress.absenceRecorded = absenceRecorded;
        progress.absencePaused = absencePaused;
    }
    progress.gaps = source->Gaps();
    progress.gapTime = StreamTime(source->GapBytes(StreamPosition(at)));
    progress.clipped = path->clips.Clipped();
    progress.diskLeft = path->room.TimeLeft();
    progress.fileWrittenAgain = writer ? writer->TimesWrittenAgain() : 0;
    return progress;
}

std::chrono::steady_clock::duration recordingControl::Recorded(std::chrono::steady_clock::time_point at) const {
    return at - startedAt - pausedBefore - (paused ? at - pausedAt : std::chrono::steady_clock::duration{});
}

void recordingControl::PauseTake() {
    if (!recording || !path || paused || stopping)
        return;
    pausedAt = now();
    path->gate.PauseAt(StreamPosition(pausedAt));
    paused = true;
    if (source && source->Away())
        absencePaused = true;
}

void recordingControl::ResumeTake() {
    if (!paused)
        return;
    const std::chrono::steady_clock::time_point at = now();
    path->gate.ResumeAt(StreamPosition(at));
    pausedBefore += at - pausedAt;
    paused = false;
    if (source && source->Away())
        absenceRecorded = true;
}

// Where the capture stream stands at a moment: the device captures at the
// format's rate from the start. The gate never lands before what it has
// already received, so a device that runs late costs no sound twice.
std::uint64_t recordingControl::StreamPosition(std::chrono::steady_clock::time_point at) const {
    const auto sinceStart = std::chrono::duration_cast<std::chrono::microseconds>(at - startedAt).count();
    if (sinceStart <= 0)
        return 0;
    const std::uint64_t frames = std::uint64_t(sinceStart) * captureFormat::samplesPerSecond / 1000000;
    return frames * captureFormat::blockAlign;
}

void recordingControl::Start(const recordingRequest& request) {
    // The device of a take stopped in a stuck write is busy until the write
    // ends; a start meanwhile waits a little for it, then gives up.
    if (!FinishLateTake(waveInDevice::platformWaitLimit))
        throw engineError(engineFault::deviceNotOpened);
    endedWriteError = 0;
    endedEncoderFailed = false;
    endedDeviceStopped = false;
    endedDiskFull = false;
    endedTake.reset();
    inputLostAt.reset();
    lostBridged = 0;
    absenceRecorded = absencePaused = false;
    paused = false;
    pausedBefore = {};
    marks.clear();
    waveInDevice* device = devices.FindDevice(request.device.c_str());
    try {
        takeSource::PrepareLine(*device, request);
        OpenWriter(request);
        StartDevice(*device, request);
    } catch (const engineError&) {
        UndoStart();
        throw;
    }
    recording = true;
    startedAt = now();
    activeTake = this;
    // The process may end by exit() in the middle of a take (the toolkit
    // does so when the display goes away). The statics then go in reverse
    // order, and the device list leaves its devices running, so the capture
    // thread would hand buffers to a writer already freed. A handler that
    // stops the take first leaves a complete file instead. It is registered
    // here, once, because only after a successful start does everything the
    // take uses exist (the device list, the backend, the encoder binding, the
    // thread queues): registered later than they were made, it runs before
    // any of them is destroyed.
    static const bool stopsAtExit = std::atexit(&recordingControl::StopActiveTakeAtExit) == 0;
    (void)stopsAtExit;
}

void recordingControl::StopActiveTakeAtExit() {
    if (activeTake)
        activeTake->StopAtExit();
}

// Every device of the list stops first, then the writer ends; there is no
// stop pause on the way out.
void recordingControl::StopAtExit() {
    devices.ReleaseAll();
    source.reset();
    path.reset();
    writer.reset();
    activeTake = nullptr;
}

std::optional<recordingControl::takeFault> recordingControl::TakeFault() const {
    const bool writing = recording && writer;
    const int writeError = writing ? writer->WriteError() : endedWriteError;
    const bool encoderFailed = writing ? writer->EncodeError() != BE_ERR_SUCCESSFUL : endedEncoderFailed;
    const bool diskFull = writing ? path->room.Full() : endedDiskFull;
    const bool deviceStopped = recording && source ? source->GaveUp() : endedDeviceStopped;
    // A size limit is no failure of the disk to report by its errno: the
    // file is as long as it may be, as on a full disk.
    if (writeError == EFBIG)
        return FixedFault(engineFault::fileTooLarge);
    if (writeError != 0)
        return takeFault{engineFault::writeFailed,
                         FaultText(engineFault::writeFailed) + std::string(std::strerror(writeError))};
    if (encoderFailed)
        return FixedFault(engineFault::encoderFailed);
    if (diskFull)
        return FixedFault(engineFault::diskFull);
    if (deviceStopped)
        return FixedFault(engineFault::deviceStopped);
    return std::nullopt;
}

void recordingControl::OpenWriter(const recordingRequest& request) {
    const std::uint32_t bitRate = request.bitRate;
    const std::uint32_t sampleRate = request.sampleRate;
    const std::string fileName = FileSystemPath(request.path);
    std::error_code unknown;
    const fs::file_status status = fs::status(fileName, unknown);
    // A folder, a device or a pipe is no take to replace.
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw engineError(engineFault::fileNotCreated);
    writer = std::make_unique<mp3Writer>(bitRate, fileName.c_str(), sampleRate);
    createdFile = writer->CreatedFile() ? fileName : std::string();
    takeFileName = fileName;
    if (request.tags)
        writer->Tag(*request.tags);
    const std::int32_t recordedKbps = RecordedBitRate(std::int32_t(bitRate), std::int32_t(sampleRate));
    const auto mp3BytesPerSecond = static_cast<std::uint32_t>(recordedKbps) * 1000 / 8;
    path = std::make_unique<soundPath>(*writer, diskSpace ? diskSpace : diskRoom::SpaceOf(fileName),
                                       mp3BytesPerSecond);
}

void recordingControl::StartDevice(waveInDevice& device, const recordingRequest& request) {
    source = std::make_unique<takeSource>(devices, path->timeline, request,
                                          [this] { return StreamPosition(now()); }, gapLimit);
    source->Start(device);
}

bool recordingControl::SourceAway() const { return recording && source && !stopping && source->Away(); }

void recordingControl::CheckTake() {
    if (!recording || !source || stopping)
        return;
    if (writer)
        writer->KeepAtPath();
    BridgeLostSound();
    const std::chrono::steady_clock::time_point at = now();
    const bool wasAway = source->Away();
    source->Follow(StreamPosition(at));
    // The source went where its sound ended, up to a check before this one.
    if (!wasAway && source->Away()) {
        const std::uint64_t position = StreamPosition(at);
        const std::uint64_t away = position > source->AbsentFrom() ? position - source->AbsentFrom() : 0;
        inputLostAt = std::max(Recorded(at) - StreamTime(away), std::chrono::steady_clock::duration::zero());
        // Found up to a check late: a pause begun since the source went
        // leaves the time before it recorded.
        const std::chrono::steady_clock::time_point wentAt = at - StreamTime(away);
        absencePaused = paused;
        absenceRecorded = !paused || pausedAt > wentAt;
    }
}

// Sound the device could not hand over in time (the writer held up past
// what the device holds for it) is gone, but not its time: the time line
// keeps it as silence, counted as a gap, so what came after plays where it
// was heard. It goes in before the next sound handed over, which may still
// be a buffer filled before the loss: that much sound lands after the
// silence rather than before it, the rest where it belongs.
void recordingControl::BridgeLostSound() {
    if (!source || !path)
        return;
    const std::uint64_t lost = source->LostBytes();
    if (lost <= lostBridged)
        return;
    path->timeline.OweSilence(lost - lostBridged);
    lostBridged = lost;
}

// The device has already undone its own part; the line stays prepared, as
// the user chose it. A file the start made goes while the writer still
// holds its lock, so no other take can have come into it.
void recordingControl::UndoStart() {
    if (!createdFile.empty()) {
        std::error_code ignored;
        fs::remove(createdFile, ignored);
        createdFile.clear();
    }
    if (writer) writer->Abandon();
    source.reset();
    path.reset();
    writer.reset();
    devices.ReleaseAll();
}

void recordingControl::Stop() {
    BeginStop();
    pause(stopPause);
    EndStop();
}

void recordingControl::BeginStop() {
    if (stopping)
        return;
    // The take's length is what was heard, up to the click; the pause after
    // it adds no sound.
    stopping.emplace();
    const std::chrono::steady_clock::time_point stopAt = now();
    stopping->elapsed = Recorded(stopAt);
    const std::uint64_t stopPosition = StreamPosition(stopAt);
    // A source gone since the last look, or still away, leaves its silence
    // up to the click in the file too.
    if (source)
        source->Notice(stopPosition);
    // Once the started device's Stop returns it delivers nothing more; only
    // then may its writer go.
    if (waveInDevice* device = RecordingDevice())
        device->Stop();
    BridgeLostSound();
    // The source's last moments before the click that it had not delivered
    // yet (it hands its sound over a block at a time) are silence on the
    // take's time line, as its absences are: the file lasts as the take did.
    // A source holds back no more than a capture buffer; a longer silence
    // would be a gap of its own, not its last block.
    // A stalled source is away: its silence reaches the click.
    if (path && !StillDelivering())
        path->timeline.FillTo(source && source->Stalled()
                                  ? stopPosition
                                  : std::min(stopPosition, path->timeline.Position() + stopFillLimit));
    EndHealth(*stopping, stopPosition);
    stopping->marks = int(marks.size());
}

void recordingControl::EndStop() {
    if (!stopping)
        BeginStop();
    takeProgress ended = *stopping;
    stopping.reset();
    EndMarks(std::chrono::duration_cast<std::chrono::milliseconds>(ended.elapsed));
    ended.marks = int(marks.size());
    if (waveInDevice* late = StillDelivering()) {
        LeaveWriterToFinishLate(ended, *late);
    } else {
        EndWriter(writer, ended);
        path.reset();
        devices.ReleaseAll();
    }
    source.reset();
    endedTake = recording ? std::optional<takeProgress>(ended) : std::nullopt;
    inputLostAt.reset();
    createdFile.clear();
    recording = false;
    paused = false;
    if (activeTake == this)
        activeTake = nullptr;
}

void recordingControl::Mark() {
    if (!recording || stopping)
        return;
    const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(Recorded(now()));
    if (marks.empty() || at > marks.back())
        marks.push_back(at);
}

// A mark past the end (the length cut back to a full disk's) ends with it.
void recordingControl::EndMarks(std::chrono::milliseconds length) {
    for (std::chrono::milliseconds& mark : marks)
        mark = std::min(mark, length);
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    if (writer)
        writer->EndTag(marks, length);
    if (!marks.empty())
        markLabelFile::Write(takeFileName, marks, length);
}

// What the take that ends leaves behind, once its device has stopped.
void recordingControl::EndHealth(takeProgress& ended, std::uint64_t position) {
    ended.ended = true;
    if (!source || !path)
        return;
    source->Notice(position);
    endedDeviceStopped = source->GaveUp();
    endedDiskFull = path->room.Full();
    // A take stopped short of a full disk lasts as long as its file: what
    // came between the last sound written and the stop is not in it.
    if (endedDiskFull)
        ended.elapsed = std::min<std::chrono::steady_clock::duration>(ended.elapsed, StreamTime(path->room.Passed()));
    ended.lost = StreamTime(source->LostBytes());
    ended.gaps = source->Gaps();
    ended.gapTime = StreamTime(source->GapBytes(position));
    ended.clipped = path->clips.Clipped();
    ended.echoCancelled = source->EchoCancelled();
    ended.noiseReduced = source->NoiseReduced();
}

// The held-back end and the close may fail too; what failed first is kept
// for TakeFault.
void recordingControl::EndWriter(std::unique_ptr<mp3Writer>& ending, takeProgress& ended) {
    if (!ending)
        return;
    ending->Close();
    ended.bytes = ending->BytesWritten();
    ended.fileWrittenAgain = ending->TimesWrittenAgain();
    endedWriteError = ending->WriteError();
    endedEncoderFailed = ending->EncodeError() != BE_ERR_SUCCESSFUL;
    ending.reset();
}

// The device stopped, but its capture thread is still in a write that the
// file system holds up, and will hand the writer the take's last buffers
// when it gets out: the stop does not wait for that. The writer and the
// device are kept until FinishLateTake finds the thread done with them.
void recordingControl::LeaveWriterToFinishLate(takeProgress& ended, waveInDevice& late) {
    lateWriter = std::move(writer);
    latePath = std::move(path);
    lateDevice = &late;
    ended.bytes = lateWriter->BytesWritten();
}

// The device whose capture thread may still hand the take sound after its
// stop: the one recording, or the one whose source went during a held-up
// write.
waveInDevice* recordingControl::RecordingDevice() const { return source ? source->Device() : nullptr; }

waveInDevice* recordingControl::StillDelivering() const {
    for (waveInDevice* device : {source ? source->Leaving() : nullptr, RecordingDevice()})
        if (device && !device->DeliveriesEnded())
            return device;
    return nullptr;
}

bool recordingControl::FinishLateTake(std::chrono::milliseconds limit) {
    if (!lateWriter)
        return true;
    if (!lateDevice->DeliveriesEnded(limit))
        return false;
    takeProgress finished = endedTake.value_or(takeProgress{});
    EndWriter(lateWriter, finished);
    latePath.reset();
    if (endedTake)
        endedTake->bytes = finished.bytes;
    lateDevice = nullptr;
    devices.ReleaseAll();
    return true;
}

std::chrono::milliseconds recordingControl::StreamTime(std::uint64_t bytes) {
    return std::chrono::milliseconds(bytes * 1000 / captureFormat::bytesPerSecond);
}

std::string recordingControl::FileSystemPath(const std::u16string& path) {
    const std::optional<std::string> fileName = utf16Text::ToFileName(path);
    if (!fileName || fileName->find('\0') != std::string::npos)
        throw engineError(engineFault::fileNotCreated);
    return *fileName;
}
