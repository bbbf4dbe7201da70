#pragma once
#include "platform/waveIn.h"

// A wave-in backend. Each operation has the meaning and checks documented
// with its free function in platform/waveIn.h; the free functions forward
// here unchanged. Operations may be called from any thread; a backend
// serialises its own state.
class IWaveInService {
public:
    virtual ~IWaveInService() = default;
    virtual UINT GetNumDevs() = 0;
    virtual MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW* caps, UINT capsSize) = 0;
    virtual MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                          DWORD_PTR callback, DWORD_PTR instance, DWORD flags) = 0;
    virtual MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) = 0;
    virtual MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) = 0;
    virtual MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize) = 0;
    virtual MMRESULT Start(HWAVEIN handle) = 0;
    virtual MMRESULT Reset(HWAVEIN handle) = 0;
    virtual MMRESULT Close(HWAVEIN handle) = 0;
};
