#include "recording/recordingControl.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/captureFormat.h"
#include "platform/engineError.h"
#include "platform/process.h"
#include "platform/utf16Text.h"
#include "recording/takeGate.h"

recordingControl* recordingControl::activeTake = nullptr;

namespace fs = std::filesystem;


recordingControl::recordingControl(waveInDeviceList& devices)
    : devices(devices),
      pause([](std::chrono::milliseconds wait) { Sleep(DWORD(wait.count())); }),
      now([] { return std::chrono::steady_clock::now(); }) {}

recordingControl::~recordingControl() {
    if (recording)
        Stop();
    if (activeTake == this)
        activeTake = nullptr;
}

void recordingControl::SetPause(pauseFunction newPause) { pause = std::move(newPause); }

void recordingControl::SetClock(clockFunction clock) { now = std::move(clock); }

std::optional<recordingControl::takeProgress> recordingControl::TakeProgress() const {
    if (!recording)
        return endedTake;
    takeProgress progress;
    progress.elapsed = Recorded(now());
    progress.bytes = writer ? writer->BytesWritten() : 0;
    progress.paused = paused;
    return progress;
}

std::chrono::steady_clock::duration recordingControl::Recorded(std::chrono::steady_clock::time_point at) const {
    return at - startedAt - pausedBefore - (paused ? at - pausedAt : std::chrono::steady_clock::duration{});
}

void recordingControl::PauseTake() {
    if (!recording || !gate || paused)
        return;
    pausedAt = now();
    gate->PauseAt(StreamPosition(pausedAt));
    paused = true;
}

void recordingControl::ResumeTake() {
    if (!paused)
        return;
    const std::chrono::steady_clock::time_point at = now();
    gate->ResumeAt(StreamPosition(at));
    pausedBefore += at - pausedAt;
    paused = false;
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
    endedWriteError = 0;
    endedEncoderFailed = false;
    endedDeviceStopped = false;
    endedTake.reset();
    paused = false;
    pausedBefore = {};
    waveInDevice* device = devices.FindDevice(request.device.c_str());
    try {
        PrepareLine(*device, request);
        OpenWriter(request.path, request.bitRate, request.sampleRate);
        StartDevice(*device);
    } catch (const engineError&) {
        UndoStart();
        throw;
    }
    recordingDevice = device;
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
    gate.reset();
    writer.reset();
    activeTake = nullptr;
}

std::optional<std::string> recordingControl::TakeFault() const {
    const bool writing = recording && writer;
    const int writeError = writing ? writer->WriteError() : endedWriteError;
    const bool encoderFailed = writing ? writer->EncodeError() != BE_ERR_SUCCESSFUL : endedEncoderFailed;
    const bool deviceStopped = recording && recordingDevice ? recordingDevice->StoppedDelivering() : endedDeviceStopped;
    if (writeError != 0)
        return "Recording stopped: " + std::string(std::strerror(writeError));
    if (encoderFailed)
        return std::string("Recording stopped: the MP3 encoder failed.");
    if (deviceStopped)
        return std::string("The device stopped delivering sound.");
    return std::nullopt;
}

void recordingControl::OpenWriter(const std::u16string& path, std::uint32_t bitRate, std::uint32_t sampleRate) {
    const std::string fileName = FileSystemPath(path);
    std::error_code unknown;
    const fs::file_status status = fs::status(fileName, unknown);
    // A folder, a device or a pipe is no take to replace.
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw engineError("Can't create MP3 file.");
    createdFile = fs::exists(status) ? std::string() : fileName;
    writer = std::make_unique<mp3Writer>(bitRate, fileName.c_str(), sampleRate);
    gate = std::make_unique<takeGate>(*writer);
}

void recordingControl::StartDevice(waveInDevice& device) { device.Start(gate.get()); }

// The device has already undone its own part; the line stays prepared, as
// the user chose it.
void recordingControl::UndoStart() {
    if (writer) writer->Abandon();
    gate.reset();
    writer.reset();
    if (!createdFile.empty()) {
        std::error_code ignored;
        fs::remove(createdFile, ignored);
        createdFile.clear();
    }
    devices.ReleaseAll();
}

void recordingControl::PrepareLine(waveInDevice& device, const recordingRequest& request) {
    device.mixer.Open();
    mixerLine* line = device.mixer.FindLine(request.line.c_str());
    line->Unmute();
    line->SetVolume(request.volume);
    line->Select();
    device.mixer.Close();
}

void recordingControl::Stop() {
    // The take's length is what was heard, up to the click; the pause after
    // it adds no sound.
    takeProgress ended;
    ended.elapsed = Recorded(now());
    // Once the started device's Stop returns it delivers nothing more; only
    // then may its writer go.
    if (recordingDevice) {
        recordingDevice->Stop();
        endedDeviceStopped = recordingDevice->StoppedDelivering();
    }
    pause(stopPause);
    EndWriter(ended);
    endedTake = recording ? std::optional<takeProgress>(ended) : std::nullopt;
    createdFile.clear();
    devices.ReleaseAll();
    recordingDevice = nullptr;
    recording = false;
    paused = false;
    if (activeTake == this)
        activeTake = nullptr;
}

// The held-back end and the close may fail too; what failed first is kept
// for TakeFault.
void recordingControl::EndWriter(takeProgress& ended) {
    if (!writer)
        return;
    writer->Close();
    ended.bytes = writer->BytesWritten();
    endedWriteError = writer->WriteError();
    endedEncoderFailed = writer->EncodeError() != BE_ERR_SUCCESSFUL;
    gate.reset();
    writer.reset();
}

std::string recordingControl::FileSystemPath(const std::u16string& path) {
    const std::optional<std::string> fileName = utf16Text::ToUtf8(path);
    if (!fileName || fileName->find('\0') != std::string::npos)
        throw engineError("Can't create MP3 file.");
    return *fileName;
}
