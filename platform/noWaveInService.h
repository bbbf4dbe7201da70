#pragma once
#include "platform/IWaveInService.h"

// The backend in force when no sound server answers: no devices, every
// device operation refused. The program still starts and shows an empty
// Device list.
class noWaveInService : public IWaveInService {
public:
    UINT GetNumDevs() override { return 0; }
    MMRESULT GetDevCaps(UINT, WAVEINCAPSW&) override { return MMSYSERR_BADDEVICEID; }
    MMRESULT Open(HWAVEIN*, UINT, const WAVEFORMATEX&, DWORD, DWORD_PTR) override {
        return MMSYSERR_BADDEVICEID;
    }
    MMRESULT PrepareHeader(HWAVEIN, WAVEHDR&) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT UnprepareHeader(HWAVEIN, WAVEHDR&) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT AddBuffer(HWAVEIN, WAVEHDR&) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT Start(HWAVEIN) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT Reset(HWAVEIN) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT Close(HWAVEIN) override { return MMSYSERR_INVALHANDLE; }
    MMRESULT GetLostBytes(HWAVEIN, std::uint64_t&) override { return MMSYSERR_INVALHANDLE; }
    bool ServerAnswering() override { return false; }
};
