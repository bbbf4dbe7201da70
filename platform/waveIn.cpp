#include "platform/waveIn.h"

#include "platform/platformServices.h"

UINT waveInGetNumDevs() { return platformServices::WaveIn().GetNumDevs(); }

MMRESULT waveInGetDevCapsW(UINT deviceId, WAVEINCAPSW* caps, UINT capsSize) {
    return platformServices::WaveIn().GetDevCaps(deviceId, caps, capsSize);
}

MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                    DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    return platformServices::WaveIn().Open(handle, deviceId, format, callback, instance, flags);
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    return platformServices::WaveIn().PrepareHeader(handle, header, headerSize);
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    return platformServices::WaveIn().UnprepareHeader(handle, header, headerSize);
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    return platformServices::WaveIn().AddBuffer(handle, header, headerSize);
}

MMRESULT waveInStart(HWAVEIN handle) { return platformServices::WaveIn().Start(handle); }
MMRESULT waveInReset(HWAVEIN handle) { return platformServices::WaveIn().Reset(handle); }
MMRESULT waveInClose(HWAVEIN handle) { return platformServices::WaveIn().Close(handle); }
