#include "recording/recordingControl.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/engineError.h"
#include "platform/process.h"

std::unique_ptr<mp3Writer> recordingControl::activeWriter;

namespace fs = std::filesystem;

namespace {

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

recordingControl::recordingControl(waveInDeviceList& devices)
    : devices(devices),
      pause([](std::chrono::milliseconds wait) { Sleep(DWORD(wait.count())); }),
      now([] { return std::chrono::steady_clock::now(); }) {}

recordingControl::~recordingControl() {
    if (recording)
        Stop();
}

void recordingControl::SetPause(pauseFunction newPause) { pause = std::move(newPause); }

void recordingControl::SetClock(clockFunction clock) { now = std::move(clock); }

std::optional<recordingControl::takeProgress> recordingControl::TakeProgress() const {
    if (!recording)
        return endedTake;
    takeProgress progress;
    progress.elapsed = now() - startedAt;
    progress.bytes = activeWriter ? activeWriter->BytesWritten() : 0;
    return progress;
}

void recordingControl::Start(const recordingRequest& request) {
    endedWriteError = 0;
    endedDeviceStopped = false;
    endedTake.reset();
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
    // Registered after everything the take uses exists (the device list, the
    // backend, the encoder binding, the thread queues), so it runs before any
    // of them is destroyed.
    static const bool stopsAtExit = std::atexit(&recordingControl::StopAtExit) == 0;
    (void)stopsAtExit;
}

// The process may end by exit() in the middle of a take (the toolkit does so
// when the display goes away). The statics then go in reverse order, and the
// device list leaves its devices running, so the capture thread would hand
// buffers to a writer already freed. Stopping every device of the process's
// list first, then ending the writer, leaves a complete file instead.
void recordingControl::StopAtExit() {
    if (!activeWriter)
        return;
    waveInDeviceList::Shared().ReleaseAll();
    activeWriter.reset();
}

std::optional<std::string> recordingControl::TakeFault() const {
    const int writeError = recording && activeWriter ? activeWriter->WriteError() : endedWriteError;
    const bool deviceStopped = recording && recordingDevice ? recordingDevice->StoppedDelivering() : endedDeviceStopped;
    if (writeError != 0)
        return "Recording stopped: " + std::string(std::strerror(writeError));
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
    activeWriter = std::make_unique<mp3Writer>(bitRate, fileName.c_str(), sampleRate);
}

void recordingControl::StartDevice(waveInDevice& device) {
    std::lock_guard guard(device.lock);
    device.Start(activeWriter.get());
}

// The device has already undone its own part; the line stays prepared, as
// the user chose it.
void recordingControl::UndoStart() {
    activeWriter.reset();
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
    ended.elapsed = now() - startedAt;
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
}

// The held-back end and the close may fail too; what failed first is kept
// for TakeFault.
void recordingControl::EndWriter(takeProgress& ended) {
    if (!activeWriter)
        return;
    activeWriter->Close();
    ended.bytes = activeWriter->BytesWritten();
    endedWriteError = activeWriter->WriteError();
    activeWriter.reset();
}

std::string recordingControl::FileSystemPath(const std::u16string& path) {
    std::string out;
    for (std::size_t at = 0; at < path.size(); ++at) {
        const char16_t unit = path[at];
        if (unit == 0 || IsLowSurrogate(unit))
            throw engineError("Can't create MP3 file.");
        if (!IsHighSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        if (at + 1 == path.size() || !IsLowSurrogate(path[at + 1]))
            throw engineError("Can't create MP3 file.");
        AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (path[at + 1] - 0xDC00));
        ++at;
    }
    return out;
}
