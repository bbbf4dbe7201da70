#include "platform/pulse/pulseWaveIn.h"

#include "platform/captureFormat.h"
#include "platform/pulse/pulseLock.h"
#include "platform/pulse/pulseServer.h"
#include "platform/utf16Text.h"

pulseWaveIn::pulseWaveIn(pulseServer& server, pulseDeviceList& devices)
    : server_(server), devices_(devices) {}

pulseWaveIn::~pulseWaveIn() {
    pulseLock lock(server_.Mainloop());
    open_.clear();
}

UINT pulseWaveIn::GetNumDevs() { return devices_.Refresh(); }

DWORD pulseWaveIn::DeviceChangeCount() { return server_.ChangeCount(); }

bool pulseWaveIn::ServerAnswering() { return server_.Answering(); }

MMRESULT pulseWaveIn::GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) {
    const auto name = devices_.NameAt(deviceId);
    if (!name) return MMSYSERR_BADDEVICEID;
    caps = WAVEINCAPSW{};
    utf16Text::Copy(*name, caps.szPname, std::size(caps.szPname));
    // The server converts every source to the capture format.
    caps.dwFormats = WAVE_FORMAT_4S16;
    caps.wChannels = captureFormat::channels;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetDeviceKey(UINT deviceId, std::string& key) {
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;
    key = source->name;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetDefaultDeviceKey(std::string& key) {
    const auto name = server_.DefaultSourceName();
    if (!name) return MMSYSERR_NODRIVER;
    key = *name;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX&, DWORD threadId,
                           DWORD_PTR) {
    // Asked before the lock is taken: the list asks the server itself.
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;

    pulseLock lock(server_.Mainloop());
    auto opened = reinterpret_cast<HWAVEIN>(nextHandle_++);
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

MMRESULT pulseWaveIn::PrepareHeader(HWAVEIN handle, WAVEHDR& header) {
    pulseLock lock(server_.Mainloop());
    if (!Find(handle)) return MMSYSERR_INVALHANDLE;
    header.dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::UnprepareHeader(HWAVEIN handle, WAVEHDR& header) {
    pulseLock lock(server_.Mainloop());
    if (!Find(handle)) return MMSYSERR_INVALHANDLE;
    header.dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::AddBuffer(HWAVEIN handle, WAVEHDR& header) {
    pulseLock lock(server_.Mainloop());
    pulseCapture* capture = Find(handle);
    return capture ? capture->Add(&header) : MMSYSERR_INVALHANDLE;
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

MMRESULT pulseWaveIn::GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) {
    pulseLock lock(server_.Mainloop());
    const pulseCapture* capture = Find(handle);
    if (!capture) return MMSYSERR_INVALHANDLE;
    lostBytes = capture->LostBytes();
    return MMSYSERR_NOERROR;
}
