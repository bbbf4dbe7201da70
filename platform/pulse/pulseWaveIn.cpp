#include "platform/pulse/pulseWaveIn.h"

#include "platform/pulse/pulseLock.h"
#include "platform/pulse/pulseServer.h"
#include "platform/pulse/utf16Text.h"

namespace {
// The wave-in services' answer to a format the device cannot record.
constexpr MMRESULT formatRefused = 32;

bool IsCaptureFormat(const WAVEFORMATEX& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == 2 &&
           format.nSamplesPerSec == 44100 && format.wBitsPerSample == 16 &&
           format.nBlockAlign == 4 && format.nAvgBytesPerSec == 176400;
}
}  // namespace

pulseWaveIn::pulseWaveIn(pulseServer& server, pulseDeviceList& devices)
    : server_(server), devices_(devices) {}

pulseWaveIn::~pulseWaveIn() {
    pulseLock lock(server_.Mainloop());
    open_.clear();
}

UINT pulseWaveIn::GetNumDevs() { return devices_.Refresh(); }

MMRESULT pulseWaveIn::GetDevCaps(UINT deviceId, WAVEINCAPSW* caps, UINT capsSize) {
    if (!caps || capsSize != WAVEINCAPSW_SIZE) return MMSYSERR_INVALPARAM;
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;
    *caps = WAVEINCAPSW{};
    utf16Text::Copy(source->description, caps->szPname, std::size(caps->szPname));
    // The server converts every source to the capture format.
    caps->dwFormats = WAVE_FORMAT_4S16;
    caps->wChannels = 2;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                           DWORD_PTR callback, DWORD_PTR, DWORD flags) {
    if (!handle || !format) return MMSYSERR_INVALPARAM;
    if (flags != CALLBACK_THREAD && flags != 0) return MMSYSERR_INVALFLAG;
    if (flags == CALLBACK_THREAD && (callback == 0 || callback > 0xFFFFFFFFu))
        return MMSYSERR_INVALPARAM;
    if (!IsCaptureFormat(*format)) return formatRefused;
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;

    pulseLock lock(server_.Mainloop());
    auto opened = reinterpret_cast<HWAVEIN>(nextHandle_++);
    const DWORD threadId = flags == CALLBACK_THREAD ? static_cast<DWORD>(callback) : 0;
    auto capture = std::make_unique<pulseCapture>(server_, opened, threadId);
    if (!capture->Connect(source->name)) return MMSYSERR_NODRIVER;
    // A thread that cannot hear of its buffers would wait for them forever.
    if (!capture->Notify(MM_WIM_OPEN, 0)) return MMSYSERR_INVALPARAM;
    open_.emplace(opened, std::move(capture));
    *handle = opened;
    return MMSYSERR_NOERROR;
}

pulseCapture* pulseWaveIn::Find(HWAVEIN handle) {
    const auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second.get();
}

MMRESULT pulseWaveIn::CheckHeader(HWAVEIN handle, const WAVEHDR* header, UINT headerSize) {
    if (!Find(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || headerSize != WAVEHDR_SIZE) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::PrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    pulseLock lock(server_.Mainloop());
    if (MMRESULT checked = CheckHeader(handle, header, headerSize)) return checked;
    if (!header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::UnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    pulseLock lock(server_.Mainloop());
    if (MMRESULT checked = CheckHeader(handle, header, headerSize)) return checked;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::AddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    pulseLock lock(server_.Mainloop());
    if (MMRESULT checked = CheckHeader(handle, header, headerSize)) return checked;
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    if (!header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    Find(handle)->Add(header);
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::Start(HWAVEIN handle) {
    pulseLock lock(server_.Mainloop());
    pulseCapture* capture = Find(handle);
    return capture ? capture->Start() : MMSYSERR_INVALHANDLE;
}

MMRESULT pulseWaveIn::Reset(HWAVEIN handle) {
    pulseLock lock(server_.Mainloop());
    pulseCapture* capture = Find(handle);
    if (!capture) return MMSYSERR_INVALHANDLE;
    capture->Reset();
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::Close(HWAVEIN handle) {
    pulseLock lock(server_.Mainloop());
    pulseCapture* capture = Find(handle);
    if (!capture) return MMSYSERR_INVALHANDLE;
    if (capture->HasQueued()) return WAVERR_STILLPLAYING;
    capture->Disconnect();
    capture->Notify(MM_WIM_CLOSE, 0);
    open_.erase(handle);
    return MMSYSERR_NOERROR;
}
